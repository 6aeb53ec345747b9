#include "chartables/chart_files.h"

#include <span>

#include "chartables/chart_output.h"
#include "platform/files.h"
#include "platform/settings_files.h"

namespace vudodu::chartables {
namespace {

std::string InFolder(const std::string& folder, std::string_view name) {
    const bool delimited = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (delimited ? "" : "/") + std::string(name);
}

bool WriteText(const std::string& path, const std::string& text, std::error_code& error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return platform::WriteWholeFile(path, std::span(bytes, text.size()), error);
}

}  // namespace

std::string ChartFolderFor(std::string_view programPath) {
    const std::size_t slash = programPath.find_last_of('/');
    const std::string folder = slash == std::string_view::npos ? "." : std::string(programPath.substr(0, slash));
    return InFolder(folder, kChartFolderName);
}

ChartWriteResult WriteCharacterCharts(const std::string& folder, ChartFormat format) {
    ChartWriteResult result;
    std::error_code error;
    if (!platform::CreateFolders(folder, error)) return {false, folder + ": " + platform::ErrorText(error), {}};
    const std::string extension = format == ChartFormat::Text ? ".txt" : ".wiki";
    const auto output = format == ChartFormat::Text ? ChartsText : ChartsWiki;
    const std::pair<std::string_view, std::vector<CharacterChart>> files[] = {
        {"DVB-Zeichentabellen", DvbCharts()}, {"Videotext-Zeichentabellen", TeletextCharts()}};
    for (const auto& [name, charts] : files) {
        const std::string path = InFolder(folder, std::string(name) + extension);
        if (!WriteText(path, output(charts), error)) return {false, path + ": " + platform::ErrorText(error), result.Files};
        result.Files.push_back(path);
    }
    return result;
}

}  // namespace vudodu::chartables
