/*
 * Places the characters of a page version's X/26 triplets onto composed cells.
 * EnhancementTripletsOf gathers the triplets of every packet 26 of the page, and Apply walks them
 * in order through one EnhancementWriter. The writer keeps an active position that row triplets
 * (address 40 and up) and column triplets (below 40) move, and a modified character-set
 * designation that holds for part of one row. It never touches cells directly: the CellAt callable
 * maps a position to a cell or to null, so the same walk fills a whole PageGrid or only one row's
 * 40 cells.
 */
#include "teletext/page_enhancements.h"

#include <optional>

#include "teletext/enhancement_packets.h"
#include "teletext/glyph_resolution.h"

namespace vudodu::teletext {
namespace {

constexpr unsigned kEnhancementPacket = 26;
constexpr unsigned kFirstRowAddress = 40;
constexpr unsigned kLastRowAddress = 63;
// U+0327, the Unicode combining cedilla.
constexpr char16_t kCedilla = 0x0327;

// CellAt(row, column) gives the cell a triplet writes to, or null for a
// cell that is not being composed.
template <typename CellAt>
class EnhancementWriter {
public:
    // Only references to context and options are kept, so both must outlive the writer.
    EnhancementWriter(const PageContext& context, const TeletextOptions& options, CellAt cellAt)
        : context_(context), options_(options), cellAt_(cellAt) {}

    // Returns false once a termination marker has been met.
    bool Apply(const EnhancementTriplet& t) {
        // Any address below 40 is a column address: it first becomes the active column, then the
        // triplet acts there.
        if (t.Address >= kFirstRowAddress) return RowTriplet(t);
        column_ = t.Address;
        ColumnTriplet(t);
        return true;
    }

private:
    bool RowTriplet(const EnhancementTriplet& t) {
        // Address 40 stands for row 24 and addresses 41..63 for rows 1..23, e.g. address 45 gives
        // row 5; row 0 is reached only through AddressDisplayRow0.
        const unsigned row = t.Address == kFirstRowAddress ? 24 : t.Address - kFirstRowAddress;
        switch (static_cast<TRowAddressMode>(t.Mode)) {
            case TRowAddressMode::FullRowColour:
                row_ = row;
                // Only the position moves; the row colour itself is not applied here.
                column_ = 0;
                break;
            case TRowAddressMode::SetActivePosition:
                row_ = row;
                // The column changes only at Level 2.5 and above and only for data 0..39;
                // otherwise the old column stays.
                if (context_.Level >= PresentationLevel::Level25 && t.Data < kRowColumns) column_ = t.Data;
                break;
            case TRowAddressMode::AddressDisplayRow0:
                // Only address 63 with this mode moves to row 0, column 0; other addresses leave
                // the position as it was.
                if (t.Address == kLastRowAddress) row_ = column_ = 0;
                break;
            case TRowAddressMode::TerminationMarker: return false;
            default: break;  // the origin modifier and everything else show nothing here
        }
        return true;
    }

    void ColumnTriplet(const EnhancementTriplet& t) {
        const auto mode = static_cast<TColumnAddressMode>(t.Mode);
        // The designation replaces any earlier one and takes effect from the current row and
        // column.
        if (mode == TColumnAddressMode::ModifiedG0G2CharacterSetDesignation) {
            modified_ = SetUpCharacterSets(static_cast<int>(t.Data), kModifiedDesignationFlags, kNoDesignation,
                                           options_);
            modifiedRow_ = row_;
            modifiedColumn_ = column_;
            return;
        }
        // Data below 0x20 places nothing for the remaining modes.
        if (t.Data < 0x20) return;
        const PageCharacterContext& sets = SetsHere();
        switch (mode) {
            case TColumnAddressMode::G1BlockMosaicCharacter: Place(MosaicOrBlastThrough(sets, t.Data)); break;
            case TColumnAddressMode::G3SmoothMosaicCharacterLevel15:
                // Below Level 2.5 the fixed Level 1.5 line-drawing table is used instead of the
                // sets' G3.
                Place(context_.Level >= PresentationLevel::Level25 ? G3(sets)[t.Data]
                                                                  : LineDrawingG3Level15Table()[t.Data]);
                break;
            case TColumnAddressMode::G0CharacterLevel25: Place(ResolveGlyphContextFree((*Primary(sets).G0)[t.Data])); break;
            case TColumnAddressMode::G3SmoothMosaicCharacterLevel25: Place(G3(sets)[t.Data]); break;
            case TColumnAddressMode::G2Character: Place(ResolveGlyphContextFree((*G2(sets).G2)[t.Data])); break;
            default:
                // Modes 0x10..0x1F carry the mark index in their low four bits, e.g. mode 0x12
                // gives mark 2; colour, attribute and other modes below 0x10 place nothing.
                if (mode >= TColumnAddressMode::G0CharacterWithDiacritic0) PlaceWithDiacritic(sets, t.Mode & 0xF, t.Data);
                break;
        }
    }

