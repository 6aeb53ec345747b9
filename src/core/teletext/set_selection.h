#pragma once
// Which character sets a page uses: its designation codes (X/28, M/29, X/26)
// and the national option bits of its header, weighed against the user's
// default group and sets.

#include <cstdint>

#include "teletext/character_sets.h"
#include "teletext/teletext_options.h"

namespace vudodu::teletext {

// Flags of a set resolution. Without a header in the store a page resolves
// with kUseDefaultOption, or with kUseDesignatedOption when an X/28 or M/29
// designation was found; with a header, the header's ControlWord is the flags
// word and its bits 8..10 (C12..C14) give the national option.
inline constexpr std::uint16_t kUseDesignatedOption = 0x0800;   // option = designation & 7
inline constexpr std::uint16_t kUseDefaultOption = 0x1000;      // option = the group's default option
inline constexpr std::uint16_t kDropNationalSubset = 0x2000;    // Latin sets lose their national subset
inline constexpr std::uint16_t kPreferSecondSet = 0x4000;       // the user's second G0 set fills a forced choice
inline constexpr std::uint16_t kSecondSetFlags = kPreferSecondSet | kUseDesignatedOption;
inline constexpr std::uint16_t kModifiedDesignationFlags = kDropNationalSubset | kUseDesignatedOption;

inline constexpr int kNoDesignation = -1;

struct PageCharacterContext {
    const TTTEncodingGroup* PrimaryGroup = nullptr;
    const TTTEncodingGroup* SecondGroup = nullptr;
    const TTTEncodingInformation* Primary = nullptr;
    const TTTEncodingInformation* Second = nullptr;
    const TTTEncodingInformation* BlastThrough = nullptr;
    const TTTEncodingInformation* BlastThroughSecond = nullptr;
    const TTTG2EncodingInformation* G2 = nullptr;
    const TTTMosaicsEncodingInformation* Mosaics = nullptr;

    bool HasSets() const { return Primary != nullptr; }
};

struct ResolvedSet {
    const TTTEncodingInformation* Set;
    const TTTEncodingGroup* Group;
};

// The G0 set for designation code (-1 or a value outside 0..126: none).
ResolvedSet ResolveG0Set(int designation, std::uint16_t flags, const TeletextOptions& options);

// The sets of a page from its primary designation, flags and second
// designation (each -1 when absent).
PageCharacterContext SetUpCharacterSets(int designation, std::uint16_t flags, int secondDesignation,
                                        const TeletextOptions& options);

}  // namespace vudodu::teletext
