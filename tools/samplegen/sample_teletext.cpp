/*
 * Builds teletext data fields byte by byte with Hamming 8/4, Hamming 24/18 and odd-parity coding,
 * wraps them into PES packets, and assembles sample services and transport streams from them. The
 * coding helpers feed the field builders (header, display row, triplet, link and service data),
 * which all start from the addressed blank row of EmptyField. TeletextPes frames fields as data
 * units, optionally stuffing to whole 184-byte payloads. Sample page sets are lists of fields per
 * magazine, merged round-robin by Interleave, cut into seven-field PES packets and handed to a
 * TsMux. The full service derives each row from a seeded generator, so a given page, subcode and
 * row always yields the same bytes.
 */
#include "sample_teletext.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

#include "sample_streams.h"
#include "teletext/teletext_pes.h"

namespace vudodu::samplegen {
namespace {

// A PES packet that begins a packet's payload and has a multiple of this length fills whole
// packets with no partial one at its end.
constexpr std::size_t kTsPayload = 184;  // the payload of a transport packet
constexpr std::uint8_t kStuffingUnit = 0xFF;
// 0x24 = 36 bytes: the five-byte PTS slot at bytes 9..13 and 31 bytes of 0xFF, so the data
// identifier lands at byte 9 + 36 = 45.
constexpr std::uint8_t kPesHeaderDataLength = 0x24;  // a PTS and stuffing, as broadcasters send it

// Bit i of the standard's numbering (b1 = bit 0) goes to bit 7 - i.
std::uint8_t Mirror(std::uint8_t value) {
    std::uint8_t out = 0;
    // Example: 0x15 (bits 0, 2, 4) becomes 0xA8 (bits 7, 5, 3).
    for (int i = 0; i < 8; ++i)
        if (value & (1 << i)) out = static_cast<std::uint8_t>(out | (0x80 >> i));
    return out;
}

unsigned Bit(unsigned value, unsigned index) { return value >> index & 1; }

// Odd parity over the bits of mask.
unsigned OddParityOf(std::uint32_t word, std::uint32_t mask) {
    // popcount & 1 is 1 for an odd count of masked ones; XOR 1 gives the bit that makes the total
    // odd, so two ones give 1 and three give 0.
    return static_cast<unsigned>(std::popcount(word & mask) & 1) ^ 1;
}

// Every field starts here: byte 2 carries the magazine's three bits and the packet's lowest bit,
// byte 3 the next four packet bits, both Hamming 8/4, and bytes 4..43 are parity-coded blanks, so
// unwritten columns stay blank. The & 7 sends magazine 8 as 0.
TeletextFieldBytes EmptyField(unsigned magazine, unsigned packet) {
    TeletextFieldBytes field{};
    // Line offset 7 + packet % 16: packet 0 gives 0xC7, packet 27 gives 7 + 11 = 18, so 0xD2.
    field[0] = 0xC0 | static_cast<std::uint8_t>(7 + packet % 16);  // field parity and line offset
    field[1] = 0xE4;
    field[2] = Hamming84Byte((magazine & 7) | (packet & 1) << 3);
    field[3] = Hamming84Byte(packet >> 1);
    std::fill(field.begin() + 4, field.end(), ParityByte(' '));
    return field;
}

// At most room codes are written; longer input is cut, shorter input leaves the blanks from
// EmptyField.
void PutText(TeletextFieldBytes& field, std::size_t at, std::span<const std::uint8_t> codes, std::size_t room) {
    for (std::size_t i = 0; i < room && i < codes.size(); ++i) field[at + i] = ParityByte(codes[i]);
}

// A view, not a copy: the string must live as long as the span is used.
std::span<const std::uint8_t> Codes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Always fills 13 triplets at bytes 5..43; missing ones are coded as 0 and any beyond 13 are
// dropped.
void PutTriplets(TeletextFieldBytes& field, std::span<const std::uint32_t> triplets) {
    for (std::size_t t = 0; t < 13; ++t) {
        const auto bytes = Hamming2418Bytes(t < triplets.size() ? triplets[t] : 0);
        std::copy(bytes.begin(), bytes.end(), field.begin() + 5 + 3 * static_cast<std::ptrdiff_t>(t));
    }
}

}  // namespace

// p1..p3 each give odd parity with three data bits and p4 with all seven others; bits are packed
// p1 d1 p2 d2 p3 d3 p4 d4 from bit 0, then mirrored. Nibble 0: p1 = p2 = p3 = 1, p4 = 0, packed
// 0x15, returned 0xA8.
std::uint8_t Hamming84Byte(unsigned nibble) {
    const unsigned d1 = Bit(nibble, 0), d2 = Bit(nibble, 1), d3 = Bit(nibble, 2), d4 = Bit(nibble, 3);
    const unsigned p1 = 1 ^ d1 ^ d3 ^ d4;
    const unsigned p2 = 1 ^ d1 ^ d2 ^ d4;
    const unsigned p3 = 1 ^ d1 ^ d2 ^ d3;
    const unsigned p4 = 1 ^ p1 ^ d1 ^ p2 ^ d2 ^ p3 ^ d3 ^ d4;
    return Mirror(static_cast<std::uint8_t>(p1 | d1 << 1 | p2 << 2 | d2 << 3 | p3 << 4 | d3 << 5 | p4 << 6 | d4 << 7));
}

// Bit 7 is set when bits 0..6 hold an even count, giving odd parity overall. A space, 0x20, has
// one bit, stays 0x20 and is mirrored to 0x04.
std::uint8_t ParityByte(std::uint8_t code) {
    const unsigned ones = static_cast<unsigned>(std::popcount(static_cast<unsigned>(code & 0x7F)));
    return Mirror(static_cast<std::uint8_t>((code & 0x7F) | ((ones & 1) ? 0 : 0x80)));
}

// Bits B1..B24 in bits 0..23: P1, P2, P3, P4, P5 at B1, B2, B4, B8, B16, the
// data in the other positions up to B23, P6 at B24.
std::array<std::uint8_t, 3> Hamming2418Bytes(std::uint32_t data) {
    // Data bits 0..17 fill the 18 positions among 1..23 that are not powers of two (3, 5, 6, 7, 9
    // ...); higher data bits are ignored.
    std::uint32_t word = 0;
    unsigned next = 0;
    for (unsigned position = 1; position <= 23; ++position) {
        if (std::has_single_bit(position)) continue;
        word |= Bit(data, next++) << (position - 1);
    }
    // Check k covers every position whose number has bit k set; the only power of two in that mask
    // is its own position, still 0, so the five checks do not depend on one another.
    for (unsigned check = 0; check < 5; ++check) {
        std::uint32_t mask = 0;
        for (unsigned position = 1; position <= 23; ++position)
            if (position & (1u << check)) mask |= 1u << (position - 1);
        word |= OddParityOf(word, mask) << ((1u << check) - 1);
    }
    // P6 covers all 23 bits, P1..P5 included, so it must come after them.
    word |= OddParityOf(word, 0x7FFFFF) << 23;
    return {Mirror(static_cast<std::uint8_t>(word)), Mirror(static_cast<std::uint8_t>(word >> 8)),
            Mirror(static_cast<std::uint8_t>(word >> 16))};
}

// Units and tens of the page, then subcode S1..S4 with the magazine in the spare bits of nibbles 3
// and 5; the magazine is sent relative, XORed with the current one. Page 0x200 linked from
// magazine 1: 2 ^ 1 = 3, so both magazine bits are set.
std::array<std::uint8_t, 6> PageLinkBytes(std::uint16_t page, std::uint16_t subcode, unsigned currentMagazine) {
    const unsigned magazine = (page >> 8 & 7) ^ (currentMagazine & 7);
    return {Hamming84Byte(page & 0x0F),
            Hamming84Byte(page >> 4 & 0x0F),
            Hamming84Byte(subcode & 0x0F),
            Hamming84Byte((subcode >> 4 & 7) | (magazine & 1) << 3),
            Hamming84Byte(subcode >> 8 & 0x0F),
            Hamming84Byte((subcode >> 12 & 3) | (magazine >> 1) << 2)};
}

TeletextFieldBytes HeaderField(std::uint16_t page, std::uint16_t subcode, std::uint16_t controlBits,
                               std::string_view text) {
    // Row 0 of the page's magazine. Control bit 0 rides in nibble 3, bits 1..2 in nibble 5, bits
    // 3..6 and 7..10 in nibbles 6 and 7; higher bits are dropped. Up to 32 text codes follow at
    // bytes 12..43.
    TeletextFieldBytes field = EmptyField(page >> 8, 0);
    const unsigned c = controlBits;
    const std::uint8_t nibbles[8] = {
        static_cast<std::uint8_t>(page & 0x0F),
        static_cast<std::uint8_t>(page >> 4 & 0x0F),
        static_cast<std::uint8_t>(subcode & 0x0F),
        static_cast<std::uint8_t>((subcode >> 4 & 7) | Bit(c, 0) << 3),
        static_cast<std::uint8_t>(subcode >> 8 & 0x0F),
        static_cast<std::uint8_t>((subcode >> 12 & 3) | Bit(c, 1) << 2 | Bit(c, 2) << 3),
        static_cast<std::uint8_t>(c >> 3 & 0x0F),
        static_cast<std::uint8_t>(c >> 7 & 0x0F),
    };
    for (std::size_t i = 0; i < 8; ++i) field[4 + i] = Hamming84Byte(nibbles[i]);
    PutText(field, 12, Codes(text), 32);
    return field;
}

// 40 display codes at bytes 4..43.
TeletextFieldBytes RowField(unsigned magazine, unsigned row, std::span<const std::uint8_t> codes) {
    TeletextFieldBytes field = EmptyField(magazine, row);
    PutText(field, 4, codes, 40);
    return field;
}

TeletextFieldBytes RowField(unsigned magazine, unsigned row, std::string_view text) {
    return RowField(magazine, row, Codes(text));
}

// Designation code at byte 4, 13 Hamming 24/18 triplets after it.
TeletextFieldBytes TripletField(unsigned magazine, unsigned packet, unsigned designation,
                                std::span<const std::uint32_t> triplets) {
    TeletextFieldBytes field = EmptyField(magazine, packet);
    field[4] = Hamming84Byte(designation);
    PutTriplets(field, triplets);
    return field;
}

TeletextFieldBytes LinkField(unsigned magazine, std::span<const SampleLink, 6> links) {
    // Packet 27 with designation 0; six links of six bytes fill bytes 5..40, each relative to this
    // magazine.
    TeletextFieldBytes field = EmptyField(magazine, 27);
    field[4] = Hamming84Byte(0);
    for (std::size_t i = 0; i < links.size(); ++i) {
        const auto bytes = PageLinkBytes(links[i].Page, links[i].Subcode, magazine);
        std::copy(bytes.begin(), bytes.end(), field.begin() + 5 + 6 * static_cast<std::ptrdiff_t>(i));
    }
    field[41] = Hamming84Byte(0x0F);  // link control: row 24 shown
    field[42] = 0;                    // page check word: not computed
    field[43] = 0;
    return field;
}

TeletextFieldBytes ServiceDataField(std::uint16_t initialPage, std::uint16_t initialSubcode, std::string_view status) {
    // Magazine 8 packet 30, sent with magazine bits 0 by EmptyField. Layout: designation at 4,
    // initial page link at 5..10, nine fixed bytes at 11..19, four coded zeros at 20..23, then 20
    // status codes at 24..43.
    TeletextFieldBytes field = EmptyField(8, 30);
    field[4] = Hamming84Byte(0);  // format 1
    const auto link = PageLinkBytes(initialPage, initialSubcode);
    std::copy(link.begin(), link.end(), field.begin() + 5);
    const std::uint8_t network[9] = {0x1D, 0x11, 0x02, 0x15, 0x01, 0x23, 0x12, 0x00, 0x00};  // NI, offset, MJD, UTC
    std::copy(std::begin(network), std::end(network), field.begin() + 11);
    std::fill(field.begin() + 20, field.begin() + 24, Hamming84Byte(0));
    // Status longer than 20 is cut, shorter is padded with blanks, so bytes 24..43 are always
    // written.
    std::string padded(status.substr(0, 20));
    padded.resize(20, ' ');
    PutText(field, 24, Codes(padded), 20);
    return field;
}

// Address in bits 0..5, mode in 6..10, data in 11..17. Example (46, 4, 0) gives 46 + 4 * 64 = 302.
std::uint32_t EnhancementTriplet(unsigned address, unsigned mode, unsigned data) {
    return (address & 0x3F) | (mode & 0x1F) << 6 | (data & 0x7F) << 11;
}

std::array<std::uint32_t, 2> CharacterSetTriplets(unsigned defaultSet, unsigned secondSet) {
    // Example (0x04, 0x24): first triplet 0x04 << 7 | 4 << 14 = 0x10200, second 0x24 >> 4 & 7 = 2.
    return {(defaultSet & 0x7F) << 7 | (secondSet & 0x0F) << 14, secondSet >> 4 & 7};
}

// Copies the 44 field bytes into a data unit with identifier id.
SampleDataUnit TeletextUnit(const TeletextFieldBytes& field, std::uint8_t id) {
    return {id, std::vector<std::uint8_t>(field.begin(), field.end())};
}

Bytes TeletextPes(std::span<const SampleDataUnit> units, std::uint8_t dataIdentifier, bool padToPackets) {
    // Start code, stream_id 0xBD, length filled in at the end, flags, header length and a PTS of
    // 0; resize then appends the 0xFF header stuffing.
    Bytes pes = {0x00, 0x00, 0x01, 0xBD, 0x00, 0x00, 0x84, 0x80, kPesHeaderDataLength,
                 0x21, 0x00, 0x01, 0x00, 0x01};  // PTS 0
    pes.resize(9 + kPesHeaderDataLength, 0xFF);
    pes.push_back(dataIdentifier);
    for (const SampleDataUnit& unit : units) {
        pes.push_back(unit.Id);
        // A non-negative override is written as the length even when it differs from the byte
        // count that follows.
        pes.push_back(static_cast<std::uint8_t>(unit.LengthOverride >= 0 ? unit.LengthOverride : unit.Bytes.size()));
        pes.insert(pes.end(), unit.Bytes.begin(), unit.Bytes.end());
    }
    // Each unit of 44 bytes takes 46, as does the 46-byte start, so n units give 46 * (n + 1).
    // With one unit, 92: gap 92 adds a 46-byte stuffing unit (138), gap 46 adds another (184).
    // Seven units give 368 = 2 * 184 and need none.
    while (padToPackets && pes.size() % kTsPayload != 0) {
        const std::size_t gap = kTsPayload - pes.size() % kTsPayload;
        const std::size_t body = std::min<std::size_t>(gap - 2, 44);
        pes.push_back(kStuffingUnit);
        pes.push_back(static_cast<std::uint8_t>(body));
        pes.insert(pes.end(), body, 0xFF);
    }
    // PES_packet_length counts the bytes after the six-byte start: a 184-byte packet stores 178.
    const std::size_t length = pes.size() - 6;
    pes[4] = static_cast<std::uint8_t>(length >> 8);
    pes[5] = static_cast<std::uint8_t>(length);
    return pes;
}

// Each field becomes a unit through TeletextUnit and the PES is built with the default arguments
// of both calls.
Bytes TeletextPes(std::span<const TeletextFieldBytes> fields) {
    std::vector<SampleDataUnit> units;
    for (const auto& field : fields) units.push_back(TeletextUnit(field));
    return TeletextPes(units);
}

Bytes TeletextPesAt(std::uint64_t pts, std::span<const TeletextFieldBytes> fields) {
    Bytes pes = TeletextPes(fields);
    const Bytes ptsBytes = PtsBytes(pts);
    // Overwrites the PTS slot at bytes 9..13; its size is already counted in the PES length.
    std::copy(ptsBytes.begin(), ptsBytes.end(), pes.begin() + 9);
    return pes;
}

namespace {

using Fields = std::vector<TeletextFieldBytes>;

// German national option: Ä Ö Ü ä ö ü ß at 5B 5C 5D 7B 7C 7D 7E.
constexpr std::uint8_t kGermanUe = 0x5D, kGermanAe = 0x7B, kGermanOe = 0x7C, kGermanSz = 0x7E;
// French national option: é at 23, à at 40, è at 60, ô at 7C, ç at 7E.
constexpr std::uint8_t kFrenchEAcute = 0x23, kFrenchAGrave = 0x40, kFrenchEGrave = 0x60, kFrenchOCircumflex = 0x7C,
                        kFrenchCCedilla = 0x7E;

// Control codes come first, then the text's bytes unchanged.
std::vector<std::uint8_t> Row(std::initializer_list<std::uint8_t> prefix, std::string_view text = {}) {
    std::vector<std::uint8_t> codes(prefix);
    codes.insert(codes.end(), text.begin(), text.end());
    return codes;
}

std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> pieces) {
    std::vector<std::uint8_t> codes;
    for (const auto& piece : pieces) codes.insert(codes.end(), piece.begin(), piece.end());
    return codes;
}

// The header has erase set only in cycle 0, and its clock text ends with the cycle number, so each
// cycle's header differs. Row 23 carries control codes inside the string; packet 26 adds
// enhancement triplets and packet 27 the six links.
Fields IndexPage(int cycle) {
    const std::uint16_t german = control::NationalOption(1);
    Fields f;
    f.push_back(HeaderField(0x100, 0, german | (cycle == 0 ? control::kErase : 0), "VUDodu 100 Mo 01.01. 12:00:0" +
                                                                                 std::to_string(cycle)));
    f.push_back(RowField(1, 1, Row({code::kDoubleHeight, code::kAlphaYellow, kGermanUe}, "bersicht")));
    f.push_back(RowField(1, 3, Row({code::kMosaicRed, 0x7F, 0x7F, 0x23, 0x2C, code::kMosaicGreen, 0x35, 0x6A, 0x7F})));
    f.push_back(RowField(1, 4, Row({code::kMosaicYellow, code::kSeparatedMosaics, 0x7F, 0x3F, 0x6F})));
    f.push_back(RowField(1, 5, Row({code::kAlphaRed, code::kFlash}, "Eilmeldung")));
    f.push_back(RowField(1, 6, Row({code::kAlphaWhite}, "Nachrichten ............ 101")));
    f.push_back(RowField(1, 7, Cat({Row({code::kAlphaWhite, 'G', kGermanAe}, "ste und Gr"), Row({kGermanOe, kGermanSz}, "en ..... 200")})));
    f.push_back(RowField(1, 8, Row({code::kAlphaWhite}, "Untertitel ............. 888")));
    f.push_back(RowField(1, 23, Row({code::kAlphaRed}, "Nachr.\x02Wetter\x03Sport\x06Untertitel")));
    const std::uint32_t enhancements[] = {
        EnhancementTriplet(40 + 6, 0x04, 0),   // set active position: row 6
        EnhancementTriplet(2, 0x0F, 0x41),     // G2 character at column 2
        EnhancementTriplet(3, 0x12, 'a'),      // 'a' with acute accent at column 3
        EnhancementTriplet(63, 0x1F, 0),       // termination marker
    };
    f.push_back(TripletField(1, 26, 0, enhancements));
    const SampleLink links[6] = {{0x101, 0x3F7F}, {0x200, 0x3F7F}, {0x300, 0x3F7F},
                                 {0x888, 0x3F7F}, {0x8FF, 0x3F7F}, {0x100, 0x3F7F}};
    f.push_back(LinkField(1, links));
    return f;
}

Fields NewsPage(int cycle) {
    // Cycles 0, 1, 2, 3 give subcodes 1, 2, 3, 1, so one subpage of page 101 goes out per cycle.
    const std::uint16_t subcode = static_cast<std::uint16_t>(cycle % 3 + 1);
    Fields f;
    f.push_back(HeaderField(0x101, subcode, control::NationalOption(1), "VUDodu 101 Nachrichten  " + std::to_string(subcode)));
    f.push_back(RowField(1, 2, Row({code::kAlphaCyan}, "Nachrichten  Seite " + std::to_string(subcode) + "/3")));
    f.push_back(RowField(1, 4, Cat({Row({code::kAlphaWhite}, "Stra"), Row({kGermanSz}, "e gesperrt")})));
    return f;
}

Fields NewsflashPage() {
    Fields f;
    // Newsflash and erase with an empty header text; only row 20 follows.
    f.push_back(HeaderField(0x150, 0, control::kNewsflash | control::kErase | control::NationalOption(1), ""));
    f.push_back(RowField(1, 20, Row({code::kStartBox, code::kStartBox, code::kAlphaWhite}, "Eilmeldung: Wahlergebnis")));
    return f;
}

// Two pages of magazine 2 per cycle: 0x200 with an X/28 designation, then the header of 0x2A5,
// whose row 1 carries the cycle number.
Fields WeatherPage(int cycle) {
    const std::uint16_t french = control::NationalOption(4);
    Fields f;
    f.push_back(HeaderField(0x200, 0, french, "VUDodu 200 Meteo"));
    const auto designation = CharacterSetTriplets(0x04, 0x24);  // French; Cyrillic 2 as second set
    f.push_back(TripletField(2, 28, 0, designation));
    f.push_back(RowField(2, 1, Row({code::kDoubleHeight, code::kAlphaBlue, 'M', kFrenchEAcute, 't', kFrenchEAcute, 'o'})));
    f.push_back(RowField(2, 3, Cat({Row({code::kAlphaWhite}, "Temp"), Row({kFrenchEAcute}, "rature, "),
                                    Row({kFrenchCCedilla}, "a et l"), Row({kFrenchAGrave})})));
    f.push_back(RowField(2, 4, Row({code::kAlphaBlue, code::kNewBackground, code::kAlphaWhite, kFrenchEGrave, kFrenchCCedilla})));
    f.push_back(HeaderField(0x2A5, 0, french, "VUDodu 2A5"));
    f.push_back(RowField(2, 1, "Seite mit Hexadezimalziffer " + std::to_string(cycle)));
    return f;
}

Fields SportPage() {
    Fields f;
    // The header says national option 0, while the X/29 designation below names another default
    // set.
    f.push_back(HeaderField(0x300, 0, control::NationalOption(0), "VUDodu 300 Sport"));
    const auto designation = CharacterSetTriplets(0x08, 0x7F);  // Polish; no second set
    f.push_back(TripletField(3, 29, 0, designation));
    f.push_back(RowField(3, 1, Row({code::kAlphaGreen}, "Sport")));
    return f;
}

Fields SubtitlePages(int cycle) {
    // The subtitle row rotates with cycle % 3, so three cycles show all three lines.
    const std::vector<std::uint8_t> lines[] = {Cat({Row({}, "Bonjour, "), Row({kFrenchCCedilla}, "a va?")}),
                                                Cat({Row({}, "Tr"), Row({kFrenchEGrave}, "s bien, merci.")}),
                                                Cat({Row({}, "A bient"), Row({kFrenchOCircumflex}, "t!")})};
    const std::uint16_t subtitle = control::kSubtitle | control::kErase | control::kSuppressHeader | control::NationalOption(4);
    Fields f;
    // Page 0x888 goes out as magazine 0 through EmptyField's & 7; row 22 holds the boxed line and
    // packet 8/30 follows.
    f.push_back(HeaderField(0x888, 0, subtitle, ""));  // an empty subtitle clears the screen
    f.push_back(HeaderField(0x888, 0, subtitle, ""));
    f.push_back(RowField(8, 22, Cat({Row({code::kDoubleHeight, code::kStartBox, code::kStartBox, code::kAlphaWhite}),
                                     lines[cycle % 3]})));
    f.push_back(ServiceDataField(0x100, 0x3F7F, "VUDodu Beispiel"));
    return f;
}

// One field from each magazine's sequence in turn, as a parallel service interleaves them.
Fields Interleave(const std::vector<Fields>& magazines) {
    // Takes field i from each magazine before field i + 1, skipping magazines that ran out. Sizes
    // 3 and 1 give a0 b0 a1 a2.
    Fields out;
    std::size_t longest = 0;
    for (const Fields& m : magazines) longest = std::max(longest, m.size());
    for (std::size_t i = 0; i < longest; ++i)
        for (const Fields& m : magazines)
            if (i < m.size()) out.push_back(m[i]);
    return out;
}

void Append(Fields& to, const Fields& from) { to.insert(to.end(), from.begin(), from.end()); }

std::vector<Bytes> PesPackets(const Fields& fields) {
    // Seven fields per PES packet, the last one shorter: 16 fields give 7, 7 and 2.
    constexpr std::size_t kUnitsPerPes = 7;
    std::vector<Bytes> packets;
    for (std::size_t at = 0; at < fields.size(); at += kUnitsPerPes)
        packets.push_back(TeletextPes(std::span(fields).subspan(at, std::min(kUnitsPerPes, fields.size() - at))));
    return packets;
}

}  // namespace

