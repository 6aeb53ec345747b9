#include "teletext/viewer_navigation.h"

#include <array>
#include <charconv>

namespace vudodu::teletext {
namespace {

constexpr PageId kHomePage{0x100, 0};  // PageStore::DefaultPage()
constexpr std::uint16_t kAnySubcode = 0xFFFF;

std::uint16_t HexOrZero(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size() || value > 0xFFFF) return 0;
    return static_cast<std::uint16_t>(value);
}

PageId WithoutSubcode(PageId page) { return {page.Page, 0}; }

PageId Or(std::optional<PageId> found, std::optional<PageId> fallback = std::nullopt) {
    if (found) return *found;
    return fallback ? *fallback : kHomePage;
}

PageId PreviousSubpage(const PageStore& store, PageId onShow) {
    return Or(store.PreviousSubcode(onShow), store.LastSubcode(onShow.Page));
}

PageId NextSubpage(const PageStore& store, PageId onShow) {
    return Or(store.NextSubcode(onShow), store.FirstSubcode(onShow.Page));
}

// Up and the wheel away: with Ctrl the version before, else the page before.
PageId PreviousPage(const PageStore& store, PageId onShow, bool keepSubcode) {
    const PageId from = keepSubcode ? onShow : WithoutSubcode(onShow);
    const PageId found = Or(store.EntryBefore(from), store.LastEntry());
    return keepSubcode ? found : WithoutSubcode(found);
}

PageId NextPage(const PageStore& store, PageId onShow, bool keepSubcode) {
    const PageId from = keepSubcode ? onShow : PageId{onShow.Page, kAnySubcode};
    const PageId found = Or(store.EntryAfter(from), store.FirstEntry());
    return keepSubcode ? found : WithoutSubcode(found);
}

PageId Enter(const PageStore& store, PageId typed, bool backwards) {
    if (backwards) return Or(store.EntryAtOrBefore(typed), store.EntryAtOrAfter(typed));
    return Or(store.EntryAtOrAfter(typed), store.EntryAtOrBefore(typed));
}

// Key of a colour index: red and magenta the red key, green, yellow, cyan
// and blue the cyan key.
std::optional<int> KeyOfColour(unsigned colour) {
    switch (colour & 7) {
    case 1: case 5: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: case 6: return 3;
    default: return std::nullopt;
    }
}

std::optional<int> KeyOfCell(const TeletextCell& cell) {
    if (const auto key = KeyOfColour(cell.Background)) return key;
    if (cell.Glyph == kSpaceGlyph || cell.Glyph == kNoBreakSpaceGlyph) return std::nullopt;
    return KeyOfColour(cell.Foreground);
}

bool LeadsNowhere(PageId link) { return link.Page == 0 || ((link.Page & 0xFF) == 0xFF && link.Subcode == kNoSubcode); }

// 0..9 and the kind of digit (1 ASCII, 2 Arabic-Indic, 3 extended Arabic-Indic), or nothing.
std::optional<std::pair<unsigned, int>> Digit(GlyphCode glyph) {
    constexpr std::array<GlyphCode, 3> kZeros{u'0', 0x0660, 0x06F0};
    for (std::size_t kind = 0; kind < kZeros.size(); ++kind)
        if (glyph >= kZeros[kind] && glyph <= kZeros[kind] + 9)
            return std::pair{static_cast<unsigned>(glyph - kZeros[kind]), static_cast<int>(kind) + 1};
    return std::nullopt;
}

}  // namespace

std::string PageNumberEntryText(PageId page) {
    if (page.Page == 0) return {};
    return page.Subcode > 0 ? PageNumberText(page.Page) + SubcodeText(page.Subcode) : PageNumberText(page.Page);
}

std::optional<PageId> TypedPage(std::string_view text) {
    if ((text.size() != 3 && text.size() != 7) || text.front() == '*') return std::nullopt;
    return EnteredPage(text);
}

PageId EnteredPage(std::string_view text) {
    return {HexOrZero(text.substr(0, 3)), text.size() > 3 ? HexOrZero(text.substr(3, 4)) : std::uint16_t{0}};
}

std::optional<PageId> NavigateByKey(const PageStore& store, PageId onShow, NavigationKey key, StepModifiers modifiers) {
    const auto lock = store.Lock();
    const bool ctrl = modifiers.Control;
    switch (key) {
    case NavigationKey::Enter:
        return Enter(store, onShow, modifiers.Shift);
    case NavigationKey::PageUp:
        if (ctrl) return WithoutSubcode(Or(store.FirstEntry()));
        return WithoutSubcode(Or(store.MagazineStartOrPrevious(onShow.Page), store.LastMagazineStart()));
    case NavigationKey::PageDown:
        if (ctrl) return WithoutSubcode(Or(store.LastEntry()));
        return WithoutSubcode(Or(store.NextMagazineStart(onShow.Page), store.FirstEntry()));
    case NavigationKey::Up:
        return PreviousPage(store, onShow, ctrl);
    case NavigationKey::Down:
        return NextPage(store, onShow, ctrl);
    case NavigationKey::Left:
        return PreviousSubpage(store, onShow);
    case NavigationKey::Right:
        return NextSubpage(store, onShow);
    case NavigationKey::Home:
        if (ctrl && modifiers.Shift) return std::nullopt;
        return ctrl ? kHomePage : Or(store.FirstSubcode(onShow.Page));
    case NavigationKey::End:
        if (ctrl && modifiers.Shift) return std::nullopt;
        return ctrl ? WithoutSubcode(Or(store.LastEntry())) : Or(store.LastSubcode(onShow.Page));
    }
    return std::nullopt;
}

