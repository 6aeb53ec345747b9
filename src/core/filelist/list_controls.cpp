#include "filelist/list_controls.h"

namespace vudodu::filelist {

ListControls ControlsFor(const FileList& list, std::string_view counterTemplate) {
    ListControls controls;
    const std::size_t count = list.Count();
    const std::size_t current = list.Current();
    controls.First = controls.Prior = current > 0;
    controls.Next = controls.Last = current + 1 < count;
    controls.Refresh = controls.RecordingCommands = count > 0;
    if (count > 0) controls.Counter = FormatCounter(counterTemplate, current + 1, count);
    return controls;
}

std::string FormatCounter(std::string_view counterTemplate, std::size_t a, std::size_t b) {
    const std::size_t numbers[] = {a, b};
    std::size_t used = 0;
    std::string text;
    for (std::size_t i = 0; i < counterTemplate.size(); ++i) {
        const char c = counterTemplate[i];
        if (c == '%' && i + 1 < counterTemplate.size()) {
            const char next = counterTemplate[i + 1];
            if (next == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (next == 'd' && used < 2) {
                text += std::to_string(numbers[used++]);
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

}  // namespace vudodu::filelist
