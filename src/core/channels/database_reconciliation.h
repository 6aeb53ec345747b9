#pragma once
// Orders an Enigma 2 service database by the master channel list beside it
// and writes the favourites bouquet userbouquet.favourites.tv beside it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/messages.h"
#include "channels/bouquet.h"
#include "channels/list_files.h"
#include "channels/service_database.h"

namespace vudodu::channels {

inline constexpr std::string_view kFavouritesFileName = "userbouquet.favourites.tv";
inline constexpr std::string_view kFavouritesName = "Favoriten (TV)";

// Service types that always go into the favourites: the television types
// (SD, HD, NVOD and mosaic in every coding) and three user-defined ones.
// Services of other types go in only with a positive number.
inline constexpr std::array<std::uint8_t, 18> FavouriteServiceTypes = {
    1, 4, 5, 6, 11, 17, 22, 23, 24, 25, 26, 27, 28, 29, 30, 134, 195, 211};

// The DVB service reference of a service, with its name and provider in UTF-8.
TeServiceReferenceDVB ServiceReferenceOf(const TServiceItem& service);

// The favourites bouquet of the services in their present order.
TeBouquet MakeFavourites(const TEnigmaServiceList& list, const std::string& path);
// Writes it to path (kept in BouquetFileName), replacing an existing file;
// one with more services only when mayReplace agrees.
bool WriteFavourites(TEnigmaServiceList& list, const std::string& path, const MessageSink& sink,
                     const ReplaceQuestion& mayReplace = {});

// The error of a database that could not be read to its end.
std::u16string IncompleteDatabaseText(const std::string& path, const TEnigmaServiceList& list);

// Reads the database, orders it by the master list when there is one beside
// it, writes the favourites and reports "Abgleich beendet.". Returns false,
// after reporting why, when a file cannot be read or written, the database
// cannot be read to its end (a format warning, a truncated or foreign file),
// a number in the database or the master list is invalid, the bouquet would
// replace the database or the master list, or an existing bouquet with more
// services is to stay (mayReplace); nothing is written then.
bool ReconcileDatabase(const std::string& path, const MessageSink& sink, const ReplaceQuestion& mayReplace = {});

}  // namespace vudodu::channels
