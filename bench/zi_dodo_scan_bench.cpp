// The scan in the ZI-Dodo window against vudodu-cli scan on the same file,
// and how the window fares meanwhile. A generated programme of about 1 GB is
// written once and brought into the page cache; then, round by round,
// vudodu-cli scan runs on it and the window (offscreen, opened from the main
// window as a user opens it) scans it. Prints the best throughput of each,
// their ratio (the window should not be more than 10 % slower), the longest
// time the window's event loop stood still during a scan, and how often the
// progress bar was repainted per second.
//
//   vudodu-bench-zi-dodo [MEGABYTES] [ROUNDS]     (defaults: 1024 and 3)
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qt/qt_text.h"
#include "mainwindow/main_form.h"
#include "sample_streams.h"
#include "tsinfo/ts_info_form.h"

namespace {

using namespace vudodu;

double CliSeconds(const QString& file) {
    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(VUDODU_CLI_PATH), {QStringLiteral("scan"), file});
    if (!cli.waitForFinished(-1) || cli.exitCode() != 0) {
        std::fprintf(stderr, "vudodu-cli scan failed: %s\n", cli.readAllStandardError().constData());
        std::exit(1);
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

struct WindowRun {
    double Seconds = 0;
    double LongestStallMs = 0;  // the longest gap between two ticks of a 5 ms timer
    double BarUpdatesPerSecond = 0;
};

WindowRun WindowScan(gui::TTSInfoForm& window) {
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    int barUpdates = 0;
    const auto counter = QObject::connect(bar, &QProgressBar::valueChanged, [&barUpdates] { ++barUpdates; });
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    QEventLoop scanned;
    QObject::connect(&window, &gui::TTSInfoForm::ScanFinished, &scanned, &QEventLoop::quit);

    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start(5);
    window.findChild<QAbstractButton*>(QStringLiteral("RefreshButton"))->click();
    scanned.exec();
    WindowRun run;
    run.Seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    ticker.stop();
    QObject::disconnect(counter);
    run.LongestStallMs = longestStall;
    run.BarUpdatesPerSecond = barUpdates / run.Seconds;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir folder;
    const std::string file = gui::ToUtf8(folder.filePath(QStringLiteral("programm.ts")));
    samplegen::SampleStreamSpec spec;
    spec.Packets = static_cast<std::size_t>((megabytes << 20) / samplegen::kTsPacketSize);
    samplegen::WriteFileInPieces(file, [&spec](const samplegen::PieceSink& sink) { WriteSampleStream(spec, sink); });
    const double mb = static_cast<double>(megabytes);

    const std::string settings = gui::ToUtf8(folder.path());
    gui::TMainForm main({{settings + "/vudodu.ini", settings + "/VUDodu.conf"}, settings + "/vudodu", {"vudodu", file}});
    main.show();
    main.findChild<QAbstractButton*>(QStringLiteral("TSInfoButton"))->click();
    auto* window = main.findChild<gui::TTSInfoForm*>();
    QEventLoop settle;  // the windows' first painting is not part of a scan
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();

    CliSeconds(gui::FromUtf8(file));  // brings the file into the page cache
    double bestCli = 1e9;
    WindowRun best{1e9, 0, 0};
    for (int round = 0; round < rounds; ++round) {
        const double cli = CliSeconds(gui::FromUtf8(file));
        bestCli = std::min(bestCli, cli);
        const WindowRun run = WindowScan(*window);
        if (run.Seconds < best.Seconds) best = run;
        const QString report = window->findChild<QPlainTextEdit*>(QStringLiteral("TSMemo"))->toPlainText();
        std::printf("round %d: vudodu-cli %.0f MB/s, window %.0f MB/s (%s), stall %.1f ms, bar %.0f/s\n", round + 1,
                    mb / cli, mb / run.Seconds, gui::ToUtf8(report.section(u'\n', 0, 1).replace(u'\n', u' ')).c_str(),
                    run.LongestStallMs, run.BarUpdatesPerSecond);
    }
    std::printf("%llu MB: vudodu-cli scan %.0f MB/s, window %.0f MB/s, window/cli time %.3f\n",
                static_cast<unsigned long long>(megabytes), mb / bestCli, mb / best.Seconds, best.Seconds / bestCli);
    std::printf("window during its best scan: longest stall of the event loop %.1f ms, progress bar %.0f updates/s\n",
                best.LongestStallMs, best.BarUpdatesPerSecond);
    return 0;
}