// Per cycle, magazine 1 sends index, news and newsflash in order, interleaved with magazines 2, 3
// and the subtitle page.
std::vector<TeletextFieldBytes> SampleTeletextFields(int cycles) {
    Fields out;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        Fields magazine1 = IndexPage(cycle);
        Append(magazine1, NewsPage(cycle));
        Append(magazine1, NewsflashPage());
        Append(out, Interleave({magazine1, WeatherPage(cycle), SportPage(), SubtitlePages(cycle)}));
    }
    return out;
}

std::vector<TeletextFieldBytes> SampleSerialTeletextFields(int cycles) {
    // Serial mode: pages follow one another whole, with no interleaving; page 0x400 alternates
    // subcodes 1 and 2.
    const std::uint16_t serial = control::kSerial | control::NationalOption(1);
    Fields out;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        out.push_back(HeaderField(0x300, 0, serial, "Seriell 300"));
        out.push_back(RowField(3, 1, "Seite 300 seriell"));
        out.push_back(HeaderField(0x301, 0, serial, "Seriell 301"));
        out.push_back(RowField(3, 1, "Seite 301 seriell"));
        const std::uint16_t subcode = static_cast<std::uint16_t>(cycle % 2 + 1);
        out.push_back(HeaderField(0x400, subcode, serial, "Seriell 400"));
        out.push_back(RowField(4, 1, "Unterseite " + std::to_string(subcode)));
        out.push_back(RowField(4, 2, Row({code::kMosaicWhite, 0x7F, 0x7F, 0x7F})));
    }
    return out;
}

