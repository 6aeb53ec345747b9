// The open dialog for files and folders, driven as a user drives it.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "dialogs/bw_open_dialog.h"
#include "dialogs/bw_open_dialog_form.h"
#include "filelist/file_masks.h"
#include "gui_test_support.h"
#include "qt/qt_text.h"

namespace vudodu::gui::testing {
namespace {

// The folder the dialog lists: files of several types, a subfolder and a
// hidden file.
class DialogFolder : public TestFolder {
public:
    // Makes the subfolder Staffel and six files; .versteckt.rec is hidden, so six entries show
    // under the all-files type and four under the fourth type.
    DialogFolder() {
        MakeFolder(QStringLiteral("Staffel"));
        for (const char* name : {"a.add", "b.rec", "c.rec.inf", "d.txt", "e.eit", ".versteckt.rec"})
            WriteText(QLatin1String(name));
    }
};

// Finds a control of the form by its object name; a missing or differently typed control gives a
// null pointer.
template <typename T>
T* Control(QWidget* form, const char* name) {
    return form->findChild<T*>(QLatin1String(name));
}

QTreeView* List(QWidget* form) { return Control<QTreeView>(form, "ShellListView"); }

// The captions of the listing in its order, once the folder has been read.
QStringList ListNames(QWidget* form, int expected) {
    QTreeView* list = List(form);
    // Waits up to 5000 ms for the listing to reach the expected row count. The result of the wait
    // is dropped, so on a timeout the rows present are returned and the caller's comparison
    // reports the difference.
    static_cast<void>(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == expected; }, 5000));
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        names << list->model()->index(row, 0, list->rootIndex()).data().toString();
    return names;
}

// Clicks the centre of the first row whose caption matches, with the given modifiers, so Ctrl adds
// to the selection; if no row matches, QFAIL fails the test and returns from the helper.
void ClickItem(QWidget* form, const QString& caption, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTreeView* list = List(form);
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
        if (index.data().toString() != caption) continue;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no item ") + caption));
}

// The recording types, the type at filterIndex chosen, the folder shown.
void Prepare(TBWOpenDialog& dialog, const DialogFolder& folder, int filterIndex) {
    // FilterIndex counts from 1 here: 4 chooses the fourth type of the filter and 7 the all-files
    // type.
    dialog.Filter = FromUtf8(filelist::kRecordingFilter);
    dialog.FilterIndex = filterIndex;
    dialog.InitialDir = folder.Path();
}

// Executes the dialog; drive acts on its window while it is open.
bool Run(TBWOpenDialog& dialog, std::function<void(QWidget*)> drive) {
    // The driver must be registered before Execute, which does not return until the modal window
    // closes; drive runs while the window is open and has to close it.
    WhenModal(std::move(drive));
    return dialog.Execute();
}

}  // namespace

