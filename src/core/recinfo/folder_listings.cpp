/*
 * Caches one listing per folder. FolderOf lists a folder the first time one of its names is asked
 * for, keeps the listing error, and indexes every non-directory file under a key made from its
 * name without the compound extension, using the folder's case rule. Companions looks up the
 * recording's base name with the same rule and keeps the indexed files that the RecordingFamily
 * holds. Folders are held through unique_ptr, so a reference from FolderOf stays valid as more
 * folders are added to the map.
 */
#include "recinfo/folder_listings.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace vudodu::recinfo {

struct FolderListings::Folder {
    bool IgnoresCase = false;
    // Filled by ListDirectory and returned by ListingError for every later name in this folder.
    std::error_code Error;
    std::vector<platform::DirectoryEntry> Files;  // in the order of the listing
    // The files of each base name (BaseNameKey), in the order of the listing.
    std::unordered_map<std::string, std::vector<std::size_t>> ByBaseName;
};

FolderListings::FolderListings() = default;
FolderListings::~FolderListings() = default;

FolderListings::Folder& FolderListings::FolderOf(std::string_view name) {
    const std::string folderName(name.substr(0, platform::FileNameStart(name)));
    auto found = folders_.find(folderName);
    if (found != folders_.end()) return *found->second;

    auto folder = std::make_unique<Folder>();
    folder->IgnoresCase = platform::FolderIgnoresCase(folderName);
    for (platform::DirectoryEntry& entry : platform::ListDirectory(folderName, folder->Error)) {
        if (entry.IsDirectory) continue;
        // The index is taken before push_back, so it is the entry's position in Files. The key
        // uses the folder's case rule so that the lookup in Companions matches it.
        folder->ByBaseName[BaseNameKey(ReplaceCompoundExtension(entry.Name, ""), folder->IgnoresCase)].push_back(folder->Files.size());
        folder->Files.push_back(std::move(entry));
    }
    // A folder whose listing failed is cached as well, with its error, so it is not listed again.
    return *folders_.emplace(folderName, std::move(folder)).first->second;
}

CompanionList FolderListings::Companions(std::string_view name) {
    const Folder& folder = FolderOf(name);
    const RecordingFamily family(name);
    CompanionList companions;
    const auto found = folder.ByBaseName.find(BaseNameKey(family.BaseName, folder.IgnoresCase));
    if (found == folder.ByBaseName.end()) return companions;
    for (const std::size_t index : found->second) {
        const platform::DirectoryEntry& entry = folder.Files[index];
        // Files that share the base name may belong to another recording, so Holds decides which
        // ones are companions.
        if (family.Holds(entry.Name, folder.IgnoresCase)) companions.push_back(CompanionOf(family.Folder, entry));
    }
    return companions;
}

std::error_code FolderListings::ListingError(std::string_view name) { return FolderOf(name).Error; }

}  // namespace vudodu::recinfo
