/*
 * Tests the INI reader and writer: lookup that ignores case, integer parsing, writing that changes
 * only the lines it must, values that survive a round trip, and files written with CRLF line ends.
 * Parse and Serialize are checked against each other, and ReadIniFile and WriteIniFile against
 * real files.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/temp_dir.h"

namespace vudodu::settings {
namespace {

using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

// Holds three bytes before the first comment and a key before any section. It also has blanks
// around a key and a value, a quoted value, a commented-out key, a blank line, and a last line
// ended by LF alone.
constexpr std::string_view kSample =
    "\xEF\xBB\xBF; written by hand\r\n"
    "Orphan=before any section\r\n"
    "[settings]\r\n"
    "  EncodingMode = 2 \r\n"
    "BBCEncodingFileDir=C:\\Tabellen\\Freesat\r\n"
    "Quoted=\"  blanks kept  \"\r\n"
    "; KSX1001EncodingFileName=commented out\r\n"
    "\r\n"
    "[Teletext Settings]\r\n"
    "EncodingMode=7\n";

TEST(IniFile, FindsSectionsAndKeysIgnoringCaseAndTrimsValues) {
    // Outer blanks are trimmed and quotes removed, with the blanks inside them kept. Neither the
    // commented key nor Orphan, which stands before any section, can be read.
    const IniFile ini = IniFile::Parse(kSample);
    EXPECT_TRUE(ini.HasSection("Settings"));
    EXPECT_FALSE(ini.HasSection("Templates"));
    EXPECT_EQ(ini.ReadInteger("SETTINGS", "encodingmode"), 2);
    EXPECT_EQ(ini.ReadInteger("Teletext Settings", "EncodingMode"), 7);
    EXPECT_EQ(ini.ReadString("Settings", "BBCEncodingFileDir"), "C:\\Tabellen\\Freesat");
    EXPECT_EQ(ini.ReadString("Settings", "Quoted"), "  blanks kept  ");
    EXPECT_EQ(ini.ReadString("Settings", "KSX1001EncodingFileName"), std::nullopt);
    EXPECT_EQ(ini.ReadString("Settings", "Orphan"), std::nullopt);
}

TEST(IniFile, ReadsIntegersAsTheIniFunctionsDo) {
    const struct {
        const char* Text;
        std::optional<std::int32_t> Value;
    } cases[] = {
        {"12", 12},          {" -5 ", -5},          {"+3", 3},
        {"$1F", 31},         {"0x10", 16},          {"$FFFFFFFF", -1},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", std::nullopt},
        {"$100000000", std::nullopt}, {"12a", std::nullopt}, {"", std::nullopt},
        {"0x", std::nullopt}, {"- 1", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const auto& c : cases) {
        const IniFile ini = IniFile::Parse(std::string("[S]\nK=") + c.Text);
        EXPECT_EQ(ini.ReadInteger("S", "K"), c.Value) << c.Text;
    }
}

TEST(IniFile, WritingKeepsEveryOtherLine) {
    IniFile ini = IniFile::Parse(kSample);
    ini.WriteInteger("Settings", "ENCODINGMODE", 1);         // replaced where it stands
    ini.WriteString("Settings", "DefaultEncoding", "5");     // after the section's last line
    ini.WriteString("Templates", "RecInfoDir", "/home/anna");  // a new section at the end
    // The three leading bytes are dropped and every line end becomes CRLF. The replaced line keeps
    // the file's spelling, EncodingMode, without its blanks. The new key goes before the blank
    // line that ends the section, and the new section gets a blank line before it.
    EXPECT_EQ(ini.Serialize(),
              "; written by hand\r\n"
              "Orphan=before any section\r\n"
              "[settings]\r\n"
              "EncodingMode=1\r\n"
              "BBCEncodingFileDir=C:\\Tabellen\\Freesat\r\n"
              "Quoted=\"  blanks kept  \"\r\n"
              "; KSX1001EncodingFileName=commented out\r\n"
              "DefaultEncoding=5\r\n"
              "\r\n"
              "[Teletext Settings]\r\n"
              "EncodingMode=7\r\n"
              "\r\n"
              "[Templates]\r\n"
              "RecInfoDir=/home/anna\r\n");
}

TEST(IniFile, ValuesComeBackAsWritten) {
    // Outer blanks, quotes, separators and backslashes must all read back unchanged, so whatever
    // Serialize writes Parse must undo exactly.
    for (const std::string value : {"", " leading", "trailing\t", "\"quoted\"", "\"", "a=b;c", "x\\y\\"}) {
        IniFile ini;
        ini.WriteString("S", "K", value);
        EXPECT_EQ(IniFile::Parse(ini.Serialize()).ReadString("S", "K"), value) << value;
    }
    IniFile ini;
    ini.WriteString("S", "K", "two\nlines");  // a line-based file cannot hold a line break
    EXPECT_EQ(IniFile::Parse(ini.Serialize()).ReadString("S", "K"), "two lines");
}

TEST(IniFile, FilesAreWrittenWithCrLfAndReadBack) {
    TempDir dir;
    IniFile ini;
    ini.WriteInteger("Settings", "UserProhibitions", 3);
    std::error_code error;
    ASSERT_TRUE(WriteIniFile(dir.File("vudodu.ini"), ini, error)) << error.message();
    const auto bytes = ReadFile(dir.File("vudodu.ini"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[Settings]\r\nUserProhibitions=3\r\n");
    const auto read = ReadIniFile(dir.File("vudodu.ini"), error);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ReadInteger("Settings", "UserProhibitions"), 3);
    // A missing file gives no IniFile and sets the error code.
    EXPECT_FALSE(ReadIniFile(dir.File("missing.ini"), error));
    EXPECT_TRUE(error);
}

}  // namespace
}  // namespace vudodu::settings
