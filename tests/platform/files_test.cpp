/*
 * Exercises the platform file layer against real files in a scratch TempDir. It covers folder
 * listing with an optional name filter and a listing observer, case-folding probes, file times,
 * moves that never replace, in-place patches and bounded reads. It also covers whole-file
 * replacement that keeps permissions, and refusal of writes that would reach a protected input
 * through any of its names. Each test builds its own folder; the listing observer is the only
 * shared setting, and the test that sets it clears it again.
 */
#include <sys/stat.h>
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_errors.h"
#include "platform/input_files.h"
#include "support/temp_dir.h"

namespace vudodu::platform {
namespace {

using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

TEST(ListDirectory, ListsNormalEntriesSortedIgnoringCaseWithoutHiddenOnes) {
    TempDir dir;
    dir.Write("b.rec", std::string("12345"));
    dir.Write("A.add", std::string("1"));
    dir.Write(".hidden", std::string("x"));
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("c-folder")));

    std::error_code error;
    // Sorting ignores case, so A.add precedes b.rec. The dot-named file is left out, and the
    // subfolder appears with IsDirectory set.
    const auto entries = ListDirectory(dir.Path(), error);
    ASSERT_FALSE(error);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Name, "A.add");
    EXPECT_EQ(entries[1].Name, "b.rec");
    EXPECT_EQ(entries[1].Size, 5u);
    EXPECT_FALSE(entries[1].IsDirectory);
    EXPECT_EQ(entries[2].Name, "c-folder");
    EXPECT_TRUE(entries[2].IsDirectory);

    // Only the error is checked here: a missing folder must report one.
    ListDirectory(dir.File("missing"), error);
    EXPECT_TRUE(error);
}

TEST(ListDirectory, GivesOnlyTheWantedNamesInTheSameOrderAndTellsWhoListedWhat) {
    TempDir dir;
    for (const char* name : {"film.rec", "Film.add", "film.ts", "anders.rec", "zzz.rec"}) dir.Write(name, std::string("x"));
    std::vector<std::string> asked;
    // While set, the observer records the folder of every listing made.
    SetListingObserverForTesting([&asked](const std::string& folder) { asked.push_back(folder); });
    std::error_code error;
    std::vector<std::string> offered;
    const auto entries = ListDirectory(dir.Path(), error, [&offered](std::string_view name) {
        offered.emplace_back(name);
        // Accepts only names starting with film in either case, so anders.rec and zzz.rec are
        // offered but dropped.
        return name.substr(0, 4) == "film" || name.substr(0, 4) == "Film";
    });
    ListDirectory(dir.Path(), error);
    // Clearing the observer before the third listing is why asked ends with two entries, not
    // three.
    SetListingObserverForTesting({});
    ListDirectory(dir.Path(), error);
    ASSERT_FALSE(error);
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : entries) names.push_back(entry.Name);
    // Kept names stay sorted ignoring case: Film.add sorts before film.rec because add precedes
    // rec.
    EXPECT_EQ(names, (std::vector<std::string>{"Film.add", "film.rec", "film.ts"}));
    EXPECT_EQ(offered.size(), 5u) << "every visible name is offered once";
    EXPECT_EQ(asked, (std::vector<std::string>{dir.Path(), dir.Path()}));
}

// Whatever the file system under the test folder, the answer agrees with
// what it does with two names that differ only in case.
TEST(FolderIgnoresCase, AgreesWithWhatTheFileSystemDoes) {
    TempDir dir;
    dir.Write("probe.rec", std::string("klein"));
    dir.Write("PROBE.rec", std::string("GROSS"));
    // On a case-folding file system the second write lands on the first file, so the folder holds
    // a single name.
    const bool oneFile = vudodu::testing::FolderNames(dir.Path()).size() == 1;
    EXPECT_EQ(FolderIgnoresCase(dir.Path()), oneFile);
}

TEST(FileTimes, SetsGivenTimesAndKeepsOmittedOnes) {
    TempDir dir;
    const std::string path = dir.Write("film.rec", std::string("x"));
    // 2026-03-14 19:15:00 UTC as ticks since 1601.
    const FileTime start = (1773515700ull + 11644473600ull) * 10000000ull;
    std::error_code error;
    ASSERT_TRUE(SetFileTimes(path, {start, start, start}, error)) << error.message();
    auto times = GetFileTimes(path, error);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->Write, start);
    EXPECT_EQ(times->Access, start);

    // Only the third field is given. The write time moves by 600000000 ticks, which is 60 seconds
    // at ten million ticks per second, while the access time must stay put.
    ASSERT_TRUE(SetFileTimes(path, {std::nullopt, std::nullopt, start + 600000000ull}, error));
    times = GetFileTimes(path, error);
    EXPECT_EQ(times->Access, start);  // omitted: unchanged
    EXPECT_EQ(times->Write, start + 600000000ull);

    // Both calls report failure for a missing path.
    EXPECT_FALSE(GetFileTimes(dir.File("missing"), error));
    EXPECT_FALSE(SetFileTimes(dir.File("missing"), {start, start, start}, error));
}

TEST(MoveFile, MovesButNeverReplaces) {
    TempDir dir;
    const std::string from = dir.Write("a.rec", std::string("a"));
    const std::string taken = dir.Write("b.rec", std::string("b"));
    std::error_code error;
    // The target exists, so the move fails with file_exists and b.rec keeps its byte. a.rec stays
    // in place for the move below.
    EXPECT_FALSE(MoveFile(from, taken, error));
    EXPECT_EQ(error, std::errc::file_exists);
    EXPECT_EQ(ReadFile(taken), std::vector<std::uint8_t>{'b'});

    EXPECT_TRUE(MoveFile(from, dir.File("c.rec"), error));
    EXPECT_FALSE(IsRegularFile(from));
    EXPECT_TRUE(IsRegularFile(dir.File("c.rec")));
}

