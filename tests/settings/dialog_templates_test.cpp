/*
 * Tests where file dialogs open. LoadDialogTemplate picks a start folder and a filter index for
 * each template: from the settings store once a confirmed dialog was stored, or else from the
 * user's special folders. The DialogTemplates fixture injects a fixed folder lookup and keeps the
 * store in a temporary folder, so results do not depend on the machine. The later tests check how
 * the special folders themselves are found: from the desktop's user-dirs file on Linux, and from
 * the system's known folders on Windows.
 */
#include "settings/dialog_templates.h"

#include <gtest/gtest.h>


#include <cstdlib>
#include <map>

#include "platform/files.h"
#include "platform/user_folders.h"
#include "settings/settings_model.h"
#include "settings/typed_store.h"
#include "support/temp_dir.h"

namespace vudodu::settings {
namespace {

using vudodu::testing::TempDir;

class DialogTemplates : public ::testing::Test {
protected:
    std::string Lookup(SpecialFolder folder) const {
        const auto found = folders.find(folder);
        // A folder missing from the map gives an empty path, as sfMyPictures does here, so the
        // image template falls back to the personal folder.
        return found == folders.end() ? std::string() : found->second;
    }
    DialogPlace Load(const DialogTemplate& dialogTemplate) const {
        DialogPlace place;
        LoadDialogTemplate(storeFile, dialogTemplate, place, [this](SpecialFolder f) { return Lookup(f); });
        return place;
    }