    GlyphCode MosaicOrBlastThrough(const PageCharacterContext& sets, unsigned data) {
        // With bit 5 of data clear (0x40..0x5F) the character comes from a G0 set instead of G1,
        // e.g. 0x41 is a G0 character and 0x61 a mosaic.
        if ((data & 0x20) == 0) {
            // The blast-through set when the sets name one, the primary set otherwise.
            const TTTEncodingInformation* blast = sets.BlastThrough ? sets.BlastThrough : &Primary(sets);
            return ResolveGlyphContextFree((*blast->G0)[data]);
        }
        GlyphCode glyph = BlockMosaicsG1Table()[data];
        const TeletextCell* cell = Cell();
        // A block mosaic placed into a cell that has the separated attribute gets bit 0x40 set in
        // its glyph code.
        if (cell && cell->Separated && IsBlockMosaic(glyph)) glyph |= 0x40;
        return glyph;
    }

    void PlaceWithDiacritic(const PageCharacterContext& sets, unsigned mark, unsigned data) {
        // Mark 0 with data 0x2A is shown as '@' rather than a G0 character with mark 0.
        if (mark == 0 && data == 0x2A) {  // the base of a mark triplet without mark: the commercial at
            Place(u'@');
            return;
        }
        const GlyphCode glyph = ResolveGlyphContextFree((*Primary(sets).G0)[data]);
        char16_t diacritic = (*G2(sets).Diacritics)[mark];
        // Any other base letter keeps the mark taken from the G2 set's diacritic table.
        if (mark == 2 && glyph == u'g') diacritic = kCedilla;  // an acute on g is drawn as cedilla
        Place(glyph, diacritic);
    }

    const PageCharacterContext& SetsHere() const {
        // The modified sets hold only on the designation's row, from its column on; leaving that
        // row and coming back later brings them back into force.
        return modified_ && row_ == modifiedRow_ && column_ >= modifiedColumn_ ? *modified_ : context_.Sets;
    }
    // The standard Latin set stands in when no primary set is given.
    static const TTTEncodingInformation& Primary(const PageCharacterContext& sets) {
        return sets.Primary ? *sets.Primary : StandardLatinSet();
    }
    static const TTTG2EncodingInformation& G2(const PageCharacterContext& sets) {
        return sets.G2 ? *sets.G2 : LatinG2Set();
    }
    // The Level 2.5 mosaics stand in when the sets name none.
    const GlyphTable& G3(const PageCharacterContext& sets) const {
        return *(sets.Mosaics ? sets.Mosaics : &MosaicsLevel25())->G3;
    }

    // Null when the active position is not being composed.
    TeletextCell* Cell() { return cellAt_(row_, column_); }

    void Place(GlyphCode glyph, char16_t diacritic = 0) {
        TeletextCell* cell = Cell();
        if (!cell) return;
        cell->Glyph = glyph;
        // The diacritic is always overwritten, so a plain character clears a mark left by an
        // earlier triplet.
        cell->Diacritic = diacritic;
    }

    const PageContext& context_;
    const TeletextOptions& options_;
    CellAt cellAt_;
    unsigned row_ = 0;
    unsigned column_ = 0;
    // Empty until a designation triplet is met; modifiedRow_ and modifiedColumn_ record where it
    // starts.
    std::optional<PageCharacterContext> modified_;
    unsigned modifiedRow_ = 0;
    unsigned modifiedColumn_ = 0;
};

template <typename CellAt>
void Apply(std::span<const EnhancementTriplet> triplets, const PageContext& context, const TeletextOptions& options,
           CellAt cellAt) {
    EnhancementWriter<CellAt> writer(context, options, cellAt);
    // The first termination marker ends the walk; later triplets are ignored.
    for (const EnhancementTriplet& triplet : triplets)
        if (!writer.Apply(triplet)) return;
}

}  // namespace

std::vector<EnhancementTriplet> EnhancementTripletsOf(const PageStore& store, PageId page) {
    std::vector<EnhancementTriplet> triplets;
    store.ForEachPacketOf(page, [&](const PacketKey& key, const PacketRecord& record) {
        if (key.Packet != kEnhancementPacket) return;
        // Triplets 1..kTripletsPerPacket of each packet 26, in the order ForEachPacketOf visits
        // the packets; other packets are skipped.
        for (unsigned k = 1; k <= kTripletsPerPacket; ++k) triplets.push_back(EnhancementTripletOf(record, k));
    });
    return triplets;
}

void ApplyEnhancements(std::span<const EnhancementTriplet> triplets, const PageContext& context,
                       const TeletextOptions& options, PageGrid& grid) {
    // Rows reach at most 24 and columns at most 39, so grid.At stays inside the 26 rows and the
    // margin-shifted columns.
    Apply(triplets, context, options, [&grid](unsigned row, unsigned column) { return &grid.At(row, column); });
}

void ApplyEnhancements(const PageStore& store, PageId page, const PageContext& context,
                       const TeletextOptions& options, PageGrid& grid) {
    ApplyEnhancements(EnhancementTripletsOf(store, page), context, options, grid);
}

void ApplyEnhancementsToRow(std::span<const EnhancementTriplet> triplets, const PageContext& context,
                            const TeletextOptions& options, unsigned row, std::span<TeletextCell, kRowColumns> cells) {
    // Triplets for other rows still move the position and set designations, so the walk ends up in
    // the same state as for the whole page, but only this row's cells are written.
    Apply(triplets, context, options, [row, cells](unsigned at, unsigned column) {
        return at == row && column < kRowColumns ? &cells[column] : nullptr;
    });
}

}  // namespace vudodu::teletext
