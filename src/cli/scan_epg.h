#pragma once
// The programme-guide options of vudodu-cli scan: --epg collects the events
// of the EIT present/following sections, --fast-epg finds them with the fast
// search and proposes a new name for the recording, --method2 probes with
// "Methode 2"; --service-id N takes only the running events of one service.
// The texts are decoded with the text mode and table files of every command
// that decodes DVB text.

#include <cstdint>
#include <optional>

#include "arguments.h"
#include "dvb/text_context.h"
#include "json_writer.h"
#include "streaminfo/epg_session.h"

namespace vudodu::cli {

void AddEpgOptions(OptionSpec& spec);
// The number of --service-id; throws UsageError for one that is none.
std::optional<std::uint16_t> ServiceIdOption(const Arguments& arguments);

class EpgOptions {
public:
    // Throws UsageError for options that contradict each other or a bad value.
    // Without --service-id the service is the one the recording's header
    // names (0 for none), as in the window.
    EpgOptions(const Arguments& arguments, std::uint16_t headerServiceId);
    EpgOptions(const EpgOptions&) = delete;
    EpgOptions& operator=(const EpgOptions&) = delete;

    const streaminfo::EpgSettings& Settings() const { return settings_; }
    // Whether the listing is asked for at all.
    bool Wanted() const { return settings_.Epg; }

private:
    dvb::TextContext context_;
    streaminfo::EpgSettings settings_;
};

// The listing after the report, then the two names of the fast search as
// "OldFileName: …" and "NewFileName: …".
void PrintEpg(const streaminfo::EpgScanResult& result);
// "events" (times as Unix seconds, UTC), "old_file_name", "new_file_name"
// (null unless the fast search ran).
void WriteEpgJson(JsonWriter& json, const streaminfo::EpgScanResult& result);

}  // namespace vudodu::cli
