/*
 * Writes worksheets as an xlsx workbook and keeps the session workbook. WriteWorkbook has
 * WriteFileThrough pass WriteXlsxFile a temporary path, and AddSheet names each new sheet against
 * the earlier ones and rewrites the whole file with all of them. The session's name is built from
 * the time it started.
 */
#include "export/workbook_file.h"

#include <cstdio>

#include "base/utf.h"
#include "export/sheet_names.h"
#include "export/xlsx_writer.h"
#include "platform/files.h"

namespace vudodu::exporting {

SaveResult WriteWorkbook(const std::string& path, std::span<const Worksheet> sheets) {
    std::error_code error;
    // The error code WriteXlsxFile returns for the temporary file decides whether the write goes
    // through.
    if (!platform::WriteFileThrough(path, [&](const std::string& temporary) { return WriteXlsxFile(temporary, sheets); },
                                    error))
        return SaveResult::Failure(path, error);
    return {};
}

std::string SessionWorkbookName(const LocalDateTime& started) {
    char name[64];
    std::snprintf(name, sizeof name, "VUDodu-Export-%04d-%02d-%02d-%02d%02d%02d.xlsx", started.Year, started.Month,
                  started.Day, started.Hour, started.Minute, started.Second);
    return name;
}

SaveResult SessionWorkbook::AddSheet(Worksheet sheet, std::u16string_view volumeLabel) {
    std::vector<std::u16string> names;
    for (const Worksheet& earlier : sheets_) names.push_back(earlier.Name);
    sheet.Name = SheetNameFor(volumeLabel, names);
    sheets_.push_back(std::move(sheet));
    SaveResult saved = WriteWorkbook(path_, sheets_);
    // On failure the sheet is removed again, so the next AddSheet numbers and writes as though it
    // had never been added.
    if (!saved) sheets_.pop_back();
    return saved;
}

}  // namespace vudodu::exporting
