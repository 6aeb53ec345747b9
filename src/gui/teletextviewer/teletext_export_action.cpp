/*
 * Lets the user export teletext pages to a file. It opens the teletext save dialog in the folder
 * and with the file type of the last export, and presets the page list from the page on show. It
 * stores the new folder and file type, refuses a target that is an input file of the recording,
 * and then writes RTF or text. A write that fails is reported in a message box.
 */
#include "teletextviewer/teletext_export_action.h"

#include "dialogs/teletext_save_dialog.h"
#include "qt/message_box.h"
#include "recinfo/input_recordings.h"
#include "qt/qt_text.h"
#include "settings/dialog_templates.h"
#include "settings/settings_text.h"
#include "teletext/page_export.h"
#include "teletext/page_list.h"

namespace vudodu::gui {
namespace {

const QString kCaption = QStringLiteral("Teletext speichern unter");

// A list that names no stored page is only an information; any other failure is an error, shown
// with the settings' file error text for that result.
void ReportUnwritten(QWidget* parent, const SaveResult& result) {
    if (result.Status == SaveStatus::NothingToWrite) {
        ShowMessage(parent, kCaption,
                    {MessageLevel::Information, u"Keine der angegebenen Seiten ist gespeichert. Es wurde keine Datei geschrieben."});
        return;
    }
    ShowMessage(parent, kCaption, {MessageLevel::Error, ToUtf16(FromUtf8(settings::FileErrorText(result)))});
}

}  // namespace

bool ExportTeletextPages(QWidget* parent, const std::string& storeFile, const teletext::PageStore& store,
                         const teletext::TeletextOptions& options, teletext::PageId onShow,
                         const std::string& recordingFile) {
    settings::DialogPlace place;
    settings::LoadDialogTemplate(storeFile, settings::kTextExportTemplate, place);
    TTeletextSaveDialog dialog(parent);
    dialog.setDirectory(FromUtf8(place.InitialDir));
    dialog.SetFilterIndex(place.FilterIndex);
    dialog.SetPages(FromUtf8(teletext::PageListOf(onShow)));
    // A cancelled dialog returns before anything is stored, so the remembered folder and file type
    // stay as they were.
    if (!dialog.Execute() || dialog.selectedFiles().isEmpty()) return false;

    const std::string file = ToUtf8(dialog.selectedFiles().front());
    const int filterIndex = dialog.FilterIndex();
    // The folder and file type are stored before writing, so they are remembered even when the
    // write then fails.
    settings::StoreDialogTemplate(storeFile, settings::kTextExportTemplate, settings::FolderOfFileName(file), filterIndex);
    const std::string pages = ToUtf8(dialog.Pages());
    // Collects the input files of the scanned recording, so that OutputIsFree can check the chosen
    // file against each of them.
    const platform::ProtectedInputs recording(recinfo::RecordingInputFiles(std::vector{recordingFile}));
    if (!OutputIsFree(parent, kCaption, recording.Files(), FromUtf8(file))) return false;
    // Filter index 1 writes RTF; every other index writes plain text.
    const SaveResult result = filterIndex == 1 ? teletext::ExportRtf(file, store, pages, onShow, options)
                                               : teletext::ExportText(file, store, pages, onShow, options);
    if (!result) ReportUnwritten(parent, result);
    return static_cast<bool>(result);
}

}  // namespace vudodu::gui
