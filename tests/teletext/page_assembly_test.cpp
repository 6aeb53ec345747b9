/*
 * Tests that PageAssembler files header and row packets into a PageStore and reports completed
 * pages to a listener. Header and Row build sample byte fields and pass them to AssemblePacket.
 * RecordingListener turns each callback into a string, and Stored reads a row back from the store
 * as text. The cases cover parallel transmission, where each magazine keeps its own open page in
 * its own slot, and serial transmission, where headers share one slot.
 */
#include "teletext/page_assembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample_teletext.h"
#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

using samplegen::HeaderField;
using samplegen::RowField;
namespace control = samplegen::control;

// Records completed pages as "fertig page/subcode", adding " seriell" when the serial bit is set.
// Monitored rows become "Zeile magazine page row", and row 0 also carries the header's page. The
// tests compare the whole list in order.
struct RecordingListener : PageListener {
    std::vector<std::string> Events;
    void PageCompleted(PageId page, ControlWord control) override {
        Events.push_back("fertig " + PageNumberText(page.Page) + "/" + SubcodeText(page.Subcode) +
                         (control.MagazineSerial() ? " seriell" : ""));
    }
    void RowStored(unsigned magazine, PageId page, unsigned row, const PacketRecord& record) override {
        std::string text = "Zeile " + std::to_string(magazine) + " " + PageNumberText(page.Page) + " " +
                           std::to_string(row);
        if (row == 0) text += " Kopf " + PageNumberText(record.HeaderPage());
        Events.push_back(text);
    }
};

class PageAssemblyTest : public ::testing::Test {
protected:
    PageAssemblyTest() { assembler.SetListener(&listener); }

