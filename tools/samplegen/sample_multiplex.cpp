/*
 * Generates a large synthetic satellite multiplex of eight services, built in frames of about 1000
 * packets. MultiplexWriter builds the fixed tables once: each service's present/following EIT, 64
 * schedule sections and the teletext fields. For each frame it adds PSI and SI sections on their
 * own cycles, and PES packets for each service's video, audio, second audio and teletext. Frame
 * keeps one lane of packets per PID, pads short frames with null packets and interleaves the lanes
 * evenly. Continuity counters live in an array owned by the writer and lent by reference to each
 * short-lived Frame, so they carry on from frame to frame. The stream stops at exactly
 * spec.Packets packets.
 */
#include "sample_multiplex.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sample_recordings.h"
#include "sample_teletext.h"

namespace vudodu::samplegen {
namespace {

// A frame is padded up to this count but never cut. 25 frames make one second of stream time: PTS
// advances by 3600 per frame and Utc by one second per 25 frames.
constexpr std::size_t kFramePackets = 1000;  // 40 ms at about 38 Mbit/s
// 184 bytes follow the 4-byte packet header.
constexpr std::size_t kPayloadSpace = kTsPacketSize - 4;
constexpr std::size_t kServices = 8;
constexpr std::uint16_t kNitPid = 0x10, kSdtPid = 0x11, kEitPid = 0x12, kTimePid = 0x14;
constexpr std::uint16_t kTransportStreamId = 1101, kNetworkId = 1;
constexpr std::size_t kTeletextFieldsPerFrame = 16;  // 8 lines in each field of the frame
// 8 sections per service, each with 8 events.
constexpr std::size_t kScheduleSections = 64;

struct Service {
    std::uint16_t Id = 0;
    std::uint16_t Pmt = 0, Video = 0, Audio = 0, SecondAudio = 0, Teletext = 0;  // Teletext 0: none
    bool Ac3 = false;           // the second audio is AC-3 in private stream 1
    bool BoundedVideo = false;  // video PES packets carry their length
};

// Service i gets id 28100+i and PIDs from base 0x100*(i+1): PMT at base, video at +1, audio at +2,
// second audio at +3. Only services 0, 2 and 4 get teletext at +4. For example, i=2 gives id
// 28102, PMT 0x300 and teletext 0x304. AC-3 is used for i<4, bounded video for i>=6.
std::array<Service, kServices> Services() {
    std::array<Service, kServices> services{};
    for (std::size_t i = 0; i < kServices; ++i) {
        const auto base = static_cast<std::uint16_t>(0x100 * (i + 1));
        services[i] = {static_cast<std::uint16_t>(28100 + i),
                       base,
                       static_cast<std::uint16_t>(base + 1),
                       static_cast<std::uint16_t>(base + 2),
                       static_cast<std::uint16_t>(base + 3),
                       static_cast<std::uint16_t>(i % 2 == 0 && i < 6 ? base + 4 : 0),
                       i < 4,
                       i >= 6};
    }
    return services;
}

void AppendU16(Bytes& to, std::uint16_t value) {
    to.push_back(static_cast<std::uint8_t>(value >> 8));
    to.push_back(static_cast<std::uint8_t>(value));
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A repeatable pattern b*13+seed (mod 256), so equal seeds give equal payloads.
Bytes Filled(std::size_t size, std::size_t seed) {
    Bytes bytes(size);
    for (std::size_t b = 0; b < size; ++b) bytes[b] = static_cast<std::uint8_t>(b * 13 + seed);
    return bytes;
}

// A multiplexer frame: the packets of each PID in order, interleaved when
// the frame is done.
class Frame {
public:
    explicit Frame(std::array<std::uint8_t, 8192>& continuity) : continuity_(continuity) {}

    // pcr: the first packet carries an adaptation field as a PCR does.
    void Pes(std::uint16_t pid, std::span<const std::uint8_t> pes, bool pcr = false) {
        std::vector<Bytes>& lane = Lane(pid);
        for (std::size_t at = 0; at < pes.size();) {
            const std::size_t head = at == 0 && pcr ? 8 : 0;  // length, flags and the 6 bytes of a PCR
            const std::size_t room = kPayloadSpace - head;
            const std::size_t n = std::min(room, pes.size() - at);
            TsPacketSpec spec = PayloadPacket(pid, at == 0, Next(pid), pes.subspan(at, n));
            // The adaptation field takes what the payload leaves (the last
            // packet of a unit is padded with its stuffing).
            if (head > 0 || n < room) spec.AdaptationLength = static_cast<std::uint8_t>(kPayloadSpace - 1 - n);
            lane.push_back(BuildPacket(spec));
            at += n;
        }
    }

    void Section(std::uint16_t pid, std::span<const std::uint8_t> section) {
        std::vector<Bytes>& lane = Lane(pid);
        // pointer_field 0, because the section starts right after it. The first packet carries up
        // to 183 section bytes and later packets 184 each, so a 400-byte section needs 183+184+33,
        // or 3 packets.
        Bytes first{0};  // pointer_field
        const std::size_t head = std::min(section.size(), kPayloadSpace - 1);
        first.insert(first.end(), section.begin(), section.begin() + static_cast<std::ptrdiff_t>(head));
        lane.push_back(BuildPacket(PayloadPacket(pid, true, Next(pid), first)));
        for (std::size_t at = head; at < section.size(); at += kPayloadSpace) {
            const auto piece = section.subspan(at, std::min(kPayloadSpace, section.size() - at));
            lane.push_back(BuildPacket(PayloadPacket(pid, false, Next(pid), piece)));
        }
    }

    // The frame's packets with null packets up to its size, each PID's
    // spread evenly over the frame.
    Bytes Interleave() {
        std::size_t total = 0;
        for (const auto& lane : lanes_) total += lane.second.size();
        // Padding happens only when the lanes hold fewer than 1000 packets; larger frames keep all
        // their packets.
        if (total < kFramePackets) lanes_.push_back({kNullPid, std::vector<Bytes>(kFramePackets - total, NullPacket())});
        struct Slot {
            double At;
            std::size_t Lane, Index;
        };
        std::vector<Slot> slots;
        for (std::size_t l = 0; l < lanes_.size(); ++l) {
            const double n = static_cast<double>(lanes_[l].second.size());
            for (std::size_t k = 0; k < lanes_[l].second.size(); ++k)
                slots.push_back({(static_cast<double>(k) + 0.5) / n, l, k});
        }
        std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.At < b.At; });
        Bytes out;
        out.reserve(slots.size() * kTsPacketSize);
        for (const Slot& slot : slots) {
            const Bytes& packet = lanes_[slot.Lane].second[slot.Index];
            out.insert(out.end(), packet.begin(), packet.end());
        }
        // Clearing the lanes makes the next Interleave start empty.
        lanes_.clear();
        return out;
    }

private:
    static Bytes NullPacket() {
        TsPacketSpec spec;
        spec.Payload.assign(kPayloadSpace, 0xFF);
        return BuildPacket(spec);
    }

