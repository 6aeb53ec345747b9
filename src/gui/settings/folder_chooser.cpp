#include "settings/folder_chooser.h"

#include <QMessageBox>

#include "qt/qt_text.h"
#include "dialogs/recording_file_dialog.h"
#include "platform/files.h"
#include "platform/settings_files.h"

namespace vudodu::gui {

void HideFileTypeRow(QFileDialog& dialog) {
    for (const char* name : {"fileTypeLabel", "fileTypeCombo"})
        if (auto* part = dialog.findChild<QWidget*>(QLatin1String(name))) part->hide();
}

FolderChooser::FolderChooser(QWidget* parent, const QString& title, const QString& startFolder)
    : QFileDialog(parent, title) {
    setObjectName(QStringLiteral("FolderChooser"));
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);
    UseProgramCaptions(*this);
    setLabelText(QFileDialog::FileName, QStringLiteral("&Ordner:"));
    setLabelText(QFileDialog::Accept, QStringLiteral("Aus&wählen"));
    HideFileTypeRow(*this);
    if (!startFolder.isEmpty()) setDirectory(startFolder);
}

QString FolderChooser::Folder() const {
    const QStringList chosen = selectedFiles();
    return result() == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

void FolderChooser::accept() {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty() && !platform::IsDirectory(ToUtf8(chosen.first())) && !CreateAfterAsking(chosen.first()))
        return;
    QFileDialog::accept();
}

bool FolderChooser::CreateAfterAsking(const QString& folder) {
    const QString question = QStringLiteral("Der Ordner „%1“ existiert nicht.\nSoll er erstellt werden?").arg(folder);
    if (QMessageBox::question(this, windowTitle(), question) != QMessageBox::Yes) return false;
    std::error_code error;
    if (platform::CreateFolders(ToUtf8(folder), error)) return true;
    QMessageBox::critical(this, windowTitle(), folder + QStringLiteral(": ") + FromUtf8(platform::ErrorText(error)));
    return false;
}

}  // namespace vudodu::gui
