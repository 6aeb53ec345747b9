/*
 * Exercises TeBouquet: inserting service references, refusing ones it already owns, and writing
 * the bouquet file. Services are built as DVB references through Service() and read back as IDs
 * through ServiceIDs(). The written file is compared byte for byte, so these tests fix its CR LF
 * line ends and its field order.
 */
#include "channels/bouquet.h"

#include <gtest/gtest.h>

#include "base/utf.h"
#include "channel_fixtures.h"
#include "support/temp_dir.h"

namespace vudodu::channels {
namespace {

using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

std::unique_ptr<TeServiceReferenceDVB> Service(std::uint32_t serviceID) {
    auto reference = std::make_unique<TeServiceReferenceDVB>();
    reference->SetServiceType(1);
    reference->SetServiceID(serviceID);
    reference->SetNamespace(0xC00000);
    return reference;
}

// Data[1] is where SetServiceID puts the ID, as the expected orders below show.
std::vector<std::int32_t> ServiceIDs(const TeBouquet& bouquet) {
    std::vector<std::int32_t> ids;
    for (const auto& reference : bouquet.Services()) ids.push_back(reference->Data[1]);
    return ids;
}

TEST(Bouquet, AddServiceAppendsOrInsertsBeforeAReference) {
    TeBouquet bouquet;
    EXPECT_EQ(bouquet.AddService(Service(1)), 0);
    EXPECT_EQ(bouquet.AddService(Service(2)), 0);
    const TeServiceReference* second = bouquet.Services()[1].get();
    // Inserting before the second reference puts service 3 between 1 and 2, giving 1, 3, 2.
    EXPECT_EQ(bouquet.AddService(Service(3), second), 0);
    EXPECT_EQ(ServiceIDs(bouquet), (std::vector<std::int32_t>{1, 3, 2}));

    // A reference outside the bouquet, or one of type -1, appends.
    const auto outside = Service(9);
    EXPECT_EQ(bouquet.AddService(Service(4), outside.get()), 0);
    TeServiceReference* first = bouquet.Services()[0].get();
    first->RefType = -1;
    EXPECT_EQ(bouquet.AddService(Service(5), first), 0);
    EXPECT_EQ(ServiceIDs(bouquet), (std::vector<std::int32_t>{1, 3, 2, 4, 5}));
}

TEST(Bouquet, AddServiceRefusesAReferenceItAlreadyHolds) {
    TeBouquet bouquet;
    auto reference = Service(1);
    TeServiceReferenceDVB* held = reference.get();
    ASSERT_EQ(bouquet.AddService(std::move(reference)), 0);
    EXPECT_EQ(bouquet.AddService(std::unique_ptr<TeServiceReferenceDVB>(held)), -1);
    EXPECT_EQ(bouquet.AddService(nullptr), -1);
    ASSERT_EQ(bouquet.Services().size(), 1u);
    EXPECT_EQ(bouquet.Services()[0].get(), held);
    // An equal but different object is a service of its own.
    EXPECT_EQ(bouquet.AddService(Service(1)), 0);
    EXPECT_EQ(bouquet.Services().size(), 2u);
}

TEST(Bouquet, FileHoldsTheNameLineAndOneLinePerService) {
    TempDir dir;
    TeBouquet bouquet;
    bouquet.SetName("Favoriten (TV)");
    bouquet.SetFileName(dir.File("userbouquet.favourites.tv"));
    // The 100 bytes are longer than the saved text, so any of them left behind would show that the
    // file was only overwritten from its start.
    dir.Write("userbouquet.favourites.tv", std::string(100, 'x'));  // replaced, not overwritten in part
    // An empty sink: no message is expected here.
    ASSERT_EQ(bouquet.SaveToFile({}), 0);
    EXPECT_EQ(ReadFile(bouquet.FileName()), testing::Bytes("#NAME Favoriten (TV)\r\n"));

    bouquet.AddService(Service(0x2B66));
    bouquet.AddService(Service(0x2B67));
    ASSERT_EQ(bouquet.SaveToFile({}), 0);
    // Each service line follows the #NAME line. The service ID is in upper-case hex without
    // leading zeros (0x2B66 as 2B66), and so is the namespace (0xC00000 as C00000).
    EXPECT_EQ(ReadFile(bouquet.FileName()), testing::Bytes("#NAME Favoriten (TV)\r\n"
                                                           "#SERVICE 1:0:1:2B66:0:0:C00000:0:0:0:\r\n"
                                                           "#SERVICE 1:0:1:2B67:0:0:C00000:0:0:0:\r\n"));
}

TEST(Bouquet, AFailedWriteIsReportedAndReturnsMinusOne) {
    TempDir dir;
    TeBouquet bouquet;
    // The folder missing does not exist, so the write fails and the one error message names the
    // full path.
    bouquet.SetFileName(dir.File("missing/userbouquet.favourites.tv"));
    testing::Messages messages;
    EXPECT_EQ(bouquet.SaveToFile(messages.Sink()), -1);
    ASSERT_EQ(messages.All().size(), 1u);
    EXPECT_EQ(messages.All()[0].Level, MessageLevel::Error);
    EXPECT_EQ(messages.All()[0].Text, u"couldn't write file " + Utf8ToUtf16(bouquet.FileName()));
}

}  // namespace
}  // namespace vudodu::channels
