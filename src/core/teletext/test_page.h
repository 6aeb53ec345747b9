#pragma once
// The built-in test page that the viewer's test mode shows: eight versions of
// page 0x8FF (subcodes 0x3000..0x3007), one per national option, each with
// the 96 codes of the character sets G0, G1, G1 separated, G2 and G3 in five
// blocks. Composition recognises the page (IsTestPage) and shows the G2 and
// G3 blocks through their display sets.

#include "teletext/page_store.h"

namespace vudodu::teletext {

inline constexpr PageId kTestPage{0x8FF, 0x3000};
inline constexpr unsigned kTestPageVersions = 8;

// Stores the eight versions, each with C4 (erase page) set.
void StoreTestPage(PageStore& store);

}  // namespace vudodu::teletext
