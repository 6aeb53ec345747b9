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
    Endian order;
    std::uint32_t size;
    std::uint32_t header, recording, service, serviceName, serviceNameLength, transponder, event,
        extendedEvent, fileFlags, bookmarks, bookmarkSlots, tail, previews, preamble;
};

constexpr std::uint32_t kNone = UINT32_MAX;

std::uint32_t TransponderLength(Transponder kind, bool lumo) {
    switch (kind) {
        case tkCable: return 12;
        case tkTerExt: return lumo ? 24 : 16;
        default: return 16;
    }
}

Placement PlacementOf(const SampleHeader& h) {
    const bool lumo = h.kind == rkLumoA || h.kind == rkLumoB;
    const std::uint32_t t = TransponderLength(h.transponder.kind, lumo);
    if (lumo) {
        const std::uint32_t n = h.kind == rkLumoA ? 24 : 28;
        const std::uint32_t b = h.kind == rkLumoA ? 256 : 192;
        return {Endian::Big, 3412 + n + t + b, 0, 8, 14, 28, n, 28 + n, 28 + n + t, 320 + n + t, 1356 + n + t,
                1360 + n + t, b / 4, 1360 + n + t + b, kNone, kNone};
    }
    if (h.kind == rkTavi)
        return {Endian::Little, 2620 + t, 1232, 1240, 1246, 1260, 28, 1288, 1288 + t, 1580 + t, 2616 + t,
                1040, 48, kNone, kNone, 0};
    return {Endian::Little, 499556 + t, 0, 8, 28, 42, 26, 1396, 68, 360, 16, 1396 + t, 177, 2112 + t,
            10304 + t, kNone};
}

std::uint32_t Mjd(std::uint32_t unix) { return 40587 + unix / 86400; }

std::uint32_t PackedTime(std::uint32_t unix) {
    if (unix == 0) return 0;
    const std::uint32_t ofDay = unix % 86400;
    return Mjd(unix) << 16 | (ofDay / 3600) << 8 | (ofDay / 60 % 60);
}

void WriteText(ByteWriter& w, const Bytes& text, std::size_t field) {
    const std::size_t n = std::min(text.size(), field);
    w.Bytes(std::span(text).first(n));
    w.Fill(0, field - n);
}

void WriteHeaderArea(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    w.Seek(p.header);
    if (h.kind == rkTavi) w.Bytes(DvbString("KVrc"));
    else w.Bytes(DvbString("KVHD"));
    const std::uint16_t version = h.kind == rkLumoA ? 0x3000 : h.kind == rkLumoB ? 0x3010 : 0x8000;
    w.U16(h.kind == rkTavi ? 0 : version);
    w.U8(0);
    w.U8(h.headerFlags);
}

void WriteRecordingArea(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    w.Seek(p.recording);
    if (h.kind == rkQuenWend) {
        w.U32(PackedTime(h.start));
        w.U32(static_cast<std::uint32_t>(h.durationSeconds) << 16 | h.durationMinutes);
        return;
    }
    w.U16(h.durationMinutes);
    w.U16(h.serviceNumber);
    w.U16(h.serviceType);
}

void WriteServiceAreas(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    w.Seek(p.service);
    w.U8(h.satelliteIndex);
    w.U8(static_cast<std::uint8_t>(h.serviceType));
    w.U16(h.transponderWord);
    w.U16(h.serviceId);
    w.U16(h.pmtPid);
    w.U16(h.pcrPid);
    w.U16(h.videoPid);
    w.U16(h.audioWord);
    w.Seek(p.serviceName);
    WriteText(w, h.serviceName, 24);
    if (h.kind == rkQuenWend) {
        w.U8(h.videoStreamType);
        w.U8(h.audioStreamType);
    } else if (p.serviceNameLength == 28) {
        w.U32(0);
    }
}

void WriteTransponder(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    const SampleTransponder& t = h.transponder;
    w.Seek(p.transponder);
    switch (t.kind) {
        case tkSat:
            w.U32(t.satelliteWord);
            w.U32(t.frequency);
            w.U16(t.symbolRate);
            w.U16(t.transportStreamId);
            w.U16(t.satelliteFlags);
            w.U16(t.originalNetworkId);
            break;
        case tkCable:
            // 24-bit kHz beside a reserved byte that comes first in file order.
            w.U32(p.order == Endian::Big ? t.frequency : t.frequency << 8);
            w.U16(t.symbolRate);
            w.U16(t.transportStreamId);
            w.U16(t.originalNetworkId);
            w.U8(t.cableModulation);
            w.U8(0);
            break;
        case tkTer:
        case tkTerExt:
            w.U16(t.logicalChannel);
            w.U8(t.bandwidth);
            w.U8(0);
            w.U32(t.frequency);
            w.U16(t.transportStreamId);
            w.U8(t.streamPriority);
            w.U8(0);
            w.U16(t.originalNetworkId);
            break;
        case tkNone: break;
    }
}

