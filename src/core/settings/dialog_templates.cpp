/*
 * Finds the starting folder and filter of a file dialog and remembers the user's last choice in
 * the typed store. LoadDialogTemplate fills a DialogPlace from the store. It then falls back to
 * the template's special folder and then to sfPersonal, through a lookup that defaults to
 * SpecialFolderPath. StoreDialogTemplate writes the pair back, and FolderOfFileName turns a chosen
 * file into the folder to remember.
 */
#include "settings/dialog_templates.h"

#include "platform/user_folders.h"
#include "settings/settings_model.h"
#include "settings/typed_store.h"

namespace vudodu::settings {

std::string SpecialFolderPath(SpecialFolder folder) {
    using platform::UserDirectory;
    switch (folder) {
        case sfMyVideo: return platform::UserDirectoryPath(UserDirectory::Videos);
        case sfMyPictures: return platform::UserDirectoryPath(UserDirectory::Pictures);
        case sfMyDocuments: return platform::UserDirectoryPath(UserDirectory::Documents);
        case sfPersonal: {
            const std::string documents = platform::UserDirectoryPath(UserDirectory::Documents);
            return documents.empty() ? platform::HomeFolder() : documents;
        }
    }
    // Reached only for a value outside the named enumerators, which gets an empty path.
    return {};
}

void LoadDialogTemplate(const std::string& storeFile, const DialogTemplate& dialogTemplate, DialogPlace& place,
                        const SpecialFolderLookup& lookup) {
    std::error_code error;
    if (const auto store = ReadTypedStore(storeFile, error)) {
        // Each value is taken on its own. A stored folder without a filter still moves in, and
        // FilterIndex then keeps its prior value (1 by default).
        if (auto folder = store->ReadString(kTemplatesKey, dialogTemplate.FolderValue)) place.InitialDir = std::move(*folder);
        if (const auto filter = store->ReadInteger(kTemplatesKey, dialogTemplate.FilterValue))
            place.FilterIndex = static_cast<std::int32_t>(*filter);
    }
    if (place.InitialDir.empty()) place.InitialDir = lookup(dialogTemplate.FallbackFolder);
    // Covers a fallback folder that the desktop lacks.
    if (place.InitialDir.empty()) place.InitialDir = lookup(sfPersonal);
}

bool StoreDialogTemplate(const std::string& storeFile, const DialogTemplate& dialogTemplate, std::string_view folder,
                         std::int32_t filterIndex) {
    std::error_code error;
    auto store = ReadTypedStore(storeFile, error);
    // Reading first keeps the store's other keys. A store that cannot be read is left untouched.
    if (!store) return false;
    store->WriteString(kTemplatesKey, dialogTemplate.FolderValue, folder);
    // A negative index is kept as its 32-bit pattern, so -1 becomes 4294967295.
    store->WriteInteger(kTemplatesKey, dialogTemplate.FilterValue, static_cast<std::uint32_t>(filterIndex));
    return WriteTypedStore(storeFile, *store, error);
}

std::string FolderOfFileName(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    std::string_view folder = fileName.substr(0, slash);
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    return folder.empty() ? std::string("/") : std::string(folder);
}

}  // namespace vudodu::settings
