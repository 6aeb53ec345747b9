/*
 * Chooses a page's character sets: ResolveG0Set finds a group from bits 3..6 of the designation
 * and a set from a national option, falling back to the user's defaults and then the standard
 * Latin set. SetUpCharacterSets resolves the primary set, takes G2 from the group or the set, and
 * picks the second set from the user, the primary's paired set or a second designation.
 */
#include "teletext/set_selection.h"

#include "teletext/page_numbers.h"

namespace vudodu::teletext {
namespace {

// 127 and above, and the -1 of kNoDesignation, mean no designation.
bool IsDesignation(int code) { return code >= 0 && code < 127; }

const TTTEncodingInformation* PersianIfChosen(const TTTEncodingInformation* set, const TeletextOptions& options) {
    return options.Has(kOptionPersian) && set == &ArabicSet() ? &PersianSet() : set;
}

}  // namespace

ResolvedSet ResolveG0Set(int designation, std::uint16_t flags, const TeletextOptions& options) {
    const bool designated = IsDesignation(designation);
    const TTTEncodingGroup* group = nullptr;
    // Designation 0x1A picks group (0x1A >> 3) & 0xF = 3, unless kOptionGroupAlways keeps the
    // user's group.
    if (!options.Has(kOptionGroupAlways) && designated) group = GroupOfDesignation((designation >> 3) & 0xF);
    if (!group) group = options.DefaultGroup;
    if (!group) group = &WesternEuropeanGroup();

    const TTTEncodingInformation* set = nullptr;
    if (!options.Has(kOptionForcedG0G2)) {
        auto option = ControlWord{flags}.NationalOption();
        // The designation's low bits override the header's option; for 0x1A that is option 2.
        if ((flags & kUseDesignatedOption) && designated)
            option = static_cast<unsigned>(designation & 7);
        else if (flags & kUseDefaultOption)
            option = group->DefaultOption;
        set = group->Options[option].Set();
    }
    if (!set && (flags & kPreferSecondSet)) set = options.SecondG0Set;
    if (!set) set = options.DefaultG0G2Set;
    if (!set) set = &StandardLatinSet();

    // A Latin set with the Arabic G2 keeps that G2 by moving to the Latin-Arabic base set.
    if ((flags & kDropNationalSubset) && set->IsLatin())
        set = set->G2 == &ArabicG2Set() ? &StandardLatinArabicSet() : &StandardLatinSet();
    return {PersianIfChosen(set, options), group};
}

PageCharacterContext SetUpCharacterSets(int designation, std::uint16_t flags, int secondDesignation,
                                        const TeletextOptions& options) {
    PageCharacterContext context;
    const ResolvedSet primary = ResolveG0Set(designation, flags, options);
    context.Primary = context.BlastThrough = primary.Set;
    context.PrimaryGroup = primary.Group;

    const TTTG2EncodingInformation* g2 = options.Has(kOptionForcedG0G2) ? nullptr : primary.Group->G2;
    if (!g2) g2 = primary.Set->G2;
    if (!g2) g2 = &LatinG2Set();
    if (options.Has(kOptionPersian) && g2 == &ArabicG2Set()) g2 = &PersianG2Set();
    context.G2 = g2;

    const TTTEncodingInformation* paired = primary.Group->Options[primary.Set->Code & 7].Paired;
    // The user's second set or the primary's paired set wins when no second designation exists or
    // kOptionSecondAlways is set; otherwise an invalid designation repeats the primary set.
    if ((options.SecondG0Set || paired) && (options.Has(kOptionSecondAlways) || secondDesignation < 0)) {
        context.Second = PersianIfChosen(options.SecondG0Set ? options.SecondG0Set : paired, options);
        context.SecondGroup = primary.Group;
    } else if (!IsDesignation(secondDesignation)) {
        context.Second = primary.Set;
        context.SecondGroup = primary.Group;
    } else {
        const ResolvedSet second = ResolveG0Set(secondDesignation, kSecondSetFlags, options);
        context.Second = second.Set;
        context.SecondGroup = second.Group;
    }
    context.BlastThroughSecond = context.Second;
    context.Mosaics = &MosaicsLevel25();
    return context;
}

}  // namespace vudodu::teletext
