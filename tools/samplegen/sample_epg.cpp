/*
 * Builds programme-guide test data: DVB event-loop entries and descriptors assembled byte by byte,
 * EIT sections, Enigma 2 event files, a three-service multiplex, and long recordings whose guide
 * follows a timeline. GuideWriter produces the recordings. It maps each packet index to a clock
 * time interpolated between the first and last packet times. Every SectionInterval packets it
 * queues a present/following pair through TsMux, plus a PAT every tenth time. It then fills each
 * packet slot with one queued section packet, or with a video packet when none is waiting. Output
 * collects in a chunk that goes to the caller's sink every 4096 packets and once more at the end.
 */
#include "sample_epg.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "base/bytes.h"
#include "platform/files.h"
#include "sample_recordings.h"

namespace vudodu::samplegen {
namespace {

constexpr std::size_t kEitHeaderSize = 14;
constexpr std::size_t kCrcSize = 4;
constexpr std::uint16_t kEitPid = 0x12;
constexpr std::uint16_t kVideoPid = 0x101;
// With the default interval of 500 packets, a PAT goes out every 5000 packets.
constexpr std::uint64_t kPatEvery = 10;          // EIT pairs per PAT
constexpr std::uint64_t kVideoUnitPackets = 200;  // packets per (unbounded) video PES packet
// The 27 MHz clock of the 4-byte timestamp that starts each 192-byte packet.
constexpr std::uint64_t kTicksPerSecond = 27'000'000;

// Packs two decimal digits with the tens in the high nibble, so 17 becomes 0x17. A hundreds digit
// is dropped, so 123 becomes 0x23.
std::uint8_t Bcd(unsigned value) { return static_cast<std::uint8_t>((value / 10 % 10) << 4 | value % 10); }

void AppendBytes(Bytes& to, std::string_view bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Writes a length byte, then that many bytes. Strings longer than 255 bytes are cut to 255 so the
// length byte matches; to.back() reads the length just pushed.
void AppendString(Bytes& to, std::string_view dvbString) {
    to.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(dvbString.size(), 255)));
    AppendBytes(to, dvbString.substr(0, to.back()));
}

// Call this only after every body byte is in place. The stored length leaves out the tag and
// length bytes, so a 20-byte descriptor stores 18.
void CloseDescriptor(Bytes& descriptor) {
    descriptor[1] = static_cast<std::uint8_t>(std::min<std::size_t>(descriptor.size() - 2, 255));
}

// The event of the guide at a moment, or none before the first and after the last.
std::optional<std::size_t> EventAt(const std::vector<EitEvent>& events, std::uint32_t time) {
    // Each event covers the half-open range [Start, Start+Duration), so a time on a boundary
    // belongs to the later event. A gap between events also gives none.
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].Start <= time && time < events[i].Start + events[i].Duration) return i;
    return std::nullopt;
}

class GuideWriter {
public:
    // prefix_ is 4 for 192-byte packets and 0 for 188-byte ones. The interval is at least 1, so
    // the modulo in Run never divides by zero. The spec and sink are kept by reference and must
    // outlive the writer.
    GuideWriter(const GuideRecordingSpec& spec, const std::function<void(std::span<const std::uint8_t>)>& sink)
        : spec_(spec), sink_(sink), prefix_(spec.PacketSize - kTsPacketSize),
          interval_(std::max<std::uint64_t>(spec.SectionInterval, 1)) {
        const std::uint64_t span = spec.LastPacketTime - spec.FirstPacketTime;
        // For the news evening, 4200 s over 300000 packets gives 113400000000 / 299999 = 378001
        // ticks per packet. With one packet or none the value is 0.
        ticksPerPacket_ = spec.Packets > 1 ? span * kTicksPerSecond / (spec.Packets - 1) : 0;
        chunk_.reserve(kChunkPackets * spec.PacketSize);
    }

