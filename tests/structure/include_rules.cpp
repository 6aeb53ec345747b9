#include "structure/include_rules.h"

#include <algorithm>
#include <array>
#include <regex>
#include <sstream>

namespace vudodu::structure {
namespace {

constexpr std::string_view kPlatform = "core/platform";

// Strips spaces, tabs and carriage returns from both ends, the last so that lines ending in CR LF
// compare equal; text that is all blank gives an empty string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// substr clamps at the text's end, so a text shorter than the prefix compares unequal instead of
// failing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The folders a name of the table stands for: itself, or for "core/*" every
// folder of core listed so far.
std::vector<std::string> Expand(const LayerTable& table, const std::string& name) {
    if (name.size() < 2 || name.substr(name.size() - 2) != "/*") return {name};
    const std::string prefix = name.substr(0, name.size() - 1);
    std::vector<std::string> folders;
    std::copy_if(table.Folders.begin(), table.Folders.end(), std::back_inserter(folders),
                 [&](const std::string& folder) { return StartsWith(folder, prefix); });
    return folders;
}

// A Qt header is 'Q' followed by a capital letter, as in QWidget, or by 't', as in QtCore/QString.
bool IsQtHeader(std::string_view header) {
    return header.size() >= 2 && header[0] == 'Q' && ((header[1] >= 'A' && header[1] <= 'Z') || header[1] == 't');
}

// Headers of the operating system (POSIX, Windows) and of ICU, which core
// reaches through platform only; <filesystem> is the standard library's
// window onto the file system.
bool IsOperatingSystemHeader(std::string_view header) {
    // Names are matched whole, and folders by prefix, so "sys/stat.h" is caught through "sys/".
    static constexpr std::array kHeaders = {
        "unistd.h", "fcntl.h",   "dirent.h",  "pwd.h",      "grp.h",     "langinfo.h", "locale.h",  "termios.h",
        "poll.h",   "pthread.h", "dlfcn.h",   "windows.h",  "winsock2.h", "shlobj.h",  "shellapi.h", "io.h",
        "direct.h", "filesystem"};
    static constexpr std::array kFolders = {"sys/", "unicode/", "linux/", "mach/"};
    return std::find(kHeaders.begin(), kHeaders.end(), header) != kHeaders.end() ||
           std::any_of(kFolders.begin(), kFolders.end(), [&](const char* folder) { return StartsWith(header, folder); });
}

// Matches only #if, #ifdef, #ifndef or #elif lines that name one of these macros as a whole word.
bool IsOperatingSystemConditional(const std::string& line) {
    static const std::regex conditional(R"(^\s*#\s*(if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|__linux__|__unix__|__APPLE__)\b)");
    return std::regex_search(line, conditional);
}

// Candidates are tried in order: beside the including file, then under gui/ for files of gui
// folders, then under core/. For example, "qt/text.h" from gui/window/window.cpp misses
// gui/window/qt/text.h and finds gui/qt/text.h. The result is empty when no candidate is known.
std::string Resolve(const std::string& file, const std::string& folder, const std::string& header,
                    const std::set<std::string>& knownFiles) {
    const std::string beside = file.substr(0, file.rfind('/') + 1) + header;
    std::vector<std::string> candidates{beside};
    if (StartsWith(folder, "gui/")) candidates.push_back("gui/" + header);
    candidates.push_back("core/" + header);
    for (const std::string& candidate : candidates)
        if (knownFiles.count(candidate)) return candidate;
    return {};
}

void CheckLine(const LayerTable& table, const SourceFile& file, const std::string& folder, const std::string& line,
               const std::set<std::string>& knownFiles, std::vector<std::string>& violations) {
    // Group 1 is the opening bracket or quote and group 2 the header name; spaces around '#' are
    // allowed.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch match;
    const bool platform = folder == kPlatform;
    // These two checks run on every line before the include match, comment lines included; only
    // core/platform is exempt.
    if (!platform && IsOperatingSystemConditional(line))
        violations.push_back(file.Path + " asks which operating system it is built for; only " +
                             std::string(kPlatform) + " may");
    if (!platform && line.find("std::filesystem") != std::string::npos)
        violations.push_back(file.Path + " uses std::filesystem; files are reached through " + std::string(kPlatform));
    if (!std::regex_search(line, match, include)) return;
    const std::string header = match[2];
    // Angle-bracket includes are never resolved to a folder; they are checked only for Qt and for
    // system headers.
    if (match[1] == "<") {
        if (IsQtHeader(header) && !StartsWith(folder, "gui/"))
            violations.push_back(file.Path + " includes <" + header + ">: Qt belongs to src/gui");
        if (!platform && IsOperatingSystemHeader(header))
            violations.push_back(file.Path + " includes <" + header + ">: only " + std::string(kPlatform) +
                                 " reaches the operating system");
        return;
    }
    const std::string target = Resolve(file.Path, folder, header, knownFiles);
    if (target.empty()) {
        violations.push_back(file.Path + " includes \"" + header + "\", which is no file of src");
        return;
    }
    const std::string targetFolder = FolderOf(table, target);
    // A folder's own files are always allowed, since a folder never appears in its own MayInclude
    // set.
    if (targetFolder == folder) return;
    const auto allowed = table.MayInclude.find(folder);
    if (allowed == table.MayInclude.end() || !allowed->second.count(targetFolder))
        violations.push_back(file.Path + " includes \"" + header + "\" of " + targetFolder + ", which " + folder +
                             " may not use (src/layers.txt)");
}

}  // namespace

// Parsing goes on after each problem. A folder listed twice is reported, added to Folders again,
// and its set is replaced by the later line's.
LayerTable ParseLayerTable(std::string_view text, std::vector<std::string>& problems) {
    LayerTable table;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            problems.push_back("no colon in \"" + line + "\"");
            continue;
        }
        const std::string folder = Trim(line.substr(0, colon));
        if (table.MayInclude.count(folder)) problems.push_back(folder + " is listed twice");
        std::set<std::string> below;
        std::istringstream names(line.substr(colon + 1));
        for (std::string name; names >> name;) {
            const std::vector<std::string> expanded = Expand(table, name);
            // Only the first expansion is checked: for a plain name, whether it was listed
            // earlier; for a wildcard, an empty expansion is the failure, since expanded names are
            // always listed.
            if (expanded.empty() || !table.MayInclude.count(expanded.front()))
                problems.push_back(folder + " names " + name + ", which is not listed on an earlier line");
            // Each named folder adds itself and its own set. Earlier sets already hold everything
            // below them, so the result is complete without further passes.
            for (const std::string& lower : expanded) {
                if (!table.MayInclude.count(lower)) continue;
                below.insert(lower);
                below.insert(table.MayInclude[lower].begin(), table.MayInclude[lower].end());
            }
        }
        table.Folders.push_back(folder);
        table.MayInclude[folder] = std::move(below);
    }
    return table;
}

// The trailing slash keeps "gui/qt" from matching "gui/qtx/...". The longest match wins, so a
// nested listed folder beats its parent; the result is empty when no folder fits.
std::string FolderOf(const LayerTable& table, std::string_view path) {
    std::string best;
    for (const std::string& folder : table.Folders)
        if (folder.size() > best.size() && StartsWith(path, folder + "/")) best = folder;
    return best;
}

std::vector<std::string> IncludeViolations(const LayerTable& table, const std::vector<SourceFile>& files,
                                           const std::set<std::string>& knownFiles) {
    std::vector<std::string> violations;
    for (const SourceFile& file : files) {
        const std::string folder = FolderOf(table, file.Path);
        // A file outside every listed folder is reported once, and its lines are not checked.
        if (folder.empty()) {
            violations.push_back(file.Path + " lies in no folder of src/layers.txt");
            continue;
        }
        std::istringstream lines(file.Text);
        for (std::string line; std::getline(lines, line);) CheckLine(table, file, folder, line, knownFiles, violations);
    }
    return violations;
}

}  // namespace vudodu::structure
