/*
 * Parses, queries and edits INI text while keeping every line as it was read. Parse splits the
 * text into Line records that carry the raw text plus the section, key and decoded value. Reads go
 * through Find, which returns the first key line of a section. A write either rewrites that line's
 * text and value in place or inserts a new line, so Serialize rebuilds the file by joining the raw
 * texts. Integers are kept as text and decoded by ParseInteger on every read.
 */
#include "settings/ini_file.h"

#include <algorithm>
#include <limits>

#include "settings/settings_text.h"

namespace vudodu::settings {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only ASCII letters are folded, so names that differ in other characters must match byte for
// byte.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view WithoutQuotes(std::string_view value) {
    // Strips one pair only, so a value stored as two pairs of quotes around x reads back with one
    // pair. A lone quote character (size 1) stays.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// What a reader needs to get the value back exactly: blanks at either end or
// a quoted value are protected by one more pair of quotes; line breaks, which
// a line-based file cannot hold, become blanks.
std::string Encode(std::string_view value) {
    std::string text(value);
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // A value of a single double quote has one at both ends and is wrapped too. Its three quote
    // characters read back as one.
    const bool needsQuotes =
        !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) || (text.front() == '"' && text.back() == '"'));
    return needsQuotes ? '"' + text + '"' : text;
}

std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base) {
    // More than 20 digits is refused before parsing. The value is checked against 32 bits after
    // every digit, so it never gets past 4294967295 * 16 + 15 and the 64-bit arithmetic cannot
    // wrap.
    if (digits.empty() || digits.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && LowerAscii(c) >= 'a' && LowerAscii(c) <= 'f') digit = LowerAscii(c) - 'a' + 10;
        else return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // "4294967296" fails here at its last digit.
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        text.remove_prefix(1);
        base = 16;
    } else if (text.size() > 2 && text[0] == '0' && LowerAscii(text[1]) == 'x') {
        text.remove_prefix(2);
        base = 16;
    }
    const auto magnitude = ParseDigits(text, base);
    if (!magnitude) return std::nullopt;
    if (base == 16) {  // a bit pattern of 32 bits, as the INI functions read it
        const auto bits = static_cast<std::uint32_t>(*magnitude);
        // Hex is taken modulo 2^32: "$FFFFFFFF" gives -1, and "-$1" gives 0 minus 1, also -1.
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    // Decimal keeps the asymmetric int32 range: "-2147483648" passes, "2147483648" fails.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (*magnitude > limit) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude));
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order marks
    IniFile file;
    std::string section;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A final line end leaves nothing behind, so no empty last Line is stored. Serialize puts
        // that line end back by adding CR LF after every line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        Line line{std::string(raw), section, {}, {}};
        const std::string_view trimmed = Trim(raw);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const std::size_t close = trimmed.find(']');
            // Takes the text after '[' up to the first ']' (or to the line's end when there is
            // none) and trims it, so "[ Main ]" gives "Main". Text after ']' is ignored.
            section = std::string(Trim(trimmed.substr(1, close == std::string_view::npos ? close : close - 1)));
            line.Section = section;
        } else if (!trimmed.empty() && trimmed.front() != ';') {
            const std::size_t equals = trimmed.find('=');
            // A line without '=', or one that starts with it, is kept as text only and has no key.
            if (equals != std::string_view::npos && equals > 0) {
                line.Key = std::string(Trim(trimmed.substr(0, equals)));
                line.Value = std::string(WithoutQuotes(Trim(trimmed.substr(equals + 1))));
            }
        }
        file.lines_.push_back(std::move(line));
    }
    return file;
}

std::string IniFile::Serialize() const {
    std::string text;
    // Every line is written with CR LF, also one that was read with LF alone.
    for (const Line& line : lines_) text += line.Text + "\r\n";
    return text;
}

const IniFile::Line* IniFile::Find(std::string_view section, std::string_view key) const {
    for (const Line& line : lines_)
        if (!line.Key.empty() && SameName(line.Section, section) && SameName(line.Key, key)) return &line;
    return nullptr;
}

bool IniFile::HasSection(std::string_view section) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        const std::string_view trimmed = Trim(line.Text);
        // Needs a header line, not just lines tagged with the name, because lines before any
        // header are tagged with the empty section.
        return !trimmed.empty() && trimmed.front() == '[' && SameName(line.Section, section);
    });
}

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const {
    const Line* line = Find(section, key);
    if (!line) return std::nullopt;
    return line->Value;
}

std::optional<std::int32_t> IniFile::ReadInteger(std::string_view section, std::string_view key) const {
    const Line* line = Find(section, key);
    if (!line) return std::nullopt;
    return ParseInteger(line->Value);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string encoded = Encode(value);
    if (const Line* found = Find(section, key)) {
        // Turns the const pointer from Find back into an index to reach the line mutably.
        Line& line = lines_[static_cast<std::size_t>(found - lines_.data())];
        // Keeps the key's stored spelling but drops the line's former indentation and any blanks
        // around '='.
        line.Text = line.Key + "=" + encoded;
        line.Value = std::string(WithoutQuotes(Trim(encoded)));
        return;
    }
    Line line{std::string(key) + "=" + encoded, std::string(section), std::string(key),
              std::string(WithoutQuotes(Trim(encoded)))};
    if (!HasSection(section)) {
        // A blank line separates the new section from text above it. That blank line keeps the
        // section of the line before it.
        if (!lines_.empty() && !Trim(lines_.back().Text).empty())
            lines_.push_back(Line{{}, lines_.back().Section, {}, {}});
        lines_.push_back(Line{"[" + std::string(section) + "]", std::string(section), {}, {}});
        lines_.push_back(std::move(line));
        return;
    }
    // After the last line of the section that is not blank.
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (SameName(lines_[i].Section, section) && !Trim(lines_[i].Text).empty()) at = i + 1;
    // HasSection guaranteed a non-blank header line, so at is at least 1. The new line takes the
    // section's spelling from there.
    line.Section = lines_[at - 1].Section;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    // Always written in decimal, so a value that was read as hex is rewritten as a signed number.
    WriteString(section, key, std::to_string(value));
}

std::optional<IniFile> ReadIniFile(const std::string& path, std::error_code& error) {
    const auto text = ReadSettingsText(path, error);
    if (!text) return std::nullopt;
    return IniFile::Parse(*text);
}

bool WriteIniFile(const std::string& path, const IniFile& file, std::error_code& error) {
    return WriteSettingsText(path, file.Serialize(), error);
}

}  // namespace vudodu::settings
