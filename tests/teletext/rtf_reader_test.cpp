// The RTF export read by a real RTF reader: pages of the generated full
// service are exported as RTF and as text, LibreOffice turns the RTF into
// plain text, and that text must be the text export. The reader sees every
// row as a paragraph, so a page separator (an empty paragraph in RTF, the
// hyphen line in the text) reads as an empty line.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "sample_teletext.h"
#include "streaminfo/teletext_scan.h"
#include "support/temp_dir.h"
#include "teletext/page_export.h"
#include "teletext/stored_pages.h"
#include "teletext/teletext_pes.h"
#include "teletext/test_page.h"

namespace vudodu::teletext {
namespace {

namespace fs = std::filesystem;

constexpr const char* kConversionSeconds = "180";
// Subpages, a page with hexadecimal digits, the first page of magazine 8 and
// the eight versions of the test page with every character code.
constexpr std::string_view kPages = "100-104;1050001-1050003;2A5;3050002;800;8FF";
constexpr std::string_view kTextPageSeparator = "-------";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// soffice or libreoffice from PATH; empty when neither is there. The
// reader is run on Linux only: on Windows the RTF export is not read back.
#ifdef _WIN32
std::string FindOffice() { return {}; }
int RunLogged(std::vector<std::string>, const std::string&) { return -1; }
#else
std::string FindOffice() {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    for (const char* name : {"soffice", "libreoffice"}) {
        std::string_view dirs = path;
        while (!dirs.empty()) {
            const std::size_t colon = dirs.find(':');
            const fs::path candidate = fs::path(dirs.substr(0, colon)) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
            dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        }
    }
    return {};
}

// Runs args (looked up in PATH), its output into log; the exit code, -1 when it did not end normally.
int RunLogged(std::vector<std::string> args, const std::string& log) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!std::freopen(log.c_str(), "w", stdout) || ::dup2(::fileno(stdout), STDERR_FILENO) < 0) ::_exit(127);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Lines without their ends, without a leading byte-order mark and without
// empty lines at the end.
std::vector<std::string> Lines(std::string text) {
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The text export as the reader shows the RTF: separators as empty lines.
std::vector<std::string> AsReaderLines(const std::string& textExport) {
    std::vector<std::string> lines = Lines(textExport);
    for (std::string& line : lines)
        if (line == kTextPageSeparator) line.clear();
    return lines;
}

// The full service and the test page, decoded once.
const PageStore& FullServiceStore() {
    static PageStore store;
    static const bool filled = [] {
        TeletextDecoder decoder(store);
        decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
        const auto fields = samplegen::FullTeletextFields();
        constexpr std::size_t kFieldsPerPes = 7;
        for (std::size_t at = 0; at < fields.size(); at += kFieldsPerPes) {
            const auto chunk = std::span(fields).subspan(at, std::min(kFieldsPerPes, fields.size() - at));
            if (decoder.HandleTeletextPes(0x200, samplegen::TeletextPes(chunk)) != PesResult::Processed) return false;
        }
        StoreTestPage(store);
        return true;
    }();
    EXPECT_TRUE(filled);
    return store;
}

TEST(FullServiceTest, FillsTheStoreWithEveryPageVersion) {
    const std::vector<StoredPage> pages = ListStoredPages(FullServiceStore());
    ASSERT_EQ(pages.size(), samplegen::kFullServicePageVersions + kTestPageVersions);
    for (const StoredPage& page : pages) {
        if (page.Id.Page != kTestPage.Page) {
            EXPECT_EQ(page.Rows, samplegen::kFullServiceRows) << std::hex << page.Id.Page << '/' << page.Id.Subcode;
        }
    }
}

struct ReaderCase {
    const char* Name;
    std::uint16_t Word;
    int ForcedSet;  // the G0/G2 set of every page, -1 for the pages' own
};

// Concealed text hidden; then with reveal on, where both forms carry the same characters.
constexpr ReaderCase kHidden{"Hidden", 0, -1};
constexpr ReaderCase kRevealed[] = {{"Reveal", kOptionReveal, -1},
                                    {"NoBreakSpaces", kOptionReveal | kOptionNoBreakSpace, -1},
                                    {"Arabic", kOptionReveal, 0x47},
                                    {"Cyrillic", kOptionReveal, 0x24}};

TeletextOptions OptionsOf(const ReaderCase& readerCase) {
    TeletextOptions options;
    options.Word = static_cast<std::uint16_t>(kInitialOptionsWord | readerCase.Word);
    if (readerCase.ForcedSet >= 0) {
        options.Word |= kOptionForcedG0G2;
        options.DefaultG0G2Set = FindG0Set(readerCase.ForcedSet);
    }
    return options;
}

struct Exports {
    std::string Text;
    std::string Rtf;
    std::string Converted;  // the RTF as LibreOffice reads it
};

// Both exports of kPages for every case; LibreOffice reads all RTF files in
// one run (with a profile of its own, so that parallel runs do not meet).
class ReaderRun {
public:
    explicit ReaderRun(const std::string& office) {
        const std::string rtfFolder = folder_.File("rtf"), textFolder = folder_.File("text"), out = folder_.File("out");
        fs::create_directories(rtfFolder);
        fs::create_directories(textFolder);
        std::vector<std::string> command = {"timeout", "-k", "10", kConversionSeconds, office,
                                            "-env:UserInstallation=file://" + folder_.File("profile"), "--headless",
                                            "--convert-to", "txt:Text (encoded):UTF8", "--outdir", out};
        std::vector<ReaderCase> cases = {kHidden};
        cases.insert(cases.end(), std::begin(kRevealed), std::end(kRevealed));
        for (const ReaderCase& readerCase : cases) {
            const std::string name = readerCase.Name;
            if (!Export(rtfFolder + "/" + name + ".rtf", ExportFormat::Rtf, readerCase) ||
                !Export(textFolder + "/" + name + ".txt", ExportFormat::Text, readerCase))
                return;
            command.push_back(rtfFolder + "/" + name + ".rtf");
        }
        const std::string log = folder_.File("office.log");
        const int exit = RunLogged(command, log);
        for (const ReaderCase& readerCase : cases) {
            const std::string name = readerCase.Name, converted = out + "/" + name + ".txt";
            if (exit != 0 || !fs::exists(converted)) {
                failure_ = "LibreOffice did not convert " + name + ".rtf (exit " + std::to_string(exit) + "):\n" +
                           Text(vudodu::testing::ReadFile(log));
                return;
            }
            exports_[name] = {Text(vudodu::testing::ReadFile(textFolder + "/" + name + ".txt")),
                              Text(vudodu::testing::ReadFile(rtfFolder + "/" + name + ".rtf")),
                              Text(vudodu::testing::ReadFile(converted))};
        }
    }

    // The exports of a case, or a failure.
    const Exports* Of(const ReaderCase& readerCase) const {
        if (!failure_.empty()) ADD_FAILURE() << failure_;
        const auto found = exports_.find(readerCase.Name);
        return found == exports_.end() ? nullptr : &found->second;
    }

private:
    bool Export(const std::string& path, ExportFormat format, const ReaderCase& readerCase) {
        const SaveResult result = ExportPages(path, FullServiceStore(), kPages, format, OptionsOf(readerCase));
        if (!result) failure_ = "no export to " + path + ": " + result.Error.message();
        return static_cast<bool>(result);
    }

    vudodu::testing::TempDir folder_;
    std::map<std::string, Exports> exports_;
    std::string failure_;
};

// The stream of the full service, scanned as a recording, fills the store as its fields do.
TEST(FullServiceTest, ScanOfItsStreamStoresTheSamePages) {
    vudodu::testing::TempDir dir;
    const std::string file = dir.Write("full-service.ts", samplegen::MakeFullTeletextStream());
    PageStore store;
    TeletextDecoder decoder(store);
    decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
    streaminfo::ScanSession session;
    AttachToScan(session, decoder);
    std::error_code error;
    const auto result = session.Scan(file, streaminfo::ScanSettings{}, error);
    ASSERT_TRUE(result) << error.message();
    EXPECT_EQ(result->Statistics.DataErrors.Count, 0);

    const auto key = [](const StoredPage& page) { return std::pair(page.Id, page.Rows); };
    std::vector<std::pair<PageId, unsigned>> scanned, decoded;
    std::ranges::transform(ListStoredPages(store), std::back_inserter(scanned), key);
    for (const StoredPage& page : ListStoredPages(FullServiceStore()))
        if (page.Id.Page != kTestPage.Page) decoded.push_back(key(page));
    EXPECT_EQ(scanned.size(), samplegen::kFullServicePageVersions);
    EXPECT_EQ(scanned, decoded);
}

class RtfReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (FindOffice().empty())
            GTEST_SKIP() << "LibreOffice (soffice or libreoffice) is not on PATH: the RTF export is not read back";
    }

