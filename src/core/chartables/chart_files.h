#pragma once
// The chart files the settings window writes: the DVB text tables and the
// teletext sets, each as one file, in a folder "Spezifikationen" beside the
// program or in one the user chooses.

#include <string>
#include <string_view>
#include <vector>

namespace vudodu::chartables {

enum class ChartFormat { Text, Wiki };

inline constexpr std::string_view kChartFolderName = "Spezifikationen";

// The folder "Spezifikationen" beside the program at programPath.
std::string ChartFolderFor(std::string_view programPath);

struct ChartWriteResult {
    bool Ok = true;
    std::string ErrorText;           // the system's explanation, naming the file or folder
    std::vector<std::string> Files;  // what was written
};

// Creates folder when needed and writes "DVB-Zeichentabellen" and
// "Videotext-Zeichentabellen" (".txt" or ".wiki") into it, replacing files
// of those names.
ChartWriteResult WriteCharacterCharts(const std::string& folder, ChartFormat format);

}  // namespace vudodu::chartables
