#pragma once
// The label of the file system that holds a file: the first column of the
// worksheet export, and the name of its sheet.

#include <string>

namespace vudodu::platform {

// UTF-8 label of the file system holding path; empty when it has none or it
// cannot be told.
std::string VolumeLabelOf(const std::string& path);

}  // namespace vudodu::platform