    void Run() {
        for (std::uint64_t i = 0; i < spec_.Packets; ++i) {
            // Section packets take the place of video packets rather than adding to them, so the
            // file holds exactly spec_.Packets records. A batch larger than the interval carries
            // over in pending_ in order.
            if (i % interval_ == 0) QueueSections(i);
            // The timestamp must come before the 188 packet bytes, because each 192-byte record
            // starts with its prefix.
            AppendTimestamp(i);
            if (!pending_.empty()) {
                chunk_.insert(chunk_.end(), pending_.front().begin(), pending_.front().end());
                pending_.pop_front();
            } else {
                AppendVideoPacket(i);
            }
            if (chunk_.size() >= kChunkPackets * spec_.PacketSize) Flush();
        }
        Flush();
    }

private:
    static constexpr std::size_t kChunkPackets = 4096;

    // Integer interpolation, so the last index lands exactly on LastPacketTime. For example,
    // packet 150000 of 300000 gets 17:50 + 4200*150000/299999 s, which is 17:50 + 2100 s = 18:25
    // UTC, during "Tatort".
    std::uint32_t TimeAt(std::uint64_t packet) const {
        if (spec_.Packets < 2) return spec_.FirstPacketTime;
        const std::uint64_t span = spec_.LastPacketTime - spec_.FirstPacketTime;
        return spec_.FirstPacketTime + static_cast<std::uint32_t>(span * packet / (spec_.Packets - 1));
    }

    // At 17:50 "Wetter" (index 0) is present with status 4, "Nachrichten" follows with status 1,
    // and the version is 1. Before the first event, only a following event (the first one) is
    // sent. After the last event, or in a gap, the following section is empty.
    void QueueSections(std::uint64_t packet) {
        if (packet % (interval_ * kPatEvery) == 0)
            mux_.Section(0, PatSection(spec_.TransportStreamId, {{spec_.ServiceId, 0x100}}));
        const EitService service{spec_.ServiceId, spec_.TransportStreamId, spec_.OriginalNetworkId};
        const auto present = EventAt(spec_.Events, TimeAt(packet));
        std::vector<EitEvent> now, next;
        if (present) {
            now.push_back(spec_.Events[*present]);
            now.back().RunningStatus = 4;
        }
        const std::size_t following = present ? *present + 1 : 0;
        if (following < spec_.Events.size() && (present || spec_.Events[0].Start > TimeAt(packet))) {
            next.push_back(spec_.Events[following]);
            next.back().RunningStatus = 1;
        }
        // A new present event is a new version of the table.
        const auto version = static_cast<std::uint8_t>((present ? *present + 1 : 0) & 0x1F);
        mux_.Section(kEitPid, EitSection(service, 0, now, version));
        mux_.Section(kEitPid, EitSection(service, 1, next, version));
        // Take hands back the packets of the PAT and both sections. They are split into single
        // packets so that Run can place them one slot at a time.
        const Bytes packets = mux_.Take();
        for (std::size_t at = 0; at < packets.size(); at += kTsPacketSize)
            pending_.emplace_back(packets.begin() + static_cast<std::ptrdiff_t>(at),
                                  packets.begin() + static_cast<std::ptrdiff_t>(at + kTsPacketSize));
    }

    // Video packets carry a running payload; every 200th starts an (unbounded) PES packet.
    void AppendVideoPacket(std::uint64_t packet) {
        // Units start at video packets 0, 200, 400 and so on. Only video packets are counted, so
        // section packets do not shift this cadence.
        const bool unitStart = videoPackets_++ % kVideoUnitPackets == 0;
        const std::size_t at = chunk_.size();
        chunk_.resize(at + kTsPacketSize);
        std::uint8_t* p = chunk_.data() + at;
        p[0] = 0x47;
        // The 0x40 bit sets payload_unit_start. PID 0x101 is split into 5 high bits and 8 low
        // bits, and 0x10 means payload only, with the continuity counter wrapping at 16.
        p[1] = static_cast<std::uint8_t>((unitStart ? 0x40 : 0) | kVideoPid >> 8);
        p[2] = static_cast<std::uint8_t>(kVideoPid & 0xFF);
        p[3] = static_cast<std::uint8_t>(0x10 | (videoContinuity_++ & 0x0F));
        // The filler depends on both the packet index and the byte position, so no two packets in
        // a row are identical.
        for (std::size_t b = 4; b < kTsPacketSize; ++b) p[b] = static_cast<std::uint8_t>(packet * 7 + b * 13);
        if (unitStart) {
            // A PES start code with stream_id 0xE0 and PES_packet_length 0 (unbounded). It
            // overwrites the first six payload bytes.
            constexpr std::uint8_t kPesHead[] = {0x00, 0x00, 0x01, 0xE0, 0x00, 0x00};
            std::copy(std::begin(kPesHead), std::end(kPesHead), p + 4);
        }
    }

