#pragma once
// Teletext for sample streams: the encoding side of EN 300 706 packets (written
// here from the standard, independently of the decoder), EN 300 472 PES packets
// of stream_id 0xBD, and a transport stream with a teletext service of every
// kind of content the decoder knows.
//
// All bytes are in the order of the PES payload, that is with each byte's bits
// mirrored against the standard's b1..b8 numbering.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sample_recordings.h"
#include "teletext/page_store.h"

namespace vudodu::samplegen {

using TeletextFieldBytes = std::array<std::uint8_t, 44>;

std::uint8_t Hamming84Byte(unsigned nibble);
// A 7-bit character code with odd parity.
std::uint8_t ParityByte(std::uint8_t code);
// 18 data bits, D1 in bit 0.
std::array<std::uint8_t, 3> Hamming2418Bytes(std::uint32_t data);
// A page link; with currentMagazine 1..8 the magazine bits are relative to it
// (X/27 links), with 0 absolute (packet 8/30).
std::array<std::uint8_t, 6> PageLinkBytes(std::uint16_t page, std::uint16_t subcode, unsigned currentMagazine = 0);

// Control bits C4..C14 as the decoder's control word numbers them.
namespace control {
inline constexpr std::uint16_t kErase = 0x0001, kNewsflash = 0x0002, kSubtitle = 0x0004, kSuppressHeader = 0x0008,
                               kUpdate = 0x0010, kSerial = 0x0080;
// Option o = C12 * 4 + C13 * 2 + C14, with C12 in bit 8.
inline constexpr std::uint16_t NationalOption(unsigned option) {
    return static_cast<std::uint16_t>((option >> 2 & 1) << 8 | (option >> 1 & 1) << 9 | (option & 1) << 10);
}
}  // namespace control

// Character codes of EN 300 706 used by the sample rows.
namespace code {
inline constexpr std::uint8_t kAlphaRed = 0x01, kAlphaGreen = 0x02, kAlphaYellow = 0x03, kAlphaBlue = 0x04,
                              kAlphaCyan = 0x06, kAlphaWhite = 0x07, kFlash = 0x08, kSteady = 0x09,
                              kEndBox = 0x0A, kStartBox = 0x0B, kNormalSize = 0x0C, kDoubleHeight = 0x0D,
                              kMosaicRed = 0x11, kMosaicGreen = 0x12, kMosaicYellow = 0x13, kMosaicWhite = 0x17,
                              kSeparatedMosaics = 0x1A, kNewBackground = 0x1D;
}  // namespace code

// A whole field: line byte, framing code 0xE4, address, data block.
TeletextFieldBytes HeaderField(std::uint16_t page, std::uint16_t subcode, std::uint16_t controlBits,
                               std::string_view text);
// Row 1..25: up to 40 character codes (7-bit), padded with spaces.
TeletextFieldBytes RowField(unsigned magazine, unsigned row, std::span<const std::uint8_t> codes);
TeletextFieldBytes RowField(unsigned magazine, unsigned row, std::string_view text);
// Packets with a designation code and 13 triplets (X/26, X/28, M/29).
TeletextFieldBytes TripletField(unsigned magazine, unsigned packet, unsigned designation,
                                std::span<const std::uint32_t> triplets);
struct SampleLink {
    std::uint16_t Page = 0x8FF;
    std::uint16_t Subcode = 0x3F7F;
};
// X/27/0: the six editorial links of a page, magazine bits relative to magazine.
TeletextFieldBytes LinkField(unsigned magazine, std::span<const SampleLink, 6> links);
// Packet 8/30 format 1: initial page and a status display of up to 20 characters.
TeletextFieldBytes ServiceDataField(std::uint16_t initialPage, std::uint16_t initialSubcode, std::string_view status);

// Triplets of X/26 (address, mode, data) and of the designations X/28/0 and
// M/29/0 (format 1: default G0/G2 designation and second G0 designation).
std::uint32_t EnhancementTriplet(unsigned address, unsigned mode, unsigned data);
std::array<std::uint32_t, 2> CharacterSetTriplets(unsigned defaultSet, unsigned secondSet);

struct SampleDataUnit {
    std::uint8_t Id = 0x02;
    std::vector<std::uint8_t> Bytes;  // after the two header bytes
    int LengthOverride = -1;          // data_unit_length to write instead of bytes.size()
};
SampleDataUnit TeletextUnit(const TeletextFieldBytes& field, std::uint8_t id = 0x02);

// A PES packet of stream_id 0xBD: header with a PTS, the data identifier, the
// units. padToPackets fills it with stuffing units to a whole number of
// 184-byte transport packet payloads.
Bytes TeletextPes(std::span<const SampleDataUnit> units, std::uint8_t dataIdentifier = 0x10,
                  bool padToPackets = true);
Bytes TeletextPes(std::span<const TeletextFieldBytes> fields);
// The same with the PTS given (33 bits).
Bytes TeletextPesAt(std::uint64_t pts, std::span<const TeletextFieldBytes> fields);

// The teletext sample service: magazines 1, 2, 3 and 8 in parallel
// transmission with an index page (links, enhancements, national characters,
// mosaics, double height, flashing), a page with three subpages, a
// newsflash page, subtitle page 888 with C4 erase, packet 8/30 and the
// character set designations X/28/0 and M/29/0. The second PID carries a
// service in serial transmission (pages 300/301, subpages of 400).
struct TeletextSampleOptions {
    unsigned Pid = 0x200;
    bool SecondPid = false;
    unsigned SecondPidNumber = 0x201;
    int Cycles = 3;  // transmissions of the whole magazine
};
// Fields in transmission order, one vector per PID.
std::vector<TeletextFieldBytes> SampleTeletextFields(int cycles);
std::vector<TeletextFieldBytes> SampleSerialTeletextFields(int cycles);
// A transport stream of 188-byte packets: a PAT, then the teletext PES packets.
Bytes MakeTeletextStream(const TeletextSampleOptions& options = {});

// Subtitles that a recording ends on, as a short broadcast capture has them:
// program 1 (map on PID 0x100) with video on PID 0x101 and teletext on PID
// 0x200, the first PTS at 1000 s. Subtitle pages 691 and 695 of magazine 6:
// 691 opens empty at 0 s; 695 shows "Hallo" from 1 s, erased at 3 s; 691
// shows "Zwei Zeilen" and "bis zum Ende" from 5 s, its version still open
// when the stream ends. The video runs from 0 s to 7 s; without it, a page
// of magazine 1 at 7 s is the last time of the stream.
struct OpenSubtitleOptions {
    bool Video = true;
};
Bytes MakeOpenSubtitleStream(const OpenSubtitleOptions& options = {});

// A full teletext service for benchmarks and fuzz seeds: magazines 1..8 in
// parallel transmission, each with the pages X00..X99 (X05, X15, .., X95 as
// subpages 1..3) and five pages with hexadecimal digits, every page with
// rows 1..23 of varied content: words with the national characters of the
// magazine's national option, colour changes, new background, mosaics,
// concealed text, double height, flashing, boxes. Each page version is sent
// once; the content is a fixed function of page, subcode and row.
inline constexpr std::size_t kFullServicePageVersions = 1000;
inline constexpr unsigned kFullServiceRows = 23;
std::vector<TeletextFieldBytes> FullTeletextFields();
// The full service as a transport stream on one PID: a PAT, then its PES packets.
Bytes MakeFullTeletextStream(unsigned pid = 0x200);
// The full service decoded for the viewer into store, as a scan would.
void DecodeFullTeletext(teletext::PageStore& store);

}  // namespace vudodu::samplegen
