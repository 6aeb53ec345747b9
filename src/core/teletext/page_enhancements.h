#pragma once
// Characters placed on a composed page by the triplets of packets X/26
// (Level 1.5 and above): accented letters, G1, G2 and G3 characters at an
// active position that row and column triplets move.

#include <span>
#include <vector>

#include "teletext/enhancement_packets.h"
#include "teletext/page_context.h"
#include "teletext/page_grid.h"
#include "teletext/page_store.h"

namespace vudodu::teletext {

// The X/26 triplet modes (bits 6..10) of row triplets (address 40..63).
enum class TRowAddressMode : std::uint8_t {
    FullScreenColour = 0x00,
    FullRowColour = 0x01,
    Reserved02 = 0x02,
    Reserved03 = 0x03,
    SetActivePosition = 0x04,
    Reserved05 = 0x05,
    Reserved06 = 0x06,
    AddressDisplayRow0 = 0x07,
    PDCProgrammeSource = 0x08,
    PDCMonthDay = 0x09,
    PDCStartTimeHours = 0x0A,
    PDCFinishTimeHours = 0x0B,
    PDCLocalTimeOffset = 0x0C,
    PDCSeriesCode = 0x0D,
    Reserved0E = 0x0E,
    Reserved0F = 0x0F,
    OriginModifier = 0x10,
    ActiveObjectInvocation = 0x11,
    AdaptiveObjectInvocation = 0x12,
    PassiveObjectInvocation = 0x13,
    Reserved14 = 0x14,
    ActiveObjectDefinition = 0x15,
    AdaptiveObjectDefinition = 0x16,
    PassiveObjectDefinition = 0x17,
    DRCSMode = 0x18,
    Reserved19 = 0x19,
    Reserved1A = 0x1A,
    Reserved1B = 0x1B,
    Reserved1C = 0x1C,
    Reserved1D = 0x1D,
    Reserved1E = 0x1E,
    TerminationMarker = 0x1F,
};

// The modes of column triplets (address 0..39).
enum class TColumnAddressMode : std::uint8_t {
    ForegroundColour = 0x00,
    G1BlockMosaicCharacter = 0x01,
    G3SmoothMosaicCharacterLevel15 = 0x02,
    BackgroundColour = 0x03,
    Reserved04 = 0x04,
    Reserved05 = 0x05,
    PDCTimeMinutes = 0x06,
    AdditionalFlashFunctions = 0x07,
    ModifiedG0G2CharacterSetDesignation = 0x08,
    G0CharacterLevel25 = 0x09,
    Reserved0A = 0x0A,
    G3SmoothMosaicCharacterLevel25 = 0x0B,
    DisplayAttributes = 0x0C,
    DRCSCharacterInvocation = 0x0D,
    FontStyle = 0x0E,
    G2Character = 0x0F,
    G0CharacterWithDiacritic0 = 0x10,
    G0CharacterWithDiacriticF = 0x1F,
};

// The triplets of the X/26 packets of a page version, in key order.
std::vector<EnhancementTriplet> EnhancementTripletsOf(const PageStore& store, PageId page);

// Applies the triplets, in order, up to a termination marker.
void ApplyEnhancements(std::span<const EnhancementTriplet> triplets, const PageContext& context,
                       const TeletextOptions& options, PageGrid& grid);
// The same for the X/26 packets of page.
void ApplyEnhancements(const PageStore& store, PageId page, const PageContext& context,
                       const TeletextOptions& options, PageGrid& grid);
// Only what the triplets place into one row, whose 40 columns are cells (a
// search composes single rows).
void ApplyEnhancementsToRow(std::span<const EnhancementTriplet> triplets, const PageContext& context,
                            const TeletextOptions& options, unsigned row, std::span<TeletextCell, kRowColumns> cells);

}  // namespace vudodu::teletext
