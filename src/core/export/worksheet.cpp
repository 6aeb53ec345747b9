/*
 * Stores cells as ragged rows that grow on demand. Positions are 1-based outside and 0-based
 * inside, and each row is only as long as its last written column.
 */
#include "export/worksheet.h"

namespace vudodu::exporting {

void Worksheet::Put(std::size_t row, std::size_t column, SheetCell value) {
    // Row or column 0 is ignored. Growing fills any gaps with empty (monostate) cells.
    if (row == 0 || column == 0) return;
    if (rows_.size() < row) rows_.resize(row);
    std::vector<SheetCell>& cells = rows_[row - 1];
    if (cells.size() < column) cells.resize(column);
    cells[column - 1] = std::move(value);
}

const SheetCell& Worksheet::Cell(std::size_t row, std::size_t column) const {
    static const SheetCell kEmpty;
    // Reads outside what was put return one shared empty cell instead of growing the sheet.
    if (row == 0 || row > rows_.size() || column == 0 || column > rows_[row - 1].size()) return kEmpty;
    return rows_[row - 1][column - 1];
}

void Worksheet::SetColumnWidth(std::size_t column, double width) {
    if (column == 0) return;
    if (widths_.size() < column) widths_.resize(column);
    widths_[column - 1] = width;
}

double Worksheet::ColumnWidth(std::size_t column) const {
    return column >= 1 && column <= widths_.size() ? widths_[column - 1] : 0;
}

}  // namespace vudodu::exporting
