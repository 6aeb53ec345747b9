#include "teletext/set_selection.h"

#include "teletext/page_numbers.h"

namespace vudodu::teletext {
namespace {

bool IsDesignation(int code) { return code >= 0 && code < 127; }

const TTTEncodingInformation* PersianIfChosen(const TTTEncodingInformation* set, const TeletextOptions& options) {
    return options.Has(kOptionPersian) && set == &ArabicSet() ? &PersianSet() : set;
}

}  // namespace

ResolvedSet ResolveG0Set(int designation, std::uint16_t flags, const TeletextOptions& options) {
    const bool designated = IsDesignation(designation);
    const TTTEncodingGroup* group = nullptr;
    if (!options.Has(kOptionGroupAlways) && designated) group = GroupOfDesignation((designation >> 3) & 0xF);
    if (!group) group = options.defaultGroup;
    if (!group) group = &WesternEuropeanGroup();

    const TTTEncodingInformation* set = nullptr;
    if (!options.Has(kOptionForcedG0G2)) {
        auto option = ControlWord{flags}.NationalOption();
        if ((flags & kUseDesignatedOption) && designated)
            option = static_cast<unsigned>(designation & 7);
        else if (flags & kUseDefaultOption)
            option = group->DefaultOption;
        set = group->Options[option].Set();
    }
    if (!set && (flags & kPreferSecondSet)) set = options.secondG0Set;
    if (!set) set = options.defaultG0G2Set;
    if (!set) set = &StandardLatinSet();

    if ((flags & kDropNationalSubset) && set->IsLatin())
        set = set->G2 == &ArabicG2Set() ? &StandardLatinArabicSet() : &StandardLatinSet();
    return {PersianIfChosen(set, options), group};
}

PageCharacterContext SetUpCharacterSets(int designation, std::uint16_t flags, int secondDesignation,
                                        const TeletextOptions& options) {
    PageCharacterContext context;
    const ResolvedSet primary = ResolveG0Set(designation, flags, options);
    context.primary = context.blastThrough = primary.set;
    context.primaryGroup = primary.group;

    const TTTG2EncodingInformation* g2 = options.Has(kOptionForcedG0G2) ? nullptr : primary.group->G2;
    if (!g2) g2 = primary.set->G2;
    if (!g2) g2 = &LatinG2Set();
    if (options.Has(kOptionPersian) && g2 == &ArabicG2Set()) g2 = &PersianG2Set();
    context.g2 = g2;

    const TTTEncodingInformation* paired = primary.group->Options[primary.set->Code & 7].Paired;
    if ((options.secondG0Set || paired) && (options.Has(kOptionSecondAlways) || secondDesignation < 0)) {
        context.second = PersianIfChosen(options.secondG0Set ? options.secondG0Set : paired, options);
        context.secondGroup = primary.group;
    } else if (!IsDesignation(secondDesignation)) {
        context.second = primary.set;
        context.secondGroup = primary.group;
    } else {
        const ResolvedSet second = ResolveG0Set(secondDesignation, kSecondSetFlags, options);
        context.second = second.set;
        context.secondGroup = second.group;
    }
    context.blastThroughSecond = context.second;
    context.mosaics = &MosaicsLevel25();
    return context;
}

}  // namespace vudodu::teletext