    static const ReaderRun& Run() {
        static const ReaderRun run(FindOffice());
        return run;
    }
};

class RtfReaderCaseTest : public RtfReaderTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(RtfReaderCaseTest, ReaderShowsTheTextExport) {
    if (GetParam().ForcedSet >= 0) {
        ASSERT_NE(FindG0Set(GetParam().ForcedSet), nullptr);
    }
    const Exports* exports = Run().Of(GetParam());
    ASSERT_NE(exports, nullptr);
    for (const char c : exports->Rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit";
    const std::vector<std::string> text = AsReaderLines(exports->Text), reader = Lines(exports->Converted);
    // 5 + 3 + 1 + 1 + 1 + 8 page versions, 18 separators between them.
    EXPECT_EQ(std::count(text.begin(), text.end(), std::string()), 18);
    ASSERT_EQ(reader.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(reader[i], text[i]) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Options, RtfReaderCaseTest, ::testing::ValuesIn(kRevealed),
                         [](const auto& each) { return std::string(each.param.Name); });

// Without reveal the text export shows blanks for concealed cells, while the
// RTF keeps their characters and only paints them in the background colour.
TEST_F(RtfReaderTest, ConcealedTextIsBlankOnlyInTheTextExport) {
    const Exports* exports = Run().Of(kHidden);
    ASSERT_NE(exports, nullptr);
    const std::vector<std::string> reader = Lines(exports->Converted), text = AsReaderLines(exports->Text);
    ASSERT_EQ(reader.size(), text.size());
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::u32string shown = Utf8ToUtf32(reader[i]), written = Utf8ToUtf32(text[i]);
        ASSERT_EQ(shown.size(), written.size()) << "line " << i + 1;
        for (std::size_t c = 0; c < shown.size(); ++c) {
            if (shown[c] == written[c]) continue;
            EXPECT_EQ(written[c], U' ') << "line " << i + 1 << " column " << c;
            ++hidden;
        }
    }
    EXPECT_GT(hidden, 0u) << "no concealed text among the exported pages";
}

}  // namespace
}  // namespace vudodu::teletext
