#pragma once
// "Exp&ort" of the teletext viewer: asks for the file and the pages with
// "Teletext speichern unter" and writes them as RTF or text, as the chosen
// file type says. The dialog opens in the folder and with the file type of
// the last export (remembered in storeFile, the user's typed store).

#include <string>

#include "teletext/page_store.h"
#include "teletext/teletext_options.h"

class QWidget;

namespace vudodu::gui {

// The page list is preset with the page on show (empty for page 0). Returns
// whether a file was written; a failed write, a list that names no stored
// page, or a file of the scanned recording (recordingFile), which is never
// replaced, is reported to the user in a message box.
bool ExportTeletextPages(QWidget* parent, const std::string& storeFile, const teletext::PageStore& store,
                         const teletext::TeletextOptions& options, teletext::PageId onShow,
                         const std::string& recordingFile);

}  // namespace vudodu::gui