Bytes MakeOpenSubtitleStream(const OpenSubtitleOptions& options) {
    // Stream types 0x02 (video) and 0x06 (private data carrying the teletext).
    constexpr std::uint16_t kPmtPid = 0x100, kVideoPid = 0x101, kTeletextPid = 0x200;
    constexpr std::uint16_t kSubtitle = control::kSubtitle | control::kErase;
    // PTS in 90 kHz ticks offset by 1000 s: at(1) = 1001 * 90000 = 90,090,000.
    const auto at = [](std::uint64_t seconds) { return (1000 + seconds) * 90000; };
    const auto boxed = [](unsigned row, std::string_view text) {
        // Rows of magazine 6, matching pages 0x691 and 0x695, boxed by two start-box codes.
        return RowField(6, row, Row({code::kStartBox, code::kStartBox}, text));
    };
    const Bytes video(300, 0x55);
    TsMux mux;
    mux.Section(0, PatSection(1, {{1, kPmtPid}}));
    mux.Section(kPmtPid, PmtSection(1, kVideoPid, {{0x02, kVideoPid, {}}, {0x06, kTeletextPid, {}}}));
    if (options.Video) mux.Pes(kVideoPid, PesPacket(0xE0, video, true, at(0)));
    mux.Pes(kTeletextPid, TeletextPesAt(at(0), std::vector{HeaderField(0x691, 0, kSubtitle, "")}));
    // Page 0x695 shows "Hallo" from 1 s; the empty 0x695 header at 3 s erases it, and 0x691 shows
    // two lines from 5 s.
    mux.Pes(kTeletextPid, TeletextPesAt(at(1), std::vector{HeaderField(0x695, 0, kSubtitle, ""), boxed(22, "Hallo")}));
    mux.Pes(kTeletextPid, TeletextPesAt(at(3), std::vector{HeaderField(0x695, 0, kSubtitle, "")}));
    mux.Pes(kTeletextPid, TeletextPesAt(at(5), std::vector{HeaderField(0x691, 0, kSubtitle, ""),
                                                            boxed(20, "Zwei Zeilen"), boxed(22, "bis zum Ende")}));
    // Without video, a teletext PES at 7 s carries the last timestamp instead.
    if (options.Video) mux.Pes(kVideoPid, PesPacket(0xE0, video, true, at(7)));
    else mux.Pes(kTeletextPid, TeletextPesAt(at(7), std::vector{HeaderField(0x1FF, 0, 0, "")}));
    return mux.Take();
}

