// Batch work over an archive: N generated recordings of every receiver kind
// in one folder, as they come off a receiver's disk (headers and companion
// files, no streams), worked on by vudodu-cli as a user runs it and, in a
// build with the window, by the main window's "E&xport" ("&Excel") and
// "D&atum setzen". Prints for every N the time and peak resident memory of
// each command and how both grow from the smallest N to the larger ones, as
// a Markdown table; then the window's times against the command line's, and
// whether its progress dialog came up and stopped the work when cancelled.
//
// Each command runs --rounds times (default 2) on a warm page cache; the best
// time counts, with the peak memory of that run.
//
// --keep leaves the archives in place for a closer look (a profiler) and
// names their folders. --cli runs another build of vudodu-cli (an older one,
// to compare against) in place of the one built beside the benchmark.
//
//   vudodu-bench-archive [--rounds R] [--no-window] [--keep] [--cli PATH] [N...]     (default: 1000 10000)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample_epg.h"
#include "silent_child.h"
#include "sample_recordings.h"

#ifdef VUDODU_BENCH_WINDOW
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "mainwindow/main_form.h"
#include "qt/qt_text.h"
#endif

namespace {

using namespace vudodu;
using samplegen::Bytes;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        std::exit(1);
    }
}

// The six kinds of recording the archive cycles through, each with the files
// its receiver writes: Lumo A (satellite) with an index file, Lumo B (cable),
// Tavi (terrestrial) with its ".add" and a second part, Quen/Wend (satellite
// with four preview pictures, cable without) with the ".rec.inf" beside the
// stream, and Enigma 2 with its ".eit". Streams are empty files; a Lumo file
// holds its header only.
void WriteArchive(const fs::path& folder, std::size_t count) {
    using namespace recinfo;
    struct Variant {
        TRecInfoKind Kind;
        Transponder Carrier;
    };
    static constexpr Variant kVariants[] = {{rkLumoA, tkSat},  {rkLumoB, tkCable},     {rkTavi, tkTer},
                                            {rkQuenWend, tkSat}, {rkQuenWend, tkCable}, {rkEnigma, tkNone}};
    const std::uint32_t firstStart = samplegen::UnixTime(2024, 1, 1, 20, 15);
    const Bytes empty;
    for (std::size_t i = 0; i < count; ++i) {
        char base[32];
        std::snprintf(base, sizeof base, "aufnahme-%05zu", i);
        const fs::path stem = folder / base;
        const Variant& variant = kVariants[i % std::size(kVariants)];
        const auto start = static_cast<std::uint32_t>(firstStart + i * 5400);
        const std::string title = "Sendung Nummer " + std::to_string(i);
        if (variant.Kind == rkEnigma) {
            const samplegen::EitEvent event = samplegen::GuideEvent(static_cast<std::uint16_t>(i), start, 90, title,
                                                                    "Kurztext", "Ein langer Text zur Sendung.");
            WriteBytes(stem.string() + ".eit", samplegen::EnigmaEventFile(event));
            WriteBytes(stem.string() + ".ts", empty);
            continue;
        }
        samplegen::SampleHeader header = samplegen::MakeSample(variant.Kind, variant.Carrier);
        header.Start = start;
        header.Event.Start = start;
        header.Event.End = start + 5400;
        header.Event.EventId = static_cast<std::uint32_t>(i);
        header.Event.Name = samplegen::DvbString(title);
        if (variant.Carrier == tkCable) header.Previews.clear();
        const Bytes bytes = samplegen::BuildHeader(header);
        switch (variant.Kind) {
            case rkLumoA:
            case rkLumoB:
                WriteBytes(stem.string() + ".rec", bytes);
                if (variant.Kind == rkLumoA) WriteBytes(stem.string() + ".idx", Bytes(64, 1));
                break;
            case rkTavi:
                WriteBytes(stem.string() + ".add", bytes);
                WriteBytes(stem.string() + ".rec", empty);
                WriteBytes(stem.string() + ".001", empty);
                break;
            default:
                WriteBytes(stem.string() + ".rec.inf", bytes);
                WriteBytes(stem.string() + ".rec", empty);
                break;
        }
    }
}

struct Run {
    double Seconds = 0;
    double PeakMegabytes = 0;
    double CpuSeconds = 0;  // user and system time: on a busy machine the fairer measure
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6; }

std::string cliPath = VUDODU_CLI_PATH;

