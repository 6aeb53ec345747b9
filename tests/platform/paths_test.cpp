/*
 * Checks that FolderOf and FileNameOf split a path after its last separator, keeping the separator
 * with the folder, and that FileNameStart is the folder's length. On Windows a backslash and a
 * drive letter's colon also end the folder; on Linux only the slash does.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace vudodu::platform {
namespace {

TEST(Paths, SplitIntoFolderAndFileName) {
    struct Case {
        std::string_view Path;
        std::string_view Folder;
        std::string_view Name;
    };
    const Case cases[] = {
        {"/aufnahmen/Dr. Mabuse.rec", "/aufnahmen/", "Dr. Mabuse.rec"},
        {"film.ts", "", "film.ts"},
        {"/", "/", ""},
        {"a/b/", "a/b/", ""},
        {"", "", ""},
#ifdef _WIN32
        {"ordner\\film.ts", "ordner\\", "film.ts"},
        {"C:\\Aufnahmen/film.ts", "C:\\Aufnahmen/", "film.ts"},
        {"C:film.ts", "C:", "film.ts"},  // the current folder of drive C:
#else
        {"ordner\\film.ts", "", "ordner\\film.ts"},  // a backslash is part of a name on Linux
#endif
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOf(c.Path), c.Folder) << c.Path;
        EXPECT_EQ(FileNameOf(c.Path), c.Name) << c.Path;
        // So folder and name join back into the path in each case: for "/aufnahmen/Dr. Mabuse.rec"
        // the name starts at 11.
        EXPECT_EQ(FileNameStart(c.Path), c.Folder.size()) << c.Path;
    }
}

}  // namespace
}  // namespace vudodu::platform
