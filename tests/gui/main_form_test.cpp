// The main window as a user works with it: opening files, dropping folders,
// browsing, the boxes of every group, the text mode and the settings.
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "display/describe_recording.h"
#include "dvb/encoding_catalogue.h"
#include "gui_test_support.h"
#include "platform/locale_format.h"
#include "qt/qt_text.h"
#include "settings/ini_file.h"
#include "settings/typed_store.h"

namespace vudodu::gui::testing {
namespace {

using samplegen::MakeSample;
using samplegen::SampleHeader;

// Returns the text of the label named FileCount; the tests expect "Datei n von m" with a current
// entry and an empty string when the list is empty.
QString Counter(const TMainForm& form) { return form.findChild<QLabel*>(QStringLiteral("FileCount"))->text(); }

// Looks up one of the navigator's tool buttons by its object name, such as "NavigatorNext".
QToolButton* Navigator(const TMainForm& form, const char* name) {
    return form.findChild<QToolButton*>(QLatin1String(name));
}

// The enabling of first, prior, next, last and refresh as "10101".
QString NavigatorStates(const TMainForm& form) {
    // The buttons are read in a fixed order, so for the first of three entries "00111" means first
    // and prior are disabled while next, last and refresh are enabled.
    QString states;
    for (const char* name : {"NavigatorFirst", "NavigatorPrior", "NavigatorNext", "NavigatorLast", "NavigatorRefresh"})
        states += Navigator(form, name)->isEnabled() ? u'1' : u'0';
    return states;
}

// Types names into the open dialog and confirms it.
void ChooseFiles(QWidget* modal, const QString& folder, const QStringList& names) {
    // Only a QFileDialog is expected here; QVERIFY fails the test and returns from this helper if
    // the modal widget is something else.
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    dialog->setDirectory(folder);
    // Each name is put in double quotes and the quoted names are joined with spaces, which lets
    // several files, or names with spaces, be chosen at once; Return then accepts the dialog.
    QStringList quoted;
    for (const QString& name : names) quoted << u'"' + name + u'"';
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(quoted.join(u' '));
    QTest::keyClick(name, Qt::Key_Return);
}

void ClickOpenFile(TMainForm& form, const QString& folder, const QStringList& names) {
    // The handler is registered before the click so it can act on the dialog that the click opens.
    WhenModal([&](QWidget* modal) { ChooseFiles(modal, folder, names); });
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("OpenFileButton")), Qt::LeftButton);
}

display::DisplayOptions FormOptions(const TMainForm& form) {
    // Builds the options the window should be using from its own combo boxes, so core can be asked
    // for the same result the window shows.
    display::DisplayOptions options;
    const auto* mode = form.findChild<QComboBox*>(QStringLiteral("TextOwComboBox"));
    const auto* encoding = form.findChild<QComboBox*>(QStringLiteral("TextComboBox"));
    // The mode combo's index is cast straight to dvb::TextMode, so the entries must stay in the
    // enum's order.
    options.TextMode = static_cast<dvb::TextMode>(mode->currentIndex());
    // An index of -1 (no table chosen) leaves Encoding at its default; any other index picks that
    // entry of SelectableEncodings, so the combo must list the encodings in that same order.
    if (encoding->currentIndex() >= 0)
        options.Encoding = &dvb::SelectableEncodings()[static_cast<std::size_t>(encoding->currentIndex())];
    options.DateFormat = platform::UserDateTimeFormat();
    return options;
}

