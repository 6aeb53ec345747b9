/*
 * Checks the workbook side of the export. RecordingsSheet builds a Worksheet model from a list of
 * recordings, and a SessionWorkbook collects sheets for one file through AddSheet. WriteWorkbook
 * writes sheets to a path and leaves no partial or temporary file when it fails. Written files are
 * read back with an xlsx reader and compared cell by cell with their models. Those tests skip when
 * the build has no libxlsxwriter or the reader cannot open the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/utf.h"
#include "export/export_text.h"
#include "export/recordings_sheet.h"
#include "export/workbook_file.h"
#include "export/xlsx_writer.h"
#include "sample_recordings.h"
#include "support/listing_count.h"
#include "support/temp_dir.h"
#include "support/xlsx_reader.h"

namespace vudodu::exporting {
namespace {

using testing::XlsxCell;
using testing::XlsxSheet;

// Column 1 gives "A" and column 8 gives "H", enough for the eight columns here.
std::string ColumnLetter(std::size_t column) { return std::string(1, static_cast<char>('A' + column - 1)); }

// Every cell of the model is in the file with its type and text, and the file
// holds no other cell.
void ExpectSameCells(const Worksheet& model, const XlsxSheet& read) {
    // filled counts the cells that must appear in the file. Comparing it with the file's cell
    // count at the end catches extra cells that the loop over the model cannot see.
    std::size_t filled = 0;
    for (std::size_t row = 1; row <= model.RowCount(); ++row) {
        for (std::size_t column = 1; column <= model.ColumnCount(row); ++column) {
            const SheetCell& cell = model.Cell(row, column);
            const auto found = read.Cells.find({static_cast<int>(row), static_cast<int>(column)});
            const std::string where = read.Name + " " + ColumnLetter(column) + std::to_string(row);
            // An empty text counts as an empty cell, so the file must hold nothing there.
            if (const auto* text = std::get_if<std::u16string>(&cell); text && !text->empty()) {
                ++filled;
                ASSERT_NE(found, read.Cells.end()) << where;
                EXPECT_EQ(found->second.Type, "str") << where;
                EXPECT_EQ(found->second.Value, Utf16ToUtf8(*text)) << where;
            } else if (const auto* number = std::get_if<std::int64_t>(&cell)) {
                ++filled;
                ASSERT_NE(found, read.Cells.end()) << where;
                EXPECT_EQ(found->second.Type, "int") << where;
                // Integers come back as their decimal text, so 90 reads as "90".
                EXPECT_EQ(found->second.Value, std::to_string(*number)) << where;
            } else {
                EXPECT_EQ(found, read.Cells.end()) << where << " should be empty";
            }
        }
    }
    EXPECT_EQ(read.Cells.size(), filled) << read.Name;
}

void ExpectHeaderFormat(const XlsxSheet& read) {
    EXPECT_TRUE(read.HeaderRowBold) << read.Name;
    EXPECT_EQ(read.HeaderRowFill, "FFC0C0C0") << read.Name;
    const double widths[] = {12, 20, 30, 10, 6, 30, 30, 80};
    // Bold and fill must show on the header row as a whole and on each of the eight header cells.
    for (std::size_t column = 1; column <= 8; ++column) {
        const XlsxCell& header = read.Cells.at({1, static_cast<int>(column)});
        EXPECT_TRUE(header.Bold) << read.Name << " column " << column;
        EXPECT_EQ(header.Fill, "FFC0C0C0") << read.Name << " column " << column;
        // The file stores the width with the cell padding the application adds.
        const double width = read.Widths.at(ColumnLetter(column));
        // A model width of 12 must therefore read back at 12 or more and below 13.
        EXPECT_GE(width, widths[column - 1]);
        EXPECT_LT(width, widths[column - 1] + 1);
    }
}

TEST(SessionWorkbook, ThreeExportsAreThreeSheetsReadBackCellByCell) {
    if (!exporting::XlsxWriterAvailable()) GTEST_SKIP() << "this build writes no .xlsx (built without libxlsxwriter)";
    testing::TempDir dir;
    std::vector<std::unique_ptr<recinfo::TRecInfoObject>> objects;
    samplegen::SampleHeader header = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
    for (const char* name : {"erste", "zweite"}) {
        const auto written = samplegen::WriteRecording(dir.Path(), name, header);
        objects.push_back(std::make_unique<recinfo::TRecInfoObject>(written.RecordingName));
        // The change comes after the first write, so only the second recording gets two hours. Its
        // duration then reads back as 150 instead of 90, keeping the 30 minutes beyond the full
        // hours.
        header.Event.DurationHours = 2;
    }
    // A header of 100 bytes of x maps to nothing, yet it is listed as a recording too.
    objects.push_back(std::make_unique<recinfo::TRecInfoObject>(dir.Write("kaputt.rec.inf", std::string(100, 'x'))));
    std::vector<recinfo::TRecInfoObject*> list;
    for (const auto& object : objects) list.push_back(object.get());

    // Hour, minute and second are each padded to two digits, so 9, 5 and 7 become 090507.
    SessionWorkbook session(dir.File(SessionWorkbookName({2026, 12, 13, 9, 5, 7})));
    EXPECT_EQ(session.Path(), dir.File("VUDodu-Export-2026-12-13-090507.xlsx"));
    int asked = 0;  // one folder: its label is read once
    // The label of the one folder is fetched once for all three RecordingsSheet calls, which share
    // this VolumeLabels object.
    VolumeLabels labels([&asked](const std::string&) { return ++asked, std::string("Archiv"); });
    for (const LineBreak lineBreak : {LineBreak::LF, LineBreak::CRLF, LineBreak::Space}) {
        const dvb::TextOptions options = SheetTextOptions(dvb::TextMode::Auto, nullptr, nullptr, lineBreak);
        // Adding the same label three times yields the names Archiv, Archiv (2) and Archiv (3).
        // AddSheet returns false when the workbook cannot be written.
        ASSERT_TRUE(session.AddSheet(*RecordingsSheet(list, options, labels), u"Archiv"));
    }

    EXPECT_EQ(asked, 1);

    std::string why;
    const auto read = testing::ReadXlsx(session.Path(), why);
    if (!read) GTEST_SKIP() << why;
    ASSERT_EQ(read->size(), 3u);
    const char* const names[] = {"Archiv", "Archiv (2)", "Archiv (3)"};
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ((*read)[n].Name, names[n]);
        // Sheets() keeps the models in the order they were added, so each sheet read back is
        // compared with its own model.
        ExpectSameCells(session.Sheets()[n], (*read)[n]);
        ExpectHeaderFormat((*read)[n]);
    }
    // Row 2 is the first recording: its duration is the number 90.
    EXPECT_EQ((*read)[0].Cells.at({2, 5}).Type, "int");
    // Row 3 of the first sheet is the second recording, the one with two hours.
    EXPECT_EQ((*read)[0].Cells.at({3, 5}).Value, "150");
    EXPECT_EQ((*read)[1].Cells.at({3, 3}).Value, "zweite.rec");
    // Data rows do not take the header's bold.
    EXPECT_FALSE((*read)[0].Cells.at({2, 1}).Bold);
}

TEST(RecordingsSheet, ListsTheFolderOnceForAllItsRecordings) {
    testing::TempDir dir;
    std::vector<std::unique_ptr<recinfo::TRecInfoObject>> objects;
    std::vector<recinfo::TRecInfoObject*> list;
    for (const recinfo::TRecInfoKind kind : {recinfo::rkLumoB, recinfo::rkTavi, recinfo::rkQuenWend}) {
        const auto written = samplegen::WriteRecording(dir.Path(), std::string(recinfo::KindName(kind)),
                                                       samplegen::MakeSample(kind, recinfo::tkCable));
        objects.push_back(std::make_unique<recinfo::TRecInfoObject>(written.RecordingName));
        list.push_back(objects.back().get());
    }
    VolumeLabels labels([](const std::string&) { return std::string("Archiv"); });
    const dvb::TextOptions options = SheetTextOptions(dvb::TextMode::Auto, nullptr, nullptr, LineBreak::LF);
    const testing::ScopedListingCount listings;
    const auto sheet = RecordingsSheet(list, options, labels);
    ASSERT_TRUE(sheet);
    // Three recordings of different kinds in one folder list that folder once, under its path with
    // a trailing slash.
    EXPECT_EQ(listings.ByFolder(), (std::map<std::string, int>{{dir.Path() + "/", 1}}));
    for (std::size_t row = 2; row <= 4; ++row) EXPECT_EQ(sheet->Cell(row, 4), SheetCell(std::u16string(u"Das Erste HD")));
}

TEST(RecordingsSheet, StopsWhenProgressSaysSo) {
    testing::TempDir dir;
    recinfo::TRecInfoObject a(dir.File("a.rec")), b(dir.File("b.rec"));
    const std::vector<recinfo::TRecInfoObject*> list = {&a, &b};
    VolumeLabels labels([](const std::string&) { return std::string(); });
    const dvb::TextOptions options = SheetTextOptions(dvb::TextMode::Auto, nullptr, nullptr, LineBreak::LF);
    std::vector<std::size_t> done;
    // The callback gets the number of finished recordings. Returning false after the first makes
    // RecordingsSheet give up with an empty result, so it is asked only once, with 1.
    EXPECT_FALSE(RecordingsSheet(list, options, labels, [&](std::size_t rows) { return done.push_back(rows), false; }));
    EXPECT_EQ(done, std::vector<std::size_t>{1});
    const auto whole = RecordingsSheet(list, options, labels, [](std::size_t) { return true; });
    ASSERT_TRUE(whole);
    // Recordings whose files do not exist still get rows: the header row plus two.
    EXPECT_EQ(whole->RowCount(), 3u);
    EXPECT_EQ(whole->Cell(3, 3), SheetCell(std::u16string(u"b.rec")));
}

TEST(WriteWorkbook, AFailureLeavesTheOldFileAndNoTemporaryFile) {
    if (!exporting::XlsxWriterAvailable()) GTEST_SKIP() << "this build writes no .xlsx (built without libxlsxwriter)";
    testing::TempDir dir;
    const std::string path = dir.Write("alt.xlsx", std::string("alter Inhalt"));
    Worksheet bad;
    // The slash makes the sheet name invalid, so the write fails while a file already stands at
    // the target path.
    bad.Name = u"a/b";  // a name no workbook takes
    const SaveResult saved = WriteWorkbook(path, std::vector<Worksheet>{bad});
    EXPECT_EQ(saved.Status, SaveStatus::Failed);
    EXPECT_EQ(saved.File, path);
    EXPECT_FALSE(saved.Error.message().empty());
    const auto bytes = testing::ReadFile(path);
    // The old content must survive, and the folder must hold only the old file, with no temporary
    // file.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "alter Inhalt");
    EXPECT_EQ(testing::FolderNames(dir.Path()), std::vector<std::string>{"alt.xlsx"});

    // A target in a folder that does not exist fails even with no sheets at all.
    EXPECT_EQ(WriteWorkbook(dir.File("fehlt/neu.xlsx"), {}).Status, SaveStatus::Failed);
}

TEST(SessionWorkbook, AFailedWriteKeepsTheSessionAsItWas) {
    if (!exporting::XlsxWriterAvailable()) GTEST_SKIP() << "this build writes no .xlsx (built without libxlsxwriter)";
    testing::TempDir dir;
    SessionWorkbook session(dir.File("fehlt/mappe.xlsx"));
    // A failed write adds no sheet to the session.
    EXPECT_FALSE(session.AddSheet(Worksheet{}, u"Archiv"));
    EXPECT_TRUE(session.Sheets().empty());
}

}  // namespace
}  // namespace vudodu::exporting
