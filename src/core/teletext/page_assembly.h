#pragma once
// Assembly of teletext pages from the packet stream (EN 300 706 §7.2). A page
// header (packet X/0) opens a page in its magazine; the packets that follow
// in that magazine belong to it until the next header of the magazine closes
// it. In serial transmission (C11 set) pages of all magazines follow each
// other and any header closes the open page. One MagazineSlot per magazine
// (1..8) holds the page open in parallel transmission, slot 0 the page open
// in serial transmission.

#include <array>

#include "teletext/packet_address.h"
#include "teletext/page_numbers.h"
#include "teletext/page_store.h"

namespace vudodu::teletext {

// Whoever follows the arriving pages (the viewer, the row monitor).
class PageListener {
public:
    virtual ~PageListener() = default;
    // A page version is complete: a later header closed it.
    virtual void PageCompleted(PageId /*page*/, ControlWord /*control*/) {}
    // A row 0..25 of the page open in magazine was stored (header included,
    // as its record with the decoded page, subcode and control word).
    virtual void RowStored(unsigned /*magazine*/, PageId /*page*/, unsigned /*row*/, const PacketRecord& /*record*/) {}
    // The decoder went over to another teletext PID during a scan: the store
    // was emptied, and the pages that follow are the new PID's.
    virtual void PidChanged(int /*pid*/) {}
};

inline constexpr unsigned kLastDisplayRow = 25;

struct MagazineSlot {
    PageId Page;  // page 0: no page open
    ControlWord Control;
    bool Active = false;  // open and not yet completed
};

class PageAssembler {
public:
    static constexpr unsigned kSerialSlot = 0;

    explicit PageAssembler(PageStore& store) : store_(store) {}

    void SetListener(PageListener* listener) { listener_ = listener; }
    // Rows are reported to the listener only while the row monitor is on.
    void SetRowMonitor(bool on) { rowMonitor_ = on; }

    // Clears all slots and the serial magazine (at the start of every scan).
    void Reset();

    // A page header received in magazine (1..8).
    void AssemblePacket(unsigned magazine, const PageHeader& header, TeletextField field);
    // Packet Y = 1..31 received in magazine; dropped while no page is open.
    // Inline: it is the way of nearly every packet.
    void AssemblePacket(unsigned magazine, unsigned packet, TeletextField field) {
        if (magazine < 1 || magazine > 8) return;
        MagazineSlot& slot = slots_[serialMagazine_ == magazine ? kSerialSlot : magazine];
        if (slot.Page.Page == 0) return;
        slot.Active = true;
        store_.StorePacket(slot.Page, packet, field);
        if (packet <= kLastDisplayRow && rowMonitor_) ReportRow(magazine, slot.Page, packet);
    }

    const MagazineSlot& Slot(unsigned index) const { return slots_.at(index); }
    // The magazine of the page open in serial transmission, 0 for none.
    unsigned SerialMagazine() const { return serialMagazine_; }

private:
    void Complete(MagazineSlot& slot);
    void ReportRow(unsigned magazine, PageId page, unsigned row);

    PageStore& store_;
    PageListener* listener_ = nullptr;
    bool rowMonitor_ = false;
    std::array<MagazineSlot, 9> slots_{};
    unsigned serialMagazine_ = 0;
};

}  // namespace vudodu::teletext
