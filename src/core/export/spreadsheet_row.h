#pragma once
// One recording as a row of the worksheet: the volume label, folder and name
// of its recording file, then the service name, the event's duration in
// minutes, its name, short description and joined extended description.
// The header row names the columns and sets their widths.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "dvb/text_options.h"
#include "export/worksheet.h"
#include "recinfo/recinfo_object.h"

namespace vudodu::exporting {

struct SheetColumn {
    std::u16string_view Header;
    double Width;  // in the spreadsheet's character units
};

inline constexpr std::array<SheetColumn, 8> kSheetColumns{{
    {u"Datenträger", 12},
    {u"Ordner", 20},
    {u"Datei", 30},
    {u"Sender", 10},
    {u"Dauer", 6},
    {u"Sendung", 30},
    {u"Beschreibung", 30},
    {u"Erweiterte Beschreibung", 80},
}};

// Row 1: the column headers, bold on silver, and the column widths.
void WriteSheetHeader(Worksheet& sheet);

// Puts the eight values of a loaded recording into row, from firstColumn on.
// A value whose header area is missing (a header that did not map, an
// Enigma 2 event file) stays empty. options: SheetTextOptions.
void WriteSpreadsheetRow(const recinfo::TRecInfoObject& object, std::string_view volumeLabel, Worksheet& sheet,
                         std::size_t firstColumn, std::size_t row, const dvb::TextOptions& options);

// The folder of a recording file with its trailing separator, and its name
// without the folder and without a last extension ".inf" (film.rec.inf
// becomes film.rec).
std::string SheetFolderName(std::string_view recordingFileName);
std::string SheetFileName(std::string_view recordingFileName);

}  // namespace vudodu::exporting
