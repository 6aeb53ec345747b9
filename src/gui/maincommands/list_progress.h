#pragma once
// Work over a list of recordings away from the window's thread, with a
// progress dialog that names the file in work ("Datei 3 von 120") and whose
// "Abbrechen" asks the work to stop. A short run shows nothing. The window
// takes no input until the work has ended.

#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>

class QWidget;

namespace vudodu::gui {

// What the work and the dialog share.
class ListRun {
public:
    // From the work: the item (from 0) now in work.
    void Reached(std::size_t item) { reached_ = item; }
    // Whether the user asked to stop.
    bool Stopped() const { return stopped_; }

    std::size_t Item() const { return reached_; }
    void Stop() { stopped_ = true; }

private:
    std::atomic<std::size_t> reached_{0};
    std::atomic<bool> stopped_{false};
};

struct ListProgressTexts {
    QString ObjectName;
    QString Title;
    QString Label;  // empty: "Datei k von n"
};

// Runs work on a thread of its own and returns once it has ended; false when
// the user cancelled.
bool RunWithListProgress(QWidget* parent, const ListProgressTexts& texts, std::size_t count,
                         const std::function<void(ListRun& run)>& work);

}  // namespace vudodu::gui
