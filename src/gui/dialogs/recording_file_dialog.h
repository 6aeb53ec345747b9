#pragma once
// The open dialog for recording files: several files at once, files must
// exist, the file types of the recording filter, and the folder and type
// remembered between runs (template "RecInfoDir"/"RecInfoFilter").

#include <QStringList>

#include <cstdint>

#include <string>
#include <string_view>

#include "settings/dialog_templates.h"

class QFileDialog;
class QWidget;

namespace vudodu::gui {

// Qt's name filters for a filter of description and mask pairs. Qt reads the
// masks from the last parenthesis of each entry, separated by blanks; an
// entry whose description does not end with its masks in that form gets them
// appended ("Korvalen (*.add; *.rec)" shows as "Korvalen (*.add *.rec)").
// A mask ending in "*.*" also takes names without a dot, as on the
// receivers' home platform: "*.*" becomes "*", "lamedb*.*" "lamedb*".
QStringList QtNameFilters(std::string_view filter);

// A file dialog whose folder and file type are remembered under a template.
struct RememberedFileDialog {
    QString ObjectName;
    QString Title;
    std::string_view Filter;  // description and mask pairs, "|"-separated
    const settings::DialogTemplate* Place = nullptr;
    bool Save = false;         // a save dialog that asks before replacing a file
    bool SeveralFiles = false;  // an open dialog that takes several files
    bool ReadOnly = false;      // the dialog offers no renaming, deleting or new folders
    QString DefaultSuffix;      // added to a typed name without extension
};

// Shows the dialog in the remembered folder with the remembered file type and
// returns the chosen files, in the dialog's order; nothing when it was
// cancelled. A confirmed choice is remembered in storeFile, the typed store
// of the remembered folders; chosenFilter, when given, receives the 1-based
// index of the file type the user confirmed with.
QStringList ChooseRememberedFiles(QWidget* parent, const std::string& storeFile, const RememberedFileDialog& setup,
                                  std::int32_t* chosenFilter = nullptr);

// The open dialog for recordings: several files at once, files must exist,
// the recording filter, template "RecInfoDir"/"RecInfoFilter".
QStringList ChooseRecordingFiles(QWidget* parent, const std::string& storeFile);

// The German captions of a file dialog, for the parts Qt's translation
// does not name as this program does.
void UseProgramCaptions(QFileDialog& dialog);

}  // namespace vudodu::gui
