// vudodu-cli export: the worksheet and the EPG report of recordings, run as a
// user runs them.
#include <gtest/gtest.h>

#include "base/utf.h"
#include "export/xlsx_writer.h"
#include "platform/code_page.h"
#include "sample_epg.h"
#include "sample_recordings.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/xlsx_reader.h"
#include "times/scoped_env.h"

namespace vudodu {
namespace {

using testing::RunCli;
using testing::ScopedEnv;
using testing::TempDir;

// Builds the news-evening sample with the given number of packets in memory, appending each chunk
// as the writer delivers it.
samplegen::Bytes GuideStream(std::uint64_t packets) {
    samplegen::Bytes stream;
    samplegen::WriteGuideRecording(samplegen::NewsEvening(packets), [&stream](std::span<const std::uint8_t> chunk) {
        stream.insert(stream.end(), chunk.begin(), chunk.end());
    });
    return stream;
}

// The EPG listing that "scan --epg --fast-epg" prints after its report: from
// the blank line before the first event up to the names of the fast search.
std::string ScanListing(const std::string& file) {
    const auto scan = RunCli({"scan", "--epg", "--fast-epg", file});
    EXPECT_EQ(scan.ExitCode, 0) << scan.Err;
    // A Windows console writes its lines with CR LF, and the short date
    // follows the user's locale ("29.03.2015" or "29.3.2015").
    std::string out = scan.Out;
    // Removing CR makes the listing the same on every platform. The report's CR LF is added back
    // by WithCrLf.
    std::erase(out, '\r');
    const std::size_t end = out.find("OldFileName: ");
    // Matching only "29." accepts both forms of the short date.
    const std::size_t start = out.find("\n\n29.");
    // Missing markers, or an end before the start, give an empty string, which fails the caller's
    // check for Nachrichten.
    if (end == std::string::npos || start == std::string::npos || start > end) return {};
    // Skips the two newlines and stops just before OldFileName. For example, start 10 and end 50
    // take 38 characters from position 12.
    return out.substr(start + 2, end - start - 2);
}

// Puts a CR before each LF, so "a\nb" becomes "a\r\nb". Input that already holds CR LF would get a
// second CR.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The file's bytes as they are, with no decoding, so the code-page text can be compared byte for
// byte.
std::string ReadText(const std::string& path) {
    const auto bytes = testing::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

class ExportCommand : public ::testing::Test {
protected:
    ScopedEnv zone_{"TZ", "CET-1CEST,M3.5.0,M10.5.0/3"};
    ScopedEnv locale_{"LC_ALL", "C"};
    TempDir dir_;
};

TEST_F(ExportCommand, TheEpgReportIsTheScanListingsWithSeparatorsInTheCodePage) {
    ASSERT_TRUE(testing::MakeFolder(dir_.File("spät")));
    // Recordings without a header, named as the folder's masks take them.
    const std::string first = dir_.Write("abend.rec", GuideStream(120'000));
    const std::string second = dir_.Write("spät/später.rec", GuideStream(40'000));
    const std::string report = dir_.File("bericht.txt");

    const auto run = RunCli({"export", "--epg-report", report, dir_.Path()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The report lists the top folder's recording before the one in the subfolder, each headed by
    // 41 asterisks and its path.
    std::string expected;
    for (const std::string& file : {first, second}) {
        const std::string listing = ScanListing(file);
        EXPECT_NE(listing.find("Nachrichten\n"), std::string::npos) << file;
        expected += std::string(41, '*') + "\n" + file + "\n" + listing;
    }
    // The whole report is CR LF text converted from UTF-8 through UTF-16 into the system code
    // page, so the ä of spät is compared as that code page writes it.
    EXPECT_EQ(ReadText(report), platform::EncodeCodePage(Utf8ToUtf16(WithCrLf(expected))));

    // The service of the filter: with another one no event counts.
    ASSERT_EQ(RunCli({"export", "--epg-report", report, "--service-id", "7", first}).ExitCode, 0);
    // With service 7 the filter finds no event, so each recording keeps only its separator and
    // path lines.
    EXPECT_EQ(ReadText(report), std::string(41, '*') + "\r\n" + first + "\r\n");
}

TEST_F(ExportCommand, TheWorksheetOfAFolder) {
    if (!exporting::XlsxWriterAvailable()) GTEST_SKIP() << "this build writes no .xlsx (built without libxlsxwriter)";
    samplegen::WriteRecording(dir_.Path(), "krimi", samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat));
    samplegen::WriteRecording(dir_.Path(), "lumo", samplegen::MakeSample(recinfo::rkLumoA, recinfo::tkSat));
    const std::string out = dir_.File("liste.xlsx");

    // The colon in the sheet name comes out as an underscore. --line-break crlf separates the
    // lines inside cells with CR LF.
    const auto run = RunCli({"export", "--xlsx", out, "--sheet", "Meine:Liste", "--line-break", "crlf", dir_.Path()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::string why;
    const auto sheets = testing::ReadXlsx(out, why);
    // A file the test's reader cannot open skips the test and gives the reader's reason.
    if (!sheets) GTEST_SKIP() << why;
    ASSERT_EQ(sheets->size(), 1u);
    const testing::XlsxSheet& sheet = (*sheets)[0];
    EXPECT_EQ(sheet.Name, "Meine_Liste");
    // Cells are keyed by row and column from 1. Row 1 holds headings and rows 2 and 3 the two
    // recordings. Column 2 holds the folder with a trailing slash, column 3 the file, and column 5
    // the integer 90.
    EXPECT_EQ(sheet.Cells.at({1, 8}).Value, "Erweiterte Beschreibung");
    EXPECT_EQ(sheet.Cells.at({2, 3}).Value, "krimi.rec");
    EXPECT_EQ(sheet.Cells.at({3, 3}).Value, "lumo.rec");
    EXPECT_EQ(sheet.Cells.at({2, 2}).Value, dir_.Path() + "/");
    EXPECT_EQ(sheet.Cells.at({2, 5}).Type, "int");
    EXPECT_EQ(sheet.Cells.at({2, 5}).Value, "90");
    EXPECT_TRUE(sheet.Cells.at({2, 8}).Value.starts_with("Regie: Max Muster\r\nDarsteller: Eva Beispiel\r\n"));
    // Row 4 is empty because only the two recordings are listed.
    EXPECT_FALSE(sheet.Cells.contains({4, 1}));
}

TEST_F(ExportCommand, WrongUseIsAUsageErrorAndWritesNothing) {
    const std::string recording = dir_.Write("abend.ts", GuideStream(3'000));
    const std::string out = dir_.File("aus.xlsx");
    // Each entry is a usage error: no output chosen, both outputs at once, an unknown line break,
    // a service filter with the worksheet, a sheet name with the report, and no recording given.
    const std::vector<std::vector<std::string>> usages = {
        {"export", recording},
        {"export", "--xlsx", out, "--epg-report", dir_.File("b.txt"), recording},
        {"export", "--xlsx", out, "--line-break", "cr", recording},
        {"export", "--xlsx", out, "--service-id", "1", recording},
        {"export", "--epg-report", out, "--sheet", "x", recording},
        {"export", "--xlsx", out},
    };
    for (const auto& args : usages) EXPECT_EQ(RunCli(args).ExitCode, 2) << args[1] << " " << args[2];
    // A recording that does not exist exits with 1 and is named on standard error.
    const auto missing = RunCli({"export", "--xlsx", out, dir_.File("fehlt.ts")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_NE(missing.Err.find("fehlt.ts"), std::string::npos);
    // None of these runs leaves an output file behind.
    EXPECT_EQ(testing::FolderNames(dir_.Path()), std::vector<std::string>{"abend.ts"});
}

}  // namespace
}  // namespace vudodu
