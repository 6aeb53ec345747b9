/*
 * Tests loading and saving the program's settings in two places: an INI file beside the program
 * and a typed store file under a configuration folder. Each fixture test gets a fresh temporary
 * folder with its own SettingsPlaces pair, so no two tests share files. The tests check which
 * place wins on load, what one save writes to each place, and how SaveSettingsChanges keeps
 * another window's values by writing only the fields that changed. Faults injected through
 * ScopedWriteFaults show that a failed save leaves each file whole and names the failing file in
 * its SaveResult.
 */
#include "settings/settings_model.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/files.h"
#include "platform/settings_files.h"
#include "settings/ini_file.h"
#include "settings/settings_text.h"
#include "settings/typed_store.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace vudodu::settings {
namespace {

using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

class SettingsPlacesTest : public ::testing::Test {
protected:
    // Gives the file's exact bytes as a string, so the INI file's CRLF line endings are compared
    // as written.
    std::string ReadText(const std::string& path) {
        const auto bytes = ReadFile(path);
        return {bytes.begin(), bytes.end()};
    }
    // Reads the store file back on every call, so a check sees what is on disk rather than a
    // cached copy; the error code is not looked at, because callers expect a readable store.
    TypedStore Store() {
        std::error_code error;
        return ReadTypedStore(places.StoreFile, error).value();
    }
    // ASSERT_TRUE in a void helper returns only from the helper, so a failed write here does not
    // stop the calling test.
    void PutStore(const TypedStore& store) {
        std::error_code error;
        ASSERT_TRUE(WriteTypedStore(places.StoreFile, store, error));
    }

