// The ZI-Dodo window as a user works with it: opened from the main window,
// a scan with its report and guide, the fast search and its proposal,
// renaming, aborting and closing during a scan, and files that cannot be read.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <filesystem>

#include "qt/qt_text.h"
#include "gui_test_support.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "sample_epg.h"
#include "sample_streams.h"
#include "sample_teletext.h"
#include "settings/teletext_settings.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"
#include "streaminfo/epg_listing.h"
#include "streaminfo/epg_session.h"
#include "streaminfo/teletext_scan.h"
#include "teletext/teletext_page_view.h"
#include "teletextviewer/teletext_panel.h"
#include "tsinfo/ts_info_form.h"

namespace vudodu::gui::testing {
namespace {

// Upper bound for the waits on a scan's progress or its ScanFinished signal.
constexpr int kScanTimeoutMs = 60'000;
// A POSIX TZ rule for central Europe, set for the whole test case, so guide times and proposed
// names such as 2015-03-29 20-00 come out in that zone on every machine.
const QString kCentralEurope = QStringLiteral("CET-1CEST,M3.5.0,M10.5.0/3");

// The core's own scan of a file, as the window's inputs ask for it.
struct CoreScan {
    explicit CoreScan(const std::string& file, streaminfo::EpgSettings epg = {}, bool teletext = false) {
        Decoder.SetSwitches({.RowMonitor = teletext, .Viewer = false});
        streaminfo::AttachToScan(Session, Decoder);
        std::error_code error;
        Result = Guide.Scan(file, streaminfo::ScanSettings{}, epg, error);
    }
    // The members depend on each other in declaration order: Decoder is built on Store and Guide
    // on Session, so that order must stay.
    teletext::PageStore Store;
    teletext::TeletextDecoder Decoder{Store};
    streaminfo::ScanSession Session;
    streaminfo::EpgSession Guide{Session};
    std::optional<streaminfo::EpgScanResult> Result;
};

QStringList ReportAfterItsTime(const streaminfo::EpgScanResult& result) {
    QStringList lines;
    for (std::size_t i = 1; i < result.Scan.Lines.size(); ++i) lines << FromUtf8(result.Scan.Lines[i]);
    return lines;
}

// Formats every event's lines with the user's date format and the result's time zone, joins them
// with \n and turns any \r\n into \n, so the text compares with the guide memo.
QString ListingOf(const streaminfo::EpgScanResult& result) {
    QStringList lines;
    for (const ts::TEventObject& event : result.Events)
        for (const std::u16string& line : streaminfo::EpgEntryLines(event, platform::UserDateTimeFormat(), result.Zone)) lines << FromUtf16(line);
    return lines.join(u'\n').replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Splits a memo's text into its lines.
QStringList MemoLines(const QWidget* window, const char* name) {
    return BoxText(window, QLatin1String(name)).split(u'\n');
}

// Returns null for a missing control without any message.
template <typename T = QPushButton>
T* Control(const QWidget* window, const char* name) {
    return window->findChild<T*>(QLatin1String(name));
}

// The state before any scan and after each one: not scanning, Refresh on, Abort off, the progress
// bar at 0 and all listed inputs usable. A failing QVERIFY here returns only from this helper, so
// the calling test goes on.
void ExpectIdle(const TTSInfoForm& window) {
    QVERIFY(!window.Scanning());
    QVERIFY(Control(&window, "RefreshButton")->isEnabled());
    QVERIFY(!Control(&window, "AbortButton")->isEnabled());
    QCOMPARE(Control<QProgressBar>(&window, "ProgressBar")->value(), 0);
    for (const char* input : {"TransportPacketLimitEdit", "ShowEPGButton", "ShowTeletextButton", "FastEPGSearch",
                              "RenameKVFileButton"})
        QVERIFY2(Control<QWidget>(&window, input)->isEnabled(), input);
}

// A stream of fieldCount teletext fields and EIT present/following, big
// enough for many blocks of the scan.
std::string WriteStream(const TestFolder& folder, const QString& name, std::size_t packets,
                        std::size_t packetSize = samplegen::kTsPacketSize) {
    // packetSize lets a test write packets other than kTsPacketSize, such as 192 bytes, while
    // packets sets the length of the stream.
    samplegen::SampleStreamSpec spec;
    spec.Packets = packets;
    spec.PacketSize = packetSize;
    for (const samplegen::TeletextFieldBytes& field : samplegen::SampleTeletextFields(2))
        spec.TeletextFields.emplace_back(field.begin(), field.end());
    const std::string path = folder.Utf8(name);
    samplegen::WriteFileInPieces(path, [&spec](const samplegen::PieceSink& sink) { WriteSampleStream(spec, sink); });
    return path;
}

// Every read waits a little, so that a scan of a few blocks lasts long
// enough to be aborted or closed in the middle.
class SlowDisk {
public:
    // While the object lives every read waits 20 ms; the destructor clears all read faults,
    // including any set elsewhere.
    SlowDisk() { platform::SetReadFaultsForTesting({std::nullopt, std::chrono::milliseconds(20)}); }
    ~SlowDisk() { platform::SetReadFaultsForTesting({}); }
};

// Starts a scan and waits until the bar shows that it runs.
void StartAndWaitForProgress(TTSInfoForm& window) {
    // Scanning must be true right after the click, so the scan is under way when the click
    // returns. QTRY then polls until the bar goes above 0 or the timeout passes.
    QTest::mouseClick(Control(&window, "RefreshButton"), Qt::LeftButton);
    QVERIFY(window.Scanning());
    QTRY_VERIFY_WITH_TIMEOUT(Control<QProgressBar>(&window, "ProgressBar")->value() > 0, kScanTimeoutMs);
}

// A long recording in the ZI-Dodo window, its scan running on a slow disk.
struct RunningScan {
    // Folder is declared before Path and Main, which use it, and Slow before them, so reads are
    // slowed before the main window opens the recording and the scan starts.
    RunningScan()
        : Path(WriteStream(Folder, QStringLiteral("lang.ts"), kLongPackets)),
          Main(MakeMainForm(Folder, {"vudodu", Path})),
          Window(OpenZiDodo(*Main)) {
        StartAndWaitForProgress(*Window);
    }
    // Enough packets that the scan on the slow disk is still running when the test aborts or
    // closes it.
    static constexpr std::size_t kLongPackets = 200'000;
    TestFolder Folder;
    SlowDisk Slow;
    std::string Path;
    std::unique_ptr<TMainForm> Main;
    // Belongs to Main and goes with it.
    TTSInfoForm* Window;
};

class TSInfoFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // TZ is set before the first test and removed after the last.
    void initTestCase() { qputenv("TZ", kCentralEurope.toLatin1()); }
    void cleanupTestCase() { qunsetenv("TZ"); }

    // The TSInfo button stays disabled until a recording is loaded. OpenZiDodo shows a non-modal
    // window, and after a close it returns the same one, so there is only ever one beneath the
    // main window.
    void theButtonNeedsARecordingAndTheWindowIsMadeOnce() {
        TestFolder folder;
        auto main = MakeMainForm(folder);
        QVERIFY(!Control(main.get(), "TSInfoButton")->isEnabled());
        const std::string path = WriteStream(folder, QStringLiteral("film.ts"), 3000);
        main->ProcessCommandLine(std::vector<std::string>{"vudodu", path});
        QVERIFY(Control(main.get(), "TSInfoButton")->isEnabled());

        TTSInfoForm* window = OpenZiDodo(*main);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("Transport Stream Info"));
        QCOMPARE(BoxText(window, QStringLiteral("OldFileName")), QStringLiteral("film"));
        QCOMPARE(BoxText(window, QStringLiteral("NewFileName")), QStringLiteral("film"));
        // The second fast search method is hidden when the window opens.
        QVERIFY(!Control<QCheckBox>(window, "FastEPGSearch2")->isVisibleTo(window));
        ExpectIdle(*window);
        window->close();
        QCOMPARE(OpenZiDodo(*main), window);
        QCOMPARE(main->findChildren<TTSInfoForm*>().size(), qsizetype{1});
    }

