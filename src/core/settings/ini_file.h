#pragma once
// A Windows-style INI file: "[Section]" lines, "Key=Value" lines below them,
// comments starting with ";". Sections and keys are found ignoring ASCII
// case; values are trimmed of blanks and lose one pair of surrounding double
// quotes, and backslashes in paths stay as they are. Editing keeps every
// other line of the file (comments, unknown sections, their order).
//
// The file is UTF-8 (a leading byte-order mark is skipped) and written with
// CR LF line ends, as the receivers' home platform writes its INI files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vudodu::settings {

class IniFile {
public:
    static IniFile Parse(std::string_view text);
    std::string Serialize() const;

    bool HasSection(std::string_view section) const;
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // A decimal number with an optional sign, or hexadecimal after "$" or
    // "0x", within 32 bits; anything else (or a missing key) gives nothing.
    std::optional<std::int32_t> ReadInteger(std::string_view section, std::string_view key) const;

    // Replaces the key's first line, or appends it to the section (which is
    // appended to the file when it is missing).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

private:
    struct Line {
        std::string Text;     // the line as read or written, without its line end
        std::string Section;  // the section the line belongs to ("" before the first)
        std::string Key;      // for "Key=Value" lines; empty otherwise
        std::string Value;
    };
    const Line* Find(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
};

// Reads the file at path; nothing (and error) when it cannot be read. Files
// beyond 1 MiB are refused: no settings file is that large.
std::optional<IniFile> ReadIniFile(const std::string& path, std::error_code& error);
bool WriteIniFile(const std::string& path, const IniFile& file, std::error_code& error);

}  // namespace vudodu::settings
