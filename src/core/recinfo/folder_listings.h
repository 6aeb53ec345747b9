#pragma once
// The companion files of many recordings from one listing of each folder.
//
// Work over a list of recordings (export, dating, an overview) asks for the
// companions of every recording; when each asked its folder anew, thousands
// of recordings in one folder would list and examine that folder thousands
// of times. A FolderListings lists a folder the first time a recording of it
// is asked for, groups its files by the base name of their recording and
// answers every later question from that listing, by the same rules as
// FindCompanions. It lives for one batch: files that appear or vanish
// meanwhile are not seen.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "recinfo/recording_names.h"

namespace vudodu::recinfo {

class FolderListings {
public:
    FolderListings();
    ~FolderListings();
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;

    // The files of the recording of name, in the order of the folder listing;
    // empty when it has none (or the folder cannot be listed).
    CompanionList Companions(std::string_view name);
    // Why the folder of name could not be listed; empty when it could.
    std::error_code ListingError(std::string_view name);
    // The folders listed so far.
    std::size_t FolderCount() const { return folders_.size(); }

private:
    struct Folder;
    Folder& FolderOf(std::string_view name);

    std::unordered_map<std::string, std::unique_ptr<Folder>> folders_;
};

}  // namespace vudodu::recinfo
