#pragma once
// An Enigma 2 bouquet file such as userbouquet.favourites.tv, written in the
// system's 8-bit code page with CR LF line ends:
//
//   #NAME Favoriten (TV)
//   #SERVICE 1:0:19:2B66:3F3:1:C00000:0:0:0:
//
// and nothing else: no description lines, no empty line at the end.

#include <memory>
#include <string>
#include <vector>

#include "base/messages.h"
#include "channels/service_reference.h"

namespace vudodu::channels {

using TeBouquet_List = std::vector<std::unique_ptr<TeServiceReferenceDVB>>;

class TeBouquet {
public:
    TeBouquet() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }  // 8-bit text
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    const TeBouquet_List& Services() const { return services_; }

    // Takes the reference into the bouquet: before the reference `before`
    // when one is given, its type is not -1 and it is in the bouquet, else at
    // the end. Returns -1 (and keeps nothing) when the reference is already
    // in the bouquet or null, else 0.
    int AddService(std::unique_ptr<TeServiceReferenceDVB> reference, const TeServiceReference* before = nullptr);

    // The contents of the file.
    std::string Text() const;
    // Writes the file, replacing an existing one. On a failure reports
    // "couldn't write file %s" as an error and returns -1; else 0.
    int SaveToFile(const MessageSink& sink) const;

private:
    std::string name_;
    std::string fileName_;
    TeBouquet_List services_;
};

}  // namespace vudodu::channels