// Each private slot is a test that QTest runs in turn, with init before each.
class OpenDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The sort order of the listing is shared by all dialogs, so it is reset here; otherwise a
    // descending order from one test would carry into the next.
    void init() { TBWOpenDialogForm::ListOrder() = {}; }

    // Only the subfolder and the three matching files are listed, the folder first. OK with
    // nothing selected returns the shown folder itself, flagged as a folder, and the masks come
    // back split from the chosen type.
    void theFourthTypeListsFoldersAndItsThreeMasks() {
        DialogFolder folder;
        TBWOpenDialog dialog;
        Prepare(dialog, folder, 4);
        QStringList names;
        QString type, address, title;
        const bool ok = Run(dialog, [&](QWidget* form) {
            title = form->windowTitle();
            names = ListNames(form, 4);
            type = Control<QComboBox>(form, "FileType")->currentText();
            address = Control<QLineEdit>(form, "Address")->text();
            QTest::mouseClick(Control<QPushButton>(form, "OkButton"), Qt::LeftButton);
        });
        QVERIFY(ok);
        QCOMPARE(title, QStringLiteral("Öffnen"));
        QCOMPARE(names, (Strings({"Staffel", "a.add", "b.rec", "c.rec.inf"})));
        QCOMPARE(type, QStringLiteral("Korvalen (*.add; *.rec; *.rec.inf)"));
        QCOMPARE(address, folder.Path());
        QCOMPARE(dialog.Masks, (Strings({"*.add", "*.rec", "*.rec.inf"})));
        QCOMPARE(dialog.FilterIndex, 4);
        QCOMPARE(dialog.InitialDir, folder.Path());
        // Nothing selected in the listing: the folder of the tree is the choice.
        QCOMPARE(dialog.Files, (QList<FileItem>{{folder.Path(), true}}));
    }

    // Index 9 lies beyond the seven types, so the combo box selects nothing and each visible entry
    // is listed. No masks come back, and FilterIndex reads 0 after OK.
    void aTypeBeyondTheListChoosesNoType() {
        DialogFolder folder;
        TBWOpenDialog dialog;
        Prepare(dialog, folder, 9);
        QStringList names;
        int typeIndex = 0;
        QVERIFY(Run(dialog, [&](QWidget* form) {
            names = ListNames(form, 6);
            typeIndex = Control<QComboBox>(form, "FileType")->currentIndex();
            QTest::mouseClick(Control<QPushButton>(form, "OkButton"), Qt::LeftButton);
        }));
        QCOMPARE(names, (Strings({"Staffel", "a.add", "b.rec", "c.rec.inf", "d.txt", "e.eit"})));
        QCOMPARE(typeIndex, -1);
        QVERIFY(dialog.Masks.isEmpty());
        QCOMPARE(dialog.FilterIndex, 0);
    }

    // The items are clicked as c, a, Staffel but come back in the order of the listing, with the
    // folder flagged true. Clicking both check boxes sets SubFolders and the ofReadOnly option.
    void twoFilesAndAFolderComeBackInListOrder() {
        DialogFolder folder;
        TBWOpenDialog dialog;
        Prepare(dialog, folder, 7);  // "Alle Dateien (*.*)"
        QString name;
        QVERIFY(Run(dialog, [&](QWidget* form) {
            ListNames(form, 6);
            ClickItem(form, QStringLiteral("c.rec.inf"));
            ClickItem(form, QStringLiteral("a.add"), Qt::ControlModifier);
            ClickItem(form, QStringLiteral("Staffel"), Qt::ControlModifier);
            QTest::mouseClick(Control<QCheckBox>(form, "SubDirectories"), Qt::LeftButton);
            QTest::mouseClick(Control<QCheckBox>(form, "ReadOnly"), Qt::LeftButton);
            name = Control<QLineEdit>(form, "FileName")->text();
            QTest::mouseClick(Control<QPushButton>(form, "OkButton"), Qt::LeftButton);
        }));
        QCOMPARE(name, folder.File(QStringLiteral("Staffel")));  // the first selected item of the listing
        QCOMPARE(dialog.Files, (QList<FileItem>{{folder.File(QStringLiteral("Staffel")), true},
                                                 {folder.File(QStringLiteral("a.add")), false},
                                                 {folder.File(QStringLiteral("c.rec.inf")), false}}));
        QCOMPARE(dialog.FileName, name);
        QVERIFY(dialog.SubFolders);
        QCOMPARE(dialog.Options & ofReadOnly, unsigned{ofReadOnly});
        QCOMPARE(dialog.Masks, QStringList{QStringLiteral("*.*")});
    }

    // Typing an existing name selects its row. A name that matches nothing clears the selection
    // yet leaves OK enabled, and Return takes the typed text as FileName.
    void typingANameSelectsItsItem() {
        DialogFolder folder;
        TBWOpenDialog dialog;
        Prepare(dialog, folder, 4);
        QStringList selected;
        bool okEnabled = false;
        QVERIFY(Run(dialog, [&](QWidget* form) {
            ListNames(form, 4);
            auto* fileName = Control<QLineEdit>(form, "FileName");
            QTest::keyClicks(fileName, QStringLiteral("b.rec"));
            for (const QModelIndex& row : List(form)->selectionModel()->selectedRows()) selected << row.data().toString();
            fileName->clear();
            QTest::keyClicks(fileName, QStringLiteral("gibt es nicht"));
            selected << QString::number(List(form)->selectionModel()->selectedRows().size());
            okEnabled = Control<QPushButton>(form, "OkButton")->isEnabled();
            QTest::keyClick(fileName, Qt::Key_Return);  // the default button
        }));
        QCOMPARE(selected, (Strings({"b.rec", "0"})));
        QVERIFY(okEnabled);
        QCOMPARE(dialog.FileName, QStringLiteral("gibt es nicht"));
    }

    // A click 10 pixels into the header's first section sorts by name descending, which reverses
    // the rows, the folder included, so the files come first.
    void sortingDescendingByNamePutsFilesFirst() {
        DialogFolder folder;
        TBWOpenDialog dialog;
        Prepare(dialog, folder, 4);
        QStringList names;
        Run(dialog, [&](QWidget* form) {
            ListNames(form, 4);
            QHeaderView* header = List(form)->header();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
            names = ListNames(form, 4);
        });
        QCOMPARE(names, (Strings({"c.rec.inf", "b.rec", "a.add", "Staffel"})));
        QCOMPARE(TBWOpenDialogForm::ListOrder().Descending, true);
        // The order is shared: the next dialog lists the same way.
        Run(dialog, [&](QWidget* form) { names = ListNames(form, 4); });
        QCOMPARE(names, (Strings({"c.rec.inf", "b.rec", "a.add", "Staffel"})));
    }

    // Ctrl+A selects all four rows. Double-clicking Staffel opens it, and the listing shows its
    // one file; the parent button leads back, and Escape closes the dialog, so Execute returns
    // false.
    void keysAndTheFolderButtonsMoveAsAUserExpects() {
        DialogFolder folder;
        folder.WriteText(QStringLiteral("Staffel/folge.rec"));
        TBWOpenDialog dialog;
        Prepare(dialog, folder, 4);
        int selectedByCtrlA = 0;
        QString opened, parent;
        QStringList inside;
        const bool ok = Run(dialog, [&](QWidget* form) {
            ListNames(form, 4);
            QTest::keyClick(List(form), Qt::Key_A, Qt::ControlModifier);
            selectedByCtrlA = static_cast<int>(List(form)->selectionModel()->selectedRows().size());
            // Row 0 is Staffel, the first row of the listing in its ascending order.
            const QModelIndex staffel = List(form)->model()->index(0, 0, List(form)->rootIndex());
            // A double click is a click and the second press.
            const QPoint at = List(form)->visualRect(staffel).center();
            QTest::mouseClick(List(form)->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(List(form)->viewport(), Qt::LeftButton, {}, at);
            opened = Control<QLineEdit>(form, "Address")->text();
            inside = ListNames(form, 1);
            QTest::mouseClick(Control<QToolButton>(form, "ParentButton"), Qt::LeftButton);
            parent = Control<QLineEdit>(form, "Address")->text();
            QTest::keyClick(List(form), Qt::Key_Escape);
        });
        QVERIFY(!ok);
        QCOMPARE(selectedByCtrlA, 4);
        QCOMPARE(opened, folder.File(QStringLiteral("Staffel")));
        QCOMPARE(inside, Strings({"folge.rec"}));
        QCOMPARE(parent, folder.Path());
    }

    // Everything changed in the window, the selection, the check box and the type, is dropped on
    // Cancel: the dialog's fields keep the values they had before the run.
    void cancellingChangesNothing() {
        DialogFolder folder;
        TBWOpenDialog dialog;
        Prepare(dialog, folder, 2);
        dialog.Files = {{QStringLiteral("/vorher"), false}};
        dialog.Masks = {QStringLiteral("*.vorher")};
        QVERIFY(!Run(dialog, [&](QWidget* form) {
            ListNames(form, 2);
            ClickItem(form, QStringLiteral("b.rec"));
            QTest::mouseClick(Control<QCheckBox>(form, "SubDirectories"), Qt::LeftButton);
            Control<QComboBox>(form, "FileType")->setCurrentIndex(6);
            QTest::mouseClick(Control<QPushButton>(form, "CancelButton"), Qt::LeftButton);
        }));
        QCOMPARE(dialog.Files, (QList<FileItem>{{QStringLiteral("/vorher"), false}}));
        QCOMPARE(dialog.Masks, QStringList{QStringLiteral("*.vorher")});
        QCOMPARE(dialog.FilterIndex, 2);
        QCOMPARE(dialog.InitialDir, folder.Path());
        QVERIFY(!dialog.SubFolders);
        QCOMPARE(dialog.Options, 0u);
        QVERIFY(dialog.FileName.isEmpty());
    }
};

// Runs each test slot of OpenDialogTest with the given arguments and returns the result of
// QTest::qExec.
int RunOpenDialogTests(int argc, char** argv) {
    OpenDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "bw_open_dialog_test.moc"
