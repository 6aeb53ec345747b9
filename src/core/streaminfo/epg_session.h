#pragma once
// The programme guide of a scan, as the stream-info window collects it. The
// session installs its handler for EIT present/following sections (table_id
// 0x4E) in the scanner of a scan session: with the EPG switch on, every event
// that a section adds joins the listing as it comes; the fast search instead
// lists the events it found sorted by start when it is done, and proposes a
// new name for the recording from them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "dvb/text_options.h"
#include "streaminfo/recording_service.h"
#include "streaminfo/scan_session.h"
#include "times/zone_rules.h"
#include "ts/event_table.h"

namespace vudodu::streaminfo {

enum class EpgSearch {
    None,     // one pass from the stream start, with the packet limit
    Fast,     // the fast EPG search
    Method2,  // "Methode 2": probes at the start and every millionth packet
};

struct EpgSettings {
    bool Epg = false;  // the EPG switch: without it no section is looked at; a search switches it on
    EpgSearch Search = EpgSearch::None;
    // 0: the events of every service, running or not. The window takes the
    // service of the recording's header, and so does vudodu-cli by default.
    std::uint16_t ServiceId = 0;
    dvb::TextOptions Text;        // the user's text mode with its table, and the table files
};

// The service id as typed in the main window: a decimal number, else 0.
std::uint16_t ServiceIdFromText(std::string_view text);
// With a service chosen, only its running event (status 4) counts.
std::uint8_t RunningStatusFilterFor(std::uint16_t serviceId);

struct EpgScanResult {
    ScanResult Scan;
    std::vector<ts::TEventObject> Events;  // the EPG listing, in its order
    // The fast search's names: the recording's name and the proposal, made
    // from the events of the recording's service (recording_service.h).
    std::optional<std::u16string> OldFileName;
    std::optional<std::u16string> NewFileName;
    // The zone rules in force when the scan started: the local times of its
    // listing and its proposal.
    times::ZoneRules Zone;
    // The service whose events made the proposal, and why the proposal is
    // empty (for the user; empty with a proposal).
    std::uint16_t ProposalServiceId = 0;
    std::u16string NoProposalNote;
};

class EpgSession {
public:
    explicit EpgSession(ScanSession& session);
    ~EpgSession();
    EpgSession(const EpgSession&) = delete;
    EpgSession& operator=(const EpgSession&) = delete;

    // Each event as it joins the listing (the window appends its entry).
    std::function<void(const ts::TEventObject& event)> OnEvent;

    // Scans the recording file with the search the settings ask for. Nothing
    // (and no error) when the file is too short for a scan.
    std::optional<EpgScanResult> Scan(const std::string& recordingFile, ScanSettings settings,
                                       const EpgSettings& epg, std::error_code& error);

    const ts::TEventInformationTableTimes& EventTable() const { return table_; }
    // The zone rules of the running (or last) scan, read once at its start.
    const times::ZoneRules& Zone() const { return zone_; }

private:
    int HandleSection(std::span<const std::uint8_t> section);
    void List(const ts::TEventObject& event);

    ScanSession& session_;
    // The scanner's own handlers of the PAT and PMT, called first.
    ts::TTSInfoObject::SectionHandler patHandler_;
    ts::TTSInfoObject::SectionHandler pmtHandler_;
    StreamPrograms programs_;
    ts::TEventInformationTableTimes table_;
    bool listing_ = false;
    std::vector<ts::TEventObject> listed_;
    times::ZoneRules zone_;
};

}  // namespace vudodu::streaminfo
