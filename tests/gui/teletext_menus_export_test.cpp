// The viewer's context menus over a scanned capture, the row monitor memo
// of the ZI-Dodo window, and the export of pages through "Teletext
// speichern unter", as a user works with them.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <set>

#include "dialogs/teletext_save_dialog.h"
#include "gui_test_support.h"
#include "platform/file_reader.h"
#include "qt/qt_text.h"
#include "sample_teletext.h"
#include "settings/dialog_templates.h"
#include "settings/teletext_settings.h"
#include "streaminfo/scan_session.h"
#include "streaminfo/teletext_scan.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "teletext/row_monitor.h"
#include "teletextviewer/follow_menus.h"
#include "teletextviewer/row_monitor_memo.h"
#include "teletextviewer/subtitle_save_action.h"
#include "teletext/teletext_page_view.h"
#include "teletextviewer/teletext_panel.h"
#include "teletextviewer/teletext_export_action.h"
#include "tsinfo/ts_info_form.h"

namespace vudodu::gui::testing {
namespace {

// Finds a child of window by its object name, as a push button unless another type is given, and
// returns null when none matches.
template <typename T = QPushButton>
T* Control(const QWidget* window, const char* name) {
    return window->findChild<T*>(QLatin1String(name));
}

// The sample service on two PIDs: newsflash page 150 and subtitle page 888 among others.
std::string WriteTwoPidStream(const TestFolder& folder) {
    // On failure to open the file, the function returns an empty path instead of the file name.
    const std::string path = folder.Utf8(QStringLiteral("teletext.ts"));
    const samplegen::Bytes bytes = samplegen::MakeTeletextStream({.SecondPid = true});
    QFile file(FromUtf8(path));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

// A scanned window with the row monitor on (which decodes the teletext).
struct ScannedWindow {
    // The members are built first in declaration order: the folder, an empty path, a null main
    // form and a null window. This body then fills them, with the stream on the main form's
    // command line.
    explicit ScannedWindow(bool rowMonitor = true) {
        Path = WriteTwoPidStream(Folder);
        Main = MakeMainForm(Folder, {"vudodu", Path});
        Window = OpenZiDodo(*Main);
        AttachRowMonitor(*Window);
        // The row monitor is always attached, and clicking the toggle button turns it on. Passing
        // false leaves it off, so the window only decodes when a scan runs.
        if (rowMonitor) Control(Window, "ShowTeletextButton")->click();
    }
    TestFolder Folder;
    std::string Path;
    std::unique_ptr<TMainForm> Main;
    TTSInfoForm* Window = nullptr;
};

// One menu line as the user sees it: caption, "x" when checked, "-" when disabled.
QStringList MenuLines(const QMenu& menu) {
    QStringList lines;
    // A menu line reads, for example, "PID 512 x" when checked and "(Kein Teletext verfügbar) -"
    // when disabled. A separator gives an empty line.
    for (const QAction* action : menu.actions())
        lines << action->text() + (action->isChecked() ? QStringLiteral(" x") : QString()) +
                     (action->isEnabled() ? QString() : QStringLiteral(" -"));
    return lines;
}

// Runs drive on the next popup menu while the caller shows it.
void WhenPopup(std::function<void(QMenu*)> drive) {
    // The timer polls every 10 ms because the caller's menu exec blocks. Until a QMenu is the
    // active popup, each tick returns without doing anything.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, drive = std::move(drive)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        // The timer is stopped before drive runs, so a menu opened by drive is not taken for this
        // one.
        timer->stop();
        timer->deleteLater();
        drive(menu);
        // If drive clicked no entry, the menu is closed here so that the caller's exec returns
        // without a choice.
        if (menu->isVisible()) menu->close();
    });
    timer->start(10);
}

// Takes the entry captioned caption, noting what the menu showed.
void TakeEntry(const QString& caption, QStringList& seen, const char* shot) {
    // When no entry has that caption, for example with an empty caption, nothing is clicked and
    // the menu closes without a choice.
    WhenPopup([caption, &seen, shot](QMenu* menu) {
        seen = MenuLines(*menu);
        Shot(menu, shot);
        for (QAction* action : menu->actions())
            if (action->text() == caption) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    });
}

// The file dialog's controls, driven as a user does.
void ChooseFile(QWidget* dialog, const QString& path, const QString& pages, int filterIndex) {
    // filterIndex counts from 1, and 0 leaves the file type as it is. A null pages string leaves
    // the preset pages untouched.
    if (filterIndex > 0) Control<QComboBox>(dialog, "fileTypeCombo")->setCurrentIndex(filterIndex - 1);
    if (!pages.isNull()) Control<QLineEdit>(dialog, "PagesEdit")->setText(pages);
    TypeFileName(dialog, path);
    // Enter in the name box confirms, as it does for a user.
    QTest::keyClick(Control<QLineEdit>(dialog, "fileNameEdit"), Qt::Key_Return);
}

QByteArray FileBytes(const std::string& path) {
    QFile file(FromUtf8(path));
    // A file that cannot be opened reads as "(missing)", so the test failure shows that marker
    // instead of empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The options a window over folder's settings composes with, as the command line does.
teletext::TeletextOptions DefaultOptions(const TestFolder& folder) {
    // Loads the teletext settings from folder's places and applies them to default options, the
    // way the command line builds its options.
    teletext::TeletextOptions options;
    ApplyTeletextSettings(settings::LoadTeletextSettings(folder.Places()), options);
    return options;
}

struct DecodedStream {
    // Decodes the whole file with the viewer switched on and the row monitor switched off, so
    // Store holds the pages for the export tests.
    explicit DecodedStream(const std::string& path) {
        Decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
        streaminfo::ScanSession session;
        streaminfo::AttachToScan(session, Decoder);
        std::error_code error;
        session.Scan(path, streaminfo::ScanSettings{}, error);
    }
    // Store is declared before Decoder, so it already exists when Decoder is built with a
    // reference to it.
    teletext::PageStore Store;
    teletext::TeletextDecoder Decoder{Store};
};

class TeletextMenusExportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFollowMenusListTheFlaggedPagesAndTakeAChoice() {
        ScannedWindow scanned;
        QWidget* window = scanned.Window;
        const teletext::PageStore& store = scanned.Window->TeletextStore();
        using teletext::FollowKind;
        // Before a scan the store is empty.
        struct {
            // These fields act as the user's choice: the FollowChoice objects below are built from
            // them, and the menu's pick shows up in them, as the checks after each menu confirm.
            bool Automatic = true;
            bool AllPages = false;
            teletext::PageId Page;
        } subtitles, newsflash;
        const teletext::FollowChoice subtitleChoice{subtitles.Automatic, subtitles.AllPages, subtitles.Page};
        const teletext::FollowChoice newsflashChoice{newsflash.Automatic, newsflash.AllPages, newsflash.Page};
        // Before any scan the subtitle menu has only the checked Auto entry and a disabled
        // placeholder.
        std::unique_ptr<QMenu> empty(BuildChoiceMenu(teletext::FollowMenuEntries(store, FollowKind::Subtitle, subtitleChoice), window));
        QCOMPARE(MenuLines(*empty), Strings({"&Auto x", "(Keine Untertitel verfügbar) -"}));
        Shot(empty.get(), "subtitle_menu_empty");
        QVERIFY(ScanZiDodo(*scanned.Window));

        QStringList seen;
        // TakeEntry must be armed before ExecFollowMenu, because the menu blocks until an entry is
        // taken or the menu closes.
        TakeEntry(QStringLiteral("888"), seen, "subtitle_menu");
        const auto outcome = ExecFollowMenu(store, FollowKind::Subtitle, subtitleChoice, window->mapToGlobal(QPoint(20, 20)), window);
        QCOMPARE(seen, Strings({"&Auto x", "888", "", "Untertitel &speichern…"}));
        QVERIFY(outcome);
        // Taking page 888 switches Auto off and sets page 0x888 with subpage 0 in the choice, and
        // the outcome carries that page.
        QCOMPARE(outcome->ForcedRefresh, std::uint16_t{0x14});
        QCOMPARE(outcome->Page, std::optional(teletext::PageId{0x888, 0}));
        QVERIFY(!subtitles.Automatic);
        QCOMPARE(subtitles.Page, (teletext::PageId{0x888, 0}));

        // Choosing "A&lle" in the newsflash menu sets AllPages and clears Automatic in the
        // newsflash choice.
        TakeEntry(QStringLiteral("A&lle"), seen, "newsflash_menu");
        const auto all = ExecFollowMenu(store, FollowKind::Newsflash, newsflashChoice, window->mapToGlobal(QPoint(20, 20)), window);
        QCOMPARE(seen, Strings({"&Auto x", "A&lle", "150"}));
        QVERIFY(all && newsflash.AllPages && !newsflash.Automatic);
        QCOMPARE(all->ForcedRefresh, std::uint16_t{0x12});

        // Closing the menu changes nothing.
        WhenPopup([](QMenu* menu) { menu->close(); });
        // A menu closed without a pick returns an empty outcome, and the earlier subtitle page
        // stays as it was.
        QVERIFY(!ExecFollowMenu(store, FollowKind::Subtitle, subtitleChoice, window->mapToGlobal(QPoint(20, 20)), window));
        QCOMPARE(subtitles.Page, (teletext::PageId{0x888, 0}));
    }

    void thePidMenuListsThePidsOfTheScanAndTheChoiceDecidesTheNextScan() {
        ScannedWindow scanned;
        TTSInfoForm* window = scanned.Window;
        teletext::TeletextPidSelection& pids = window->Decoder().Pids();
        QStringList seen;
        // Before a scan the PID menu shows only Auto and a disabled placeholder, and taking Auto
        // flips it off; the second round flips it back on.
        TakeEntry(QStringLiteral("&Auto"), seen, "pid_menu_empty");
        QVERIFY(ExecPidMenu(pids, window->mapToGlobal(QPoint(20, 20)), window));
        QCOMPARE(seen, Strings({"&Auto x", "(Kein Teletext verfügbar) -"}));
        QVERIFY(!pids.Automatic());  // toggled off
        TakeEntry(QStringLiteral("&Auto"), seen, "pid_menu_empty");
        QVERIFY(ExecPidMenu(pids, window->mapToGlobal(QPoint(20, 20)), window));
        QVERIFY(pids.Automatic());

        QVERIFY(ScanZiDodo(*window));
        // After the scan the menu lists PID 512 (0x200) and PID 513 (0x201) from the sample
        // stream. Auto is on and 512 is checked, so taking 513 selects 0x201.
        TakeEntry(QStringLiteral("PID 513"), seen, "pid_menu");
        QVERIFY(ExecPidMenu(pids, window->mapToGlobal(QPoint(20, 20)), window));
        QCOMPARE(seen, Strings({"&Auto x", "PID 512 x", "PID 513"}));
        QCOMPARE(pids.SelectedPid(), 0x201);

        // The next scan decodes the chosen PID and keeps the choice.
        QVERIFY(ScanZiDodo(*window));
        QCOMPARE(pids.SelectedPid(), 0x201);
        QVERIFY(!pids.Automatic());
        // An empty caption matches no entry, so the menu is only read and then closed. ExecPidMenu
        // then reports no change.
        TakeEntry(QString(), seen, "pid_menu_chosen");
        QVERIFY(!ExecPidMenu(pids, window->mapToGlobal(QPoint(20, 20)), window));
        QCOMPARE(seen, Strings({"&Auto", "PID 512", "PID 513 x"}));
    }

    // Another PID chosen while a scan runs (the button is disabled then):
    // the store and the view are emptied at once, and from its next packet
    // on only the new PID's pages arrive. The scan's thread is played here
    // by the test feeding the window's decoder.
    void choosingAnotherPidDuringAScanLeavesOnlyItsPages() {
        // Passing false leaves the row monitor off, so no decoding happens before the test feeds
        // the decoder itself.
        ScannedWindow scanned(false);
        TTSInfoForm* window = scanned.Window;
        teletext::TeletextDecoder& decoder = window->Decoder();
        const teletext::PageStore& store = window->TeletextStore();
        const auto* panel = window->findChild<TeletextPanel*>();
        auto* button = Control(window, "TeletextButton");
        const auto* statusBar = window->findChild<QStatusBar*>(QStringLiteral("TeletextStatusBar"));
        const auto feed = [&decoder](unsigned pid, const std::vector<samplegen::TeletextFieldBytes>& fields) {
            // Hands the fields over in PES packets of at most seven fields each; with 16 fields
            // the packets hold 7, 7 and 2.
            for (std::size_t at = 0; at < fields.size(); at += 7) {
                const std::span<const samplegen::TeletextFieldBytes> some(fields.data() + at,
                                                                          std::min<std::size_t>(7, fields.size() - at));
                decoder.HandleTeletextPes(static_cast<int>(pid), samplegen::TeletextPes(some));
            }
        };
        // Collects the page number of every stored header, so the test can see which service's
        // pages are in the store.
        const auto storedPages = [&store] {
            std::set<std::uint16_t> pages;
            store.ForEachHeader(
                [&](const teletext::PacketKey& key, const teletext::PacketRecord&) { pages.insert(key.Group().Page); });
            return pages;
        };
        // The signal disables the teletext button, as a running scan does, and StartScan prepares
        // the decoder for packets.
        Q_EMIT window->ScanStarting();
        decoder.StartScan();
        QVERIFY(!button->isEnabled());
        feed(0x200, samplegen::SampleTeletextFields(1));
        feed(0x201, samplegen::SampleSerialTeletextFields(1));
        // Page 0x100 comes from PID 0x200, which is still the selected service before the choice.
        QTRY_VERIFY(panel->View().Page() != nullptr);
        QVERIFY(storedPages().contains(0x100));

        QStringList seen;
        TakeEntry(QStringLiteral("PID 513"), seen, "pid_menu_during_scan");
        // The right click as the window system hands it to the disabled button.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &rightClick);
        QCOMPARE(seen, Strings({"&Auto x", "PID 512 x", "PID 513"}));
        QCOMPARE(decoder.Pids().SelectedPid(), 0x201);
        // The choice empties the store at once, clears the page shown in the view and sets the
        // status bar to zero cached rows.
        QCOMPARE(store.EntryCount(), std::size_t{0});
        QVERIFY(panel->View().Page() == nullptr);
        QCOMPARE(statusBar->currentMessage(), QStringLiteral("Cache: 0 Zeilen"));

        // The old PID goes on in the stream; its pages no longer count.
        feed(0x200, samplegen::SampleTeletextFields(1));
        feed(0x201, samplegen::SampleSerialTeletextFields(1));
        // Runs pending events so that updates queued by the decoder reach the store and view
        // before they are checked.
        QCoreApplication::processEvents();
        // Only the pages of PID 0x201 (0x300, 0x301 and 0x400) are stored, though both PIDs were
        // fed again.
        QCOMPARE(storedPages(), (std::set<std::uint16_t>{0x300, 0x301, 0x400}));
        QVERIFY(panel->View().Page() == nullptr);  // page 100 is not the new service's
        Q_EMIT window->ScanFinished();
        QVERIFY(button->isEnabled());
    }

    void theRowMonitorShowsTheRowsOfTheCoreMonitorForEachScan() {
        ScannedWindow scanned;
        TTSInfoForm* window = scanned.Window;
        auto* memo = Control<QPlainTextEdit>(window, "TeletextMemo");
        QVERIFY(memo && memo->isVisible());

        // The core's monitor over the same stream.
        QStringList expected;
        {
            // A separate decoder with only the row monitor on, over the same file and viewer
            // options, gives the lines the memo must show.
            teletext::PageStore store;
            teletext::TeletextDecoder decoder{store};
            decoder.SetSwitches({.RowMonitor = true, .Viewer = false});
            teletext::RowMonitor monitor(store, window->ViewerOptions(),
                                         [&](const std::u16string& line) { expected << FromUtf16(line); });
            decoder.AddListener(&monitor);
            streaminfo::ScanSession session;
            streaminfo::AttachToScan(session, decoder);
            std::error_code error;
            QVERIFY(session.Scan(scanned.Path, streaminfo::ScanSettings{}, error));
        }
        QVERIFY(expected.size() > 20);
        QVERIFY(expected.contains(QStringLiteral("-----------")));
        // Two scans in a row must each show exactly the expected lines, which proves the memo is
        // cleared at the start of every scan.
        for (int scan = 0; scan < 2; ++scan) {  // the memo starts empty with every scan
            QVERIFY(ScanZiDodo(*window));
            QCOMPARE(memo->toPlainText().split(u'\n'), expected);
        }
        window->resize(1000, 680);
        Shot(window, "row_monitor");

        // A long recording: the memo keeps the newest rows up to its limit.
        AttachRowMonitor(*window)->SetLineLimit(10);
        QVERIFY(ScanZiDodo(*window));
        QCOMPARE(memo->toPlainText().split(u'\n'), expected.mid(expected.size() - 10));
        Shot(window, "row_monitor_limited");

        // Switched off: hidden, and the next scan adds nothing.
        Control(window, "ShowTeletextButton")->click();
        QVERIFY(!memo->isVisible());
        QVERIFY(ScanZiDodo(*window));
        // With the row monitor switched off, the scan leaves the memo empty.
        QCOMPARE(memo->toPlainText(), QString());
    }

    void theExportWritesWhatTheCommandLineWritesAndRemembersItsPlace() {
        TestFolder folder;
        const std::string stream = WriteTwoPidStream(folder);
        DecodedStream decoded(stream);
        const teletext::TeletextOptions options = DefaultOptions(folder);
        const std::string storeFile = folder.Places().StoreFile;
        folder.MakeFolder(QStringLiteral("export"));
        QWidget parent;

        struct Case {
            QString Pages;  // typed into "S&eiten:"; null: as preset
            int FilterIndex;
            const char* File;
            std::vector<std::string> CliArguments;
        };
        // Filter 1 writes RTF and filter 2 writes text. The third case types no pages, so the
        // preset "1010002" is used: page 0x101 followed by subpage 0x0002 in four digits.
        const std::vector<Case> cases = {
            {QStringLiteral("100;888"), 1, "pages.rtf", {"--pages", "100;888", "--format", "rtf"}},
            {QStringLiteral("101-150"), 2, "pages.txt", {"--pages", "101-150", "--format", "text"}},
            {QString(), 2, "shown.txt", {"--pages", "1010002", "--format", "text"}},
        };
        for (const Case& test : cases) {
            const std::string file = folder.Utf8(QStringLiteral("export/") + QLatin1String(test.File));
            QString title, preset;
            // The handler must be armed before ExportTeletextPages, whose file dialog runs modal
            // and blocks until it is confirmed or closed.
            WhenModal([&](QWidget* dialog) {
                title = dialog->windowTitle();
                preset = Control<QLineEdit>(dialog, "PagesEdit")->text();
                Shot(dialog, "teletext_save_dialog");
                ChooseFile(dialog, FromUtf8(file), test.Pages, test.FilterIndex);
            });
            QVERIFY(ExportTeletextPages(&parent, storeFile, decoded.Store, options, {0x101, 0x0002}, stream));
            QCOMPARE(title, QStringLiteral("Teletext speichern unter"));
            QCOMPARE(preset, QStringLiteral("1010002"));

            const std::string byCli = folder.Utf8(QStringLiteral("cli-") + QLatin1String(test.File));
            std::vector<std::string> arguments{"teletext", stream, "-o", byCli};
            arguments.insert(arguments.end(), test.CliArguments.begin(), test.CliArguments.end());
            // The command line writes the same pages in the same format to a second file, and both
            // files must match byte for byte.
            const auto cli = vudodu::testing::RunCli(arguments);
            QCOMPARE(cli.ExitCode, 0);
            QCOMPARE(FileBytes(file), FileBytes(byCli));

            settings::DialogPlace remembered;
            // After each export the store file remembers the folder and the 1-based file type of
            // the last save.
            settings::LoadDialogTemplate(storeFile, settings::kTextExportTemplate, remembered);
            QCOMPARE(FromUtf8(remembered.InitialDir), folder.File(QStringLiteral("export")));
            QCOMPARE(remembered.FilterIndex, test.FilterIndex);
        }

        // The next dialog opens there, with the file type of the last export.
        QString folderShown, typeShown;
        // The handler only reads the dialog and chooses no file, so no export follows and
        // ExportTeletextPages returns false.
        WhenModal([&](QWidget* dialog) {
            folderShown = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
            typeShown = qobject_cast<QFileDialog*>(dialog)->selectedNameFilter();
        });
        QVERIFY(!ExportTeletextPages(&parent, storeFile, decoded.Store, options, {0x100, 0}, stream));
        QCOMPARE(folderShown, folder.File(QStringLiteral("export")));
        // "Unicode (*.txt)" is the name filter for index 2, the type of the last case.
        QCOMPARE(typeShown, QStringLiteral("Unicode (*.txt)"));
    }

    void cancellingRemembersNothingAndWritesNothing() {
        TestFolder folder;
        DecodedStream decoded(WriteTwoPidStream(folder));
        const std::string storeFile = folder.Places().StoreFile;
        QWidget parent;
        WhenModal([&](QWidget* dialog) {
            Control<QComboBox>(dialog, "fileTypeCombo")->setCurrentIndex(1);
            TypeFileName(dialog, folder.File(QStringLiteral("never.txt")));
            // The dialog is rejected after a type and a name were entered, so neither may be
            // remembered or written.
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QVERIFY(!ExportTeletextPages(&parent, storeFile, decoded.Store, DefaultOptions(folder), {0x100, 0}, {}));
        QVERIFY(!std::filesystem::exists(folder.Utf8(QStringLiteral("never.txt"))));
        settings::DialogPlace remembered;
        settings::LoadDialogTemplate(storeFile, settings::kTextExportTemplate, remembered,
                                     [](settings::SpecialFolder) { return std::string("/fallback"); });
        QCOMPARE(remembered.InitialDir, std::string("/fallback"));
        QCOMPARE(remembered.FilterIndex, 1);
    }

    void aFailedWriteAndAListWithoutStoredPagesAreReported() {
        TestFolder folder;
        DecodedStream decoded(WriteTwoPidStream(folder));
        const std::string storeFile = folder.Places().StoreFile;
        QWidget parent;
        struct Case {
            QString Name;
            QString Pages;
            const char* Reported;
        };
        // The folder "gone" disappears while the dialog closes, so the write fails.
        const std::vector<Case> cases = {
            {QStringLiteral("gone/pages.txt"), QStringLiteral("100"), "gone/pages.txt:"},
            {QStringLiteral("nothing.txt"), QStringLiteral("999"), "Keine der angegebenen Seiten ist gespeichert"},
        };
        for (const Case& test : cases) {
            // The folder is made again for every case, because the handler of the first case
            // removes it.
            folder.MakeFolder(QStringLiteral("gone"));
            const QString path = folder.File(test.Name);
            WhenModal([&](QWidget* dialog) {
                ChooseFile(dialog, path, test.Pages, 2);
                // The folder is removed after the name was confirmed but before the export writes,
                // so the write itself fails.
                QDir(folder.File(QStringLiteral("gone"))).removeRecursively();
            });
            MessageBoxCatcher boxes;
            QVERIFY(!ExportTeletextPages(&parent, storeFile, decoded.Store, DefaultOptions(folder), {0x100, 0}, {}));
            // Each failure must produce exactly one message box whose text contains the case's
            // expected part, and no file may be left behind.
            QTRY_COMPARE(boxes.Texts().size(), qsizetype{1});
            QVERIFY2(boxes.Texts().front().contains(QLatin1String(test.Reported)), qPrintable(boxes.Texts().front()));
            QVERIFY(!QFile::exists(path));
        }
    }

    void anExistingFileIsReplacedOnlyWhenTheUserAgrees() {
        TestFolder folder;
        DecodedStream decoded(WriteTwoPidStream(folder));
        const std::string storeFile = folder.Places().StoreFile;
        folder.WriteText(QStringLiteral("old.txt"), "old");
        const QString path = folder.File(QStringLiteral("old.txt"));
        QWidget parent;
        // The first round answers No and keeps "old"; the second answers Yes and replaces it, so
        // ExportTeletextPages returns true only then.
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            QString question;
            WhenModal([&](QWidget* dialog) {
                // The inner handler is armed inside the outer one, before ChooseFile confirms the
                // name, so it catches the replace question the confirmation raises.
                WhenModal([&](QWidget* box) {
                    question = qobject_cast<QMessageBox*>(box)->text();
                    qobject_cast<QMessageBox*>(box)->button(answer)->click();
                });
                ChooseFile(dialog, path, QStringLiteral("100"), 2);
            });
            const bool written = ExportTeletextPages(&parent, storeFile, decoded.Store, DefaultOptions(folder), {0x100, 0}, {});
            QVERIFY2(question.contains(QLatin1String("old.txt")), qPrintable(question));
            QCOMPARE(written, answer == QMessageBox::Yes);
            QCOMPARE(FileBytes(ToUtf8(path)) == QByteArray("old"), answer == QMessageBox::No);
        }
    }

    // Even when the user agrees to replace it, the recording is never the export's file.
    void theScannedRecordingIsNeverReplaced() {
        TestFolder folder;
        const std::string stream = WriteTwoPidStream(folder);
        DecodedStream decoded(stream);
        const QByteArray before = FileBytes(stream);
        QWidget parent;
        WhenModal([&](QWidget* dialog) { ChooseFile(dialog, FromUtf8(stream), QStringLiteral("100"), 2); });
        // The catcher answers Yes to the replace question, so the check that follows it is what
        // refuses the write. This gives two boxes in all, the last one naming the recording.
        MessageBoxCatcher boxes(QMessageBox::Yes);
        QVERIFY(!ExportTeletextPages(&parent, folder.Places().StoreFile, decoded.Store, DefaultOptions(folder),
                                     {0x100, 0}, stream));
        QTRY_COMPARE(boxes.Texts().size(), qsizetype{2});
        QCOMPARE(boxes.Texts().back(),
                 FromUtf8(stream) + QStringLiteral(" ist eine Eingabe dieses Vorgangs und wird nicht überschrieben."));
        QCOMPARE(FileBytes(stream), before);
    }

    // "Untertitel &speichern…" writes the file "vudodu-cli subtitles" writes.
    void theSubtitlesOfTheRecordingAreSavedAsTheCommandLineSavesThem() {
        const std::string shared = vudodu::testing::SharedTestData();
        // The test needs the shared recording, and it is skipped when the shared test data folder
        // is absent.
        if (shared.empty()) QSKIP("../shared/testdata is absent");
        const std::string recording = shared + "/test-012.ts";
        TestFolder folder;
        auto main = MakeMainForm(folder, {"vudodu", recording});
        TTSInfoForm* window = OpenZiDodo(*main);
        Control(window, "ShowTeletextButton")->click();
        QVERIFY(ScanZiDodo(*window));

        bool automatic = true, allPages = false;
        teletext::PageId page;
        QStringList seen;
        // Taking the save entry reports SaveSubtitles but leaves the choice untouched: Auto stays
        // on and no page is set.
        TakeEntry(QStringLiteral("Untertitel &speichern…"), seen, "subtitle_menu_save");
        const auto outcome = ExecFollowMenu(window->TeletextStore(), teletext::FollowKind::Subtitle,
                                            {automatic, allPages, page}, window->mapToGlobal(QPoint(20, 20)), window);
        QVERIFY(outcome && outcome->SaveSubtitles);
        QVERIFY(automatic && page == teletext::PageId{});  // the choice is as it was

        // The file type decides the format; a name without an extension gets the type's.
        const std::vector<std::pair<const char*, int>> files = {{"film.srt", 1}, {"film.vtt", 2}};
        for (const auto& entry : files) {
            // Plain names, not a structured binding: clang 14 lets no lambda capture one.
            const char* name = entry.first;
            const int fileType = entry.second;
            const std::string file = folder.Utf8(QLatin1String(name));
            WhenModal([&](QWidget* dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Untertitel speichern unter"));
                Shot(dialog, "subtitle_save_dialog");
                Control<QComboBox>(dialog, "fileTypeCombo")->setCurrentIndex(fileType - 1);
                // The typed name drops its four-character extension (".srt" or ".vtt"), so the
                // file type chosen in the combo must add it back.
                TypeFileName(dialog, FromUtf8(file).chopped(4));
                QTest::keyClick(Control<QLineEdit>(dialog, "fileNameEdit"), Qt::Key_Return);
            });
            QVERIFY(SaveSubtitlesOfRecording(*window, std::nullopt));
            const std::string byCli = folder.Utf8(QStringLiteral("cli-") + QLatin1String(name));
            const bool vtt = fileType == 2;
            // Type 2 maps to "--format vtt" and type 1 to "srt". Each saved file must contain a
            // cue arrow and match the command line's output byte for byte.
            const auto cli = vudodu::testing::RunCli({"subtitles", recording, "--format", vtt ? "vtt" : "srt", "-o", byCli});
            QCOMPARE(cli.ExitCode, 0);
            QVERIFY(FileBytes(file).contains(" --> "));
            QCOMPARE(FileBytes(file), FileBytes(byCli));
        }
    }

    // With "&Auto", "Untertitel &speichern…" saves the page the command line
    // takes by default, the first in the stream to show a subtitle (691),
    // though the viewer follows 695, the lowest page seen complete with rows.
    void autoSavesTheCommandLinesDefaultPage() {
        TestFolder folder;
        const std::string recording = folder.Utf8(QStringLiteral("ende.ts"));
        const samplegen::Bytes stream = samplegen::MakeOpenSubtitleStream();
        QFile out(FromUtf8(recording));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size()));
        out.close();
        auto main = MakeMainForm(folder, {"vudodu", recording});
        TTSInfoForm* window = OpenZiDodo(*main);
        QVERIFY(ScanZiDodo(*window));
        auto* panel = window->findChild<TeletextPanel*>();
        QVERIFY(panel->Follow().Subtitles.Automatic);
        // The viewer's automatic follow has settled on page 0x695, while the save below must take
        // 691, the command line's default.
        QCOMPARE(panel->Follow().Subtitles.Page.Page, std::uint16_t{0x695});

        const std::string file = folder.Utf8(QStringLiteral("auto.srt"));
        // Armed before the menu, so the file dialog opened by the save entry is answered with
        // auto.srt and confirmed with Enter.
        WhenModal([&](QWidget* dialog) {
            TypeFileName(dialog, FromUtf8(file));
            QTest::keyClick(Control<QLineEdit>(dialog, "fileNameEdit"), Qt::Key_Return);
        });
        QStringList seen;
        TakeEntry(QStringLiteral("Untertitel &speichern…"), seen, "subtitle_menu_auto_save");
        // Emitting the signal opens the subtitle menu the way a right click on the button does,
        // and TakeEntry then takes its save entry.
        Q_EMIT Control(window, "SubtitleButton")->customContextMenuRequested(QPoint(5, 5));
        // Without "-o" the command line writes the subtitles to its standard output, which must
        // equal the saved file.
        const auto cli = vudodu::testing::RunCli({"subtitles", recording});
        QCOMPARE(cli.ExitCode, 0);
        QVERIFY(FileBytes(file).contains("Zwei Zeilen"));
        QCOMPARE(FileBytes(file), QByteArray::fromStdString(cli.Out));
    }

