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
    std::string File;
    int Pid = teletext::TeletextPidSelection::kNone;  // none: the first teletext PID
    Mode Kind = Mode::Export;
    bool Json = false;
    // --grid: the page composed; --search: the page on show, which is never
    // searched (page 0, the default, lies before every stored page).
    teletext::PageId Page;
    std::string Pages = kEveryPage;
    teletext::ExportFormat Format = teletext::ExportFormat::Text;
    std::optional<std::string> Output;
    std::u16string SearchText;
    bool Backward = false;
    teletext::TeletextOptions Options;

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
    request.Kind = ParseMode(arguments);
    request.Json = arguments.Has("--json");
    if (const auto pid = arguments.Value("--pid")) request.Pid = TeletextPidFrom(*pid);
    if (request.Kind == Mode::Grid) request.Page = TeletextPageFrom("--grid", *arguments.Value("--grid"));
    else if (const auto from = arguments.Value("--from")) request.Page = TeletextPageFrom("--from", *from);
    if (const auto pages = arguments.Value("--pages")) {
        CheckPageList(*pages);
        request.Pages = *pages;
    }
    request.Format = ParseFormat(arguments);
    request.Output = arguments.Value("-o");
    if (const auto text = arguments.Value("--search")) {
        if (text->empty()) throw UsageError("--search needs a text");
        request.SearchText = Utf8ToUtf16(*text);
    }
    request.Backward = arguments.Has("--backward");
    request.Options = TeletextOptionsFrom(arguments);
    if (arguments.Positional().size() != 1) throw UsageError("give exactly one recording");
    request.File = arguments.Positional().front();
    return request;
}

// The decoder after a scan of the whole recording.
struct DecodedTeletext {
    teletext::PageStore Store;
    teletext::TeletextDecoder Decoder{Store};
};

// What follows still works on the pages that were kept.
void WarnOfDroppedPackets(const std::string& file, const teletext::PageStore& store) {
    const std::size_t dropped = store.DroppedPackets();
    if (dropped == 0) return;
    PrintError(file + ": the page store was full, " + std::to_string(dropped) +
               " teletext packets were not kept; pages may be missing");
}

bool ScanTeletext(const TeletextRequest& request, DecodedTeletext& decoded, teletext::PageListener* monitor) {
    decoded.Decoder.SetSwitches({.RowMonitor = monitor != nullptr, .Viewer = monitor == nullptr});
    decoded.Decoder.AddListener(monitor);
    if (request.Pid != teletext::TeletextPidSelection::kNone) decoded.Decoder.Pids().ChoosePid(request.Pid);
    streaminfo::ScanSession session;
    streaminfo::AttachToScan(session, decoded.Decoder);
    std::error_code error;
    const auto result = session.Scan(request.File, streaminfo::ScanSettings{}, error);
    if (!ScanSucceeded(request.File, error, result.has_value())) return false;
    WarnOfDroppedPackets(request.File, decoded.Store);
    return true;
}

void PrintList(const teletext::TeletextDecoder& decoder, const std::vector<teletext::StoredPage>& pages) {
    const auto& pids = decoder.Pids();
    if (pids.SeenPids().empty()) std::printf("(Kein Teletext verfügbar)\n");
    for (int pid : pids.SeenPids())
        std::printf("PID %d%s\n", pid, pid == pids.SelectedPid() ? " (dekodiert)" : "");
    for (const auto& page : pages) {
        std::printf("Seite %s/%s  Zeilen %2u%s%s\n", PageNumberText(page.Id.Page).c_str(),
                    SubcodeText(page.Id.Subcode).c_str(), page.Rows, page.Control.Subtitle() ? "  Untertitel" : "",
                    page.Control.Newsflash() ? "  Schlagzeile" : "");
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
        json.Key("page").String(PageNumberText(page.Id.Page));
        json.Key("subcode").String(SubcodeText(page.Id.Subcode));
        json.Key("subtitle").Bool(page.Control.Subtitle());
        json.Key("newsflash").Bool(page.Control.Newsflash());
        json.Key("rows").Number(page.Rows);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
}

int ShowGrid(const TeletextRequest& request, const teletext::PageStore& store) {
    const auto page = teletext::ComposePage(store, request.Page, request.Options);
    if (!page) {
        PrintError("page " + PageNumberText(request.Page.Page) + "/" + SubcodeText(request.Page.Subcode) +
                   " is not in the recording");
        return kExitFailure;
    }
    std::fputs(teletext::GridText(*page).c_str(), stdout);
    return kExitOk;
}

int ExportPages(const TeletextRequest& request, const teletext::PageStore& store) {
    const auto nothing = [&] {
        PrintError("no stored page version matches the page list '" + request.Pages + "'");
        return kExitFailure;
    };
    if (!request.Output) {
        const auto content = teletext::ExportContent(store, request.Pages, request.Format, request.Options);
        if (content.empty()) return nothing();
        std::fwrite(content.data(), 1, content.size(), stdout);
        return kExitOk;
    }
    const SaveResult result = teletext::ExportPages(*request.Output, store, request.Pages, request.Format, request.Options);
    if (result) return kExitOk;
    if (result.Status == SaveStatus::NothingToWrite) return nothing();
    PrintError(result.File + ": " + platform::ErrorText(result.Error));
    return kExitFailure;
}

// Both passes, as the viewer runs them when the user agrees to go on at the other end.
int Search(const TeletextRequest& request, const teletext::PageStore& store) {
    const auto search = request.Backward ? teletext::SearchBackward : teletext::SearchForward;
    std::optional<teletext::PageId> found;
    for (const auto pass : {teletext::SearchPass::First, teletext::SearchPass::Second})
        if (!found) found = search(store, request.Page, request.SearchText, pass, request.Options);
    if (!found) {
        std::printf("Der Suchvorgang innerhalb der Teletextseiten ist abgeschlossen. "
                    "Das gesuchte Element konnte nicht gefunden werden.\n");
        return kExitFailure;
    }
    std::printf("Seite %s/%s\n", PageNumberText(found->Page).c_str(), SubcodeText(found->Subcode).c_str());
    return kExitOk;
}

}  // namespace

int RunTeletext(std::span<const std::string> args) {
    TeletextRequest request = ParseRequest(args);
    std::optional<OutputGuard> guard;
    if (!TakeRecording(request.File, request.Output, guard)) return kExitFailure;
    DecodedTeletext decoded;
    std::optional<teletext::RowMonitor> monitor;
    if (request.Kind == Mode::Monitor)
        monitor.emplace(decoded.Store, request.Options,
                        [](const std::u16string& line) { std::printf("%s\n", Utf16ToUtf8(line).c_str()); });
    if (!ScanTeletext(request, decoded, monitor ? &*monitor : nullptr)) return kExitFailure;
    switch (request.Kind) {
        case Mode::Export: return ExportPages(request, decoded.Store);
        case Mode::Grid: return ShowGrid(request, decoded.Store);
        case Mode::Search: return Search(request, decoded.Store);
        case Mode::Monitor: return kExitOk;
        case Mode::List: break;
    }
    const auto pages = teletext::ListStoredPages(decoded.Store);
    if (request.Json) WriteListJson(decoded.Decoder, pages);
    else PrintList(decoded.Decoder, pages);
    return kExitOk;
}

}  // namespace vudodu::cli
