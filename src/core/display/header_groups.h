#pragma once
// The groups filled from the receiver header's numeric areas: recording,
// service numbers, the three transponder pages, bookmarks and preview images.
// Each returns the cleared group when the area it shows is missing.

#include <span>
#include <system_error>

#include "display/display_options.h"
#include "display/recording_display.h"
#include "recinfo/recinfo_object.h"

namespace vudodu::display {

// The last-write time of a file (UTC, as stored), empty when it cannot be read.
std::u16string LastWriteTimeText(const std::string& path, const DisplayOptions& options);

FieldGroup FillRecordingGroup(const recinfo::TRecInfoObject& object, const DisplayOptions& options);
// Everything of "Sender" but the service name, which is decoded text.
FieldGroup FillServiceNumbers(const recinfo::TRecInfoObject& object);
FieldGroup FillSatGroup(const recinfo::TRecInfoObject& object);
FieldGroup FillCableGroup(const recinfo::TRecInfoObject& object, const DisplayOptions& options);
FieldGroup FillTerGroup(const recinfo::TRecInfoObject& object);
FieldGroup FillBookmarkGroup(const recinfo::TRecInfoObject& object);
// From the bytes of a header's preview area (TRecInfoObject::ReadPreviewArea;
// empty for a header without one).
FieldGroup FillPreviewInfoGroup(std::span<const std::uint8_t> previewArea);
std::vector<PreviewImage> PreviewImages(std::span<const std::uint8_t> previewArea);
// The pictures of a loaded recording, read from its header file now; error
// (if given) says why there are none when the file could not be read.
std::vector<PreviewImage> PreviewImages(const recinfo::TRecInfoObject& object, std::error_code* error = nullptr);

}  // namespace vudodu::display
