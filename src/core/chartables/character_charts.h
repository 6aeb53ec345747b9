#pragma once
// The program's own character tables as charts a person can read: for each
// table every position with the Unicode character it stands for, or what the
// position is when it stands for none (a control code, a mosaic without a
// Unicode character, an unused position).

#include <cstdint>
#include <string>
#include <vector>

namespace vudodu::chartables {

struct ChartEntry {
    std::uint8_t Code = 0;
    char32_t Character = 0;  // 0: the position has no Unicode character
    std::string Note;        // German remark; says what the position is when it has no character
};

struct CharacterChart {
    std::string Title;
    std::vector<ChartEntry> Entries;
};

// The single-byte tables of DVB text: ISO/IEC 6937 and the ISO/IEC 8859
// parts, positions 0x20..0xFF (of the C1 codes only those DVB text uses).
std::vector<CharacterChart> DvbCharts();

// The teletext sets: every G0 set with its national option subset, the G2
// sets, the G1 block mosaics and both G3 tables, positions 0x20..0x7F.
std::vector<CharacterChart> TeletextCharts();

}  // namespace vudodu::chartables
