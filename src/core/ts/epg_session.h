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
#include "ts/event_table.h"
#include "ts/scan_session.h"

namespace vudodu::ts {

enum class TEpgSearch {
    None,     // one pass from the stream start, with the packet limit
    Fast,     // the fast EPG search
    Method2,  // "Methode 2": probes at the start and every millionth packet
};

struct TEpgSettings {
    bool Epg = false;  // the EPG switch: without it no section is looked at; a search switches it on
    TEpgSearch Search = TEpgSearch::None;
    std::uint16_t ServiceId = 0;  // 0: the events of every service, running or not
    dvb::TextOptions Text;        // the user's text mode with its table, and the table files
};

// The service id as typed in the main window: a decimal number, else 0.
std::uint16_t ServiceIdFromText(std::string_view text);
// With a service chosen, only its running event (status 4) counts.
std::uint8_t RunningStatusFilterFor(std::uint16_t serviceId);

struct TEpgScanResult {
    TScanResult Scan;
    std::vector<TEventObject> Events;  // the EPG listing, in its order
    // The fast search's names: the recording's name and the proposal.
    std::optional<std::u16string> OldFileName;
    std::optional<std::u16string> NewFileName;
};

class TEpgSession {
public:
    explicit TEpgSession(TScanSession& session);
    ~TEpgSession();
    TEpgSession(const TEpgSession&) = delete;
    TEpgSession& operator=(const TEpgSession&) = delete;

    // Each event as it joins the listing (the window appends its entry).
    std::function<void(const TEventObject& event)> OnEvent;

    // Scans the recording file with the search the settings ask for. Nothing
    // (and no error) when the file is too short for a scan.
    std::optional<TEpgScanResult> Scan(const std::string& recordingFile, TScanSettings settings,
                                       const TEpgSettings& epg, std::error_code& error);

    const TEventInformationTableTimes& EventTable() const { return table_; }

private:
    int HandleSection(std::span<const std::uint8_t> section);
    void List(const TEventObject& event);

    TScanSession& session_;
    TEventInformationTableTimes table_;
    bool listing_ = false;
    std::vector<TEventObject> listed_;
};

}  // namespace vudodu::ts