    TempDir dir;
    // Both files lie in subfolders that do not exist yet, so every save must create them.
    SettingsPlaces places{dir.File("bin/vudodu.ini"), dir.File("config/VUDodu/VUDodu.conf")};
    // Positional, in the order the INI file lists them: UserProhibitions 3, EncodingMode 2,
    // DefaultEncoding 5, then the three mapping file names and the Freesat folder.
    Settings sample{3, 2, 5, "/maps/ksx.txt", "/maps/gb.txt", "/maps/big5.txt", "/freesat"};
};

// The program's extension is replaced by .ini, or .ini is appended when there is none.
TEST(SettingsPlaces, TheIniFileIsNamedAfterTheProgram) {
    EXPECT_EQ(IniFileFor("/opt/vudodu/bin/vudodu"), "/opt/vudodu/bin/vudodu.ini");
    EXPECT_EQ(IniFileFor("C:/Programme/VUDodu/VUDodu.exe"), "C:/Programme/VUDodu/VUDodu.ini");
    EXPECT_EQ(IniFileFor("/opt/v1.2/vudodu"), "/opt/v1.2/vudodu.ini");  // a dot in the folder is no extension
}

// With neither file present the defaults are returned and the store counts as the place in use.
TEST_F(SettingsPlacesTest, NothingStoredGivesTheDefaults) {
    const LoadedSettings loaded = LoadSettings(places);
    EXPECT_EQ(loaded.Values, Settings{});
    EXPECT_FALSE(loaded.UseIniFile);
}

// Each value is read only with its expected type; an expand string counts as a string and comes
// back unexpanded.
TEST_F(SettingsPlacesTest, TheStoreGivesOnlyValuesOfTheRightType) {
    TypedStore store;
    store.WriteString(kSettingsKey, "EncodingMode", "2");           // wrong type: stays Auto
    store.WriteInteger(kSettingsKey, "DefaultEncoding", 5);
    store.WriteInteger(kSettingsKey, "BBCEncodingFileDir", 1);      // wrong type: stays empty
    store.WriteExpandString(kSettingsKey, "Big5EncodingFileName", "%HOME%/big5.txt");
    PutStore(store);
    const LoadedSettings loaded = LoadSettings(places);
    EXPECT_FALSE(loaded.UseIniFile);
    EXPECT_EQ(loaded.Values.EncodingMode, 0);
    EXPECT_EQ(loaded.Values.DefaultEncoding, 5);
    EXPECT_EQ(loaded.Values.BbcEncodingFileDir, "");
    EXPECT_EQ(loaded.Values.Big5EncodingFileName, "%HOME%/big5.txt");
}

// An existing INI file is used as a whole: values it lacks fall back to the defaults, never to the
// store.
TEST_F(SettingsPlacesTest, AnExistingIniFileWinsOverTheStore) {
    ASSERT_TRUE(SaveSettings(places, sample, false));  // the store holds the sample
    IniFile ini;
    ini.WriteString("Settings", "EncodingMode", "Immer");  // no number: 0
    ini.WriteInteger("Settings", "DefaultEncoding", 7);
    std::error_code error;
    ASSERT_TRUE(WriteIniFile(places.IniFile, ini, error));

    const LoadedSettings loaded = LoadSettings(places);
    EXPECT_TRUE(loaded.UseIniFile);
    Settings expected;
    expected.DefaultEncoding = 7;
    // Only DefaultEncoding comes from the INI file; every other field keeps its default, although
    // the store holds the sample.
    EXPECT_EQ(loaded.Values, expected);
}

// The third argument of SaveSettings chooses the INI file; a save with it on writes one [Settings]
// section with the keys in a fixed order.
TEST_F(SettingsPlacesTest, SavingWithTheIniFileWritesBothPlaces) {
    const SaveResult saved = SaveSettings(places, sample, true);
    ASSERT_TRUE(saved) << FileErrorText(saved);
    EXPECT_EQ(ReadText(places.IniFile),
              "[Settings]\r\nUserProhibitions=3\r\nEncodingMode=2\r\nDefaultEncoding=5\r\n"
              "KSX1001EncodingFileName=/maps/ksx.txt\r\nGB2312EncodingFileName=/maps/gb.txt\r\n"
              "Big5EncodingFileName=/maps/big5.txt\r\nBBCEncodingFileDir=/freesat\r\n");
    const LoadedSettings fromIni = LoadSettings(places);
    EXPECT_TRUE(fromIni.UseIniFile);
    EXPECT_EQ(fromIni.Values, sample);

    // Switching the INI file off deletes it; the next start reads the store.
    ASSERT_TRUE(SaveSettings(places, sample, false));
    // This shows the earlier save filled the store as well, since loading from the store still
    // gives the whole sample.
    EXPECT_FALSE(platform::IsRegularFile(places.IniFile));
    const LoadedSettings fromStore = LoadSettings(places);
    EXPECT_FALSE(fromStore.UseIniFile);
    EXPECT_EQ(fromStore.Values, sample);
}

// UserProhibitions 0 is skipped in both places, so an earlier nonzero level survives.
TEST_F(SettingsPlacesTest, AUserLevelOfZeroIsNotWritten) {
    ASSERT_TRUE(SaveSettings(places, sample, true));  // level 3 in both places
    Settings levelZero = sample;
    levelZero.UserProhibitions = 0;
    levelZero.EncodingMode = 1;
    ASSERT_TRUE(SaveSettings(places, levelZero, true));
    // EncodingMode changed in the same save, so only the zero level was left out, not the whole
    // save.
    EXPECT_EQ(Store().ReadInteger(kSettingsKey, "UserProhibitions"), 3u);
    EXPECT_EQ(Store().ReadInteger(kSettingsKey, "EncodingMode"), 1u);
    EXPECT_EQ(LoadSettings(places).Values.UserProhibitions, 3);

    // Where nothing was stored before, the key is absent from both files rather than written as 0.
    TempDir fresh;
    const SettingsPlaces freshPlaces{fresh.File("vudodu.ini"), fresh.File("store.conf")};
    ASSERT_TRUE(SaveSettings(freshPlaces, levelZero, true));
    std::error_code error;
    EXPECT_FALSE(ReadIniFile(freshPlaces.IniFile, error)->ReadString("Settings", "UserProhibitions"));
    EXPECT_FALSE(ReadTypedStore(freshPlaces.StoreFile, error)->Value(kSettingsKey, "UserProhibitions"));
}

// A save rewrites only the settings key: values under the templates key and the teletext key
// survive.
TEST_F(SettingsPlacesTest, SavingKeepsTheOtherKeysOfTheStore) {
    TypedStore store;
    store.WriteString(kTemplatesKey, "RecInfoDir", "/videos");
    store.WriteInteger("Software\\Brightwell\\VUDodu\\CurrentVersion\\Teletext Settings", "Zoom", 2);
    PutStore(store);
    ASSERT_TRUE(SaveSettings(places, sample, false));
    EXPECT_EQ(Store().ReadString(kTemplatesKey, "RecInfoDir"), "/videos");
    EXPECT_EQ(Store().ReadInteger("Software\\Brightwell\\VUDodu\\CurrentVersion\\Teletext Settings", "Zoom"), 2u);
}

// Two windows of the program read the same settings; each saves only what
// changed in it, so the one that saves last keeps what the other saved.
TEST_F(SettingsPlacesTest, AWindowSavesOnlyWhatChangedInIt) {
    // The same scenario runs once with the store and once with the INI file as the place in use.
    for (const bool iniFile : {false, true}) {
        SCOPED_TRACE(iniFile ? "INI file" : "store");
        ASSERT_TRUE(SaveSettings(places, sample, iniFile));
        const LoadedSettings first = LoadSettings(places);
        const LoadedSettings second = LoadSettings(places);

        LoadedSettings secondNow = second;
        secondNow.Values.Gb2312EncodingFileName = "/neu/gb.txt";
        secondNow.Values.Big5EncodingFileName = "/neu/big5.txt";
        // SaveSettingsChanges compares the values as read with the values now and writes only the
        // fields that differ, here the two file names.
        ASSERT_TRUE(SaveSettingsChanges(places, second, secondNow));

        LoadedSettings firstNow = first;
        firstNow.Values.EncodingMode = 1;  // the first window changed its text mode only
        // The first window's values as read are stale for the two file names, but it did not
        // change them, so its save keeps what the second window wrote.
        ASSERT_TRUE(SaveSettingsChanges(places, first, firstNow));

        Settings expected = sample;
        expected.EncodingMode = 1;
        expected.Gb2312EncodingFileName = "/neu/gb.txt";
        expected.Big5EncodingFileName = "/neu/big5.txt";
        const LoadedSettings stored = LoadSettings(places);
        EXPECT_EQ(stored.Values, expected);
        EXPECT_EQ(stored.UseIniFile, iniFile);
        // In INI mode the store receives the changed file name too, so both places stay alike.
        EXPECT_EQ(Store().ReadString(kSettingsKey, "GB2312EncodingFileName"), "/neu/gb.txt");
    }
}

// The place of the settings follows the same rule: a window that did not
// switch the INI file leaves the other window's choice alone.
TEST_F(SettingsPlacesTest, OnlyTheWindowThatSwitchedTheIniFileMovesTheSettings) {
    ASSERT_TRUE(SaveSettings(places, sample, false));
    const LoadedSettings first = LoadSettings(places);
    LoadedSettings secondNow = first;
    secondNow.UseIniFile = true;
    // UseIniFile differs between read and now, so this save moves the settings into the INI file.
    ASSERT_TRUE(SaveSettingsChanges(places, first, secondNow));
    ASSERT_TRUE(IniFileInUse(places));

    // Read and now are equal, so nothing moves, although the read-time values still say the store
    // is in use.
    ASSERT_TRUE(SaveSettingsChanges(places, first, first));
    EXPECT_TRUE(IniFileInUse(places));
    EXPECT_EQ(LoadSettings(places).Values, sample);

    LoadedSettings firstNow = first;
    firstNow.UseIniFile = true;  // read with the INI file in use now, switched off again
    LoadedSettings firstOff = firstNow;
    firstOff.UseIniFile = false;
    // Read with the INI file on and now off: this window switched it, so the INI file is given up.
    ASSERT_TRUE(SaveSettingsChanges(places, firstNow, firstOff));
    EXPECT_FALSE(IniFileInUse(places));
}

// A place that cannot be read gives no stored values to keep: the window's
// own are written, as a plain save writes them.
TEST_F(SettingsPlacesTest, AnUnreadableIniFileIsReplacedByTheWindowsValues) {
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("bin")));
    dir.Write("bin/vudodu.ini", std::string(2 << 20, 'x'));  // beyond the size limit
    // The read-time values claim the INI file was in use; it cannot be read, so nothing stored is
    // merged.
    LoadedSettings read{sample, true};
    LoadedSettings now = read;
    now.Values.DefaultEncoding = 7;
    // Every value of now is written, including those equal to read, because there is nothing
    // stored to keep.
    ASSERT_TRUE(SaveSettingsChanges(places, read, now));
    EXPECT_EQ(LoadSettings(places).Values, now.Values);
}