    void AppendTimestamp(std::uint64_t packet) {
        if (prefix_ == 0) return;
        // Only the low 30 bits are kept, written big-endian in 4 bytes, so the value wraps after
        // 2^30 ticks (about 39.8 s).
        const auto t = static_cast<std::uint32_t>(packet * ticksPerPacket_ & 0x3FFFFFFF);
        for (int shift = 24; shift >= 0; shift -= 8) chunk_.push_back(static_cast<std::uint8_t>(t >> shift));
    }

    void Flush() {
        // The sink sees a span over chunk_ that is valid only during the call. Clearing keeps the
        // capacity reserved in the constructor.
        if (!chunk_.empty()) sink_(chunk_);
        chunk_.clear();
    }

    const GuideRecordingSpec& spec_;
    const std::function<void(std::span<const std::uint8_t>)>& sink_;
    std::size_t prefix_;
    std::uint64_t interval_;
    std::uint64_t ticksPerPacket_ = 0;
    TsMux mux_;
    std::deque<Bytes> pending_;
    std::uint64_t videoPackets_ = 0;
    std::uint8_t videoContinuity_ = 0;
    Bytes chunk_;
};

}  // namespace

// Minutes become seconds, so 45 becomes 2700, and each text is wrapped by DvbString.
EitEvent GuideEvent(std::uint16_t id, std::uint32_t start, std::uint32_t minutes, std::string_view name,
                    std::string_view shortText, std::string_view extendedText) {
    EitEvent event;
    event.EventId = id;
    event.Start = start;
    event.Duration = minutes * 60;
    event.Name = DvbString(name);
    event.ShortText = DvbString(shortText);
    event.ExtendedText = DvbString(extendedText);
    return event;
}

// The 12-byte header holds event_id, a 2-byte MJD, start time as BCD hours, minutes and seconds,
// duration the same way, then 16 bits of status, free_CA and loop length. Descriptors follow as
// given.
Bytes EventEntry(const EventEntrySpec& spec) {
    Bytes entry(12, 0);
    ByteWriter w(entry);
    w.U16(spec.EventId);
    const std::uint32_t ofDay = spec.Start % 86400;
    // 40587 is the MJD of 1970-01-01. For example, Start 90061 gives MJD 40588 and a time of
    // 01:01:01 (bytes 0x01 0x01 0x01).
    w.U16(static_cast<std::uint16_t>(40587 + spec.Start / 86400));  // Modified Julian Date
    w.U8(Bcd(ofDay / 3600));
    w.U8(Bcd(ofDay / 60 % 60));
    w.U8(Bcd(ofDay % 60));
    // Durations of 100 hours or more lose their hundreds digit in BCD.
    w.U8(Bcd(spec.Duration / 3600));
    w.U8(Bcd(spec.Duration / 60 % 60));
    w.U8(Bcd(spec.Duration % 60));
    // An explicit DescriptorsLength may differ from the bytes actually appended. It is masked to
    // 12 bits, so 0x1005 is stored as 0x005.
    const std::uint16_t length = spec.DescriptorsLength.value_or(static_cast<std::uint16_t>(spec.Descriptors.size()));
    w.U16(static_cast<std::uint16_t>((spec.RunningStatus & 0x07) << 13 | (spec.FreeCa ? 0x1000 : 0) |
                                     (length & 0x0FFF)));
    entry.insert(entry.end(), spec.Descriptors.begin(), spec.Descriptors.end());
    return entry;
}

