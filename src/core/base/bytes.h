#pragma once
// Bounds-checked access to byte buffers. Every parser reads through ByteReader
// and every in-place writer goes through ByteWriter: a read or write past the
// end of the buffer sets a sticky error flag and yields zero instead of
// touching memory outside the span, so a parser can read a format's fields as
// one flat sequence and test Ok() once at the end.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vudodu {

enum class Endian { Big, Little };

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data, Endian order = Endian::Big)
        : data_(data), order_(order) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U24();
    std::uint32_t U32();
    std::uint64_t U64();
    // Packed BCD: two decimal digits per byte, most significant first.
    std::uint32_t Bcd(std::size_t digits);
    // The next n bytes; an empty span (and the error flag) when fewer remain.
    std::span<const std::uint8_t> Bytes(std::size_t n);
    // Everything from the position to the end.
    std::span<const std::uint8_t> Rest();
    void Skip(std::size_t n);
    void Seek(std::size_t position);

    // Reads at an absolute offset without moving the position.
    std::uint8_t U8At(std::size_t offset) const;
    std::uint16_t U16At(std::size_t offset) const;
    std::uint32_t U32At(std::size_t offset) const;

    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    std::size_t Size() const { return data_.size(); }

private:
    std::uint64_t ReadUnsigned(std::size_t width);
    std::uint64_t LoadAt(std::size_t offset, std::size_t width) const;

    std::span<const std::uint8_t> data_;
    Endian order_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> data, Endian order = Endian::Big)
        : data_(data), order_(order) {}

    void U8(std::uint8_t value);
    void U16(std::uint16_t value);
    void U24(std::uint32_t value);
    void U32(std::uint32_t value);
    void Bytes(std::span<const std::uint8_t> bytes);
    void Fill(std::uint8_t value, std::size_t n);
    void Skip(std::size_t n);
    void Seek(std::size_t position);

    bool Ok() const { return ok_; }
    std::size_t Position() const { return pos_; }

private:
    void WriteUnsigned(std::uint64_t value, std::size_t width);

    std::span<std::uint8_t> data_;
    Endian order_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Reverses the byte order of the 16- or 32-bit value at offset, in place.
// Returns false (and changes nothing) when the value does not fit the buffer.
bool Swap16(std::span<std::uint8_t> data, std::size_t offset);
bool Swap32(std::span<std::uint8_t> data, std::size_t offset);

}  // namespace vudodu
