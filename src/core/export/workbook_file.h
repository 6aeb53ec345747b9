#pragma once
// Worksheets written as an .xlsx workbook, and the session workbook of the
// program: every worksheet export of a run adds its sheet after the earlier
// ones, and the workbook is written anew with all of them, so that the user
// finds the exports of the whole session in one file.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/save_result.h"
#include "export/worksheet.h"

namespace vudodu::exporting {

// The silver of the header rows, as 0xRRGGBB.
inline constexpr std::uint32_t kHeaderRowColour = 0xC0C0C0;

// Writes the sheets, in order, into a new workbook that replaces path in one
// step once it is complete: a failure leaves an existing file as it was.
// Cells that are text become strings, numbers whole numbers; header rows are
// bold on silver over the whole row.
SaveResult WriteWorkbook(const std::string& path, std::span<const Worksheet> sheets);

struct LocalDateTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// "VUDodu-Export-2026-12-13-094501.xlsx"
std::string SessionWorkbookName(const LocalDateTime& started);

class SessionWorkbook {
public:
    explicit SessionWorkbook(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    std::span<const Worksheet> Sheets() const { return sheets_; }

    // Names the sheet after the volume label (SheetNameFor), adds it after
    // the others and writes the workbook. A failed write leaves the session
    // without the sheet.
    SaveResult AddSheet(Worksheet sheet, std::u16string_view volumeLabel);

private:
    std::string path_;
    std::vector<Worksheet> sheets_;
};

}  // namespace vudodu::exporting
