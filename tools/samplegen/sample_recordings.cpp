/*
 * Builds sample recording headers byte by byte and writes them, with a short generated transport
 * stream, as the files of a recording. PlacementOf maps a header's kind and transponder kind to a
 * Placement: byte order, total size and the offset of each area. BuildHeader zero-fills a buffer
 * of that size and runs the area writers. Each writer seeks to its own offset, so later writes win
 * where offsets meet and any gap stays zero. WriteRecording joins the built header with
 * RecordingStream's programme in one file or two, and WriteDemoSet writes six such recordings with
 * varied transponders and character tables.
 */
#include "sample_recordings.h"

#include <algorithm>
#include <stdexcept>

#include "base/bytes.h"
#include "platform/files.h"
#include "sample_streams.h"

namespace vudodu::samplegen {
namespace {

using namespace recinfo;
using namespace std::string_view_literals;

// Where each area of a header kind lies (file offsets).
struct Placement {
    // Byte order the ByteWriter uses for every multi-byte field: big-endian for the two Lumo
    // kinds, little-endian for the others.
    Endian Order;
    // Total header bytes. For Quen/Wend it ends exactly after the four preview records:
    // 10304+t+4+4*122312 = 499556+t.
    std::uint32_t Size;
    // All of these are file offsets except two. ServiceNameLength is the byte length of the name
    // area (24 name bytes plus 0, 2 or 4 trailing ones), and BookmarkSlots is a count of 32-bit
    // slots. Tail, Previews and Preamble hold kNone where a kind has no such area.
    std::uint32_t Header, Recording, Service, ServiceName, ServiceNameLength, Transponder, Event,
        ExtendedEvent, FileFlags, Bookmarks, BookmarkSlots, Tail, Previews, Preamble;
};

// Offset marker for an absent area; the writers that own such an area test for it and write
// nothing.
constexpr std::uint32_t kNone = UINT32_MAX;

// Bytes reserved for the transponder record. A cable record is 12 (one U32, three U16, two U8).
// Satellite and terrestrial take 16, and terrestrial writes only 14 of them. The extended
// terrestrial record grows to 24 in the Lumo kinds.
std::uint32_t TransponderLength(Transponder kind, bool lumo) {
    switch (kind) {
        case tkCable: return 12;
        case tkTerExt: return lumo ? 24 : 16;
        default: return 16;
    }
}

// Offsets chain from fixed anchors plus the name area n, the transponder length t and the bookmark
// area b, so a longer record shifts everything after it. For Lumo A with a satellite record, n=24,
// t=16 and b=256. The event then starts at 28+24+16 = 68 and the 64 bookmark slots at 1400. The
// resume position sits at 1656, and the header is 3708 bytes.
Placement PlacementOf(const SampleHeader& h) {
    const bool lumo = h.Kind == rkLumoA || h.Kind == rkLumoB;
    const std::uint32_t t = TransponderLength(h.Transponder.Kind, lumo);
    if (lumo) {
        const std::uint32_t n = h.Kind == rkLumoA ? 24 : 28;
        const std::uint32_t b = h.Kind == rkLumoA ? 256 : 192;
        return {Endian::Big, 3412 + n + t + b, 0, 8, 14, 28, n, 28 + n, 28 + n + t, 320 + n + t, 1356 + n + t,
                1360 + n + t, b / 4, 1360 + n + t + b, kNone, kNone};
    }
    // Tavi keeps its preamble at offset 0. Its 48 bookmark slots (192 bytes) start at 1040 and end
    // where the header area begins at 1232. The file flags are the last 4 bytes, at 2616+t of
    // 2620+t.
    if (h.Kind == rkTavi)
        return {Endian::Little, 2620 + t, 1232, 1240, 1246, 1260, 28, 1288, 1288 + t, 1580 + t, 2616 + t,
                1040, 48, kNone, kNone, 0};
    // Quen/Wend places the 1036-byte extended event at 360 so that it ends at 1396, where the
    // transponder record starts. The 177 bookmark slots follow the transponder.
    return {Endian::Little, 499556 + t, 0, 8, 28, 42, 26, 1396, 68, 360, 16, 1396 + t, 177, 2112 + t,
            10304 + t, kNone};
}

// Unix day 0 is MJD 40587, so unix 86400 gives 40588. The argument is unsigned, so only times from
// the epoch on are meaningful.
std::uint32_t Mjd(std::uint32_t unix) { return 40587 + unix / 86400; }

// Packs the MJD into bits 16-31, the hour into 8-15 and the minute into 0-7, dropping seconds.
// Zero stays zero, so an unset time is written as zero bytes rather than MJD 40587 at midnight.
// Example: unix 155700 is day 1 plus 68400+900 seconds, which gives 40588<<16 | 19<<8 | 15.
std::uint32_t PackedTime(std::uint32_t unix) {
    if (unix == 0) return 0;
    const std::uint32_t ofDay = unix % 86400;
    return Mjd(unix) << 16 | (ofDay / 3600) << 8 | (ofDay / 60 % 60);
}

// Always advances the writer by exactly field bytes: longer text is cut and shorter text is padded
// with zero bytes. n never exceeds field, so the fill count cannot wrap.
void WriteText(ByteWriter& w, const Bytes& text, std::size_t field) {
    const std::size_t n = std::min(text.size(), field);
    w.Bytes(std::span(text).first(n));
    w.Fill(0, field - n);
}

// Writes the magic, a 16-bit version (0 for Tavi), a zero byte and the flags byte, 8 bytes in all.
// That is why every placement puts the recording area at Header+8.
void WriteHeaderArea(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    w.Seek(p.Header);
    if (h.Kind == rkTavi) w.Bytes(DvbString("KVrc"));
    else w.Bytes(DvbString("KVHD"));
    const std::uint16_t version = h.Kind == rkLumoA ? 0x3000 : h.Kind == rkLumoB ? 0x3010 : 0x8000;
    w.U16(h.Kind == rkTavi ? 0 : version);
    w.U8(0);
    w.U8(h.HeaderFlags);
}

// Quen/Wend stores the packed start and a 32-bit duration, seconds in the high half and minutes in
// the low half, 8 bytes in all. The other kinds store minutes, service number and service type, 6
// bytes in all.
void WriteRecordingArea(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    w.Seek(p.Recording);
    if (h.Kind == rkQuenWend) {
        w.U32(PackedTime(h.Start));
        w.U32(static_cast<std::uint32_t>(h.DurationSeconds) << 16 | h.DurationMinutes);
        return;
    }
    w.U16(h.DurationMinutes);
    w.U16(h.ServiceNumber);
    w.U16(h.ServiceType);
}

void WriteServiceAreas(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    w.Seek(p.Service);
    w.U8(h.SatelliteIndex);
    // Only the low byte of the 16-bit service type fits here. The recording area of the non-Quen
    // kinds keeps all 16 bits.
    w.U8(static_cast<std::uint8_t>(h.ServiceType));
    w.U16(h.TransponderWord);
    w.U16(h.ServiceId);
    w.U16(h.PmtPid);
    w.U16(h.PcrPid);
    w.U16(h.VideoPid);
    w.U16(h.AudioWord);
    // The name area holds 24 name bytes, then the two stream-type bytes for Quen/Wend, or four
    // zero bytes where the placement gives a 28-byte area.
    w.Seek(p.ServiceName);
    WriteText(w, h.ServiceName, 24);
    if (h.Kind == rkQuenWend) {
        w.U8(h.VideoStreamType);
        w.U8(h.AudioStreamType);
    } else if (p.ServiceNameLength == 28) {
        w.U32(0);
    }
}

void WriteTransponder(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    const SampleTransponder& t = h.Transponder;
    w.Seek(p.Transponder);
    // tkNone writes nothing and leaves the record as zero fill.
    switch (t.Kind) {
        case tkSat:
            w.U32(t.SatelliteWord);
            w.U32(t.Frequency);
            w.U16(t.SymbolRate);
            w.U16(t.TransportStreamId);
            w.U16(t.SatelliteFlags);
            w.U16(t.OriginalNetworkId);
            break;
        case tkCable:
            // 24-bit kHz beside a reserved byte that comes first in file order.
            w.U32(p.Order == Endian::Big ? t.Frequency : t.Frequency << 8);
            w.U16(t.SymbolRate);
            w.U16(t.TransportStreamId);
            w.U16(t.OriginalNetworkId);
            w.U8(t.CableModulation);
            w.U8(0);
            break;
        case tkTer:
        case tkTerExt:
            w.U16(t.LogicalChannel);
            w.U8(t.Bandwidth);
            w.U8(0);
            w.U32(t.Frequency);
            w.U16(t.TransportStreamId);
            w.U8(t.StreamPriority);
            w.U8(0);
            w.U16(t.OriginalNetworkId);
            break;
        case tkNone: break;
    }
}

// The event area is 19 fixed bytes followed by 273 bytes shared by name and short text, 292 in
// all. That is the distance from Event to ExtendedEvent in every placement.
void WriteEvent(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    const SampleEvent& e = h.Event;
    w.Seek(p.Event);
    w.U16(0);
    // Event duration: hours in the high byte, minutes in the low byte.
    w.U16(static_cast<std::uint16_t>(e.DurationHours << 8 | e.DurationMinutes));
    w.U32(e.EventId);
    w.U32(PackedTime(e.Start));
    w.U32(PackedTime(e.End));
    w.U8(e.RunningStatus);
    // The name's length is a single byte, so names are cut at 255. The short text fills what
    // remains of the 273 bytes, so a 16-byte name leaves a 257-byte short-text field, padded with
    // zeros.
    const std::size_t nameLength = std::min<std::size_t>(e.Name.size(), 255);
    w.U8(static_cast<std::uint8_t>(nameLength));
    w.U8(e.ParentalRating);
    w.Bytes(std::span(e.Name).first(nameLength));
    WriteText(w, e.ShortText, 273 - std::min<std::size_t>(nameLength, 273));
}

// Items become description-NUL-text-NUL pairs, followed by the free text, and the result is cut at
// 1024 bytes. The stored length is the cut size, and the field is zero-padded to 1024. With the
// item count and three zero bytes the area is 1036 bytes. Example: the pair Regie / Max Muster
// adds 6+11 bytes.
void WriteExtendedEvent(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    const SampleExtendedEvent& x = h.ExtendedEvent;
    Bytes field;
    for (const auto& [description, text] : x.Items) {
        field.insert(field.end(), description.begin(), description.end());
        field.push_back(0);
        field.insert(field.end(), text.begin(), text.end());
        field.push_back(0);
    }
    field.insert(field.end(), x.Text.begin(), x.Text.end());
    field.resize(std::min<std::size_t>(field.size(), 1024));
    w.Seek(p.ExtendedEvent);
    w.U16(x.ServiceId);
    w.U16(static_cast<std::uint16_t>(field.size()));
    w.U32(x.EventId);
    WriteText(w, field, 1024);
    w.U8(static_cast<std::uint8_t>(x.Items.size()));
    w.Fill(0, 3);
}

// Quen/Wend follows the four flag bytes with the expiry and the two CI+ words, and prefixes the
// bookmarks with their count, capped at its 177 slots. Every slot is written, unused ones as 0.
// The resume position goes straight after the slots for Quen/Wend and at Tail for Lumo. Tavi gets
// none, because its Tail is kNone.
void WriteFlagsAndBookmarks(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    w.Seek(p.FileFlags);
    w.Bytes(h.FileFlags);
    if (h.Kind == rkQuenWend) {
        w.U32(PackedTime(h.Expiry));
        w.U16(h.CiPlusControl);
        w.U16(h.CiPlusFlags);
    }
    w.Seek(p.Bookmarks);
    if (h.Kind == rkQuenWend) w.U32(static_cast<std::uint32_t>(std::min<std::size_t>(h.Bookmarks.size(), 177)));
    for (std::uint32_t i = 0; i < p.BookmarkSlots; ++i) w.U32(i < h.Bookmarks.size() ? h.Bookmarks[i] : 0);
    if (h.Kind == rkQuenWend) w.U32(h.ResumePosition);
    else if (p.Tail != kNone) {
        w.Seek(p.Tail);
        w.U32(h.ResumePosition);
    }
}

// Writes up to four preview records at fixed strides after a count and the magic, so an absent
// preview leaves its slot zero. Each record is 8 bytes (zero, position) plus 196x156 four-byte
// pixels, 122312 bytes in all.
void WritePreviews(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    if (p.Previews == kNone) return;
    constexpr std::uint32_t kWidth = 196, kHeight = 156, kRecord = 8 + kWidth * kHeight * 4;
    w.Seek(p.Previews);
    w.U16(static_cast<std::uint16_t>(std::min<std::size_t>(h.Previews.size(), 4)));
    w.U16(0x5056);  // preview magic
    for (std::size_t i = 0; i < h.Previews.size() && i < 4; ++i) {
        const SamplePreview& image = h.Previews[i];
        w.Seek(p.Previews + 4 + static_cast<std::uint32_t>(i) * kRecord);
        w.U32(0);
        w.U32(image.Position);
        for (std::uint32_t y = 0; y < kHeight; ++y)
            for (std::uint32_t x = 0; x < kWidth; ++x) {
                // The pattern shifts with the seed. Red ramps across x and green down y. Blue
                // alternates between 40 and 200 in 14x12-pixel cells, XORed with the seed. Each
                // pixel is written as 0x00RRGGBB in the header's byte order.
                const std::uint32_t red = (x * 255 / kWidth + image.Seed * 60) & 0xFF;
                const std::uint32_t green = (y * 255 / kHeight + image.Seed * 40) & 0xFF;
                const std::uint32_t blue = ((x / 14 + y / 12) % 2 ? 200 : 40) ^ (image.Seed * 30 & 0xFF);
                w.U32(red << 16 | green << 8 | blue);
            }
    }
}

// Tavi only. Writes the MJD as 16 bits, then hour, minute and second as plain binary bytes, unlike
// the packed form elsewhere, which has no seconds. Two bytes are skipped, and the file-part count
// lands at offset 7.
void WriteTaviPreamble(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    if (p.Preamble == kNone) return;
    const std::uint32_t ofDay = h.Start % 86400;
    w.Seek(p.Preamble);
    w.U16(static_cast<std::uint16_t>(Mjd(h.Start)));
    w.U8(static_cast<std::uint8_t>(ofDay / 3600));
    w.U8(static_cast<std::uint8_t>(ofDay / 60 % 60));
    w.U8(static_cast<std::uint8_t>(ofDay % 60));
    w.Skip(2);
    w.U16(h.FileParts);
}

// Computes the MPEG-2 CRC-32: MSB first, polynomial 0x04C11DB7, initial value all ones, no final
// inversion. A section followed by its CRC checks to zero.
std::uint32_t Crc32Mpeg2(std::span<const std::uint8_t> data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const std::uint8_t byte : data) {
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000 ? crc << 1 ^ 0x04C11DB7 : crc << 1;
    }
    return crc;
}

// The programme of the header's service, starting with its event.
Bytes RecordingStream(const SampleHeader& header) {
    SampleStreamSpec spec;
    // 1200 packets is seven and a half 160-packet frames, so the stream is cut inside its eighth
    // frame.
    spec.Packets = 1200;
    // Starting a minute after the event start puts the recording inside the event. A zero event
    // start passes 0, which selects the stream generator's own default start.
    spec.Start = header.Event.Start != 0 ? header.Event.Start + 60 : 0;
    spec.ServiceId = header.ServiceId;
    spec.PmtPid = header.PmtPid;
    spec.VideoPid = header.VideoPid;
    // The low 13 bits of AudioWord are the PID. Teletext takes the next PID, 103 with MakeSample's
    // 102.
    spec.AudioPid = header.AudioWord & 0x1FFF;
    spec.TeletextPid = static_cast<std::uint16_t>(spec.AudioPid + 1);
    return MakeSampleStream(spec);
}

// Throws runtime_error naming the path and the platform's error text, so WriteRecording stops at
// the first file that fails.
void Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    if (!platform::WriteWholeFile(path, bytes, error))
        throw std::runtime_error(path + ": " + platform::ErrorText(error));
}

}  // namespace

