/*
 * Builds the page context of one stored page version under the store's lock. The context is reset
 * to the options' level and layout, and the header's control bits are read. The page's X/28
 * packets go to an Enhancements collector, and then, unless both X/28/0 and X/28/4 were used, the
 * M/29 packets of its magazine go to it too. Last, the character sets are chosen. Enhancements
 * writes colours straight into the caller's context as packets decode, and its flags let a page
 * packet win over the magazine packet of the same kind.
 */
#include "teletext/page_setup.h"

#include "teletext/enhancement_packets.h"

namespace vudodu::teletext {
namespace {

constexpr unsigned kPagePacket = 28;
constexpr unsigned kFormat1 = 0;
constexpr unsigned kDesignationFormat = 1;
constexpr unsigned kLowerColoursFormat = 4;

// What the enhancement packets of a page gave, and which of them were used.
class Enhancements {
public:
    // Packets reach it in key order, designation code ascending, so format 0 is always seen before
    // formats 1 and 4 of the same group.
    explicit Enhancements(PageContext& context) : context_(context) {}

    // A used X/28/0 blocks X/28/1, and X/28/4 takes the designations only when X/28/0 gave none.
    // X/28/0 fills colours from 16 on, X/28/4 from 0 on.
    void PagePacket(unsigned format, const PacketRecord& record) {
        switch (format) {
            case kFormat1:
                if (!x280_) x280_ = Format1(record, true, 16);
                break;
            case kDesignationFormat:
                if (!x280_) x281_ = Designations(record);
                break;
            case kLowerColoursFormat:
                if (Level35()) x284_ = Format1(record, !x280_, 0);
                break;
            default: break;
        }
    }

    // X/28/1 alone doesn't stop the magazine packets from being read.
    bool MagazinePacketsWanted() const { return !x280_ || !x284_; }

    // Each kind is taken once, from the first packet in key order that decodes. M/29/1 is used
    // only when no packet of any kind gave designations.
    void MagazinePacket(unsigned format, const PacketRecord& record) {
        switch (format) {
            case kFormat1:
                if (!x280_ && !m290_) m290_ = Format1(record, !x284_ && !m294_, 16);
                break;
            case kDesignationFormat:
                if (!x281_ && !m291_ && !x280_ && !x284_ && !m290_ && !m294_) m291_ = Designations(record);
                break;
            case kLowerColoursFormat:
                if (Level35() && !x284_ && !m294_) m294_ = Format1(record, !x280_ && !m290_, 0);
                break;
            default: break;
        }
    }

    bool AnyDecoded() const { return x280_ || x281_ || x284_ || m290_ || m291_ || m294_; }
    int Designation = kNoDesignation;
    int Second = kNoDesignation;
    int OverrideDesignation = kNoDesignation;

private:
    bool Level35() const { return context_.Level == PresentationLevel::Level35; }
    bool ColoursAllowed() const { return context_.Level >= PresentationLevel::Level25; }

    // Returns whether the packet was used.
    bool Format1(const PacketRecord& record, bool takeDesignations, std::size_t firstColour) {
        const std::optional<Format1Data> data = DecodeFormat1(record);
        // An undecodable packet leaves its flag clear, so a later packet of that kind can still be
        // tried.
        if (!data) return false;
        if (takeDesignations) {
            Designation = data->Designation;
            Second = data->SecondDesignation;
            OverrideDesignation = kNoDesignation;
        }
        // Below Level 2.5 the designations alone make the packet count as used.
        if (!ColoursAllowed()) return true;
        for (std::size_t i = 0; i < data->Colours.size(); ++i) {
            ColourEntry& entry = context_.Colours[firstColour + i];
            // An entry with a non-zero Lock keeps its value. Example: firstColour 16 and i = 3
            // write entry 19.
            if (entry.Lock == 0) entry = data->Colours[i];
        }
        if (takeDesignations) {
            context_.DefaultRowColour = data->DefaultRowColour;
            context_.BlackBackgroundSubstitution = data->BlackBackgroundSubstitution;
            context_.RemappingNumber = data->Remapping;
        }
        return true;
    }

    // Level 1 and 1.5 only.
    bool Designations(const PacketRecord& record) {
        // From Level 2.5 on this packet is ignored and counts as unused, so it doesn't block
        // magazine packets.
        if (ColoursAllowed()) return false;
        const Format28Designations data = DecodeDesignationPacket(record);
        Designation = data.Designation;
        OverrideDesignation = data.OverrideDesignation;
        return true;
    }

    PageContext& context_;
    bool x280_ = false, x281_ = false, x284_ = false;
    bool m290_ = false, m291_ = false, m294_ = false;
};

}  // namespace

bool SetUpPage(const PageStore& store, PageId page, const TeletextOptions& options, PageContext& context) {
    const auto lock = store.Lock();
    // Reset first, so nothing of a previously set up page carries over.
    context = PageContext{};
    context.Level = options.Level;
    context.Layout = options.Layout;

    Enhancements found(context);
    const PacketRecord* header = store.FindHeader(page);
    std::uint16_t flags = kUseDefaultOption;
    if (header) {
        flags = header->HeaderControl();
        store.ForEachPacketOf(page, [&](const PacketKey& key, const PacketRecord& record) {
            if (key.Packet == kPagePacket) found.PagePacket(key.Designation, record);
        });
    }
    if (found.MagazinePacketsWanted()) {
        // M/29 keys use page + 0x700 as page field, so one magazine's groups share the field's
        // high byte. If MagazineOf gave 1, this would be fields 0x800 up to but not including
        // 0x900, every subcode.
        const auto first = static_cast<std::uint16_t>((MagazineOf(page.Page) + 7) << 8);
        const PacketKey from{first, 0, 0, 0};
        const PacketKey to{static_cast<std::uint16_t>(first + 0x100), 0, 0, 0};
        store.ForEachPacket(from, to, [&](const PacketKey& key, const PacketRecord& record) {
            if (key.Packet == kMagazinePacket) found.MagazinePacket(key.Designation, record);
        });
    }
    // Without a header there are no control bits, so any designation found in packets is used as
    // given.
    if (!header && found.AnyDecoded()) flags = kUseDesignatedOption;

    context.Sets = SetUpCharacterSets(found.Designation, flags, found.Second, options);
    if (found.OverrideDesignation != kNoDesignation) {
        const TTTEncodingInformation* blast = ResolveG0Set(found.OverrideDesignation, kUseDesignatedOption, options).Set;
        context.Sets.BlastThrough = blast;
        // The blast-through set serves the second set too when no second designation was given.
        if (found.Second == kNoDesignation) context.Sets.BlastThroughSecond = blast;
    }
    return header != nullptr;
}

// The found-header result is dropped. A missing header leaves the context built from the options
// and any magazine packets.
PageContext ComposePageContext(const PageStore& store, PageId page, const TeletextOptions& options) {
    PageContext context;
    SetUpPage(store, page, options, context);
    return context;
}

}  // namespace vudodu::teletext
