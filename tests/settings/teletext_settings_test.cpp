/*
 * Tests loading and saving the teletext choices, kept under their own key in the store and in a
 * [Teletext Settings] section of the INI file. LoadTeletextSettings reads the INI file whenever it
 * exists, else the store; values of the wrong type or text that is no number count as missing, and
 * out-of-range levels are brought into range. SaveTeletextSettings writes the store, and the INI
 * file only when it already exists. Its three-argument form writes only the choices changed
 * between a read and now, and a store that cannot be read is left as it is.
 */
#include "settings/teletext_settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

#include "platform/files.h"
#include "platform/settings_files.h"
#include "settings/ini_file.h"
#include "settings/settings_text.h"
#include "settings/typed_store.h"
#include "support/temp_dir.h"

namespace vudodu::settings {
namespace {

using teletext::TeletextSettings;
using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

class TeletextSettingsTest : public ::testing::Test {
protected:
    std::string ReadText(const std::string& path) {
        const auto bytes = ReadFile(path);
        return {bytes.begin(), bytes.end()};
    }
    // Creates the folders of both places so the tests can write the files directly with dir.Write.
    void MakeFolders() {
        ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("bin")));
        ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("config")));
    }

    TempDir dir;
    // Here the store lies directly in config, not in a VUDodu subfolder.
    SettingsPlaces places{dir.File("bin/vudodu.ini"), dir.File("config/VUDodu.conf")};
};

// The store file of the fixture's places with the given teletext values.
std::string StoreWith(const std::string& values) {
    // The given lines are added under the teletext key in the store's "name"=type:value form.
    return "[Software\\Brightwell\\VUDodu\\CurrentVersion\\Teletext Settings]\n" + values;
}

TEST_F(TeletextSettingsTest, ValuesComeFromTheIniFileWhenItExistsElseFromTheStore) {
    struct Case {
        const char* What;
        std::optional<std::string> Ini;
        std::optional<std::string> Store;
        TeletextSettings Expected;
    };
    // Each value differs from its default; dword ffffffff is read as -1 for SecondG0Encoding.
    const std::string everyValue = StoreWith(
        "\"PresentationLevel\"=dword:00000001\n"
        "\"EncodingMode\"=dword:00000001\n"
        "\"DefaultEncodingGroup\"=dword:000000c0\n"
        "\"DefaultG0G2Encoding\"=dword:00000024\n"
        "\"SecondG0Encoding\"=dword:ffffffff\n"
        "\"PersianEncoding\"=dword:00000001\n"
        "\"JoinArabicTailFragment\"=dword:00000001\n"
        "\"NoBreakSpace\"=dword:00000001\n"
        "\"AllowBoxing\"=dword:00000001\n"
        "\"TeletextLayout\"=dword:00000001\n");
    const TeletextSettings everyChoice{.PresentationLevel = 1,
                                       .EncodingMode = 1,
                                       .DefaultEncodingGroup = 0xC0,
                                       .DefaultG0G2Encoding = 0x24,
                                       .SecondG0Encoding = -1,
                                       .PersianEncoding = true,
                                       .JoinArabicTailFragment = true,
                                       .NoBreakSpace = true,
                                       .TeletextLayout = true,
                                       .AllowBoxing = true};
    // Values under the settings key are not read as teletext values.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, {}},
        {"every value in the store", std::nullopt, everyValue, everyChoice},
        {"a store without the key", std::nullopt,
         "[Software\\Brightwell\\VUDodu\\CurrentVersion\\Settings]\n\"EncodingMode\"=dword:00000002\n", {}},
        {"values of another type count as missing", std::nullopt,
         StoreWith("\"PresentationLevel\"=\"1\"\n"
                   "\"NoBreakSpace\"=expand:\"1\"\n"
                   "\"DefaultEncodingGroup\"=dword:00000008\n"),
         {.DefaultEncodingGroup = 8}},
        {"an INI file without the section: Level 1", "[Settings]\r\nEncodingMode=2\r\n", everyValue,
         {.PresentationLevel = 0}},
        {"every value in the INI file",
         "[Teletext Settings]\r\nPresentationLevel=1\r\nEncodingMode=1\r\nDefaultEncodingGroup=192\r\n"
         "DefaultG0G2Encoding=$24\r\nSecondG0Encoding=-1\r\nPersianEncoding=1\r\nJoinArabicTailFragment=1\r\n"
         "NoBreakSpace=1\r\nAllowBoxing=1\r\nTeletextLayout=1\r\n",
         std::nullopt, everyChoice},
        {"INI values that are no numbers count as missing",
         "[Teletext Settings]\r\nPresentationLevel=drei\r\nNoBreakSpace=ja\r\nDefaultEncodingGroup=16\r\n",
         std::nullopt, {.PresentationLevel = 0, .DefaultEncodingGroup = 16}},
        {"levels beyond 0..3 become the nearest level, modes other than Immer Vorgabe",
         "[Teletext Settings]\r\nPresentationLevel=7\r\nEncodingMode=2\r\nPersianEncoding=5\r\n", std::nullopt,
         {.PresentationLevel = 3, .PersianEncoding = true}},
        {"a negative level", std::nullopt,
         StoreWith("\"PresentationLevel\"=dword:fffffffe\n\"EncodingMode\"=dword:ffffffff\n"),
         {.PresentationLevel = 0}},
        {"codes outside every list are kept for the lists to ignore", std::nullopt,
         StoreWith("\"DefaultEncodingGroup\"=dword:00000028\n\"SecondG0Encoding\"=dword:00000040\n"),
         {.DefaultEncodingGroup = 0x28, .SecondG0Encoding = 0x40}},
    };
    // On the first pass neither file exists, and RemoveFile still succeeds.
    MakeFolders();
    for (const Case& c : cases) {
        std::error_code error;
        // Both files are removed first, so no case sees the files of the case before.
        ASSERT_TRUE(platform::RemoveFile(places.IniFile, error));
        ASSERT_TRUE(platform::RemoveFile(places.StoreFile, error));
        if (c.Ini) dir.Write("bin/vudodu.ini", *c.Ini);
        if (c.Store) dir.Write("config/VUDodu.conf", *c.Store);
        EXPECT_EQ(LoadTeletextSettings(places), c.Expected) << c.What;
    }
}

