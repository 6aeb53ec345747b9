/*
 * Parses Unicode mapping text into code-indexed maps and runs the loads of the double-byte tables.
 * ParseMappingLines reads each line as a code field and a character field and stores the character
 * at code minus firstCode. LoadMappingText adds reading the file and reporting the outcome.
 * LoadDBCSMap first tries the binary cache tied to the file's stamp; only when that fails does it
 * clear the map, parse the text and store a new cache. LoadBig5Map always parses the text.
 */
#include "dvb/mapping_files.h"

#include <algorithm>
#include <optional>

#include "base/utf.h"
#include "dvb/ascii.h"
#include "dvb/mapping_cache.h"
#include "dvb/table_text.h"

namespace vudodu::dvb {
namespace {

constexpr std::size_t kCodeFieldLength = 6;

std::optional<std::uint32_t> ParseNumber(std::u16string_view field) {
    // "0x", "0X" and "$" select hexadecimal, and anything else is decimal. The whole six-character
    // field must be digits, so "0x41" followed by two blanks is not a number. Example: "0x2121"
    // and "008481" both give 8481. Six characters cannot overflow 32 bits.
    const std::size_t prefix = field.starts_with(u"0x") || field.starts_with(u"0X") ? 2 : field.starts_with(u"$") ? 1 : 0;
    const int base = prefix > 0 ? 16 : 10;
    field.remove_prefix(prefix);
    if (field.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char16_t c : field) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Reads lines until the end of the text or the first line that fails;
// line is left where reading ended.
TableParse ParseMappingLines(TextCursor& line, std::uint16_t firstCode, std::uint16_t lastCode,
                             std::span<char16_t> map) {
    const std::u16string_view text = line.Text();
    while (true) {
        line.SkipLineEnds();
        if (line.AtEnd()) return TableParse::Complete;
        if (line.Peek() == u'#') {
            line.SkipLine();
            continue;
        }
        std::size_t position = line.Position();
        const std::uint32_t code = ReadCodeField(text, position);
        // A code field that is not a number reads as 0, which is below either first code, so it is
        // reported as UnknownCode. The cursor has not moved yet, so the stop position names this
        // line.
        if (code < firstCode || code > lastCode) return TableParse::UnknownCode;
        line.Seek(position);
        if (line.SkipBlanks() == 0) return TableParse::Malformed;
        const std::uint32_t character = ReadCodeField(text, position = line.Position());
        line.Seek(position);
        line.SkipBlanks();
        // An unreadable character field leaves the cursor on it. Any printable text left on the
        // line, other than a "#" comment, makes the line Malformed.
        if (line.Peek() >= u' ' && line.Peek() != u'#') return TableParse::Malformed;
        // The character keeps only its low 16 bits. A value of 0 is stored too, and then counts as
        // unmapped. The index check protects a map shorter than the code range.
        if (code - firstCode < map.size()) map[code - firstCode] = static_cast<char16_t>(character & 0xFFFF);
        line.SkipLine();
    }
}

// Loads the text of a mapping file into map. Returns true when every line
// was read and at least one code maps to a character.
bool LoadMappingText(const std::string& fileName, std::uint16_t firstCode, std::uint16_t lastCode,
                     std::span<char16_t> map, const MessageSink& sink) {
    const auto text = ReadTableFile(fileName, sink);
    if (!text) return false;
    std::size_t stop = 0;
    switch (ParseMappingText(*text, firstCode, lastCode, map, &stop)) {
        case TableParse::Complete:
            // A complete parse that mapped nothing is still a failure, and is reported as a
            // warning.
            if (std::any_of(map.begin(), map.end(), [](char16_t entry) { return entry != 0; })) return true;
            Report(sink, MessageLevel::Warning, std::u16string(kMappingEmptyError) + u"\n" + Utf8ToUtf16(fileName));
            break;
        case TableParse::UnknownCode:
            Report(sink, MessageLevel::Error, TableFileErrorText(kMappingFileError, fileName, LineNumberAt(*text, stop)));
            break;
        case TableParse::Malformed:
            Report(sink, MessageLevel::Warning, TableFileErrorText(kMappingLineError, fileName, LineNumberAt(*text, stop)));
            break;
    }
    return false;
}

}  // namespace

std::uint32_t ReadCodeField(std::u16string_view text, std::size_t& position) {
    // The first test keeps text.size() - position from wrapping around.
    if (position > text.size() || text.size() - position < kCodeFieldLength) return 0;
    const auto value = ParseNumber(text.substr(position, kCodeFieldLength));
    if (!value) return 0;
    position += kCodeFieldLength;
    return *value;
}

TableParse ParseMappingText(std::u16string_view text, std::uint16_t firstCode, std::uint16_t lastCode,
                            std::span<char16_t> map, std::size_t* stopPosition) {
    TextCursor line(text);
    const TableParse result = ParseMappingLines(line, firstCode, lastCode, map);
    if (stopPosition) *stopPosition = line.Position();
    return result;
}

void LoadDBCSMap(TExtDBCSCodeTable& table, const std::string& fileName, const MessageSink& sink) {
    if (table.Loaded || table.Loading) return;
    table.Loading = true;
    // These early returns leave Loading set and report nothing. They cover an empty name and a
    // file that cannot be stamped, which includes a missing one.
    if (fileName.empty()) return;
    // The cache stands for the text only while the text is as it was when
    // the cache was written.
    const std::optional<MappingFileStamp> stamp = StampOfMappingFile(fileName);
    if (!stamp) return;
    const std::string cacheName = CacheFileName(fileName);
    if (!LoadMappingCache(cacheName, *stamp, table.Map)) {
        // Clearing ensures that codes absent from the text read as 0. It also means the non-empty
        // check in LoadMappingText sees only entries from this file.
        std::fill(table.Map.begin(), table.Map.end(), u'\0');
        if (!LoadMappingText(fileName, kDbcsFirstCode, kDbcsLastCode, table.Map, sink)) return;
        StoreMappingCache(cacheName, table.Map, *stamp);
    }
    table.Loaded = true;
    table.Loading = false;
}

void LoadBig5Map(TExtUCS2Subset& table, const std::string& fileName, const MessageSink& sink) {
    if (table.Loaded || table.Loading) return;
    table.Loading = true;
    if (!LoadMappingText(fileName, kBig5FirstCode, kBig5LastCode, table.Map, sink)) return;
    table.Loaded = true;
    table.Loading = false;
}

std::string CacheFileName(std::string_view mappingFileName) {
    // find_last_of gives npos when there is no separator, and npos + 1 wraps to 0. A dot counts
    // only inside the last name. Example: "maps\ksx1001.txt" gives "maps\ksx1001.bin", and
    // "a.d/ksx" gives "a.d/ksx.bin".
    const std::size_t nameStart = mappingFileName.find_last_of("/\\") + 1;  // 0 without a folder
    const std::size_t dot = mappingFileName.rfind('.');
    const std::size_t stemEnd = dot != std::string_view::npos && dot >= nameStart ? dot : mappingFileName.size();
    return std::string(mappingFileName.substr(0, stemEnd)) + ".bin";
}

}  // namespace vudodu::dvb
