// Windows realisation of the character names. Windows 10 and later carry the
// Unicode character database in the system's icu.dll; where it is missing
// (older systems, Wine) characters have no name.
#include <windows.h>

#include <cstdint>

#include "platform/character_names.h"

namespace vudodu::platform {
namespace {

constexpr int kExtendedCharName = 2;  // names, else labels such as <control-0085>
using CharNameFunction = std::int32_t(__cdecl*)(std::int32_t, int, char*, std::int32_t, int*);

CharNameFunction LoadCharName() {
    HMODULE icu = ::LoadLibraryExW(L"icu.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!icu) return nullptr;
    return reinterpret_cast<CharNameFunction>(reinterpret_cast<void*>(::GetProcAddress(icu, "u_charName")));
}

}  // namespace

std::string CharacterName(char32_t c) {
    static const CharNameFunction charName = LoadCharName();
    if (!charName) return {};
    char buffer[128];
    int status = 0;
    const std::int32_t length =
        charName(static_cast<std::int32_t>(c), kExtendedCharName, buffer, static_cast<std::int32_t>(sizeof buffer), &status);
    if (status > 0 || length <= 0) return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace vudodu::platform
