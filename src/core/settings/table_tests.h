#pragma once
// The "Test" buttons of the settings window: load a mapping file into a
// table of its own (the tables in use stay as they are), or reload the
// Freesat tables from a folder, and say what came of it.

#include <span>
#include <string>
#include <string_view>

#include "base/messages.h"
#include "dvb/text_context.h"

namespace vudodu::settings {

inline constexpr std::u16string_view kMappingLoadFailed = u"Die Mapping-Datei konnte nicht geladen werden.";
inline constexpr std::u16string_view kMappingLoaded = u"Die Mapping-Datei konnte erfolgreich geladen werden.";
inline constexpr std::u16string_view kFreesatLoaded = u"Die BBC-Kodierungen konnten erfolgreich geladen werden.";

enum class MappingFile { Ksx1001, Gb2312, Big5 };

// A loader's error (an error; the test ends), a table that did not load (a
// warning the user may answer with Retry, followed by what the loader said
// about it: the line it stopped at, a file without any mapping), or success
// (an information).
struct TableTestOutcome {
    Message Report;
    bool RetryOffered = false;
};

TableTestOutcome TestMappingFile(MappingFile kind, const std::string& fileName);

// Reloads both Freesat tables of context from folder (they stay loaded, see
// TextContext::ReloadFreesatTables); the folder in use does not change.
TableTestOutcome TestFreesatFolder(dvb::TextContext& context, const std::string& folder);

// "Die BBC-Kodierung(en) "1, 2" konnten nicht geladen werden."
std::u16string FreesatFailureText(std::span<const int> failedTables);

}  // namespace vudodu::settings
