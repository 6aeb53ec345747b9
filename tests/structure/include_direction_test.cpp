/*
 * Tests the layer rules of the sources. A table lists folders lowest first, and each folder may
 * include only folders named on earlier lines. ParseLayerTable reads that table and
 * IncludeViolations checks every line of every file against it. The first tests use a small table
 * kept in the code, to pin down inheritance, the parse problems and each kind of violation
 * message. SourceTreeTest reads the real tree under VUDODU_SOURCE_DIR and its layers.txt once per
 * suite, then asserts that the tree and the table obey those rules.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "structure/include_rules.h"

namespace vudodu::structure {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as it lies on disk; a carriage return at a line's end is left in place.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files holds only the .h and .cpp files with their text. Known holds every regular file, so that
// quoted includes of other kinds of file still resolve.
struct SourceTree {
    std::vector<SourceFile> Files;
    std::set<std::string> Known;
};

// Paths are made relative to src and written with forward slashes on every platform, so they match
// the "folder/" prefixes FolderOf looks for.
SourceTree ReadSourceTree(const fs::path& src) {
    SourceTree tree;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = fs::relative(entry.path(), src).generic_string();
        tree.Known.insert(path);
        const std::string extension = entry.path().extension().string();
        if (extension == ".h" || extension == ".cpp") tree.Files.push_back({path, ReadText(entry.path())});
    }
    return tree;
}

// Joins messages one per line for failure output.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

constexpr std::string_view kSmallTable = R"(# lowest first
core/base:
core/platform: core/base
core/ts:       core/platform
core/teletext: core/platform
cli:           core/*
gui/qt:        core/*
gui/window:    gui/qt
)";

LayerTable SmallTable() {
    std::vector<std::string> problems;
    LayerTable table = ParseLayerTable(kSmallTable, problems);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    return table;
}

// What a folder may use is transitive: core/ts names only core/platform yet also gets core/base.
// cli never reaches gui/qt, because nothing it names leads there.
TEST(LayerTable, WhatAFolderMayUseReachesDownTheTable) {
    const LayerTable table = SmallTable();
    EXPECT_EQ(table.MayInclude.at("core/ts"), (std::set<std::string>{"core/base", "core/platform"}));
    EXPECT_EQ(table.MayInclude.at("core/base"), std::set<std::string>{});
    EXPECT_EQ(table.MayInclude.at("gui/window").size(), 5u);  // gui/qt and the four of core
    EXPECT_FALSE(table.MayInclude.at("cli").count("gui/qt"));
}

TEST(LayerTable, AFolderMayNameOnlyFoldersOfEarlierLines) {
    struct Case {
        std::string_view Text;
        std::string_view Problem;
    };
    const Case cases[] = {
        {"core/base: core/ts\ncore/ts: core/base\n", "core/base names core/ts, which is not listed on an earlier line"},
        {"core/base: core/base\n", "core/base names core/base"},
        {"core/base:\ncore/base:\n", "core/base is listed twice"},
        {"core/base\n", "no colon"},
        {"cli: core/*\n", "cli names core/*"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        ParseLayerTable(c.Text, problems);
        ASSERT_EQ(problems.size(), 1u) << c.Text << Lines(problems);
        EXPECT_NE(problems.front().find(c.Problem), std::string::npos) << problems.front();
    }
}

// Each case checks one file against a fixed set of known paths. "ts/scan.h" in core/ts resolves to
// core/ts/scan.h, its own folder, and passes. "qt/text.h" from core/ts resolves to nothing,
// because only gui folders also look under gui/. The case without a violation in core/platform
// shows that its files may use system headers and ask for _WIN32. "tools/x.cpp" is reported before
// any line of it is read.
TEST(IncludeViolations, NamesEveryIncludeAgainstTheRules) {
    const LayerTable table = SmallTable();
    const std::set<std::string> known{"core/base/bytes.h", "core/platform/files.h", "core/ts/scan.h",
                                      "core/teletext/pages.h", "cli/arguments.h", "gui/qt/text.h",
                                      "gui/window/window.h"};
    struct Case {
        std::string Path;
        std::string Text;
        std::string Violation;  // empty: none
    };
    const std::vector<Case> cases = {
        {"core/ts/scan.cpp", "#include \"platform/files.h\"\n#include \"ts/scan.h\"\n#include <vector>\n", ""},
        {"cli/main.cpp", "#include \"arguments.h\"\n#include \"ts/scan.h\"\n", ""},
        {"gui/window/window.cpp", "#include <QWidget>\n#include \"qt/text.h\"\n#include \"base/bytes.h\"\n", ""},
        {"core/platform/files_posix.cpp", "#include <unistd.h>\n#include <filesystem>\n#ifdef _WIN32\n#endif\n", ""},
        // a core folder using one above it, or one beside it
        {"core/platform/files.cpp", "#include \"ts/scan.h\"\n", "core/platform may not use"},
        {"core/teletext/pages.cpp", "  #  include \"ts/scan.h\"\n", "of core/ts, which core/teletext may not use"},
        // core or the command line using the GUI
        {"core/ts/scan.cpp", "#include \"qt/text.h\"\n", "which is no file of src"},
        {"cli/main.cpp", "#include <QCoreApplication>\n", "Qt belongs to src/gui"},
        {"core/ts/scan.cpp", "#include <QtCore/QString>\n", "Qt belongs to src/gui"},
        // the operating system outside platform
        {"core/ts/scan.cpp", "#include <sys/stat.h>\n", "<sys/stat.h>: only core/platform"},
        {"gui/qt/text.cpp", "#include <windows.h>\n", "<windows.h>: only core/platform"},
        {"core/ts/scan.cpp", "#include <filesystem>\n", "<filesystem>: only core/platform"},
        {"core/ts/scan.cpp", "auto p = std::filesystem::path(name);\n", "uses std::filesystem"},
        {"core/ts/scan.cpp", "#if defined(__linux__)\n#endif\n", "asks which operating system"},
        {"tools/x.cpp", "", "lies in no folder"},
    };
    for (const Case& c : cases) {
        const auto violations = IncludeViolations(table, {{c.Path, c.Text}}, known);
        if (c.Violation.empty()) {
            EXPECT_TRUE(violations.empty()) << c.Path << ":\n" << Lines(violations);
        } else {
            ASSERT_EQ(violations.size(), 1u) << c.Path << ": " << c.Text << Lines(violations);
            EXPECT_NE(violations.front().find(c.Violation), std::string::npos) << violations.front();
        }
    }
}

// The tree and the table are read once for the whole suite and kept in static pointers until
// TearDownTestSuite. The parse problems are stored rather than asserted here, so that one test
// reports them.
class SourceTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new SourceTree(ReadSourceTree(kSource));
        std::vector<std::string> problems;
        table_ = new LayerTable(ParseLayerTable(ReadText(kSource / "layers.txt"), problems));
        tableProblems_ = new std::vector<std::string>(std::move(problems));
    }
    static void TearDownTestSuite() {
        delete tree_;
        delete table_;
        delete tableProblems_;
    }

    static inline const fs::path kSource = VUDODU_SOURCE_DIR;
    static inline SourceTree* tree_ = nullptr;
    static inline LayerTable* table_ = nullptr;
    static inline std::vector<std::string>* tableProblems_ = nullptr;
};

TEST_F(SourceTreeTest, TheTableOfFoldersIsInOrder) {
    EXPECT_TRUE(tableProblems_->empty()) << Lines(*tableProblems_);
    EXPECT_EQ(table_->MayInclude.at("core/platform"), std::set<std::string>{"core/base"});
    EXPECT_EQ(table_->MayInclude.at("core/teletext"), (std::set<std::string>{"core/base", "core/platform"}));
}

// A file outside every listed folder adds its directory to the missing set. The file count guards
// against a wrong source path, where an empty tree would pass.
TEST_F(SourceTreeTest, EveryFolderOfSourcesIsInTheTable) {
    std::set<std::string> missing;
    for (const SourceFile& file : tree_->Files)
        if (FolderOf(*table_, file.Path).empty()) missing.insert(file.Path.substr(0, file.Path.rfind('/')));
    EXPECT_TRUE(missing.empty()) << Lines({missing.begin(), missing.end()});
    EXPECT_GT(tree_->Files.size(), 100u);  // the tree was found
}

// main.cpp is left out, since each program has one; every other base name must occur once in the
// tree.
TEST_F(SourceTreeTest, NoTwoFilesShareABaseName) {
    std::map<std::string, std::vector<std::string>> byName;
    for (const SourceFile& file : tree_->Files) {
        const std::string name = fs::path(file.Path).filename().string();
        if (name != "main.cpp") byName[name].push_back(file.Path);  // each program has its main.cpp
    }
    for (const auto& [name, paths] : byName) EXPECT_EQ(paths.size(), 1u) << Lines(paths);
}

TEST_F(SourceTreeTest, EveryIncludeRunsDownTheTable) {
    const auto violations = IncludeViolations(*table_, tree_->Files, tree_->Known);
    EXPECT_TRUE(violations.empty()) << Lines(violations);
}

}  // namespace
}  // namespace vudodu::structure
