// What the user has is never destroyed by a command and no command waits
// forever: an output that is one of the inputs (under any name), pipes and
// devices as inputs and outputs, symbolic links, a standard output that
// fails, a command that has nothing to write.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "channels/channel_fixtures.h"
#include "platform/files.h"
#include "sample_recordings.h"
#include "sample_teletext.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vudodu {
namespace {

using testing::FolderNames;
using testing::ReadFile;
using testing::RunCli;
using testing::TempDir;

// Substring test for the messages on standard error.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Reads the whole file so that its contents can be compared as text.
std::string Text(const std::string& path) {
    const auto bytes = ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// Every file of a folder with its bytes: what must be the same afterwards.
std::map<std::string, std::vector<std::uint8_t>> Snapshot(const std::string& folder) {
    // Keyed by name, so the comparison ignores listing order, and a file that appears or
    // disappears shows as a difference.
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const std::string& name : FolderNames(folder)) {
        // lstat does not follow links, so symbolic links, folders and pipes are skipped and only
        // regular files get snapshotted; a hard link is regular and is recorded under each of its
        // names.
        struct stat st {};
        if (::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files[name] = ReadFile(folder + "/" + name);
    }
    return files;
}

// A folder with a Quen/Wend recording (film.rec, film.rec.inf) with one
// preview image, a teletext stream with an event file (tv.ts, tv.eit) and a
// service database beside its master list.
class UserFiles : public ::testing::Test {
protected:
    // Each test starts from these files in its own TempDir, so no test sees another test's
    // changes.
    void SetUp() override {
        samplegen::SampleHeader header = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkSat);
        // One preview image, which gives the preview cases an image to write.
        header.Previews.resize(1);
        samplegen::WriteRecording(dir_.Path(), "film", header);
        dir_.Write("tv.ts", samplegen::MakeTeletextStream());
        // tv.eit holds three bytes rather than event data; given this file, the commands still
        // read tv.ts, as the last test shows.
        dir_.Write("tv.eit", std::string("eit"));
        dir_.Write("lamedb", channels::testing::Lamedb(
                                 channels::testing::Entry("2b6a:00c00000:03f3:0001:2:0", "Bayern 3", "p:BR")));
        dir_.Write("ChannelList_TV.Master.txt", std::string("1: Bayern 3 {00C0000103F32B6A} BR\r\n"));
    }
    std::string File(const std::string& name) const { return dir_.File(name); }

    TempDir dir_;
};

TEST_F(UserFiles, AnOutputThatIsAnInputOrAFileOfItsRecordingIsRefusedBeforeAnythingIsWritten) {
    // Each line below gives an input a second name. The symbolic link makes verweis.txt lead to
    // tv.ts; the hard links make zweiter-name.xlsx the same file as film.rec and the favourites
    // bouquet the same file as lamedb; bilder/film-1.bmp, the image name preview --all uses in
    // bilder, becomes the same file as film.rec.inf.
    ASSERT_EQ(::symlink(File("tv.ts").c_str(), File("verweis.txt").c_str()), 0);
    ASSERT_EQ(::link(File("film.rec").c_str(), File("zweiter-name.xlsx").c_str()), 0);
    ASSERT_EQ(::link(File("lamedb").c_str(), File("userbouquet.favourites.tv").c_str()), 0);
    ASSERT_TRUE(testing::MakeFolder(File("bilder")));
    ASSERT_EQ(::link(File("film.rec.inf").c_str(), File("bilder/film-1.bmp").c_str()), 0);
    struct Case {
        std::vector<std::string> Args;
        std::string Output;  // named in the message
    };
    // The outputs are: the input itself, a companion of the input recording (film.rec.inf for
    // film.rec, tv.eit for tv.ts), a name that reaches the input through a link, or a file the
    // command writes on its own, such as the preview image or the favourites bouquet that channels
    // writes beside lamedb.
    const Case cases[] = {
        {{"export", "--xlsx", File("film.rec"), File("film.rec")}, File("film.rec")},
        {{"export", "--xlsx", File("film.rec.inf"), File("film.rec")}, File("film.rec.inf")},
        {{"export", "--xlsx", File("zweiter-name.xlsx"), dir_.Path()}, File("zweiter-name.xlsx")},
        {{"export", "--epg-report", File("tv.ts"), File("tv.ts")}, File("tv.ts")},
        {{"export", "--epg-report", File("tv.eit"), File("tv.ts")}, File("tv.eit")},
        {{"subtitles", "-o", File("tv.ts"), File("tv.ts")}, File("tv.ts")},
        {{"subtitles", "-o", File("tv.ts"), File("tv.eit")}, File("tv.ts")},
        {{"teletext", "-o", File("tv.ts"), File("tv.ts")}, File("tv.ts")},
        {{"teletext", "-o", File("verweis.txt"), File("tv.ts")}, File("verweis.txt")},
        {{"preview", "--save", "1", File("film.rec.inf"), File("film.rec")}, File("film.rec.inf")},
        {{"preview", "--all", File("bilder"), File("film.rec")}, File("bilder/film-1.bmp")},
        {{"channels", File("lamedb")}, File("userbouquet.favourites.tv")},
    };
    for (const Case& c : cases) {
        // The snapshot is taken again for every case, so one case's result cannot carry over into
        // the next comparison.
        const auto before = Snapshot(dir_.Path());
        const auto result = RunCli(c.Args);
        // Label for failure messages: command, first argument and the output being checked.
        const std::string what = c.Args[0] + " " + c.Args[1] + " " + c.Output;
        EXPECT_EQ(result.ExitCode, 1) << what << ": " << result.Err;
        EXPECT_TRUE(Contains(result.Err, c.Output) && Contains(result.Err, "wird nicht überschrieben")) << result.Err;
        // Every regular file must keep its bytes and no file may appear, so even an output begun
        // and then abandoned fails the check.
        EXPECT_EQ(Snapshot(dir_.Path()), before) << what;
    }
    // The message names the input too.
    const auto companion = RunCli({"preview", "--save", "1", File("film.rec.inf"), File("film.rec")});
    // For a companion file the message names both the output and the recording it belongs to.
    EXPECT_EQ(companion.Err, "vudodu-cli: " + File("film.rec.inf") + " ist eine Datei der Aufnahme " + File("film.rec") +
                                 ", einer Eingabe dieses Vorgangs, und wird nicht überschrieben.\n");
    const auto link = RunCli({"teletext", "-o", File("verweis.txt"), File("tv.ts")});
    // For a link the wording differs: the output is the same file as the input.
    EXPECT_EQ(link.Err, "vudodu-cli: " + File("verweis.txt") + " ist dieselbe Datei wie die Eingabe " + File("tv.ts") +
                            " und wird nicht überschrieben.\n");
}

TEST_F(UserFiles, PipesAndDevicesAreRefusedAsInputsAtOnce) {
    const std::string pipe = File("pipe.ts");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A pipe without a writer blocks on open and /dev/zero never ends, so each command must refuse
    // these inputs by type before it reads anything.
    const std::vector<std::vector<std::string>> commands = {
        {"scan", pipe},
        {"scan", "/dev/zero"},
        {"teletext", "--list", pipe},
        {"teletext", "--list", "/dev/zero"},
        {"subtitles", "--list", pipe},
        {"channels", "--list", pipe},
        {"channels", "--list", "/dev/zero"},
        {"channels", pipe},
        {"info", pipe},
        {"preview", "--all", dir_.Path(), pipe},
        {"rename", pipe, "neu"},
        {"dates", pipe},
        {"export", "--xlsx", File("x.xlsx"), pipe},
    };
    for (const auto& args : commands) {
        const auto result = RunCli(args);
        // rename takes the recording first and the new name last; every other command here takes
        // its input last.
        const std::string& input = args[0] == "rename" ? args[1] : args.back();
        EXPECT_EQ(result.ExitCode, 1) << args[0] << " " << input << ": " << result.Err;
        EXPECT_TRUE(Contains(result.Err, input + " ist keine gewöhnliche Datei")) << result.Err;
    }
    struct stat st {};
    // The refused pipe is still a FIFO afterwards, so no command replaced or removed it.
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // export was refused before it created its workbook.
    EXPECT_FALSE(platform::IsRegularFile(File("x.xlsx")));
}

TEST_F(UserFiles, OutputsToDevicesPipesAndLinksWriteWhereTheyLead) {
    TempDir devices;
    const std::string nullDevice = testing::DeviceForWriting(devices, "/dev/null");
    const auto null = RunCli({"teletext", "--pages", "100", "-o", nullDevice, File("tv.ts")});
    EXPECT_EQ(null.ExitCode, 0) << null.Err;
    struct stat st {};
    // The output must still be a character device after the export; an output written to a new
    // file and then moved over the old name would be a regular file here.
    ASSERT_EQ(::stat(nullDevice.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // No reader: the command ends at once, the pipe stays.
    ASSERT_EQ(::mkfifo(File("pipe.txt").c_str(), 0600), 0);
    const auto pipe = RunCli({"teletext", "--pages", "100", "-o", File("pipe.txt"), File("tv.ts")});
    // With no reader on the FIFO the export fails with exit code 1 and names the pipe, and the
    // pipe itself stays a FIFO.
    EXPECT_EQ(pipe.ExitCode, 1);
    EXPECT_TRUE(Contains(pipe.Err, File("pipe.txt"))) << pipe.Err;
    ASSERT_EQ(::lstat(File("pipe.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A link is followed: the file it leads to gets the pages, the link stays a link.
    ASSERT_TRUE(testing::MakeFolder(File("export")));
    dir_.Write("export/seiten.txt", std::string("alt"));
    // The link target is relative and is resolved against the link's own folder, which is the
    // export subfolder.
    ASSERT_EQ(::symlink("export/seiten.txt", File("seiten.txt").c_str()), 0);
    const auto linked = RunCli({"teletext", "--pages", "100", "-o", File("seiten.txt"), File("tv.ts")});
    EXPECT_EQ(linked.ExitCode, 0) << linked.Err;
    ASSERT_EQ(::lstat(File("seiten.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(Text(File("export/seiten.txt")), "alt");
    // The target received new contents, and the export folder holds only that file, so no
    // temporary or backup file was left next to it.
    EXPECT_EQ(FolderNames(File("export")), std::vector<std::string>{"seiten.txt"});

    const std::string fullDevice = testing::DeviceForWriting(devices, "/dev/full");
    // Skipped where the full device cannot be opened for writing; there a write always fails, so
    // the export must end with exit code 1.
    if (::access(fullDevice.c_str(), W_OK) == 0) {
        const auto full = RunCli({"teletext", "--pages", "100", "-o", fullDevice, File("tv.ts")});
        EXPECT_EQ(full.ExitCode, 1);
        ASSERT_EQ(::stat(fullDevice.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device stays a device";
    }
}

TEST_F(UserFiles, AStandardOutputThatFailsIsAnErrorWithItsReason) {
    // The list includes --help, so even writing the help text must report a failing standard
    // output.
    const std::vector<std::vector<std::string>> commands = {
        {"info", File("film.rec")},
        {"scan", File("tv.ts")},
        {"teletext", "--list", File("tv.ts")},
        {"teletext", "--pages", "100", File("tv.ts")},
        {"channels", "--list", File("lamedb")},
        {"dvbtext", "41"},
        {"dates", "--dry-run", File("film.rec")},
        {"--help"},
    };
    TempDir devices;
    const std::string fullDevice = testing::DeviceForWriting(devices, "/dev/full");
    for (const auto& args : commands) {
        const auto full = testing::RunCliWithOutput(args, fullDevice);
        EXPECT_EQ(full.ExitCode, 1) << args[0] << ": " << full.Err;
        // The system's reason must reach standard error, and the exit code is 1 even for commands
        // that would otherwise succeed.
        EXPECT_TRUE(Contains(full.Err, "No space left on device")) << args[0] << ": " << full.Err;
        // An empty output path leaves the command without a usable standard output, which must
        // show as a bad file descriptor error.
        const auto closed = testing::RunCliWithOutput(args, "");
        EXPECT_EQ(closed.ExitCode, 1) << args[0] << ": " << closed.Err;
        EXPECT_TRUE(Contains(closed.Err, "Bad file descriptor")) << args[0] << ": " << closed.Err;
    }
}

TEST_F(UserFiles, ACommandWithNothingToWriteLeavesTheTargetAndSaysSo) {
    dir_.Write("film.srt", std::string("alt"));
    const auto file = RunCli({"subtitles", "--page", "100", "-o", File("film.srt"), File("tv.ts")});
    EXPECT_EQ(file.ExitCode, 1);
    EXPECT_TRUE(Contains(file.Err, "Seite 100 enthält keine Untertitel")) << file.Err;
    // Page 100 has no subtitles, so the existing film.srt keeps its old text instead of being
    // emptied.
    EXPECT_EQ(Text(File("film.srt")), "alt");

    const auto printed = RunCli({"subtitles", "--page", "100", File("tv.ts")});
    EXPECT_EQ(printed.ExitCode, 1);
    EXPECT_TRUE(Contains(printed.Err, "Seite 100 enthält keine Untertitel")) << printed.Err;
    // Without -o the same failure prints nothing on standard output.
    EXPECT_EQ(printed.Out, "");
}

TEST_F(UserFiles, SubtitlesReadTheStreamOfTheRecordingAFileNames) {
    const auto teletext = RunCli({"teletext", "--list", File("tv.eit")});
    const auto subtitles = RunCli({"subtitles", "--list", File("tv.eit")});
    ASSERT_EQ(teletext.ExitCode, 0) << teletext.Err;
    ASSERT_EQ(subtitles.ExitCode, 0) << subtitles.Err;
    // subtitles --list starts with the bare PID line, while the teletext listing may add a marker
    // after the PID, so only its prefix is checked.
    EXPECT_TRUE(subtitles.Out.starts_with("PID 512\n")) << subtitles.Out;
    EXPECT_TRUE(teletext.Out.starts_with("PID 512")) << teletext.Out;
}

}  // namespace
}  // namespace vudodu