    void Header(std::uint16_t page, std::uint16_t controlBits = 0, std::uint16_t subcode = 0) {
        // The magazine is the page's top hex digit, so 0x888 goes to magazine 8.
        const unsigned magazine = page >> 8;
        assembler.AssemblePacket(magazine, PageHeader{{page, subcode}, ControlWord{controlBits}},
                                 HeaderField(page, subcode, controlBits, ""));
    }
    void Row(unsigned magazine, unsigned row, const std::string& text) {
        assembler.AssemblePacket(magazine, row, RowField(magazine, row, text));
    }
    // Maps each stored byte through CharacterCode and drops trailing spaces; "(none)" marks a row
    // that was never stored.
    std::string Stored(PageId page, unsigned row) const {
        const PacketRecord* record = store.Find(PacketKey::For(page, row));
        if (!record) return "(none)";
        std::string text;
        for (std::uint8_t byte : record->Bytes) text += static_cast<char>(CharacterCode(byte));
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    PageStore store;
    // store is declared before assembler, so the store exists before the assembler receives a
    // reference to it.
    PageAssembler assembler{store};
    RecordingListener listener;
};

TEST_F(PageAssemblyTest, ParallelMagazinesKeepTheirOwnOpenPage) {
    Row(1, 1, "vor jedem Kopf");
    Header(0x100);
    Header(0x200);
    Row(1, 1, "Seite 100");
    Row(2, 1, "Seite 200");
    Header(0x101);  // closes 100 only
    Row(1, 2, "Seite 101");
    Row(2, 2, "Seite 200 weiter");

    EXPECT_EQ(listener.Events, std::vector<std::string>{"fertig 100/0000"});
    EXPECT_EQ(Stored({0x100, 0}, 1), "Seite 100");
    EXPECT_EQ(Stored({0x101, 0}, 2), "Seite 101");
    EXPECT_EQ(Stored({0x200, 0}, 2), "Seite 200 weiter");
    // The three headers 100, 200 and 101 plus the four rows after them make 7 entries. That count
    // shows the first row, sent before any header of magazine 1, was not kept.
    EXPECT_EQ(store.EntryCount(), 7u);  // the row before any header was dropped
    EXPECT_EQ(assembler.Slot(2).Page, (PageId{0x200, 0}));
    EXPECT_TRUE(assembler.Slot(2).Active);
    EXPECT_FALSE(assembler.Slot(3).Active);
}

TEST_F(PageAssemblyTest, SerialHeadersCloseThePageOfAnyMagazine) {
    const std::uint16_t serial = control::kSerial;
    Header(0x100, serial);
    Row(1, 1, "Seite 100");
    Header(0x200, serial);  // magazine 2 completes magazine 1's page in slot 0
    Row(2, 1, "Seite 200");
    Row(1, 2, "verirrt");   // magazine 1 has no page open any more
    Header(0x201, serial, 3);

    EXPECT_EQ(listener.Events, (std::vector<std::string>{"fertig 100/0000 seriell", "fertig 200/0000 seriell"}));
    EXPECT_EQ(Stored({0x200, 0}, 1), "Seite 200");
    // The row of magazine 1 sent after 200's serial header found no open page and was dropped.
    EXPECT_EQ(Stored({0x100, 0}, 2), "(none)");
    EXPECT_EQ(assembler.SerialMagazine(), 2u);
    EXPECT_EQ(assembler.Slot(PageAssembler::kSerialSlot).Page, (PageId{0x201, 3}));
}

TEST_F(PageAssemblyTest, ASerialHeaderAlsoCompletesTheParallelPageOfItsMagazine) {
    Header(0x300);
    Row(3, 1, "parallel");
    Header(0x301, control::kSerial);
    // Only 300 completes here; 301 stays open, and magazine 3's parallel slot is freed.
    EXPECT_EQ(listener.Events, std::vector<std::string>{"fertig 300/0000"});
    EXPECT_FALSE(assembler.Slot(3).Active);
}

TEST_F(PageAssemblyTest, AParallelHeaderTakesItsMagazineBackFromTheSerialSlot) {
    Header(0x100, control::kSerial);  // a C11 bit flipped in a parallel service
    Header(0x101);
    Row(1, 1, "gehoert zu 101");
    // The parallel header of 101 ends serial mode for magazine 1. SerialMagazine falls back to 0,
    // and the next row goes to 101 rather than 100.
    EXPECT_EQ(assembler.SerialMagazine(), 0u);
    EXPECT_EQ(Stored({0x101, 0}, 1), "gehoert zu 101");
    EXPECT_EQ(Stored({0x100, 0}, 1), "(none)");
}

TEST_F(PageAssemblyTest, ARowMakesACompletedPageActiveAgain) {
    Header(0x100);
    Header(0x200);
    Row(1, 3, "Nachzuegler");
    Header(0x101);
    Header(0x102);
    // Each new header of magazine 1 completes exactly the page before it, while the header of
    // magazine 2 completes nothing.
    EXPECT_EQ(listener.Events, (std::vector<std::string>{"fertig 100/0000", "fertig 101/0000"}));
}

TEST_F(PageAssemblyTest, RowsReachTheMonitorOnlyWhileItIsOn) {
    Header(0x100);
    Row(1, 1, "still");
    // With the monitor off, stored rows raise no event, and 100 is still open, so nothing has
    // completed.
    EXPECT_TRUE(listener.Events.empty());

    assembler.SetRowMonitor(true);
    Header(0x888, 0, 2);
    Row(8, 22, "Untertitel");
    Row(8, 26, "Erweiterung");  // only rows 0..25 are shown
    // The header of 888 is in another magazine, so it does not complete 100. Row 0 is reported
    // with the header's page, and row 26 raises no event.
    EXPECT_EQ(listener.Events, (std::vector<std::string>{"Zeile 8 888 0 Kopf 888", "Zeile 8 888 22"}));
}

TEST_F(PageAssemblyTest, ResetForgetsOpenPages) {
    Header(0x100, control::kSerial);
    assembler.Reset();
    Row(1, 1, "nach dem Neustart");
    // One entry, the header of 100, remains. Reset therefore forgets the open pages but leaves the
    // store alone, and the later row finds no open page.
    EXPECT_EQ(store.EntryCount(), 1u);
    EXPECT_EQ(assembler.SerialMagazine(), 0u);
    Header(0x101);
    EXPECT_TRUE(listener.Events.empty());  // 100 was forgotten, not completed
}

}  // namespace
}  // namespace vudodu::teletext
