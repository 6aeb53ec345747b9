/*
 * Decodes Freesat Huffman-coded bytes and reads the text tables that drive the decoding.
 * ParseHuffmanLines turns each "context:bits:next:" line into a THuffmanCode and appends it to the
 * list for its context symbol. LoadHuffmanTable wraps that parse in the Loaded and Loading flags.
 * HuffmanDecode walks the source through a BitWindow: in each context, the first code in file
 * order whose bits match gives the next symbol, and that symbol is also the next context. After
 * ESCAPE, whole bytes are taken raw. Every symbol passes through Utf8Assembly, which joins escaped
 * UTF-8 bytes into characters before they reach the output.
 */
#include "dvb/huffman.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "dvb/ascii.h"
#include "dvb/table_text.h"

namespace vudodu::dvb {
namespace {

constexpr std::size_t kMaxCodeLength = 32;

// A symbol field; its value may lie beyond 127, which the caller rejects.
std::optional<std::uint32_t> ReadSymbol(TextCursor& line) {
    // Named forms are tried first. Each name includes its colon, but Skip stops one short so that
    // the colon stays for the caller's Take(':').
    static constexpr std::pair<std::u16string_view, std::uint8_t> kNamed[] = {
        {u"START:", kHuffmanStart}, {u"STOP:", kHuffmanStop}, {u"ESCAPE:", kHuffmanEscape}};
    for (const auto& [name, value] : kNamed) {
        if (line.Text().substr(line.Position()).starts_with(name)) {
            line.Skip(name.size() - 1);
            return value;
        }
    }
    const int high = HexDigitValue(line.Peek(2)), low = HexDigitValue(line.Peek(3));
    // Accepts "0x" or "0X" (the case is folded with 0x20), two hex digits and a colon; Skip(4)
    // again leaves the colon. Any other start, including a lone "0", is read as a single
    // character.
    if (line.Peek() == u'0' && (line.Peek(1) | 0x20) == u'x' && high >= 0 && low >= 0 && line.Peek(4) == u':') {
        const auto value = static_cast<std::uint32_t>(high * 16 + low);
        line.Skip(4);
        return value;
    }
    if (line.AtEnd()) return std::nullopt;
    const char16_t c = line.Peek();
    line.Skip();
    return c;
}

// The bit string of a code, at most 32 bits, left-aligned.
std::optional<THuffmanCode> ReadBits(TextCursor& line) {
    // Example: "101" sets bits 31 and 29, giving Pattern 0xA0000000 and Length 3. A 33rd digit
    // makes the line fail.
    THuffmanCode code;
    while (line.Peek() == u'0' || line.Peek() == u'1') {
        if (code.Length == kMaxCodeLength) return std::nullopt;
        if (line.Peek() == u'1') code.Pattern |= 1u << (31 - code.Length);
        ++code.Length;
        line.Skip();
    }
    if (code.Length == 0) return std::nullopt;  // a code must use at least one bit
    return code;
}

// The next 32 bits of the source from a bit position, zero bits past its end.
class BitWindow {
public:
    explicit BitWindow(std::span<const std::uint8_t> source) : source_(source) {}