// Runs vudodu-cli with its output thrown away; its time and peak resident set.
Run RunCli(const std::vector<std::string>& arguments) {
    const auto start = Clock::now();
    const bench::ChildRun child = bench::RunSilently(cliPath, arguments);
    Run run{SecondsSince(start), bench::PeakMegabytes(child.Usage),
            Seconds(child.Usage.ru_utime) + Seconds(child.Usage.ru_stime)};
    const int status = child.Status;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "vudodu-cli %s failed (exit %d)\n", arguments.front().c_str(),
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        std::exit(1);
    }
    return run;
}

struct Command {
    const char* Name;
    std::vector<std::string> Arguments;  // the folder is added
};

std::vector<Command> Commands(const fs::path& workbook) {
    return {{"export --xlsx", {"export", "--xlsx", workbook.string()}},
            {"dates --dry-run", {"dates", "--dry-run"}},
            {"dates", {"dates"}}};
}

#ifdef VUDODU_BENCH_WINDOW

// Answers the modal dialogs of the window: the first that opens is taken as
// the command's question and answered by clicking the named button; a
// progress dialog that opens later is noted and, when asked, cancelled.
class DialogWatch {
public:
    DialogWatch(QString answer, bool cancel) : answer_(std::move(answer)), cancel_(cancel) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(2);
    }
    bool ProgressSeen() const { return progressSeen_; }
    // Seconds from the answer of the question to now.
    double SinceAnswer() const { return static_cast<double>(answered_.nsecsElapsed()) / 1e9; }

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
            progressSeen_ = true;
            // As the user stops it: with the dialog's "Abbrechen".
            if (auto* button = progress->findChild<QPushButton*>(); cancel_ && button && button->isVisible()) {
                cancel_ = false;
                button->click();
            }
            return;
        }
        if (answered_.isValid()) return;
        if (auto* button = modal->findChild<QAbstractButton*>(answer_); button && button->isVisible()) {
            answered_.start();
            button->click();
        }
    }

    QString answer_;
    bool cancel_;
    QTimer timer_;
    QElapsedTimer answered_;
    bool progressSeen_ = false;
};

struct WindowRun {
    double Seconds = 0;
    bool ProgressSeen = false;
};

WindowRun RunWindowCommand(gui::TMainForm& window, const char* button, const char* answer, bool cancel) {
    DialogWatch watch(QString::fromLatin1(answer), cancel);
    window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    return {watch.SinceAnswer(), watch.ProgressSeen()};
}

// The window's commands on the archive against the command line's best times.
void MeasureWindow(const fs::path& folder, std::size_t count, double cliExport, double cliDates, int rounds) {
    const fs::path settings = folder.parent_path() / ("window-" + std::to_string(count));
    fs::create_directories(settings);
    fs::current_path(settings);  // the export dialog starts here; the workbook goes here
    const std::string places = settings.string();

    const auto opening = Clock::now();
    gui::TMainForm window({{places + "/vudodu.ini", places + "/VUDodu.conf"}, places + "/vudodu",
                           {"vudodu", folder.string()}});
    window.show();
    auto* counter = window.findChild<QLabel*>(QStringLiteral("FileCount"));
    while (counter->text().isEmpty() || counter->text().contains(u'%')) QApplication::processEvents();
    const double opened = SecondsSince(opening);

    auto* next = window.findChild<QAbstractButton*>(QStringLiteral("NavigatorNext"));
    constexpr int kSteps = 50;
    const auto stepping = Clock::now();
    for (int i = 0; i < kSteps; ++i) next->click();
    const double step = SecondsSince(stepping) / kSteps;

    WindowRun exportRun{1e9, false}, datesRun{1e9, false};
    for (int round = 0; round < rounds; ++round) {
        const WindowRun e = RunWindowCommand(window, "ExportButton", "ExcelButton", false);
        if (e.Seconds < exportRun.Seconds) exportRun = e;
        const WindowRun d = RunWindowCommand(window, "SetFileTimeButton", "OkButton", false);
        if (d.Seconds < datesRun.Seconds) datesRun = d;
    }
    const WindowRun exportCancelled = RunWindowCommand(window, "ExportButton", "ExcelButton", true);
    const WindowRun datesCancelled = RunWindowCommand(window, "SetFileTimeButton", "OkButton", true);

    std::printf("\nThe main window, %zu recordings in one folder:\n\n", count);
    std::printf("| | window | vudodu-cli | window / cli |\n|---|---:|---:|---:|\n");
    std::printf("| open the folder, first recording shown | %.2f s | | |\n", opened);
    std::printf("| \"Nächster Datensatz\" (mean of %d) | %.1f ms | | |\n", kSteps, step * 1000);
    std::printf("| \"E&xport\" \"&Excel\" | %.2f s | %.2f s | %.2f |\n", exportRun.Seconds, cliExport,
                exportRun.Seconds / cliExport);
    std::printf("| \"D&atum setzen\" | %.2f s | %.2f s | %.2f |\n", datesRun.Seconds, cliDates,
                datesRun.Seconds / cliDates);
    std::printf("\nprogress dialog shown: export %s, dates %s; cancelled: export after %.2f s (%s), dates after "
                "%.2f s (%s)\n",
                exportRun.ProgressSeen ? "yes" : "no", datesRun.ProgressSeen ? "yes" : "no", exportCancelled.Seconds,
                exportCancelled.ProgressSeen ? "dialog seen" : "no dialog", datesCancelled.Seconds,
                datesCancelled.ProgressSeen ? "dialog seen" : "no dialog");
    window.close();
}

