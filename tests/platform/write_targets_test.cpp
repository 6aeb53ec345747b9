// What a write meets besides a regular file, on Linux: the inputs of the
// work under another name, pipes, devices, folders and symbolic links, and
// the user's Ctrl+C in the middle of it. Reading refuses what is no file.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/file_errors.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "platform/input_files.h"
#include "platform/terminal.h"
#include "support/temp_dir.h"

namespace vudodu::platform {
namespace {

using vudodu::testing::FolderNames;
using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

// Every writer writes these bytes, so a target reading "neu" got the write.
const std::vector<std::uint8_t> kNew = {'n', 'e', 'u'};

// On the pipe's second name this blocks until the writing side closes, which is why it runs on a
// thread of its own below.
std::string Text(const std::string& path) {
    const auto bytes = ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// Both ways of writing a whole file: from bytes, and by a writer that fills a file name.
struct Writer {
    const char* Name;
    std::function<bool(const std::string&, std::error_code&)> Write;
};

// The second writer gets a temporary name from WriteFileThrough, fills it with kNew and returns
// that write's error. Both writers must refuse, follow and fail alike in every test below.
std::vector<Writer> Writers() {
    return {{"WriteWholeFile", [](const std::string& path, std::error_code& error) { return WriteWholeFile(path, kNew, error); }},
            {"WriteFileThrough", [](const std::string& path, std::error_code& error) {
                 return WriteFileThrough(
                     path,
                     [](const std::string& temporary) {
                         std::error_code inner;
                         WriteWholeFile(temporary, kNew, inner);
                         return inner;
                     },
                     error);
             }}};
}

TEST(ProtectedInputs, NoWriteReplacesAnInputUnderAnyOfItsNames) {
    for (const Writer& writer : Writers()) {
        TempDir dir;
        const std::string input = dir.Write("film.rec", std::string("aufnahme"));
        ASSERT_EQ(::symlink(input.c_str(), dir.File("verweis.txt").c_str()), 0);
        ASSERT_EQ(::link(input.c_str(), dir.File("zweiter-name.txt").c_str()), 0);
        ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("sub")));
        InputFiles inputs;
        inputs.Add(input);
        inputs.Add(dir.File("fehlt.rec"));  // names nothing: nothing to protect
        {
            // While protect lives, every name that reaches film.rec counts as the input: its path,
            // a path through sub/.., a symbolic link and a second hard link.
            const ProtectedInputs protect(inputs);
            for (const std::string& output : {input, dir.File("sub/../film.rec"), dir.File("verweis.txt"),
                                              dir.File("zweiter-name.txt")}) {
                // Find gives the input's path as it was added, whichever name the output uses.
                const std::optional<InputFile> found = protect.Files().Find(output);
                ASSERT_TRUE(found) << output;
                EXPECT_EQ(found->Path, input) << output;
                std::error_code error;
                EXPECT_FALSE(writer.Write(output, error)) << writer.Name << " " << output;
                EXPECT_EQ(error, make_error_code(FileRefusal::OutputIsInput)) << writer.Name << " " << output;
            }
            // After all four refusals the input still holds its text.
            EXPECT_EQ(Text(input), "aufnahme") << writer.Name;
            std::error_code error;
            // The protection was built while fehlt.rec did not exist, so a write that creates it
            // goes through.
            EXPECT_TRUE(writer.Write(dir.File("fehlt.rec"), error)) << writer.Name << ": " << error.message();
        }
        std::error_code error;
        EXPECT_TRUE(writer.Write(input, error)) << writer.Name << ": the protection ends with its scope";
    }
}

TEST(WriteTargets, ASymbolicLinkIsFollowedAndStaysALink) {
    for (const Writer& writer : Writers()) {
        TempDir dir;
        ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("ziel")));
        const std::string file = dir.Write("ziel/liste.txt", std::string("alt"));
        // A relative target, read from the link's own folder.
        ASSERT_EQ(::symlink("ziel/liste.txt", dir.File("verweis.txt").c_str()), 0);
        ASSERT_EQ(::symlink("ziel/neu.txt", dir.File("offen.txt").c_str()), 0);  // leads to no file yet
        std::error_code error;
        // verweis.txt leads to an existing file, offen.txt to one that does not exist yet; both
        // writes go through the links.
        ASSERT_TRUE(writer.Write(dir.File("verweis.txt"), error)) << writer.Name << ": " << error.message();
        ASSERT_TRUE(writer.Write(dir.File("offen.txt"), error)) << writer.Name << ": " << error.message();
        struct stat st {};
        ASSERT_EQ(::lstat(dir.File("verweis.txt").c_str(), &st), 0);
        // lstat looks at the link itself: the write replaced the file behind it, not the link.
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << writer.Name;
        ASSERT_EQ(::lstat(dir.File("offen.txt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << writer.Name;
        EXPECT_EQ(Text(file), "neu") << writer.Name;
        EXPECT_EQ(Text(dir.File("ziel/neu.txt")), "neu") << writer.Name;
        // Only the two targets are in ziel, so no temporary file was left next to them.
        EXPECT_EQ(FolderNames(dir.File("ziel")), (std::vector<std::string>{"liste.txt", "neu.txt"})) << writer.Name;
    }
}

TEST(WriteTargets, PipesAndDevicesAreWrittenDirectlyAndFoldersRefused) {
    for (const Writer& writer : Writers()) {
        TempDir dir;
        const std::string fifo = dir.File("pipe");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The reader reads the pipe under a second name, which a write that
        // wrongly put a file in the pipe's place would not reach.
        const std::string reading = dir.File("pipe-link");
        // A hard link to a FIFO is the same pipe under a second name.
        ASSERT_EQ(::link(fifo.c_str(), reading.c_str()), 0);
        // Opening a pipe to read blocks until a writer opens it, so the reader runs on its own
        // thread.
        auto received = std::async(std::launch::async, [&] { return Text(reading); });
        std::error_code error;
        bool written = false;
        // The reader may not have opened the pipe yet: a write without one fails at once.
        for (int attempt = 0; attempt < 500 && !written; ++attempt) {
            written = writer.Write(fifo, error);
            if (!written) ::usleep(10000);
        }
        struct stat st {};
        // The pipe is still a pipe: it was written into, not replaced by a file.
        ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << writer.Name;
        // If the reader is still blocked after 10 seconds, opening and closing the pipe for
        // writing frees it, so received.get() below returns instead of hanging.
        if (received.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            ::close(::open(reading.c_str(), O_WRONLY));  // nothing came: the reader is let go
        EXPECT_TRUE(written) << writer.Name << ": " << error.message();
        EXPECT_EQ(received.get(), "neu") << writer.Name;

        // With the reader gone, the write fails at once with ENXIO instead of blocking on the
        // open.
        EXPECT_FALSE(writer.Write(fifo, error)) << writer.Name << ": no reader, no waiting";
        EXPECT_EQ(error, std::errc::no_such_device_or_address) << writer.Name;

        TempDir devices;
        const std::string null = vudodu::testing::DeviceForWriting(devices, "/dev/null");
        // A write to the null device succeeds and leaves it a character device.
        EXPECT_TRUE(writer.Write(null, error)) << writer.Name << ": " << error.message();
        ASSERT_EQ(::stat(null.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        const std::string full = vudodu::testing::DeviceForWriting(devices, "/dev/full");
        // The full device is checked only where it can be opened for writing; there every write
        // fails with ENOSPC, and the device is kept.
        if (::access(full.c_str(), W_OK) == 0) {
            EXPECT_FALSE(writer.Write(full, error)) << writer.Name;
            EXPECT_EQ(error, std::errc::no_space_on_device) << writer.Name;
            ASSERT_EQ(::stat(full.c_str(), &st), 0);
            EXPECT_TRUE(S_ISCHR(st.st_mode));
        }
        // A folder as target is refused with EISDIR.
        EXPECT_FALSE(writer.Write(dir.Path(), error)) << writer.Name;
        EXPECT_EQ(error, std::errc::is_a_directory) << writer.Name;
        EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"pipe", "pipe-link"}))
            << writer.Name << ": no temporary left";
    }
}

TEST(ReadingInputs, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempDir dir;
    // Opening a FIFO to read would block with no writer, and /dev/zero never ends, so both must be
    // refused before any reading.
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::error_code notRegular = make_error_code(FileRefusal::NotRegularFile);
    // Each of the three ways in, whole file, file start and FileReader, refuses with the same
    // error.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        std::error_code error;
        EXPECT_FALSE(ReadWholeFile(path, 1 << 20, error)) << path;
        EXPECT_EQ(error, notRegular) << path;
        std::uint8_t start[16];
        EXPECT_FALSE(ReadFileStart(path, start, error)) << path;
        EXPECT_EQ(error, notRegular) << path;
        FileReader reader;
        EXPECT_FALSE(reader.Open(path, error)) << path;
        EXPECT_EQ(error, notRegular) << path;
    }
    // The error's message is German text.
    EXPECT_EQ(ErrorText(notRegular), "keine gewöhnliche Datei");
}

// The child writes through a writer that is ended by the signal while its
// temporary file exists; the folder must not keep it.
TEST(WriteTargets, AWriteEndedByASignalLeavesNoTemporaryFile) {
    for (const int number : {SIGINT, SIGTERM}) {
        TempDir dir;
        const std::string target = dir.Write("film.srt", std::string("alt"));
        // The child writes, so the signal ends only the child; the parent checks what the folder
        // holds afterwards.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::error_code error;
            WriteFileThrough(
                target,
                [number](const std::string& temporary) {
                    std::error_code inner;
                    WriteWholeFile(temporary, kNew, inner);
                    ::raise(number);
                    return inner;
                },
                error);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << "signal " << number;
        // Only the target is left: the temporary file is gone although the write never finished.
        EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"film.srt"}) << "signal " << number;
        // The target keeps its old content, since the write was ended before it replaced it.
        EXPECT_EQ(Text(target), "alt");
    }
}

// A program started with its standard output closed must not print into the
// next file it opens, which would get the output's number.
TEST(StandardStreams, AClosedOutputIsHeldSoThatNoFileTakesItsPlace) {
    TempDir dir;
    const std::string file = dir.File("neu.txt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(STDOUT_FILENO);
        HoldClosedStandardStreams();
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0600);
        // apart means the new file did not get descriptor 1.
        const bool apart = fd != STDOUT_FILENO;
        // A write to standard output must fail rather than reach any file.
        const bool failing = ::write(STDOUT_FILENO, "x", 1) < 0;
        ::_exit(apart && failing ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Nothing was printed into the file.
    EXPECT_EQ(Text(file), "");
}

}  // namespace
}  // namespace vudodu::platform
