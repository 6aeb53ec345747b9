#pragma once
// A worksheet as the export fills it, before it is written into a workbook:
// its name, its cells (text, whole number or empty) by row and column
// (counted from 1, as the spreadsheet counts them), the widths of its columns
// and the rows shown as a header (bold on silver).

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace vudodu::exporting {

using SheetCell = std::variant<std::monostate, std::u16string, std::int64_t>;

class Worksheet {
public:
    std::u16string Name;

    void Put(std::size_t row, std::size_t column, SheetCell value);
    // Empty beyond what was put.
    const SheetCell& Cell(std::size_t row, std::size_t column) const;
    std::size_t RowCount() const { return rows_.size(); }
    std::size_t ColumnCount(std::size_t row) const { return row >= 1 && row <= rows_.size() ? rows_[row - 1].size() : 0; }

    // In the spreadsheet's character units; 0 leaves the column's default.
    void SetColumnWidth(std::size_t column, double width);
    double ColumnWidth(std::size_t column) const;
    std::size_t WidthCount() const { return widths_.size(); }

    void FormatHeaderRow(std::size_t row) { headerRows_.insert(row); }
    const std::set<std::size_t>& HeaderRows() const { return headerRows_; }

private:
    std::vector<std::vector<SheetCell>> rows_;
    std::vector<double> widths_;
    std::set<std::size_t> headerRows_;
};

}  // namespace vudodu::exporting