// Every box of every group shows what core computes for the recording.
void ExpectShowsWhatCoreComputes(const TMainForm& form, const QString& recording) {
    // Reads the recording again through core, independently of the window, and compares every
    // group, field, hint, page, preview and the caption with what the window shows.
    recinfo::TRecInfoObject object(ToUtf8(recording));
    const display::RecordingDisplay expected = display::DescribeRecording(object, FormOptions(form));
    // Core always describes nine groups; a different count fails here, before any box is looked
    // at.
    QCOMPARE(expected.Groups.size(), std::size_t{9});
    for (const display::FieldGroup& group : expected.Groups) {
        // Each group is found by its name as the object name of a QGroupBox, and a missing box
        // fails with that name as the message.
        const auto* box = form.findChild<QGroupBox*>(FromUtf8(group.Name));
        QVERIFY2(box, group.Name.c_str());
        QCOMPARE(box->title(), FromUtf16(group.Title));
        for (const display::FieldValue& field : group.Fields) {
            const QString name = FromUtf8(field.Name);
            QString text = FromUtf16(field.Text);
            // For a check box the expected text is a token of its state: "[x]" when checked, "[ ]"
            // when unchecked and "[-]" for any other state.
            if (field.IsCheckBox)
                text = field.Check == display::CheckState::Checked     ? QStringLiteral("[x]")
                       : field.Check == display::CheckState::Unchecked ? QStringLiteral("[ ]")
                                                                       : QStringLiteral("[-]");
            // A memo shows the lines of a text; CR LF is where one ends.
            if (qobject_cast<const QPlainTextEdit*>(box->findChild<QWidget*>(name)))
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // BoxText is compared within the group box only, so a field name used in more than one
            // group is checked in the right place.
            QCOMPARE(BoxText(box, name), text);
            // Only boxes other than check boxes carry the field's hint as their tooltip.
            if (!field.IsCheckBox) QCOMPARE(box->findChild<QWidget*>(name)->toolTip(), FromUtf16(field.Hint));
        }
    }
    // The transponder notebook has to show the page core chose for the recording's kind.
    QCOMPARE(form.findChild<QStackedWidget*>(QStringLiteral("TransponderNotebook"))->currentIndex(),
             static_cast<int>(expected.VisiblePage));
    for (int n = 1; n <= 4; ++n) {
        const QLabel* image = form.findChild<QLabel*>(QStringLiteral("PixelData%1").arg(n));
        // Picture label n has a pixmap exactly when core made at least n previews; with two
        // previews labels 1 and 2 are filled and 3 and 4 are empty.
        QCOMPARE(image->pixmap().isNull(), static_cast<std::size_t>(n) > expected.Previews.size());
    }
    // The caption is core's caption followed by " - KV Info".
    QCOMPARE(form.windowTitle(), FromUtf16(expected.Caption) + QStringLiteral(" - KV Info"));
}

// Checks the cleared state of the window: every line edit empty and without a tooltip, every memo
// empty, every check box partially checked, no picture shown and the first transponder page
// selected.
void ExpectEveryGroupCleared(const TMainForm& form) {
    for (const QGroupBox* group : form.findChildren<QGroupBox*>()) {
        for (const QLineEdit* edit : group->findChildren<QLineEdit*>())
            QVERIFY2(edit->text().isEmpty() && edit->toolTip().isEmpty(), qPrintable(edit->objectName()));
        for (const QPlainTextEdit* memo : group->findChildren<QPlainTextEdit*>())
            QVERIFY2(memo->toPlainText().isEmpty(), qPrintable(memo->objectName()));
        for (const QCheckBox* check : group->findChildren<QCheckBox*>())
            QVERIFY2(check->checkState() == Qt::PartiallyChecked, qPrintable(check->objectName()));
    }
    for (int n = 1; n <= 4; ++n)
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("PixelData%1").arg(n))->pixmap().isNull());
    QCOMPARE(form.findChild<QStackedWidget*>(QStringLiteral("TransponderNotebook"))->currentIndex(), 0);
}

// Imitates a drag and drop of local files onto the window by sending the two events directly,
// without a real drag.
void Drop(TMainForm& form, const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    // The mime data lives on the stack for the whole call, so it outlives both events, which are
    // delivered synchronously by sendEvent.
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    // The window must accept the drag enter; the drop event is only sent after that has been
    // checked.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
}

// A store that cannot be read comes back empty, so checks that a value is absent also hold when no
// store file exists yet; the error code is not looked at.
settings::TypedStore ReadStore(const TestFolder& folder) {
    std::error_code error;
    return settings::ReadTypedStore(folder.Places().StoreFile, error).value_or(settings::TypedStore{});
}

// Writes the store where the form under test will read it; a failed write fails the test.
void WriteStore(const TestFolder& folder, const settings::TypedStore& store) {
    std::error_code error;
    QVERIFY(settings::WriteTypedStore(folder.Places().StoreFile, store, error));
}

}  // namespace

