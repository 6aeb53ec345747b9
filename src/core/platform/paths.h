#pragma once
// The parts of a path, split at the separators of the operating system ("/"
// on Linux; "/", "\" and the drive's ":" on Windows).

#include <cstddef>
#include <string>
#include <string_view>

namespace vudodu::platform {

bool IsPathSeparator(char c);
// Where the file name begins: after the last separator, 0 without one.
std::size_t FileNameStart(std::string_view path);
// The folder part with its trailing separator ("" for a bare name).
std::string FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);

}  // namespace vudodu::platform