#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef VUDODU_BENCH_WINDOW
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
#endif
    int rounds = 2;
    bool window = true;
    bool keep = false;
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--no-window") window = false;
        else if (argument == "--keep") keep = true;
        else if (argument == "--cli" && i + 1 < argc) cliPath = argv[++i];
        else sizes.push_back(std::strtoul(argv[i], nullptr, 10));
    }
    if (sizes.empty()) sizes = {1000, 10000};
    std::sort(sizes.begin(), sizes.end());

    const fs::path root = fs::temp_directory_path() / ("vudodu-archive-bench-" + std::to_string(::getpid()));
    std::vector<std::vector<Run>> results;  // by size, then command
    const std::vector<Command> commands = Commands(root / "liste.xlsx");
    for (const std::size_t count : sizes) {
        const fs::path folder = root / ("archiv-" + std::to_string(count));
        fs::create_directories(folder);
        const auto writing = Clock::now();
        WriteArchive(folder, count);
        std::fprintf(stderr, "%zu recordings written in %.1f s\n", count, SecondsSince(writing));
        std::vector<Run> best;
        for (const Command& command : commands) {
            Run fastest{1e9, 0, 0};
            for (int round = 0; round < rounds; ++round) {
                std::vector<std::string> arguments = command.Arguments;
                arguments.push_back(folder.string());
                const Run run = RunCli(arguments);
                if (run.Seconds < fastest.Seconds) fastest = run;
            }
            std::fprintf(stderr, "  vudodu-cli %-16s %.2f s (cpu %.2f s), %.0f MB\n", command.Name, fastest.Seconds,
                         fastest.CpuSeconds, fastest.PeakMegabytes);
            best.push_back(fastest);
        }
        results.push_back(best);
#ifdef VUDODU_BENCH_WINDOW
        if (window && count == sizes.back()) MeasureWindow(folder, count, best[0].Seconds, best[2].Seconds, rounds);
#endif
        if (keep) std::fprintf(stderr, "  kept in %s\n", folder.string().c_str());
        else fs::remove_all(folder);
    }
    if (!keep) fs::remove_all(root);

    std::printf("\n| vudodu-cli, one folder |");
    for (const std::size_t count : sizes) std::printf(" %zu recordings |", count);
    if (sizes.size() > 1) std::printf(" growth %zu → %zu |", sizes.front(), sizes.back());
    std::printf("\n|---|");
    for (std::size_t i = 0; i < sizes.size() + (sizes.size() > 1 ? 1 : 0); ++i) std::printf("---:|");
    std::printf("\n");
    for (std::size_t c = 0; c < commands.size(); ++c) {
        std::printf("| `%s` |", commands[c].Name);
        for (const std::vector<Run>& best : results)
            std::printf(" %.2f s (cpu %.2f s), %.0f MB |", best[c].Seconds, best[c].CpuSeconds, best[c].PeakMegabytes);
        if (sizes.size() > 1)
            std::printf(" %.1f× for %.0f× |", results.back()[c].Seconds / results.front()[c].Seconds,
                        static_cast<double>(sizes.back()) / static_cast<double>(sizes.front()));
        std::printf("\n");
    }
    return 0;
}
