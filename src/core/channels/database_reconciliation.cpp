/*
 * Builds the favourites bouquet from an Enigma 2 service database. ReconcileDatabase first checks
 * that the bouquet's path is none of the inputs. LoadAndOrder then reads the database and, when a
 * master list exists, renumbers and sorts the services by it. WriteFavourites turns the qualifying
 * services into references and writes them, unless an existing bouquet with more services is to
 * stay. Each failure is reported to the sink and ends the run with false.
 */
#include "channels/database_reconciliation.h"

#include <algorithm>

#include "base/utf.h"
#include "channels/list_files.h"
#include "channels/master_list.h"
#include "channels/text_fields.h"
#include "platform/files.h"
#include "platform/input_files.h"
#include "platform/paths.h"

namespace vudodu::channels {
namespace {

// A positive number admits a service of any type; with number 0 only the listed types are
// admitted.
bool IsFavourite(const TServiceItem& service) {
    return service.Number > 0 || std::find(FavouriteServiceTypes.begin(), FavouriteServiceTypes.end(),
                                           service.ServiceType) != FavouriteServiceTypes.end();
}

// Reads the database and, when present, the master list; throws ConversionError.
bool LoadAndOrder(TEnigmaServiceList& list, const std::string& path, const MessageSink& sink) {
    const auto database = ReadListFile(path, sink);
    if (!database) return false;
    list.LoadServiceDatabase(*database, sink);
    // A bouquet from part of a database would drop the services after the fault.
    if (!list.Complete) {
        Report(sink, MessageLevel::Error, IncompleteDatabaseText(path, list));
        return false;
    }

    // Without a master list the database keeps its own order and numbers.
    const std::string masterPath = platform::FolderOf(path) + std::string(kMasterListName);
    if (!platform::IsRegularFile(masterPath)) return true;
    const auto master = ReadListFile(masterPath, sink);
    if (!master) return false;
    LoadMasterList(list, *master);
    // A stable sort by the numbers that LoadMasterList assigned; services left at 0 go last.
    SortByPosition(list.Services);
    return true;
}

}  // namespace

TeServiceReferenceDVB ServiceReferenceOf(const TServiceItem& service) {
    TeServiceReferenceDVB reference;
    reference.SetServiceType(service.ServiceType);
    reference.SetServiceID(service.ServiceID);
    reference.SetTransportStreamID(service.TransportStreamID);
    reference.SetOriginalNetworkID(service.OriginalNetworkID);
    reference.SetNamespace(service.Namespace);
    reference.Name = Utf16ToUtf8(service.Name);
    reference.Provider = Utf16ToUtf8(service.Provider);
    return reference;
}

TeBouquet MakeFavourites(const TEnigmaServiceList& list, const std::string& path) {
    TeBouquet bouquet;
    bouquet.SetName(std::string(kFavouritesName));
    bouquet.SetFileName(path);
    for (const TServiceItem& service : list.Services) {
        if (!IsFavourite(service)) continue;
        // Each reference is a new object, so AddService never refuses one here.
        bouquet.AddService(std::make_unique<TeServiceReferenceDVB>(ServiceReferenceOf(service)));
    }
    return bouquet;
}

std::u16string IncompleteDatabaseText(const std::string& path, const TEnigmaServiceList& list) {
    return Utf8ToUtf16(path) + u": Die Senderdatenbank ist unvollständig oder keine Enigma-2-Senderdatenbank (" +
           Utf8ToUtf16(std::to_string(list.Services.size())) + u" Sender gelesen). Es wurde nichts geschrieben.";
}

bool WriteFavourites(TEnigmaServiceList& list, const std::string& path, const MessageSink& sink,
                     const ReplaceQuestion& mayReplace) {
    // This is set before the check, so the list keeps the path even when nothing is written.
    list.BouquetFileName = path;
    const TeBouquet bouquet = MakeFavourites(list, path);
    // Compares the #SERVICE lines of the new text with those of the existing file.
    if (!MayReplaceList(path, bouquet.Text(), ListKind::Bouquet, mayReplace, sink)) return false;
    return bouquet.SaveToFile(sink) == 0;
}

bool ReconcileDatabase(const std::string& path, const MessageSink& sink, const ReplaceQuestion& mayReplace) {
    // Neither the database nor the master list is replaced by the bouquet, under whatever name.
    platform::InputFiles inputs;
    inputs.Add(path);
    // The master list is registered whether it exists or not, and before any file is read.
    inputs.Add(platform::FolderOf(path) + std::string(kMasterListName));
    const std::string target = platform::FolderOf(path) + std::string(kFavouritesFileName);
    if (!IsNoInput(inputs, target, sink)) return false;
    // Holds the inputs until the function returns, through the reads and the write.
    const platform::ProtectedInputs protect(std::move(inputs));

    TEnigmaServiceList list;
    try {
        if (!LoadAndOrder(list, path, sink)) return false;
    } catch (const ConversionError& error) {
        Report(sink, MessageLevel::Error, error.Text());
        return false;
    }
    if (!WriteFavourites(list, target, sink, mayReplace)) return false;
    Report(sink, MessageLevel::Information, std::u16string(kReconciliationDone));
    return true;
}

}  // namespace vudodu::channels