    // The five bytes starting at the byte that holds position give 40 bits. Shifting right by 8
    // minus the bit offset and keeping the low 32 bits drops the bits already used. Example: at
    // position 3 the shift is 5, so the result starts at bit 3 of the first byte.
    std::uint32_t Bits() const {
        const std::size_t first = position_ / 8;
        std::uint64_t bits = 0;
        for (std::size_t i = first; i < first + 5; ++i) bits = bits << 8 | (i < source_.size() ? source_[i] : 0u);
        return static_cast<std::uint32_t>(bits >> (8 - position_ % 8));
    }
    void Advance(std::size_t bits) { position_ += bits; }
    // The offset just past the last byte whose bits were used.
    std::size_t BytesUsed() const { return std::min(source_.size(), (position_ + 7) / 8); }

private:
    std::span<const std::uint8_t> source_;
    std::size_t position_ = 0;
};

// masks[n] has the top n bits set, for example masks[3] is 0xE0000000. A code matches when the
// first Length bits of the window equal its Pattern.
constexpr std::array<std::uint32_t, kMaxCodeLength + 1> MakeMasks() {
    std::array<std::uint32_t, kMaxCodeLength + 1> masks{};
    for (std::size_t length = 1; length <= kMaxCodeLength; ++length)
        masks[length] = masks[length - 1] | 1u << (32 - length);
    return masks;
}
constexpr auto kMasks = MakeMasks();

// The scan is linear, so among overlapping codes the one listed first in the table wins.
const THuffmanCode* FindCode(const std::vector<THuffmanCode>& codes, std::uint32_t bits) {
    for (const THuffmanCode& code : codes)
        if (code.Length > 0 && (bits & kMasks[code.Length]) == code.Pattern) return &code;
    return nullptr;
}

// Surrogate values 0xD800..0xDFFF are dropped. Every other value fits one UTF-16 unit, because
// Utf8Assembly never builds a value above 0xFFFF.
void PutCharacter(char32_t c, TextOutput& out) {
    if (c == 0) out.PutControl(kSelectorBase);
    else if (c >= 0x80 && c <= 0x9F) out.PutControl(static_cast<char16_t>(kSelectorBase + c));
    else if (c >= kControlBase && c < kUndefinedBase) out.PutControl(static_cast<char16_t>(c));
    else if (c < 0xD800 || c > 0xDFFF) out.Put(static_cast<char16_t>(c));
}

// Characters beyond ASCII arrive as the bytes of their UTF-8 form, escaped.
class Utf8Assembly {
public:
    void Add(std::uint8_t symbol, TextOutput& out) {
        if (symbol < 0x80) {
            pending_ = 0;
            if (symbol != kHuffmanEscape && symbol != kHuffmanStop) PutCharacter(symbol, out);
        } else if (symbol < 0xC0) {
            // A continuation byte with no sequence open is dropped. Example: 0xC3 starts the value
            // 0x03 with one byte pending, then 0xA9 gives 0x03 << 6 | 0x29 = 0xE9, which is
            // written.
            if (pending_ == 0) return;
            value_ = value_ << 6 | (symbol & 0x3F);
            if (--pending_ == 0) PutCharacter(value_, out);
        } else if (symbol < 0xE0) {
            Start(symbol & 0x1F, 1);
        } else if (symbol < 0xF0) {
            Start(symbol & 0x0F, 2);
        } else {
            pending_ = 0;
        }
    }

private:
    void Start(char32_t value, int continuationBytes) {
        value_ = value;
        pending_ = continuationBytes;
    }

    char32_t value_ = 0;
    int pending_ = 0;
};

void PutHexByte(std::uint8_t byte, TextOutput& out) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const char16_t text[] = {u'[', kDigits[byte >> 4], kDigits[byte & 0x0F], u']'};
    out.Put(std::u16string_view(text, 4));
}

// Bits that no code matches: "..." and the rest of the source in bytes.
void PutUndecodable(BitWindow& window, TextOutput& out) {
    // The hex groups are read from the bit where matching failed, not from a byte boundary. The
    // loop stops at the first window of 32 zero bits, so trailing zero padding is not shown. Each
    // piece is written only when it fits whole.
    if (out.Room() >= 4) out.Put(u"...");
    while (window.Bits() != 0) {
        if (out.Room() >= 5) PutHexByte(static_cast<std::uint8_t>(window.Bits() >> 24), out);
        window.Advance(8);
    }
}

// Reads lines until the end of the text or the first line that fails;
// line is left where reading ended.
TableParse ParseHuffmanLines(TextCursor& line, HuffmanTable& table) {
    while (true) {
        line.SkipLineEnds();
        if (line.AtEnd()) return TableParse::Complete;
        // A "#" followed by ":" is not a comment; it begins a code whose context is the character
        // "#".
        if (line.Peek() == u'#' && line.Peek(1) != u':') {
            line.SkipLine();
            continue;
        }
        const auto context = ReadSymbol(line);
        // The range check comes before Take(':'), so an out-of-range symbol is reported as
        // UnknownCode with the cursor just past it.
        if (context && *context >= kHuffmanSymbols) return TableParse::UnknownCode;
        if (!context || !line.Take(u':')) return TableParse::Malformed;
        auto code = ReadBits(line);
        if (!code || !line.Take(u':')) return TableParse::Malformed;
        const auto next = ReadSymbol(line);
        if (next && *next >= kHuffmanSymbols) return TableParse::UnknownCode;
        if (!next || !line.Take(u':')) return TableParse::Malformed;
        code->Next = static_cast<std::uint8_t>(*next);
        table.Codes[*context].push_back(*code);
    }
}

}  // namespace