void WriteEvent(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    const SampleEvent& e = h.event;
    w.Seek(p.event);
    w.U16(0);
    // Event duration: hours in the high byte, minutes in the low byte.
    w.U16(static_cast<std::uint16_t>(e.durationHours << 8 | e.durationMinutes));
    w.U32(e.eventId);
    w.U32(PackedTime(e.start));
    w.U32(PackedTime(e.end));
    w.U8(e.runningStatus);
    const std::size_t nameLength = std::min<std::size_t>(e.name.size(), 255);
    w.U8(static_cast<std::uint8_t>(nameLength));
    w.U8(e.parentalRating);
    w.Bytes(std::span(e.name).first(nameLength));
    WriteText(w, e.shortText, 273 - std::min<std::size_t>(nameLength, 273));
}

void WriteExtendedEvent(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    const SampleExtendedEvent& x = h.extendedEvent;
    Bytes field;
    for (const auto& [description, text] : x.items) {
        field.insert(field.end(), description.begin(), description.end());
        field.push_back(0);
        field.insert(field.end(), text.begin(), text.end());
        field.push_back(0);
    }
    field.insert(field.end(), x.text.begin(), x.text.end());
    field.resize(std::min<std::size_t>(field.size(), 1024));
    w.Seek(p.extendedEvent);
    w.U16(x.serviceId);
    w.U16(static_cast<std::uint16_t>(field.size()));
    w.U32(x.eventId);
    WriteText(w, field, 1024);
    w.U8(static_cast<std::uint8_t>(x.items.size()));
    w.Fill(0, 3);
}

void WriteFlagsAndBookmarks(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    w.Seek(p.fileFlags);
    w.Bytes(h.fileFlags);
    if (h.kind == rkQuenWend) {
        w.U32(PackedTime(h.expiry));
        w.U16(h.ciPlusControl);
        w.U16(h.ciPlusFlags);
    }
    w.Seek(p.bookmarks);
    if (h.kind == rkQuenWend) w.U32(static_cast<std::uint32_t>(std::min<std::size_t>(h.bookmarks.size(), 177)));
    for (std::uint32_t i = 0; i < p.bookmarkSlots; ++i) w.U32(i < h.bookmarks.size() ? h.bookmarks[i] : 0);
    if (h.kind == rkQuenWend) w.U32(h.resumePosition);
    else if (p.tail != kNone) {
        w.Seek(p.tail);
        w.U32(h.resumePosition);
    }
}

void WritePreviews(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    if (p.previews == kNone) return;
    constexpr std::uint32_t kWidth = 196, kHeight = 156, kRecord = 8 + kWidth * kHeight * 4;
    w.Seek(p.previews);
    w.U16(static_cast<std::uint16_t>(std::min<std::size_t>(h.previews.size(), 4)));
    w.U16(0x5056);  // preview magic
    for (std::size_t i = 0; i < h.previews.size() && i < 4; ++i) {
        const SamplePreview& image = h.previews[i];
        w.Seek(p.previews + 4 + static_cast<std::uint32_t>(i) * kRecord);
        w.U32(0);
        w.U32(image.position);
        for (std::uint32_t y = 0; y < kHeight; ++y)
            for (std::uint32_t x = 0; x < kWidth; ++x) {
                const std::uint32_t red = (x * 255 / kWidth + image.seed * 60) & 0xFF;
                const std::uint32_t green = (y * 255 / kHeight + image.seed * 40) & 0xFF;
                const std::uint32_t blue = ((x / 14 + y / 12) % 2 ? 200 : 40) ^ (image.seed * 30 & 0xFF);
                w.U32(red << 16 | green << 8 | blue);
            }
    }
}

