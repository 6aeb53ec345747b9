// vudodu-cli channels: the channel-list reconciliation, and the services of a
// service database.
#include <cstdio>
#include <string>

#include "arguments.h"
#include "base/utf.h"
#include "channels/channel_lists.h"
#include "channels/database_reconciliation.h"
#include "channels/list_files.h"
#include "channels/master_list.h"
#include "channels/service_database.h"
#include "channels/text_fields.h"
#include "commands.h"
#include "json_writer.h"

namespace vudodu::cli {
namespace {

// Information on stdout, warnings and errors on stderr.
void Print(const Message& message) {
    // Only Information goes to stdout; every other level, warnings included, goes to PrintError.
    const std::string text = Utf16ToUtf8(message.Text);
    if (message.Level == MessageLevel::Information) std::printf("%s\n", text.c_str());
    else PrintError(text);
}

// One tab-separated line per service: name and provider with their emphasis stripped, the service
// type as a number, and the service reference.
void PrintText(const channels::TEnigmaServiceList& list) {
    for (const channels::TServiceItem& service : list.Services) {
        std::printf("%s\t%s\t%u\t%s\n", Utf16ToUtf8(channels::StripEmphasis(service.Name)).c_str(),
                    Utf16ToUtf8(channels::StripEmphasis(service.Provider)).c_str(),
                    static_cast<unsigned>(service.ServiceType),
                    channels::ServiceReferenceOf(service).AsString().c_str());
    }
}

// Unlike the text output, the JSON keeps names and providers with their emphasis as stored.
void PrintJson(const channels::TEnigmaServiceList& list) {
    JsonWriter json;
    json.BeginObject();
    json.Key("version").Number(list.Version);
    json.Key("services").BeginArray();
    for (const channels::TServiceItem& service : list.Services) {
        json.BeginObject();
        json.Key("name").String(Utf16ToUtf8(service.Name));
        json.Key("provider").String(Utf16ToUtf8(service.Provider));
        json.Key("type").Number(service.ServiceType);
        json.Key("reference").String(channels::ServiceReferenceOf(service).AsString());
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
}

// Read failures are reported through Print by ReadListFile; a ConversionError while loading and an
// incomplete database both end in failure, so nothing is printed from a partly loaded list.
int ListServices(const std::string& path, bool asJson) {
    const auto bytes = channels::ReadListFile(path, Print);
    if (!bytes) return kExitFailure;
    channels::TEnigmaServiceList list;
    try {
        list.LoadServiceDatabase(*bytes, Print);
    } catch (const channels::ConversionError& error) {
        PrintError(Utf16ToUtf8(error.Text()));
        return kExitFailure;
    }
    if (!list.Complete) {
        PrintError(Utf16ToUtf8(channels::IncompleteDatabaseText(path, list)));
        return kExitFailure;
    }
    if (asJson) PrintJson(list);
    else PrintText(list);
    return kExitOk;
}

}  // namespace

int RunChannels(std::span<const std::string> args) {
    // Three flags and no options with values, so any "--name=value" form gives a usage error.
    const Arguments arguments(args, {{"--list", "--json", "--force"}, {}});
    if (arguments.Positional().size() != 1) throw UsageError("give exactly one file");
    const bool list = arguments.Has("--list");
    // --json is only valid together with --list, and --force only without it; each wrong pairing
    // is a usage error before the file is touched.
    if (arguments.Has("--json") && !list) throw UsageError("--json goes with --list");
    if (arguments.Has("--force") && list) throw UsageError("--force goes with the reconciliation, not --list");
    const std::string& path = arguments.Positional()[0];
    // A refused path returns failure before anything reads the file.
    if (IsRefusedInput(path)) return kExitFailure;
    if (list) return ListServices(path, arguments.Has("--json"));
    // What the window asks before it replaces a list with more entries, --force answers.
    const bool force = arguments.Has("--force");
    // Without --force, the replacement is refused and the error names the option; with it, every
    // replacement is allowed.
    const auto mayReplace = [force](const channels::PoorerList&) {
        if (!force) PrintError("--force ersetzt die Datei trotzdem");
        return force;
    };
    // The exit code only says whether ReconcileChannelList returned true; its details reach the
    // user through Print.
    return channels::ReconcileChannelList(path, Print, mayReplace) ? kExitOk : kExitFailure;
}

}  // namespace vudodu::cli
