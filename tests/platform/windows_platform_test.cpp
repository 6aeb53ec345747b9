// The parts of the platform layer that only Windows has: the registry as the
// user's store, creation times, the system's zone information and code page.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/time_zone.h"
#include "platform/volume_label.h"
#include "platform/windows_text.h"
#include "settings/typed_store.h"
#include "support/temp_dir.h"
#include "support/under_wine.h"
#include "times/zone_rules.h"

namespace vudodu::platform {
namespace {

using vudodu::testing::TempDir;

// A key of its own below the program's, removed before and after the test.
class RegistryTest : public ::testing::Test {
protected:
    // Below HKEY_CURRENT_USER, where the direct Win32 calls further down open it.
    static constexpr const char* kRoot = "Software\\Brightwell\\VUDodu\\TestRoundTrip";
    // Clearing before as well as after keeps keys left by an interrupted run out of the results,
    // so DeleteRegistryTree has to succeed on a key that is not there.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        std::error_code error;
        ASSERT_TRUE(DeleteRegistryTree(kRoot, error)) << ErrorText(error);
    }
};

TEST_F(RegistryTest, TypedStoreRoundTripsThroughTheRegistry) {
    // The typed store is read and written at a place made of kRegistryPlace and the root, while
    // its own keys are registry paths below HKEY_CURRENT_USER.
    const std::string place = std::string(settings::kRegistryPlace) + kRoot;
    const std::string key = std::string(kRoot) + "\\CurrentVersion\\Settings";
    settings::TypedStore store;
    // A value just under the 32-bit maximum shows the integer comes back unsigned and whole.
    store.WriteInteger(key, "EncodingMode", 0xFFFFFFFEu);
    // Umlauts and the euro sign check that UTF-8 text survives the trip both ways.
    store.WriteString(key, "BBCEncodingFileDir", "C:\\Freesat\\Tabellen äöü €");
    // An expandable string reads back with its variable unexpanded.
    store.WriteExpandString(key, "Profile", "%USERPROFILE%\\VUDodu");
    std::error_code error;
    ASSERT_TRUE(settings::WriteTypedStore(place, store, error)) << ErrorText(error);

    const auto read = settings::ReadTypedStore(place, error);
    ASSERT_TRUE(read) << ErrorText(error);
    // Value names match without regard to case.
    EXPECT_EQ(read->ReadInteger(key, "encodingmode"), 0xFFFFFFFEu);
    EXPECT_EQ(read->ReadString(key, "BBCEncodingFileDir"), "C:\\Freesat\\Tabellen äöü €");
    EXPECT_EQ(read->ReadString(key, "Profile"), "%USERPROFILE%\\VUDodu");
    EXPECT_FALSE(read->ReadString(key, "EncodingMode"));  // an integer is no string
    EXPECT_FALSE(read->ReadInteger(key, "BBCEncodingFileDir"));
}

TEST_F(RegistryTest, ValueOfAnotherTypeCountsAsMissing) {
    const std::string key = std::string(kRoot) + "\\CurrentVersion";
    std::error_code error;
    // One DWORD value, written through the registry writer.
    ASSERT_TRUE(WriteRegistryKeys({{key, {{"Mode", RegistryValue::Type::Dword, 7, {}}}}}, error));
    HKEY opened = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Brightwell\\VUDodu\\TestRoundTrip\\CurrentVersion", 0,
                              KEY_SET_VALUE, &opened),
              ERROR_SUCCESS);
    // A binary and a multi-string value are written with the Win32 calls directly;
    // ReadRegistryTree leaves both out, as the single value read back shows.
    const BYTE bytes[] = {1, 2, 3};
    ::RegSetValueExW(opened, L"Binary", 0, REG_BINARY, bytes, sizeof bytes);
    // The literal's own terminator follows the second string, so sizeof covers the double null
    // that ends a multi-string.
    const wchar_t lines[] = L"a\0b\0";
    ::RegSetValueExW(opened, L"Lines", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(lines), sizeof lines);
    ::RegCloseKey(opened);

    // The root key comes first, with no values of its own, then CurrentVersion.
    const std::vector<RegistryKey> keys = ReadRegistryTree(kRoot, error);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_TRUE(keys[0].Values.empty());
    EXPECT_EQ(keys[1].Path, key);
    ASSERT_EQ(keys[1].Values.size(), 1u);
    EXPECT_EQ(keys[1].Values[0].Name, "Mode");
    EXPECT_EQ(keys[1].Values[0].Number, 7u);
}

TEST_F(RegistryTest, MissingKeyIsAnEmptyStore) {
    std::error_code error;
    const auto store = settings::ReadTypedStore(std::string(settings::kRegistryPlace) + kRoot, error);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Keys().empty());
}

