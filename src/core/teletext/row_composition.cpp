/*
 * Turns one row of teletext bytes into cells by walking it left to right with the
 * spacing-attribute state of RowComposer. Each byte is reduced to its character code. Control
 * codes change the state either at their own cell (set-at) or from the next cell (set-after), and
 * each cell is written with the state current at that point. Glyphs come from G0, from the G1
 * mosaics or, on the test page, from G2 or G3, and then go through ResolveGlyph with the next
 * cell's G0 glyph as context. ComposeText turns plain codes into transmission bytes so that text
 * takes the same path.
 */
#include "teletext/row_composition.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "teletext/glyph_resolution.h"
#include "teletext/hamming.h"

namespace vudodu::teletext {
namespace {

// Spacing attributes (EN 300 706 table 26).
enum SpacingAttribute : std::uint8_t {
    kAlphaBlack = 0x00,
    kAlphaBlue = 0x04,
    kAlphaMagenta = 0x05,
    kAlphaWhite = 0x07,
    kFlash = 0x08,
    kSteady = 0x09,
    kEndBox = 0x0A,
    kStartBox = 0x0B,
    kNormalSize = 0x0C,
    kDoubleHeight = 0x0D,
    kDoubleWidth = 0x0E,
    kDoubleSize = 0x0F,
    kMosaicBlack = 0x10,
    kMosaicWhite = 0x17,
    kConcealDisplay = 0x18,
    kContiguousMosaics = 0x19,
    kSeparatedMosaics = 0x1A,
    kEscape = 0x1B,
    kBlackBackground = 0x1C,
    kNewBackground = 0x1D,
    kHoldMosaics = 0x1E,
    kReleaseMosaics = 0x1F,
};

// ComposeRow builds a fresh composer for every row, so attributes never carry from one row to the
// next; the foreground starts where the alpha white code would set it, and the background at the
// context's black.
class RowComposer {
public:
    explicit RowComposer(const PageContext& context)
        : context_(context),
          remapping_(context.Remapping()),
          foreground_(static_cast<std::uint8_t>(remapping_.ForegroundBase + 7)),
          background_(context.BlackBackground()) {}

    RowResult Compose(std::span<const std::uint8_t> bytes, std::span<TeletextCell> cells) {
        // Bytes or cells beyond the shorter span are left untouched, and the count reported says
        // how many were written.
        const std::size_t count = std::min(bytes.size(), cells.size());
        // Set when the cell before is the left half of a double-width character.
        bool previousWide = false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t code = CharacterCode(bytes[i]);
            const bool control = code < 0x20;
            // Set-at codes act before the cell's glyph and colours are taken, so a new-background
            // code paints its own cell; set-after codes run only after Write.
            const bool setAt = control && ApplySetAt(code);
            TeletextCell& cell = cells[i];
            GlyphCode glyph = GlyphOf(code, cell, previousWide);
            std::optional<GlyphCode> next;
            // The lookahead always uses the current set's G0, even in mosaic mode.
            if (i + 1 < count) next = (*CurrentSet().G0)[CharacterCode(bytes[i + 1])];
            glyph = ResolveGlyph(glyph, context_.Sets, selection_, next, context_.Layout, state_);
            Write(cell, code, glyph);
            // Alternates as in PlaceCells: a wide cell marks the next one as a right half, and
            // that cell does not mark its own neighbour.
            previousWide = HasDoubleWidth(size_) && !previousWide;
            if (control && !setAt) ApplySetAfter(code);
        }
        return {count, rowHasFlash_, rowHasDoubleHeight_};
    }

private:
    const TTTEncodingInformation& CurrentSet() const {
        const TTTEncodingInformation* set =
            selection_ == SetSelection::Primary ? context_.Sets.Primary : context_.Sets.Second;
        // Falls back to the standard Latin set when the context lacks the chosen one.
        return set ? *set : StandardLatinSet();
    }
    const TTTMosaicsEncodingInformation& Mosaics() const {
        return context_.Sets.Mosaics ? *context_.Sets.Mosaics : MosaicsLevel25();
    }

    GlyphCode GlyphOf(std::uint8_t code, const TeletextCell& cell, bool previousWide) {
        // A covered cell hands its stored colours on as the running colours for the cells after
        // it.
        if (cell.Covered) {
            foreground_ = cell.Foreground;
            background_ = cell.Background;
            return kSpaceGlyph;
        }
        if (previousWide) return kSpaceGlyph;
        GlyphCode glyph = kSpaceGlyph;
        if (displaySet_ == 2) {
            const TTTG2EncodingInformation* g2 = context_.Sets.G2 ? context_.Sets.G2 : &LatinG2Set();
            // Control codes show as spaces in the G2 and G3 display.
            if (code >= 0x20) glyph = (*g2->G2)[code];
        } else if (displaySet_ == 3) {
            if (code >= 0x20) glyph = (*Mosaics().G3)[code];
        } else if (mode_ == CellMode::Mosaic) {
            if (code >= 0x20) {
                // Codes 0x40..0x5F are blast-through positions of G1.
                glyph = (*Mosaics().G1)[code];
                // In separated mode a block mosaic whose code has bit 0x20 set gets glyph bit
                // 0x40; codes 0x40..0x5F have that bit clear and stay as they are.
                if (separated_ && (code & 0x20) && IsBlockMosaic(glyph)) glyph |= 0x40;
            } else if (state_.HoldMosaics) {
                // A control cell in mosaic mode repeats the held mosaic while hold is on, instead
                // of a space.
                glyph = state_.HeldMosaic;
            }
        } else {
            glyph = (*CurrentSet().G0)[code];
        }
        // A zero table entry counts as a space.
        return glyph == 0 ? kSpaceGlyph : glyph;
    }

