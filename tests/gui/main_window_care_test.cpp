// The main window on small screens and under the keyboard: every group
// readable in a small window, the menu keys wherever the focus is, its place
// remembered, an unreadable recording told once.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "dialogs/bw_open_dialog.h"
#include "filelist/file_masks.h"
#include "gui_test_support.h"
#include "qt/qt_text.h"
#include "settings/window_place.h"

namespace vudodu::gui::testing {
namespace {

using samplegen::MakeSample;

// The widgets a user reads in one group, in the group's coordinates.
QList<QWidget*> FieldWidgets(QGroupBox* group) {
    // Only direct children of the group are taken, so every geometry is in the group's own
    // coordinates and can be compared with the others. Hidden widgets are left out, so a field
    // that is not shown never counts as overlapping or cut off.
    QList<QWidget*> fields;
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && (qobject_cast<QLineEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) ||
                                   qobject_cast<QCheckBox*>(child) || qobject_cast<QLabel*>(child)))
            fields << child;
    return fields;
}

// "" when nothing overlaps and every value shows in full, else what does not.
QString LayoutFaults(const TMainForm& form) {
    // Faults are gathered over every visible group. Each entry names the widgets involved, so a
    // failing comparison says which fields clash rather than just that something does.
    QStringList faults;
    for (QGroupBox* group : form.findChildren<QGroupBox*>()) {
        if (!group->isVisible()) continue;
        const QList<QWidget*> fields = FieldWidgets(group);
        for (int a = 0; a < fields.size(); ++a) {
            // Each pair is compared once, because b starts after a: with fields A, B and C the
            // checks are A–B, A–C and B–C, never B–A.
            for (int b = a + 1; b < fields.size(); ++b)
                if (fields[a]->geometry().intersects(fields[b]->geometry()))
                    faults << fields[a]->objectName() + QStringLiteral(" overlaps ") + fields[b]->objectName();
            if (const auto* edit = qobject_cast<const QLineEdit*>(fields[a])) {
                // The usable width is the contents width minus one frame on each side. For
                // example, a 200-pixel contents rect with a 2-pixel frame leaves 196 pixels, and a
                // text 197 pixels wide is reported as cut off.
                const int room = edit->contentsRect().width() - 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
                if (edit->fontMetrics().horizontalAdvance(edit->text()) > room)
                    faults << edit->objectName() + QStringLiteral(" cuts off ") + edit->text();
            }
        }
    }
    // The command bar reads: no two of its controls overlap.
    const QWidget* bar = form.findChild<QWidget*>(QStringLiteral("CommandPanel"));
    // Direct children of the bar give their geometry in bar coordinates as they are.
    QList<QRect> controls;
    for (const QWidget* control : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isVisible()) controls << control->geometry();
    // Tool buttons at any depth are mapped into bar coordinates, because their own geometry is
    // relative to their parent. A button that is also a direct child is then listed twice with the
    // same rect.
    for (const QToolButton* key : bar->findChildren<QToolButton*>())
        controls << QRect(key->mapTo(bar, QPoint(0, 0)), key->size());
    // Only partial overlaps count. When one rect contains the other, as with a duplicated button
    // or a button inside its own container, the pair is let through; each other intersecting pair
    // adds one entry.
    for (int a = 0; a < controls.size(); ++a)
        for (int b = a + 1; b < controls.size(); ++b)
            if (controls[a].intersects(controls[b]) && !controls[a].contains(controls[b]) &&
                !controls[b].contains(controls[a]))
                faults << QStringLiteral("command bar controls overlap");
    if (bar->width() > form.width()) faults << QStringLiteral("command bar wider than the window");
    // Joining with "; " turns an empty list into the empty string, which the layout test compares
    // against.
    return faults.join(QStringLiteral("; "));
}

// A file this process cannot read, or nothing (root reads every ordinary
// file; a write-only kernel attribute refuses even root).
QString UnreadableFile(const TestFolder& folder) {
    const QString file = folder.File(QStringLiteral("gesperrt.add"));
    // The file is filled with 1024 bytes, and its permissions are then cut down to owner write
    // only, so an ordinary process can no longer open it for reading.
    folder.WriteText(QStringLiteral("gesperrt.add"), QByteArray(1024, 'x'));
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    // The written file is tried first. The kernel attribute is only reached when the process could
    // read its own file; each candidate must be a regular file that fails to open read-only.
    for (const QString& candidate : {file, QStringLiteral("/sys/bus/pci/rescan")}) {
        QFile probe(candidate);
        if (QFileInfo(candidate).isFile() && !probe.open(QIODevice::ReadOnly)) return candidate;
    }
    // An empty result tells the caller that no candidate refused reading, and the test then skips.
    return {};
}