Bytes MakeTeletextStream(const TeletextSampleOptions& options) {
    // The second PID carries the serial service only when SecondPid is set.
    const std::vector<Bytes> first = PesPackets(SampleTeletextFields(options.Cycles));
    const std::vector<Bytes> second =
        options.SecondPid ? PesPackets(SampleSerialTeletextFields(options.Cycles)) : std::vector<Bytes>{};
    const auto pid = static_cast<std::uint16_t>(options.Pid);
    const auto secondPid = static_cast<std::uint16_t>(options.SecondPidNumber);
    TsMux mux;
    // The second service starts in the middle of the first, so that the
    // first PID is seen first and both run interleaved afterwards.
    const std::size_t half = second.empty() ? first.size() : first.size() / 2;
    for (std::size_t i = 0; i < half; ++i) mux.Pes(pid, first[i]);
    for (std::size_t a = half, b = 0; a < first.size() || b < second.size(); ++a, ++b) {
        if (b < second.size()) mux.Pes(secondPid, second[b]);
        if (a < first.size()) mux.Pes(pid, first[a]);
    }
    // The stream from MakeTransportStream(1) comes first; the teletext packets are appended after
    // it.
    Bytes stream = MakeTransportStream(1);
    const Bytes teletext = mux.Take();
    stream.insert(stream.end(), teletext.begin(), teletext.end());
    return stream;
}