// Each private slot is one test that QTest runs in turn; every test makes its own TestFolder and
// its own form, so no settings or files carry over between tests.
class MainFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWindowHasItsDocumentedSizeAndFont() {
        TestFolder folder;
        const auto form = MakeMainForm(folder);
        // The window opens at its designed size where the screen has room
        // for it, and never larger than the screen.
        const QRect screen = form->screen()->availableGeometry();
        // Under Wine the window is wider than the screen and the design
        // (kWineDrawsOtherwise).
        if (!vudodu::testing::RunsUnderWine()) {
            // The window must fit the available screen area before the central widget is set to
            // its designed size.
            QVERIFY(form->width() <= screen.width() && form->height() <= screen.height());
            // The frame's share (window size minus central size) is added to the design size, so
            // the central widget alone ends up at 1097 x 793.
            form->resize(form->size() - form->centralWidget()->size() + QSize(1097, 793));
            QCOMPARE(form->centralWidget()->size(), QSize(1097, 793));
        }
        QCOMPARE(form->font().family(), QStringLiteral("Arial"));
        QCOMPARE(form->font().pixelSize(), 12);
        QCOMPARE(form->windowTitle(), QStringLiteral("KV Info"));
        // The buttons of functions that come later are there, but disabled;
        // dates need recordings, channel lists do not.
        for (const char* name : {"TSInfoButton", "ExportButton", "SetFileTimeButton"})
            QVERIFY(!form->findChild<QPushButton*>(QLatin1String(name))->isEnabled());
        QVERIFY(form->findChild<QPushButton*>(QStringLiteral("Button1"))->isEnabled());
    }

    // Opening the header file and then the recording of the same name must not make a second
    // entry; the list keeps the .rec name while the caption names the .rec.inf that was read.
    void openingInfThenRecGivesOneEntry() {
        TestFolder folder;
        folder.WriteRecording(QStringLiteral("film"), MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
        const auto form = MakeMainForm(folder);
        ClickOpenFile(*form, folder.Path(), {QStringLiteral("film.rec.inf")});
        QCOMPARE(form->Files().Count(), 1u);
        ClickOpenFile(*form, folder.Path(), {QStringLiteral("film.rec")});
        QCOMPARE(form->Files().Count(), 1u);
        QCOMPARE(FromUtf8(form->Files().Name(0)), folder.File(QStringLiteral("film.rec")));
        QCOMPARE(Counter(*form), QStringLiteral("Datei 1 von 1"));
        QCOMPARE(form->windowTitle(), folder.File(QStringLiteral("film.rec.inf")) + QStringLiteral(" - KV Info"));
        // The dialog's folder and file type are remembered for the next time.
        QVERIFY(ReadStore(folder).ReadString(settings::kTemplatesKey, "RecInfoDir") == ToUtf8(folder.Path()));
        // After a successful choice the dialog's folder and the stored filter index 1 are kept in
        // the store under the templates key.
        QVERIFY(ReadStore(folder).ReadInteger(settings::kTemplatesKey, "RecInfoFilter") == 1u);
    }

    void threeFilesAtOnceMakeTheFirstOfThemCurrent() {
        TestFolder folder;
        for (const char* base : {"x", "y", "z"})
            folder.WriteRecording(QLatin1String(base), MakeSample(recinfo::rkTavi, recinfo::tkTer));
        // z.add is given on the command line, so z is listed before the dialog opens.
        const auto form = MakeMainForm(folder, {"vudodu", folder.Utf8(QStringLiteral("z.add"))});
        // z is already in the list and is not added again; y and x follow it, and y, the first of
        // the chosen names, becomes current as the second of three entries.
        ClickOpenFile(*form, folder.Path(), {QStringLiteral("y.add"), QStringLiteral("x.add"), QStringLiteral("z.add")});
        QCOMPARE(form->Files().Count(), 3u);
        QCOMPARE(FromUtf8(form->Files().Name(form->Files().Current())), folder.File(QStringLiteral("y.rec")));
        QCOMPARE(Counter(*form), QStringLiteral("Datei 2 von 3"));
        // The first chosen name is z, which maps to the existing first entry, so z becomes current
        // even though it was not newly added.
        ClickOpenFile(*form, folder.Path(), {QStringLiteral("z.rec"), QStringLiteral("x.rec")});
        QCOMPARE(Counter(*form), QStringLiteral("Datei 1 von 3"));  // z was listed before the dialog
    }

    void aCancelledDialogChangesNothing() {
        TestFolder folder;
        const auto form = MakeMainForm(folder);
        // Rejecting the dialog must leave the list empty and store no folder.
        WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("OpenFileButton")), Qt::LeftButton);
        QVERIFY(form->Files().Empty());
        QVERIFY(!ReadStore(folder).Value(settings::kTemplatesKey, "RecInfoDir"));
    }

    void aDroppedFolderAddsEveryLevelButHiddenFolders() {
        TestFolder folder;
        // The hidden folder ".versteckt" holds a recording that must not be listed.
        for (const char* sub : {"Serien/Staffel 1", "Serien/.versteckt"}) folder.MakeFolder(QLatin1String(sub));
        const SampleHeader header = MakeSample(recinfo::rkQuenWend, recinfo::tkCable);
        folder.WriteRecording(QStringLiteral("Serien/pilot"), header);
        folder.WriteRecording(QStringLiteral("Serien/Staffel 1/folge 1"), header);
        folder.WriteRecording(QStringLiteral("Serien/.versteckt/geheim"), header);
        // A text file in the dropped folder is not a recording and is left out.
        folder.WriteText(QStringLiteral("Serien/liesmich.txt"));
        const auto form = MakeMainForm(folder);
        // Catches any message box the cable sample causes, so the drop is not held up by it.
        MessageBoxCatcher messages;  // whatever the cable sample reports
        // einzeln.add is never written, yet it is listed as einzeln.rec, the third entry after the
        // two recordings of the folder.
        Drop(*form, {folder.File(QStringLiteral("Serien")), folder.File(QStringLiteral("einzeln.add"))});
        QCOMPARE(form->Files().Count(), 3u);
        QCOMPARE(FromUtf8(form->Files().Name(0)), folder.File(QStringLiteral("Serien/pilot.rec")));
        QCOMPARE(FromUtf8(form->Files().Name(1)), folder.File(QStringLiteral("Serien/Staffel 1/folge 1.rec")));
        QCOMPARE(FromUtf8(form->Files().Name(2)), folder.File(QStringLiteral("einzeln.rec")));
        QCOMPARE(Counter(*form), QStringLiteral("Datei 1 von 3"));
    }

