#pragma once
// The Enigma 2 service database ("lamedb", format versions 3 and 4): a header
// line "eDVB services /4/", a transponder section and a service section.
//
//   transponders                  services
//   00c00000:03f3:0001            2b66:00c00000:03f3:0001:25:0
//   \ts 11361750:22000000:0:...   Das Erste HD
//   /                             p:ARD,c:001b3e,C:1861,f:4
//   end                           end
//
// Transponder blocks are checked but not kept; every service entry becomes a
// TServiceItem. Names and providers are UTF-8, everything else is ASCII.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/messages.h"
#include "channels/text_lines.h"

namespace vudodu::channels {

// One cached PID of a service: "c:SSPPPP", slot and PID in hexadecimal.
struct TPIDCacheValue {
    std::uint8_t Slot = 0;
    std::uint16_t PID = 0;
    bool operator==(const TPIDCacheValue&) const = default;
};

// Throws ConversionError "'text' is not a valid PIDCache value" unless text
// has exactly six characters.
TPIDCacheValue PIDCacheFromString(std::u16string_view text);

struct TServiceItem {
    std::uint16_t ServiceID = 0;
    // The upper 16 bits hold the orbital position of satellite services.
    std::uint32_t Namespace = 0;
    std::uint16_t TransportStreamID = 0;
    std::uint16_t OriginalNetworkID = 0;
    std::uint8_t ServiceType = 0;
    // The number the database gives; a position in the master list once one was assigned (0: none).
    std::int32_t Number = 0;
    std::u16string Name;
    std::uint32_t Flags = 0;                               // "f"
    std::optional<std::vector<TPIDCacheValue>> PIDCache;  // "c", present once one was read
    std::optional<std::vector<std::uint16_t>> CAIDs;      // "C", present once one was read
    std::u16string Provider;                              // "p"
};

struct TEnigmaServiceList {
    // Reads a whole database. A format problem is reported to sink as a
    // warning ("Unbekante Version: %s", "Unbekantes Flag in Zeile: %s",
    // "Kein Transponder-Ende in Zeile: %s") and ends the reading; a text that
    // ends inside a block or entry ends it quietly. A field that is no valid
    // number throws ConversionError. Services read before either stay.
    void LoadServiceDatabase(std::span<const std::uint8_t> bytes, const MessageSink& sink);

    TextLines Lines;
    std::vector<TServiceItem> Services;
    std::int32_t Version = 0;  // 0 until a header was read
    // The whole text was read: a header of version 3 or 4 and a service
    // section up to its "end", and no warning stopped the reading. Services
    // read from anything less are only the part of a database.
    bool Complete = false;
    std::string BouquetFileName;
};

}  // namespace vudodu::channels