TEST_F(SettingsPlacesTest, FailuresAreReportedWithTheFileAndNothingIsDestroyed) {
    // A store that exists but cannot be read is left alone.
    ASSERT_TRUE(platform::IsDirectory(dir.Path()));
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("config")));
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("config/VUDodu")));
    ASSERT_TRUE(vudodu::testing::MakeFolder(places.StoreFile));  // a folder where the file belongs
    const SaveResult saved = SaveSettings(places, sample, false);
    // The save fails instead of replacing the unreadable store, and the error text names the
    // store's path.
    EXPECT_FALSE(saved);
    EXPECT_NE(FileErrorText(saved).find(places.StoreFile), std::string::npos) << FileErrorText(saved);
    EXPECT_TRUE(platform::IsDirectory(places.StoreFile));
    // With the store unreadable and no INI file, loading falls back to the defaults.
    EXPECT_EQ(LoadSettings(places).Values, Settings{});
}

TEST_F(SettingsPlacesTest, AFailingDiskLeavesEachFileWholeAndNamesTheOneThatFailed) {
    using platform::WriteCall;
    // Fault holds the kind of write call, which call of that kind fails, counting from 1, and the
    // error it gives.
    struct Case {
        const char* What;
        platform::WriteFault Fault;
        bool UseIniFile;
        bool IniFailed;  // else the store
    };
    // The first two cases show the call order of one save: Replace call 1 writes the INI file and
    // call 2 the store. The third case fails the removal of the INI file when it is switched off.
    const Case cases[] = {
        {"INI file, disk full", {WriteCall::Replace, 1, vudodu::testing::DiskFull()}, true, true},
        {"store, access denied", {WriteCall::Replace, 2, vudodu::testing::AccessDenied()}, true, false},
        {"INI file cannot be removed", {WriteCall::Remove, 1, vudodu::testing::AccessDenied()}, false, true},
    };
    for (const Case& c : cases) {
        TempDir caseDir;
        const SettingsPlaces at{caseDir.File("bin/vudodu.ini"), caseDir.File("config/VUDodu/VUDodu.conf")};
        // Both files first hold the sample; their bytes are kept to compare after the failed save.
        ASSERT_TRUE(SaveSettings(at, sample, true)) << c.What;
        const auto ini = ReadFile(at.IniFile);
        const auto store = ReadFile(at.StoreFile);
        Settings changed = sample;
        changed.EncodingMode = 1;
        SaveResult saved;
        {
            // Faults hold only inside this block, so the reads and loads after it run normally.
            const vudodu::testing::ScopedWriteFaults faults({c.Fault});
            saved = SaveSettings(at, changed, c.UseIniFile);
        }
        EXPECT_FALSE(saved) << c.What;
        EXPECT_EQ(saved.File, c.IniFailed ? at.IniFile : at.StoreFile) << c.What;
        EXPECT_EQ(saved.Error, c.Fault.Error) << c.What;
        // The file that failed holds what it held before.
        EXPECT_EQ(ReadFile(saved.File), c.IniFailed ? ini : store) << c.What;
        // What the program reads on its next start is whole: the old
        // settings, or the new ones where they were written.
        const Settings next = LoadSettings(at).Values;
        // Mixed files are never read back: in the removal case the store holds the new values, but
        // the INI file still exists and gives the old ones.
        EXPECT_TRUE(next == sample || next == changed) << c.What;
    }
}

