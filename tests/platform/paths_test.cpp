#include "platform/paths.h"

#include <gtest/gtest.h>

namespace vudodu::platform {
namespace {

TEST(Paths, SplitIntoFolderAndFileName) {
    struct Case {
        std::string_view path;
        std::string_view folder;
        std::string_view name;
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
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(FileNameStart(c.path), c.folder.size()) << c.path;
    }
}

}  // namespace
}  // namespace vudodu::platform
