// The teletext viewer of the ZI-Dodo window as a user works with it: pages
// followed during a scan, keys, typing, search with its questions, clicks on
// page numbers and coloured keys, and the choices kept across a restart.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QAction>
#include <QMouseEvent>
#include <QWheelEvent>

#include "gui_test_support.h"
#include "qt/desktop_translucency.h"
#include "qt/qt_text.h"
#include "sample_streams.h"
#include "sample_teletext.h"
#include "teletext/page_composition.h"
#include "teletext/page_painter.h"
#include "teletext/row_text.h"
#include "teletext/teletext_page_view.h"
#include "teletextviewer/teletext_panel.h"
#include "tsinfo/ts_info_form.h"

namespace vudodu::gui::testing {
namespace {

using teletext::PageId;

// Upper bound for Viewer::Scan to wait for ScanFinished; a scan that has already reported
// finishing returns at once, so the full minute is spent only when a scan hangs or runs very
// slowly.
constexpr int kScanTimeoutMs = 60'000;

// Finds a descendant widget by object name and type. A missing control yields null plus a warning
// naming it, so a renamed control is named in the test log; callers dereference the result without
// checking it.
template <typename T = QPushButton>
T* Control(const QWidget* window, const char* name) {
    T* control = window->findChild<T*>(QLatin1String(name));
    if (!control) qWarning("no control %s", name);
    return control;
}

// A main window opened on one recording, with its ZI-Dodo window shown by a click on the TSInfo
// button. Window and Panel are looked up after the click and stay null if it made no window, which
// tests check with QVERIFY before going on.
struct Viewer {
    // Main is built in the initialiser list before the body runs, so the click and the lookups act
    // on a complete main window that already holds the recording from its command line.
    explicit Viewer(const std::string& recording, const TestFolder& folder)
        : Main(MakeMainForm(folder, {"vudodu", recording})) {
        Control(Main.get(), "TSInfoButton")->click();
        Window = Main->findChild<TTSInfoForm*>();
        Panel = Window ? Window->findChild<TeletextPanel*>() : nullptr;
    }
    // The spy is attached before the click, so a ScanFinished emitted while the click is still
    // being handled is counted too. Only when none has come yet does it wait, up to
    // kScanTimeoutMs. It returns false on a timeout, which the tests turn into a failure with
    // QVERIFY.
    bool Scan() const {
        QSignalSpy finished(Window, &TTSInfoForm::ScanFinished);
        QTest::mouseClick(Control(Window, "RefreshButton"), Qt::LeftButton);
        return finished.count() > 0 || finished.wait(kScanTimeoutMs);
    }
    QLineEdit* Entry() const { return Control<QLineEdit>(Window, "PageNumberEdit"); }
    // The text of the composed rows on show.
    QString PageText() const {
        // Without a composed page, for instance while Halt kept arriving pages off the view, the
        // text is empty.
        const teletext::ComposedPage* page = Panel->View().Page();
        if (!page) return {};
        QString text;
        // Rows 0 through LastRow inclusive are each turned into text from column 0 and ended with
        // a newline, so a page whose LastRow is 24 yields 25 lines.
        for (int row = 0; row <= page->LastRow; ++row)
            text += FromUtf16(teletext::RowText(teletext::RowColumns(page->Grid, static_cast<std::size_t>(row)), 0)) + u'\n';
        return text;
    }
    // Owns the main window. Window and Panel are found beneath it, so they are destroyed with it
    // and must not be used once Main is reset.
    std::unique_ptr<TMainForm> Main;
    TTSInfoForm* Window = nullptr;
    TeletextPanel* Panel = nullptr;
};

// Copies a capture of the shared test data into the test's own folder, so the test works on a
// copy. It returns an empty string when the source is absent or the copy fails, and the callers
// turn that into QSKIP.
std::string CopyOfSharedCapture(const TestFolder& folder, const char* name) {
    const QString source = QStringLiteral(VUDODU_SHARED_TESTDATA "/") + QLatin1String(name);
    if (!QFile::exists(source)) return {};
    const QString copy = folder.File(QLatin1String(name));
    return QFile::copy(source, copy) ? ToUtf8(copy) : std::string{};
}

// Writes the generated full teletext service to voll.ts in the folder and returns its UTF-8 path;
// an empty string means the file could not be opened for writing.
std::string WriteFullService(const TestFolder& folder) {
    const std::string path = folder.Utf8(QStringLiteral("voll.ts"));
    const samplegen::Bytes stream = samplegen::MakeFullTeletextStream();
    QFile file(FromUtf8(path));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size()));
    return path;
}

