/*
 * Writes worksheets into an xlsx file with libxlsxwriter. One bold, solid-silver format is created
 * for all header rows, each Worksheet becomes a sheet with its widths, header rows and cells, and
 * closing the workbook writes the file. Library errors come back as std::error_code values in an
 * "xlsx" category whose messages come from lxw_strerror.
 */
#include "export/xlsx_writer.h"

#include <xlsxwriter.h>

#include "base/utf.h"
#include "export/workbook_file.h"

namespace vudodu::exporting {
namespace {

class WorkbookErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "xlsx"; }
    std::string message(int value) const override { return lxw_strerror(static_cast<lxw_error>(value)); }
};

std::error_code WorkbookError(lxw_error error) {
    static const WorkbookErrorCategory category;
    return {static_cast<int>(error), category};
}

struct Formats {
    lxw_format* Header = nullptr;
};

lxw_error WriteCell(lxw_worksheet* target, lxw_row_t row, lxw_col_t column, const SheetCell& cell, lxw_format* format) {
    if (const auto* text = std::get_if<std::u16string>(&cell))
        return worksheet_write_string(target, row, column, Utf16ToUtf8(*text).c_str(), format);
    if (const auto* number = std::get_if<std::int64_t>(&cell))
        return worksheet_write_number(target, row, column, static_cast<double>(*number), format);
    // An empty cell is written as blank only in formatted rows, so gaps inside a header row still
    // carry the format; elsewhere it is skipped.
    return format ? worksheet_write_blank(target, row, column, format) : LXW_NO_ERROR;
}

lxw_error WriteSheet(lxw_workbook* workbook, const Worksheet& sheet, const Formats& formats) {
    lxw_worksheet* target = workbook_add_worksheet(workbook, Utf16ToUtf8(sheet.Name).c_str());
    // A sheet the library does not add is reported as a name already in use and stops the writing
    // of further sheets.
    if (!target) return LXW_ERROR_SHEETNAME_ALREADY_USED;
    for (std::size_t column = 1; column <= sheet.WidthCount(); ++column)
        if (const double width = sheet.ColumnWidth(column); width > 0)
            worksheet_set_column(target, static_cast<lxw_col_t>(column - 1), static_cast<lxw_col_t>(column - 1), width,
                                 nullptr);
    // The row format covers the whole row, including columns that hold no cell.
    for (const std::size_t row : sheet.HeaderRows())
        worksheet_set_row(target, static_cast<lxw_row_t>(row - 1), LXW_DEF_ROW_HEIGHT, formats.Header);
    for (std::size_t row = 1; row <= sheet.RowCount(); ++row) {
        // Cells of header rows also get the format themselves, alongside the row-wide format.
        lxw_format* format = sheet.HeaderRows().contains(row) ? formats.Header : nullptr;
        for (std::size_t column = 1; column <= sheet.ColumnCount(row); ++column)
            if (const lxw_error error = WriteCell(target, static_cast<lxw_row_t>(row - 1),
                                                  static_cast<lxw_col_t>(column - 1), sheet.Cell(row, column), format))
                return error;
    }
    return LXW_NO_ERROR;
}

}  // namespace

std::error_code WriteXlsxFile(const std::string& file, std::span<const Worksheet> sheets) {
    lxw_workbook* workbook = workbook_new(file.c_str());
    if (!workbook) return WorkbookError(LXW_ERROR_CREATING_XLSX_FILE);
    Formats formats;
    formats.Header = workbook_add_format(workbook);
    format_set_bold(formats.Header);
    format_set_pattern(formats.Header, LXW_PATTERN_SOLID);
    format_set_bg_color(formats.Header, kHeaderRowColour);
    lxw_error error = LXW_NO_ERROR;
    for (const Worksheet& sheet : sheets) {
        error = WriteSheet(workbook, sheet, formats);
        if (error) break;
    }
    // Closing writes the file and frees the workbook, also after an error.
    const lxw_error closed = workbook_close(workbook);
    // The first sheet error takes precedence over the result of closing. LXW_NO_ERROR gives a code
    // that tests false, which WriteWorkbook takes as success.
    return WorkbookError(error ? error : closed);
}


bool XlsxWriterAvailable() { return true; }

}  // namespace vudodu::exporting