template <typename T>
T* Control(QWidget* window, const char* name) {
    // The lookup is by object name at any depth below window; a name that matches nothing gives a
    // null pointer.
    return window->findChild<T*>(QLatin1String(name));
}

// Opens the folder dialog on folder; drive acts on its window.
bool RunOpenDialog(TBWOpenDialog& dialog, const TestFolder& folder, std::function<void(QWidget*)> drive) {
    dialog.Filter = FromUtf8(filelist::kRecordingFilter);
    dialog.FilterIndex = 7;
    dialog.InitialDir = folder.Path();
    // The callback is handed to WhenModal before Execute is called, so drive is already waiting
    // when the dialog's window appears; the dialog's Execute result is passed back to the caller.
    WhenModal(std::move(drive));
    return dialog.Execute();
}

}  // namespace

// Each private slot is one test case, run by QTest::qExec in the order the slots are declared.
class MainWindowCareTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowKeysWinOverALineEditWithTheFocus() {
        TestFolder folder;
        auto form = MakeMainForm(folder);
        QLineEdit* field = form->findChild<QLineEdit*>(QStringLiteral("ServiceName"));
        form->activateWindow();
        field->setFocus();
        // The field must really hold the focus before the keys are sent; otherwise the shortcut
        // would win without the line edit ever competing for the key.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), field);
        // Which keys a line edit claims depends on the desktop (Ctrl+E is
        // "end of line" on X11); Ctrl+A it claims everywhere. A window key on
        // it wins as well.
        int triggered = 0;
        // The action has the form as its parent, so it is freed together with the window.
        auto* key = new QAction(form.get());
        key->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
        connect(key, &QAction::triggered, [&] { ++triggered; });
        form->addAction(key);
        // The field gets text so that, had the line edit taken Ctrl+A itself, text would now be
        // selected, and the hasSelectedText check would catch it.
        field->setText(QStringLiteral("Sender"));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(triggered, 1);
        QVERIFY(!field->hasSelectedText());