std::string HuffmanTableFileName(const std::string& folder, int number) {
    std::string name = "freesat.t" + std::to_string(number);
    if (folder.empty()) return name;
    const bool delimited = folder.back() == '/' || folder.back() == '\\';
    return folder + (delimited ? "" : "/") + name;
}

TableParse ParseHuffmanTable(std::u16string_view text, HuffmanTable& table, std::size_t* stopPosition) {
    TextCursor line(text);
    const TableParse result = ParseHuffmanLines(line, table);
    if (stopPosition) *stopPosition = line.Position();
    return result;
}

void LoadHuffmanTable(HuffmanTable& table, const std::string& fileName, const MessageSink& sink) {
    // Loading is set before the file is read and cleared only on success, so a failed load is not
    // tried again until the caller clears the flag.
    if (table.Loaded || table.Loading) return;
    table.Loading = true;
    const auto text = ReadTableFile(fileName, sink);
    if (!text) return;
    // Codes are cleared only after the file was read. A Malformed stop keeps the codes read before
    // the bad line, leaves Loaded false and reports nothing.
    for (auto& codes : table.Codes) codes.clear();
    std::size_t stop = 0;
    switch (ParseHuffmanTable(*text, table, &stop)) {
        case TableParse::Complete:
            table.Loaded = true;
            table.Loading = false;
            break;
        case TableParse::UnknownCode:
            Report(sink, MessageLevel::Error, TableFileErrorText(kHuffmanFileError, fileName, LineNumberAt(*text, stop)));
            break;
        case TableParse::Malformed: break;
    }
}

std::size_t HuffmanDecode(TextOutput& out, std::span<const std::uint8_t> source, const HuffmanTable& table) {
    if (source.empty()) return 0;
    BitWindow window(source);
    std::uint8_t context = kHuffmanStart;
    Utf8Assembly utf8;
    do {
        std::uint8_t symbol = 0;
        std::size_t length = 8;
        // In ESCAPE context the next 8 bits are a raw symbol. A byte below 0x80 becomes the new
        // context, while UTF-8 bytes of 0x80 and above keep the decoder in ESCAPE.
        if (context == kHuffmanEscape) {
            symbol = static_cast<std::uint8_t>(window.Bits() >> 24);
            if (symbol < 0x80) context = symbol;
        } else {
            const THuffmanCode* code = FindCode(table.Codes[context], window.Bits());
            if (!code) {
                PutUndecodable(window, out);
                return window.BytesUsed();
            }
            symbol = context = code->Next;
            length = code->Length;
        }
        // Once out is full, decoding continues without writing, so the returned offset still
        // covers the whole coded text.
        if (!out.Full()) utf8.Add(symbol, out);
        window.Advance(length);
    } while (context != kHuffmanStop && window.Bits() != 0);
    return window.BytesUsed();
}

}  // namespace vudodu::dvb