TEST_F(TeletextSettingsTest, PlacesThatCannotBeReadGiveTheDefaultsOfTheirKind) {
    MakeFolders();
    // The store is unreadable and there is no INI file, so every choice keeps its default.
    ASSERT_TRUE(vudodu::testing::MakeFolder(places.StoreFile));  // a folder where the store belongs
    EXPECT_EQ(LoadTeletextSettings(places), TeletextSettings{});

    // An unreadable INI file still counts as in use and gives level 0, as an INI file without the
    // section does; the store is not read.
    dir.Write("bin/vudodu.ini", std::string(2 * 1024 * 1024, 'x'));  // beyond any settings file
    EXPECT_EQ(LoadTeletextSettings(places), TeletextSettings{.PresentationLevel = 0});
}

TEST_F(TeletextSettingsTest, SavingWritesTheStoreAndAnExistingIniFile) {
    // DefaultG0G2Encoding -1 is written as dword ffffffff in the store and as -1 in the INI file.
    const TeletextSettings choices{.PresentationLevel = 2,
                                   .EncodingMode = 1,
                                   .DefaultEncodingGroup = 0x40,
                                   .DefaultG0G2Encoding = -1,
                                   .SecondG0Encoding = 0x47,
                                   .NoBreakSpace = true,
                                   .AllowBoxing = true};
    MakeFolders();
    // Without an INI file only the store is written, and no INI file appears.
    SaveResult saved = SaveTeletextSettings(places, choices);
    ASSERT_TRUE(saved) << FileErrorText(saved);
    EXPECT_FALSE(platform::IsRegularFile(places.IniFile));
    EXPECT_EQ(LoadTeletextSettings(places), choices);
    // Every choice is written, false as 0, in a fixed order in which AllowBoxing comes before
    // TeletextLayout.
    EXPECT_EQ(ReadText(places.StoreFile),
              StoreWith("\"PresentationLevel\"=dword:00000002\n"
                        "\"EncodingMode\"=dword:00000001\n"
                        "\"DefaultEncodingGroup\"=dword:00000040\n"
                        "\"DefaultG0G2Encoding\"=dword:ffffffff\n"
                        "\"SecondG0Encoding\"=dword:00000047\n"
                        "\"PersianEncoding\"=dword:00000000\n"
                        "\"JoinArabicTailFragment\"=dword:00000000\n"
                        "\"NoBreakSpace\"=dword:00000001\n"
                        "\"AllowBoxing\"=dword:00000001\n"
                        "\"TeletextLayout\"=dword:00000000\n"));

    // An INI file chosen meanwhile (it exists now) gets the section beside
    // its other lines; the store is written as well.
    dir.Write("bin/vudodu.ini", "; eigene Notiz\r\n[Settings]\r\nEncodingMode=2\r\n");
    TeletextSettings changed = choices;
    changed.PresentationLevel = 0;
    changed.PersianEncoding = true;
    saved = SaveTeletextSettings(places, changed);
    ASSERT_TRUE(saved) << FileErrorText(saved);
    // The section is added after a blank line and the existing lines stay; numbers are written in
    // decimal, 0x40 as 64 and 0x47 as 71.
    EXPECT_EQ(ReadText(places.IniFile),
              "; eigene Notiz\r\n[Settings]\r\nEncodingMode=2\r\n\r\n"
              "[Teletext Settings]\r\nPresentationLevel=0\r\nEncodingMode=1\r\nDefaultEncodingGroup=64\r\n"
              "DefaultG0G2Encoding=-1\r\nSecondG0Encoding=71\r\nPersianEncoding=1\r\nJoinArabicTailFragment=0\r\n"
              "NoBreakSpace=1\r\nAllowBoxing=1\r\nTeletextLayout=0\r\n");
    EXPECT_EQ(LoadTeletextSettings(places), changed);
    std::error_code error;
    ASSERT_TRUE(platform::RemoveFile(places.IniFile, error));
    // The store received the same values in that save.
    EXPECT_EQ(LoadTeletextSettings(places), changed);  // from the store
}

