#pragma once
// The open dialog that chooses files and whole folders in one go: a folder
// tree beside the folder's listing, a name field, the file types, and the
// options "Sch&reibgeschützt öffnen" and "&Unterordner öffnen". The chosen
// file type comes back as a list of masks for searching the chosen folders.

#include <QList>
#include <QString>
#include <QStringList>

#include "dialogs/custom_dialog.h"

namespace vudodu::gui {

enum OpenOption : unsigned { ofReadOnly = 0x0001 };

struct FileItem {
    QString Path;  // full path
    bool IsFolder = false;
    bool operator==(const FileItem&) const = default;
};

class TBWOpenDialog : public TCustomDialog {
    Q_OBJECT

public:
    explicit TBWOpenDialog(QObject* parent = nullptr);

    QString FileName;     // out: the chosen name
    QString Filter;       // "Description|*.a;*.b|Description|*.c"
    int FilterIndex = 1;  // 1-based; out: 0 when no type was chosen
    QString InitialDir;   // in: the folder shown first; out: the folder chosen in the tree
    unsigned Options = 0; // only ofReadOnly counts
    bool SubFolders = false;

    QList<FileItem> Files;  // the chosen items, folders flagged
    QStringList Masks;       // the masks of the chosen file type

protected:
    QDialog* CreateForm(QWidget* parent) override;
};

}  // namespace vudodu::gui