    // Returns the current counter and advances it mod 16. The array covers every 13-bit PID.
    std::uint8_t Next(std::uint16_t pid) {
        const std::uint8_t value = continuity_[pid];
        continuity_[pid] = (value + 1) & 0x0F;
        return value;
    }

    // Lanes keep the order in which PIDs were first used, which decides ties in Interleave.
    std::vector<Bytes>& Lane(std::uint16_t pid) {
        for (auto& lane : lanes_)
            if (lane.first == pid) return lane.second;
        lanes_.push_back({pid, {}});
        return lanes_.back().second;
    }

    std::array<std::uint8_t, 8192>& continuity_;
    std::vector<std::pair<std::uint16_t, std::vector<Bytes>>> lanes_;
};

class MultiplexWriter {
public:
    MultiplexWriter(const MultiplexSpec& spec, const PieceSink& sink)
        : spec_(spec), sink_(sink), services_(Services()), teletext_(FullTeletextFields()) {
        // A Start of 0 means the default time of 2026-03-14 19:15 UTC.
        start_ = spec.Start != 0 ? spec.Start : UnixTime(2026, 3, 14, 19, 15);
        // start_ must be set before this point, because the present/following and schedule events
        // are placed relative to it.
        for (std::size_t i = 0; i < kServices; ++i) PresentFollowing(i);
        for (std::size_t i = 0; i < kScheduleSections; ++i) schedule_.push_back(ScheduleSection(i));
    }

