/*
 * Reads a workbook back by running a Python script with openpyxl through popen and parsing what it
 * prints. The script prints one line per fact, with texts as hexadecimal UTF-8 and "-" for empty,
 * so each line splits on spaces. ReadXlsx rebuilds the sheets in the order of these lines and
 * attaches widths, row-1 format and cells to the last sheet seen.
 */
#include "support/xlsx_reader.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include "support/temp_dir.h"

namespace vudodu::testing {
namespace {

// One line per fact; texts as hexadecimal UTF-8 so that any character passes.
constexpr const char* kScript = R"(import sys
try:
    import openpyxl
except ImportError:
    print("missing openpyxl")
    sys.exit(3)
from openpyxl.utils.escape import unescape
wb = openpyxl.load_workbook(sys.argv[1])
def fill(f):
    return f.fgColor.rgb if f.fill_type == "solid" else "-"
for ws in wb.worksheets:
    print("sheet", ws.title.encode().hex() or "-")
    for letter, dim in ws.column_dimensions.items():
        print("width", letter, dim.width)
    row1 = ws.row_dimensions[1]
    print("row1", int(bool(row1.font.b)), fill(row1.fill))
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            # The format writes control characters as _xHHHH_, which this reader keeps.
            text = unescape(c.value) if isinstance(c.value, str) else str(c.value)
            print("cell", c.row, c.column, type(c.value).__name__, text.encode().hex() or "-",
                  int(bool(c.font.b)), fill(c.fill))
)";

// Each pair of hex digits becomes one byte, so "c3a9" gives the two bytes 0xC3 0xA9. A lone
// trailing digit is dropped, and "-" stands for the empty text the script could not print as a
// field.
std::string FromHex(const std::string& hex) {
    std::string text;
    if (hex == "-") return text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

std::string Fill(const std::string& value) { return value == "-" ? std::string() : value; }

}  // namespace

std::optional<std::vector<XlsxSheet>> ReadXlsx(const std::string& path, std::string& why) {
#ifdef _WIN32
    // Under Wine the workbook is written all the same; only reading it back
    // needs the Linux system's Python, which a Windows program cannot start.
    static_cast<void>(path);
    why = "the workbook reader (Python with openpyxl) runs on Linux only";
    return std::nullopt;
#endif
    TempDir dir;
    const std::string script = dir.Write("read.py", std::string(kScript));
    // The paths are put in single quotes for the shell. 2>&1 brings Python's error messages into
    // the same output, where they fail the parse below and become the reason.
    const std::string command = std::string(VUDODU_PYTHON3) + " '" + script + "' '" + path + "' 2>&1";
    // pclose closes the pipe on every return.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) {
        why = "cannot run " + std::string(VUDODU_PYTHON3);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    std::vector<XlsxSheet> sheets;
    std::istringstream lines(output);
    std::string line;
    // A line of unknown kind, or one before the first sheet, returns the whole output as the
    // reason. For example, "missing openpyxl" has the kind "missing".
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "sheet") {
            std::string name;
            fields >> name;
            sheets.push_back({FromHex(name), {}, false, {}, {}});
        } else if (kind == "width" && !sheets.empty()) {
            std::string letter;
            double width = 0;
            fields >> letter >> width;
            sheets.back().Widths[letter] = width;
        } else if (kind == "row1" && !sheets.empty()) {
            int bold = 0;
            std::string fill;
            fields >> bold >> fill;
            sheets.back().HeaderRowBold = bold != 0;
            sheets.back().HeaderRowFill = Fill(fill);
        } else if (kind == "cell" && !sheets.empty()) {
            int row = 0, column = 0, bold = 0;
            XlsxCell cell;
            std::string value, fill;
            // The fields are read in the order the script prints them.
            fields >> row >> column >> cell.Type >> value >> bold >> fill;
            cell.Value = FromHex(value);
            cell.Bold = bold != 0;
            cell.Fill = Fill(fill);
            sheets.back().Cells[{row, column}] = cell;
        } else {
            why = "the reader said: " + output;
            return std::nullopt;
        }
    }
    // The script's exit status is not consulted; only the printed lines decide the result.
    return sheets;
}

}  // namespace vudodu::testing