    TempDir dir;
    // Must be declared after dir, whose path it uses while the fixture is constructed.
    std::string storeFile = dir.File("VUDodu.conf");
    std::map<SpecialFolder, std::string> folders{
        {sfMyVideo, "/home/anna/Videos"}, {sfMyDocuments, "/home/anna/Dokumente"}, {sfPersonal, "/home/anna"}};
};

TEST_F(DialogTemplates, AFirstRunOpensTheFoldersThatSuitTheFiles) {
    // The store file was never written, so every template uses its special folder and filter 1.
    EXPECT_EQ(Load(kRecInfoTemplate).InitialDir, "/home/anna/Videos");
    EXPECT_EQ(Load(kExportTemplate).InitialDir, "/home/anna/Dokumente");
    EXPECT_EQ(Load(kTextExportTemplate).InitialDir, "/home/anna/Dokumente");
    EXPECT_EQ(Load(kImageTemplate).InitialDir, "/home/anna") << "no pictures folder: the personal folder";
    EXPECT_EQ(Load(kRecInfoTemplate).FilterIndex, 1);
}

TEST_F(DialogTemplates, AConfirmedDialogIsRememberedPerTemplate) {
    // The folder of the chosen file and the filter index are kept under the template's own keys,
    // ExportDir and ExportFilter in the kTemplatesKey section. The RecInfo template keeps its
    // default.
    ASSERT_TRUE(StoreDialogTemplate(storeFile, kExportTemplate, FolderOfFileName("/data/Listen/a.csv"), 2));
    const DialogPlace exportPlace = Load(kExportTemplate);
    EXPECT_EQ(exportPlace.InitialDir, "/data/Listen");
    EXPECT_EQ(exportPlace.FilterIndex, 2);
    EXPECT_EQ(Load(kRecInfoTemplate).InitialDir, "/home/anna/Videos");

    std::error_code error;
    const TypedStore store = ReadTypedStore(storeFile, error).value();
    EXPECT_EQ(store.ReadString(kTemplatesKey, "ExportDir"), "/data/Listen");
    EXPECT_EQ(store.ReadInteger(kTemplatesKey, "ExportFilter"), 2u);
}

TEST_F(DialogTemplates, ValuesOfTheWrongTypeAreIgnored) {
    TypedStore store;
    // A folder stored as an integer and a filter stored as a string are both rejected, so the
    // first-run defaults apply.
    store.WriteInteger(kTemplatesKey, "RecInfoDir", 5);
    store.WriteString(kTemplatesKey, "RecInfoFilter", "3");
    std::error_code error;
    ASSERT_TRUE(WriteTypedStore(storeFile, store, error));
    const DialogPlace place = Load(kRecInfoTemplate);
    EXPECT_EQ(place.InitialDir, "/home/anna/Videos");
    EXPECT_EQ(place.FilterIndex, 1);
}

TEST_F(DialogTemplates, AStoreThatCannotBeWrittenRemembersNothing) {
    EXPECT_FALSE(StoreDialogTemplate(dir.Path(), kRecInfoTemplate, "/x", 1));  // a folder, not a file
}

TEST(FolderOfFileName, DropsTheNameAndTrailingSeparators) {
    // Repeated separators before the name go too, the root stays "/", and a bare name has no
    // folder.
    EXPECT_EQ(FolderOfFileName("/data/Listen/a.csv"), "/data/Listen");
    EXPECT_EQ(FolderOfFileName("/data//a.csv"), "/data");
    EXPECT_EQ(FolderOfFileName("/a.csv"), "/");
    EXPECT_EQ(FolderOfFileName("a.csv"), "");
}

TEST(UserDirsFile, ValuesAreReadAsTheDesktopWritesThem) {
    const std::string text =
        "# This file is written by xdg-user-dirs-update\n"
        "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n"
        "XDG_PICTURES_DIR=\"/srv/Bilder mit \\\"Namen\\\"\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/\"\n"
        "XDG_MUSIC_DIR=Music\n"
        "XDG_DESKTOP_DIR=\"$HOMEX/Desktop\"\n"
        "XDG_VIDEOS_DIR_OLD=\"/nope\"\n"
        "  XDG_TEMPLATES_DIR = \"$HOME/Vorlagen\"  \n";
    // A value must be quoted (Music is not) and may hold escaped quotes. $HOME is replaced only as
    // a whole name, so $HOMEX rejects the line. A key must match in full, so VIDEOS_DIR_OLD is no
    // match. Blanks around the key, the equals sign and the line are allowed.
    EXPECT_EQ(platform::UserDirsValue(text, "XDG_VIDEOS_DIR", "/home/anna"), "/home/anna/Videos");
    EXPECT_EQ(platform::UserDirsValue(text, "XDG_PICTURES_DIR", "/home/anna"), "/srv/Bilder mit \"Namen\"");
    EXPECT_EQ(platform::UserDirsValue(text, "XDG_DOCUMENTS_DIR", "/home/anna"), "/home/anna/");
    EXPECT_EQ(platform::UserDirsValue(text, "XDG_MUSIC_DIR", "/home/anna"), std::nullopt);
    EXPECT_EQ(platform::UserDirsValue(text, "XDG_DESKTOP_DIR", "/home/anna"), std::nullopt);
    EXPECT_EQ(platform::UserDirsValue(text, "XDG_TEMPLATES_DIR", "/home/anna"), "/home/anna/Vorlagen");
    EXPECT_EQ(platform::UserDirsValue(text, "XDG_DOWNLOAD_DIR", "/home/anna"), std::nullopt);
}

#ifndef _WIN32  // the desktop's folders of Linux; Windows asks SHGetKnownFolderPath
// The desktop's user directories, from a user-dirs file of a made-up home.
class UserFolders : public ::testing::Test {
protected:
    // With XDG_CONFIG_HOME unset, the configuration folder is derived from HOME, which now points
    // at the temporary folder.
    void SetUp() override {
        Remember("HOME");
        Remember("XDG_CONFIG_HOME");
        ::setenv("HOME", dir.Path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    // Restores each variable, unsetting those that were unset, so later tests see the real
    // environment.
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    void Remember(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved;
    TempDir dir;
};


TEST_F(UserFolders, SpecialFoldersComeFromTheUserDirsFile) {
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File(".config")));
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("Filme")));
    dir.Write(".config/user-dirs.dirs",
              "XDG_VIDEOS_DIR=\"$HOME/Filme\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME\"\n");
    EXPECT_EQ(platform::ConfigFolder(), dir.File(".config"));
    // Filme exists, so the videos entry is used. Bilder was never made, and a documents entry
    // equal to the home folder is ignored; both give empty paths.
    EXPECT_EQ(SpecialFolderPath(sfMyVideo), dir.File("Filme"));
    EXPECT_EQ(SpecialFolderPath(sfMyPictures), "") << "a folder that does not exist";
    EXPECT_EQ(SpecialFolderPath(sfMyDocuments), "") << "set to the home folder: not used";
    EXPECT_EQ(SpecialFolderPath(sfPersonal), dir.Path());

    DialogPlace place;
    // Without an injected lookup, LoadDialogTemplate asks SpecialFolderPath, and the image
    // template lands in the home folder.
    LoadDialogTemplate(UserStoreFile(), kImageTemplate, place);
    EXPECT_EQ(place.InitialDir, dir.Path());
    EXPECT_EQ(UserStoreFile(), dir.File(".config/VUDodu/VUDodu.conf"));
}
#else
TEST(UserFolders, SpecialFoldersAreTheSystemsKnownFolders) {
    // Wine and Windows both give every user the three folders.
    for (const auto kind : {platform::UserDirectory::Documents, platform::UserDirectory::Pictures,
                            platform::UserDirectory::Videos})
        EXPECT_TRUE(platform::IsDirectory(platform::UserDirectoryPath(kind))) << static_cast<int>(kind);
}
#endif

}  // namespace
}  // namespace vudodu::settings
