// vudodu-cli teletext: the teletext of a recording, decoded by a scan.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arguments.h"
#include "base/utf.h"
#include "commands.h"
#include "json_writer.h"
#include "platform/files.h"
#include "platform/text_case.h"
#include "streaminfo/scan_session.h"
#include "streaminfo/teletext_scan.h"
#include "teletext/grid_text.h"
#include "teletext/page_export.h"
#include "teletext/page_list.h"
#include "teletext/page_search.h"
#include "teletext/row_monitor.h"
#include "teletext/stored_pages.h"
#include "teletext/teletext_pes.h"
#include "teletext_arguments.h"

namespace vudodu::cli {
namespace {

using teletext::PageListOf;
using teletext::PageNumberText;
using teletext::SubcodeText;

enum class Mode { Export, List, Grid, Search, Monitor };

// What the command is asked for; every mode reads the recording the same way.
struct TeletextRequest {
    std::string file;
    int pid = teletext::TeletextPidSelection::kNone;  // none: the first teletext PID
    Mode mode = Mode::Export;
    bool json = false;
    // --grid: the page composed; --search: the page on show, which is never
    // searched (page 0, the default, lies before every stored page).
    teletext::PageId page;
    std::string pages = kEveryPage;
    teletext::ExportFormat format = teletext::ExportFormat::Text;
    std::optional<std::string> output;
    std::u16string searchText;
    bool backward = false;
    teletext::TeletextOptions options;

