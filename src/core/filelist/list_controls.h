#pragma once
// What the main window's command panel shows for the state of its file list:
// which navigator buttons are enabled, the counter text and whether the
// commands that work on recordings can be used.

#include <cstddef>
#include <string>
#include <string_view>

#include "filelist/file_list.h"

namespace vudodu::filelist {

// The counter as the window is designed with it.
inline constexpr std::string_view kCounterTemplate = "Datei %d von %d";

struct ListControls {
    bool First = false;
    bool Prior = false;
    bool Next = false;
    bool Last = false;
    bool Refresh = false;
    std::string Counter;        // empty while the list is empty
    bool RecordingCommands = false;  // ZI-Dodo, export, file dates, loading preview images
};

ListControls ControlsFor(const FileList& list, std::string_view counterTemplate = kCounterTemplate);

// counterTemplate with its first "%d" replaced by a and the second by b
// ("%%" is a percent sign; further "%d" stay as they are).
std::string FormatCounter(std::string_view counterTemplate, std::size_t a, std::size_t b);

}  // namespace vudodu::filelist
