/*
 * The open dialog's window. A folder tree and a file list are two QFileSystemModels: the tree
 * shows only folders and drives, the list shows the tree's current folder through ListOrderProxy,
 * which filters by the chosen type's masks and sorts by a SortState that every form shares. The
 * constructor reads the owner's Filter, FilterIndex, InitialDir, Options and SubFolders, and
 * accept writes the results back to the owner. The name field and the list selection follow each
 * other, and updating_ stops each from echoing the other's change. A change of the tree's current
 * folder updates the address, the list root and the Öffnen button.
 */
#include "dialogs/bw_open_dialog_form.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "dialogs/bw_open_dialog.h"
#include "qt/qt_text.h"

namespace vudodu::gui {

// A view that tells whether a name is being edited in it.
class ShellView : public QTreeView {
public:
    using QTreeView::QTreeView;
    // True while an editor, such as an F2 rename, is open in the view.
    bool IsEditing() const { return state() == EditingState; }
};

// Filters the listing by the masks of the chosen file type (folders always
// pass) and sorts it in the order all dialogs share.
class ListOrderProxy : public QSortFilterProxyModel {
public:
    // Numeric mode sorts "file2" before "file10"; case is ignored.
    explicit ListOrderProxy(QObject* parent) : QSortFilterProxyModel(parent) {
        collator_.setNumericMode(true);
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
    }

    // Stored as UTF-8 for filelist::MatchesMasks; invalidateFilter runs filterAcceptsRow again for
    // every row.
    void SetMasks(const QStringList& masks) {
        masks_.clear();
        for (const QString& mask : masks) masks_.push_back(ToUtf8(mask));
        invalidateFilter();
    }

protected:
    // The masks are matched against the full path, not just the name.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* model = static_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex index = model->index(row, 0, parent);
        return model->isDir(index) || filelist::MatchesMasks(ToUtf8(model->filePath(index)), masks_);
    }

    // The proxy is always told to sort ascending; the direction is applied here by swapping the
    // operands, which reverses the whole order, so in descending order files come before folders.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const bool descending = TBWOpenDialogForm::ListOrder().Descending;
        return descending ? Ascending(right, left) : Ascending(left, right);
    }

private:
    // Folders come before files; within a group the sort column decides (1 size, 2 type, 3 last
    // change), and a tie or column 0 falls back to the name. Example: two files of equal size
    // sorted on column 1 are ordered by name.
    bool Ascending(const QModelIndex& left, const QModelIndex& right) const {
        const auto* model = static_cast<const QFileSystemModel*>(sourceModel());
        const bool leftFolder = model->isDir(left);
        if (leftFolder != model->isDir(right)) return leftFolder;
        const QFileInfo a = model->fileInfo(left);
        const QFileInfo b = model->fileInfo(right);
        switch (left.column()) {
            case 1:
                if (a.size() != b.size()) return a.size() < b.size();
                break;
            case 2: {
                const int order = collator_.compare(model->type(left), model->type(right));
                if (order != 0) return order < 0;
                break;
            }
            case 3:
                if (a.lastModified() != b.lastModified()) return a.lastModified() < b.lastModified();
                break;
            default: break;
        }
        return collator_.compare(a.fileName(), b.fileName()) < 0;
    }

    std::vector<std::string> masks_;
    QCollator collator_;
};

// A function-local static: the column and direction last chosen carry over to every later opening
// of the dialog in this process.
TBWOpenDialogForm::SortState& TBWOpenDialogForm::ListOrder() {
    static SortState state;
    return state;
}

