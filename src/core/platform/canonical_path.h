#pragma once
// The one name of a folder with every link and "." or ".." resolved, so that
// a walk through folders can tell a folder it has already been in.

#include <optional>
#include <string>

namespace vudodu::platform {

// Nothing when the path does not exist or cannot be resolved.
std::optional<std::string> CanonicalPath(const std::string& path);

}  // namespace vudodu::platform