    // "Teletextversion" starts from the stored teletext settings and is stored when the window closes.
    void thePresentationLevelIsKeptInTheTeletextSettings() {
        TestFolder folder;
        auto main = MakeMainForm(folder, {"vudodu", WriteStream(folder, QStringLiteral("film.ts"), 100)});
        TTSInfoForm* window = OpenZiDodo(*main);
        auto* level = Control<QComboBox>(window, "PresentationLevelComboBox");
        QCOMPARE(level->currentText(), QStringLiteral("Level 3.5"));
        QCOMPARE(window->ViewerOptions().Level, teletext::PresentationLevel::Level35);
        level->setCurrentIndex(1);
        Q_EMIT level->activated(1);
        QCOMPARE(window->ViewerOptions().Level, teletext::PresentationLevel::Level15);
        window->close();
        QCOMPARE(settings::LoadTeletextSettings(folder.Places()).PresentationLevel, 1);
        // Changed to index 3 while the window is closed; reopening loads the stored 1 again, so
        // Level 1.5 shows.
        level->setCurrentIndex(3);
        OpenZiDodo(*main);
        QCOMPARE(level->currentText(), QStringLiteral("Level 1.5"));
    }

    // The searches need the guide: choosing one switches it on, and switching
    // the guide off ends them; only one search at a time.
    void searchOptionsAndTheGuideSwitch() {
        TestFolder folder;
        auto main = MakeMainForm(folder, {"vudodu", WriteStream(folder, QStringLiteral("film.ts"), 100)});
        TTSInfoForm* window = OpenZiDodo(*main);
        auto* epg = Control(window, "ShowEPGButton");
        auto* fast = Control<QCheckBox>(window, "FastEPGSearch");
        auto* method2 = Control<QCheckBox>(window, "FastEPGSearch2");
        QVERIFY(epg->isCheckable() && !epg->isChecked());
        fast->click();
        QVERIFY(fast->isChecked() && epg->isChecked());
        method2->click();
        QVERIFY(method2->isChecked() && !fast->isChecked() && epg->isChecked());
        epg->click();
        QVERIFY(!epg->isChecked() && !fast->isChecked() && !method2->isChecked());
    }

