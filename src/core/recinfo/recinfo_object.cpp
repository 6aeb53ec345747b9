/*
 * Loads one recording's header in a fixed order: DetectKinds picks the header file and candidate
 * kinds, ReadHeader fills the buffer, and MapHeader maps it into areas_ or, failing that, hands it
 * to the event-file mapper. LoadWith runs every step each time, so an object can be loaded again.
 * Area, Data and Save all work on that one buffer through areas_.
 */
#include "recinfo/recinfo_object.h"

#include <algorithm>
#include <limits>

#include "platform/file_reader.h"
#include "platform/files.h"
#include "platform/text_case.h"
#include "recinfo/header_layouts.h"

namespace vudodu::recinfo {

using platform::EqualsIgnoringCase;

TRecInfoObject::TRecInfoObject(std::string fileName) : fileName_(std::move(fileName)) {}

std::error_code TRecInfoObject::Load() { return LoadWith(FindCompanions(fileName_)); }

std::error_code TRecInfoObject::Load(FolderListings& listings) { return LoadWith(listings.Companions(fileName_)); }

std::error_code TRecInfoObject::LoadWith(CompanionList companions) {
    // Reset here because MapHeader sets headerSize_ only when a receiver layout maps; an event
    // file or a failed map leaves it zero, which Save treats as nothing to write.
    headerSize_ = 0;
    DetectKinds(std::move(companions));
    const std::error_code error = ReadHeader();
    MapHeader();
    return error;
}

void TRecInfoObject::DetectKinds(CompanionList companions) {
    companions_ = std::move(companions);
    // With no companions the given name stands alone, with LastWrite 0, so the loop below still
    // classifies it.
    if (companions_.empty()) companions_.push_back({fileName_, 0});
    recordingFileName_.clear();
    headerFileName_.clear();
    // A later companion overrides an earlier one, so with several header files the last listed
    // decides. Example: film.rec and film.rec.inf give recording film.rec, header film.rec.inf and
    // kinds {rkQuenWend}.
    for (const Companion& companion : companions_) {
        const std::string extension = CompoundExtension(companion.Path);
        if (IsRecordingExtension(extension)) {
            recordingFileName_ = companion.Path;
        } else if (EqualsIgnoringCase(extension, ".add")) {
            headerFileName_ = companion.Path;
            kinds_ = {rkTavi};
        } else if (EqualsIgnoringCase(extension, ".eit")) {
            headerFileName_ = companion.Path;
            kinds_ = {rkEnigma};
        } else if (EqualsIgnoringCase(LastExtension(companion.Path), ".inf")) {
            headerFileName_ = companion.Path;
            kinds_ = {rkQuenWend};
        }
    }
    // Without a header file, a recording file is read as its own header with the two Lumo kinds;
    // with neither, the given file is tried against every kind.
    if (headerFileName_.empty()) {
        if (!recordingFileName_.empty()) {
            headerFileName_ = recordingFileName_;
            kinds_ = {rkLumoA, rkLumoB};
        } else {
            headerFileName_ = fileName_;
            kinds_ = TRecInfoKinds::All();
        }
    }
    if (recordingFileName_.empty()) recordingFileName_ = fileName_;
}

std::error_code TRecInfoObject::ReadHeader() {
    // A header that can no longer be read shows nothing rather than the
    // previous one: the read size drops to zero and the map stays empty.
    readSize_ = 0;
    const auto size = platform::FileSize(headerFileName_);
    if (!size || *size == 0) return {};
    const auto need = static_cast<std::size_t>(ReadSizeFor(kinds_));
    // The buffer only grows, so a reload keeps its capacity; the fill below clears what the read
    // leaves.
    if (buffer_.size() < need) buffer_.assign(need, 0);
    const std::size_t available =
        static_cast<std::size_t>(std::min<std::uint64_t>(*size, std::numeric_limits<std::int32_t>::max()));
    const std::size_t want = std::min(available, need);

    std::error_code error;
    const auto got = platform::ReadFileStart(headerFileName_, std::span(buffer_).first(want), error);
    const std::size_t read = got.value_or(0);
    // Zeroing from the bytes read up to need keeps a short file, or a failed read, from showing
    // bytes of an earlier header.
    std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(read),
              buffer_.begin() + static_cast<std::ptrdiff_t>(need), std::uint8_t{0});
    readSize_ = static_cast<std::int32_t>(read);
    return error;
}

