/*
 * Checks that TRecInfoData reads and writes the service name through the loaded header. The name
 * is decoded by its leading table selector, written back in that same table, and cut to fit its
 * field with a terminating zero. There is no name when no header was mapped. A Load that returns
 * false is the success case in these tests.
 */
#include "recinfo/recinfo_data.h"

#include <gtest/gtest.h>

#include "recinfo/recinfo_object.h"
#include "sample_recordings.h"
#include "support/temp_dir.h"

namespace vudodu::recinfo {
namespace {

using samplegen::DvbString;
using vudodu::testing::TempDir;

TEST(TRecInfoData, ReadsAndRewritesTheServiceNameInItsTable) {
    TempDir dir;
    auto header = samplegen::MakeSample(rkQuenWend, tkSat);
    header.ServiceName = DvbString("\x05" "T\xFC" "rk TV");  // ISO/IEC 8859-9
    samplegen::WriteRecording(dir.Path(), "film", header);
    TRecInfoObject object(dir.File("film.rec"));
    ASSERT_FALSE(object.Load());
    EXPECT_EQ(object.Data().GetServiceName(), u"Türk TV");

    // The new name is encoded in the table the field already named, and the selector byte stays in
    // front.
    ASSERT_TRUE(object.Data().SetServiceName(u"Şeker Kanal"));
    const auto field = object.Area(object.Areas().ServiceNameArea);
    EXPECT_EQ(field[0], 0x05);  // the selector of the table the field used
    EXPECT_EQ(field[1], 0xDE);  // Ş in ISO/IEC 8859-9
    ASSERT_TRUE(object.Save());

    TRecInfoObject reloaded(dir.File("film.rec"));
    reloaded.Load();
    EXPECT_EQ(reloaded.Data().GetServiceName(), u"Şeker Kanal");
    EXPECT_EQ(reloaded.Area(reloaded.Areas().ServiceNameArea)[24], 2);  // the video stream type stays
}

TEST(TRecInfoData, ANameLongerThanTheFieldIsCutAndTerminated) {
    TempDir dir;
    samplegen::WriteRecording(dir.Path(), "film", samplegen::MakeSample(rkLumoA, tkSat));
    TRecInfoObject object(dir.File("film.rec"));
    ASSERT_FALSE(object.Load());
    // The field takes 23 characters and a terminating zero, bytes 0 to 23, so a rename never
    // reaches byte 24.
    ASSERT_TRUE(object.Data().SetServiceName(u"Ein sehr langer Sendername, der nicht passt"));
    EXPECT_EQ(object.Data().GetServiceName(), u"Ein sehr langer Sendern");  // 23 bytes and the zero
}

// Without a mapped header, Get returns an empty name and Set refuses.
TEST(TRecInfoData, WithoutAHeaderThereIsNoName) {
    TempDir dir;
    TRecInfoObject object(dir.File("fehlt.rec"));
    object.Load();
    EXPECT_EQ(object.Data().GetServiceName(), u"");
    EXPECT_FALSE(object.Data().SetServiceName(u"x"));
}

}  // namespace
}  // namespace vudodu::recinfo
