/*
 * Reads, writes and deletes trees of keys below HKEY_CURRENT_USER. ReadTree opens a key, keeps the
 * values ReadValue can convert, then recurses into each subkey that Names lists, so a key always
 * comes before the keys below it. WriteRegistryKeys creates the keys in the given order and writes
 * their values through WriteValue, stopping at the first failure. OwnedKey closes each opened
 * handle when it leaves scope.
 */
#include "platform/registry.h"

#include <iterator>
#include <optional>

#include "platform/windows_text.h"

namespace vudodu::platform {
namespace {

// Owns one open key handle and closes it on destruction; copying is deleted so that no handle is
// closed twice. out() hands the slot to the open and create calls.
class OwnedKey {
public:
    OwnedKey() = default;
    ~OwnedKey() {
        if (key_) ::RegCloseKey(key_);
    }
    OwnedKey(const OwnedKey&) = delete;
    OwnedKey& operator=(const OwnedKey&) = delete;
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::optional<RegistryValue> ReadValue(HKEY key, const std::wstring& name) {
    DWORD type = 0;
    DWORD size = 0;
    // The first query asks only for type and size; the second fills a zeroed buffer one wide
    // character larger than that size. A value that grew between the two calls makes the second
    // fail, and the value counts as missing.
    if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    std::vector<BYTE> data(size + sizeof(wchar_t));
    if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return std::nullopt;
    RegistryValue value;
    value.Name = Utf8(name);
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        value.ValueType = RegistryValue::Type::Dword;
        // The four bytes are put together little-endian: bytes 01 00 00 00 give 1, bytes 00 01 00
        // 00 give 256.
        value.Number = static_cast<std::uint32_t>(data[0] | (data[1] << 8) | (data[2] << 16)) |
                       (static_cast<std::uint32_t>(data[3]) << 24);
        return value;
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    value.ValueType = type == REG_SZ ? RegistryValue::Type::String : RegistryValue::Type::ExpandString;
    // size counts bytes; the division turns it into wide characters and drops an odd final byte.
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();  // stored with or without its end mark
    value.Text = Utf8(text);
    return value;
}

std::vector<std::wstring> Names(HKEY key, bool subkeys) {
    std::vector<std::wstring> names;
    wchar_t buffer[16384];
    // Enumerates by index until a call fails, which ends the list; length is reset each round
    // because the call overwrites it with the length of the name it found.
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(std::size(buffer));
        const LSTATUS status = subkeys ? ::RegEnumKeyExW(key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr)
                                       : ::RegEnumValueW(key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) break;
        names.emplace_back(buffer, length);
    }
    return names;
}

void ReadTree(HKEY parent, const std::string& path, std::vector<RegistryKey>& keys) {
    OwnedKey key;
    // A key that cannot be opened adds nothing, so a missing root yields an empty result.
    if (::RegOpenKeyExW(parent, WidePath(path).c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS) return;
    RegistryKey read{path, {}};
    for (const std::wstring& name : Names(key.get(), false))
        if (auto value = ReadValue(key.get(), name)) read.Values.push_back(std::move(*value));
    keys.push_back(std::move(read));
    // Subkeys are opened by their full path from parent rather than from key, so paths grow as
    // "root\child\grandchild".
    for (const std::wstring& name : Names(key.get(), true)) ReadTree(parent, path + "\\" + Utf8(name), keys);
}

LSTATUS WriteValue(HKEY key, const RegistryValue& value) {
    const std::wstring name = Wide(value.Name);
    if (value.ValueType == RegistryValue::Type::Dword) {
        const DWORD number = value.Number;
        return ::RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    const std::wstring text = Wide(value.Text);
    const DWORD type = value.ValueType == RegistryValue::Type::String ? REG_SZ : REG_EXPAND_SZ;
    // The byte count includes the terminating null: "ab" is written as 6 bytes.
    return ::RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

// The error is always cleared here: ReadTree reports no failure, and a key that could not be read
// shows only as a missing entry.
std::vector<RegistryKey> ReadRegistryTree(const std::string& root, std::error_code& error) {
    error.clear();
    std::vector<RegistryKey> keys;
    ReadTree(HKEY_CURRENT_USER, root, keys);
    return keys;
}

bool WriteRegistryKeys(const std::vector<RegistryKey>& keys, std::error_code& error) {
    error.clear();
    for (const RegistryKey& written : keys) {
        OwnedKey key;
        // Opens the key when it exists and creates it otherwise. Keys written for earlier entries
        // stay written when a later one fails.
        LSTATUS status = ::RegCreateKeyExW(HKEY_CURRENT_USER, WidePath(written.Path).c_str(), 0, nullptr, 0,
                                           KEY_WRITE, nullptr, key.out(), nullptr);
        for (std::size_t i = 0; status == ERROR_SUCCESS && i < written.Values.size(); ++i)
            status = WriteValue(key.get(), written.Values[i]);
        if (status != ERROR_SUCCESS) {
            error = WindowsError(static_cast<DWORD>(status));
            return false;
        }
    }
    return true;
}

bool DeleteRegistryTree(const std::string& root, std::error_code& error) {
    error.clear();
    const LSTATUS status = ::RegDeleteTreeW(HKEY_CURRENT_USER, WidePath(root).c_str());
    // ERROR_FILE_NOT_FOUND means the root is already absent, which counts as success.
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return true;
    error = WindowsError(static_cast<DWORD>(status));
    return false;
}

}  // namespace vudodu::platform