    std::uint64_t Run() {
        for (std::size_t frame = 0; written_ < spec_.Packets; ++frame) {
            Frame f(continuity_);
            WriteFrame(f, frame);
            Bytes packets = f.Interleave();
            // The last frame is cut short so that exactly spec_.Packets go out. For example, with
            // 300 packets left, only the first 300 of that frame are kept.
            const std::uint64_t count = std::min<std::uint64_t>(packets.size() / kTsPacketSize, spec_.Packets - written_);
            packets.resize(count * kTsPacketSize);
            written_ += count;
            sink_(packets);
        }
        return written_;
    }

private:
    void WriteFrame(Frame& f, std::size_t frame) {
        const std::uint64_t pts = frame * 3600;  // 90 kHz
        // PAT and PMTs go out every 2 frames (80 ms), TDT every 25 (1 s), TOT every 125 (5 s), SDT
        // every 50 (2 s) and NIT every 250 (10 s).
        if (frame % 2 == 0) WritePsi(f);
        if (frame % 50 == 0) f.Section(kSdtPid, Sdt());
        if (frame % 250 == 0) f.Section(kNitPid, Nit());
        if (frame % 25 == 0) f.Section(kTimePid, Tdt(frame));
        if (frame % 125 == 0) f.Section(kTimePid, TotSection(Utc(frame), {{"DEU", 60, UnixTime(2026, 3, 29, 1, 0), 120}}));
        // Service i's pair goes out in frames where frame % 50 is i*6 (0, 6, ..., 42). Each pair
        // repeats every 2 s, staggered across the services.
        for (std::size_t i = 0; i < kServices; ++i)
            if (frame % 50 == i * 6)
                for (const Bytes& section : presentFollowing_[i]) f.Section(kEitPid, section);
        // Two schedule sections per frame, so all 64 cycle through every 32 frames.
        for (int i = 0; i < 2; ++i) f.Section(kEitPid, schedule_[scheduleNext_++ % schedule_.size()]);

        for (std::size_t i = 0; i < kServices; ++i) {
            const Service& s = services_[i];
            // Each service has an intra frame every 12 frames, staggered by i. Since i runs from 0
            // to 7, at most one service has one in any frame.
            const bool intra = (frame + i) % 12 == 0;
            // 270 packets for an intra frame, otherwise between 60 and 89, less 30 bytes of the
            // payload.
            const std::size_t packets = intra ? 270 : 60 + (frame * 37 + i * 11) % 30;
            f.Pes(s.Video, PesPacket(0xE0, Filled(packets * kPayloadSpace - 30, frame + i), !s.BoundedVideo, pts), true);
            for (int a = 0; a < 2; ++a)
                f.Pes(s.Audio, PesPacket(0xC0, Filled(576, frame * 7 + i), false, pts + static_cast<std::uint64_t>(a) * 1800));
            if (s.Ac3) {
                f.Pes(s.SecondAudio, Ac3Packet(pts, frame + i));
            } else {
                for (int a = 0; a < 2; ++a)
                    f.Pes(s.SecondAudio,
                          PesPacket(0xC1, Filled(576, frame * 5 + i), false, pts + static_cast<std::uint64_t>(a) * 1800));
            }
            // The offset i*1234 makes each service show different fields.
            if (s.Teletext != 0) f.Pes(s.Teletext, TeletextFrame(pts, i * 1234));
        }
    }

    std::uint32_t Utc(std::size_t frame) const { return start_ + static_cast<std::uint32_t>(frame / 25); }