    void altEJumpsToThePagesAndSelectsThem() {
        TTeletextSaveDialog dialog;
        dialog.SetPages(QStringLiteral("100"));
        QString selected;
        QWidget* focused = nullptr;
        QString label;
        WhenModal([&](QWidget* shown) {
            label = Control<QLabel>(shown, "PagesLabel")->text();
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            // Alt+E fires the mnemonic of the label "S&eiten:", which must move the focus to the
            // pages box and select its text.
            QTest::keyClick(shown, Qt::Key_E, Qt::AltModifier);
            focused = QApplication::focusWidget();
            selected = Control<QLineEdit>(shown, "PagesEdit")->selectedText();
        });
        // The handler never accepts the dialog, so Execute returns false.
        QVERIFY(!dialog.Execute());
        QCOMPARE(label, QStringLiteral("S&eiten:"));
        QCOMPARE(focused, Control<QLineEdit>(&dialog, "PagesEdit"));
        QCOMPARE(selected, QStringLiteral("100"));
        QCOMPARE(Control<QLineEdit>(&dialog, "PagesEdit")->toolTip(), QStringLiteral("Beispiel: 100;301-304;1990001"));
    }
};

}  // namespace

// Runs every private slot of the test class and returns QTest's result, which is 0 only when all
// of them pass.
int RunTeletextMenusExportTests(int argc, char** argv) {
    TeletextMenusExportTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "teletext_menus_export_test.moc"
