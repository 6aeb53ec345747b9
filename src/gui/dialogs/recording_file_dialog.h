#pragma once
// The open dialog for recording files: several files at once, files must
// exist, the file types of the recording filter, and the folder and type
// remembered between runs (template "RecInfoDir"/"RecInfoFilter").

#include <QStringList>

#include <string>
#include <string_view>

class QFileDialog;
class QWidget;

namespace vudodu::gui {

// Qt's name filters for a filter of description and mask pairs. Qt reads the
// masks from the last parenthesis of each entry, separated by blanks; an
// entry whose description does not end with its masks in that form gets them
// appended ("Korvalen (*.add; *.rec)" shows as "Korvalen (*.add *.rec)"),
// and "*.*", every file, becomes "*".
QStringList QtNameFilters(std::string_view filter);

// Shows the dialog and returns the chosen files, in the dialog's order;
// nothing when it was cancelled. storeFile is the typed store of the
// remembered folders.
QStringList ChooseRecordingFiles(QWidget* parent, const std::string& storeFile);

// The German captions of a file dialog, for the parts Qt's translation
// does not name as this program does.
void UseProgramCaptions(QFileDialog& dialog);

}  // namespace vudodu::gui
