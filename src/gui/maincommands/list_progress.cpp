#include "maincommands/list_progress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>

namespace vudodu::gui {
namespace {

// A run that ends within this time shows no progress dialog at all.
constexpr int kQuietMilliseconds = 400;
constexpr int kProgressInterval = 50;

QString LabelText(const ListProgressTexts& texts, std::size_t item, std::size_t count) {
    if (!texts.Label.isEmpty()) return texts.Label;
    return QStringLiteral("Datei %1 von %2").arg(std::min(item + 1, count)).arg(count);
}

}  // namespace

bool RunWithListProgress(QWidget* parent, const ListProgressTexts& texts, std::size_t count,
                         const std::function<void(ListRun& run)>& work) {
    ListRun run;
    const std::unique_ptr<QThread> worker(QThread::create([&] { work(run); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();

    // Clicks that arrive meanwhile wait; once the dialog is up, it keeps them
    // from the window.
    QTimer::singleShot(kQuietMilliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!worker->isFinished()) {
        QProgressDialog progress(LabelText(texts, run.Item(), count), QStringLiteral("Abbrechen"), 0,
                                 static_cast<int>(std::min<std::size_t>(count, INT_MAX)), parent);
        progress.setObjectName(texts.ObjectName);
        progress.setWindowTitle(texts.Title);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumWidth(360);
        progress.setMinimumDuration(INT_MAX);  // shown here, not by its own clock
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        // "Abbrechen", Esc and closing the dialog all stop the work.
        QObject::connect(&progress, &QProgressDialog::canceled, [&run] { run.Stop(); });
        QObject::connect(&progress, &QDialog::rejected, [&run] { run.Stop(); });
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
            progress.setValue(static_cast<int>(std::min<std::size_t>(run.Item(), INT_MAX)));
            progress.setLabelText(LabelText(texts, run.Item(), count));
        });
        tick.start(kProgressInterval);
        progress.show();
        if (!worker->isFinished()) loop.exec();
    }
    worker->wait();
    return !run.Stopped();
}

}  // namespace vudodu::gui
