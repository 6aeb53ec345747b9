#pragma once
// Bounds-checked access to byte buffers. Every parser reads through ByteReader
// and every in-place writer goes through ByteWriter: a read or write past the
// end of the buffer sets a sticky error flag and yields zero instead of
// touching memory outside the span, so a parser can read a format's fields as
// one flat sequence and test Ok() once at the end.
//
// The bit-field reads follow the syntax tables of the broadcast standards:
// fields of any width, most significant bit first, packed without regard to
// byte boundaries. A byte read in the middle of a byte is an error.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vudodu {

enum class Endian { Big, Little };

// The Modified Julian Date of 1970-01-01.
inline constexpr std::uint32_t kUnixEpochMjd = 40587;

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

    // The next n bits (n <= 32) as an unsigned number, most significant first.
    std::uint32_t Bits(unsigned n);
    // A one-bit field.
    bool Flag() { return Bits(1) != 0; }
    void SkipBits(unsigned n);

    // A reader over the next n bytes; it starts failed (and so does this one)
    // when fewer remain.
    ByteReader Sub(std::size_t n);
    // Reads an n-bit length field and returns a reader over the bytes it
    // counts, which follow it: the shape of every loop and descriptor of the
    // PSI/SI tables.
    ByteReader Counted(unsigned lengthBits) { return Sub(Bits(lengthBits)); }

    // 24 bits of BCD hh mm ss as seconds (a duration or the time of day).
    std::uint32_t BcdSeconds();
    // 40 bits: the Modified Julian Date (16 bits) and the UTC time of day as
    // BCD hh mm ss, as Unix seconds. Dates before 1970 wrap, as the unsigned
    // arithmetic of the receivers does.
    std::uint32_t MjdUtc();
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
    bool ByteAligned() const { return bit_ == 0; }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    std::size_t Size() const { return data_.size(); }

private:
    std::uint64_t ReadUnsigned(std::size_t width);
    std::uint64_t LoadAt(std::size_t offset, std::size_t width) const;
    bool Take(std::size_t n);
    void Fail();

    std::span<const std::uint8_t> data_;
    Endian order_;
    std::size_t pos_ = 0;
    unsigned bit_ = 0;  // bits of the byte at pos_ already read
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
