// vudodu-cli preview, run as a user runs it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "display/header_groups.h"
#include "display/preview_bitmap.h"
#include "platform/files.h"
#include "recinfo/recinfo_object.h"
#include "sample_recordings.h"
#include "support/temp_dir.h"

namespace vudodu {
namespace {

using testing::RunCli;
using testing::TempDir;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PreviewCommand, WritesTheHeadersImagesAsTheWindowShowsThem) {
    TempDir dir;
    samplegen::SampleHeader header = samplegen::MakeSample(recinfo::rkQuenWend, recinfo::tkCable);
    // Two preview images, so that --save can address image 2 and --all writes two files.
    header.Previews.resize(2);
    const auto written = samplegen::WriteRecording(dir.Path(), "film", header);
    recinfo::TRecInfoObject object(written.RecordingName);
    // Load yields a false value when loading succeeded; the loaded object gives the reference
    // images, computed in this process as the window would show them.
    ASSERT_FALSE(object.Load());
    const auto images = display::PreviewImages(object);
    ASSERT_EQ(images.size(), 2u);

    // Image numbers count from 1, so --save 2 must write exactly the bitmap bytes of images[1].
    const auto one = RunCli({"preview", "--save", "2", dir.File("zwei.bmp"), written.RecordingName});
    EXPECT_EQ(one.ExitCode, 0) << one.Err;
    EXPECT_EQ(testing::ReadFile(dir.File("zwei.bmp")), display::PreviewBitmapBytes(images[1]));

    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("bilder")));
    // Given one of the recording's files rather than its name, --all still names each image after
    // the recording: film-1.bmp and film-2.bmp.
    const auto all = RunCli({"preview", "--all", dir.File("bilder"), written.Files.front()});
    EXPECT_EQ(all.ExitCode, 0) << all.Err;
    EXPECT_EQ(testing::FolderNames(dir.File("bilder")), (std::vector<std::string>{"film-1.bmp", "film-2.bmp"}));
    EXPECT_EQ(testing::ReadFile(dir.File("bilder/film-1.bmp")), display::PreviewBitmapBytes(images[0]));

    // Image 3 of a two-image header is a file error: exit 1, and no file is left behind. Number 5
    // is refused as a usage error, as is preview with neither --save nor --all.
    const auto beyond = RunCli({"preview", "--save", "3", dir.File("drei.bmp"), written.RecordingName});
    EXPECT_EQ(beyond.ExitCode, 1);
    EXPECT_TRUE(Contains(beyond.Err, "not image 3")) << beyond.Err;
    EXPECT_FALSE(platform::IsRegularFile(dir.File("drei.bmp")));
    EXPECT_EQ(RunCli({"preview", "--save", "5", dir.File("x.bmp"), written.RecordingName}).ExitCode, 2);
    EXPECT_EQ(RunCli({"preview", written.RecordingName}).ExitCode, 2);
}

}  // namespace
}  // namespace vudodu
