/*
 * Runs a loader with a LoadErrors sink attached and turns what it reports into one
 * TableTestOutcome. Any reported error wins. Otherwise a table that did not load gives a warning
 * the user may retry, with the loader's warnings appended. Otherwise the outcome is an
 * information. The mapping tables built here are locals dropped on return.
 */
#include "settings/table_tests.h"

#include <string>
#include <vector>

#include "dvb/mapping_files.h"

namespace vudodu::settings {
namespace {

// Collects what a loader reports while a test runs.
class LoadErrors {
public:
    // Every message that is not an error, information included, is kept as a warning. The lambda
    // holds this, so the sink must not outlive the LoadErrors object; here it is used only during
    // the loader call.
    MessageSink Sink() {
        return [this](const Message& message) {
            (message.Level == MessageLevel::Error ? errors_ : warnings_).push_back(message.Text);
        };
    }
    bool Any() const { return !errors_.empty(); }
    // Every error in one message: the user sees one box per test.
    TableTestOutcome Outcome() const { return {{MessageLevel::Error, Joined(errors_)}, false}; }
    // A failure the user may retry, with what the loader said about it
    // (the line it stopped at, a file without any mapping).
    TableTestOutcome Failure(std::u16string_view failure) const {
        std::u16string text(failure);
        if (!warnings_.empty()) text += u"\n\n" + Joined(warnings_);
        return {{MessageLevel::Warning, text}, true};
    }

private:
    static std::u16string Joined(const std::vector<std::u16string>& texts) {
        std::u16string text;
        // Texts are separated by a blank line: {"a", "b"} gives "a\n\nb".
        for (const std::u16string& each : texts) text += (text.empty() ? u"" : u"\n\n") + each;
        return text;
    }

    std::vector<std::u16string> errors_;
    std::vector<std::u16string> warnings_;
};

// Big5 goes into its own table type; KSX1001 and GB2312 both use the double-byte code table.
bool LoadMapping(MappingFile kind, const std::string& fileName, const MessageSink& sink) {
    if (kind == MappingFile::Big5) {
        dvb::TExtUCS2Subset table;
        dvb::LoadBig5Map(table, fileName, sink);
        return table.Loaded;
    }
    dvb::TExtDBCSCodeTable table;
    dvb::LoadDBCSMap(table, fileName, sink);
    return table.Loaded;
}

}  // namespace

TableTestOutcome TestMappingFile(MappingFile kind, const std::string& fileName) {
    LoadErrors errors;
    const bool loaded = LoadMapping(kind, fileName, errors.Sink());
    if (errors.Any()) return errors.Outcome();
    if (!loaded) return errors.Failure(kMappingLoadFailed);
    return {{MessageLevel::Information, std::u16string(kMappingLoaded)}, false};
}

TableTestOutcome TestFreesatFolder(dvb::TextContext& context, const std::string& folder) {
    LoadErrors errors;
    const std::vector<int> failed = context.ReloadFreesatTables(folder, errors.Sink());
    if (errors.Any()) return errors.Outcome();
    if (!failed.empty()) return errors.Failure(FreesatFailureText(failed));
    return {{MessageLevel::Information, std::u16string(kFreesatLoaded)}, false};
}

std::u16string FreesatFailureText(std::span<const int> failedTables) {
    std::u16string list;
    for (const int number : failedTables) {
        if (!list.empty()) list += u", ";
        // The decimal digits are ASCII, so each char widens to char16_t unchanged; {1, 2} gives
        // "1, 2".
        for (const char c : std::to_string(number)) list += static_cast<char16_t>(c);
    }
    return u"Die BBC-Kodierung(en) \"" + list + u"\" konnten nicht geladen werden.";
}

}  // namespace vudodu::settings
