#pragma once
// One recording of the file list: finds the recording's files, chooses the
// header file and the candidate kinds, reads the header into one buffer,
// recognises its layout and publishes the area map through which every field
// is read and changed. Values are never interpreted here.
//
// An archive lists thousands of recordings, so an object holds what its
// header needs and no more: the buffer is as large as the candidate layouts
// ask for, and the preview pictures of a Quen/Wend header (nearly all of its
// half megabyte) stay in the file until they are shown (ReadPreviewArea).

#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "base/save_result.h"
#include "recinfo/areas.h"
#include "recinfo/enigma_layout.h"
#include "recinfo/folder_listings.h"
#include "recinfo/kinds.h"
#include "recinfo/recinfo_data.h"
#include "recinfo/recording_names.h"

namespace vudodu::recinfo {

class TRecInfoObject {
public:
    explicit TRecInfoObject(std::string fileName);
    TRecInfoObject(const TRecInfoObject&) = delete;
    TRecInfoObject& operator=(const TRecInfoObject&) = delete;

    // Detects the kinds, reads the header and maps it. Returns the system's
    // error when the header file exists but cannot be read; the area map is
    // empty then. A missing or empty header file is no error: nothing maps.
    std::error_code Load();
    // The same with the companions taken from the listings of a batch, so
    // that a folder of thousands of recordings is listed once, not once for
    // each of them.
    std::error_code Load(FolderListings& listings);

    // Writes the mapped header back in place at offset 0. The file keeps its
    // length and every byte behind the header; the preview pictures of a
    // Quen/Wend header, which nothing changes, are not written either.
    // NothingToWrite when nothing is mapped. A write that fails part way is
    // undone: the file keeps its old bytes (Failed), or says it could not
    // (PartlyWritten).
    SaveResult Save();

    const std::string& FileName() const { return fileName_; }
    const CompanionList& Companions() const { return companions_; }
    const std::string& RecordingFileName() const { return recordingFileName_; }
    const std::string& HeaderFileName() const { return headerFileName_; }
    TRecInfoKinds Kinds() const { return kinds_; }
    bool IsEnigma() const { return isEnigma_; }
    std::int32_t ReadSize() const { return readSize_; }
    std::int32_t HeaderSize() const { return headerSize_; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(buffer_.size()); }
    const TRecInfoAreas& Areas() const { return areas_; }
    // The kind whose layout mapped, or none.
    std::optional<TRecInfoKind> MappedKind() const;

    // The preview area of the mapped header (PreviewArea), read from the
    // header file; bytes beyond the file's end are zero. Empty for a header
    // without one, and when the file cannot be read (error says why).
    std::vector<std::uint8_t> ReadPreviewArea(std::error_code& error) const;

    std::span<const std::uint8_t> Buffer() const { return buffer_; }
    // The bytes of an area; empty for a null area and for the preview area,
    // which the buffer does not hold. Writable for callers that change fields
    // before Save.
    std::span<std::uint8_t> Area(const AreaRef& area);
    std::span<const std::uint8_t> Area(const AreaRef& area) const;

    // Event files (rkEnigma): the preset bits of the user's text mode, its
    // table and the user's table files are handed in before Load. After a
    // mapping, CurrentEvent is the file's first event, owned by EventTable
    // and valid until the next Load.
    void SetOverride(std::uint16_t flags, const dvb::TEncodingInformation* encoding,
                     dvb::TextContext* context = nullptr) {
        enigma_.OverrideFlags = flags;
        enigma_.OverrideEncoding = encoding;
        enigma_.OverrideContext = context;
    }
    std::uint16_t OverrideFlags() const { return enigma_.OverrideFlags; }
    const dvb::TEncodingInformation* OverrideEncoding() const { return enigma_.OverrideEncoding; }
    const ts::TEventObject* CurrentEvent() const { return isEnigma_ ? enigma_.CurrentEvent() : nullptr; }
    const ts::TEventInformationTable* EventTable() const { return enigma_.EventTable(); }

    // The service name as text.
    TRecInfoData& Data() { return data_; }
    const TRecInfoData& Data() const { return data_; }

private:
    SaveResult FailedSave(std::error_code error) const;
    std::error_code LoadWith(CompanionList companions);
    void DetectKinds(CompanionList companions);
    std::error_code ReadHeader();
    void MapHeader();

    std::vector<std::uint8_t> buffer_;
    std::string fileName_;
    CompanionList companions_;
    std::string recordingFileName_;
    std::string headerFileName_;
    TRecInfoKinds kinds_;
    bool isEnigma_ = false;
    std::int32_t readSize_ = 0;
    std::int32_t headerSize_ = 0;
    TRecInfoAreas areas_;
    EnigmaEventFile enigma_;
    TRecInfoData data_{*this};
};

}  // namespace vudodu::recinfo
