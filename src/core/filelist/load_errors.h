#pragma once
// The errors of reading a recording's header, told to the user once: the
// list reads an entry anew every time it becomes current, and an unreadable
// file would otherwise ask for attention at every step through the list.
// An entry's error is told again only when the error or the file on disk
// (its size or time of last writing) has changed since it was told, or after
// the file was read without an error in between.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <system_error>

namespace vudodu::filelist {

class LoadErrors {
public:
    // The text to tell for this outcome of reading headerFile, or nothing
    // (no error, or the same error of the same file was told already).
    std::optional<std::string> ToTell(const std::string& headerFile, const std::error_code& error);
    void Clear() { told_.clear(); }

private:
    struct Told {
        std::error_code Error;
        std::optional<std::uint64_t> Size;
        std::optional<std::uint64_t> Written;  // the file's time of last writing

        bool operator==(const Told&) const = default;
    };
    static Told Stamp(const std::string& file, const std::error_code& error);

    std::map<std::string, Told> told_;
};

// "Die Datei „PATH“ kann nicht gelesen werden: REASON." with the system's
// reason in the user's language where the system has it.
std::string LoadErrorText(const std::string& headerFile, const std::error_code& error);

}  // namespace vudodu::filelist
