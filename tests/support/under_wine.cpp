/*
 * Detects Wine by looking up its wine_get_version export in the loaded ntdll.dll; other systems
 * always answer false.
 */
#include "under_wine.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vudodu::testing {

bool RunsUnderWine() {
#ifdef _WIN32
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

}  // namespace vudodu::testing