namespace {

// Spacing attributes the sample service above does not use.
constexpr std::uint8_t kAlphaMagenta = 0x05, kMosaicBlue = 0x14, kConceal = 0x18, kBlackBackground = 0x1C;

// The positions of the Latin G0 sets that each national option fills with
// letters of its own.
constexpr std::uint8_t kNationalPositions[] = {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E,
                                               0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};
// By magazine: English, German, Swedish, Italian, French, Spanish, Czech, German.
constexpr unsigned kMagazineOptions[] = {0, 0, 1, 2, 3, 4, 5, 6, 1};
// Pages with hexadecimal digits, sent in every magazine.
constexpr std::uint8_t kHexPages[] = {0x0A, 0x3C, 0x5F, 0xA5, 0xEE};

// 32 words, the longest 11 letters, so Words always fits at least one into a room of 12 or more.
constexpr std::string_view kWords[] = {
    "Nachrichten", "Wetter", "Sport",  "Regional", "Politik", "Kultur", "Verkehr", "Lotto",
    "Programm",    "Boerse", "heute",  "morgen",   "Abend",   "Serie",  "Film",    "Wahl",
    "Europa",      "Bahn",   "Flug",   "Tabelle",  "Ergebnis", "Spiel", "Hotel",   "Reise",
    "Markt",       "Kurse",  "Zinsen", "Gold",     "Sonne",   "Regen",  "Schnee",  "Wind"};

// A fixed sequence of numbers for one row (a linear congruential generator).
class Dice {
public:
    // The seed is scrambled once; Roll uses the high 16 bits, which in a power-of-two LCG vary
    // more than the low ones. All arithmetic wraps modulo 2^32.
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    unsigned Roll(unsigned sides) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 16) % sides;
    }

