/*
 * Keeps settings as an ordered list of keys, each with an ordered list of named values typed as
 * integer, string or expandable string, and moves that list to and from one of two places. A plain
 * path is a text file of "[key]" lines followed by quoted name=value lines, parsed leniently and
 * written back in the same form. A path starting with kRegistryPlace is copied from and to the
 * registry tree below it. Key paths and value names are compared without regard to ASCII case, and
 * a path's outer backslashes are ignored.
 */
#include "settings/typed_store.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"
#include "platform/registry.h"
#include "settings/settings_text.h"

namespace vudodu::settings {
namespace {

// Only A-Z are folded, so bytes of non-ASCII names compare exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// "\A\B\" becomes "A\B"; inner backslashes stay as they are.
std::string_view NormalKeyPath(std::string_view key) {
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    return key;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Backslash and quote get a backslash, control bytes and 0x7F become \xHH with two upper-case
// digits (a tab gives \x09), and bytes from 0x80 pass unchanged. The escape buffer holds those
// four characters and the terminating null.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// Reads a quoted text at the start of line; advances line past it.
std::optional<std::string> Unquote(std::string_view& line) {
    // line changes only on success. An unknown escape, a lone trailing backslash or a missing
    // closing quote gives nothing.
    if (line.empty() || line.front() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            line.remove_prefix(i + 1);
            return text;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == line.size()) return std::nullopt;
        if (line[i] == '\\' || line[i] == '"') {
            text += line[i];
        } else if (line[i] == 'x' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 && HexDigit(line[i + 2]) >= 0) {
            text += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// One to eight hex digits, so the value always fits 32 bits: "ffffffff" is 4294967295, while "" or
// nine digits are refused. No sign or prefix is accepted.
std::optional<std::uint32_t> ParseDword(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The form is "name"=dword:DIGITS, "name"="text" or "name"=expand:"text", with no spaces around
// '='. Anything after the digits or the closing quote makes the line invalid.
std::optional<StoredValue> ParseValueLine(std::string_view line) {
    StoredValue value;
    const std::optional<std::string> name = Unquote(line);
    if (!name || line.empty() || line.front() != '=') return std::nullopt;
    value.Name = *name;
    line.remove_prefix(1);
    if (line.substr(0, 6) == "dword:") {
        const auto number = ParseDword(line.substr(6));
        if (!number) return std::nullopt;
        value.Type = ValueType::Integer;
        value.Integer = *number;
        return value;
    }
    value.Type = ValueType::String;
    if (line.substr(0, 7) == "expand:") {
        value.Type = ValueType::ExpandString;
        line.remove_prefix(7);
    }
    const std::optional<std::string> text = Unquote(line);
    if (!text || !line.empty()) return std::nullopt;
    value.Text = *text;
    return value;
}

using platform::RegistryValue;

bool IsRegistryPlace(std::string_view place) { return place.starts_with(kRegistryPlace); }

// Any error from reading the tree means no store at all, not a partial one.
std::optional<TypedStore> ReadRegistryStore(std::string_view root, std::error_code& error) {
    const std::vector<platform::RegistryKey> keys = platform::ReadRegistryTree(std::string(root), error);
    if (error) return std::nullopt;
    TypedStore store;
    for (const platform::RegistryKey& key : keys) {
        store.CreateKey(key.Path);
        for (const RegistryValue& value : key.Values) {
            switch (value.ValueType) {
                case RegistryValue::Type::Dword: store.WriteInteger(key.Path, value.Name, value.Number); break;
                case RegistryValue::Type::String: store.WriteString(key.Path, value.Name, value.Text); break;
                case RegistryValue::Type::ExpandString: store.WriteExpandString(key.Path, value.Name, value.Text); break;
            }
        }
    }
    return store;
}

RegistryValue::Type RegistryType(ValueType type) {
    switch (type) {
        case ValueType::Integer: return RegistryValue::Type::Dword;
        case ValueType::String: return RegistryValue::Type::String;
        case ValueType::ExpandString: return RegistryValue::Type::ExpandString;
    }
    // Reached only for a value outside the enumerators.
    return RegistryValue::Type::String;
}

bool WriteRegistryStore(const TypedStore& store, std::error_code& error) {
    std::vector<platform::RegistryKey> keys;
    for (const TypedStore::Key& key : store.Keys()) {
        platform::RegistryKey& written = keys.emplace_back(platform::RegistryKey{key.Path, {}});
        for (const StoredValue& value : key.Values)
            written.Values.push_back(RegistryValue{value.Name, RegistryType(value.Type), value.Integer, value.Text});
    }
    return platform::WriteRegistryKeys(keys, error);
}

}  // namespace

// Lines that are neither a header nor a valid value are skipped, as are values before the first
// header. A repeated header, in any case, adds to the key found first, and a repeated value name
// replaces the earlier value.
TypedStore TypedStore::Parse(std::string_view text) {
    while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order marks
    TypedStore store;
    std::optional<std::string> key;  // values before the first key belong nowhere
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read, and a trailing carriage return is dropped
        // so CRLF files parse alike.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            key = store.OpenKey(line.substr(1, line.size() - 2)).Path;
        } else if (key) {
            if (auto value = ParseValueLine(line)) store.Write(*key, std::move(*value));
        }
    }
    return store;
}

// Keys are separated by a blank line and written even without values, so a created key survives a
// round trip. Integers take eight lower-case digits (10 gives dword:0000000a), which ParseDword's
// limit accepts.
std::string TypedStore::Serialize() const {
    std::string text;
    for (const Key& key : keys_) {
        if (!text.empty()) text += '\n';
        text += "[" + key.Path + "]\n";
        for (const StoredValue& value : key.Values) {
            text += Quote(value.Name) + "=";
            switch (value.Type) {
                case ValueType::Integer: {
                    char digits[9];
                    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value.Integer));
                    text += "dword:" + std::string(digits);
                    break;
                }
                case ValueType::String: text += Quote(value.Text); break;
                case ValueType::ExpandString: text += "expand:" + Quote(value.Text); break;
            }
            text += '\n';
        }
    }
    return text;
}

const TypedStore::Key* TypedStore::FindKey(std::string_view key) const {
    key = NormalKeyPath(key);
    for (const Key& candidate : keys_)
        if (SameName(candidate.Path, key)) return &candidate;
    return nullptr;
}

TypedStore::Key& TypedStore::OpenKey(std::string_view key) {
    // The found pointer is turned into an index to hand out a mutable reference; such a reference
    // stays valid only until the next key is appended.
    if (const Key* found = FindKey(key)) return keys_[static_cast<std::size_t>(found - keys_.data())];
    keys_.push_back(Key{std::string(NormalKeyPath(key)), {}});
    return keys_.back();
}

bool TypedStore::HasKey(std::string_view key) const { return FindKey(key) != nullptr; }

const StoredValue* TypedStore::Value(std::string_view key, std::string_view name) const {
    const Key* found = FindKey(key);
    if (!found) return nullptr;
    for (const StoredValue& value : found->Values)
        if (SameName(value.Name, name)) return &value;
    return nullptr;
}

std::optional<std::uint32_t> TypedStore::ReadInteger(std::string_view key, std::string_view name) const {
    const StoredValue* value = Value(key, name);
    if (!value || value->Type != ValueType::Integer) return std::nullopt;
    return value->Integer;
}

std::optional<std::string> TypedStore::ReadString(std::string_view key, std::string_view name) const {
    const StoredValue* value = Value(key, name);
    // Both string kinds are returned, an expandable one with its text as stored, unexpanded.
    if (!value || value->Type == ValueType::Integer) return std::nullopt;
    return value->Text;
}

void TypedStore::CreateKey(std::string_view key) { OpenKey(key); }

// A write under an existing name replaces type and contents, so an integer can turn into a string.
void TypedStore::Write(std::string_view key, StoredValue value) {
    Key& target = OpenKey(key);
    for (StoredValue& existing : target.Values) {
        if (SameName(existing.Name, value.Name)) {
            value.Name = existing.Name;  // a value keeps the spelling of its name
            existing = std::move(value);
            return;
        }
    }
    target.Values.push_back(std::move(value));
}

void TypedStore::WriteInteger(std::string_view key, std::string_view name, std::uint32_t value) {
    Write(key, StoredValue{std::string(name), ValueType::Integer, value, {}});
}

void TypedStore::WriteString(std::string_view key, std::string_view name, std::string_view text) {
    Write(key, StoredValue{std::string(name), ValueType::String, 0, std::string(text)});
}

void TypedStore::WriteExpandString(std::string_view key, std::string_view name, std::string_view text) {
    Write(key, StoredValue{std::string(name), ValueType::ExpandString, 0, std::string(text)});
}

std::optional<TypedStore> ReadTypedStore(const std::string& path, std::error_code& error) {
    // Cleared first because callers reuse one error_code across calls, and the registry branch
    // tests it afterwards.
    error.clear();
    if (IsRegistryPlace(path)) return ReadRegistryStore(std::string_view(path).substr(kRegistryPlace.size()), error);
    // A place that does not exist yet reads as an empty store, so a first save can proceed. A path
    // that exists is handed to the reader, whose failure gives nothing.
    if (!platform::IsRegularFile(path) && !platform::IsDirectory(path)) return TypedStore{};
    const auto text = ReadSettingsText(path, error);
    if (!text) return std::nullopt;
    return TypedStore::Parse(*text);
}

bool WriteTypedStore(const std::string& path, const TypedStore& store, std::error_code& error) {
    if (IsRegistryPlace(path)) return WriteRegistryStore(store, error);
    return WriteSettingsText(path, store.Serialize(), error);
}

}  // namespace vudodu::settings