TEST_F(SettingsPlacesTest, AFolderThatCannotBeCreatedIsNamedAndNothingIsWritten) {
    // The first folder creation fails, and the result names the INI file.
    const vudodu::testing::ScopedWriteFaults faults({{platform::WriteCall::CreateFolder, 1,
                                                      vudodu::testing::AccessDenied(), true}});
    const SaveResult saved = SaveSettings(places, sample, true);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.File, places.IniFile);
    EXPECT_EQ(saved.Error, vudodu::testing::AccessDenied());
    EXPECT_FALSE(platform::IsRegularFile(places.IniFile));
    // The save stops before the store, so neither file appears.
    EXPECT_FALSE(platform::IsRegularFile(places.StoreFile));
}

TEST_F(SettingsPlacesTest, SwitchingTheIniFileOffKeepsItUntilTheStoreHoldsTheSettings) {
    ASSERT_TRUE(SaveSettings(places, sample, true));
    std::error_code error;
    // A folder is put where the store belongs, so every write to the store fails.
    ASSERT_TRUE(platform::RemoveFile(places.StoreFile, error));
    ASSERT_TRUE(vudodu::testing::MakeFolder(places.StoreFile));  // the store cannot be written now
    Settings changed = sample;
    changed.EncodingMode = 1;
    const SaveResult saved = SaveSettings(places, changed, false);
    EXPECT_FALSE(saved);
    // The store could not take the settings, so the INI file is neither deleted nor given up, and
    // loading still gives the old values.
    EXPECT_TRUE(IniFileInUse(places));
    EXPECT_EQ(LoadSettings(places).Values, sample);  // the settings of before, from the INI file

    // Once the folder is gone, the same save writes the store and only then removes the INI file.
    ASSERT_TRUE(vudodu::testing::RemoveFolder(places.StoreFile));
    const SaveResult retried = SaveSettings(places, changed, false);
    EXPECT_TRUE(retried) << FileErrorText(retried);
    EXPECT_FALSE(IniFileInUse(places));
    EXPECT_FALSE(platform::IsRegularFile(places.IniFile));
    EXPECT_EQ(LoadSettings(places).Values, changed);
}

