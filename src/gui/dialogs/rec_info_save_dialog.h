#pragma once
// The save dialog of the export of recording information: the program's own
// (non-native) file dialog with a second way out, the button "&Excel" under
// the save button. "&Excel" ends the dialog as confirmed whatever the file
// name says, with ExcelChosen set; the save button ends it with ExcelChosen
// clear and the chosen file name. Asks before it replaces a file and takes
// only an existing folder.

#include <QString>
#include <QStringList>

class QWidget;

namespace vudodu::gui {

class TRecInfoSaveDialog {
public:
    // In: the start folder, the file types and the 1-based type shown first.
    QString InitialDir;
    QStringList Filters;
    int FilterIndex = 1;
    // Out (after Execute returned true).
    QString FileName;   // empty when "&Excel" was pressed without a name
    QString Directory;  // the folder shown when the dialog ended
    bool ExcelChosen = false;

    bool Execute(QWidget* parent);
};

}  // namespace vudodu::gui
