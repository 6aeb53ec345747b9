#include "teletext/tail_joining.h"

#include <algorithm>
#include <array>

#include "teletext/teletext_options.h"

namespace vudodu::teletext {
namespace {

constexpr char16_t kTailFragment = 0xFE73;
// Initial and medial forms of seen, sheen, sad and dad. Each lies two above
// the isolated (from initial) or final (from medial) form of its letter.
constexpr std::array<char16_t, 8> kJoinsTailFragment = {0xFEB3, 0xFEB4, 0xFEB7, 0xFEB8,
                                                       0xFEBB, 0xFEBC, 0xFEBF, 0xFEC0};
constexpr char16_t kJoinedFormOffset = 2;

bool JoinsTailFragment(GlyphCode glyph) {
    return std::find(kJoinsTailFragment.begin(), kJoinsTailFragment.end(), glyph) != kJoinsTailFragment.end();
}

}  // namespace

void JoinArabicTails(std::span<TeletextCell> row) {
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        if (row[i].Glyph != kTailFragment || !JoinsTailFragment(row[i + 1].Glyph)) continue;
        row[i].Glyph = kSpaceGlyph;
        row[i + 1].Glyph = static_cast<GlyphCode>(row[i + 1].Glyph - kJoinedFormOffset);
        ++i;  // the joined letter is no tail fragment
    }
}

void JoinArabicTails(ComposedPage& page, std::uint16_t optionsWord) {
    if ((optionsWord & kOptionJoinTailFragment) == 0) return;
    for (int row = 0; row <= page.LastRow; ++row) JoinArabicTails(RowColumns(page.Grid, static_cast<std::size_t>(row)));
}

}  // namespace vudodu::teletext
