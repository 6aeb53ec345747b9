#include "filelist/load_errors.h"

#include "platform/files.h"

namespace vudodu::filelist {

LoadErrors::Told LoadErrors::Stamp(const std::string& file, const std::error_code& error) {
    Told stamp{error, platform::FileSize(file), std::nullopt};
    std::error_code timesError;
    if (const auto times = platform::GetFileTimes(file, timesError)) stamp.Written = times->Write;
    return stamp;
}

std::optional<std::string> LoadErrors::ToTell(const std::string& headerFile, const std::error_code& error) {
    if (!error) {
        told_.erase(headerFile);
        return std::nullopt;
    }
    const Told stamp = Stamp(headerFile, error);
    const auto [place, added] = told_.try_emplace(headerFile, stamp);
    if (!added) {
        if (place->second == stamp) return std::nullopt;
        place->second = stamp;
    }
    return LoadErrorText(headerFile, error);
}

std::string LoadErrorText(const std::string& headerFile, const std::error_code& error) {
    return "Die Datei \xE2\x80\x9E" + headerFile + "\xE2\x80\x9C kann nicht gelesen werden: " +
           platform::ErrorText(error) + ".";
}

}  // namespace vudodu::filelist
