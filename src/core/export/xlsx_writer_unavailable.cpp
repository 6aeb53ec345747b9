/*
 * Builds without an .xlsx writer: availability is false and every write fails with
 * function_not_supported.
 */
#include "export/xlsx_writer.h"

namespace vudodu::exporting {

bool XlsxWriterAvailable() { return false; }

std::error_code WriteXlsxFile(const std::string&, std::span<const Worksheet>) {
    return std::make_error_code(std::errc::function_not_supported);
}

}  // namespace vudodu::exporting