    void WritePsi(Frame& f) {
        std::vector<PatProgram> programs{{0, kNitPid}};
        for (const Service& s : services_) programs.push_back({s.Id, s.Pmt});
        f.Section(0, PatSection(kTransportStreamId, programs));
        for (const Service& s : services_) {
            // Stream type 0x1B for video and 0x03 for audio, with an ISO 639 language descriptor
            // (tag 0x0A). AC-3 and teletext use type 0x06 with descriptors 0x6A and 0x56.
            std::vector<PmtStream> streams{{0x1B, s.Video, {}}, {0x03, s.Audio, {0x0A, 4, 'd', 'e', 'u', 0}}};
            if (s.Ac3) streams.push_back({0x06, s.SecondAudio, {0x6A, 1, 0x00, 0x0A, 4, 'e', 'n', 'g', 0}});
            else streams.push_back({0x03, s.SecondAudio, {0x0A, 4, 'e', 'n', 'g', 0}});
            if (s.Teletext != 0) streams.push_back({0x06, s.Teletext, {0x56, 5, 'd', 'e', 'u', 0x09, 0x00}});
            // The video PID carries the PCR, matching the pcr flag of the video PES in WriteFrame.
            f.Section(s.Pmt, PmtSection(s.Id, s.Video, streams));
        }
    }

    Bytes Sdt() const {
        Bytes body;
        AppendU16(body, kNetworkId);
        body.push_back(0xFF);
        for (const Service& s : services_) {
            // service_descriptor: digital television, provider and service name
            const std::string text = std::string("\x01\x09VUDodu-TV\x0A") + "Programm " + std::to_string(s.Id - 28099);
            AppendU16(body, s.Id);
            body.push_back(0xFC);  // no EIT schedule/present flags
            // 0x8000 puts running_status 4 in the top 3 bits. The loop length counts the
            // descriptor's tag and length bytes too.
            AppendU16(body, static_cast<std::uint16_t>(0x8000 | (text.size() + 2)));  // running
            body.push_back(0x48);
            body.push_back(static_cast<std::uint8_t>(text.size()));
            body.insert(body.end(), text.begin(), text.end());
        }
        return LongSection({0x42, kTransportStreamId, 0, true, 0, 0}, body);
    }