// The language is cut to 3 bytes, and a shorter one is written as it is. Name and text each get a
// one-byte length.
Bytes ShortEventDescriptor(std::string_view language, std::string_view name, std::string_view text) {
    Bytes d{0x4D, 0};
    AppendBytes(d, language.substr(0, 3));
    AppendString(d, name);
    AppendString(d, text);
    CloseDescriptor(d);
    return d;
}

Bytes ExtendedEventDescriptor(std::uint8_t number, std::uint8_t last, std::string_view language,
                              const std::vector<ExtendedItem>& items, std::string_view text) {
    // descriptor_number goes in the high nibble and last_descriptor_number in the low nibble, so
    // part 1 of 0..2 gives 0x12.
    Bytes d{0x4E, 0, static_cast<std::uint8_t>((number & 0x0F) << 4 | (last & 0x0F))};
    AppendBytes(d, language.substr(0, 3));
    Bytes itemLoop;
    for (const ExtendedItem& item : items) {
        AppendString(itemLoop, item.Description);
        AppendString(itemLoop, item.Text);
    }
    // The item loop length is a single byte; longer loops are cut by the cast.
    d.push_back(static_cast<std::uint8_t>(itemLoop.size()));
    d.insert(d.end(), itemLoop.begin(), itemLoop.end());
    AppendString(d, text);
    CloseDescriptor(d);
    return d;
}

Bytes EventSection(std::uint16_t serviceId, std::uint8_t number, const std::vector<Bytes>& entries,
                   std::uint8_t version) {
    // The last two bytes are segment_last_section_number 1 and last_table_id 0x4E.
    Bytes body{0x03, 0xFB, 0x00, 0x01, 0x01, 0x4E};  // transport_stream_id 1019, original_network_id 1, ...
    for (const Bytes& entry : entries) body.insert(body.end(), entry.begin(), entry.end());
    // Section 0 or 1 of a pair whose last section number is 1.
    return LongSection({0x4E, serviceId, version, true, number, 1}, body);
}

Bytes EnigmaEventFile(const EitEvent& event) {
    const Bytes section = EitSection({}, 0, {event});
    // Removes the 14 header bytes (up to last_table_id) and the 4-byte CRC, which leaves only the
    // event-loop entry.
    return Bytes(section.begin() + kEitHeaderSize, section.end() - kCrcSize);
}

void WriteGuideRecording(const GuideRecordingSpec& spec,
                         const std::function<void(std::span<const std::uint8_t>)>& sink) {
    GuideWriter(spec, sink).Run();
}

GuideRecordingSpec NewsEvening(std::uint64_t packets) {
    GuideRecordingSpec spec;
    spec.Packets = packets;
    // All times are UTC, and the first event starts at 17:15, so the recording opens 35 minutes
    // into "Wetter".
    spec.FirstPacketTime = UnixTime(2015, 3, 29, 17, 50);  // 19:50 CEST
    spec.LastPacketTime = UnixTime(2015, 3, 29, 19, 0);
    spec.Events = {
        GuideEvent(1001, UnixTime(2015, 3, 29, 17, 15), 45, "Wetter", "Aussichten f\xC8" "ur Sonntag", ""),
        GuideEvent(1002, UnixTime(2015, 3, 29, 18, 0), 15, "Nachrichten", "Tagesschau",
                   "Themen des Tages.\x8A" "Mit dem Wetter."),
        GuideEvent(1003, UnixTime(2015, 3, 29, 18, 15), 90, "Tatort", "Kriminalfilm",
                   "Ein Fall f\xC8" "ur zwei Kommissare."),
    };
    return spec;
}