TEST(FileContents, WritesInPlaceWithoutChangingTheLength) {
    TempDir dir;
    const std::string path = dir.Write("film.rec", std::string("0123456789"));
    const std::vector<std::uint8_t> patch = {'a', 'b'};
    std::error_code error;
    // Offset 3 overwrites only bytes 3 and 4, and the file keeps its ten-byte length.
    ASSERT_TRUE(WriteFileAt(path, 3, patch, error));
    EXPECT_EQ(ReadFile(path), (std::vector<std::uint8_t>{'0', '1', '2', 'a', 'b', '5', '6', '7', '8', '9'}));
    EXPECT_FALSE(WriteFileAt(dir.File("missing"), 0, patch, error));
    EXPECT_FALSE(IsRegularFile(dir.File("missing")));  // never created

    std::vector<std::uint8_t> start(4);
    // ReadFileStart fills the buffer from the beginning of the file and returns the number of
    // bytes read.
    EXPECT_EQ(ReadFileStart(path, start, error), 4u);
    EXPECT_EQ(FileSize(path), 10u);
    // The second argument caps the size, so a 10-byte file read under a cap of 5 fails.
    EXPECT_FALSE(ReadWholeFile(path, 5, error));  // larger than allowed
}

}  // namespace
}  // namespace vudodu::platform

namespace vudodu::platform {
namespace {

TEST(WriteWholeFile, ReplacesAFileInOneStepAndKeepsItsPermissions) {
    vudodu::testing::TempDir dir;
    const std::string path = dir.Write("liste.txt", std::string("alt"));
#ifndef _WIN32  // permission bits; Windows has none of that kind
    // Gives the file a mode that the replacement must carry over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
#endif
    const std::vector<std::uint8_t> contents = {'n', 'e', 'u'};
    std::error_code error;
    ASSERT_TRUE(WriteWholeFile(path, contents, error)) << error.message();
    EXPECT_EQ(vudodu::testing::ReadFile(path), contents);
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
    EXPECT_EQ(vudodu::testing::FolderNames(dir.Path()), std::vector<std::string>{"liste.txt"});  // no temporary left

    // The parent folder fehlt does not exist, so the write fails and sets error.
    EXPECT_FALSE(WriteWholeFile(dir.File("fehlt/liste.txt"), contents, error));
    EXPECT_TRUE(error);
}

// A file is known by its identity on both systems (device and inode; volume
// serial and file index), whatever name, second hard link or roundabout
// path reaches it.
TEST(FileIdentity, EveryNameOfAFileIsTheSameInputAndNoWriteReplacesIt) {
    vudodu::testing::TempDir dir;
    const std::string input = dir.Write("film.rec", std::string("aufnahme"));
    const std::string other = dir.Write("film.rec.inf", std::string("kopf"));
    std::filesystem::create_hard_link(input, dir.File("zweiter-name.txt"));
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("sub")));
    ASSERT_TRUE(IdentityOf(input));
    // A hard link and a path through sub/.. both reach the same file, so their identities match. A
    // missing file yields no identity at all.
    EXPECT_EQ(IdentityOf(dir.File("zweiter-name.txt")), IdentityOf(input));
    EXPECT_EQ(IdentityOf(dir.File("sub/../film.rec")), IdentityOf(input));
    EXPECT_NE(IdentityOf(other), IdentityOf(input));
    EXPECT_FALSE(IdentityOf(dir.File("fehlt.rec")));

    InputFiles inputs;
    inputs.Add(input);
    // While protect holds the input set, writing through the second hard link is refused with
    // OutputIsInput and the recording keeps its bytes. An unrelated file can still be written.
    const ProtectedInputs protect(inputs);
    const std::vector<std::uint8_t> contents = {'n', 'e', 'u'};
    std::error_code error;
    EXPECT_FALSE(WriteWholeFile(dir.File("zweiter-name.txt"), contents, error));
    EXPECT_EQ(error, make_error_code(FileRefusal::OutputIsInput));
    EXPECT_EQ(vudodu::testing::ReadFile(input), (std::vector<std::uint8_t>{'a', 'u', 'f', 'n', 'a', 'h', 'm', 'e'}));
    EXPECT_TRUE(WriteWholeFile(other, contents, error)) << error.message();
}

#ifndef _WIN32
TEST(WriteWholeFile, ANewFileGetsTheUsualPermissionsUnderTheUsersMaskAndLeavesTheMask) {
    vudodu::testing::TempDir dir;
    // umask returns the previous mask, which is kept so the process mask can be restored.
    const mode_t before = ::umask(027);
    std::error_code error;
    const bool written = WriteWholeFile(dir.File("neu.txt"), std::vector<std::uint8_t>{'x'}, error);
    // Restoring returns the mask in force after the write, and it must still be 027.
    const mode_t during = ::umask(before);
    ASSERT_TRUE(written) << error.message();
    EXPECT_EQ(during, 027u);
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("neu.txt").c_str(), &st), 0);
    // Under mask 027 the group loses write and others lose everything, giving 0640.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
#endif

}  // namespace
}  // namespace vudodu::platform