    void Write(TeletextCell& cell, std::uint8_t code, GlyphCode glyph) const {
        const bool covered = cell.Covered;
        // Resets every field but Covered, so nothing from an earlier composition of the cell
        // remains.
        cell = TeletextCell{};
        cell.RawCode = code;
        cell.Glyph = glyph;
        cell.SetSelection = static_cast<std::uint8_t>(selection_);
        cell.Mode = mode_;
        cell.DisplaySet = displaySet_;
        cell.Foreground = foreground_;
        cell.Background = background_;
        cell.Flash = flash_;
        cell.Size = size_;
        cell.Covered = covered;
        cell.Boxed = boxed_;
        cell.Concealed = concealed_;
        cell.Separated = separated_;
        cell.Hold = state_.HoldMosaics;
        cell.HeldMosaic = state_.HeldMosaic;
        // These flags are taken as they stand so far, so cells before the row's first flash or
        // double-height code carry false.
        cell.RowHasFlash = rowHasFlash_;
        cell.RowHasDoubleHeight = rowHasDoubleHeight_;
    }

    void SetSize(CellSize size) {
        // A change of size drops the held mosaic; SetColour does the same on a change of mode.
        if (size != size_) state_.HeldMosaic = kSpaceGlyph;
        size_ = size;
    }

    // Returns false for codes whose effect starts at the next cell.
    bool ApplySetAt(std::uint8_t code) {
        switch (code) {
            case kSteady: flash_ = false; return true;
            case kNormalSize: SetSize(CellSize::Normal); return true;
            case kConcealDisplay: concealed_ = true; return true;
            case kContiguousMosaics: separated_ = false; return true;
            case kSeparatedMosaics: separated_ = true; return true;
            case kBlackBackground: background_ = context_.BlackBackground(); return true;
            case kNewBackground:
                // The background takes the current foreground's colour number onto the background
                // base: a foreground of base+3 gives BackgroundBase+3.
                background_ = static_cast<std::uint8_t>(remapping_.BackgroundBase + (foreground_ & 7));
                return true;
            case kHoldMosaics: state_.HoldMosaics = true; return true;
            default: return false;
        }
    }

    void ApplySetAfter(std::uint8_t code) {
        // Codes 0x00..0x07 are alphanumeric colours and 0x10..0x17 mosaic colours; code >> 4 gives
        // their mode.
        if (code <= kAlphaWhite || (code >= kMosaicBlack && code <= kMosaicWhite)) {
            SetColour(code);
            return;
        }
        switch (code) {
            case kFlash:
                flash_ = true;
                rowHasFlash_ = true;
                break;
            case kEndBox: boxed_ = false; break;
            case kStartBox: boxed_ = true; break;
            case kDoubleHeight:
            case kDoubleWidth:
            case kDoubleSize:
                // The low two bits give the size: 0x0D gives 1, 0x0E gives 2, 0x0F gives 3.
                SetSize(static_cast<CellSize>(code & 3));
                // Double width alone leaves the row's double-height flag unset.
                if (code != kDoubleWidth) rowHasDoubleHeight_ = true;
                break;
            case kEscape:
                // Each escape toggles between the primary and the second set.
                selection_ = selection_ == SetSelection::Primary ? SetSelection::Second : SetSelection::Primary;
                break;
            case kReleaseMosaics: state_.HoldMosaics = false; break;
            default: break;
        }
    }

    void SetColour(std::uint8_t code) {
        const auto mode = static_cast<CellMode>(code >> 4);
        if (mode != mode_) state_.HeldMosaic = kSpaceGlyph;
        mode_ = mode;
        // Any colour code ends concealment.
        concealed_ = false;
        // The built-in test page shows its G2 and G3 rows through blue and magenta.
        if (context_.TestPage && (code == kAlphaBlue || code == kAlphaMagenta)) {
            // These codes switch the display set and leave the foreground unchanged.
            displaySet_ = code == kAlphaBlue ? 2 : 3;
            return;
        }
        displaySet_ = 0;
        foreground_ = static_cast<std::uint8_t>(remapping_.ForegroundBase + (code & 7));
    }

    const PageContext& context_;
    const ColourRemapping remapping_;
    std::uint8_t foreground_;
    std::uint8_t background_;
    CellMode mode_ = CellMode::Alphanumeric;
    SetSelection selection_ = SetSelection::Primary;
    CellSize size_ = CellSize::Normal;
    std::uint8_t displaySet_ = 0;
    bool flash_ = false;
    bool concealed_ = false;
    bool boxed_ = false;
    bool separated_ = false;
    bool rowHasFlash_ = false;
    bool rowHasDoubleHeight_ = false;
    RowGlyphState state_;
};

}  // namespace

std::uint8_t TransmissionByte(std::uint8_t code) {
    code &= 0x7F;
    // Bit 7 is set when the code has an even number of set bits, making the total odd: 0x41 has
    // two set bits and becomes 0xC1 before ReverseBits.
    const bool even = (std::popcount(code) & 1) == 0;
    return ReverseBits(static_cast<std::uint8_t>(code | (even ? 0x80 : 0)));
}

RowResult ComposeRow(const PageContext& context, std::span<const std::uint8_t> bytes, std::span<TeletextCell> cells) {
    return RowComposer(context).Compose(bytes, cells);
}

RowResult ComposeText(const PageContext& context, std::string_view codes, std::span<TeletextCell> cells) {
    // Each character is masked to 7 bits by TransmissionByte, so codes above 0x7F lose their top
    // bit.
    std::vector<std::uint8_t> bytes(codes.size());
    std::transform(codes.begin(), codes.end(), bytes.begin(),
                   [](char c) { return TransmissionByte(static_cast<std::uint8_t>(c)); });
    return ComposeRow(context, bytes, cells);
}

}  // namespace vudodu::teletext