    static constexpr const char* kEveryPage = "100-8FF";
};

// --format, or the extension of -o, or text.
teletext::ExportFormat ParseFormat(const Arguments& arguments) {
    const auto format = arguments.Value("--format");
    if (!format) {
        const std::string output = arguments.Value("-o").value_or("");
        const bool rtf = output.size() >= 4 && platform::EqualsIgnoringCase(output.substr(output.size() - 4), ".rtf");
        return rtf ? teletext::ExportFormat::Rtf : teletext::ExportFormat::Text;
    }
    if (*format == "text") return teletext::ExportFormat::Text;
    if (*format == "rtf") return teletext::ExportFormat::Rtf;
    throw UsageError("--format needs text or rtf");
}

Mode ParseMode(const Arguments& arguments) {
    std::vector<std::pair<const char*, Mode>> modes;
    for (const auto& [option, mode] : {std::pair{"--list", Mode::List}, std::pair{"--grid", Mode::Grid},
                                       std::pair{"--search", Mode::Search}, std::pair{"--monitor", Mode::Monitor}})
        if (arguments.Has(option)) modes.emplace_back(option, mode);
    if (modes.size() > 1) throw UsageError(std::string(modes[0].first) + " and " + modes[1].first + " exclude each other");
    const Mode mode = modes.empty() ? Mode::Export : modes.front().second;
    const auto onlyWith = [&](const char* option, Mode owner, const char* ownerName) {
        if (arguments.Has(option) && mode != owner) throw UsageError(std::string(option) + " goes with " + ownerName);
    };
    onlyWith("--json", Mode::List, "--list");
    for (const char* option : {"--pages", "--format", "-o"}) onlyWith(option, Mode::Export, "the export of pages");
    for (const char* option : {"--backward", "--from"}) onlyWith(option, Mode::Search, "--search");
    return mode;
}

TeletextRequest ParseRequest(std::span<const std::string> args) {
    OptionSpec spec{{"--list", "--json", "--monitor", "--backward"},
                    {"--pid", "--grid", "--pages", "--format", "-o", "--search", "--from"}};
    AddTeletextOptions(spec);
    const Arguments arguments(args, spec);
    TeletextRequest request;
    request.mode = ParseMode(arguments);
    request.json = arguments.Has("--json");
    if (const auto pid = arguments.Value("--pid")) request.pid = TeletextPidFrom(*pid);
    if (request.mode == Mode::Grid) request.page = TeletextPageFrom("--grid", *arguments.Value("--grid"));
    else if (const auto from = arguments.Value("--from")) request.page = TeletextPageFrom("--from", *from);
    if (const auto pages = arguments.Value("--pages")) request.pages = *pages;
    request.format = ParseFormat(arguments);
    request.output = arguments.Value("-o");
    if (const auto text = arguments.Value("--search")) {
        if (text->empty()) throw UsageError("--search needs a text");
        request.searchText = Utf8ToUtf16(*text);
    }
    request.backward = arguments.Has("--backward");
    request.options = TeletextOptionsFrom(arguments);
    if (arguments.Positional().size() != 1) throw UsageError("give exactly one recording");
    request.file = arguments.Positional().front();
    return request;
}

// The decoder after a scan of the whole recording.
struct DecodedTeletext {
    teletext::PageStore store;
    teletext::TeletextDecoder decoder{store};
};

// What follows still works on the pages that were kept.
void WarnOfDroppedPackets(const std::string& file, const teletext::PageStore& store) {
    const std::size_t dropped = store.DroppedPackets();
    if (dropped == 0) return;
    PrintError(file + ": the page store was full, " + std::to_string(dropped) +
               " teletext packets were not kept; pages may be missing");
}

bool ScanTeletext(const TeletextRequest& request, DecodedTeletext& decoded, teletext::PageListener* monitor) {
    decoded.decoder.SetSwitches({.rowMonitor = monitor != nullptr, .viewer = monitor == nullptr});
    decoded.decoder.AddListener(monitor);
    if (request.pid != teletext::TeletextPidSelection::kNone) decoded.decoder.Pids().ChoosePid(request.pid);
    streaminfo::ScanSession session;
    streaminfo::AttachToScan(session, decoded.decoder);
    std::error_code error;
    const auto result = session.Scan(request.file, streaminfo::ScanSettings{}, error);
    if (!ScanSucceeded(request.file, error, result.has_value())) return false;
    WarnOfDroppedPackets(request.file, decoded.store);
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

int ShowGrid(const TeletextRequest& request, const teletext::PageStore& store) {
    const auto page = teletext::ComposePage(store, request.page, request.options);
    if (!page) {
        PrintError("page " + PageNumberText(request.page.page) + "/" + SubcodeText(request.page.subcode) +
                   " is not in the recording");
        return kExitFailure;
    }
    std::fputs(teletext::GridText(*page).c_str(), stdout);
    return kExitOk;
}

int ExportPages(const TeletextRequest& request, const teletext::PageStore& store) {
    const auto nothing = [&] {
        PrintError("no stored page version matches the page list '" + request.pages + "'");
        return kExitFailure;
    };
    if (!request.output) {
        const auto content = teletext::ExportContent(store, request.pages, request.format, request.options);
        if (content.empty()) return nothing();
        std::fwrite(content.data(), 1, content.size(), stdout);
        return kExitOk;
    }
    const SaveResult result = teletext::ExportPages(*request.output, store, request.pages, request.format, request.options);
    if (result) return kExitOk;
    if (result.status == SaveStatus::NothingToWrite) return nothing();
    PrintError(result.file + ": " + platform::ErrorText(result.error));
    return kExitFailure;
}

// Both passes, as the viewer runs them when the user agrees to go on at the other end.
int Search(const TeletextRequest& request, const teletext::PageStore& store) {
    const auto search = request.backward ? teletext::SearchBackward : teletext::SearchForward;
    std::optional<teletext::PageId> found;
    for (const auto pass : {teletext::SearchPass::First, teletext::SearchPass::Second})
        if (!found) found = search(store, request.page, request.searchText, pass, request.options);
    if (!found) {
        std::printf("Der Suchvorgang innerhalb der Teletextseiten ist abgeschlossen. "
                    "Das gesuchte Element konnte nicht gefunden werden.\n");
        return kExitFailure;
    }
    std::printf("Seite %s/%s\n", PageNumberText(found->page).c_str(), SubcodeText(found->subcode).c_str());
    return kExitOk;
}

}  // namespace

int RunTeletext(std::span<const std::string> args) {
    TeletextRequest request = ParseRequest(args);
    const auto file = StreamFileArgument(request.file);
    if (!file) return kExitFailure;
    request.file = *file;
    DecodedTeletext decoded;
    std::optional<teletext::RowMonitor> monitor;
    if (request.mode == Mode::Monitor)
        monitor.emplace(decoded.store, request.options,
                        [](const std::u16string& line) { std::printf("%s\n", Utf16ToUtf8(line).c_str()); });
    if (!ScanTeletext(request, decoded, monitor ? &*monitor : nullptr)) return kExitFailure;
    switch (request.mode) {
        case Mode::Export: return ExportPages(request, decoded.store);
        case Mode::Grid: return ShowGrid(request, decoded.store);
        case Mode::Search: return Search(request, decoded.store);
        case Mode::Monitor: return kExitOk;
        case Mode::List: break;
    }
    const auto pages = teletext::ListStoredPages(decoded.store);
    if (request.json) WriteListJson(decoded.decoder, pages);
    else PrintList(decoded.decoder, pages);
    return kExitOk;
}

}  // namespace vudodu::cli
