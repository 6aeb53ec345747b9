#include "streaminfo/epg_session.h"

#include <charconv>
#include <limits>
#include <utility>

#include "recinfo/renaming.h"
#include "streaminfo/fast_epg_search.h"

namespace vudodu::streaminfo {
namespace {

constexpr std::uint8_t kRunning = 4;
constexpr std::uint8_t kPatTableId = 0x00;
constexpr std::uint8_t kPmtTableId = 0x02;

// The searches leave the duration and the missing packets out of the
// report: they skip most of the stream.
void LeaveOutWholeStreamCounts(ts::TTSInfoObject& scanner) {
    scanner.Statistics.TimestampWraps = -1;
    scanner.Statistics.MissingPackets.Count = -1;
}

}  // namespace

std::uint16_t ServiceIdFromText(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > std::numeric_limits<std::uint16_t>::max())
        return 0;
    return static_cast<std::uint16_t>(value);
}

std::uint8_t RunningStatusFilterFor(std::uint16_t serviceId) { return serviceId != 0 ? kRunning : 0; }

EpgSession::EpgSession(ScanSession& session) : session_(session) {
    auto& handlers = session_.Scanner().SectionHandlers;
    handlers[ts::kEitPresentFollowingActual] = [this](std::span<const std::uint8_t> section) {
        return HandleSection(section);
    };
    // The programs of the stream tell the recording's service where no header does.
    patHandler_ = handlers[kPatTableId];
    handlers[kPatTableId] = [this](std::span<const std::uint8_t> section) {
        const int result = patHandler_ ? patHandler_(section) : 0;
        if (result == 0) programs_.TakePat(section);
        return result;
    };
    pmtHandler_ = handlers[kPmtTableId];
    handlers[kPmtTableId] = [this](std::span<const std::uint8_t> section) {
        const int result = pmtHandler_ ? pmtHandler_(section) : 0;
        if (result == 0) programs_.TakePmt(section);
        return result;
    };
}

EpgSession::~EpgSession() {
    auto& handlers = session_.Scanner().SectionHandlers;
    handlers[ts::kEitPresentFollowingActual] = nullptr;
    handlers[kPatTableId] = std::move(patHandler_);
    handlers[kPmtTableId] = std::move(pmtHandler_);
}

int EpgSession::HandleSection(std::span<const std::uint8_t> section) {
    const std::size_t before = table_.Events().size();
    const int result = Code(table_.EventSectionHandler(section));
    if (listing_)
        for (std::size_t i = before; i < table_.Events().size(); ++i) List(table_.Events()[i]);
    return result;
}

void EpgSession::List(const ts::TEventObject& event) {
    listed_.push_back(event);
    if (OnEvent) OnEvent(event);
}

std::optional<EpgScanResult> EpgSession::Scan(const std::string& recordingFile, ScanSettings settings,
                                                const EpgSettings& epg, std::error_code& error) {
    table_.Text = epg.Text;
    table_.ServiceFilter = epg.ServiceId;
    table_.RunningStatusFilter = RunningStatusFilterFor(epg.ServiceId);
    table_.Clear();
    programs_.Clear();
    listed_.clear();
    zone_ = times::GetZoneRules();
    settings.SectionProcessing = epg.Epg || epg.Search != EpgSearch::None;
    listing_ = settings.SectionProcessing && epg.Search != EpgSearch::Fast;
    ts::TTSInfoObject& scanner = session_.Scanner();
    if (epg.Search == EpgSearch::Fast) {
        settings.Search = [this, &scanner](const ScanStream& stream) {
            FastEpgSearch(stream, scanner, table_);
            LeaveOutWholeStreamCounts(scanner);
        };
    } else if (epg.Search == EpgSearch::Method2) {
        settings.Search = [this, &scanner](const ScanStream& stream) {
            Method2Search(stream, scanner, table_);
            LeaveOutWholeStreamCounts(scanner);
        };
    }

    std::optional<ScanResult> scan = session_.Scan(recordingFile, settings, error);
    if (!scan) return std::nullopt;
    EpgScanResult result{std::move(*scan), {}, {}, {}, zone_, 0, {}};
    if (epg.Search == EpgSearch::Fast) {
        table_.SortByStartTime();
        for (const ts::TEventObject& event : table_.Events()) List(event);
        result.OldFileName = recinfo::OldFileName(recordingFile);
        result.ProposalServiceId = RecordingService(epg.ServiceId, programs_.SoleProgram(), table_.Events());
        result.NewFileName =
            recinfo::FastSearchProposal(EventsOfService(table_.Events(), result.ProposalServiceId), zone_);
        if (result.NewFileName->empty()) result.NoProposalNote = NoProposalText(table_.Events(), result.ProposalServiceId);
    }
    result.Events = std::move(listed_);
    return result;
}

}  // namespace vudodu::streaminfo
