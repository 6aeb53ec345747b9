#pragma once
// Reads an .xlsx workbook back with a real reader (openpyxl), so that tests
// check what a spreadsheet application gets to see.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vudodu::testing {

struct XlsxCell {
    std::string Type;   // "str", "int", "float", …
    std::string Value;  // UTF-8
    bool Bold = false;
    std::string Fill;  // "FFC0C0C0" for a solid fill, else empty
};

struct XlsxSheet {
    std::string Name;
    std::map<std::string, double> Widths;  // by column letter
    bool HeaderRowBold = false;            // the format of the whole row 1
    std::string HeaderRowFill;
    std::map<std::pair<int, int>, XlsxCell> Cells;  // (row, column), from 1; empty cells left out
};

// The sheets in order; nothing (with the reason in why) when no reader is
// installed or the file cannot be read.
std::optional<std::vector<XlsxSheet>> ReadXlsx(const std::string& path, std::string& why);

}  // namespace vudodu::testing
