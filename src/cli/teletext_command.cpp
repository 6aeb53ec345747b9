// vudodu-cli teletext: the teletext of a recording, decoded by a scan.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "arguments.h"
#include "commands.h"
#include "json_writer.h"
#include "platform/files.h"
#include "teletext/grid_text.h"
#include "teletext/stored_pages.h"
#include "teletext/teletext_pes.h"
#include "teletext/teletext_scan.h"
#include "ts/scan_session.h"

namespace vudodu::cli {
namespace {

using teletext::PageNumberText;
using teletext::SubcodeText;

// What the command is asked for; every mode reads the recording the same way.
struct TeletextRequest {
    std::string file;
    int pid = teletext::TeletextPidSelection::kNone;  // none: the first teletext PID
    bool list = false;
    bool json = false;
    std::optional<teletext::PageId> grid;  // --grid: the composed page
    teletext::PresentationLevel level = teletext::PresentationLevel::Level35;
};

int ParsePid(const std::string& text) {
    int pid = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (error != std::errc() || end != text.data() + text.size() || pid < 0 || pid > 0x1FFF)
        throw UsageError("--pid needs a PID from 0 to 8191");
    return pid;
}

// A page as the viewer's page number takes it: three hexadecimal digits,
// optionally followed by four of the subcode.
teletext::PageId ParsePage(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || (text.size() != 3 && text.size() != 7))
        throw UsageError("--grid needs a page of 3 hexadecimal digits, optionally followed by a subcode of 4");
    if (text.size() == 3) value <<= 16;
    if ((value >> 16) < 0x100 || (value >> 16) > 0x8FF) throw UsageError("--grid needs a page from 100 to 8FF");
    return {static_cast<std::uint16_t>(value >> 16), static_cast<std::uint16_t>(value)};
}

teletext::PresentationLevel ParseLevel(const std::string& text) {
    for (const auto& [name, level] : {std::pair{"1", teletext::PresentationLevel::Level1},
                                      std::pair{"1.5", teletext::PresentationLevel::Level15},
                                      std::pair{"2.5", teletext::PresentationLevel::Level25},
                                      std::pair{"3.5", teletext::PresentationLevel::Level35}})
        if (text == name) return level;
    throw UsageError("--level needs 1, 1.5, 2.5 or 3.5");
}

TeletextRequest ParseRequest(std::span<const std::string> args) {
    const Arguments arguments(args, {{"--list", "--json"}, {"--pid", "--grid", "--level"}});
    TeletextRequest request;
    request.list = arguments.Has("--list");
    request.json = arguments.Has("--json");
    if (const auto pid = arguments.Value("--pid")) request.pid = ParsePid(*pid);
    if (const auto page = arguments.Value("--grid")) request.grid = ParsePage(*page);
    if (const auto level = arguments.Value("--level")) request.level = ParseLevel(*level);
    if (request.list == request.grid.has_value()) throw UsageError("give either --list or --grid PAGE");
    if (request.grid && request.json) throw UsageError("--json goes with --list");
    if (arguments.Positional().size() != 1) throw UsageError("give exactly one recording");
    request.file = arguments.Positional().front();
    return request;
}

// The decoder after a scan of the whole recording with the viewer's decoding on.
struct DecodedTeletext {
    teletext::PageStore store;
    teletext::TeletextDecoder decoder{store};
};

bool ScanTeletext(const TeletextRequest& request, DecodedTeletext& decoded) {
    decoded.decoder.SetSwitches({.rowMonitor = false, .viewer = true});
    if (request.pid != teletext::TeletextPidSelection::kNone) decoded.decoder.Pids().ChoosePid(request.pid);
    ts::TScanSession session;
    teletext::AttachToScan(session, decoded.decoder);
    std::error_code error;
    const auto result = session.Scan(request.file, ts::TScanSettings{}, error);
    if (error) {
        PrintError(request.file + ": " + platform::ErrorText(error));
        return false;
    }
    if (!result) {
        PrintError(request.file + ": too short for a transport stream");
        return false;
    }
    return true;
}

void PrintList(const teletext::TeletextDecoder& decoder, const std::vector<teletext::StoredPage>& pages) {
    const auto& pids = decoder.Pids();
    if (pids.SeenPids().empty()) std::printf("(Kein Teletext verfügbar)\n");
    for (int pid : pids.SeenPids())
        std::printf("PID %d%s\n", pid, pid == pids.SelectedPid() ? " (dekodiert)" : "");
    for (const auto& page : pages) {
        std::printf("Seite %s/%s  Zeilen %2u%s%s\n", PageNumberText(page.id.page).c_str(),
                    SubcodeText(page.id.subcode).c_str(), page.rows, page.control.Subtitle() ? "  Untertitel" : "",
                    page.control.Newsflash() ? "  Schlagzeile" : "");
    }
}

void WriteListJson(const teletext::TeletextDecoder& decoder, const std::vector<teletext::StoredPage>& pages) {
    JsonWriter json;
    json.BeginObject();
    json.Key("pids").BeginArray();
    for (int pid : decoder.Pids().SeenPids()) json.Number(pid);
    json.EndArray();
    json.Key("selected_pid");
    if (decoder.Pids().SelectedPid() == teletext::TeletextPidSelection::kNone) json.Null();
    else json.Number(decoder.Pids().SelectedPid());
    json.Key("pages").BeginArray();
    for (const auto& page : pages) {
        json.BeginObject();
        json.Key("page").String(PageNumberText(page.id.page));
        json.Key("subcode").String(SubcodeText(page.id.subcode));
        json.Key("subtitle").Bool(page.control.Subtitle());
        json.Key("newsflash").Bool(page.control.Newsflash());
        json.Key("rows").Number(page.rows);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
}

}  // namespace

int RunTeletext(std::span<const std::string> args) {
    const TeletextRequest request = ParseRequest(args);
    if (platform::IsDirectory(request.file)) {
        PrintError(request.file + ": is a folder");
        return kExitFailure;
    }
    DecodedTeletext decoded;
    if (!ScanTeletext(request, decoded)) return kExitFailure;
    if (request.grid) {
        teletext::TeletextOptions options;
        options.level = request.level;
        options.layoutMode = teletext::LayoutMode::Contextual;
        const auto page = teletext::ComposePage(decoded.store, *request.grid, options);
        if (!page) {
            PrintError("page " + PageNumberText(request.grid->page) + "/" + SubcodeText(request.grid->subcode) +
                       " is not in the recording");
            return kExitFailure;
        }
        std::fputs(teletext::GridText(*page).c_str(), stdout);
        return kExitOk;
    }
    const auto pages = teletext::ListStoredPages(decoded.store);
    if (request.json) WriteListJson(decoded.decoder, pages);
    else PrintList(decoded.decoder, pages);
    return kExitOk;
}

}  // namespace vudodu::cli
