#include "maincommands/dating_progress.h"

#include "maincommands/list_progress.h"

namespace vudodu::gui {

std::vector<filedates::RecordingDating> DateRecordingsWithProgress(QWidget* parent, std::vector<std::string> names,
                                                                   filedates::DatingOptions options) {
    std::vector<filedates::RecordingDating> results;
    const ListProgressTexts texts{QStringLiteral("FileTimeProgress"), QStringLiteral("Dateidatum setzen"),
                                  QStringLiteral("Dateidatum wird gesetzt …")};
    RunWithListProgress(parent, texts, names.size(), [&](ListRun& run) {
        results = filedates::SetDatesFromHeaders(names, options, [&run](std::size_t count) {
            run.Reached(count);
            return !run.Stopped();
        });
    });
    return results;
}

}  // namespace vudodu::gui
