#pragma once
// What a piece of work reads, as the files its writes must leave alone: each
// file it was given and every file of that file's recording (the header of a
// stream, the stream of a header, the index and the numbered parts).

#include <span>
#include <string>

#include "platform/input_files.h"

namespace vudodu::recinfo {

// Each folder is listed once, however many recordings of it are given.
platform::InputFiles RecordingInputFiles(std::span<const std::string> names);

}  // namespace vudodu::recinfo
