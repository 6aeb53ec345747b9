#pragma once
// The per-user settings store: keys named by backslash paths (such as
// "Software\Brightwell\VUDodu\CurrentVersion\Settings"), each with named
// values that keep their type, so that a value read with the wrong type is
// recognised and ignored. Key paths and value names are found ignoring ASCII
// case. On disk it is a UTF-8 text file:
//
//   [Software\Brightwell\VUDodu\CurrentVersion\Settings]
//   "EncodingMode"=dword:00000002
//   "BBCEncodingFileDir"="/home/anna/freesat"
//   "Profile"=expand:"%HOME%/vudodu"
//
// dword is a 32-bit integer in eight hexadecimal digits, a quoted text is a
// string, expand: marks a string with environment references (kept as
// written). Inside quotes \\ is a backslash, \" a quote and \xHH the byte HH.
// Lines starting with ";" and lines of no known form are skipped.
//
// On Windows the user's store is the registry itself: a store place that
// begins with "HKEY_CURRENT_USER\" names the registry key whose tree is read
// and written (see kRegistryPlace); any other place is a file as above.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vudodu::settings {

enum class ValueType { Integer, String, ExpandString };

struct StoredValue {
    std::string Name;
    ValueType Type = ValueType::String;
    std::uint32_t Integer = 0;
    std::string Text;
};

class TypedStore {
public:
    struct Key {
        std::string Path;
        std::vector<StoredValue> Values;
    };

    static TypedStore Parse(std::string_view text);
    std::string Serialize() const;

    bool HasKey(std::string_view key) const;
    const StoredValue* Value(std::string_view key, std::string_view name) const;
    // Only a value stored as an integer.
    std::optional<std::uint32_t> ReadInteger(std::string_view key, std::string_view name) const;
    // Only a value stored as a string or an expandable string.
    std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;

    void CreateKey(std::string_view key);
    void WriteInteger(std::string_view key, std::string_view name, std::uint32_t value);
    void WriteString(std::string_view key, std::string_view name, std::string_view text);
    void WriteExpandString(std::string_view key, std::string_view name, std::string_view text);

    const std::vector<Key>& Keys() const { return keys_; }

private:
    const Key* FindKey(std::string_view key) const;
    Key& OpenKey(std::string_view key);
    void Write(std::string_view key, StoredValue value);

    std::vector<Key> keys_;
};

inline constexpr std::string_view kRegistryPlace = "HKEY_CURRENT_USER\\";

// A missing file or key is an empty store; nothing (and error) when the file exists
// but cannot be read. Files beyond 1 MiB are refused.
std::optional<TypedStore> ReadTypedStore(const std::string& path, std::error_code& error);
// Replaces the file as a whole, creating its folder when needed.
bool WriteTypedStore(const std::string& path, const TypedStore& store, std::error_code& error);

}  // namespace vudodu::settings
