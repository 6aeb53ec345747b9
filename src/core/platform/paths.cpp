/*
 * Splits a path after its last separator, found by scanning from the end, so "a/b.txt" gives "a/"
 * and "b.txt"; on Windows "C:x.txt" gives "C:" and "x.txt".
 */
#include "platform/paths.h"

namespace vudodu::platform {

bool IsPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

std::size_t FileNameStart(std::string_view path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1])) return i;
    return 0;
}

std::string FolderOf(std::string_view path) { return std::string(path.substr(0, FileNameStart(path))); }

std::string_view FileNameOf(std::string_view path) { return path.substr(FileNameStart(path)); }

}  // namespace vudodu::platform