    // A scan with guide and teletext over 192-byte packets must match the core's scan with the
    // same switches in its report after the first line, in its guide listing and in its teletext
    // store.
    void aScanShowsTheReportAndTheGuideOfTheCore() {
        TestFolder folder;
        const std::string path = WriteStream(folder, QStringLiteral("film.ts"), 12'000, 192);
        auto main = MakeMainForm(folder, {"vudodu", path});
        TTSInfoForm* window = OpenZiDodo(*main);
        QTest::mouseClick(Control(window, "ShowEPGButton"), Qt::LeftButton);
        QTest::mouseClick(Control(window, "ShowTeletextButton"), Qt::LeftButton);
        QVERIFY(ScanZiDodo(*window));
        ExpectIdle(*window);
        QCOMPARE(window->windowTitle(), FromUtf8(path) + QStringLiteral(" - Transport Stream Info"));

        CoreScan core(path, {.Epg = true, .Search = streaminfo::EpgSearch::None, .ServiceId = 0, .Text = {}}, true);
        QVERIFY(core.Result);
        const QStringList report = MemoLines(window, "TSMemo");
        // The first line holds the scan's duration in µs, which varies, so only its pattern is
        // matched.
        QVERIFY2(QRegularExpression(QStringLiteral("^Scandauer: \\d+ µs$")).match(report.first()).hasMatch(),
                 qPrintable(report.first()));
        QCOMPARE(report.mid(1), ReportAfterItsTime(*core.Result));
        // Compared verbatim, leading spaces and decimal comma included.
        QVERIFY(report.contains(QStringLiteral("              - 0..39,768 s pro Schnitt")));
        QVERIFY(!core.Result->Events.empty());
        QCOMPARE(BoxText(window, QStringLiteral("EPGMemo")), ListingOf(*core.Result));

        // The teletext of the scan is in the store, and a new scan starts it afresh.
        const std::size_t stored = window->TeletextStore().EntryCount();
        QVERIFY(stored > 0);
        QCOMPARE(stored, core.Store.EntryCount());
        // A second scan empties the store first, so it holds the same count and not twice as many.
        QVERIFY(ScanZiDodo(*window));
        QCOMPARE(window->TeletextStore().EntryCount(), stored);
        QCOMPARE(BoxText(window, QStringLiteral("EPGMemo")), ListingOf(*core.Result));
    }

    // A limit of 1500 shows 2000 packets in the report, so the scan stops only at the end of the
    // block that reaches the limit; "abc" is no number, so all 12000 packets are scanned.
    void thePacketLimitAndTheServiceComeFromTheBoxes() {
        TestFolder folder;
        const std::string path = WriteStream(folder, QStringLiteral("film.ts"), 12'000);
        auto main = MakeMainForm(folder, {"vudodu", path});
        TTSInfoForm* window = OpenZiDodo(*main);
        Control<QLineEdit>(window, "TransportPacketLimitEdit")->setText(QStringLiteral("1500"));
        QVERIFY(ScanZiDodo(*window));
        QCOMPARE(MemoLines(window, "TSMemo").at(1), QStringLiteral("TS-Pakete: 2000"));
        Control<QLineEdit>(window, "TransportPacketLimitEdit")->setText(QStringLiteral("abc"));
        QVERIFY(ScanZiDodo(*window));
        QCOMPARE(MemoLines(window, "TSMemo").at(1), QStringLiteral("TS-Pakete: 12000"));
    }

    void theFastSearchProposesANameAndRenamingFollowsIt() {
        TestFolder folder;
        const std::string path = folder.Utf8(QStringLiteral("abend.ts"));
        samplegen::WriteFileInPieces(path, [](const samplegen::PieceSink& sink) {
            samplegen::WriteGuideRecording(samplegen::NewsEvening(120'000), sink);
        });
        // An .inf file next to the recording, which is renamed along with it.
        folder.WriteText(QStringLiteral("abend.ts.inf"));
        auto main = MakeMainForm(folder, {"vudodu", path});
        TTSInfoForm* window = OpenZiDodo(*main);
        QTest::mouseClick(Control<QCheckBox>(window, "FastEPGSearch"), Qt::LeftButton);
        QVERIFY(ScanZiDodo(*window));

        CoreScan core(path, {.Epg = true, .Search = streaminfo::EpgSearch::Fast, .ServiceId = 0, .Text = {}});
        QVERIFY(core.Result);
        QCOMPARE(BoxText(window, QStringLiteral("EPGMemo")), ListingOf(*core.Result));
        QVERIFY(BoxText(window, QStringLiteral("EPGMemo")).contains(QStringLiteral("Nachrichten")));
        QCOMPARE(BoxText(window, QStringLiteral("OldFileName")), QStringLiteral("abend"));
        // The proposal is built from the event's title and its start time in the zone set by
        // initTestCase.
        QCOMPARE(BoxText(window, QStringLiteral("NewFileName")), QStringLiteral("Nachrichten - 2015-03-29 20-00"));
        // The searches skip most of the stream: no duration, no missing packets.
        QVERIFY(!BoxText(window, QStringLiteral("TSMemo")).contains(QStringLiteral("Dauer: ")));
        QVERIFY(!BoxText(window, QStringLiteral("TSMemo")).contains(QStringLiteral("Fehlend")));

        {
            // Collects the texts of the message boxes shown while it is in scope.
            MessageBoxCatcher boxes;
            QTest::mouseClick(Control(window, "RenameKVFileButton"), Qt::LeftButton);
            QCOMPARE(boxes.Texts(), Strings({"Die Dateien wurden umbenannt."}));
        }
        const std::string renamed = folder.Utf8(QStringLiteral("Nachrichten - 2015-03-29 20-00.ts"));
        QVERIFY(platform::IsRegularFile(renamed));
        QVERIFY(platform::IsRegularFile(renamed + ".inf"));
        QVERIFY(!platform::IsRegularFile(path));
        // The main window's file list follows the rename: still one file, now under the new name.
        QCOMPARE(main->Files().Count(), std::size_t{1});
        QCOMPARE(main->Files().Name(main->Files().Current()), renamed);
        QVERIFY2(main->windowTitle().contains(QStringLiteral("Nachrichten - 2015-03-29 20-00")),
                 qPrintable(main->windowTitle()));
        QCOMPARE(BoxText(window, QStringLiteral("OldFileName")), QStringLiteral("Nachrichten - 2015-03-29 20-00"));
        QCOMPARE(window->RecordingFile(), renamed);

        // A name that is taken: nothing moves, and the user is told.
        folder.WriteText(QStringLiteral("belegt.ts"));
        Control<QLineEdit>(window, "NewFileName")->setText(QStringLiteral("belegt"));
        {
            MessageBoxCatcher boxes;
            QTest::mouseClick(Control(window, "RenameKVFileButton"), Qt::LeftButton);
            QCOMPARE(boxes.Texts(), Strings({"Die Dateien konnten nicht umbenannt werden.\n"
                                             "Nachrichten - 2015-03-29 20-00.ts → belegt.ts: Eine andere Datei trägt "
                                             "diesen Namen schon."}));
        }
        QVERIFY(platform::IsRegularFile(renamed));
        QCOMPARE(main->Files().Name(main->Files().Current()), renamed);

        // The disk refuses the second move and the way back of the first:
        // the box names the file that kept its new name, and nothing claims
        // a renaming.
        Control<QLineEdit>(window, "NewFileName")->setText(QStringLiteral("neu"));
        {
            // Move 2, the .inf, fails with a full disk, and move 3, taking the .ts back, is
            // refused. So neu.ts keeps its new name, the .inf keeps its old one, and the box names
            // neu.ts with its former name.
            const vudodu::testing::ScopedWriteFaults faults(
                {{platform::WriteCall::Move, 2, vudodu::testing::DiskFull()},
                 {platform::WriteCall::Move, 3, vudodu::testing::AccessDenied()}});
            MessageBoxCatcher boxes;
            QTest::mouseClick(Control(window, "RenameKVFileButton"), Qt::LeftButton);
            QCOMPARE(boxes.Texts(),
                     QStringList{QStringLiteral("Die Dateien konnten nicht umbenannt werden, und diese Dateien konnten "
                                                "nicht zurückbenannt werden:\n") +
                                 folder.File(QStringLiteral("neu.ts")) + QStringLiteral(" (vorher ") + FromUtf8(renamed) +
                                 QStringLiteral(")\nAlle anderen Dateien tragen wieder ihren alten Namen.")});
        }
        QVERIFY(platform::IsRegularFile(folder.Utf8(QStringLiteral("neu.ts"))));
        QVERIFY(platform::IsRegularFile(renamed + ".inf"));
        // The window and the file list keep the name from before this failed renaming.
        QCOMPARE(main->Files().Name(main->Files().Current()), renamed);
        QCOMPARE(window->RecordingFile(), renamed);
    }

    // Shown for another recording, nothing of the previous one stays on view.
    void showingTheWindowForAnotherRecordingStartsClean() {
        TestFolder folder;
        const std::string film = WriteStream(folder, QStringLiteral("film.ts"), 12'000);
        const std::string other = WriteStream(folder, QStringLiteral("anderer.ts"), 3000);
        auto main = MakeMainForm(folder, {"vudodu", film});
        TTSInfoForm* window = OpenZiDodo(*main);
        QTest::mouseClick(Control(window, "ShowEPGButton"), Qt::LeftButton);
        QTest::mouseClick(Control(window, "ShowTeletextButton"), Qt::LeftButton);
        QVERIFY(ScanZiDodo(*window));
        auto* panel = window->findChild<TeletextPanel*>();
        // The page view and the teletext memo fill after the scan has ended, so both are polled.
        QTRY_VERIFY(panel->View().Page() != nullptr);
        QTRY_VERIFY(!BoxText(window, QStringLiteral("TeletextMemo")).isEmpty());
        // A status message set by hand, to show it is cleared when the window is shown for another
        // recording.
        Control<QStatusBar>(window, "StatusLine")->showMessage(QStringLiteral("vom Film"));
        const QString report = BoxText(window, QStringLiteral("TSMemo"));

        // The same recording again keeps what its scan showed.
        OpenZiDodo(*main);
        QCOMPARE(BoxText(window, QStringLiteral("TSMemo")), report);
        QVERIFY(window->TeletextStore().EntryCount() > 0);

        // Another recording resets the title, the names, all three memos, the status line, the
        // store, the page view, the page entry to 100 and the teletext status to 0 lines.
        main->ProcessCommandLine(std::vector<std::string>{"vudodu", other});
        OpenZiDodo(*main);
        QCOMPARE(window->windowTitle(), QStringLiteral("Transport Stream Info"));
        QCOMPARE(BoxText(window, QStringLiteral("OldFileName")), QStringLiteral("anderer"));
        for (const char* memo : {"TSMemo", "EPGMemo", "TeletextMemo"}) QVERIFY2(BoxText(window, QLatin1String(memo)).isEmpty(), memo);
        QCOMPARE(Control<QStatusBar>(window, "StatusLine")->currentMessage(), QString());
        QCOMPARE(window->TeletextStore().EntryCount(), std::size_t{0});
        QCOMPARE(panel->View().Page(), nullptr);
        QCOMPARE(BoxText(window, QStringLiteral("PageNumberEdit")), QStringLiteral("100"));
        QCOMPARE(Control<QStatusBar>(window, "TeletextStatusBar")->currentMessage(), QStringLiteral("Cache: 0 Zeilen"));
    }

    // Closed during a scan and opened for another recording: no word of the aborted scan.
    void aScanClosedEarlyDoesNotFollowTheWindowToTheNextRecording() {
        // The long scan is closed while running, its report ending with the abort line; the window
        // opened next for kurz.ts shows none of that report and scans the new file normally.
        RunningScan scan;
        const std::string other = WriteStream(scan.Folder, QStringLiteral("kurz.ts"), 100);
        scan.Window->close();
        QCOMPARE(MemoLines(scan.Window, "TSMemo").last(), QStringLiteral("Abbruch durch Benutzer."));
        scan.Main->ProcessCommandLine(std::vector<std::string>{"vudodu", other});
        TTSInfoForm* window = OpenZiDodo(*scan.Main);
        QCOMPARE(window->windowTitle(), QStringLiteral("Transport Stream Info"));
        QCOMPARE(BoxText(window, QStringLiteral("TSMemo")), QString());
        QVERIFY(ScanZiDodo(*window));
        QCOMPARE(window->windowTitle(), FromUtf8(other) + QStringLiteral(" - Transport Stream Info"));
    }

    // After a rename the window and its messages name the files as they are now;
    // the name the recording has already renames nothing.
    void renamingNamesTheNewFileAndAnUnchangedNameIsSaidSo() {
        // After a rename the box titles and the window caption name the new file; a second click
        // with the same name renames nothing and says so.
        TestFolder folder;
        const std::string path = WriteStream(folder, QStringLiteral("alt.ts"), 3000);
        auto main = MakeMainForm(folder, {"vudodu", path});
        TTSInfoForm* window = OpenZiDodo(*main);
        QVERIFY(ScanZiDodo(*window));
        const std::string renamed = folder.Utf8(QStringLiteral("neu.ts"));
        const QString newCaption = FromUtf8(renamed) + QStringLiteral(" - Transport Stream Info");
        Control<QLineEdit>(window, "NewFileName")->setText(QStringLiteral("neu"));
        {
            MessageBoxCatcher boxes;
            QTest::mouseClick(Control(window, "RenameKVFileButton"), Qt::LeftButton);
            QCOMPARE(boxes.Texts(), Strings({"Die Dateien wurden umbenannt."}));
            QCOMPARE(boxes.Titles(), QStringList{newCaption});
        }
        QCOMPARE(window->windowTitle(), newCaption);
        {
            MessageBoxCatcher boxes;
            QTest::mouseClick(Control(window, "RenameKVFileButton"), Qt::LeftButton);
            QCOMPARE(boxes.Texts(), Strings({"Der Name ist unverändert."}));
            QCOMPARE(boxes.Titles(), QStringList{newCaption});
        }
        QVERIFY(platform::IsRegularFile(renamed));
        QCOMPARE(window->RecordingFile(), renamed);
    }

    // "Max. TS-Pakete" is a count: letters cannot be typed.
    void thePacketLimitTakesDigitsOnly() {
        TestFolder folder;
        auto main = MakeMainForm(folder, {"vudodu", WriteStream(folder, QStringLiteral("film.ts"), 100)});
        TTSInfoForm* window = OpenZiDodo(*main);
        auto* limit = Control<QLineEdit>(window, "TransportPacketLimitEdit");
        limit->selectAll();
        // Only digits are accepted, so of "1a5-x0 " just 1, 5 and 0 remain.
        QTest::keyClicks(limit, QStringLiteral("1a5-x0 "));
        QCOMPARE(limit->text(), QStringLiteral("150"));
    }

    // A multiplex with the present and following events of three services,
    // the recording's header naming service 300: the window and the command
    // line name it after that service's events alone, and alike.
    void theProposalComesFromTheRecordingsServiceAsOnTheCommandLine() {
        TestFolder folder;
        const std::string path = folder.Utf8(QStringLiteral("multi.ts"));
        const samplegen::Bytes stream = samplegen::ThreeServiceMultiplex({{100, 200}, {200}});
        folder.WriteText(QStringLiteral("multi.ts"), QByteArray(reinterpret_cast<const char*>(stream.data()),
                                                                static_cast<qsizetype>(stream.size())));
        // The header written to multi.ts.inf names service 300, which the main window shows in its
        // ServiceID box.
        samplegen::SampleHeader header = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        header.ServiceId = 300;
        const samplegen::Bytes headerBytes = samplegen::BuildHeader(header);
        folder.WriteText(QStringLiteral("multi.ts.inf"), QByteArray(reinterpret_cast<const char*>(headerBytes.data()),
                                                                    static_cast<qsizetype>(headerBytes.size())));
        auto main = MakeMainForm(folder, {"vudodu", path});
        QCOMPARE(BoxText(main.get(), QStringLiteral("ServiceID")), QStringLiteral("300"));
        TTSInfoForm* window = OpenZiDodo(*main);
        QTest::mouseClick(Control<QCheckBox>(window, "FastEPGSearch"), Qt::LeftButton);
        QVERIFY(ScanZiDodo(*window));
        // The fast search names the recording after service 300's event, Film C.
        QCOMPARE(BoxText(window, QStringLiteral("NewFileName")), QStringLiteral("Film C - 2026-03-14 20-00"));

        // The command line's scan with the fast guide search prints the same proposal in a
        // NewFileName line.
        const vudodu::testing::CliResult cli = vudodu::testing::RunCli({"scan", "--fast-epg", path});
        QCOMPARE(cli.ExitCode, 0);
        QVERIFY2(QString::fromStdString(cli.Out).contains(QStringLiteral("\nNewFileName: Film C - 2026-03-14 20-00\n")),
                 cli.Out.c_str());
    }

    // An empty proposal is explained in the status line.
    void anEmptyProposalIsExplained() {
        // A guide recording without any events: the proposal stays empty and the status line says
        // why; the next scan, without the fast search, clears that message.
        TestFolder folder;
        const std::string silent = folder.Utf8(QStringLiteral("leer.ts"));
        samplegen::WriteFileInPieces(silent, [](const samplegen::PieceSink& sink) {
            samplegen::GuideRecordingSpec spec = samplegen::NewsEvening(30'000);
            spec.Events.clear();
            samplegen::WriteGuideRecording(spec, sink);
        });
        auto main = MakeMainForm(folder, {"vudodu", silent});
        TTSInfoForm* window = OpenZiDodo(*main);
        QTest::mouseClick(Control<QCheckBox>(window, "FastEPGSearch"), Qt::LeftButton);
        QVERIFY(ScanZiDodo(*window));
        QCOMPARE(BoxText(window, QStringLiteral("NewFileName")), QString());
        QCOMPARE(Control<QStatusBar>(window, "StatusLine")->currentMessage(),
                 QStringLiteral("Kein Namensvorschlag: Die schnelle EPG-Suche hat keine Sendung gefunden."));
        // The next scan starts without it.
        QTest::mouseClick(Control<QCheckBox>(window, "FastEPGSearch"), Qt::LeftButton);
        QVERIFY(ScanZiDodo(*window));
        QCOMPARE(Control<QStatusBar>(window, "StatusLine")->currentMessage(), QString());
    }

    // While running, the scan's inputs are locked but the new name stays editable. Abort leads to
    // ScanFinished, and the packet count is a positive multiple of 1000 below the total, so the
    // scan stops only at the end of a block.
    void abortEndsTheScanAtTheEndOfABlock() {
        RunningScan scan;
        TTSInfoForm* window = scan.Window;
        // Inputs of the running scan are locked, the rest stays usable.
        QVERIFY(!Control(window, "RefreshButton")->isEnabled());
        QVERIFY(Control(window, "AbortButton")->isEnabled());
        for (const char* input : {"TransportPacketLimitEdit", "ShowEPGButton", "ShowTeletextButton", "FastEPGSearch"})
            QVERIFY2(!Control<QWidget>(window, input)->isEnabled(), input);
        QVERIFY(Control<QWidget>(window, "NewFileName")->isEnabled());

        QSignalSpy finished(window, &TTSInfoForm::ScanFinished);
        QTest::mouseClick(Control(window, "AbortButton"), Qt::LeftButton);
        QVERIFY(finished.wait(kScanTimeoutMs));
        ExpectIdle(*window);
        const QStringList report = MemoLines(window, "TSMemo");
        QCOMPARE(report.last(), QStringLiteral("Abbruch durch Benutzer."));
        const qulonglong packets = report.at(1).mid(QStringLiteral("TS-Pakete: ").size()).toULongLong();
        QVERIFY(packets > 0 && packets < RunningScan::kLongPackets && packets % 1000 == 0);
    }

    // close() returns only once the scan has ended, which ExpectIdle confirms right after. Closing
    // the main window also ends a scan, and destroying it during a scan takes the ZI-Dodo window
    // along.
    void closingDuringAScanWaitsForItAndKeepsTheReport() {
        RunningScan scan;
        TTSInfoForm* window = scan.Window;
        window->close();
        QVERIFY(!window->isVisible());
        ExpectIdle(*window);
        QCOMPARE(MemoLines(window, "TSMemo").last(), QStringLiteral("Abbruch durch Benutzer."));

        // Closing the main window ends the scan too; destroying it takes the window along.
        OpenZiDodo(*scan.Main);
        StartAndWaitForProgress(*window);
        scan.Main->close();
        QVERIFY(!window->isVisible());
        QVERIFY(!window->Scanning());
        OpenZiDodo(*scan.Main);
        StartAndWaitForProgress(*window);
        // After the reset Window points to a destroyed widget, so nothing here or in RunningScan
        // uses it again.
        scan.Main.reset();
    }

    void aFileThatCannotBeOpenedIsShownAsAnError() {
        TestFolder folder;
        const std::string path = WriteStream(folder, QStringLiteral("weg.ts"), 100);
        auto main = MakeMainForm(folder, {"vudodu", path});
        TTSInfoForm* window = OpenZiDodo(*main);
        // Removed after the window opened, so the scan is the first to miss the file.
        std::filesystem::remove(path);
        {
            MessageBoxCatcher boxes;
            QVERIFY(ScanZiDodo(*window));
            // Exactly one box, holding the system's text for a missing file; the report memo stays
            // empty.
            QCOMPARE(boxes.Texts().size(), qsizetype{1});
            QVERIFY2(boxes.Texts().first().contains(
                         FromUtf8(platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory)))),
                     qPrintable(boxes.Texts().first()));
        }
        ExpectIdle(*window);
        QCOMPARE(BoxText(window, QStringLiteral("TSMemo")), QString());
    }

    void aReadErrorInTheStreamEndsTheReportAndIsShown() {
        TestFolder folder;
        const std::string path = WriteStream(folder, QStringLiteral("defekt.ts"), 10'000);
        auto main = MakeMainForm(folder, {"vudodu", path});
        TTSInfoForm* window = OpenZiDodo(*main);
        // The 192 probed bytes are added to the fault's position so it falls after two blocks of
        // 1000 188-byte packets; the report names byte 376000 and 2000 packets.
        const std::uint64_t probed = 4 + 188;  // the start is read to find the packet size
        platform::SetReadFaultsForTesting({probed + 2 * 188'000, {}});
        QStringList shown;
        {
            MessageBoxCatcher boxes;
            QVERIFY(ScanZiDodo(*window));
            shown = boxes.Texts();
        }
        // Faults are cleared before the checks, so a failing check cannot leave them set for later
        // tests.
        platform::SetReadFaultsForTesting({});
        ExpectIdle(*window);
        const QString line = QStringLiteral("Lesefehler bei Byte 376000: ") +
                             FromUtf8(platform::ErrorText(std::make_error_code(std::errc::io_error)));
        const QStringList report = MemoLines(window, "TSMemo");
        QCOMPARE(report.last(), line);
        QCOMPARE(report.at(1), QStringLiteral("TS-Pakete: 2000"));
        // The box shows the path, a newline and the same line that ends the report.
        QCOMPARE(shown, QStringList{FromUtf8(path) + u'\n' + line});
    }

    // Runs only with the shared test data; each real capture's report after its first line must
    // equal the core's scan with default settings.
    void theRealCapturesGiveTheCoresReport() {
        const std::string shared = vudodu::testing::SharedTestData();
        if (shared.empty()) QSKIP("../shared/testdata is absent");
        TestFolder folder;
        for (const char* name : {"test-012.ts", "test-024.ts"}) {
            const std::string path = shared + "/" + name;
            auto main = MakeMainForm(folder, {"vudodu", path});
            TTSInfoForm* window = OpenZiDodo(*main);
            QVERIFY(ScanZiDodo(*window));
            CoreScan core(path);
            QVERIFY(core.Result);
            QCOMPARE(MemoLines(window, "TSMemo").mid(1), ReportAfterItsTime(*core.Result));
        }
    }
};

}  // namespace

// Runs every test slot of TSInfoFormTest with the given arguments and returns qExec's result, 0
// when all pass.
int RunTSInfoFormTests(int argc, char** argv) {
    TSInfoFormTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "ts_info_form_test.moc"