void WriteTaviPreamble(ByteWriter& w, const SampleHeader& h, const Placement& p) {
    if (p.preamble == kNone) return;
    const std::uint32_t ofDay = h.start % 86400;
    w.Seek(p.preamble);
    w.U16(static_cast<std::uint16_t>(Mjd(h.start)));
    w.U8(static_cast<std::uint8_t>(ofDay / 3600));
    w.U8(static_cast<std::uint8_t>(ofDay / 60 % 60));
    w.U8(static_cast<std::uint8_t>(ofDay % 60));
    w.Skip(2);
    w.U16(h.fileParts);
}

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
    spec.packets = 1200;
    spec.start = header.event.start != 0 ? header.event.start + 60 : 0;
    spec.serviceId = header.serviceId;
    spec.pmtPid = header.pmtPid;
    spec.videoPid = header.videoPid;
    spec.audioPid = header.audioWord & 0x1FFF;
    spec.teletextPid = static_cast<std::uint16_t>(spec.audioPid + 1);
    return MakeSampleStream(spec);
}

void Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    if (!platform::WriteWholeFile(path, bytes, error))
        throw std::runtime_error(path + ": " + platform::ErrorText(error));
}

}  // namespace

Bytes DvbString(std::string_view bytes) { return Bytes(bytes.begin(), bytes.end()); }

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

SampleHeader MakeSample(TRecInfoKind kind, Transponder transponder) {
    SampleHeader h;
    h.kind = kind;
    h.durationMinutes = 95;
    h.durationSeconds = 12;
    h.serviceNumber = 1;
    h.start = UnixTime(2026, 3, 14, 19, 13, 5);
    h.fileParts = 2;
    h.satelliteIndex = 1;
    h.transponderWord = 0x0400 | 57;  // tuner 1, transponder 57
    h.serviceId = 28106;
    h.pmtPid = 100;
    h.pcrPid = 101;
    h.videoPid = 101;
    h.audioWord = 102;
    h.serviceName = DvbString("Das Erste HD");
    h.transponder.kind = transponder;
    switch (transponder) {
        case tkSat:
            // Astra, horizontal, DVB-S2, 8PSK, FEC 2/3, pilot.
            h.transponder.satelliteWord = 1 | 1u << 8 | 1u << 12 | 2u << 13 | 2u << 15 | 1u << 19;
            h.transponder.frequency = 11494;
            h.transponder.symbolRate = 22000;
            h.transponder.transportStreamId = 1019;
            h.transponder.originalNetworkId = 1;
            h.transponder.satelliteFlags = 1;
            break;
        case tkCable:
            h.transponder.frequency = 450000;
            h.transponder.symbolRate = 6900;
            h.transponder.transportStreamId = 1101;
            h.transponder.originalNetworkId = 61441;
            h.transponder.cableModulation = 4;
            break;
        case tkTer:
        case tkTerExt:
            h.transponder.logicalChannel = 1;
            h.transponder.bandwidth = 8;
            h.transponder.frequency = 690000;
            h.transponder.transportStreamId = 769;
            h.transponder.streamPriority = 1;
            h.transponder.originalNetworkId = 8468;
            break;
        case tkNone: break;
    }
    SampleEvent& e = h.event;
    e.durationHours = 1;
    e.durationMinutes = 30;
    e.eventId = 4711;
    e.start = UnixTime(2026, 3, 14, 19, 15);
    e.end = e.start + 90 * 60;
    e.runningStatus = 4;
    e.parentalRating = 12;
    e.name = DvbString("Tatort: M\xC8" "unchen");  // ISO/IEC 6937: diacritic, then letter
    e.shortText = DvbString("Kriminalfilm, Deutschland 2026");
    SampleExtendedEvent& x = h.extendedEvent;
    x.serviceId = h.serviceId;
    x.eventId = e.eventId;
    x.items = {{DvbString("Regie"), DvbString("Max Muster")}, {DvbString("Darsteller"), DvbString("Eva Beispiel")}};
    x.text = DvbString("Ein Fall f\xC8" "ur zwei Kommissare.\x8A" "Mit \x86Spannung\x87 bis zum Schluss.");
    h.fileFlags[0] = 2;  // descrambled
    h.expiry = 0;
    h.bookmarks = {1200, 56000, 240000};
    h.resumePosition = 56000;
    if (kind == rkQuenWend) h.previews = {{1200, 0}, {56000, 1}, {120000, 2}, {240000, 3}};
    return h;
}