TBWOpenDialogForm::TBWOpenDialogForm(TBWOpenDialog* owner, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      owner_(owner) {
    setObjectName(QStringLiteral("BWOpenDialogForm"));
    setWindowTitle(QStringLiteral("Öffnen"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setSizeGripEnabled(true);
    CreateControls();
    resize(696, 480);

    // Each description of the filter becomes one entry of the file type box, in order.
    filterPairs_ = filelist::SplitFilter(ToUtf8(owner_->Filter));
    for (const filelist::FilterPair& pair : filterPairs_) fileType_->addItem(FromUtf8(pair.Description));
    // A combo box selects its first entry when items are added; this clears that before the signal
    // is connected. Only the valid FilterIndex set below then reaches FileTypeChange and fills the
    // masks; with a FilterIndex out of range, no type is chosen and masks_ stays empty. Example:
    // FilterIndex 2 gives index 1 and FileTypeChange(1).
    fileType_->setCurrentIndex(-1);
    connect(fileType_, &QComboBox::currentIndexChanged, this, &TBWOpenDialogForm::FileTypeChange);
    if (owner_->FilterIndex >= 1 && owner_->FilterIndex <= fileType_->count())
        fileType_->setCurrentIndex(owner_->FilterIndex - 1);

    // InitialDir is used only if the tree model finds it as a folder; otherwise the dialog opens
    // in the home folder.
    const QModelIndex initial = owner_->InitialDir.isEmpty() ? QModelIndex() : treeModel_->index(owner_->InitialDir);
    OpenFolder(initial.isValid() && treeModel_->isDir(initial) ? owner_->InitialDir : QDir::homePath());
    readOnly_->setChecked((owner_->Options & ofReadOnly) != 0);
    subDirectories_->setChecked(owner_->SubFolders);
    UpdateOkButton();
}

TBWOpenDialogForm::~TBWOpenDialogForm() = default;

void TBWOpenDialogForm::CreateControls() {
    auto* lookIn = new QLabel(QStringLiteral("&Suchen in:"), this);
    parentButton_ = new QToolButton(this);
    parentButton_->setObjectName(QStringLiteral("ParentButton"));
    parentButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    parentButton_->setToolTip(QStringLiteral("Übergeordneter Ordner"));
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("Address"));
    address_->setReadOnly(true);

    treeModel_ = new QFileSystemModel(this);
    treeModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Both models allow renaming (F2 through EditKeyPressed); each rename reaches ItemRenamed
    // through fileRenamed.
    treeModel_->setReadOnly(false);
    // Rooted at the file system root so that any folder can be indexed and opened in the tree.
    treeModel_->setRootPath(QDir::rootPath());
    tree_ = new ShellView(this);
    tree_->setObjectName(QStringLiteral("ShellTreeView"));
    tree_->setModel(treeModel_);
    for (int column = 1; column < treeModel_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // Key presses go through eventFilter for Ctrl+A and to end the automatic scrolling of the
    // tree.
    tree_->installEventFilter(this);
    lookIn->setBuddy(tree_);

    listModel_ = new QFileSystemModel(this);
    listModel_->setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);
    listModel_->setReadOnly(false);
    listProxy_ = new ListOrderProxy(this);
    listProxy_->setSourceModel(listModel_);
    // Always ascending: see ListOrderProxy::lessThan.
    listProxy_->sort(ListOrder().Column, Qt::AscendingOrder);
    list_ = new ShellView(this);
    list_->setObjectName(QStringLiteral("ShellListView"));
    list_->setModel(listProxy_);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The view's own sorting is off so that a header click only reaches HeaderClick; the header
    // stays clickable and keeps its indicator.
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(true);
    list_->header()->setSortIndicatorShown(true);
    list_->header()->setSortIndicator(ListOrder().Column,
                                      ListOrder().Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    list_->header()->resizeSection(0, 220);
    list_->installEventFilter(this);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(tree_);
    splitter->addWidget(list_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({210, 470});

    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("FileName"));
    fileType_ = new QComboBox(this);
    fileType_->setObjectName(QStringLiteral("FileType"));
    auto* nameLabel = new QLabel(QStringLiteral("Datei&name:"), this);
    nameLabel->setBuddy(fileName_);
    auto* typeLabel = new QLabel(QStringLiteral("Datei&typ:"), this);
    typeLabel->setBuddy(fileType_);
    readOnly_ = new QCheckBox(QStringLiteral("Sch&reibgeschützt öffnen"), this);
    readOnly_->setObjectName(QStringLiteral("ReadOnly"));
    subDirectories_ = new QCheckBox(QStringLiteral("&Unterordner öffnen"), this);
    subDirectories_->setObjectName(QStringLiteral("SubDirectories"));
    okButton_ = new QPushButton(QStringLiteral("Ö&ffnen"), this);
    okButton_->setObjectName(QStringLiteral("OkButton"));
    okButton_->setDefault(true);
    // A click leaves the focus in a name being edited, so that the click can
    // finish the editing instead of closing the dialog.
    okButton_->setFocusPolicy(Qt::TabFocus);
    cancelButton_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));

    auto* top = new QHBoxLayout;
    top->addWidget(lookIn);
    top->addWidget(parentButton_);
    top->addWidget(address_, 1);
    auto* bottom = new QGridLayout;
    bottom->addWidget(nameLabel, 0, 0);
    bottom->addWidget(fileName_, 0, 1);
    bottom->addWidget(okButton_, 0, 2);
    bottom->addWidget(typeLabel, 1, 0);
    bottom->addWidget(fileType_, 1, 1);
    bottom->addWidget(cancelButton_, 1, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(readOnly_);
    options->addWidget(subDirectories_);
    options->addStretch(1);
    bottom->addLayout(options, 2, 1, 1, 2);
    bottom->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    connect(parentButton_, &QToolButton::clicked, this, &TBWOpenDialogForm::ParentButtonClick);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TBWOpenDialogForm::ShellTreeViewChange);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TBWOpenDialogForm::ShellListViewChange);
    connect(list_, &QTreeView::doubleClicked, this, &TBWOpenDialogForm::ShellListViewDblClick);
    connect(list_->header(), &QHeaderView::sectionClicked, this, &TBWOpenDialogForm::HeaderClick);
    connect(fileName_, &QLineEdit::textChanged, this, &TBWOpenDialogForm::FileNameChange);
    // Queued, so that RevealTreeFolder runs after the model has finished the insertion or re-sort
    // and scrollTo sees the final row.
    connect(treeModel_, &QFileSystemModel::directoryLoaded, this, &TBWOpenDialogForm::RevealTreeFolder,
            Qt::QueuedConnection);
    connect(treeModel_, &QFileSystemModel::rowsInserted, this, &TBWOpenDialogForm::RevealTreeFolder,
            Qt::QueuedConnection);
    connect(treeModel_, &QFileSystemModel::layoutChanged, this, &TBWOpenDialogForm::RevealTreeFolder,
            Qt::QueuedConnection);
    // Mouse presses and wheel turns go to the viewport, not the tree itself; they too must end the
    // automatic scrolling.
    tree_->viewport()->installEventFilter(this);
    connect(listModel_, &QFileSystemModel::fileRenamed, this, &TBWOpenDialogForm::ItemRenamed);
    connect(treeModel_, &QFileSystemModel::fileRenamed, this, &TBWOpenDialogForm::ItemRenamed);
    connect(okButton_, &QPushButton::clicked, this, &TBWOpenDialogForm::OkButtonClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

QString TBWOpenDialogForm::TreeFolder() const { return treeModel_->filePath(tree_->currentIndex()); }

QString TBWOpenDialogForm::ListPath(const QModelIndex& proxyIndex) const {
    return listModel_->filePath(listProxy_->mapToSource(proxyIndex));
}

bool TBWOpenDialogForm::ListIsFolder(const QModelIndex& proxyIndex) const {
    return listModel_->isDir(listProxy_->mapToSource(proxyIndex));
}

// selectedRows comes in the order of selection; sorting by row makes the topmost selected item
// come first for FileName and Files.
QModelIndexList TBWOpenDialogForm::SelectedListItems() const {
    QModelIndexList rows = list_->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return rows;
}

// setRootPath makes the list model load the folder; its index is then mapped through the proxy to
// become the view's root.
void TBWOpenDialogForm::ShowListRoot() {
    const QString folder = TreeFolder();
    listModel_->setRootPath(folder);
    list_->setRootIndex(listProxy_->mapFromSource(listModel_->index(folder)));
}

// A path the tree model does not know is ignored. Setting the current index fires currentChanged,
// and with it ShellTreeViewChange; revealPath_ keeps the folder centred while the tree fills.
void TBWOpenDialogForm::OpenFolder(const QString& path) {
    const QModelIndex index = treeModel_->index(path);
    if (!index.isValid()) return;
    tree_->setCurrentIndex(index);
    tree_->expand(index);
    revealPath_ = treeModel_->filePath(index);
    tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// The tree reads its folders in the background and sorts them a moment after
// they arrive (a layout change, not an insertion), which moves the opened
// folder; it is kept in view until the user turns to the tree.
void TBWOpenDialogForm::RevealTreeFolder() {
    // Does nothing once user input in the tree has cleared revealPath_.
    if (!revealPath_.isEmpty()) tree_->scrollTo(treeModel_->index(revealPath_), QAbstractItemView::PositionAtCenter);
}

// A name changed with F2 changes in the name field and the address too.
void TBWOpenDialogForm::ItemRenamed(const QString& folder, const QString& oldName, const QString& newName) {
    // The name field holds full paths when set from the list, so the full old path is compared;
    // updating_ keeps FileNameChange from changing the selection.
    const QString oldPath = QDir(folder).filePath(oldName);
    if (fileName_->text() == oldPath) {
        updating_ = true;
        fileName_->setText(QDir(folder).filePath(newName));
        updating_ = false;
    }
    // Renaming the current folder, or a folder above it, changes the path the address shows.
    address_->setText(TreeFolder());
}

// A typed name counts only while nothing is selected in the list. It is resolved against the
// tree's folder and normalised: with /v/a as the folder, "../b" gives /v/b; an absolute name stays
// as typed.
QString TBWOpenDialogForm::TypedPath() const {
    const QString typed = fileName_->text().trimmed();
    if (typed.isEmpty() || list_->selectionModel()->hasSelection()) return {};
    return QDir::cleanPath(QDir(TreeFolder()).absoluteFilePath(typed));
}

// An index of -1 (no type) or past the filter's pairs leaves the masks empty.
void TBWOpenDialogForm::FileTypeChange(int index) {
    masks_.clear();
    if (index >= 0 && static_cast<std::size_t>(index) < filterPairs_.size())
        for (const std::string& mask : filelist::SplitMasks(filterPairs_[static_cast<std::size_t>(index)].Masks))
            masks_ << FromUtf8(mask);
    listProxy_->SetMasks(masks_);
    // The list root is set again only when the tree has a current folder.
    if (tree_->currentIndex().isValid()) ShowListRoot();
}

void TBWOpenDialogForm::ShellTreeViewChange() {
    address_->setText(TreeFolder());
    ShowListRoot();
    UpdateOkButton();
}

// The name field shows the full path of the topmost selected item; an empty selection leaves the
// text as it is.
void TBWOpenDialogForm::ShellListViewChange() {
    if (!updating_) {
        const QModelIndexList selected = SelectedListItems();
        if (!selected.isEmpty()) {
            updating_ = true;
            fileName_->setText(ListPath(selected.front()));
            updating_ = false;
        }
    }
    UpdateOkButton();
}

// Typing clears the selection, then looks, case-insensitively, for a list item whose shown name
// equals the text. The search starts at the topmost visible row and wraps: with 10 rows and row 7
// on top, it tests rows 7, 8, 9, 0 up to 6, and selects the first match.
void TBWOpenDialogForm::FileNameChange(const QString& text) {
    if (!updating_) {
        updating_ = true;
        list_->clearSelection();
        const QModelIndex root = list_->rootIndex();
        const int rows = listProxy_->rowCount(root);
        if (!text.isEmpty() && rows > 0) {
            // The item at the viewport's top left corner is the topmost visible row.
            const QModelIndex top = list_->indexAt(QPoint(1, 1));
            const int start = top.isValid() ? top.row() : 0;
            for (int i = 0; i < rows; ++i) {
                const QModelIndex item = listProxy_->index((start + i) % rows, 0, root);
                if (item.data().toString().compare(text, Qt::CaseInsensitive) == 0) {
                    list_->selectionModel()->setCurrentIndex(
                        item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    break;
                }
            }
        }
        updating_ = false;
    }
    UpdateOkButton();
}

// A folder opens in the tree; a file closes the dialog through accept.
void TBWOpenDialogForm::ShellListViewDblClick(const QModelIndex& index) {
    if (ListIsFolder(index)) OpenFolder(ListPath(index));
    else accept();
}

// Centres the opened folder again once the dialog is visible.
void TBWOpenDialogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RevealTreeFolder();
}

// At a root or drive the parent is invalid and nothing happens.
void TBWOpenDialogForm::ParentButtonClick() {
    const QModelIndex parent = tree_->currentIndex().parent();
    if (parent.isValid()) OpenFolder(treeModel_->filePath(parent));
}

void TBWOpenDialogForm::OkButtonClick() {
    // A name being edited is finished first; the dialog stays open.
    for (ShellView* view : {tree_, list_}) {
        if (view->IsEditing()) {
            view->setFocus();
            return;
        }
    }
    // A folder typed into the name field is opened in the dialog, as file
    // dialogs do; the next "Öffnen" takes it.
    const QString typed = TypedPath();
    if (!typed.isEmpty() && QFileInfo(typed).isDir()) {
        OpenFolder(typed);
        // With the field empty, the next accept takes the list selection or the tree folder.
        fileName_->clear();
        return;
    }
    accept();
}

// The same column toggles the direction; another column starts ascending. Example: column 1
// descending, a click on 1 gives ascending, a click on 3 gives column 3 ascending.
void TBWOpenDialogForm::HeaderClick(int column) {
    SortState& order = ListOrder();
    if (column == order.Column) {
        order.Descending = !order.Descending;
    } else {
        order.Column = column;
        order.Descending = false;
    }
    list_->header()->setSortIndicator(order.Column, order.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    listProxy_->sort(order.Column, Qt::AscendingOrder);
    // A change of direction alone changes only lessThan, not the arguments to sort, so the proxy
    // is made to sort anew.
    listProxy_->invalidate();
}

// Enabled by a list selection, a current tree folder or any text in the name field.
void TBWOpenDialogForm::UpdateOkButton() {
    okButton_->setEnabled(list_->selectionModel()->hasSelection() || tree_->currentIndex().isValid() ||
                          !fileName_->text().isEmpty());
}

// Any key, click or wheel turn in the tree ends the automatic centring of the opened folder.
bool TBWOpenDialogForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((watched == tree_ || watched == tree_->viewport()) &&
        (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::Wheel))
        revealPath_.clear();
    if ((watched == tree_ || watched == list_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            // Ctrl+A in either view selects the whole list and is consumed.
            list_->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// FileName is the field's text, or else the topmost selected item, or else the tree folder.
// FilterIndex is the box index plus 1, so 0 when no type is chosen. Files lists the selected items
// in row order; a typed name (only possible without a selection) that is an existing file is
// added, and with no selection and no such file the tree folder goes in as a folder. Example:
// folder /v, nothing selected, "x.ts" typed and present gives Files = {/v/x.ts}.
void TBWOpenDialogForm::accept() {
    const QModelIndexList selected = SelectedListItems();
    owner_->FileName = fileName_->text();
    if (owner_->FileName.isEmpty()) owner_->FileName = selected.isEmpty() ? TreeFolder() : ListPath(selected.front());
    owner_->FilterIndex = fileType_->currentIndex() + 1;
    owner_->InitialDir = TreeFolder();
    // Only the ofReadOnly bit is changed; other bits of Options are kept.
    owner_->Options = readOnly_->isChecked() ? (owner_->Options | ofReadOnly) : (owner_->Options & ~unsigned{ofReadOnly});
    owner_->SubFolders = subDirectories_->isChecked();
    owner_->Files.clear();
    for (const QModelIndex& item : selected) owner_->Files.push_back({ListPath(item), ListIsFolder(item)});
    const QString typed = TypedPath();
    if (!typed.isEmpty() && QFileInfo(typed).isFile()) owner_->Files.push_back({typed, false});
    else if (selected.isEmpty()) owner_->Files.push_back({TreeFolder(), true});
    owner_->Masks = masks_;
    QDialog::accept();
}

}  // namespace vudodu::gui
