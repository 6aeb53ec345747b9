#include "teletext/teletext_options.h"

#include <algorithm>

namespace vudodu::teletext {
namespace {

// The entry of a list with the given Code: -1 picks the first entry, a Code
// that no entry has picks nothing.
template <typename T>
const T* ChooseFromList(std::span<const T* const> list, int code) {
    if (code == -1) return list.front();
    const auto found = std::find_if(list.begin(), list.end(), [code](const T* entry) {
        return entry != nullptr && entry->Code == code;
    });
    return found == list.end() ? nullptr : *found;
}

}  // namespace

void ApplyTeletextSettings(const TeletextSettings& settings, TeletextOptions& options) {
    const bool always = settings.EncodingMode == 1;
    options.DefaultGroup = ChooseFromList(GroupList(), settings.DefaultEncodingGroup);
    options.DefaultG0G2Set = ChooseFromList(DefaultG0G2List(), settings.DefaultG0G2Encoding);
    options.SecondG0Set = ChooseFromList(SecondG0List(), settings.SecondG0Encoding);

    std::uint16_t word = options.Word & ~(kOptionPersian | kOptionGroupAlways | kOptionForcedG0G2 |
                                          kOptionSecondAlways | kOptionJoinTailFragment | kOptionNoBreakSpace |
                                          kOptionReferenceLayout);
    if (always && options.DefaultGroup) word |= kOptionGroupAlways;
    if (options.DefaultG0G2Set) word |= kOptionForcedG0G2;
    if (always && options.SecondG0Set) word |= kOptionSecondAlways;
    if (settings.PersianEncoding || options.DefaultGroup == &PersianGroup()) word |= kOptionPersian;
    if (settings.JoinArabicTailFragment) word |= kOptionJoinTailFragment;
    if (settings.NoBreakSpace) word |= kOptionNoBreakSpace;
    if (settings.TeletextLayout) word |= kOptionReferenceLayout;
    options.Word = word;

    options.Level = static_cast<PresentationLevel>(std::clamp(settings.PresentationLevel, 0, 3));
    options.Layout = settings.TeletextLayout ? LayoutMode::Reference : LayoutMode::Contextual;
}

}  // namespace vudodu::teletext
