/*
 * Checks TRecInfoObject, which picks a recording's header file from its companions and reads a
 * buffer sized for every kind that file could hold. It maps the buffer as one of those kinds and
 * saves it back in place. Load chooses the header file and candidate kinds from the companion
 * names, falling back to the recording itself; the areas, header size and capacity follow from
 * what was read. Save writes only buffered header bytes, keeps the file length and Quen/Wend
 * previews, returns Lumo fields to file order and reports failures in a SaveResult.
 */
#include <algorithm>
#include <cstdio>
#include "recinfo/recinfo_object.h"

#include <gtest/gtest.h>

#include "base/bytes.h"
#include "platform/files.h"
#include "sample_recordings.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace vudodu::recinfo {
namespace {

using samplegen::BuildHeader;
using samplegen::Bytes;
using samplegen::MakeSample;
using vudodu::testing::FolderNames;
using vudodu::testing::ReadFile;
using vudodu::testing::TempDir;

// With no sidecar, the stream file itself is tried as both Lumo versions. The read covers the
// largest Lumo A header, the extended terrestrial one in the layout table, while the satellite
// sample maps to 3708.
TEST(TRecInfoObject, LumoRecordingWithoutSidecarsIsTriedAsLumoOnly) {
    TempDir dir;
    const auto written = samplegen::WriteRecording(dir.Path(), "film", MakeSample(rkLumoA, tkSat));
    TRecInfoObject object(written.RecordingName);
    ASSERT_FALSE(object.Load());
    EXPECT_EQ(object.Kinds(), (TRecInfoKinds{rkLumoA, rkLumoB}));
    EXPECT_EQ(object.HeaderFileName(), dir.File("film.rec"));
    EXPECT_EQ(object.RecordingFileName(), dir.File("film.rec"));
    EXPECT_EQ(object.ReadSize(), 3716);  // the first 3716 bytes of the stream file
    EXPECT_EQ(object.MappedKind(), rkLumoA);
    EXPECT_EQ(object.HeaderSize(), 3708);
}

// film.add and film.rec.inf could each hold a header, and film.rec.inf is used. The kinds narrow
// to what that name allows, so the Tavi bytes in film.add are never tried.
TEST(TRecInfoObject, TheLastHeaderCompanionInTheListingWins) {
    TempDir dir;
    dir.Write("film.add", BuildHeader(MakeSample(rkTavi, tkSat)));
    dir.Write("film.rec.inf", BuildHeader(MakeSample(rkQuenWend, tkCable)));
    dir.Write("film.rec", samplegen::MakeTransportStream(4));
    TRecInfoObject object(dir.File("film.rec"));
    ASSERT_FALSE(object.Load());
    ASSERT_EQ(object.Companions().size(), 3u);
    EXPECT_EQ(object.HeaderFileName(), dir.File("film.rec.inf"));
    EXPECT_EQ(object.RecordingFileName(), dir.File("film.rec"));
    EXPECT_EQ(object.Kinds(), TRecInfoKinds{rkQuenWend});
    EXPECT_EQ(object.MappedKind(), rkQuenWend);
    EXPECT_EQ(object.Areas().TransponderKind, tkCable);
}

// An unknown extension gives no hint, so every kind is a candidate and the buffer is sized for the
// largest without its previews.
TEST(TRecInfoObject, AFileOfNoKnownNameIsTriedAsEveryKind) {
    TempDir dir;
    dir.Write("film.xyz", BuildHeader(MakeSample(rkQuenWend, tkTer)));
    TRecInfoObject object(dir.File("film.xyz"));
    ASSERT_FALSE(object.Load());
    EXPECT_EQ(object.Kinds(), TRecInfoKinds::All());
    EXPECT_EQ(object.HeaderFileName(), dir.File("film.xyz"));
    EXPECT_EQ(object.MappedKind(), rkQuenWend);
    // The largest candidate without the preview pictures, which stay in the file.
    EXPECT_EQ(object.Capacity(), KindSizes[rkQuenWend].Full - KindSizes[rkQuenWend].Previews);
}

// Thousands of listed recordings keep their objects: each holds its header
// in kilobytes, and the half megabyte of Quen/Wend pictures is read from the
// file only when asked for.
TEST(TRecInfoObject, AnObjectHoldsItsHeaderWithoutThePreviewPictures) {
    // Each kind's sample must map within 16 KiB, which the Quen/Wend previews alone would far
    // exceed.
    TempDir dir;
    for (const TRecInfoKind kind : {rkLumoA, rkLumoB, rkTavi, rkQuenWend}) {
        const auto written = samplegen::WriteRecording(dir.Path(), std::string(KindName(kind)), MakeSample(kind, tkSat));
        TRecInfoObject object(written.RecordingName);
        ASSERT_FALSE(object.Load());
        ASSERT_EQ(object.MappedKind(), kind);
        EXPECT_LE(object.Capacity(), 16 * 1024) << KindName(kind);
    }

    const Bytes file = ReadFile(dir.File("rkQuenWend.rec.inf"));
    TRecInfoObject object(dir.File("rkQuenWend.rec"));
    ASSERT_FALSE(object.Load());
    // HeaderSize still counts the previews, though the buffer stops before them.
    EXPECT_EQ(object.HeaderSize(), KindSizes[rkQuenWend].Full) << "the header is the whole layout still";
    const AreaRef previews = object.Areas().PreviewArea;
    EXPECT_TRUE(object.Area(previews).empty()) << "not in the buffer";
    std::error_code error;
    const Bytes read = object.ReadPreviewArea(error);
    EXPECT_FALSE(error);
    // The four-iterator equal also compares lengths, so the previews must run exactly to the end
    // of the file.
    EXPECT_TRUE(std::equal(read.begin(), read.end(), file.begin() + previews.Offset, file.end()));
    EXPECT_EQ(read.size(), previews.Length);

    // A file that ends before its pictures still maps; they read as zero.
    dir.Write("rkQuenWend.rec.inf", Bytes(file.begin(), file.begin() + previews.Offset + 100));
    // The cut file still maps because mapping needs only the bytes before the previews.
    // ReadPreviewArea fills whatever the file lacks with zeros up to the full Length.
    ASSERT_FALSE(object.Load());
    EXPECT_EQ(object.MappedKind(), rkQuenWend);
    const Bytes shortened = object.ReadPreviewArea(error);
    ASSERT_EQ(shortened.size(), previews.Length);
    EXPECT_TRUE(std::equal(shortened.begin(), shortened.begin() + 100, file.begin() + previews.Offset));
    EXPECT_TRUE(std::all_of(shortened.begin() + 100, shortened.end(), [](std::uint8_t b) { return b == 0; }));

    // Once the file is gone, the read returns nothing and reports the error instead.
    ASSERT_EQ(std::remove(dir.File("rkQuenWend.rec.inf").c_str()), 0);
    EXPECT_TRUE(object.ReadPreviewArea(error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

// Save writes back only the buffer, which ends before the previews, so the file differs from
// before in the one changed byte alone.
TEST(TRecInfoObject, SavingAQuenWendHeaderLeavesItsPicturesAsTheyAre) {
    TempDir dir;
    const auto written = samplegen::WriteRecording(dir.Path(), "film", MakeSample(rkQuenWend, tkCable));
    const Bytes before = ReadFile(dir.File("film.rec.inf"));
    TRecInfoObject object(written.RecordingName);
    ASSERT_FALSE(object.Load());
    object.Area(object.Areas().ServiceNameArea)[0] = 'X';
    ASSERT_TRUE(object.Save());
    Bytes expected = before;
    expected[object.Areas().ServiceNameArea.Offset] = 'X';
    EXPECT_EQ(ReadFile(dir.File("film.rec.inf")), expected);
}

// The 100 bytes hold 1 to 100, so byte 99 is 100 and every later byte must be the buffer's zero
// fill, not file data.
TEST(TRecInfoObject, ShortEmptyAndMissingHeaderFilesMapNothing) {
    TempDir dir;
    Bytes hundred = BuildHeader(MakeSample(rkTavi, tkSat));
    hundred.resize(100);
    for (std::size_t i = 0; i < hundred.size(); ++i) hundred[i] = static_cast<std::uint8_t>(i + 1);
    dir.Write("kurz.add", hundred);
    dir.Write("leer.add", Bytes{});

    TRecInfoObject shortHeader(dir.File("kurz.rec"));
    EXPECT_FALSE(shortHeader.Load());
    EXPECT_EQ(shortHeader.ReadSize(), 100);
    EXPECT_TRUE(shortHeader.Areas().IsEmpty());
    // ReadSize is what the file gave, not the buffer size. Too few bytes for any kind leave the
    // areas empty.
    EXPECT_FALSE(shortHeader.MappedKind());
    const auto buffer = shortHeader.Buffer();
    EXPECT_EQ(buffer[99], 100);
    EXPECT_TRUE(std::all_of(buffer.begin() + 100, buffer.end(), [](std::uint8_t b) { return b == 0; }));

    TRecInfoObject empty(dir.File("leer.rec"));
    EXPECT_FALSE(empty.Load());
    EXPECT_EQ(empty.ReadSize(), 0);
    EXPECT_TRUE(empty.Areas().IsEmpty());

    // A missing header falls back to the recording name. Save then fails and creates nothing, so
    // only the two written files remain.
    TRecInfoObject missing(dir.File("fehlt.rec"));
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.HeaderFileName(), dir.File("fehlt.rec"));
    EXPECT_TRUE(missing.Areas().IsEmpty());
    EXPECT_FALSE(missing.Save());
    EXPECT_TRUE(FolderNames(dir.Path()) == (std::vector<std::string>{"kurz.add", "leer.add"}));
}

// A second Load on the same object drops the old mapping when the header turns empty but reuses
// the buffer. Once the file is deleted, the header name falls back to the recording.
TEST(TRecInfoObject, AHeaderThatVanishesShowsNothingOnTheNextLoad) {
    TempDir dir;
    const auto written = samplegen::WriteRecording(dir.Path(), "film", MakeSample(rkQuenWend, tkSat));
    TRecInfoObject object(written.RecordingName);
    ASSERT_FALSE(object.Load());
    ASSERT_TRUE(object.MappedKind());
    const std::int32_t capacity = object.Capacity();

    dir.Write("film.rec.inf", Bytes{});
    object.Load();
    EXPECT_TRUE(object.Areas().IsEmpty());
    EXPECT_EQ(object.Capacity(), capacity);  // the buffer is reused

    ASSERT_EQ(std::remove(dir.File("film.rec.inf").c_str()), 0);
    object.Load();
    EXPECT_TRUE(object.Areas().IsEmpty());
    EXPECT_EQ(object.HeaderFileName(), dir.File("film.rec"));
}

TEST(TRecInfoObject, DamagedTransponderMapsNothing) {
    TempDir dir;
    auto header = MakeSample(rkLumoB, tkCable);
    Bytes bytes = BuildHeader(header);
    bytes[samplegen::TransponderOffset(header) + 4] = 0xFF;  // symbol rate out of every range
    bytes[samplegen::TransponderOffset(header) + 5] = 0xFF;
    dir.Write("film.rec", bytes);
    TRecInfoObject object(dir.File("film.rec"));
    // With no transponder kind, no layout maps, so HeaderSize stays 0.
    object.Load();
    EXPECT_FALSE(object.MappedKind());
    EXPECT_EQ(object.HeaderSize(), 0);
}

// Lumo headers sit at the start of the stream file and stay swapped to host order while loaded.
TEST(TRecInfoObject, SaveWritesLumoInPlaceAndKeepsTheStream) {
    TempDir dir;
    const auto written = samplegen::WriteRecording(dir.Path(), "film", MakeSample(rkLumoB, tkSat));
    const Bytes before = ReadFile(written.RecordingName);

    TRecInfoObject object(written.RecordingName);
    ASSERT_FALSE(object.Load());
    ASSERT_TRUE(object.Areas().Swapped);
    auto event = object.Area(object.Areas().EventArea);
    // Edits go into the buffer in host little-endian order. Save must swap them to big-endian for
    // the file and swap back afterwards.
    ByteWriter(event.subspan(4), Endian::Little).U32(0x00ABCDEF);  // event id, host order
    ASSERT_TRUE(object.Save());
    EXPECT_TRUE(object.Areas().Swapped);  // host order again after writing

    const Bytes after = ReadFile(written.RecordingName);
    ASSERT_EQ(after.size(), before.size());
    const std::size_t eventId = object.Areas().EventArea.Offset + 4;
    EXPECT_EQ(ByteReader(after, Endian::Big).U32At(eventId), 0x00ABCDEFu);  // file order
    // Only the four event id bytes may differ; everything else, the stream data included, must
    // stay.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < eventId || i >= eventId + 4) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }

    // If Save left the buffer in file order, this second save would swap again and write different
    // bytes.
    ASSERT_TRUE(object.Save());  // a second save writes the same bytes
    EXPECT_EQ(ReadFile(written.RecordingName), after);

    TRecInfoObject reloaded(written.RecordingName);
    reloaded.Load();
    EXPECT_EQ(ByteReader(reloaded.Area(reloaded.Areas().EventArea), Endian::Little).U32At(4), 0x00ABCDEFu);
}

TEST(TRecInfoObject, AFailedSaveLeavesTheFileWithItsLengthAndOldBytesOrSaysItCouldNot) {
    using platform::WriteCall;
    using platform::WriteFault;
    using vudodu::testing::ScopedWriteFaults;
    // Each case injects write faults. Status and Unchanged give the expected result and whether
    // the file must still match its old bytes.
    struct Case {
        const char* What;
        std::error_code Error;
        bool HalfWay;      // the write puts the changed bytes down before it fails
        bool RestoreFails;
        SaveStatus Status;
        bool Unchanged;
    };
    const Case cases[] = {
        {"disk full at once", vudodu::testing::DiskFull(), false, false, SaveStatus::Failed, true},
        {"access denied", vudodu::testing::AccessDenied(), false, false, SaveStatus::Failed, true},
        {"file vanished", vudodu::testing::Vanished(), false, false, SaveStatus::FileMissing, true},
        {"disk full half way, old bytes put back", vudodu::testing::DiskFull(), true, false, SaveStatus::Failed, true},
        {"half way, and putting back fails too", vudodu::testing::DiskFull(), true, true, SaveStatus::PartlyWritten,
         false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto written = samplegen::WriteRecording(dir.Path(), "film", MakeSample(rkLumoB, tkSat));
        const Bytes before = ReadFile(written.RecordingName);
        TRecInfoObject object(written.RecordingName);
        ASSERT_FALSE(object.Load());
        const AreaRef changed = object.Areas().ServiceNameArea;
        std::fill_n(object.Area(changed).begin(), 4, 'X');
        // The fault fails the first write with c.Error. With HalfWay, bytes up to the end of the
        // changed area get through first, so the file is already changed when the failure comes.
        std::vector<WriteFault> faults = {{WriteCall::Write, 1, c.Error, false, c.HalfWay ? changed.End() : 0}};
        // The second write is the one that puts the old bytes back. Failing it too leaves the
        // changed bytes in the file, reported as PartlyWritten.
        if (c.RestoreFails) faults.push_back({WriteCall::Write, 2, vudodu::testing::AccessDenied()});
        SaveResult result;
        {
            const ScopedWriteFaults scoped(faults);
            result = object.Save();
        }
        EXPECT_EQ(result.Status, c.Status) << c.What;
        EXPECT_EQ(result.File, written.RecordingName) << c.What;
        EXPECT_EQ(result.Error, c.Error) << c.What;
        const Bytes after = ReadFile(written.RecordingName);
        // In every case the file keeps its length; only the last case leaves changed bytes.
        EXPECT_EQ(after.size(), before.size()) << c.What;
        EXPECT_EQ(after == before, c.Unchanged) << c.What;
    }
}

TEST(TRecInfoObject, SaveKeepsTheLengthOfSidecarFiles) {
    TempDir dir;
    Bytes bytes = BuildHeader(MakeSample(rkTavi, tkCable));
    // The 50 bytes of 0xEE past the header must survive the save, so Save must not truncate the
    // file to the header.
    bytes.resize(bytes.size() + 50, 0xEE);  // a longer file than the header
    dir.Write("film.add", bytes);
    TRecInfoObject object(dir.File("film.rec"));
    ASSERT_FALSE(object.Load());
    object.Area(object.Areas().ServiceNameArea)[0] = 'X';
    ASSERT_TRUE(object.Save());
    const Bytes after = ReadFile(dir.File("film.add"));
    ASSERT_EQ(after.size(), bytes.size());
    EXPECT_EQ(after[object.Areas().ServiceNameArea.Offset], 'X');
    EXPECT_EQ(after.back(), 0xEE);
}

// Save must not recreate a header file that vanished after Load; it reports FileMissing instead.
TEST(TRecInfoObject, SaveOfAVanishedFileCreatesNothing) {
    TempDir dir;
    dir.Write("film.rec.inf", BuildHeader(MakeSample(rkQuenWend, tkSat)));
    TRecInfoObject object(dir.File("film.rec"));
    ASSERT_FALSE(object.Load());
    ASSERT_EQ(std::remove(dir.File("film.rec.inf").c_str()), 0);
    const auto result = object.Save();
    EXPECT_EQ(result.Status, SaveStatus::FileMissing);
    EXPECT_TRUE(FolderNames(dir.Path()).empty());
}

}  // namespace
}  // namespace vudodu::recinfo
