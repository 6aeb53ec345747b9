/*
 * Tests TypedStore, a text file of bracketed keys holding quoted names with typed values: plain
 * strings, dword integers and expand strings. Parse and Serialize round-trip every string, each
 * read returns nothing for a missing name or a value of another type, and keys and names match in
 * any case. ReadTypedStore reads a missing file as an empty store, and WriteTypedStore replaces
 * the file whole, creating its folders and keeping its permissions.
 */
#include "settings/typed_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/temp_dir.h"

namespace vudodu::settings {
namespace {

using vudodu::testing::TempDir;

constexpr std::string_view kKey = "Software\\Brightwell\\VUDodu\\CurrentVersion\\Settings";

TEST(TypedStore, ValuesKeepTheirType) {
    const TypedStore store = TypedStore::Parse(
        "[Software\\Brightwell\\VUDodu\\CurrentVersion\\Settings]\n"
        "\"EncodingMode\"=\"2\"\n"
        "\"DefaultEncoding\"=dword:0000000a\n"
        "\"KSX1001EncodingFileName\"=dword:00000001\n"
        "\"BBCEncodingFileDir\"=expand:\"%HOME%/freesat\"\n"
        "\"UserProhibitions\"=dword:ffffffff\n");
    EXPECT_EQ(store.ReadInteger(kKey, "EncodingMode"), std::nullopt);  // a string is no integer
    EXPECT_EQ(store.ReadString(kKey, "EncodingMode"), "2");
    EXPECT_EQ(store.ReadInteger(kKey, "DefaultEncoding"), 10u);
    EXPECT_EQ(store.ReadString(kKey, "KSX1001EncodingFileName"), std::nullopt);  // an integer is no string
    EXPECT_EQ(store.ReadString(kKey, "BBCEncodingFileDir"), "%HOME%/freesat");   // kept as written
    // dword ffffffff is read as an unsigned 32-bit value, not as -1.
    EXPECT_EQ(store.ReadInteger(kKey, "UserProhibitions"), 0xFFFFFFFFu);
    EXPECT_EQ(store.ReadInteger(kKey, "Missing"), std::nullopt);
}

TEST(TypedStore, KeysAndNamesAreFoundIgnoringCase) {
    TypedStore store;
    // A leading or trailing backslash and the case of the letters do not make a different key.
    store.WriteInteger("\\SOFTWARE\\Brightwell\\VUDodu\\CurrentVersion\\Settings", "EncodingMode", 1);
    store.WriteInteger(kKey, "encodingmode", 2);
    EXPECT_TRUE(store.HasKey("software\\brightwell\\vudodu\\currentversion\\settings\\"));
    EXPECT_EQ(store.ReadInteger(kKey, "ENCODINGMODE"), 2u);
    // The second write replaced the value but kept the spelling of key and name from the first
    // write.
    EXPECT_EQ(store.Serialize(),
              "[SOFTWARE\\Brightwell\\VUDodu\\CurrentVersion\\Settings]\n"
              "\"EncodingMode\"=dword:00000002\n");
}

TEST(TypedStore, TextsSurviveEveryCharacter) {
    // Quotes, backslashes, line breaks, control characters and UTF-8 must all survive escaping and
    // parsing.
    const std::string texts[] = {"", "C:\\Pfad\\mit \"Anführung\"", "Zeile 1\r\nZeile 2\t\x01\x7F", "Ünïcödé ✓"};
    TypedStore store;
    for (std::size_t i = 0; i < std::size(texts); ++i) store.WriteString("K", "v" + std::to_string(i), texts[i]);
    store.WriteExpandString("K", "name with \"quote\"", "%APPDATA%");
    const TypedStore read = TypedStore::Parse(store.Serialize());
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(read.ReadString("K", "v" + std::to_string(i)), texts[i]) << i;
    ASSERT_NE(read.Value("K", "name with \"quote\""), nullptr);
    EXPECT_EQ(read.Value("K", "name with \"quote\"")->Type, ValueType::ExpandString);
    // A second serialization gives the same text, so nothing changes on a round trip.
    EXPECT_EQ(read.Serialize(), store.Serialize());
}

TEST(TypedStore, LinesOfNoKnownFormAreSkipped) {
    const TypedStore store = TypedStore::Parse(
        "\"Early\"=dword:00000001\n"  // before any key
        "[K]\n"
        "; a comment\n"
        "\"A\"=dword:xyz\n"
        "\"B\"=dword:123456789\n"
        "\"C\"=\"unterminated\n"
        "\"D\"=\"bad \\q escape\"\n"
        "\"E\"=\"trailing\" junk\n"
        "E=\"unquoted name\"\n"
        "\"F\"=\"fine\"\r\n");
    // Skipped: a value before any key, a comment, a dword that is not hex or has nine digits, an
    // unterminated string, an unknown escape, text after the value, and an unquoted name; a CRLF
    // line end is accepted.
    EXPECT_EQ(store.Serialize(), "[K]\n\"F\"=\"fine\"\n");
}

TEST(TypedStore, FilesAreReplacedWholeAndTheirFoldersCreated) {
    TempDir dir;
    const std::string path = dir.File("config/VUDodu/VUDodu.conf");
    std::error_code error;
    // A missing file is no error; it gives an empty store.
    const auto empty = ReadTypedStore(path, error);  // no file yet: an empty store
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->HasKey(kKey));

    TypedStore store;
    store.WriteInteger(kKey, "EncodingMode", 2);
    ASSERT_TRUE(WriteTypedStore(path, store, error)) << error.message();
    const auto read = ReadTypedStore(path, error);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ReadInteger(kKey, "EncodingMode"), 2u);
    // The folder holds only the final file, so no temporary file is left after the write.
    EXPECT_EQ(vudodu::testing::FolderNames(dir.File("config/VUDodu")), std::vector<std::string>{"VUDodu.conf"});

#ifndef _WIN32  // permission bits; Windows has none of that kind
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(WriteTypedStore(path, store, error));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Replacing the file keeps the permission bits set on the old one.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a replaced file keeps its permissions";
#endif
}

}  // namespace
}  // namespace vudodu::settings