WheelStep WheelAway(const PageStore& store, PageId onShow, GrossView gross, StepModifiers modifiers) {
    if (modifiers.Shift) return {kHomePage, gross};
    if (gross == GrossView::LowerHalf) return {std::nullopt, GrossView::UpperHalf};
    const auto lock = store.Lock();
    const GrossView turned = gross == GrossView::Off ? gross : GrossView::LowerHalf;
    if (store.EntryBefore(modifiers.Control ? onShow : WithoutSubcode(onShow)) || store.LastEntry())
        return {PreviousPage(store, onShow, modifiers.Control), turned};
    return {kHomePage, gross == GrossView::Off ? gross : GrossView::UpperHalf};
}

WheelStep WheelTowards(const PageStore& store, PageId onShow, GrossView gross, StepModifiers modifiers) {
    const auto lock = store.Lock();
    if (modifiers.Shift) return {WithoutSubcode(Or(store.LastEntry())), gross};
    if (gross == GrossView::UpperHalf) return {std::nullopt, GrossView::LowerHalf};
    const GrossView turned = gross == GrossView::Off ? gross : GrossView::UpperHalf;
    return {NextPage(store, onShow, modifiers.Control), turned};
}

PageId WheelSideways(const PageStore& store, PageId onShow, bool right, StepModifiers modifiers) {
    const auto lock = store.Lock();
    if (modifiers.Shift) return right ? Or(store.LastSubcode(onShow.Page)) : Or(store.FirstSubcode(onShow.Page));
    return right ? NextSubpage(store, onShow) : PreviousSubpage(store, onShow);
}

std::optional<int> ColouredKeyAt(const GridRow& row, std::size_t gridCell) {
    if (gridCell >= row.size()) return std::nullopt;
    for (std::size_t distance = 0; distance < row.size(); ++distance) {
        const bool hasLeft = gridCell >= distance;
        const bool hasRight = gridCell + distance < row.size();
        if (!hasLeft && !hasRight) break;
        const std::optional<int> left = hasLeft ? KeyOfCell(row[gridCell - distance]) : std::nullopt;
        const std::optional<int> right = hasRight ? KeyOfCell(row[gridCell + distance]) : std::nullopt;
        if (left && right && *left != *right) return std::nullopt;
        if (left || right) return left ? left : right;
    }
    return std::nullopt;
}

std::optional<PageId> LinkTarget(const PageStore& store, PageId onShow, PageId link) {
    if (LeadsNowhere(link)) return std::nullopt;
    const auto lock = store.Lock();
    if (link.Page == kPreviousPageLink.Page) return PreviousPage(store, onShow, false);
    if (link.Page == kNextPageLink.Page) return NextPage(store, onShow, false);
    if (link.Subcode == kPreviousSubpageLink.Subcode) return Or(store.EntryBefore(onShow));
    if (link.Subcode == kNextSubpageLink.Subcode) return Or(store.EntryAfter(onShow));
    PageId target = link;
    if ((target.Page & 0xFF) == 0xFF) target.Page = onShow.Page;
    if (target.Subcode == kNoSubcode) target.Subcode = 0;
    return target;
}

PageId IndexTarget(const PageStore& store, PageId onShow, const PageLinks& links, PageId initialPage) {
    const PageId index = links.Links[5];
    if (!LeadsNowhere(index)) return Or(LinkTarget(store, onShow, index));
    PageId target = initialPage;
    if ((target.Page & 0xFF) == 0xFF) target.Page = onShow.Page;
    if (target.Subcode == kNoSubcode) target.Subcode = 0;
    return target.Page == 0 ? kHomePage : target;
}

std::optional<PageId> PageNumberAt(std::span<const TeletextCell, kRowColumns> row, std::size_t column) {
    if (column >= row.size()) return std::nullopt;
    const auto under = Digit(row[column].Glyph);
    if (!under) return std::nullopt;
    const auto sameKind = [&](std::size_t at) {
        const auto digit = Digit(row[at].Glyph);
        return digit && digit->second == under->second;
    };
    std::size_t first = column, last = column;
    while (first > 0 && sameKind(first - 1)) --first;
    while (last + 1 < row.size() && sameKind(last + 1)) ++last;
    if (last - first != 2) return std::nullopt;
    unsigned page = 0;
    for (std::size_t at = first; at <= last; ++at) page = page << 4 | Digit(row[at].Glyph)->first;
    if (page < 0x100 || page > 0x899) return std::nullopt;
    return PageId{static_cast<std::uint16_t>(page), 0};
}

}  // namespace vudodu::teletext