private:
    std::uint32_t state_;
};

using Codes40 = std::vector<std::uint8_t>;

// Words separated by blanks, as many as fit room characters.
Codes40 Words(Dice& dice, std::size_t room) {
    // Stops at the first word that would overflow room; that word's roll is spent but discarded.
    // The result never exceeds room.
    Codes40 codes;
    for (;;) {
        const std::string_view word = kWords[dice.Roll(std::size(kWords))];
        const std::size_t blank = codes.empty() ? 0 : 1;
        if (codes.size() + blank + word.size() > room) return codes;
        if (blank) codes.push_back(' ');
        codes.insert(codes.end(), word.begin(), word.end());
    }
}

// Words with one letter in three replaced by a national character.
Codes40 NationalWords(Dice& dice, std::size_t room) {
    // Each letter rolls once and, on 0 (one time in three on average), rolls again for one of the
    // 13 positions; blanks are never replaced.
    Codes40 codes = Words(dice, room);
    for (std::uint8_t& code : codes)
        if (code != ' ' && dice.Roll(3) == 0) code = kNationalPositions[dice.Roll(std::size(kNationalPositions))];
    return codes;
}

// Block mosaics: codes 0x20..0x3F and 0x60..0x7F.
Codes40 Mosaics(Dice& dice, std::size_t count) {
    // Sixels 0..31 map to 0x20..0x3F and 32..63 to 0x60..0x7F: 40 gives 0x68.
    Codes40 codes;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned sixels = dice.Roll(64);
        codes.push_back(static_cast<std::uint8_t>(sixels < 32 ? 0x20 + sixels : 0x40 + sixels));
    }
    return codes;
}

