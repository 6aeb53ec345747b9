/*
 * Writes the header row and one recording as a worksheet row. WriteSpreadsheetRow fills the label
 * and file columns from the recording file name, then fills the service, event and extended
 * columns only when the loaded header has the matching area. The event cells are read at fixed
 * offsets of the event record and decoded with the options passed in.
 */
#include "export/spreadsheet_row.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/utf.h"
#include "dvb/dvb_text.h"
#include "export/export_text.h"
#include "platform/text_case.h"

namespace vudodu::exporting {
namespace {

// The event record: duration minutes (byte 2) and hours (byte 3), the name's
// length (byte 17), the name from byte 19, then the short description.
constexpr std::size_t kDurationMinutes = 2;
constexpr std::size_t kDurationHours = 3;
constexpr std::size_t kNameLength = 17;
constexpr std::size_t kNameStart = 19;
constexpr std::string_view kInfExtension = ".inf";

// An offset at or past the end gives an empty span, so a short record decodes to empty cells.
std::span<const std::uint8_t> Tail(std::span<const std::uint8_t> bytes, std::size_t from) {
    return from < bytes.size() ? bytes.subspan(from) : std::span<const std::uint8_t>();
}

void WriteEventCells(std::span<const std::uint8_t> event, Worksheet& sheet, std::size_t column, std::size_t row,
                     const dvb::TextOptions& options) {
    const ByteReader reader(event, Endian::Little);
    // Hours at byte 3 times 60 plus minutes at byte 2: bytes 2 = 30 and 3 = 1 give 90.
    sheet.Put(row, column + 4, std::int64_t{reader.U8At(kDurationHours)} * 60 + reader.U8At(kDurationMinutes));
    const std::size_t nameLength = reader.U8At(kNameLength);
    const auto name = Tail(event, kNameStart);
    // The name length from byte 17 is clipped to the bytes that actually follow byte 19.
    sheet.Put(row, column + 5, dvb::DecodeTextToString(name.first(std::min(nameLength, name.size())), options));
    // The short description is everything after the name, from byte 19 plus the name length to the
    // end of the record.
    sheet.Put(row, column + 6, dvb::DecodeTextToString(Tail(event, kNameStart + nameLength), options));
}

}  // namespace

void WriteSheetHeader(Worksheet& sheet) {
    sheet.FormatHeaderRow(1);
    for (std::size_t k = 0; k < kSheetColumns.size(); ++k) {
        sheet.Put(1, k + 1, std::u16string(kSheetColumns[k].Header));
        sheet.SetColumnWidth(k + 1, kSheetColumns[k].Width);
    }
}

std::string SheetFolderName(std::string_view recordingFileName) {
    // The folder keeps its trailing '/', e.g. "/media/hdd/a.ts" gives "/media/hdd/"; a name
    // without a '/' has an empty folder.
    const std::size_t slash = recordingFileName.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(recordingFileName.substr(0, slash + 1));
}

std::string SheetFileName(std::string_view recordingFileName) {
    const std::size_t slash = recordingFileName.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? recordingFileName : recordingFileName.substr(slash + 1);
    // Only the last extension is looked at, and it is removed only when it is ".inf" in any case:
    // "a.INF" gives "a", while "a.ts" stays whole.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && platform::EqualsIgnoringCase(name.substr(dot), kInfExtension))
        name.remove_suffix(name.size() - dot);
    return std::string(name);
}

void WriteSpreadsheetRow(const recinfo::TRecInfoObject& object, std::string_view volumeLabel, Worksheet& sheet,
                         std::size_t firstColumn, std::size_t row, const dvb::TextOptions& options) {
    const std::string& recordingFile = object.RecordingFileName();
    // Column offsets 0 to 7 from firstColumn follow the order of kSheetColumns.
    sheet.Put(row, firstColumn, Utf8ToUtf16(volumeLabel));
    sheet.Put(row, firstColumn + 1, Utf8ToUtf16(SheetFolderName(recordingFile)));
    sheet.Put(row, firstColumn + 2, Utf8ToUtf16(SheetFileName(recordingFile)));
    const recinfo::TRecInfoAreas& areas = object.Areas();
    if (!areas.ServiceNameArea.IsNull()) sheet.Put(row, firstColumn + 3, object.Data().GetServiceName(options));
    if (!areas.EventArea.IsNull()) WriteEventCells(object.Area(areas.EventArea), sheet, firstColumn, row, options);
    if (!areas.ExtEventArea.IsNull())
        sheet.Put(row, firstColumn + 7, JoinExtendedText(object.Area(areas.ExtEventArea), options));
}

}  // namespace vudodu::exporting
