/*
 * Checks the parts that fill one spreadsheet row per recording. JoinExtendedText joins the items
 * and free text of an extended event record with the chosen line break, and WriteSheetHeader
 * writes the header row and column widths. WriteSpreadsheetRow fills eight columns from a
 * recording's header, or only the first three when nothing maps, and SheetFileName and
 * SheetFolderName split a listed path. Records are built byte by byte, and recordings come from
 * sample generators in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf.h"
#include "export/export_text.h"
#include "export/spreadsheet_row.h"
#include "sample_epg.h"
#include "sample_recordings.h"
#include "support/temp_dir.h"

namespace vudodu::exporting {
namespace {

using namespace std::string_view_literals;
using Bytes = std::vector<std::uint8_t>;

// An extended event record: service id, text length, event id, 1024 bytes of
// text, the number of items.
Bytes ExtEventRecord(std::string_view text, std::uint8_t items) {
    // There are eight leading bytes, then text from offset 8 up to 1032, the item count at 1032
    // and three zero bytes: 1036 in all. The length is stored low byte first, so a 300-byte text
    // stores 0x2C then 0x01.
    Bytes record(1036, 0);
    record[2] = static_cast<std::uint8_t>(text.size());
    record[3] = static_cast<std::uint8_t>(text.size() >> 8);
    std::copy(text.begin(), text.end(), record.begin() + 8);
    record[1032] = items;
    return record;
}

// The mode is fixed to Auto and both pointer arguments to null, so the cases differ only by their
// line break.
dvb::TextOptions Options(LineBreak lineBreak) {
    return SheetTextOptions(dvb::TextMode::Auto, nullptr, nullptr, lineBreak);
}

TEST(JoinExtendedText, ItemsAndFreeTextWithEachLineBreak) {
    // Two items, the second without a text; a line break (0x8A) inside the free text.
    const Bytes twoItems = ExtEventRecord("Regie\0Max Muster\0Kamera\0\0Erster Teil\x8A" "Zweiter Teil"sv, 2);
    // With an empty description the item prints as "- Eva", and Frei is the free text after it.
    const Bytes hyphen = ExtEventRecord("\0Eva\0Frei"sv, 1);
    const Bytes onlyItems = ExtEventRecord("A\0eins\0B\0zwei\0"sv, 2);
    const Bytes noItems = ExtEventRecord("Nur Text"sv, 0);
    struct Case {
        const char* What;
        const Bytes& Record;
        LineBreak Break;
        std::u16string Expected;
    };
    const Case cases[] = {
        {"LF", twoItems, LineBreak::LF, u"Regie: Max Muster\nKamera:\nErster Teil\nZweiter Teil"},
        {"CR/LF", twoItems, LineBreak::CRLF, u"Regie: Max Muster\r\nKamera:\r\nErster Teil\r\nZweiter Teil"},
        {"Leerz.", twoItems, LineBreak::Space, u"Regie: Max Muster Kamera: Erster Teil Zweiter Teil"},
        {"empty description, text", hyphen, LineBreak::LF, u"- Eva\nFrei"},
        {"items without free text end without a break", onlyItems, LineBreak::CRLF, u"A: eins\r\nB: zwei"},
        {"free text alone", noItems, LineBreak::CRLF, u"Nur Text"},
    };
    // Items and free text each take a line of their own. Space joins them with single spaces
    // instead, and no break follows the last item when there is no free text.
    for (const Case& c : cases) EXPECT_EQ(JoinExtendedText(c.Record, Options(c.Break)), c.Expected) << c.What;
}

TEST(JoinExtendedText, LengthBeyondTheFieldReadsOnlyTheField) {
    Bytes record = ExtEventRecord("Text"sv, 0);
    // A stored length of 65535 runs far past the 1024-byte field, yet only the text comes back. A
    // four-byte record has no text field at all and gives an empty string.
    record[2] = 0xFF;
    record[3] = 0xFF;
    EXPECT_EQ(JoinExtendedText(record, Options(LineBreak::LF)), u"Text");
    EXPECT_EQ(JoinExtendedText(Bytes(4, 0), Options(LineBreak::LF)), u"");
}

TEST(WriteSheetHeader, NamesWidthsAndHeaderRow) {
    Worksheet sheet;
    WriteSheetHeader(sheet);
    EXPECT_EQ(sheet.Cell(1, 1), SheetCell(std::u16string(u"Datenträger")));
    EXPECT_EQ(sheet.Cell(1, 8), SheetCell(std::u16string(u"Erweiterte Beschreibung")));
    const double widths[] = {12, 20, 30, 10, 6, 30, 30, 80};
    for (std::size_t column = 1; column <= 8; ++column) EXPECT_EQ(sheet.ColumnWidth(column), widths[column - 1]);
    // Only row 1 is marked as a header row.
    EXPECT_EQ(sheet.HeaderRows(), std::set<std::size_t>{1});
}

struct RowCase {
    const char* What;
    std::string File;  // the name the list holds
    std::vector<SheetCell> Expected;
};

// Wrapping the view in std::u16string makes the SheetCell hold text.
SheetCell Text(std::u16string_view text) { return std::u16string(text); }

TEST(WriteSpreadsheetRow, FilesOfEveryKind) {
    testing::TempDir dir;
    const std::u16string folder = Utf8ToUtf16(dir.Path() + "/");
    samplegen::SampleHeader quen = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
    samplegen::WriteRecording(dir.Path(), "mit-aufnahme", quen);
    // A header file alone: the recording's name is still its list name.
    const auto alone = samplegen::WriteRecording(dir.Path(), "nur-kopf", quen);
    std::remove(alone.Files[1].c_str());
    dir.Write("kaputt.rec.inf", std::string(600, 'x'));
    const samplegen::EitEvent episode = samplegen::GuideEvent(7, 1700000000, 25, "Folge", "Kurz", "Lang");
    dir.Write("enigma.eit", samplegen::EnigmaEventFile(episode));
    dir.Write("enigma.ts", samplegen::MakeTransportStream(10));

    const std::u16string extended =
        u"Regie: Max Muster\nDarsteller: Eva Beispiel\nEin Fall für zwei Kommissare.\nMit Spannung bis zum Schluss.";
    const std::vector<SheetCell> headerCells = {Text(u"Das Erste HD"), std::int64_t{90}, Text(u"Tatort: München"),
                                                Text(u"Kriminalfilm, Deutschland 2026"), Text(extended)};
    // The columns are label, folder with its trailing slash and list name, then channel, duration
    // as the integer 90, title, short text and extended text. A row whose header did not map gets
    // five empty cells from resize(8).
    const auto cells = [&](std::u16string_view name, bool mapped) {
        std::vector<SheetCell> row = {Text(u"Archiv"), Text(folder), Text(name)};
        if (mapped) row.insert(row.end(), headerCells.begin(), headerCells.end());
        else row.resize(8);
        return row;
    };
    // The event file stands for its transport stream, so its row names enigma.ts and fills no
    // header columns.
    const RowCase cases[] = {
        {"Quen/Wend with its recording", dir.File("mit-aufnahme.rec.inf"), cells(u"mit-aufnahme.rec", true)},
        {"header file without recording", dir.File("nur-kopf.rec.inf"), cells(u"nur-kopf.rec", true)},
        {"a header that did not map", dir.File("kaputt.rec.inf"), cells(u"kaputt.rec", false)},
        {"Enigma 2 event file", dir.File("enigma.eit"), cells(u"enigma.ts", false)},
    };
    for (const RowCase& c : cases) {
        // The result of Load is dropped, because a header that fails to load still gets its first
        // three columns.
        recinfo::TRecInfoObject object(c.File);
        (void)object.Load();
        Worksheet sheet;
        // The row lands in row 5 of an empty sheet, and the label argument, not the file, fills
        // column 1.
        WriteSpreadsheetRow(object, "Archiv", sheet, 1, 5, Options(LineBreak::LF));
        for (std::size_t column = 1; column <= 8; ++column)
            EXPECT_EQ(sheet.Cell(5, column), c.Expected[column - 1]) << c.What << ", column " << column;
    }
}

TEST(SheetFileName, LastInfExtensionGoesIgnoringCase) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/a/film.rec.inf", "film.rec"}, {"/a/film.rec.INF", "film.rec"}, {"/a/film.rec", "film.rec"},
        {"film.inf.rec", "film.inf.rec"}, {"/a/b/.inf", ""},
    };
    // Only a final .inf goes, in any letter case: an .inf inside the name stays, and a name that
    // is only .inf gives an empty string. The folder keeps its trailing slash, and a bare name has
    // an empty folder.
    for (const auto& [path, name] : cases) EXPECT_EQ(SheetFileName(path), name) << path;
    EXPECT_EQ(SheetFolderName("/a/b/film.rec"), "/a/b/");
    EXPECT_EQ(SheetFolderName("film.rec"), "");
}

}  // namespace
}  // namespace vudodu::exporting