TEST_F(SettingsPlacesTest, AnIniFileThatCannotBeWrittenLeavesTheChoiceOff) {
    // dir.Write returns the path it wrote; bin is a plain file here, so no INI file can be made
    // under it.
    const SettingsPlaces blocked{dir.Write("bin", std::string("a file, no folder")) + "/vudodu.ini", places.StoreFile};
    const SaveResult saved = SaveSettings(blocked, sample, true);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.File, blocked.IniFile) << FileErrorText(saved);
    EXPECT_FALSE(IniFileInUse(blocked));
    // The store still received the values in this failed save, as loading from it shows.
    EXPECT_EQ(LoadSettings(blocked).Values, sample);  // from the store
}

// An empty Freesat folder setting gives the folder of the program file; any other value is used as
// it stands.
TEST(FreesatTables, AnEmptyFolderMeansTheProgramsFolder) {
    Settings settings;
    EXPECT_EQ(FreesatTableFolder(settings, "/opt/vudodu/bin/vudodu"), "/opt/vudodu/bin");
    settings.BbcEncodingFileDir = "/home/anna/freesat";
    EXPECT_EQ(FreesatTableFolder(settings, "/opt/vudodu/bin/vudodu"), "/home/anna/freesat");
}

}  // namespace
}  // namespace vudodu::settings
