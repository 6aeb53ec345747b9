#pragma once
// Orders a text channel list by the master channel list beside it and writes
// the result beside the list, under its name with "2" appended.
//
// Lines are compared by fixed character columns (1-based): columns 1-6 are a
// prefix, columns 7-32 the name, and a line's match key is columns 7-37
// followed by columns 46-50. Comparisons are exact.

#include <string>
#include <string_view>

#include "base/messages.h"
#include "channels/list_files.h"
#include "channels/text_lines.h"

namespace vudodu::channels {

std::u16string MatchKey(std::u16string_view line);

// A name window (columns 7-32) that ends in a blank and holds "‡" without a
// "†" before it gets the missing "†" in front: the name moves one column to
// the right and the blank that ended the window is dropped, so the later
// columns keep their places.
std::u16string RepairEmphasis(std::u16string_view line);

// The list in the order of the master: each master line takes the first
// unused list line with its match key; the list lines left over fill the
// master lines that matched nothing, in order, and the rest is appended.
// The result holds every list line once and no line more than the list;
// every line has its emphasis repaired.
TextLines ReconcileLines(const TextLines& master, const TextLines& list);

// Reads ChannelList_TV.Master.txt beside path and the list at path, writes
// path + "2" in the code page and reports "Abgleich beendet.". Returns false,
// after reporting why, when a file cannot be read or written, the result
// would replace the list or the master list, or an existing result with more
// lines is to stay (mayReplace).
bool ReconcileTextList(const std::string& path, const MessageSink& sink, const ReplaceQuestion& mayReplace = {});

}  // namespace vudodu::channels