    Bytes Nit() const {
        const Bytes name = Text("VUDodu-Netz");
        Bytes body;
        // network_descriptors_length is 11+2=13 for the network_name_descriptor (tag 0x40).
        AppendU16(body, static_cast<std::uint16_t>(0xF000 | (name.size() + 2)));
        body.push_back(0x40);
        body.push_back(static_cast<std::uint8_t>(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        // One transport-stream entry of 6 bytes: ids, then an empty descriptor loop.
        AppendU16(body, 0xF000 | 6);
        AppendU16(body, kTransportStreamId);
        AppendU16(body, kNetworkId);
        AppendU16(body, 0xF000);
        return LongSection({0x40, kNetworkId, 0, true, 0, 0}, body);
    }

    Bytes Tdt(std::size_t frame) const {
        const Bytes tot = TotSection(Utc(frame), {});
        Bytes tdt{0x70, 0x70, 5};
        // The TDT reuses the 5-byte UTC field of a TOT, the bytes after its 3-byte header.
        tdt.insert(tdt.end(), tot.begin() + 3, tot.begin() + 8);
        return tdt;
    }

    static EitEvent Event(std::uint16_t id, std::uint32_t start, std::uint32_t duration, std::size_t seed) {
        EitEvent event;
        event.EventId = id;
        event.Start = start;
        event.Duration = duration;
        event.Name = DvbString("Sendung " + std::to_string(seed % 997));
        event.ShortText = DvbString("Magazin mit Berichten aus der Region, Folge " + std::to_string(seed % 211));
        std::string extended;
        // Sentences are added until the text reaches at least 180 + seed%400 bytes, so seed 0
        // needs 180.
        for (std::size_t i = 0; extended.size() < 180 + seed % 400; ++i)
            extended += "Ein Beitrag \x86" "zum Thema\x87 " + std::to_string(seed + i) + ". ";
        event.ExtendedText = DvbString(extended);
        return event;
    }

    void PresentFollowing(std::size_t i) {
        const Service& s = services_[i];
        const EitService service{s.Id, kTransportStreamId, kNetworkId};
        // The present event began 10 minutes before start_ and runs 5400 s, ending at start_+4800,
        // exactly when the following event begins.
        EitEvent present = Event(static_cast<std::uint16_t>(1000 + i * 10), start_ - 600, 5400, i * 31);
        EitEvent following = Event(static_cast<std::uint16_t>(1001 + i * 10), start_ + 4800, 1800, i * 31 + 7);
        following.RunningStatus = 1;
        presentFollowing_[i] = {EitSection(service, 0, {present}), EitSection(service, 1, {following})};
    }

    // A section of the schedule (table_id 0x50) with eight events; it is
    // not decoded, only carried, as in a real multiplex.
    Bytes ScheduleSection(std::size_t n) const {
        const Service& s = services_[n % kServices];
        std::vector<EitEvent> events;
        for (std::size_t e = 0; e < 8; ++e) {
            // Sections 0 to 7 hold events 0 to 7 of services 0 to 7, sections 8 to 15 hold events
            // 8 to 15, and so on, each 30 minutes apart. For example, n=10 covers service 2,
            // events 8 to 15, as section number 8.
            const std::size_t k = n / kServices * 8 + e;
            EitEvent event = Event(static_cast<std::uint16_t>(2000 + k), start_ + static_cast<std::uint32_t>(k) * 1800, 1800,
                                   n * 8 + e);
            // The extended text is cut to at most 200 bytes.
            event.ExtendedText.resize(std::min<std::size_t>(event.ExtendedText.size(), 200));
            events.push_back(event);
        }
        return EitSection({s.Id, kTransportStreamId, kNetworkId}, static_cast<std::uint8_t>(n / kServices * 8), events, 0,
                          0x50);
    }

    static Bytes Ac3Packet(std::uint64_t pts, std::size_t seed) {
        Bytes data = Filled(1792, seed);
        data[0] = 0x0B;  // AC-3 sync word
        data[1] = 0x77;
        // Private stream 1 with a PTS-only header of 5 bytes. PES_packet_length is 9+5+1792-6 =
        // 1800.
        Bytes pes{0x00, 0x00, 0x01, 0xBD, 0, 0, 0x84, 0x80, 5};
        const Bytes p = PtsBytes(pts);
        pes.insert(pes.end(), p.begin(), p.end());
        pes.insert(pes.end(), data.begin(), data.end());
        pes[4] = static_cast<std::uint8_t>((pes.size() - 6) >> 8);
        pes[5] = static_cast<std::uint8_t>(pes.size() - 6);
        return pes;
    }

    Bytes TeletextFrame(std::uint64_t pts, std::size_t offset) {
        std::vector<TeletextFieldBytes> fields;
        for (std::size_t k = 0; k < kTeletextFieldsPerFrame; ++k)
            fields.push_back(teletext_[(teletextNext_ + offset + k) % teletext_.size()]);
        // Only offset 0 (service 0, handled first) advances the shared cursor, so services 2 and 4
        // in the same frame read from the advanced position.
        if (offset == 0) teletextNext_ += kTeletextFieldsPerFrame;
        return TeletextPesAt(pts, fields);
    }

    const MultiplexSpec& spec_;
    const PieceSink& sink_;
    std::array<Service, kServices> services_;
    std::vector<TeletextFieldBytes> teletext_;
    std::array<std::vector<Bytes>, kServices> presentFollowing_;
    std::vector<Bytes> schedule_;
    // Zero-initialized, so every PID's counter starts at 0.
    std::array<std::uint8_t, 8192> continuity_{};
    std::uint32_t start_ = 0;
    std::uint64_t written_ = 0;
    std::size_t scheduleNext_ = 0;
    std::size_t teletextNext_ = 0;
};

}  // namespace

// Returns the number of packets written, which equals spec.Packets.
std::uint64_t WriteMultiplexStream(const MultiplexSpec& spec, const PieceSink& sink) {
    return MultiplexWriter(spec, sink).Run();
}

}  // namespace vudodu::samplegen