void TRecInfoObject::MapHeader() {
    // Cleared first so that a header that no longer maps shows no fields of the previous one.
    isEnigma_ = false;
    areas_ = {};
    if (readSize_ == 0) return;
    const std::optional<MappedHeader> mapped = MapReceiverHeader(buffer_, kinds_);
    if (!mapped) {
        if (kinds_.Contains(rkEnigma))
            isEnigma_ = enigma_.Map(std::span(buffer_).first(static_cast<std::size_t>(readSize_)));
        return;
    }
    areas_ = mapped->Areas;
    headerSize_ = mapped->HeaderSize;
}

std::optional<TRecInfoKind> TRecInfoObject::MappedKind() const {
    if (isEnigma_) return rkEnigma;
    if (areas_.IsEmpty()) return std::nullopt;
    if (areas_.TaviLayout) return rkTavi;
    if (!areas_.ClassicLayout) return rkQuenWend;
    // Among the classic layouts, a 24-byte service name area tells rkLumoA from rkLumoB.
    return areas_.ServiceNameArea.Length == 24 ? rkLumoA : rkLumoB;
}

std::vector<std::uint8_t> TRecInfoObject::ReadPreviewArea(std::error_code& error) const {
    error.clear();
    const AreaRef& area = areas_.PreviewArea;
    if (area.IsNull()) return {};
    platform::FileReader reader;
    std::vector<std::uint8_t> bytes(area.Length, 0);
    if (!reader.Open(headerFileName_, error) || !reader.Seek(area.Offset, error)) return {};
    reader.Read(bytes, error);
    if (error) return {};
    return bytes;
}

SaveResult TRecInfoObject::Save() {
    if (areas_.IsEmpty() || headerSize_ <= 0) return {SaveStatus::NothingToWrite, {}, {}};
    if (!platform::IsRegularFile(headerFileName_)) return {SaveStatus::FileMissing, headerFileName_, {}};
    // Only bytes that were read from the file are written, so a file shorter than the header keeps
    // its length.
    const auto length = static_cast<std::size_t>(std::min(headerSize_, readSize_));
    // The bytes on disk now, to put back should the write stop half way.
    std::vector<std::uint8_t> old(length);
    std::error_code error;
    const std::optional<std::size_t> got = platform::ReadFileStart(headerFileName_, old, error);
    if (!got) return FailedSave(error);
    old.resize(*got);

    const bool swapped = areas_.Swapped;
    // SwapAreas runs before the write and again after it, whether or not the write succeeded, so
    // the buffer is left in the order its fields are read and changed in.
    if (swapped) SwapAreas(buffer_, areas_);
    const bool written = platform::WriteFileAt(headerFileName_, 0, std::span(buffer_).first(length), error);
    if (swapped) SwapAreas(buffer_, areas_);
    if (written) return {};
    std::error_code restoreError;
    // After a failed write the saved old bytes go back; if that fails too, the result is
    // PartlyWritten with the first error.
    if (!platform::WriteFileAt(headerFileName_, 0, old, restoreError))
        return {SaveStatus::PartlyWritten, headerFileName_, error};
    return FailedSave(error);
}

SaveResult TRecInfoObject::FailedSave(std::error_code error) const {
    return {error == std::errc::no_such_file_or_directory ? SaveStatus::FileMissing : SaveStatus::Failed,
            headerFileName_, error};
}

std::span<std::uint8_t> TRecInfoObject::Area(const AreaRef& area) {
    // An area ending beyond the buffer, such as the preview area of a Quen/Wend header, yields an
    // empty span, as does a null area.
    if (area.IsNull() || area.End() > buffer_.size()) return {};
    return std::span(buffer_).subspan(area.Offset, area.Length);
}

std::span<const std::uint8_t> TRecInfoObject::Area(const AreaRef& area) const {
    if (area.IsNull() || area.End() > buffer_.size()) return {};
    return std::span(buffer_).subspan(area.Offset, area.Length);
}

}  // namespace vudodu::recinfo