Codes40 Join(std::initializer_list<Codes40> pieces) {
    Codes40 codes;
    for (const Codes40& piece : pieces) codes.insert(codes.end(), piece.begin(), piece.end());
    return codes;
}

Codes40 FullServiceRow(std::uint16_t page, std::uint16_t subcode, unsigned row) {
    // The seed depends only on page, subcode and row, so a row is rebuilt identically on every
    // call.
    Dice dice(static_cast<std::uint32_t>(page) << 16 ^ static_cast<std::uint32_t>(subcode) << 8 ^ row);
    if (row == kFullServiceRows) {  // the coloured key row
        // Keys name the next four magazines, wrapping after 8: magazine 3 gives 400, 500, 600,
        // 700, magazine 8 gives 100 first. Four keys of 8 codes plus "Index" take 38 codes.
        const unsigned magazine = page >> 8;
        const auto key = [&](std::uint8_t colour, unsigned step) {
            return Row({colour}, std::to_string((magazine + step) % 8 + 1) + "00    ");
        };
        return Join({key(code::kAlphaRed, 0), key(code::kAlphaGreen, 1), key(code::kAlphaYellow, 2),
                     key(code::kAlphaCyan, 3), Row({code::kAlphaWhite}, "Index")});
    }
    // Adding page and subcode shifts the layout from page to page. Each case adds up to at most 40
    // codes, e.g. case 3: 1 + 10 + 2 + 10 + 1 + 16 = 40.
    switch ((row + page + subcode) % 8) {
    case 0:
        return Words(dice, 40);
    case 1:
        return Join({Row({code::kAlphaYellow}), Words(dice, 12), Row({code::kAlphaCyan}), Words(dice, 12),
                     Row({code::kAlphaGreen}), Words(dice, 13)});
    case 2:
        return Join({Row({code::kAlphaWhite}), NationalWords(dice, 39)});
    case 3:
        return Join({Row({code::kMosaicRed}), Mosaics(dice, 10), Row({code::kSeparatedMosaics, kMosaicBlue}),
                     Mosaics(dice, 10), Row({code::kAlphaWhite}), Words(dice, 16)});
    case 4:
        return Join({Row({code::kAlphaCyan}, "Antwort:"), Row({kConceal}), Words(dice, 30)});
    case 5:
        return Join({Row({code::kDoubleHeight, code::kAlphaYellow}), Words(dice, 20), Row({code::kNormalSize}),
                     NationalWords(dice, 17)});
    case 6:
        return Join({Row({code::kAlphaBlue, code::kNewBackground, code::kAlphaWhite}), Words(dice, 18),
                     Row({kBlackBackground, kAlphaMagenta}), Words(dice, 17)});
    default:
        return Join({Row({code::kAlphaRed, code::kFlash}), Words(dice, 14),
                     Row({code::kSteady, code::kStartBox, code::kStartBox}), Words(dice, 21)});
    }
}

