#pragma once
// The per-user settings in the Windows registry, under HKEY_CURRENT_USER.
// Linux has no registry: there the functions fail with
// operation_not_supported and the settings live in a file instead.
// Only the two value types the settings use are read: REG_DWORD and REG_SZ
// (REG_EXPAND_SZ kept as written); a value of any other type counts as
// missing. Key paths are backslash paths below HKEY_CURRENT_USER.

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace vudodu::platform {

#ifdef _WIN32
inline constexpr bool kHasRegistry = true;
#else
inline constexpr bool kHasRegistry = false;
#endif

struct RegistryValue {
    enum class Type { Dword, String, ExpandString };
    std::string Name;
    Type ValueType = Type::String;
    std::uint32_t Number = 0;
    std::string Text;
};

struct RegistryKey {
    std::string Path;
    std::vector<RegistryValue> Values;
};

// The key and every key below it, each with its values; empty when the key
// does not exist.
std::vector<RegistryKey> ReadRegistryTree(const std::string& root, std::error_code& error);

// Creates each key and writes its values; other values stay as they are.
bool WriteRegistryKeys(const std::vector<RegistryKey>& keys, std::error_code& error);

// Deletes the key and everything below it; a missing key is no error.
bool DeleteRegistryTree(const std::string& root, std::error_code& error);

}  // namespace vudodu::platform