// Two ZI-Dodo windows (of two program windows) read the same choices; the
// one closed last writes only what changed in it.
TEST_F(TeletextSettingsTest, AWindowSavesOnlyTheChoicesChangedInIt) {
    MakeFolders();
    for (const bool iniFile : {false, true}) {
        SCOPED_TRACE(iniFile ? "INI file" : "store");
        // On the second pass an INI file exists, so both places are read and written.
        if (iniFile) dir.Write("bin/vudodu.ini", "[Settings]\r\n");
        // The two-argument save writes a whole set as the state that both windows read.
        ASSERT_TRUE(SaveTeletextSettings(places, TeletextSettings{.PresentationLevel = 2}));
        const TeletextSettings first = LoadTeletextSettings(places);
        const TeletextSettings second = LoadTeletextSettings(places);

        TeletextSettings secondNow = second;
        secondNow.DefaultEncodingGroup = 0x40;
        secondNow.NoBreakSpace = true;
        // The three-argument save writes only the choices that differ between the read and the
        // current values.
        ASSERT_TRUE(SaveTeletextSettings(places, second, secondNow));
        TeletextSettings firstNow = first;
        firstNow.PresentationLevel = 1;
        ASSERT_TRUE(SaveTeletextSettings(places, first, firstNow));

        const TeletextSettings expected{.PresentationLevel = 1, .DefaultEncodingGroup = 0x40, .NoBreakSpace = true};
        EXPECT_EQ(LoadTeletextSettings(places), expected);
        std::error_code error;
        // In the INI pass the store gets the changed choice too.
        EXPECT_EQ(ReadTypedStore(places.StoreFile, error)->ReadInteger(kTeletextSettingsKey, "NoBreakSpace"), 1u);
    }
}

TEST_F(TeletextSettingsTest, SavingKeepsTheOtherKeysAndNeverOverwritesAnUnreadableStore) {
    TypedStore store;
    store.WriteString(kSettingsKey, "BBCEncodingFileDir", "/freesat");
    // A name under the teletext key that the choices do not use survives a save.
    store.WriteInteger(kTeletextSettingsKey, "Zoom", 2);
    std::error_code error;
    ASSERT_TRUE(WriteTypedStore(places.StoreFile, store, error));
    ASSERT_TRUE(SaveTeletextSettings(places, TeletextSettings{}));
    const TypedStore written = ReadTypedStore(places.StoreFile, error).value();
    EXPECT_EQ(written.ReadString(kSettingsKey, "BBCEncodingFileDir"), "/freesat");
    EXPECT_EQ(written.ReadInteger(kTeletextSettingsKey, "Zoom"), 2u);
    // Saving the defaults writes PresentationLevel 3.
    EXPECT_EQ(written.ReadInteger(kTeletextSettingsKey, "PresentationLevel"), 3u);

    TempDir other;
    const SettingsPlaces broken{other.File("vudodu.ini"), other.File("store")};
    // A folder where the store belongs makes the store unreadable.
    ASSERT_TRUE(vudodu::testing::MakeFolder(broken.StoreFile));
    // The save fails, its error text names the store, and the folder is left in place.
    const SaveResult saved = SaveTeletextSettings(broken, TeletextSettings{});
    EXPECT_FALSE(saved);
    EXPECT_NE(FileErrorText(saved).find(broken.StoreFile), std::string::npos) << FileErrorText(saved);
    EXPECT_TRUE(platform::IsDirectory(broken.StoreFile));
}

}  // namespace
}  // namespace vudodu::settings