Fields FullServicePage(std::uint16_t page, std::uint16_t subcode) {
    const unsigned magazine = page >> 8;
    // The clock's minutes come from the page's low byte as a number (0x25 is 37, so 12:37) and its
    // seconds from the subcode; HeaderField keeps 32 characters.
    char header[40];
    std::snprintf(header, sizeof header, "VUDodu %03X Mo 01.01. 12:%02u:%02u", page, (page & 0xFF) % 60,
                  subcode % 60);
    Fields f;
    // kMagazineOptions has a slot 0, so magazine numbers 1..8 index it directly.
    f.push_back(HeaderField(page, subcode, control::NationalOption(kMagazineOptions[magazine]), header));
    for (unsigned row = 1; row <= kFullServiceRows; ++row)
        f.push_back(RowField(magazine, row, FullServiceRow(page, subcode, row)));
    return f;
}

Fields FullServiceMagazine(unsigned magazine) {
    const auto number = [&](unsigned low) { return static_cast<std::uint16_t>(magazine << 8 | low); };
    Fields f;
    // Decimal 47 becomes page x47; pages ending in 5 go out with subcodes 1..3, the others with
    // subcode 0, so 120 page transmissions, then five hex pages.
    for (unsigned decimal = 0; decimal < 100; ++decimal) {
        const std::uint16_t page = number(decimal / 10 << 4 | decimal % 10);
        if (decimal % 10 == 5)
            for (std::uint16_t subcode = 1; subcode <= 3; ++subcode) Append(f, FullServicePage(page, subcode));
        else
            Append(f, FullServicePage(page, 0));
    }
    for (const std::uint8_t low : kHexPages) Append(f, FullServicePage(number(low), 0));
    return f;
}

}  // namespace

std::vector<TeletextFieldBytes> FullTeletextFields() {
    std::vector<Fields> magazines;
    // Every magazine's pages are interleaved field by field across all eight.
    for (unsigned magazine = 1; magazine <= 8; ++magazine) magazines.push_back(FullServiceMagazine(magazine));
    return Interleave(magazines);
}

Bytes MakeFullTeletextStream(unsigned pid) {
    TsMux mux;
    // All PES packets go to one PID through one TsMux, so its continuity counter runs over the
    // whole service.
    for (const Bytes& pes : PesPackets(FullTeletextFields())) mux.Pes(static_cast<std::uint16_t>(pid), pes);
    Bytes stream = MakeTransportStream(1);
    const Bytes teletext = mux.Take();
    stream.insert(stream.end(), teletext.begin(), teletext.end());
    return stream;
}

void DecodeFullTeletext(teletext::PageStore& store) {
    teletext::TeletextDecoder decoder(store);
    // The fields are fed straight to the decoder as PES packets on PID 0x200, without transport
    // packets, in the same seven-field grouping as PesPackets.
    decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
    const auto fields = FullTeletextFields();
    constexpr std::size_t kFieldsPerPes = 7;
    for (std::size_t at = 0; at < fields.size(); at += kFieldsPerPes)
        decoder.HandleTeletextPes(0x200, TeletextPes(std::span(fields).subspan(at, std::min(kFieldsPerPes, fields.size() - at))));
}

}  // namespace vudodu::samplegen
