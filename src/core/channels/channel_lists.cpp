/*
 * Passes the file the user chose to the database reconciliation or the text-list reconciliation,
 * decided by its file name.
 */
#include "channels/channel_lists.h"

#include "channels/database_reconciliation.h"
#include "channels/list_files.h"
#include "channels/text_list_reconciliation.h"
#include "platform/paths.h"
#include "platform/text_case.h"

namespace vudodu::channels {

bool IsServiceDatabaseName(std::string_view path) {
    // Only the name after the folder counts, so lamedb5 or LAMEDB also match.
    return platform::StartsWithIgnoringCase(platform::FileNameOf(path), "lamedb");
}

bool ReconcileChannelList(const std::string& path, const MessageSink& sink, const ReplaceQuestion& mayReplace) {
    return IsServiceDatabaseName(path) ? ReconcileDatabase(path, sink, mayReplace)
                                       : ReconcileTextList(path, sink, mayReplace);
}

}  // namespace vudodu::channels