// Copies the bytes as given, including embedded zero bytes when the caller passes a literal with
// the sv suffix. A plain literal converted to string_view would end at its first zero byte.
Bytes DvbString(std::string_view bytes) { return Bytes(bytes.begin(), bytes.end()); }

// Counts years from March so that the leap day falls last: January and February belong to the
// previous year, and dayOfYear maps March to 0 and January to (153*10+2)/5 = 306. Each 400-year
// era holds 146097 days, and 719468 moves day 0 to the Unix epoch. The result is cast to 32 bits,
// so times outside that range wrap.
std::uint32_t UnixTime(int year, int month, int day, int hour, int minute, int second) {
    // Days from the civil calendar (proleptic Gregorian).
    year -= month <= 2;
    const int era = year / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long long days = static_cast<long long>(era) * 146097 + dayOfEra - 719468;
    return static_cast<std::uint32_t>(days * 86400 + hour * 3600 + minute * 60 + second);
}

// Fills the header with one fixed service, event, bookmark list and resume position, so tests can
// compare against known values. Only the transponder record depends on the transponder kind, and
// only Quen/Wend gets previews.
SampleHeader MakeSample(TRecInfoKind kind, Transponder transponder) {
    SampleHeader h;
    h.Kind = kind;
    h.DurationMinutes = 95;
    h.DurationSeconds = 12;
    h.ServiceNumber = 1;
    h.Start = UnixTime(2026, 3, 14, 19, 13, 5);
    h.FileParts = 2;
    h.SatelliteIndex = 1;
    h.TransponderWord = 0x0400 | 57;  // tuner 1, transponder 57
    h.ServiceId = 28106;
    h.PmtPid = 100;
    h.PcrPid = 101;
    h.VideoPid = 101;
    h.AudioWord = 102;
    h.ServiceName = DvbString("Das Erste HD");
    h.Transponder.Kind = transponder;
    switch (transponder) {
        case tkSat:
            // Astra, horizontal, DVB-S2, 8PSK, FEC 2/3, pilot.
            h.Transponder.SatelliteWord = 1 | 1u << 8 | 1u << 12 | 2u << 13 | 2u << 15 | 1u << 19;
            h.Transponder.Frequency = 11494;
            h.Transponder.SymbolRate = 22000;
            h.Transponder.TransportStreamId = 1019;
            h.Transponder.OriginalNetworkId = 1;
            h.Transponder.SatelliteFlags = 1;
            break;
        case tkCable:
            h.Transponder.Frequency = 450000;
            h.Transponder.SymbolRate = 6900;
            h.Transponder.TransportStreamId = 1101;
            h.Transponder.OriginalNetworkId = 61441;
            h.Transponder.CableModulation = 4;
            break;
        case tkTer:
        case tkTerExt:
            h.Transponder.LogicalChannel = 1;
            h.Transponder.Bandwidth = 8;
            h.Transponder.Frequency = 690000;
            h.Transponder.TransportStreamId = 769;
            h.Transponder.StreamPriority = 1;
            h.Transponder.OriginalNetworkId = 8468;
            break;
        case tkNone: break;
    }
    SampleEvent& e = h.Event;
    e.DurationHours = 1;
    e.DurationMinutes = 30;
    e.EventId = 4711;
    // The event starts 115 seconds after the recording's Start. End is 90 minutes later, matching
    // the 1:30 duration fields.
    e.Start = UnixTime(2026, 3, 14, 19, 15);
    e.End = e.Start + 90 * 60;
    e.RunningStatus = 4;
    e.ParentalRating = 12;
    e.Name = DvbString("Tatort: M\xC8" "unchen");  // ISO/IEC 6937: diacritic, then letter
    e.ShortText = DvbString("Kriminalfilm, Deutschland 2026");
    SampleExtendedEvent& x = h.ExtendedEvent;
    x.ServiceId = h.ServiceId;
    x.EventId = e.EventId;
    x.Items = {{DvbString("Regie"), DvbString("Max Muster")}, {DvbString("Darsteller"), DvbString("Eva Beispiel")}};
    x.Text = DvbString("Ein Fall f\xC8" "ur zwei Kommissare.\x8A" "Mit \x86Spannung\x87 bis zum Schluss.");
    h.FileFlags[0] = 2;  // descrambled
    h.Expiry = 0;
    // The resume position repeats the second bookmark.
    h.Bookmarks = {1200, 56000, 240000};
    h.ResumePosition = 56000;
    // Previews sit at the three bookmark positions plus 120000. Seeds 0 to 3 give each picture
    // different colours.
    if (kind == rkQuenWend) h.Previews = {{1200, 0}, {56000, 1}, {120000, 2}, {240000, 3}};
    return h;
}

