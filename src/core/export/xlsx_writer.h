#pragma once
// The .xlsx file format itself, written by libxlsxwriter. A build without
// that library (the Windows cross-build here) has no writer: its exports
// fail with "not supported" and say so.

#include <span>
#include <string>
#include <system_error>

#include "export/worksheet.h"

namespace vudodu::exporting {

bool XlsxWriterAvailable();

// Writes the sheets, in order, as a new workbook file.
std::error_code WriteXlsxFile(const std::string& file, std::span<const Worksheet> sheets);

}  // namespace vudodu::exporting