// A recording whose teletext carries page 100 and one subtitle page with a
// row of text, sent over and over.
std::string WriteSubtitleStream(const TestFolder& folder, const QString& name, std::uint16_t subtitlePage) {
    samplegen::SampleStreamSpec spec;
    spec.Packets = 3000;
    // The magazine is the high byte of the page number, with 0 standing for magazine 8: 0x889
    // gives 8, 0x777 gives 7, and a page 0x0xx would also give 8.
    const unsigned magazine = (subtitlePage >> 8) == 0 ? 8 : subtitlePage >> 8;
    using namespace samplegen::control;
    // First the header and row 1 of page 100, then the header of the subtitle page flagged
    // subtitle and erase, then row 22 in the subtitle page's magazine, so the word Untertitel
    // lands on that subtitle page.
    for (const samplegen::TeletextFieldBytes& field :
         {samplegen::HeaderField(0x100, 0, 0, "Start"), samplegen::RowField(1, 1, "Seite 100"),
          samplegen::HeaderField(subtitlePage, 0, kSubtitle | kErase, ""),
          samplegen::RowField(magazine, 22, "Untertitel")})
        spec.TeletextFields.emplace_back(field.begin(), field.end());
    // The stream is handed to WriteFileInPieces through a sink, and the finished path is returned
    // for the Viewer's command line.
    const std::string path = folder.Utf8(name);
    samplegen::WriteFileInPieces(path, [&spec](const samplegen::PieceSink& sink) { WriteSampleStream(spec, sink); });
    return path;
}

// The search's questions answered as the test says, the texts kept.
struct Answers {
    // Installs two callbacks on the panel: the first records each yes/no question and gives the
    // fixed answer, the second records plain notices. Both capture this, so an Answers must stay
    // alive through every search it answers; the tests keep it in scope around each key press.
    explicit Answers(TeletextPanel& panel, bool yes) {
        panel.SetQuestions({[this, yes](const QString& text) {
                                Asked << text;
                                return yes;
                            },
                            [this](const QString& text) { Told << text; }});
    }
    // Questions and notices in the order the search produced them, compared as whole lists.
    QStringList Asked, Told;
};

// The question a forward search asks when it reaches the last page without a hit; the tests
// compare whole texts, so any change of wording fails them.
const QString kWrapToStart = QStringLiteral(
    "Das Ende der Teletextseiten wurde erreicht. Zu suchender Text wurde nicht gefunden. Soll der Suchvorgang am "
    "Anfang fortgesetzt werden?");
// The matching question of a backward search that reaches the first page without a hit.
const QString kWrapToEnd = QStringLiteral(
    "Der Anfang der Teletextseiten wurde erreicht. Zu suchender Text wurde nicht gefunden. Soll der Suchvorgang am "
    "Ende fortgesetzt werden?");
// The notice given once a search has gone over all pages without finding the text.
const QString kNotFound = QStringLiteral(
    "Der Suchvorgang innerhalb der Teletextseiten ist abgeschlossen. Das gesuchte Element konnte nicht gefunden "
    "werden.");

class TeletextViewerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs only when the shared capture test-012.ts is there. Subtitles are followed from before
    // the scan, so when it ends page 889 is on show with its two French lines, and the teletext
    // status bar counts the store's entries.
    void subtitlesAreFollowedWhileTheScanRuns() {
        TestFolder folder;
        const std::string capture = CopyOfSharedCapture(folder, "test-012.ts");
        if (capture.empty()) QSKIP("test-012.ts of the shared test data is not there");
        Viewer viewer(capture, folder);
        QVERIFY(viewer.Panel);
        QTest::mouseClick(Control(viewer.Window, "SubtitleButton"), Qt::LeftButton);
        QVERIFY(viewer.Scan());
        QCOMPARE(viewer.Panel->PageOnShow().Page, 0x889);
        // The entry may carry a subcode after the page number, so only its first three characters
        // are compared.
        QCOMPARE(viewer.Entry()->text().left(3), QStringLiteral("889"));
        const QString text = viewer.PageText();
        QVERIFY2(text.contains(QStringLiteral("Vous croyez ?")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Il hurlait à pleins poumons.")), qPrintable(text));
        // The store's lock is taken here and held to the end of the test, covering the read of
        // EntryCount for the comparison with the status bar.
        const auto lock = viewer.Window->TeletextStore().Lock();
        QCOMPARE(Control<QStatusBar>(viewer.Window, "TeletextStatusBar")->currentMessage(),
                 QStringLiteral("Cache: %1 Zeilen").arg(viewer.Window->TeletextStore().EntryCount()));
    }

    // Subtitles of one recording (889), then of another (777), then of the
    // first again: what is followed comes from the scan on show.
    void followingSubtitlesFollowsTheRecordingOnShow() {
        TestFolder folder;
        const std::string first = WriteSubtitleStream(folder, QStringLiteral("erste.ts"), 0x889);
        const std::string second = WriteSubtitleStream(folder, QStringLiteral("zweite.ts"), 0x777);
        Viewer viewer(first, folder);
        QVERIFY(viewer.Scan());
        // After the first recording's scan the followed subtitle page is set automatically to 889,
        // subcode 0.
        QCOMPARE(viewer.Panel->Follow().Subtitles.Page, (PageId{0x889, 0}));

        // Loads another recording through the main window's command-line handling, reopens the
        // same ZI-Dodo window and scans it; the Viewer's Window and Panel pointers stay valid
        // throughout.
        const auto scanOf = [&viewer](const std::string& recording) {
            viewer.Main->ProcessCommandLine(std::vector<std::string>{"vudodu", recording});
            Control(viewer.Main.get(), "TSInfoButton")->click();
            return viewer.Scan();
        };
        QVERIFY(scanOf(second));
        QCOMPARE(viewer.Panel->Follow().Subtitles.Page, (PageId{0x777, 0}));
        QVERIFY(scanOf(first));
        // The click makes the panel follow subtitles, and the page it shows is the one from the
        // latest scan, not the 777 of the scan before.
        QTest::mouseClick(Control(viewer.Window, "SubtitleButton"), Qt::LeftButton);
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x889, 0}));
        QCOMPARE(viewer.Entry()->text(), QStringLiteral("889"));
        QVERIFY2(viewer.PageText().contains(QStringLiteral("Untertitel")), qPrintable(viewer.PageText()));

        // The same recording scanned again chooses afresh as well.
        QVERIFY(viewer.Scan());
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x889, 0}));

        // A page chosen in the menu that the next scan does not carry gives way to "Auto".
        QVERIFY(scanOf(second));
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x777, 0}));
        // Taken by reference, so the changes below and the checks after the next scan act on the
        // panel's own state.
        teletext::FollowedPage& subtitles = viewer.Panel->Follow().Subtitles;
        // Turning Automatic off and naming 777 stands for a menu choice. The first recording
        // carries no page 777, so its scan turns Automatic back on and picks 889.
        subtitles.Automatic = false;
        subtitles.Page = {0x777, 0};
        QVERIFY(scanOf(first));
        QVERIFY(subtitles.Automatic);
        QCOMPARE(subtitles.Page, (PageId{0x889, 0}));
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x889, 0}));
        QCOMPARE(viewer.Entry()->text(), QStringLiteral("889"));
    }

    // With Halt pressed before the scan, arriving pages neither compose a view nor enter the
    // history, and the initial page 100 stays on show.
    void withHaltOnArrivingPagesDoNotChangeTheView() {
        TestFolder folder;
        const std::string capture = CopyOfSharedCapture(folder, "test-012.ts");
        if (capture.empty()) QSKIP("test-012.ts of the shared test data is not there");
        Viewer viewer(capture, folder);
        QTest::mouseClick(Control(viewer.Window, "SubtitleButton"), Qt::LeftButton);
        QTest::mouseClick(Control(viewer.Window, "HaltButton"), Qt::LeftButton);
        QVERIFY(viewer.Scan());
        QCOMPARE(viewer.Panel->View().Page(), nullptr);
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x100, 0}));
        QVERIFY(viewer.Panel->History().Entries().empty());

        // Without Halt the same scan shows page 100, then the subtitles.
        QTest::mouseClick(Control(viewer.Window, "HaltButton"), Qt::LeftButton);
        QVERIFY(viewer.Scan());
        QCOMPARE(viewer.Panel->PageOnShow().Page, 0x889);
        QVERIFY(viewer.Panel->View().Page());
    }

    // Each row gives the page entered, a key with modifiers pressed in the entry, and the page the
    // entry shows afterwards. Three characters name a page, seven add a four-digit subcode; the
    // rows expect pages from 100 to 8EE and page 105 with subpages 1 to 3.
    void keysOfThePageEntryStepThroughTheStore_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shown");
        // Modifiers are kept as ints to fit the int column and turned back into KeyboardModifiers
        // when the key is sent.
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        // Adds one data row, turning the Latin-1 page texts into QString.
        const auto row = [](const char* name, const char* start, int key, int modifiers, const char* shown) {
            QTest::newRow(name) << QString::fromLatin1(start) << key << modifiers << QString::fromLatin1(shown);
        };
        row("PageUp to its magazine's start", "150", Qt::Key_PageUp, none, "100");
        row("PageUp wraps to the last magazine", "100", Qt::Key_PageUp, none, "800");
        row("Ctrl+PageUp first page", "4A5", Qt::Key_PageUp, ctrl, "100");
        row("PageDown next magazine", "150", Qt::Key_PageDown, none, "200");
        row("Ctrl+PageDown last page", "150", Qt::Key_PageDown, ctrl, "8EE");
        row("Up previous page", "106", Qt::Key_Up, none, "105");
        row("Up wraps", "100", Qt::Key_Up, none, "8EE");
        row("Ctrl+Up previous version", "1050002", Qt::Key_Up, ctrl, "1050001");
        row("Down skips subpages", "1050001", Qt::Key_Down, none, "106");
        row("Ctrl+Down next version", "1050001", Qt::Key_Down, ctrl, "1050002");
        row("Left wraps to the last subpage", "1050001", Qt::Key_Left, none, "1050003");
        row("Right next subpage", "1050002", Qt::Key_Right, none, "1050003");
        row("Right wraps to the first", "1050003", Qt::Key_Right, none, "1050001");
        row("Home first subpage", "1050003", Qt::Key_Home, none, "1050001");
        row("End last subpage", "1050001", Qt::Key_End, none, "1050003");
        row("Ctrl+Home page 100", "3A5", Qt::Key_Home, ctrl, "100");
        row("Ctrl+End last page", "3A5", Qt::Key_End, ctrl, "8EE");
        row("F9 red: previous page", "150", Qt::Key_F9, none, "149");
        row("F10 green: next page", "150", Qt::Key_F10, none, "151");
        row("F11 yellow: previous version", "1050002", Qt::Key_F11, none, "1050001");
        row("F12 cyan: next version", "1050002", Qt::Key_F12, none, "1050003");
        // Enter on a page the store lacks shows the nearest existing page at or after it (1A0
        // gives 1A5), and with Shift the nearest at or before it (199).
        row("Enter at or after", "1A0", Qt::Key_Return, none, "1A5");
        row("Shift+Enter at or before", "1A0", Qt::Key_Return, shift, "199");
    }

    // Uses the shared full service, so each row first shows its own start page rather than relying
    // on where the previous row left off.
    void keysOfThePageEntryStepThroughTheStore() {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, shown);
        Viewer& viewer = FullService();
        // EnteredPage parses the typed form, so "1050002" becomes page 0x105 with subcode 2 and
        // "150" page 0x150 with subcode 0.
        viewer.Panel->ShowPage(teletext::EnteredPage(ToUtf8(start)));
        QCOMPARE(viewer.Entry()->text(), start);
        QTest::keyClick(viewer.Entry(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(viewer.Entry()->text(), shown);
        QCOMPARE(viewer.Panel->PageOnShow(), teletext::EnteredPage(ToUtf8(shown)));
        // Subcode 0 shows the page's first version.
        QVERIFY(viewer.Panel->View().Page());
        // Only the page numbers are compared: PageOnShow may carry subcode 0 while the composed
        // page carries the subcode of its first version.
        QCOMPARE(viewer.Panel->View().Page()->Page.Page, viewer.Panel->PageOnShow().Page);
    }

    // Fewer than three characters change nothing, the third shows page 3A5 at once, and seven
    // characters choose a subcode as well.
    void typingThreeOrSevenCharactersShowsThePage() {
        Viewer& viewer = FullService();
        viewer.Panel->ShowPage({0x100, 0});
        QLineEdit* entry = viewer.Entry();
        // Selecting all makes the typed characters replace the number shown instead of being added
        // to it.
        entry->selectAll();
        QTest::keyClicks(entry, QStringLiteral("3A"));
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x100, 0}));
        QTest::keyClicks(entry, QStringLiteral("5"));
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x3A5, 0}));
        // The generated pages begin with their seven-character number, then VUDodu and the page
        // number, which shows which page was composed.
        QVERIFY(viewer.PageText().startsWith(QStringLiteral("3A50000 VUDodu 3A5")));
        entry->selectAll();
        QTest::keyClicks(entry, QStringLiteral("6050002"));
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x605, 2}));
        QVERIFY(viewer.PageText().startsWith(QStringLiteral("6050002 VUDodu 605")));
        // Escape empties the entry and leaves the page on show.
        QTest::keyClick(entry, Qt::Key_Escape);
        QCOMPARE(entry->text(), QString());
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x605, 2}));
    }

    // A leading asterisk makes Return search for the rest of the entry. The cases show the search
    // ignoring case (vudodu 3a5 finds 3A5), one question on reaching the end, and the notice only
    // when the wrap is accepted and still finds nothing.
    void searchFindsAndAsksAtTheEnd() {
        Viewer& viewer = FullService();
        struct Case {
            const char* Name;
            PageId From;
            const char* Entry;
            bool Yes;
            PageId Shown;
            QStringList Asked, Told;
        };
        const Case cases[] = {
            {"found ahead", {0x150, 0}, "*VUDodu 3A5", true, {0x3A5, 0}, {}, {}},
            {"found after wrapping", {0x500, 0}, "*vudodu 3a5", true, {0x3A5, 0}, {kWrapToStart}, {}},
            {"wrap declined", {0x500, 0}, "*vudodu 3a5", false, {0x500, 0}, {kWrapToStart}, {}},
            {"not found", {0x150, 0}, "*kein solcher Text", true, {0x150, 0}, {kWrapToStart}, {kNotFound}},
            {"not found, declined", {0x150, 0}, "*kein solcher Text", false, {0x150, 0}, {kWrapToStart}, {}},
        };
        // Each case shows its start page and installs a fresh Answers before its search, so no
        // callback of an earlier case is ever called.
        for (const Case& c : cases) {
            viewer.Panel->ShowPage(c.From);
            Answers answers(*viewer.Panel, c.Yes);
            viewer.Entry()->setText(QLatin1String(c.Entry));
            QTest::keyClick(viewer.Entry(), Qt::Key_Return);
            // QVERIFY2 carries the case name, so a failing case is named in the log.
            QVERIFY2(viewer.Panel->PageOnShow() == c.Shown, c.Name);
            QVERIFY2(answers.Asked == c.Asked, c.Name);
            QVERIFY2(answers.Told == c.Told, c.Name);
        }
        // F3 goes on with the last search; Shift+F3 searches backwards.
        viewer.Panel->ShowPage({0x100, 0});
        // The text is found only on 1A5. Searching backwards from there, Shift+F3 reaches the
        // first page, asks kWrapToEnd, finds no other page and tells kNotFound, leaving 1A5 on
        // show.
        Answers answers(*viewer.Panel, true);
        viewer.Entry()->setText(QStringLiteral("*VUDodu 1A5"));
        QTest::keyClick(viewer.Entry(), Qt::Key_Return);
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x1A5, 0}));
        QTest::keyClick(viewer.Entry(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(answers.Asked, QStringList{kWrapToEnd});
        QCOMPARE(answers.Told, QStringList{kNotFound});
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x1A5, 0}));
    }

    void clicksOnPageNumbersAndColouredKeys() {
        TestFolder folder;
        // A viewer of its own rather than the shared one, because the test adds a page to the
        // store.
        Viewer viewer(WriteFullService(folder), folder);
        QVERIFY(viewer.Scan());
        teletext::PageStore& store = viewer.Window->TeletextStore();
        const PageId page{0x2F0, 0};
        // Page 2F0 is stored by hand, a header and row 5 holding words, a three-digit number and a
        // four-digit number, so each kind can be hovered and clicked.
        store.StoreHeader(page, {}, samplegen::HeaderField(page.Page, 0, 0, "Klickseite"));
        // With the leading space, columns 1 to 5 hold Sport, 7 to 9 hold 301, 11 to 13 hold und
        // and 15 to 18 hold 1234; the probes below aim at these columns of row 5.
        store.StorePacket(page, 5, samplegen::RowField(2, 5, " Sport 301 und 1234"));
        viewer.Panel->ShowPage(page);
        const auto* view = Control<TeletextPageView>(viewer.Window, "TeletextRichEdit");
        // Points are cell centres, column times width plus half a width; with 12-pixel-wide cells,
        // column 8 lies at x 102.
        const QSize cell = view->CellSize();
        // Shows the page again before every click, since a hit on a number switches to another
        // page.
        const auto click = [&](int row, int column) {
            viewer.Panel->ShowPage(page);
            QTest::mouseClick(const_cast<TeletextPageView*>(view), Qt::LeftButton, {},
                              QPoint(column * cell.width() + cell.width() / 2, row * cell.height() + cell.height() / 2));
            return viewer.Panel->PageOnShow();
        };
        // Sends a plain mouse move without buttons and reads the view's cursor: a pointing hand
        // marks a place that a click would follow.
        const auto handOver = [&](int row, int column) {
            viewer.Panel->ShowPage(page);
            const QPointF at(column * cell.width() + cell.width() / 2, row * cell.height() + cell.height() / 2);
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(const_cast<TeletextPageView*>(view), &move);
            return view->cursor().shape() == Qt::PointingHandCursor;
        };
        QVERIFY(handOver(5, 7));
        QVERIFY(!handOver(5, 17));
        // In row 24 column 12 lies over a coloured key, while row 3 at the same column is plain
        // text.
        QVERIFY(handOver(24, 12));
        QVERIFY(!handOver(3, 12));
        // Column 8 falls on the 8 of 301, so the click shows page 301.
        QCOMPARE(click(5, 8), (PageId{0x301, 0}));
        QCOMPARE(click(5, 16), page);              // four digits are no page number
        QCOMPARE(click(5, 3), page);               // a word
        QCOMPARE(click(24, 3), (PageId{0x2EE, 0}));  // red key: the previous page
        QCOMPARE(click(24, 12), (PageId{0x300, 0})); // green key: the next page
    }

    // A notch is 120 units. Negative y steps to the next page and positive y to the previous one,
    // and half notches add up until a step is made. Shift jumps to the last page. Negative x moves
    // to the next subpage, positive x to the previous one, wrapping around.
    void theWheelStepsPagesHalvesAndSubpages() {
        Viewer& viewer = FullService();
        auto* view = Control<TeletextPageView>(viewer.Window, "TeletextRichEdit");
        // Builds the wheel event by hand with the given angle at a fixed point inside the view and
        // returns the page shown afterwards.
        const auto turn = [&](QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            const QPointF at(10, 10);
            QWheelEvent event(at, view->mapToGlobal(at), {}, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &event);
            return viewer.Panel->PageOnShow();
        };
        viewer.Panel->ShowPage({0x150, 0});
        QCOMPARE(turn({0, -120}), (PageId{0x151, 0}));  // towards the user: the next page
        QCOMPARE(turn({0, 60}), (PageId{0x151, 0}));    // half a notch does nothing yet
        // The second half notch completes the notch, and the previous page 150 returns.
        QCOMPARE(turn({0, 60}), (PageId{0x150, 0}));
        // Shift with a notch towards the user jumps to the last page, 8EE.
        QCOMPARE(turn({0, -120}, Qt::ShiftModifier), (PageId{0x8EE, 0}));
        viewer.Panel->ShowPage({0x105, 1});
        QCOMPARE(turn({-120, 0}), (PageId{0x105, 2}));  // to the right: the next subpage
        QCOMPARE(turn({120, 0}), (PageId{0x105, 1}));
        QCOMPARE(turn({120, 0}), (PageId{0x105, 3}));   // wraps to the last

        // In the enlarged view a notch first turns to the other half.
        viewer.Panel->ShowPage({0x150, 0});
        // The first click enlarges the upper half of the page.
        QTest::mouseClick(Control(viewer.Window, "DoubleHeightButton"), Qt::LeftButton);
        QCOMPARE(viewer.Panel->View().View().Gross, teletext::GrossView::UpperHalf);
        QCOMPARE(turn({0, -120}), (PageId{0x150, 0}));
        QCOMPARE(viewer.Panel->View().View().Gross, teletext::GrossView::LowerHalf);
        QCOMPARE(turn({0, -120}), (PageId{0x151, 0}));
        QCOMPARE(viewer.Panel->View().View().Gross, teletext::GrossView::UpperHalf);
        // Two more clicks end with the enlargement off and the button unchecked again.
        QTest::mouseClick(Control(viewer.Window, "DoubleHeightButton"), Qt::LeftButton);
        QTest::mouseClick(Control(viewer.Window, "DoubleHeightButton"), Qt::LeftButton);
        QCOMPARE(viewer.Panel->View().View().Gross, teletext::GrossView::Off);
        QVERIFY(!Control(viewer.Window, "DoubleHeightButton")->isChecked());
    }

    // Shows 100, 200 and 300 in turn, then drives the history and other commands through keys sent
    // to the window, reading the entry after each.
    void historyIndexAndTestPage() {
        Viewer& viewer = FullService();
        viewer.Panel->ShowPage({0x100, 0});
        viewer.Panel->ShowPage({0x200, 0});
        viewer.Panel->ShowPage({0x300, 0});
        // Sends a key to the ZI-Dodo window itself rather than to the entry and returns the
        // entry's text afterwards.
        const auto command = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(viewer.Window, key, modifiers);
            return viewer.Entry()->text();
        };
        QCOMPARE(command(Qt::Key_Back), QStringLiteral("200"));
        QCOMPARE(command(Qt::Key_Forward), QStringLiteral("300"));
        QCOMPARE(command(Qt::Key_Forward), QString());  // nothing ahead: the entry is emptied
        QCOMPARE(command(Qt::Key_HomePage), QStringLiteral("100"));
        QCOMPARE(command(Qt::Key_Favorites), QStringLiteral("300"));
        // Stop checks the Halt button and Refresh unchecks it again.
        command(Qt::Key_Stop);
        QVERIFY(Control(viewer.Window, "HaltButton")->isChecked());
        command(Qt::Key_Refresh);
        QVERIFY(!Control(viewer.Window, "HaltButton")->isChecked());
        // The mouse back button works like Key_Back: after Favorites showed 300, it returns to
        // 100.
        QTest::mouseClick(viewer.Window, Qt::BackButton, {}, QPoint(5, 5));
        QCOMPARE(viewer.Entry()->text(), QStringLiteral("100"));

        // Without an index link or packet 8/30 the index is page 100.
        viewer.Panel->ShowPage({0x456, 0});
        QTest::mouseClick(Control(viewer.Window, "IndexButton"), Qt::LeftButton);
        QCOMPARE(viewer.Panel->PageOnShow(), (PageId{0x100, 0}));

        // The Test button shows the internal test page 8FF with subcode 3000 and sets the view's
        // Test flag; a second click clears the flag.
        QTest::mouseClick(Control(viewer.Window, "TestButton"), Qt::LeftButton);
        QCOMPARE(viewer.Entry()->text(), QStringLiteral("8FF3000"));
        QVERIFY(viewer.PageText().contains(QStringLiteral("Interne Testseite")));
        QVERIFY(viewer.Panel->View().View().Test);
        QTest::mouseClick(Control(viewer.Window, "TestButton"), Qt::LeftButton);
        QVERIFY(!viewer.Panel->View().View().Test);
    }

    // The timer fires only when an event loop runs, here the one of the menu the signal opens. It
    // reads the popup's action texts, marking disabled ones with " (aus)", and closes the popup so
    // the emit returns with entries filled; with no popup the list stays empty.
    void rightClicksOpenTheFollowAndPidMenus() {
        Viewer& viewer = FullService();
        const auto menuOf = [&](const char* button) {
            QStringList entries;
            QTimer::singleShot(0, [&entries] {
                QWidget* popup = QApplication::activePopupWidget();
                if (!popup) return;
                for (const QAction* action : popup->actions())
                    entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (aus)"));
                popup->close();
            });
            auto* control = Control(viewer.Window, button);
            // Emitting the signal directly stands for a right click on the button.
            Q_EMIT control->customContextMenuRequested(QPoint(5, 5));
            return entries;
        };
        // The full service has no subtitle or newsflash pages, so those menus offer Auto and a
        // disabled note only; the teletext menu lists PID 512 besides Auto.
        QCOMPARE(menuOf("SubtitleButton"),
                 Strings({"&Auto", "(Keine Untertitel verfügbar) (aus)"}));
        QCOMPARE(menuOf("NewsflashButton"),
                 Strings({"&Auto", "A&lle", "(Keine Schlagzeilen verfügbar) (aus)"}));
        QCOMPARE(menuOf("TeletextButton"), Strings({"&Auto", "PID 512"}));
    }

    // Mix and "UT ausstanzen" let the desktop through the page view: the
    // window is created translucent, and in its own image a cell of the page
    // without background (for boxed subtitles: outside the boxes) has alpha 0
    // while the rest of the window stays opaque. Where the desktop cannot
    // show it, the cell is black and the status bar says why.
    void mixAndBoxedSubtitlesSeeThroughTheWindow_data() {
        // Each row names the toggle to press and the page to show while it is on.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("page");
        QTest::newRow("Mix") << QStringLiteral("MixButton") << 0x100;
        // The subtitle page of the sample service, its text boxed in row 22.
        QTest::newRow("UT ausstanzen") << QStringLiteral("AllowBoxing") << 0x888;
    }

    void mixAndBoxedSubtitlesSeeThroughTheWindow() {
        QFETCH(QString, control);
        QFETCH(int, page);
        TestFolder folder;
        // The recording is written in its own block, so the QFile is closed before the main window
        // reads it.
        const std::string recording = folder.Utf8(QStringLiteral("beispiel.ts"));
        {
            const samplegen::Bytes stream = samplegen::MakeTeletextStream();
            QFile file(FromUtf8(recording));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size()));
        }
        Viewer viewer(recording, folder);
        QVERIFY(viewer.Panel);
        QVERIFY(viewer.Scan());
        TTSInfoForm* window = viewer.Window;
        QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
        viewer.Panel->ShowPage({static_cast<std::uint16_t>(page), 0});
        const TeletextPageView& view = viewer.Panel->View();
        const teletext::ComposedPage* composed = view.Page();
        QVERIFY(composed);
        QCOMPARE(composed->Page.Page, static_cast<std::uint16_t>(page));
        // Only the subtitle page 888 is composed as boxed.
        QCOMPARE(composed->Boxed, page == 0x888);
        // A blank cell of normal size in the middle of the page, outside any box.
        std::optional<QPoint> blank;
        // The first cell in rows 10 to 19 and columns 5 to 34 that is blank, of normal size, not
        // covered by a larger neighbour and outside any box is chosen; its centre, mapped into
        // window coordinates, is the pixel probed below.
        for (int row = 10; row < 20 && !blank; ++row)
            for (int column = 5; column < 35 && !blank; ++column) {
                const teletext::TeletextCell& cell =
                    composed->Grid.At(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
                if (cell.Glyph == u' ' && cell.Size == teletext::CellSize::Normal && !cell.Covered && !cell.Boxed)
                    blank = view.mapTo(window, CellRect(column, row, view.View(), view.CellSize()).center());
            }
        QVERIFY(blank);
        auto* toggle = window->findChild<QAbstractButton*>(control);
        QVERIFY(toggle);
        const QPoint button = Control(window, "RefreshButton")->geometry().center();
        // Grabs the whole window into a fresh image each time and reads the alpha at a window
        // point. The Refresh button's centre serves as a point outside the page view that must
        // stay opaque.
        const auto alphaAt = [window](QPoint at) { return qAlpha(window->grab().toImage().pixel(at)); };
        const auto seeThroughNote = window->findChild<QLabel*>(QStringLiteral("SeeThroughNote"));
        QVERIFY(seeThroughNote);
        QCOMPARE(alphaAt(*blank), 255);  // off: the page is opaque

        // Its destructor gives the desktop query back to the real display even when a failing
        // check returns from the test early.
        struct AskTheDesktopAgain {
            ~AskTheDesktopAgain() { OverrideDesktopTranslucency(std::nullopt); }
        } reset;
        OverrideDesktopTranslucency(true);  // whatever the display the tests run on
        QTest::mouseClick(toggle, Qt::LeftButton);
        // With translucency assumed, the blank cell is fully transparent while the rest of the
        // window stays opaque and the note stays hidden.
        QVERIFY(view.SeeThroughShown());
        QCOMPARE(alphaAt(*blank), 0);
        QCOMPARE(alphaAt(button), 255);
        QVERIFY(seeThroughNote->isHidden());
        Shot(window, qPrintable(QStringLiteral("see_through_%1").arg(control)));

        // A desktop without compositing: black, and the reason in the status bar.
        OverrideDesktopTranslucency(false);
        // Two clicks switch the effect off and on again, so it is applied anew under the
        // overridden answer.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTest::mouseClick(toggle, Qt::LeftButton);
        Shot(window, qPrintable(QStringLiteral("without_compositing_%1").arg(control)));
        const QRgb fallback = window->grab().toImage().pixel(*blank);
        QCOMPARE(qAlpha(fallback), 255);
        // Black means full alpha with red, green and blue all zero.
        QCOMPARE(qRed(fallback) + qGreen(fallback) + qBlue(fallback), 0);
        QVERIFY(!seeThroughNote->isHidden());
        QCOMPARE(seeThroughNote->text(), QStringLiteral("Kein Compositing-Manager: schwarz statt durchsichtig"));
        // Switching the effect off hides the note again.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(seeThroughNote->isHidden());
    }

    // Five lists and five check boxes are changed in one window, which is then closed and
    // destroyed; a second Viewer on the same folder must show every choice again.
    void choicesAreKeptAcrossARestart() {
        TestFolder folder;
        const std::string path = WriteFullService(folder);
        struct ListChoice {
            const char* Name;
            QString DefaultText;
            int Chosen;
        };
        // Each entry gives the list's object name, the text it shows by default and the index then
        // chosen.
        const ListChoice lists[] = {
            {"PresentationLevelComboBox", QStringLiteral("Level 3.5"), 1},
            {"EncodingModeComboBox", QStringLiteral("Vorgabe"), 1},
            {"DefaultEncodingGroupComboBox", QStringLiteral("Westeuropäisch"), 4},
            {"DefaultG0G2EncodingComboBox", QStringLiteral("Automatisch"), 7},
            {"SecondG0EncodingComboBox", QStringLiteral("Kein zweiter G0-Zeichensatz"), 3},
        };
        const char* boxes[] = {"PersianEncoding", "JoinArabicTailFragment", "NoBreakSpace", "AllowBoxing",
                               "TeletextLayout"};
        QStringList chosenTexts;
        {
            Viewer viewer(path, folder);
            for (const ListChoice& list : lists) {
                auto* combo = Control<QComboBox>(viewer.Window, list.Name);
                QCOMPARE(combo->currentText(), list.DefaultText);
                combo->setCurrentIndex(list.Chosen);
                // setCurrentIndex alone does not emit activated, which Qt emits only for user
                // choices, so the test emits it to make the window react as to a user's pick.
                Q_EMIT combo->activated(list.Chosen);
                // The chosen text is recorded instead of spelled out, so the check after the
                // restart does not depend on the lists' wording.
                chosenTexts << combo->currentText();
            }
            for (const char* box : boxes) {
                QCOMPARE(BoxText(viewer.Window, QLatin1String(box)), QStringLiteral("[ ]"));
                QTest::mouseClick(Control<QCheckBox>(viewer.Window, box), Qt::LeftButton);
            }
            // The options follow at once: no-break spaces in the text of the page.
            QVERIFY(viewer.Window->ViewerOptions().Has(teletext::kOptionNoBreakSpace));
            // Closing stores the choices; the block's end then destroys the main window before the
            // second Viewer starts.
            viewer.Window->close();
        }
        Viewer again(path, folder);
        // chosenTexts was filled in the order of lists, so index i matches list i.
        for (std::size_t i = 0; i < std::size(lists); ++i)
            QCOMPARE(Control<QComboBox>(again.Window, lists[i].Name)->currentText(), chosenTexts[static_cast<qsizetype>(i)]);
        for (const char* box : boxes) QCOMPARE(BoxText(again.Window, QLatin1String(box)), QStringLiteral("[x]"));
        // Index 1 of the presentation level list is Level 1.5, and the restored options carry it.
        QCOMPARE(again.Window->ViewerOptions().Level, teletext::PresentationLevel::Level15);
    }

    // The shared viewer is destroyed before its folder, so the recording is released before the
    // folder goes.
    void cleanupTestCase() { fullService_.reset(); fullFolder_.reset(); }

private:
    // The generated full service, scanned once for the tests that only browse it.
    Viewer& FullService() {
        if (!fullService_) {
            fullFolder_ = std::make_unique<TestFolder>();
            fullService_ = std::make_unique<Viewer>(WriteFullService(*fullFolder_), *fullFolder_);
            if (!fullService_->Scan()) qWarning("the scan of the full service did not end");
        }
        return *fullService_;
    }
    // Declared before fullService_, so at destruction the viewer is destroyed first, the same
    // order cleanupTestCase uses.
    std::unique_ptr<TestFolder> fullFolder_;
    std::unique_ptr<Viewer> fullService_;
};

}  // namespace

// Runs every test slot of TeletextViewerTest with the given arguments and returns qExec's result,
// 0 when all pass.
int RunTeletextViewerTests(int argc, char** argv) {
    TeletextViewerTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "teletext_viewer_test.moc"
