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
    const bool always = settings.encodingMode == 1;
    options.defaultGroup = ChooseFromList(GroupList(), settings.defaultEncodingGroup);
    options.defaultG0G2Set = ChooseFromList(DefaultG0G2List(), settings.defaultG0G2Encoding);
    options.secondG0Set = ChooseFromList(SecondG0List(), settings.secondG0Encoding);

    std::uint16_t word = options.word & ~(kOptionPersian | kOptionGroupAlways | kOptionForcedG0G2 |
                                          kOptionSecondAlways | kOptionJoinTailFragment | kOptionNoBreakSpace |
                                          kOptionReferenceLayout);
    if (always && options.defaultGroup) word |= kOptionGroupAlways;
    if (options.defaultG0G2Set) word |= kOptionForcedG0G2;
    if (always && options.secondG0Set) word |= kOptionSecondAlways;
    if (settings.persianEncoding || options.defaultGroup == &PersianGroup()) word |= kOptionPersian;
    if (settings.joinArabicTailFragment) word |= kOptionJoinTailFragment;
    if (settings.noBreakSpace) word |= kOptionNoBreakSpace;
    if (settings.teletextLayout) word |= kOptionReferenceLayout;
    options.word = word;

    options.level = static_cast<PresentationLevel>(std::clamp(settings.presentationLevel, 0, 3));
    options.layoutMode = settings.teletextLayout ? LayoutMode::Reference : LayoutMode::Contextual;
}

}  // namespace vudodu::teletext
