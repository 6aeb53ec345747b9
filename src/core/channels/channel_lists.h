#pragma once
// The channel-list reconciliation the user starts on one chosen file: a
// service database (a file name beginning with "lamedb", in any case) is
// written as the favourites bouquet; any other file is taken as a text
// channel list. Both are ordered by ChannelList_TV.Master.txt in the folder
// of the chosen file.

#include <string>
#include <string_view>

#include "base/messages.h"
#include "channels/list_files.h"

namespace vudodu::channels {

bool IsServiceDatabaseName(std::string_view path);

// Runs the reconciliation the file's name selects; false when it ended with
// an error (reported to sink). An existing bouquet or list with more entries
// than its replacement is replaced only when mayReplace agrees.
bool ReconcileChannelList(const std::string& path, const MessageSink& sink, const ReplaceQuestion& mayReplace = {});

}  // namespace vudodu::channels