// Tavi's preamble at offset 0 is written first, and the other areas follow. After all areas, a
// writer that is no longer Ok makes the build throw logic_error instead of returning a partial
// header.
Bytes BuildHeader(const SampleHeader& header) {
    const Placement p = PlacementOf(header);
    // Zero fill: every byte no writer touches, including unused bookmark and preview slots, stays
    // 0.
    Bytes bytes(p.Size, 0);
    ByteWriter w(bytes, p.Order);
    WriteTaviPreamble(w, header, p);
    WriteHeaderArea(w, header, p);
    WriteRecordingArea(w, header, p);
    WriteServiceAreas(w, header, p);
    WriteTransponder(w, header, p);
    WriteEvent(w, header, p);
    WriteExtendedEvent(w, header, p);
    WriteFlagsAndBookmarks(w, header, p);
    WritePreviews(w, header, p);
    if (header.Transponder.Kind == tkTerExt) {
        // The extended terrestrial record is marked 48 bytes after its start.
        w.Seek(p.Transponder + 48);
        w.U8(0x80);
        w.U8(0x00);
    }
    if (!w.Ok()) throw std::logic_error("sample header does not fit its placement");
    return bytes;
}

// Recomputes the placement BuildHeader uses, so the offset matches the built bytes for the same
// header.
std::uint32_t TransponderOffset(const SampleHeader& header) { return PlacementOf(header).Transponder; }

