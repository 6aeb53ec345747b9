#pragma once
// The rules of which source folder may include what: the order of src/layers.txt,
// Qt only in the GUI, the operating system only in core/platform. Pure
// functions over texts, so that the rules themselves are tested on small cases
// and then applied to the real tree.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vudodu::structure {

struct LayerTable {
    std::vector<std::string> Folders;                       // in the table's order, lowest first
    std::map<std::string, std::set<std::string>> MayInclude;  // each folder: every folder below it it may use
};

// The table, or the problems of its text: a line without a colon, a folder
// listed twice, a folder naming one that is not listed on an earlier line.
LayerTable ParseLayerTable(std::string_view text, std::vector<std::string>& problems);

// A source file, its path relative to src ("core/ts/event_table.cpp").
struct SourceFile {
    std::string Path;
    std::string Text;
};

// The folder of the table a file belongs to (the longest table folder its path
// starts with); empty when none.
std::string FolderOf(const LayerTable& table, std::string_view path);

// Every include of the files that runs against the rules, as a sentence. A
// quoted include resolves the way the compiler finds it: beside the file,
// then under gui/ (for GUI files) and core/. knownFiles holds the paths of
// every file under src.
std::vector<std::string> IncludeViolations(const LayerTable& table, const std::vector<SourceFile>& files,
                                           const std::set<std::string>& knownFiles);

}  // namespace vudodu::structure