#ifndef _WIN32
    // A pipe would block the window when its header is read: it is not
    // listed, and the window says so once the drop has ended.
    void aDroppedPipeIsNotListedAndNamed() {
        TestFolder folder;
        const QString pipe = folder.File(QStringLiteral("pipe.rec"));
        // Makes a named pipe with the .rec extension, which the drop must pass over.
        QVERIFY(::mkfifo(pipe.toLocal8Bit().constData(), 0600) == 0);
        folder.WriteRecording(QStringLiteral("film"), MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
        const auto form = MakeMainForm(folder);
        MessageBoxCatcher messages;
        Drop(*form, {pipe, folder.File(QStringLiteral("film.rec"))});
        QCOMPARE(form->Files().Count(), 1u);
        QCOMPARE(FromUtf8(form->Files().Name(0)), folder.File(QStringLiteral("film.rec")));
        // The message comes after the drop has ended, so QTRY_COMPARE waits for it instead of
        // checking at once.
        QTRY_COMPARE(messages.Texts().size(), 1);
        QCOMPARE(messages.Texts().front(),
                 QStringLiteral("Diese Dateien und Ordner wurden nicht in die Liste aufgenommen:\n\n") + pipe +
                     QStringLiteral(": keine gewöhnliche Datei"));
    }
#endif

    void theNavigatorBrowsesAndReadsAnew() {
        TestFolder folder;
        std::vector<std::string> arguments = {"vudodu"};
        for (const char* base : {"a", "b", "c"}) {
            folder.WriteRecording(QLatin1String(base), MakeSample(recinfo::rkTavi, recinfo::tkSat));
            // The three recordings are given as command-line arguments, so the form starts with a
            // list of three and the first current.
            arguments.push_back(folder.Utf8(QLatin1String(base) + QStringLiteral(".rec")));
        }
        const auto form = MakeMainForm(folder, arguments);
        QCOMPARE(Counter(*form), QStringLiteral("Datei 1 von 3"));
        // First of three: first and prior are disabled.
        QCOMPARE(NavigatorStates(*form), QStringLiteral("00111"));
        QTest::mouseClick(Navigator(*form, "NavigatorNext"), Qt::LeftButton);
        QCOMPARE(Counter(*form), QStringLiteral("Datei 2 von 3"));
        // In the middle every button is enabled.
        QCOMPARE(NavigatorStates(*form), QStringLiteral("11111"));
        QTest::mouseClick(Navigator(*form, "NavigatorLast"), Qt::LeftButton);
        QCOMPARE(Counter(*form), QStringLiteral("Datei 3 von 3"));
        // On the last entry next and last are disabled, and refresh stays enabled.
        QCOMPARE(NavigatorStates(*form), QStringLiteral("11001"));
        // The caption names c.add, the file that was read, not the c.rec of the list.
        QCOMPARE(form->windowTitle(), folder.File(QStringLiteral("c.add")) + QStringLiteral(" - KV Info"));

        // Refresh reads the recording again: a changed header shows.
        SampleHeader changed = MakeSample(recinfo::rkTavi, recinfo::tkSat);
        // Only the service id changes, so a 4242 in its box proves that refresh read the file
        // again.
        changed.ServiceId = 4242;
        folder.WriteRecording(QStringLiteral("c"), changed);
        QTest::mouseClick(Navigator(*form, "NavigatorRefresh"), Qt::LeftButton);
        QCOMPARE(BoxText(form.get(), QStringLiteral("ServiceID")), QStringLiteral("4242"));
        QTest::mouseClick(Navigator(*form, "NavigatorFirst"), Qt::LeftButton);
        QCOMPARE(Counter(*form), QStringLiteral("Datei 1 von 3"));
        // The tooltips give the navigator's keyboard shortcuts.
        QCOMPARE(Navigator(*form, "NavigatorFirst")->toolTip(), QStringLiteral("Erster Datensatz (Alt+Pos1)"));
        QCOMPARE(Navigator(*form, "NavigatorRefresh")->toolTip(), QStringLiteral("Daten aktualisieren (F5)"));
    }

    void oneEntryLeavesOnlyRefreshEnabled() {
        TestFolder folder;
        // fehlt.rec does not exist, yet it is listed as the only entry.
        const auto form = MakeMainForm(folder, {"vudodu", folder.Utf8(QStringLiteral("fehlt.rec"))});
        QCOMPARE(Counter(*form), QStringLiteral("Datei 1 von 1"));
        // With a single entry only refresh is enabled.
        QCOMPARE(NavigatorStates(*form), QStringLiteral("00001"));
    }

    void clearListIsOfferedOnlyWithEntries() {
        TestFolder folder;
        const auto form = MakeMainForm(folder);
        auto* menu = form->findChild<QMenu*>(QStringLiteral("FileMenu"));
        auto* clear = form->findChild<QAction*>(QStringLiteral("ClearListItem"));
        // The signal is emitted by hand so that the menu updates its items without being opened.
        Q_EMIT menu->aboutToShow();
        QVERIFY(!clear->isEnabled());
        QCOMPARE(Counter(*form), QString());
        QCOMPARE(NavigatorStates(*form), QStringLiteral("00000"));

        // The path holds a space and is given in quotes, followed by a separate "+1"; the result
        // must be one entry, so clear list becomes enabled.
        form->ReceiveCommandLine(u"vudodu \"" + ToUtf16(folder.File(QStringLiteral("a b.rec"))) + u"\" +1");
        Q_EMIT menu->aboutToShow();
        QVERIFY(clear->isEnabled());
        // Clearing the list has to reset the counter, the caption and every group.
        clear->trigger();
        QVERIFY(form->Files().Empty());
        QCOMPARE(Counter(*form), QString());
        QCOMPARE(form->windowTitle(), QStringLiteral("KV Info"));
        ExpectEveryGroupCleared(*form);
    }

    void everyGroupShowsWhatCoreComputes() {
        TestFolder folder;
        // Writes the demo set of recordings into the test folder and passes every recording on the
        // command line, in the order written.
        const auto written = samplegen::WriteDemoSet(ToUtf8(folder.Path()));
        std::vector<std::string> arguments = {"vudodu"};
        for (const auto& recording : written) arguments.push_back(recording.RecordingName);
        // The catcher is made before the form so any box shown while the recordings are first read
        // is caught.
        MessageBoxCatcher messages;
        const auto form = MakeMainForm(folder, arguments);
        QCOMPARE(form->Files().Count(), written.size());
        // What each kind shows beyond doubt: its version, its transponder page, its pictures.
        const struct {
            const char* Version;
            int Page;
            int Pictures;
        } kinds[] = {{"$3000", 0, 0}, {"$3010", 1, 0}, {"$3010", 2, 0}, {"$0000", 2, 0}, {"$8000", 0, 4}, {"$8000", 1, 2}};
        // The table must have exactly one row per written recording.
        QCOMPARE(std::size(kinds), written.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            // The first recording is current from the start; each later one is reached with Next.
            if (i > 0) QTest::mouseClick(Navigator(*form, "NavigatorNext"), Qt::LeftButton);
            ExpectShowsWhatCoreComputes(*form, FromUtf8(written[i].RecordingName));
            // A failed QCOMPARE inside the helper only returns from the helper, so the test checks
            // for the failure here and stops with the recording's name.
            if (QTest::currentTestFailed()) QFAIL(written[i].RecordingName.c_str());
            QCOMPARE(BoxText(form.get(), QStringLiteral("HeaderVersion")), QLatin1String(kinds[i].Version));
            QCOMPARE(form->findChild<QStackedWidget*>(QStringLiteral("TransponderNotebook"))->currentIndex(), kinds[i].Page);
            int pictures = 0;
            for (int n = 1; n <= 4; ++n)
                pictures += form->findChild<QLabel*>(QStringLiteral("PixelData%1").arg(n))->pixmap().isNull() ? 0 : 1;
            QCOMPARE(pictures, kinds[i].Pictures);
            // Every recording of the demo set carries the event id 4711.
            QCOMPARE(BoxText(form.get(), QStringLiteral("EventID")), QStringLiteral("4711"));
        }
    }

    void aHeaderThatDoesNotMapClearsEveryGroupButTheCaption() {
        TestFolder folder;
        // 5000 identical bytes make a file that does not map to any header kind.
        folder.WriteText(QStringLiteral("kaputt.rec"), QByteArray(5000, '\x5A'));
        const auto form = MakeMainForm(folder, {"vudodu", folder.Utf8(QStringLiteral("kaputt.rec"))});
        // The caption still names the file, while every group is cleared.
        QCOMPARE(form->windowTitle(), folder.File(QStringLiteral("kaputt.rec")) + QStringLiteral(" - KV Info"));
        ExpectEveryGroupCleared(*form);
    }

    void immerWithCyrillicDecodesEveryTextAsCyrillic() {
        TestFolder folder;
        const QString recording = folder.WriteRecording(QStringLiteral("tuerk"), [] {
            SampleHeader h = MakeSample(recinfo::rkLumoB, recinfo::tkCable);
            h.ServiceName = samplegen::DvbString("\x05" "T\xFCrk TV");  // ISO/IEC 8859-9 by its selector
            return h;
        }());
        const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(recording)});
        auto* mode = form->findChild<QComboBox*>(QStringLiteral("TextOwComboBox"));
        auto* encoding = form->findChild<QComboBox*>(QStringLiteral("TextComboBox"));
        // In the default mode the service name is decoded by its selector and the event name by
        // the default rules.
        QCOMPARE(BoxText(form.get(), QStringLiteral("ServiceName")), QStringLiteral("Türk TV"));
        QCOMPARE(BoxText(form.get(), QStringLiteral("EventName")), QStringLiteral("Tatort: München"));

        // Index 2 is the mode "Immer", which decodes every text with the chosen table.
        mode->setCurrentIndex(2);  // "Immer"
        encoding->setCurrentIndex(encoding->findText(QStringLiteral("ISO/IEC 8859-5 (Kyrillisch)")));
        // Core is asked with the same options, so the whole window must agree with it after the
        // switch.
        ExpectShowsWhatCoreComputes(*form, recording);
        // The selector byte is ignored in this mode and the name is decoded as ISO/IEC 8859-5.
        QCOMPARE(BoxText(form.get(), QStringLiteral("ServiceName")), QStringLiteral("Tќrk TV"));  // selector ignored
        QCOMPARE(BoxText(form.get(), QStringLiteral("EventName")), QStringLiteral("Tatort: MШunchen"));
        // The tooltip of a text box names the encoding used to decode it.
        QCOMPARE(form->findChild<QWidget*>(QStringLiteral("ServiceName"))->toolTip(),
                 QStringLiteral("Zeichenkodierung: ISO/IEC 8859-5 (Kyrillisch)"));

        // Clearing the table to index -1 makes "Immer" behave like "Auto", so both names are
        // decoded as before.
        encoding->setCurrentIndex(-1);  // no table: "Immer" acts as "Auto"
        QCOMPARE(BoxText(form.get(), QStringLiteral("ServiceName")), QStringLiteral("Türk TV"));
        QCOMPARE(BoxText(form.get(), QStringLiteral("EventName")), QStringLiteral("Tatort: München"));
    }

    // A double-byte table without its mapping file leaves the texts empty
    // of all but ASCII; the status line says which file is missing, as long
    // as the texts need it, and a file chosen in the settings takes effect.
    void aTableWithoutItsMappingFileIsNamedInTheStatusLine() {
        TestFolder folder;
        const QString recording = folder.WriteRecording(QStringLiteral("film"), MakeSample(recinfo::rkLumoB, recinfo::tkCable));
        const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(recording)});
        auto* status = form->findChild<QStatusBar*>(QStringLiteral("StatusLine"));
        auto* mode = form->findChild<QComboBox*>(QStringLiteral("TextOwComboBox"));
        auto* encoding = form->findChild<QComboBox*>(QStringLiteral("TextComboBox"));
        // Before any double-byte table is chosen the status line is empty.
        QCOMPARE(status->currentMessage(), QString());
        {
            // The catcher collects any message box while the table is chosen and the entry
            // refreshed; none may appear.
            MessageBoxCatcher boxes;  // named in the status line, not in a box
            mode->setCurrentIndex(2);  // "Immer"
            encoding->setCurrentIndex(encoding->findText(QStringLiteral("GB 2312-1980 (Chinesisch vereinfacht)")));
            // Choosing GB 2312 with no mapping file set names the table in the status line.
            QCOMPARE(status->currentMessage(), QStringLiteral("Für GB 2312 ist keine Mapping-Datei eingestellt."));
            // A refresh reads the texts again and must keep the same message.
            form->findChild<QAbstractButton*>(QStringLiteral("NavigatorRefresh"))->click();
            QCOMPARE(status->currentMessage(), QStringLiteral("Für GB 2312 ist keine Mapping-Datei eingestellt."));
            // The short wait lets any box queued by the refresh show up before the catcher is
            // checked.
            QTest::qWait(50);
            QVERIFY2(boxes.Texts().isEmpty(), qPrintable(boxes.Texts().join(u'|')));
        }

        // This file is never created, so after the settings are taken the file is set but missing.
        const QString missing = folder.File(QStringLiteral("GB2312.TXT"));
        // The settings dialog is modal, so its fields are filled in the handler; the handler for
        // the question box is set before OK is clicked, because clicking OK brings up that
        // question.
        WhenModal([&](QWidget* settings) {
            settings->findChild<QLineEdit*>(QStringLiteral("GB2312EncodingFileNameEdit"))->setText(missing);
            WhenMessageBox([](QMessageBox* question) { question->button(QMessageBox::Yes)->click(); });
            settings->findChild<QAbstractButton*>(QStringLiteral("OkButton"))->click();
        });
        form->findChild<QAction*>(QStringLiteral("SettingsItem"))->trigger();
        // With a file set but missing, the status line names the file's path instead.
        QCOMPARE(status->currentMessage(), QStringLiteral("Die Mapping-Datei für GB 2312 fehlt: ") + missing);

        // A single-byte table needs no mapping file, so choosing one clears the status line.
        encoding->setCurrentIndex(encoding->findText(QStringLiteral("ISO/IEC 8859-5 (Kyrillisch)")));
        QCOMPARE(status->currentMessage(), QString());
    }

    void userLevelZeroHidesTheExpiryAndCiPlusBoxes() {
        TestFolder folder;
        SampleHeader h = MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        // An expiry time is set so that the hidden box can be shown to be filled.
        h.Expiry = samplegen::UnixTime(2026, 6, 30, 0, 0);
        const QString recording = folder.WriteRecording(QStringLiteral("film"), h);
        // The labels and boxes of the expiry and CI Plus details hidden at user level zero.
        const char* details[] = {"lbExpirationTime", "ExpirationTime", "lbCIPlusMagic", "CIPlusMagic",
                                 "lbCIPlusFlagsReserved", "CIPlusFlagsReserved"};
        {
            // The first form runs with no store in the folder, so the user level is zero.
            const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(recording)});
            for (const char* name : details) QVERIFY2(form->findChild<QWidget*>(QLatin1String(name))->isHidden(), name);
            QVERIFY(!BoxText(form.get(), QStringLiteral("ExpirationTime")).isEmpty());  // hidden, but filled
            const QWidget* ciPlus = form->findChild<QWidget*>(QStringLiteral("CIPlus"));
            const QWidget* locked = form->findChild<QWidget*>(QStringLiteral("FileLocked"));
            // With the details hidden, CIPlus moves to the left edge and width of FileLocked; the
            // layout may settle after the window is shown, so the left edge is awaited with
            // QTRY_COMPARE.
            QTRY_COMPARE(ciPlus->geometry().left(), locked->geometry().left());
            QCOMPARE(ciPlus->geometry().width(), locked->geometry().width());
        }
        settings::TypedStore store;
        // UserProhibitions set to 1 in the store makes the details visible in the next form.
        store.WriteInteger(settings::kSettingsKey, "UserProhibitions", 1);
        WriteStore(folder, store);
        const auto form = MakeMainForm(folder, {"vudodu", ToUtf8(recording)});
        for (const char* name : details) QVERIFY2(!form->findChild<QWidget*>(QLatin1String(name))->isHidden(), name);
        // With the details shown, CIPlus sits to the right of FileLocked again.
        QTRY_VERIFY(form->findChild<QWidget*>(QStringLiteral("CIPlus"))->geometry().left() >
                    form->findChild<QWidget*>(QStringLiteral("FileLocked"))->geometry().left());
    }

    void theIniFileBesideTheProgramWinsOverTheStore() {
        TestFolder folder;
        settings::TypedStore store;
        // The store asks for mode 1, while the ini file beside the program asks for mode 2 and
        // table 5.
        store.WriteInteger(settings::kSettingsKey, "EncodingMode", 1);
        WriteStore(folder, store);
        folder.MakeFolder(QStringLiteral("bin"));
        // The ini file's lines end in CR LF.
        folder.WriteText(QStringLiteral("bin/vudodu.ini"), "[Settings]\r\nEncodingMode=2\r\nDefaultEncoding=5\r\n");
        const auto form = MakeMainForm(folder);
        QVERIFY(form->UseIniFile());
        // The ini file's values are used: mode 2 shows as "Immer" and table 5 as ISO/IEC 8859-5.
        QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("TextOwComboBox"))->currentText(), QStringLiteral("Immer"));
        QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("TextComboBox"))->currentText(),
                 QStringLiteral("ISO/IEC 8859-5 (Kyrillisch)"));
    }

    void wronglyTypedAndOutOfRangeSettingsAreIgnored() {
        TestFolder folder;
        settings::TypedStore store;
        // The mode is stored as a string and the table as an index past the end of the list; both
        // are ignored.
        store.WriteString(settings::kSettingsKey, "EncodingMode", "2");
        store.WriteInteger(settings::kSettingsKey, "DefaultEncoding", 30);
        WriteStore(folder, store);
        const auto form = MakeMainForm(folder);
        QVERIFY(!form->UseIniFile());
        // The mode falls back to "Auto" and no table is selected.
        QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("TextOwComboBox"))->currentText(), QStringLiteral("Auto"));
        QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("TextComboBox"))->currentIndex(), -1);
    }

    void closingStoresTheTextModeWhereTheSettingsLive() {
        TestFolder folder;
        {
            // Without an ini file the form's settings live in the store.
            const auto form = MakeMainForm(folder);
            form->findChild<QComboBox*>(QStringLiteral("TextOwComboBox"))->setCurrentIndex(1);
            form->findChild<QComboBox*>(QStringLiteral("TextComboBox"))->setCurrentIndex(7);
            // Closing writes the text mode and table to the store, but no user level and no ini
            // file.
            QVERIFY(form->close());
        }
        QVERIFY(ReadStore(folder).ReadInteger(settings::kSettingsKey, "EncodingMode") == 1u);
        QVERIFY(ReadStore(folder).ReadInteger(settings::kSettingsKey, "DefaultEncoding") == 7u);
        QVERIFY(!ReadStore(folder).Value(settings::kSettingsKey, "UserProhibitions"));
        QVERIFY(!QFile::exists(FromUtf8(folder.Places().IniFile)));

        folder.MakeFolder(QStringLiteral("bin"));
        // An ini file with only its section header, and so no values, is put beside the program.
        folder.WriteText(QStringLiteral("bin/vudodu.ini"), "[Settings]\r\n");
        {
            const auto form = MakeMainForm(folder);
            // The mode is read from the ini file, which lacks it, so it is 0 even though the store
            // holds 1.
            QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("TextOwComboBox"))->currentIndex(), 0);
            form->findChild<QComboBox*>(QStringLiteral("TextOwComboBox"))->setCurrentIndex(2);
            QVERIFY(form->close());
        }
        std::error_code error;
        const auto ini = settings::ReadIniFile(folder.Places().IniFile, error);
        QVERIFY(ini);
        // On close the mode is written to the ini file and also to the store.
        QVERIFY(ini->ReadInteger("Settings", "EncodingMode") == 2);
        QVERIFY(ReadStore(folder).ReadInteger(settings::kSettingsKey, "EncodingMode") == 2u);
    }

    void infoShowsTheApplicationTitle() {
        TestFolder folder;
        const auto form = MakeMainForm(folder);
        QString text, title;
        int buttons = 0;
        // The info box is modal, so its text, title and button count are taken in the handler,
        // which then closes it with accept.
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            buttons = static_cast<int>(box->buttons().size());
            box->accept();
        });
        form->findChild<QAction*>(QStringLiteral("InfoItem"))->trigger();
        QCOMPARE(text, QStringLiteral("KV Info"));
        QCOMPARE(title, QStringLiteral("KV Info"));
        // The box offers exactly one button.
        QCOMPARE(buttons, 1);
    }
};

// Runs every test of MainFormTest with the given command-line options and returns QTest's result,
// zero when all tests pass.
int RunMainFormTests(int argc, char** argv) {
    MainFormTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "main_form_test.moc"