// Packet 0 carries a PAT whose single programme, 28106, points to PMT PID 100 (MakeSample's
// service); every other packet is a null packet on PID 0x1FFF. Packets start as all 0xFF, so bytes
// after a header or section are 0xFF stuffing.
Bytes MakeTransportStream(std::size_t packets) {
    Bytes stream;
    stream.reserve(packets * 188);
    for (std::size_t i = 0; i < packets; ++i) {
        Bytes packet(188, 0xFF);
        ByteWriter w(packet);
        if (i == 0) {
            w.U8(0x47);
            w.U16(0x4000);  // payload unit start, PID 0
            w.U8(0x10);     // payload only, continuity 0
            w.U8(0);        // pointer field
            const std::size_t sectionStart = w.Position();
            w.U8(0x00);  // table_id: PAT
            // Section syntax and reserved bits over a section length of 13: 5 header bytes, one
            // 4-byte programme entry and the 4-byte CRC.
            w.U16(0xB00D);
            w.U16(1);     // transport_stream_id
            w.U8(0xC1);   // version 0, current
            w.U16(0);     // section 0 of 0
            w.U16(28106);  // programme -> PMT PID 100
            w.U16(0xE000 | 100);
            // The CRC covers table_id through the last programme byte, not the pointer field.
            w.U32(Crc32Mpeg2(std::span(packet).subspan(sectionStart, w.Position() - sectionStart)));
        } else {
            w.U8(0x47);
            w.U16(0x1FFF);
            w.U8(0x10);
        }
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    return stream;
}

// RecordingName is the .rec path for every kind. Files lists what was written, in writing order.
WrittenRecording WriteRecording(const std::string& folder, const std::string& baseName, const SampleHeader& header) {
    const std::string base = folder + "/" + baseName;
    const Bytes headerBytes = BuildHeader(header);
    const Bytes stream = RecordingStream(header);
    WrittenRecording written{base + ".rec", {}};
    if (header.Kind == rkLumoA || header.Kind == rkLumoB) {
        // The receiver writes its header into the first 20 packets' worth of
        // the file (3760 bytes), under the magic "KVrc"; the stream follows.
        Bytes file = headerBytes;
        // Every Lumo placement is smaller than 3760 bytes; the largest is Lumo A with an extended
        // terrestrial record, at 3716. The resize therefore only pads with zeros. copy_n then
        // replaces the magic WriteHeaderArea put in the first four bytes, leaving out the
        // literal's terminating zero.
        file.resize(3760, 0);
        std::copy_n("KVrc", 4, file.begin());
        file.insert(file.end(), stream.begin(), stream.end());
        Write(base + ".rec", file);
        written.Files = {base + ".rec"};
    } else {
        // Tavi uses .add and Quen/Wend uses .rec.inf; the header and the stream are separate
        // files.
        const std::string headerFile = base + (header.Kind == rkTavi ? ".add" : ".rec.inf");
        Write(headerFile, headerBytes);
        Write(base + ".rec", stream);
        written.Files = {headerFile, base + ".rec"};
    }
    return written;
}

// Writes six recordings covering both Lumo kinds, Tavi and Quen/Wend with satellite, cable,
// terrestrial and extended terrestrial records. Texts whose first byte is a DVB control code
// select other character tables.
std::vector<WrittenRecording> WriteDemoSet(const std::string& folder) {
    std::vector<WrittenRecording> written;

    SampleHeader lumoSat = MakeSample(rkLumoA, tkSat);
    written.push_back(WriteRecording(folder, "lumo-a-satellit", lumoSat));

    SampleHeader lumoCable = MakeSample(rkLumoB, tkCable);
    lumoCable.ServiceName = DvbString("\x05" "T\xFCrk TV");  // ISO/IEC 8859-9
    // The literal is split after \xFE because the 'a' that follows is a hex digit and would
    // otherwise join the escape.
    lumoCable.Event.Name = DvbString("\x05" "Ak\xFE" "am Haberleri");
    lumoCable.Event.ShortText = DvbString("\x05" "G\xFC" "n\xFC" "n \xF6" "zeti");
    written.push_back(WriteRecording(folder, "lumo-b-kabel", lumoCable));

    SampleHeader lumoTer = MakeSample(rkLumoB, tkTerExt);
    lumoTer.ServiceName = DvbString("\x15" "ZDF \xE2\x80\x93 HD");  // UTF-8
    lumoTer.Event.Name = DvbString("\x15" "heute-show \xE2\x80\x93 Spezial");
    written.push_back(WriteRecording(folder, "lumo-b-terrestrisch", lumoTer));

    SampleHeader taviTer = MakeSample(rkTavi, tkTer);
    taviTer.ServiceName = DvbString("arte");
    taviTer.Event.Name = DvbString("\x01\xBD\xD0\xD2\xDE\xE1\xE2\xD8");  // ISO/IEC 8859-5: Новости
    written.push_back(WriteRecording(folder, "tavi-terrestrisch", taviTer));

    SampleHeader quenSat = MakeSample(rkQuenWend, tkSat);
    // The sv suffix keeps the embedded zero byte; without it DvbString would receive only the
    // first byte.
    quenSat.ServiceName = DvbString("\x10\x00\x02" "M\xF3" "dulo 3"sv);  // ISO/IEC 8859-2
    quenSat.Expiry = UnixTime(2026, 6, 30, 0, 0);
    written.push_back(WriteRecording(folder, "quen-wend-satellit", quenSat));

    SampleHeader quenCable = MakeSample(rkQuenWend, tkCable);
    quenCable.ServiceName = DvbString("\x11\x00" "Z\x00" "D\x00" "F"sv);  // ISO/IEC 10646, two bytes
    // Keeps the first two of MakeSample's four previews, so the last two preview slots stay zero.
    quenCable.Previews.resize(2);
    written.push_back(WriteRecording(folder, "quen-wend-kabel", quenCable));
    return written;
}

}  // namespace vudodu::samplegen