TEST(WindowsFileTimes, SetsAndReadsCreationTime) {
    if (vudodu::testing::RunsUnderWine()) GTEST_SKIP() << "Wine cannot set a creation time on the Linux file system beneath it";
    TempDir dir;
    const std::string path = dir.Write("Aufnahme ä.rec", std::string("x"));
    // File times count 100-nanosecond steps from 1601; 11644473600 seconds lie between 1601 and
    // 1970.
    const FileTime created = (1450981800ull + 11644473600ull) * 10000000ull;  // 2015-12-24 18:30 UTC
    std::error_code error;
    ASSERT_TRUE(SetFileTimes(path, {created, std::nullopt, std::nullopt}, error)) << ErrorText(error);
    const auto times = GetFileTimes(path, error);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->Creation, created);
}

TEST(WindowsZoneRules, WesternEuropeMatchesItsPosixRule) {
    const std::optional<std::string> text = ZoneRuleTextOfZone("W. Europe Standard Time");
    ASSERT_TRUE(text) << "the system does not know the zone";
    times::ZoneRules fromSystem = times::ZoneRulesFromText(text);
    times::ZoneRules fromPosix = times::ZoneRulesFromText("CET-1CEST,M3.5.0,M10.5.0/3");
    // The names are copied over so that the comparison covers everything but the zone names.
    fromSystem.StandardName = fromPosix.StandardName;
    fromSystem.DaylightName = fromPosix.DaylightName;
    EXPECT_EQ(fromSystem, fromPosix) << *text;
    EXPECT_FALSE(ZoneRuleTextOfZone("Nowhere Standard Time"));
}

TEST(WindowsCodePage, EveryByteSurvivesARoundTrip) {
    std::string bytes;
    // All 256 byte values in order, so index b of the decoded text belongs to byte b.
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    const std::u16string text = DecodeCodePage(bytes);
    // One UTF-16 unit per byte, none dropped, or the round trip below could not give all 256 bytes
    // back.
    ASSERT_EQ(text.size(), 256u);
    // These are the letters of Windows-1252 at 0x80, 0x9F and 0xE4.
    EXPECT_EQ(text[0x80], u'€');
    EXPECT_EQ(text[0x9F], u'Ÿ');
    EXPECT_EQ(text[0xE4], u'ä');
    EXPECT_EQ(EncodeCodePage(text), bytes);
    // No look-alikes: a letter the code page lacks is a "?", one per code point.
    EXPECT_EQ(EncodeCodePage(u"Ā€😀"), "?\x80?");
}

// The label belongs to the volume: a file, its folder and the drive's root
// all give the one the volume's own name (\\?\Volume{...}\) gives.
TEST(WindowsVolumeLabel, IsTheLabelOfTheVolumeHoldingThePath) {
    TempDir dir;
    const std::string file = dir.Write("Aufnahme ä.ts", std::string("x"));
    const std::string root = file.substr(0, 3);  // "C:\\"
    ASSERT_EQ(root.substr(1), ":\\") << file;
    wchar_t volume[MAX_PATH] = {};
    if (!::GetVolumeNameForVolumeMountPointW(WidePath(root).c_str(), volume, MAX_PATH))
        GTEST_SKIP() << "the system gives " << root << " no volume name to compare with";
    wchar_t label[MAX_PATH + 1] = {};
    ASSERT_TRUE(::GetVolumeInformationW(volume, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(VolumeLabelOf(file), Utf8(label));
    EXPECT_EQ(VolumeLabelOf(dir.Path()), Utf8(label));
    // root.substr(0, 2) is the bare drive, like "C:"; with a forward slash it still reaches the
    // same volume.
    EXPECT_EQ(VolumeLabelOf(root.substr(0, 2) + "/"), Utf8(label));
}

TEST(WindowsVolumeLabel, NoLabelWhereThereIsNoVolume) {
    // Bit 0 stands for A:, bit 25 for Z:.
    const DWORD drives = ::GetLogicalDrives();
    char missing = 0;
    // From Z: down to D:, the first letter with no drive; A: to C: are never tried.
    for (char letter = 'Z'; letter >= 'D' && !missing; --letter)
        if (!(drives & (1u << (letter - 'A')))) missing = letter;
    ASSERT_NE(missing, 0) << "every drive letter is in use";
    EXPECT_EQ(VolumeLabelOf(std::string(1, missing) + ":\\Aufnahme.ts"), "");
    // An empty path gives no label either.
    EXPECT_EQ(VolumeLabelOf(""), "");
}

}  // namespace
}  // namespace vudodu::platform
