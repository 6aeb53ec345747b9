// The worksheet export of many recordings: N generated Quen/Wend recordings
// (header file and stream), PER_FOLDER in each folder, are read into the
// worksheet (every header loaded, eight cells per row) and written as an
// .xlsx workbook. Prints the times of both steps and the file's size.
// Loading a header looks for the recording's companion files in its folder,
// so that step grows with the size of the folders as well; a Quen/Wend
// header with its four preview pictures is about half a megabyte, a Tavi
// header a few kilobytes.
//
//   vudodu-bench-worksheet-export [RECORDINGS [PER_FOLDER [quen|tavi]]]     (default: 10000 100 quen)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/export_text.h"
#include "export/recordings_sheet.h"
#include "export/workbook_file.h"
#include "platform/files.h"
#include "platform/volume_label.h"
#include "sample_recordings.h"

namespace {

using namespace vudodu;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10'000;
    const std::size_t perFolder = std::max<std::size_t>(1, argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 100);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vudodu-worksheet-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directory(folder);

    const bool tavi = argc > 3 && std::string(argv[3]) == "tavi";
    samplegen::SampleHeader header = samplegen::MakeSample(tavi ? recinfo::rkTavi : recinfo::rkQuenWend, recinfo::tkSat);
    std::vector<std::unique_ptr<recinfo::TRecInfoObject>> objects;
    for (std::size_t i = 0; i < count; ++i) {
        header.Event.DurationMinutes = static_cast<std::uint8_t>(i % 60);
        const std::filesystem::path sub = folder / ("ordner-" + std::to_string(i / perFolder));
        std::filesystem::create_directory(sub);
        const auto written = samplegen::WriteRecording(sub.string(), "aufnahme-" + std::to_string(i), header);
        objects.push_back(std::make_unique<recinfo::TRecInfoObject>(written.Files.front()));
    }
    std::vector<recinfo::TRecInfoObject*> recordings;
    for (const auto& object : objects) recordings.push_back(object.get());

    const auto rowsStart = Clock::now();
    exporting::VolumeLabels labels(platform::VolumeLabelOf);
    const dvb::TextOptions options =
        exporting::SheetTextOptions(dvb::TextMode::Auto, nullptr, nullptr, exporting::LineBreak::LF);
    std::vector<exporting::Worksheet> sheets;
    sheets.push_back(*exporting::RecordingsSheet(recordings, options, labels));
    sheets.back().Name = u"Aufnahmen";
    const double rows = Seconds(rowsStart);

    const auto writeStart = Clock::now();
    const std::string workbook = (folder / "export.xlsx").string();
    const SaveResult saved = exporting::WriteWorkbook(workbook, sheets);
    const double write = Seconds(writeStart);
    const auto size = platform::FileSize(workbook).value_or(0);
    std::filesystem::remove_all(folder);
    if (!saved) {
        std::fprintf(stderr, "cannot write the workbook: %s\n", saved.Error.message().c_str());
        return 1;
    }
    std::printf("%zu %s recordings, %zu a folder: rows %.2f s (headers loaded), workbook %.2f s (%.1f MB), "
                "together %.2f s\n",
                count, tavi ? "Tavi" : "Quen/Wend", perFolder, rows, write, static_cast<double>(size) / 1e6, rows + write);
    return 0;
}
