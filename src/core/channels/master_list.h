#pragma once
// The master channel list ChannelList_TV.Master.txt gives the order of the
// channels. Read against a service database, each line names one service:
//
//   12: †Das Erste‡ HD {00C0000103F32B66} ARD
//
// number up to ":", name up to "{", the ids up to "}" (bits 63-48 the orbital
// position, 47-32 the original network id, 31-16 the transport stream id,
// 15-0 the service id), and the provider. "†" and "‡" stand for the DVB
// emphasis codes of the name. A line's position is its 1-based line number.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "channels/service_database.h"

namespace vudodu::channels {

inline constexpr std::string_view kMasterListName = "ChannelList_TV.Master.txt";

inline constexpr char16_t kEmphasisOn = u'\u0086';
inline constexpr char16_t kEmphasisOff = u'\u0087';

// "†" and "‡" to the emphasis codes.
std::u16string DaggersToEmphasis(std::u16string_view name);
std::u16string StripEmphasis(std::u16string_view name);

// Names match when, without emphasis codes and ignoring case, their first n
// characters agree, n being the shorter length but at least 16: names of 16
// characters or more match a prefix, shorter names only as a whole.
bool SameServiceName(std::u16string_view x, std::u16string_view y);
// Same orbital position (upper half of the namespace), network, transport
// stream, service id and name; the service type does not count.
bool SameService(const TServiceItem& a, const TServiceItem& b);
// The index of the first service that is the same as entry, or -1.
int FindService(const TEnigmaServiceList& list, const TServiceItem& entry);

// One line of the master list; throws ConversionError when the number is no
// integer or the ids are not hexadecimal.
TServiceItem ReadMasterEntry(std::u16string_view line);

// Reads the master list (code page, or the form its byte-order mark names)
// and gives every service its position in Number: services at 28.4° East
// are dropped, a matched service takes the line number of its last matching
// line, and the line numbers that matched nothing go, in order, to the
// services still without a position. Throws ConversionError.
void LoadMasterList(TEnigmaServiceList& list, std::span<const std::uint8_t> bytes);

// Services with a position first, ascending; those without (0) last.
int ComparePosition(const TServiceItem& a, const TServiceItem& b);
// Orders by ComparePosition; services without a position keep their database order.
void SortByPosition(std::vector<TServiceItem>& services);

}  // namespace vudodu::channels