        QString opened;
        // The callback records the name of whatever modal window Ctrl+E opens and closes it at
        // once, so the test can carry on.
        WhenModal([&](QWidget* modal) {
            opened = modal->objectName();
            modal->close();
        });
        QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
        // QTRY_COMPARE polls until the name arrives, because the dialog opens after the key event
        // has been handled rather than within keyClick.
        QTRY_COMPARE(opened, QStringLiteral("BWOpenDialogForm"));
    }

    void theGroupsStayReadableInSmallWindows_data() {
        // Each row runs the readability test once with its window size.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1000 x 680") << QSize(1000, 680);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }

    void theGroupsStayReadableInSmallWindows() {
        QFETCH(QSize, size);
        if (vudodu::testing::RunsUnderWine()) QSKIP(kWineDrawsOtherwise);
        TestFolder folder;
        // A satellite recording is loaded at start, so the groups hold real values; the
        // SatFrequency check confirms that before the layout is judged.
        const QString name = folder.WriteRecording(QStringLiteral("film"), MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
        auto form = MakeMainForm(folder, {"vudodu", ToUtf8(name)});
        // resize is bounded by the window's minimum size. An exact match with the requested size
        // therefore shows the minimum is no larger than that screen.
        form->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->size(), size);  // the window's smallest size fits such a screen
        QVERIFY(!BoxText(form.get(), QStringLiteral("SatFrequency")).isEmpty());
        QCOMPARE(LayoutFaults(*form), QString());
        // What does not fit is reached by scrolling.
        auto* area = form->findChild<QScrollArea*>(QStringLiteral("FieldScrollArea"));
        // At least one scroll bar must have a range above zero, so content larger than the window
        // is scrolled to rather than squeezed.
        QVERIFY(area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0);
    }

    void thePlaceOfTheWindowIsRememberedOnAScreenThatExists() {
        TestFolder folder;
        const QRect place(0, 30, 800, 500);  // the offscreen screen is 800 pixels wide
        {
            // The first window is made, placed, shown and closed inside its own block, so it is
            // destroyed before the second window reads the stored place.
            auto form = MakeMainForm(folder);
            form->setGeometry(place);
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            form->close();
        }
        auto again = MakeMainForm(folder, {"vudodu"}, false);
        QCOMPARE(again->geometry(), place);

        // A place far outside the 800-pixel screen is written straight into the store. The window
        // made next must not keep the x of 5000.
        settings::StoreWindowPlace(folder.Places().StoreFile, {{5000, 5000, 700, 500}, false});
        auto offScreen = MakeMainForm(folder, {"vudodu"}, false);
        QVERIFY(offScreen->geometry().left() < 5000);  // the screen it was on is gone
    }

    void anUnreadableRecordingIsToldOnceWithItsName() {
        TestFolder folder;
        const QString file = UnreadableFile(folder);
        if (file.isEmpty()) QSKIP("no file here refuses reading");
        const QString readable =
            folder.WriteRecording(QStringLiteral("film"), MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
        MessageBoxCatcher boxes;
        // The unreadable file comes first on the command line, followed by a readable recording.
        auto form = MakeMainForm(folder, {"vudodu", ToUtf8(file), ToUtf8(readable)});
        // Exactly one box is expected for the unreadable file, and its text must name that file.
        QTRY_COMPARE(boxes.Texts().size(), 1);
        QVERIFY2(boxes.Texts().front().contains(file), qPrintable(boxes.Texts().front()));
        // Stepping forward and back over both recordings, and onto the unreadable one again, must
        // not bring a second box.
        for (const char* step : {"NavigatorNextKey", "NavigatorPriorKey", "NavigatorNextKey", "NavigatorFirstKey"})
            form->findChild<QAction*>(QLatin1String(step))->trigger();
        // The short wait lets queued work run before the box count is checked once more.
        QTest::qWait(100);
        QCOMPARE(boxes.Texts().size(), 1);
        // After the box, the same text stays in the status bar.
        QCOMPARE(form->statusBar()->currentMessage(), boxes.Texts().front());
    }

    void anActionThatFindsNothingSaysSoInTheStatusLine() {
        TestFolder folder;
        folder.MakeFolder(QStringLiteral("leer"));
        auto form = MakeMainForm(folder);
        // The folder path is quoted inside a single UTF-16 command line. The call still reports
        // success when the folder yields no file; the status line carries the message instead.
        QVERIFY(form->ReceiveCommandLine(u"vudodu \"" + ToUtf16(folder.File(QStringLiteral("leer"))) + u"\""));
        QCOMPARE(form->statusBar()->currentMessage(), QStringLiteral("Keine passende Datei gefunden."));
        QVERIFY(form->Files().Empty());
    }

    void theNavigatorKeysAreNamedInItsHints() {
        TestFolder folder;
        auto form = MakeMainForm(folder);
        // The hint's text names the key, and the action is checked to carry that very shortcut, so
        // hint and key cannot drift apart.
        QCOMPARE(form->findChild<QToolButton*>(QStringLiteral("NavigatorNext"))->toolTip(),
                 QStringLiteral("Nächster Datensatz (Alt+Rechts)"));
        QCOMPARE(form->findChild<QAction*>(QStringLiteral("NavigatorNextKey"))->shortcut(),
                 QKeySequence(Qt::ALT | Qt::Key_Right));
    }
    void aDisabledCommandSaysWhy() {
        TestFolder folder;
        auto form = MakeMainForm(folder);
        const QString reason = QStringLiteral("Erst verfügbar, wenn die Liste Aufnahmen enthält.");
        // With an empty list, the load button is disabled and its hint adds the reason on a second
        // line; SetFileTimeButton shows the reason alone.
        auto* load = form->findChild<QToolButton*>(QStringLiteral("PixelData1LoadButton"));
        QVERIFY(!load->isEnabled());
        QCOMPARE(load->toolTip(), QStringLiteral("Bild laden\n") + reason);
        QCOMPARE(form->findChild<QWidget*>(QStringLiteral("SetFileTimeButton"))->toolTip(), reason);
        QVERIFY(!form->findChild<QWidget*>(QStringLiteral("ExportButton"))->toolTip().isEmpty());

        const QString name = folder.WriteRecording(QStringLiteral("film"), MakeSample(recinfo::rkTavi, recinfo::tkSat));
        // Once a recording is loaded, the button is enabled and the reason is gone from its hint.
        form->ProcessCommandLine(std::vector<std::string>{"vudodu", ToUtf8(name)});
        QVERIFY(load->isEnabled());
        QCOMPARE(load->toolTip(), QStringLiteral("Bild laden"));
    }

    void aFolderTypedIntoTheNameFieldIsOpenedAndThenTaken() {
        TestFolder folder;
        folder.MakeFolder(QStringLiteral("Serien/Staffel 1"));
        TBWOpenDialog dialog;
        const QString typed = folder.File(QStringLiteral("Serien/Staffel 1"));
        QString shownAfterTyping;
        // The first OK on a typed folder path only opens that folder, which the Address field then
        // shows. A second OK, sent only while the dialog is still open, takes the folder as the
        // single result.
        QVERIFY(RunOpenDialog(dialog, folder, [&](QWidget* form) {
            Control<QLineEdit>(form, "FileName")->setText(typed);
            QTest::mouseClick(Control<QPushButton>(form, "OkButton"), Qt::LeftButton);
            shownAfterTyping = Control<QLineEdit>(form, "Address")->text();
            if (form->isVisible()) QTest::mouseClick(Control<QPushButton>(form, "OkButton"), Qt::LeftButton);
        }));
        QCOMPARE(shownAfterTyping, typed);
        QCOMPARE(dialog.Files.size(), qsizetype{1});
        QCOMPARE(dialog.Files.front().Path, typed);
        QVERIFY(dialog.Files.front().IsFolder);
    }

    void aFileTypedIntoTheNameFieldIsTaken() {
        TestFolder folder;
        folder.MakeFolder(QStringLiteral("Serien"));
        folder.WriteText(QStringLiteral("Serien/folge.rec"));
        TBWOpenDialog dialog;
        QVERIFY(RunOpenDialog(dialog, folder, [&](QWidget* form) {
            // The name is typed relative to the start folder; the result must be the full path
            // below it, marked as a file rather than a folder.
            Control<QLineEdit>(form, "FileName")->setText(QStringLiteral("Serien/folge.rec"));
            QTest::mouseClick(Control<QPushButton>(form, "OkButton"), Qt::LeftButton);
        }));
        QCOMPARE(dialog.Files.size(), qsizetype{1});
        QCOMPARE(dialog.Files.front().Path, folder.File(QStringLiteral("Serien/folge.rec")));
        QVERIFY(!dialog.Files.front().IsFolder);
    }

    void aRenamedItemShowsItsNewNameAndTheTreeShowsTheStartFolder() {
        TestFolder folder;
        folder.WriteText(QStringLiteral("alt.rec"));
        TBWOpenDialog dialog;
        QString nameAfterRenaming;
        bool startFolderInView = false;
        RunOpenDialog(dialog, folder, [&](QWidget* form) {
            auto* tree = Control<QTreeView>(form, "ShellTreeView");
            // qWaitFor returns false after 5000 ms instead of failing, so the result is kept and
            // checked after the dialog closes.
            startFolderInView = QTest::qWaitFor([&] {
                return tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex()));
            }, 5000);
            auto* list = Control<QTreeView>(form, "ShellListView");
            QVERIFY(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 1; }, 5000));
            const QModelIndex item = list->model()->index(0, 0, list->rootIndex());
            list->selectionModel()->select(item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // Renaming goes through the model's setData on the selected row; the FileName field
            // must then show the full path under the new name.
            list->model()->setData(item, QStringLiteral("neu.rec"));
            nameAfterRenaming = Control<QLineEdit>(form, "FileName")->text();
            // The dialog is closed without OK, so RunOpenDialog's result is ignored here.
            form->close();
        });
        QVERIFY(startFolderInView);
        QCOMPARE(nameAfterRenaming, folder.File(QStringLiteral("neu.rec")));
    }
};

int RunMainWindowCareTests(int argc, char** argv) {
    MainWindowCareTest test;
    // All slots run with the given arguments; the return value is qExec's result, which is 0 when
    // every test passed.
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "main_window_care_test.moc"
