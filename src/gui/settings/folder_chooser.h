#pragma once
// The folder chooser of the settings window: Qt's own folder dialog, which
// also takes the name of a folder that does not exist yet and creates it
// once the user agrees.

#include <QFileDialog>

namespace vudodu::gui {

// The choosers of the settings window have no file types to offer: the row
// of the type list goes.
void HideFileTypeRow(QFileDialog& dialog);

class FolderChooser : public QFileDialog {
    Q_OBJECT

public:
    FolderChooser(QWidget* parent, const QString& title, const QString& startFolder);

    // The chosen folder; empty when the dialog was cancelled.
    QString Folder() const;

    void accept() override;

private:
    // Asks whether to create folder and creates it; false when the user
    // declined or it could not be created (the error is shown).
    bool CreateAfterAsking(const QString& folder);
};

}  // namespace vudodu::gui
