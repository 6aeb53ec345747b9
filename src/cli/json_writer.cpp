/*
 * JsonWriter builds indented JSON text in one string through chained calls. Every value method
 * first calls BeforeValue. If Key has just run, BeforeValue only clears the pending-key flag.
 * Otherwise, inside an open container, it writes the separating comma and a newline, indented two
 * spaces for each open level. hasElement_ is the stack of open containers: Begin pushes onto it,
 * and End pops and decides whether the closing bracket gets its own line. Callers must pair each
 * End with a Begin and give each Key exactly one value; Text returns what has been written so far.
 */
#include "json_writer.h"

#include <cstdio>

#include "base/utf.h"

namespace vudodu::cli {

// The depth is the number of open containers, so when End calls this after its pop, the closing
// bracket lines up with the line of its opener.
void JsonWriter::Indent() {
    out_ += '\n';
    out_.append(hasElement_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    // A value that follows Key stays on the key's line, right after ": ".
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // At the top level, with no open container, nothing is written before the value.
    if (!hasElement_.empty()) {
        if (hasElement_.back()) out_ += ',';
        hasElement_.back() = true;
        Indent();
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    hasElement_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    // An empty container closes right away, as "{}" or "[]". For BeginObject, Key("a"), Number(1),
    // EndObject the output is "{\n  \"a\": 1\n}".
    const bool any = hasElement_.back();
    hasElement_.pop_back();
    if (any) Indent();
    out_ += '}';
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    hasElement_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    const bool any = hasElement_.back();
    hasElement_.pop_back();
    if (any) Indent();
    out_ += ']';
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    // The key goes through String, so it gets the comma, the indentation and the escaping of a
    // value; afterKey_ then keeps the following value from adding its own separator.
    String(key);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    out_ += '"';
    // DecodeUtf8At moves pos past one character, so start..pos spans that character's bytes in the
    // input.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t c = DecodeUtf8At(utf8, pos);
        switch (c) {
            case U'"': out_ += "\\\""; break;
            case U'\\': out_ += "\\\\"; break;
            case U'\n': out_ += "\\n"; break;
            case U'\r': out_ += "\\r"; break;
            case U'\t': out_ += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out_ += escaped;
                } else if (c == kReplacementCharacter) {
                    AppendUtf8(out_, c);  // a malformed sequence, or U+FFFD itself
                } else {
                    // A valid character is copied as its original bytes rather than encoded again.
                    out_.append(utf8.substr(start, pos - start));
                }
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::FileName(std::string_view key, std::string_view name) {
    Key(key).String(name);
    bool valid = true;
    // This second pass only checks validity, and it stops at the first bad sequence because valid
    // turns false.
    for (std::size_t pos = 0; valid && pos < name.size();) DecodeUtf8At(name, pos, &valid);
    if (valid) return *this;
    std::string hex;
    // Each byte becomes two lowercase hex digits, so the bytes 0x66 0xE9 give "66e9". The cast to
    // unsigned char stops high bytes from being sign-extended to eight digits.
    for (const char c : name) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        hex += digits;
    }
    // For the key "file" this adds "file_hex" to the same object, right after the "file" entry.
    return Key(std::string(key) + "_hex").String(hex);
}

JsonWriter& JsonWriter::Number(std::int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

}  // namespace vudodu::cli