Bytes ThreeServiceMultiplex(const MultiplexPrograms& programs) {
    const std::uint32_t start = UnixTime(2026, 3, 14, 19, 0);
    // The present event (running) and the following one of a service.
    const auto presentAndFollowing = [](char letter, std::uint16_t id, std::uint32_t at, const char* present,
                                        const char* following, std::uint32_t minutes) {
        const std::string suffix = std::string(" ") + letter;
        EitEvent now = GuideEvent(id, at, minutes, present + suffix, "", "");
        // The following event starts when the present one ends, lasts 30 minutes and takes the
        // next id.
        EitEvent next = GuideEvent(static_cast<std::uint16_t>(id + 1), at + minutes * 60, 30, following + suffix, "", "");
        next.RunningStatus = 1;
        return std::vector<EitEvent>{now, next};
    };
    constexpr std::uint64_t kPackets = 30'000;
    constexpr std::uint16_t kPmtPidBase = 0x100;
    TsMux mux;
    // Whole cycles of sections plus 400 null packets repeat until at least 30000 packets exist, so
    // the end can overrun by part of a cycle. The half-way switch is checked only at the start of
    // each cycle.
    while (mux.Packets() < kPackets) {
        const bool late = mux.Packets() >= kPackets / 2;
        const std::pair<std::uint16_t, std::vector<EitEvent>> services[] = {
            {100, presentAndFollowing('A', 10, start, "Film", "Nacht", 90)},
            {200, presentAndFollowing('B', 20, start, "Film", "Nacht", 90)},
            {300, late ? presentAndFollowing('C', 31, start + 90 * 60, "Nacht", "Sp\xC8" "at", 30)
                       : presentAndFollowing('C', 30, start, "Film", "Nacht", 90)}};
        if (!programs.PatPrograms.empty()) {
            // Program 0 points at PID 0x10. Each program's PMT PID is 0x100 plus its number, so
            // program 200 uses 0x1C8.
            std::vector<PatProgram> pat{{0, 0x10}};
            for (const std::uint16_t program : programs.PatPrograms)
                pat.push_back({program, static_cast<std::uint16_t>(kPmtPidBase + program)});
            mux.Section(0, PatSection(1019, pat));
        }
        for (const std::uint16_t program : programs.PmtPrograms)
            mux.Section(static_cast<std::uint16_t>(kPmtPidBase + program), PmtSection(program, kNullPid, {}));
        for (const auto& [service, events] : services)
            for (std::size_t number = 0; number < events.size(); ++number)
                mux.Section(kEitPid, EitSection({service, 1019, 1}, static_cast<std::uint8_t>(number), {events[number]}));
        for (int i = 0; i < 400; ++i) mux.Null();
    }
    return mux.Take();
}

std::vector<WrittenRecording> WriteGuideDemoSet(const std::string& folder) {
    std::error_code error;
    // A failed write throws with the path and message, which stops the whole set.
    const auto write = [&](const std::string& name, std::span<const std::uint8_t> bytes) {
        const std::string path = folder + "/" + name;
        if (!platform::WriteWholeFile(path, bytes, error)) throw std::runtime_error(path + ": " + error.message());
        return path;
    };
    std::vector<WrittenRecording> written;

    Bytes evening;
    // The chunks are collected in memory. 300000 packets of 188 bytes give about 56 MB, written as
    // abend.ts in one call.
    WriteGuideRecording(NewsEvening(300'000), [&evening](std::span<const std::uint8_t> chunk) {
        evening.insert(evening.end(), chunk.begin(), chunk.end());
    });
    const std::string eveningPath = write("abend.ts", evening);
    written.push_back({eveningPath, {eveningPath}});

    EitEvent episode;
    episode.EventId = 56914;
    episode.Start = UnixTime(2011, 12, 28, 17, 37);
    episode.Duration = 28 * 60;
    episode.RunningStatus = 0;
    episode.Name = DvbString("\x05" "Die Simpsons");
    episode.ShortText = DvbString("\x05" "Homer der Heilige");
    episode.ExtendedText = DvbString("\x05" "Ned Flanders m\xF6" "chte aus Homer einen fr\xF6" "mmeren Menschen machen "
                                     "und l\xE4" "dt ihn auf eine Pilgerreise nach Jerusalem ein.");
    const std::string eit = write("enigma-simpsons.eit", EnigmaEventFile(episode));
    const std::string stream = write("enigma-simpsons.ts", MakeTransportStream(200));
    // The stream and the ".eit" beside it are listed as the files of one recording.
    written.push_back({stream, {stream, eit}});
    return written;
}

}  // namespace vudodu::samplegen
