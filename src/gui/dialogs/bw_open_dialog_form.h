#pragma once
// The window of TBWOpenDialog (caption "Öffnen"): "&Suchen in:" with the
// button to the parent folder and the address; the folder tree on the left,
// the listing of its chosen folder on the right (several items selectable,
// names editable with F2, folders first); the name field, the file types,
// the two options and the buttons "Ö&ffnen" and "Abbrechen".

#include <QDialog>
#include <QModelIndexList>
#include <QStringList>

#include "filelist/file_masks.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;

namespace vudodu::gui {

class TBWOpenDialog;
class ListOrderProxy;
class ShellView;

class TBWOpenDialogForm : public QDialog {
    Q_OBJECT

public:
    TBWOpenDialogForm(TBWOpenDialog* owner, QWidget* parent = nullptr);
    ~TBWOpenDialogForm() override;

    // The order of the listing, shared by every dialog of the run: folders
    // before files, then by the sort column; descending reverses it all.
    struct SortState {
        int Column = 0;
        bool Descending = false;
    };
    static SortState& ListOrder();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void FileTypeChange(int index);
    void ShellTreeViewChange();
    void ShellListViewChange();
    void FileNameChange(const QString& text);
    void ShellListViewDblClick(const QModelIndex& index);
    void ParentButtonClick();
    void OkButtonClick();
    void HeaderClick(int column);
    void UpdateOkButton();
    void OpenFolder(const QString& path);
    void RevealTreeFolder();
    void ItemRenamed(const QString& folder, const QString& oldName, const QString& newName);
    // The name field's text as a path (relative to the tree's folder), when
    // it was typed rather than taken from a selected item.
    QString TypedPath() const;
    QString TreeFolder() const;
    QString ListPath(const QModelIndex& proxyIndex) const;
    bool ListIsFolder(const QModelIndex& proxyIndex) const;
    QModelIndexList SelectedListItems() const;  // in list order
    void ShowListRoot();

    TBWOpenDialog* owner_;
    std::vector<filelist::FilterPair> filterPairs_;
    QStringList masks_;
    QString revealPath_;  // the opened folder, kept in view until the user uses the tree
    bool updating_ = false;  // the name field and the list selection update each other

    QFileSystemModel* treeModel_ = nullptr;
    QFileSystemModel* listModel_ = nullptr;
    ListOrderProxy* listProxy_ = nullptr;
    QToolButton* parentButton_ = nullptr;
    QLineEdit* address_ = nullptr;
    ShellView* tree_ = nullptr;
    ShellView* list_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    QComboBox* fileType_ = nullptr;
    QCheckBox* readOnly_ = nullptr;
    QCheckBox* subDirectories_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace vudodu::gui