Bytes BuildHeader(const SampleHeader& header) {
    const Placement p = PlacementOf(header);
    Bytes bytes(p.size, 0);
    ByteWriter w(bytes, p.order);
    WriteTaviPreamble(w, header, p);
    WriteHeaderArea(w, header, p);
    WriteRecordingArea(w, header, p);
    WriteServiceAreas(w, header, p);
    WriteTransponder(w, header, p);
    WriteEvent(w, header, p);
    WriteExtendedEvent(w, header, p);
    WriteFlagsAndBookmarks(w, header, p);
    WritePreviews(w, header, p);
    if (header.transponder.kind == tkTerExt) {
        // The extended terrestrial record is marked 48 bytes after its start.
        w.Seek(p.transponder + 48);
        w.U8(0x80);
        w.U8(0x00);
    }
    if (!w.Ok()) throw std::logic_error("sample header does not fit its placement");
    return bytes;
}

std::uint32_t TransponderOffset(const SampleHeader& header) { return PlacementOf(header).transponder; }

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
            w.U16(0xB00D);
            w.U16(1);     // transport_stream_id
            w.U8(0xC1);   // version 0, current
            w.U16(0);     // section 0 of 0
            w.U16(28106);  // programme -> PMT PID 100
            w.U16(0xE000 | 100);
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

WrittenRecording WriteRecording(const std::string& folder, const std::string& baseName, const SampleHeader& header) {
    const std::string base = folder + "/" + baseName;
    const Bytes headerBytes = BuildHeader(header);
    const Bytes stream = RecordingStream(header);
    WrittenRecording written{base + ".rec", {}};
    if (header.kind == rkLumoA || header.kind == rkLumoB) {
        // The receiver writes its header into the first 20 packets' worth of
        // the file (3760 bytes), under the magic "KVrc"; the stream follows.
        Bytes file = headerBytes;
        file.resize(3760, 0);
        std::copy_n("KVrc", 4, file.begin());
        file.insert(file.end(), stream.begin(), stream.end());
        Write(base + ".rec", file);
        written.files = {base + ".rec"};
    } else {
        const std::string headerFile = base + (header.kind == rkTavi ? ".add" : ".rec.inf");
        Write(headerFile, headerBytes);
        Write(base + ".rec", stream);
        written.files = {headerFile, base + ".rec"};
    }
    return written;
}

std::vector<WrittenRecording> WriteDemoSet(const std::string& folder) {
    std::vector<WrittenRecording> written;

    SampleHeader lumoSat = MakeSample(rkLumoA, tkSat);
    written.push_back(WriteRecording(folder, "lumo-a-satellit", lumoSat));

    SampleHeader lumoCable = MakeSample(rkLumoB, tkCable);
    lumoCable.serviceName = DvbString("\x05" "T\xFCrk TV");  // ISO/IEC 8859-9
    lumoCable.event.name = DvbString("\x05" "Ak\xFE" "am Haberleri");
    lumoCable.event.shortText = DvbString("\x05" "G\xFC" "n\xFC" "n \xF6" "zeti");
    written.push_back(WriteRecording(folder, "lumo-b-kabel", lumoCable));

    SampleHeader lumoTer = MakeSample(rkLumoB, tkTerExt);
    lumoTer.serviceName = DvbString("\x15" "ZDF \xE2\x80\x93 HD");  // UTF-8
    lumoTer.event.name = DvbString("\x15" "heute-show \xE2\x80\x93 Spezial");
    written.push_back(WriteRecording(folder, "lumo-b-terrestrisch", lumoTer));

    SampleHeader taviTer = MakeSample(rkTavi, tkTer);
    taviTer.serviceName = DvbString("arte");
    taviTer.event.name = DvbString("\x01\xBD\xD0\xD2\xDE\xE1\xE2\xD8");  // ISO/IEC 8859-5: Новости
    written.push_back(WriteRecording(folder, "tavi-terrestrisch", taviTer));

    SampleHeader quenSat = MakeSample(rkQuenWend, tkSat);
    quenSat.serviceName = DvbString("\x10\x00\x02" "M\xF3" "dulo 3"sv);  // ISO/IEC 8859-2
    quenSat.expiry = UnixTime(2026, 6, 30, 0, 0);
    written.push_back(WriteRecording(folder, "quen-wend-satellit", quenSat));

    SampleHeader quenCable = MakeSample(rkQuenWend, tkCable);
    quenCable.serviceName = DvbString("\x11\x00" "Z\x00" "D\x00" "F"sv);  // ISO/IEC 10646, two bytes
    quenCable.previews.resize(2);
    written.push_back(WriteRecording(folder, "quen-wend-kabel", quenCable));
    return written;
}

}  // namespace vudodu::samplegen
