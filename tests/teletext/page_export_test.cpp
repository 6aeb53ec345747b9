/*
 * Tests the conversion of stored teletext pages into plain text and RTF, and the page-list syntax
 * that chooses which pages an export covers. ParsePageList turns a list into PageRanges and
 * PageListOf writes one page back in that syntax. PageText and PageRtf render a single page
 * version at the presentation level in options. ExportContent joins every stored version that the
 * list selects into one file body, and ExportText and ExportRtf write that body to disk and report
 * a SaveStatus. The PageTextTest fixture supplies the store and the options, and PageExportTest
 * fills seven page versions before each test.
 */
#include "teletext/page_export.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf.h"
#include "format1_triplets.h"
#include "page_text_fixture.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "teletext/page_list.h"
#include "teletext/page_setup.h"
#include "teletext/page_text.h"

namespace vudodu::teletext {
namespace {

using testing::TempDir;

// One whole empty row: rows are always padded to 40 cells, so a row that was never stored still
// shows as 40 blanks.
const std::string kBlankLine(40, ' ');

// Gives a row in the form the text export writes it: 40 cells, then CRLF. For example, "Erste"
// becomes "Erste", then 35 spaces, then "\r\n". resize also cuts any text longer than 40 cells.
std::string Line(std::string_view text) {
    std::string line(text);
    line.resize(40, ' ');
    return line + "\r\n";
}

// Each range runs from a first PageId to a last PageId. Three digits name a page with subcodes 0
// to 0xFFFF, and seven digits add a four-digit subcode. Commas, semicolons, spaces and tabs
// separate items. Text that is not a number still yields a range on page 0, trailing junk after a
// number is ignored, "=" joins a range as "-" does, and an empty list yields no ranges.
TEST(PageList, ItemsRangesAndWhatIsNoNumber) {
    struct Case {
        std::string_view Text;
        std::vector<PageRange> Ranges;
    };
    const Case cases[] = {
        {"100", {{{0x100, 0}, {0x100, 0xFFFF}}}},
        {"1990001", {{{0x199, 1}, {0x199, 1}}}},
        {"301-304", {{{0x301, 0}, {0x304, 0xFFFF}}}},
        {"1000003-1010002", {{{0x100, 3}, {0x101, 2}}}},
        {"301,303", {{{0x301, 0}, {0x301, 0xFFFF}}, {{0x303, 0}, {0x303, 0xFFFF}}}},
        {" 1a5 ;; 8ff\t2000000 ", {{{0x1A5, 0}, {0x1A5, 0xFFFF}}, {{0x8FF, 0}, {0x8FF, 0xFFFF}},
                                  {{0x200, 0}, {0x200, 0xFFFF}}}},
        {"xyz", {{{0, 0}, {0, 0xFFFF}}}},
        {"100xyzw", {{{0x100, 0}, {0x100, 0xFFFF}}}},
        {"301=304", {{{0x301, 0}, {0x304, 0xFFFF}}}},
        {"1-2-3", {{{0x1, 0}, {0, 0xFFFF}}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePageList(c.Text), c.Ranges) << c.Text;

    // A subcode of 0 is left out. Any other subcode follows the page as four hex digits, so
    // {0x1A5, 0x3F7F} gives "1A53F7F". Page 0 gives an empty string.
    EXPECT_EQ(PageListOf({0x100, 0}), "100");
    EXPECT_EQ(PageListOf({0, 0}), "");
    EXPECT_EQ(PageListOf({0x1A5, 0x3F7F}), "1A53F7F");
    // The round trip turns subcode 3 into "1A50003", and that parses back to a range holding only
    // that one version.
    EXPECT_EQ(ParsePageList(PageListOf({0x1A5, 0x0003})), (std::vector<PageRange>{{{0x1A5, 3}, {0x1A5, 3}}}));
}

// PageText pads the header as row 0, which begins with the page as seven hex digits. It writes row
// 2, which was never stored, as a blank row. It stops after row 3, and the X/26 packet adds no
// row.
TEST_F(PageTextTest, PageTextWritesEveryRowUpToTheLastStoredOne) {
    Header({0x123, 0}, "Kopfzeile");
    Row({0x123, 0}, 1, "Erste");
    Row({0x123, 0}, 3, "Dritte");
    store.StorePacket({0x123, 0}, 26, samplegen::TripletField(1, 26, 0, std::vector<std::uint32_t>(13, 0)));

    EXPECT_EQ(Utf16ToUtf8(PageText(store, {0x123, 0}, options)),
              Line("1230000 Kopfzeile") + Line("Erste") + Line("") + Line("Dritte"));
    // In RTF each row becomes a braced group followed by \par, with no CRLF. The header text fills
    // 17 cells and gets 23 spaces.
    EXPECT_EQ(PageRtf(store, {0x123, 0}, options),
              "{1230000 Kopfzeile" + std::string(23, ' ') + "}\\par{Erste" + std::string(35, ' ') + "}\\par{" +
                  kBlankLine + "}\\par{Dritte" + std::string(34, ' ') + "}\\par");
    // A version that is not stored renders as empty in both forms: here subcode 1 of a stored
    // page, and then a page with no versions at all.
    EXPECT_TRUE(PageText(store, {0x123, 1}, options).empty());
    EXPECT_TRUE(PageRtf(store, {0x124, 0}, options).empty());
}

// The text forms show what the level in force makes of the page: from Level
// 1.5 on the X/26 characters and accents, in the rows that are stored (and
// the gaps between them), never below the last one.
TEST_F(PageTextTest, PageTextAndRtfCarryTheX26CharactersOfTheLevel) {
    AccentedPage();
    const auto padded = [](std::u16string text, std::size_t cells) { return text + std::u16string(40 - cells, u' '); };
    const auto paddedRtf = [](std::string text, std::size_t cells) {
        return "{" + text + std::string(40 - cells, ' ') + "}\\par";
    };
    const std::u16string header = padded(u"1A00000 Kopf", 12) + u"\r\n";
    const std::string headerRtf = paddedRtf("1A00000 Kopf", 12);
    struct Case {
        PresentationLevel Level;
        bool Enhanced;
    };
    for (const Case c : {Case{PresentationLevel::Level1, false}, Case{PresentationLevel::Level15, true},
                         Case{PresentationLevel::Level25, true}, Case{PresentationLevel::Level35, true}}) {
        options.Level = c.Level;
        const std::u16string text = PageText(store, kAccentedPage, options);
        const std::string rtf = PageRtf(store, kAccentedPage, options);
        if (c.Enhanced) {
            EXPECT_EQ(text, header + padded(u"DOUZE HOMMES EN COLE\u0300RE", 22) + u"\r\n" + padded(u"\u00A3", 1) +
                                u"\r\n" + padded(u"BIENTO\u0302T SUR ARTE", 16) + u"\r\n");
            EXPECT_EQ(rtf, headerRtf + paddedRtf("DOUZE HOMMES EN COLE\\u768?RE", 22) + paddedRtf("\\u163?", 1) +
                               paddedRtf("BIENTO\\u770?T SUR ARTE", 16));
        } else {
            // Without X/26 the row holding only £ is stored but blank, and the accents vanish from
            // the letters.
            EXPECT_EQ(text, header + padded(u"DOUZE HOMMES EN COLERE", 22) + u"\r\n" + padded(u"", 0) + u"\r\n" +
                                padded(u"BIENTOT SUR ARTE", 16) + u"\r\n");
            EXPECT_EQ(rtf, headerRtf + paddedRtf("DOUZE HOMMES EN COLERE", 22) + paddedRtf("", 0) +
                               paddedRtf("BIENTOT SUR ARTE", 16));
        }
    }
}

// Seven versions: page 200 with subcodes 1 and 2 only, and page 304 left out of the 301 to 305
// run. As TextFileSeparatesPagesWithHyphens shows, each Page call gives a "Kopf" header and one
// row.
class PageExportTest : public PageTextTest {
protected:
    void SetUp() override {
        Page({0x100, 0}, "Hundert");
        Page({0x200, 1}, "Zweihundert eins");
        Page({0x200, 2}, "Zweihundert zwei");
        Page({0x301, 0}, "Dreihunderteins");
        Page({0x302, 0}, "Dreihundertzwei");
        Page({0x303, 0}, "Dreihundertdrei");
        Page({0x305, 0}, "Dreihundertfuenf");
    }
    // The text rows of the exported pages: headers and separators left out.
    std::vector<std::string> ExportedRows(std::string_view list) {
        const auto bytes = ExportContent(store, list, ExportFormat::Text, options);
        const std::string text(bytes.begin(), bytes.end());
        std::vector<std::string> rows;
        // Scans from one CRLF to the next, so `end` is set by the loop condition before each use.
        // Any text after the last CRLF would be ignored. The leading BOM sits on the first header
        // line, which is dropped anyway.
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
            const std::string line = text.substr(at, end - at);
            if (line.find("Kopf") == std::string::npos && !line.starts_with("-------"))
                rows.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
        }
        return rows;
    }
};

TEST_F(PageExportTest, PageListsChooseTheStoredVersions) {
    using Rows = std::vector<std::string>;
    // A bare page number takes in every stored subcode.
    EXPECT_EQ(ExportedRows("200"), (Rows{"Zweihundert eins", "Zweihundert zwei"}));
    EXPECT_EQ(ExportedRows("2000002"), (Rows{"Zweihundert zwei"}));
    EXPECT_EQ(ExportedRows("301-304"), (Rows{"Dreihunderteins", "Dreihundertzwei", "Dreihundertdrei"}));
    EXPECT_EQ(ExportedRows("301,303"), (Rows{"Dreihunderteins", "Dreihundertdrei"}));
    // The range starts at subcode 2 of page 200 and takes in all versions of 301 and 302. Page 303
    // lies outside it.
    EXPECT_EQ(ExportedRows("2000002-302"), (Rows{"Zweihundert zwei", "Dreihunderteins", "Dreihundertzwei"}));
    // None of these items matches a stored version: 999 is not stored, and page 100 has no subcode
    // 1.
    EXPECT_TRUE(ExportedRows("xyz;999;1000001").empty());
}

TEST_F(PageExportTest, TextFileSeparatesPagesWithHyphens) {
    const auto bytes = ExportContent(store, "100;200", ExportFormat::Text, options);
    const std::string page100 = Line("1000000 Kopf") + Line("Hundert");
    const std::string page201 = Line("2000001 Kopf") + Line("Zweihundert eins");
    const std::string page202 = Line("2000002 Kopf") + Line("Zweihundert zwei");
    // The text file starts with the UTF-8 byte order mark. Each subpage is exported as its own
    // page, and the hyphen line goes only between pages, never after the last.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "\xEF\xBB\xBF" + page100 + "-------\r\n" + page201 + "-------\r\n" + page202);
}

TEST_F(PageExportTest, RtfFileHasHeaderPagesAndFooter) {
    options.Level = PresentationLevel::Level1;
    const auto bytes = ExportContent(store, "100;200", ExportFormat::Rtf, options);
    PageContext level1;
    level1.Level = PresentationLevel::Level1;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              RtfHeader(level1) + "\r\n" + PageRtf(store, {0x100, 0}, options) + "\r\n\\par\r\n" +
                  PageRtf(store, {0x200, 1}, options) + "\r\n\\par\r\n" + PageRtf(store, {0x200, 2}, options) +
                  "\r\n}\r\n");
    // Everything is escaped, so the RTF body is plain 7-bit ASCII.
    for (const std::uint8_t byte : bytes) ASSERT_LT(byte, 0x80);
}

TEST_F(PageExportTest, RtfColourTableIsTheOneOfTheLastItemsFirstPage) {
    options.Level = PresentationLevel::Level25;
    std::array<unsigned, 16> colours{};
    colours[0] = 0x00F;  // entry 16: red 15, stored as 255
    // An X/28 packet with designation code 0 on page 302 redefines the colours at Level 2.5.
    store.StorePacket({0x302, 0}, 28, samplegen::TripletField(3, 28, 0, Format1(0, 0x7F, colours)));
    const auto header = [&](std::string_view list) {
        const auto bytes = ExportContent(store, list, ExportFormat::Rtf, options);
        const std::string rtf(bytes.begin(), bytes.end());
        // The colour table sits in the first line, before the first CRLF.
        return rtf.substr(0, rtf.find("\r\n"));
    };
    const std::string redefined = RtfHeader(ComposePageContext(store, {0x302, 0}, options));
    // Entry 15 as by default, entry 16 redefined.
    ASSERT_NE(redefined.find("\\red119\\green119\\blue119;\\red255\\green0\\blue0;"), std::string::npos) << redefined;
    // The header follows the last item of the list: with 302 last, the redefined table is used
    // even though 100 comes first.
    EXPECT_EQ(header("100;302"), redefined);
    EXPECT_EQ(header("302;100"), RtfHeader(ComposePageContext(store, {0x100, 0}, options)));
    EXPECT_NE(header("302;100"), redefined);
}

TEST_F(PageExportTest, FilesAreWrittenOnlyWhenPagesWereCollected) {
    TempDir dir;
    const std::string file = dir.Write("seiten.txt", "alt");
    std::error_code error;
    // An empty selection neither creates nor truncates the file, so the earlier content "alt"
    // survives.
    EXPECT_EQ(ExportText(file, store, "999", {0x100, 0}, options).Status, SaveStatus::NothingToWrite);
    EXPECT_EQ(platform::ReadWholeFile(file, 1024, error).value(), (std::vector<std::uint8_t>{'a', 'l', 't'}));

    // A non-empty list ignores the page on show, here 0x999, which is not stored. The file holds 3
    // bytes of BOM plus two rows of 40 cells and CRLF each: 3 + 84 = 87.
    EXPECT_EQ(ExportText(file, store, "100", {0x999, 0}, options).Status, SaveStatus::Written);
    EXPECT_EQ(platform::ReadWholeFile(file, 4096, error)->size(), 3 + 2 * 42u);
    // An empty list stands for the page on show.
    EXPECT_EQ(ExportText(file, store, "", {0x200, 2}, options).Status, SaveStatus::Written);
    const auto onShow = platform::ReadWholeFile(file, 4096, error).value();
    EXPECT_NE(std::string(onShow.begin(), onShow.end()).find("Zweihundert zwei"), std::string::npos);
    // An empty list with a page on show that is not stored also writes nothing.
    EXPECT_EQ(ExportText(file, store, "", {0, 0}, options).Status, SaveStatus::NothingToWrite);

    const std::string missingFolder = dir.File("fehlt/seiten.rtf");
    // A folder that does not exist makes the write fail. The result names the file it tried and
    // carries the error code.
    const SaveResult failed = ExportRtf(missingFolder, store, "100", {0x100, 0}, options);
    EXPECT_EQ(failed.Status, SaveStatus::Failed);
    EXPECT_EQ(failed.File, missingFolder);
    EXPECT_TRUE(failed.Error);
}

}  // namespace
}  // namespace vudodu::teletext
