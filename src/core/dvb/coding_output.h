#pragma once
// The bounded outputs of the DVB text coders. A decoder writes UTF-16 units
// into a TextOutput, an encoder bytes into a ByteOutput; neither ever writes
// past the end of its buffer, and a character that needs several units or
// bytes is written whole or not at all.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "dvb/code_tables.h"
#include "dvb/text_options.h"

namespace vudodu::dvb {

class TextOutput {
public:
    TextOutput(std::span<char16_t> units, std::uint16_t textFlags) : units_(units), flags_(textFlags) {}

    std::size_t Room() const { return units_.size() - length_; }
    bool Full() const { return length_ == units_.size(); }
    std::size_t Length() const { return length_; }
    std::u16string_view Text() const { return {units_.data(), length_}; }

    void Put(char16_t unit) {
        if (length_ < units_.size()) units_[length_++] = unit;
    }
    void Put(std::u16string_view text) {
        if (text.size() > Room()) return;
        for (const char16_t unit : text) units_[length_++] = unit;
    }
    // A code of U+E000..U+E09F. A line break (U+E08A, and U+E00A where the
    // byte 0x0A does not select a table) becomes CR LF, a space or LF by the
    // flags; every other code is kept with tfKeepControls, else dropped.
    void PutControl(char16_t code);
    // Removes trailing units up to U+0020.
    void TrimTrailing();

private:
    std::span<char16_t> units_;
    std::size_t length_ = 0;
    std::uint16_t flags_;
};

class ByteOutput {
public:
    explicit ByteOutput(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Room() const { return bytes_.size() - length_; }
    std::size_t Length() const { return length_; }
    std::span<const std::uint8_t> Written() const { return bytes_.first(length_); }

    // Each returns false, writing nothing, when the bytes do not all fit.
    bool Put(std::uint8_t byte) {
        if (Room() < 1) return false;
        bytes_[length_++] = byte;
        return true;
    }
    bool Put(std::uint8_t first, std::uint8_t second) {
        if (Room() < 2) return false;
        bytes_[length_++] = first;
        bytes_[length_++] = second;
        return true;
    }
    bool Put(std::span<const std::uint8_t> bytes);
    void Truncate(std::size_t length) {
        if (length < length_) length_ = length;
    }

private:
    std::span<std::uint8_t> bytes_;
    std::size_t length_ = 0;
};

}  // namespace vudodu::dvb
