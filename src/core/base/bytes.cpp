#include "base/bytes.h"

#include <algorithm>
#include <utility>

namespace vudodu {

std::uint64_t ByteReader::LoadAt(std::size_t offset, std::size_t width) const {
    if (offset > data_.size() || data_.size() - offset < width) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t index = order_ == Endian::Big ? i : width - 1 - i;
        value = (value << 8) | data_[offset + index];
    }
    return value;
}

void ByteReader::Fail() {
    ok_ = false;
    pos_ = data_.size();
    bit_ = 0;
}

// Whether n whole bytes can be read from the position; fails the reader when not.
bool ByteReader::Take(std::size_t n) {
    if (bit_ == 0 && Remaining() >= n) return true;
    Fail();
    return false;
}

std::uint64_t ByteReader::ReadUnsigned(std::size_t width) {
    if (!Take(width)) return 0;
    const std::uint64_t value = LoadAt(pos_, width);
    pos_ += width;
    return value;
}

std::uint8_t ByteReader::U8() { return static_cast<std::uint8_t>(ReadUnsigned(1)); }
std::uint16_t ByteReader::U16() { return static_cast<std::uint16_t>(ReadUnsigned(2)); }
std::uint32_t ByteReader::U24() { return static_cast<std::uint32_t>(ReadUnsigned(3)); }
std::uint32_t ByteReader::U32() { return static_cast<std::uint32_t>(ReadUnsigned(4)); }
std::uint64_t ByteReader::U64() { return ReadUnsigned(8); }

std::uint32_t ByteReader::Bcd(std::size_t digits) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; i += 2) {
        const std::uint8_t byte = U8();
        value = value * 10 + (byte >> 4);
        if (i + 1 < digits) value = value * 10 + (byte & 0x0F);
    }
    return value;
}

std::uint32_t ByteReader::Bits(unsigned n) {
    if (n > 32 || Remaining() * 8 - bit_ < n) {
        Fail();
        return 0;
    }
    std::uint32_t value = 0;
    while (n > 0) {
        const unsigned take = std::min(n, 8 - bit_);
        const unsigned shift = 8 - bit_ - take;
        const unsigned field = (data_[pos_] >> shift) & ((1u << take) - 1);
        value = static_cast<std::uint32_t>((std::uint64_t{value} << take) | field);
        n -= take;
        bit_ += take;
        if (bit_ == 8) {
            bit_ = 0;
            ++pos_;
        }
    }
    return value;
}

void ByteReader::SkipBits(unsigned n) {
    while (n > 32) {
        Bits(32);
        n -= 32;
    }
    Bits(n);
}

ByteReader ByteReader::Sub(std::size_t n) {
    ByteReader sub(Bytes(n), order_);
    if (!ok_) sub.Fail();
    return sub;
}

std::uint32_t ByteReader::BcdSeconds() {
    const std::uint32_t hours = Bcd(2);
    const std::uint32_t minutes = Bcd(2);
    const std::uint32_t seconds = Bcd(2);
    return hours * 3600u + minutes * 60u + seconds;
}

std::uint32_t ByteReader::MjdUtc() {
    const std::uint32_t mjd = U16();
    return (mjd - kUnixEpochMjd) * 86'400u + BcdSeconds();
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t n) {
    if (!Take(n)) return {};
    const auto bytes = data_.subspan(pos_, n);
    pos_ += n;
    return bytes;
}

std::span<const std::uint8_t> ByteReader::Rest() { return Bytes(Remaining()); }

void ByteReader::Skip(std::size_t n) { Bytes(n); }

void ByteReader::Seek(std::size_t position) {
    if (position > data_.size()) return Fail();
    pos_ = position;
    bit_ = 0;
}

std::uint8_t ByteReader::U8At(std::size_t offset) const { return static_cast<std::uint8_t>(LoadAt(offset, 1)); }
std::uint16_t ByteReader::U16At(std::size_t offset) const { return static_cast<std::uint16_t>(LoadAt(offset, 2)); }
std::uint32_t ByteReader::U32At(std::size_t offset) const { return static_cast<std::uint32_t>(LoadAt(offset, 4)); }

void ByteWriter::WriteUnsigned(std::uint64_t value, std::size_t width) {
    if (pos_ > data_.size() || data_.size() - pos_ < width) {
        ok_ = false;
        pos_ = data_.size();
        return;
    }
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t shift = order_ == Endian::Big ? (width - 1 - i) * 8 : i * 8;
        data_[pos_ + i] = static_cast<std::uint8_t>(value >> shift);
    }
    pos_ += width;
}

void ByteWriter::U8(std::uint8_t value) { WriteUnsigned(value, 1); }
void ByteWriter::U16(std::uint16_t value) { WriteUnsigned(value, 2); }
void ByteWriter::U24(std::uint32_t value) { WriteUnsigned(value, 3); }
void ByteWriter::U32(std::uint32_t value) { WriteUnsigned(value, 4); }

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes) {
    if (pos_ > data_.size() || data_.size() - pos_ < bytes.size()) {
        ok_ = false;
        pos_ = data_.size();
        return;
    }
    std::copy(bytes.begin(), bytes.end(), data_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += bytes.size();
}

void ByteWriter::Fill(std::uint8_t value, std::size_t n) {
    if (pos_ > data_.size() || data_.size() - pos_ < n) {
        ok_ = false;
        pos_ = data_.size();
        return;
    }
    std::fill_n(data_.begin() + static_cast<std::ptrdiff_t>(pos_), n, value);
    pos_ += n;
}

void ByteWriter::Skip(std::size_t n) {
    if (pos_ > data_.size() || data_.size() - pos_ < n) {
        ok_ = false;
        pos_ = data_.size();
        return;
    }
    pos_ += n;
}

void ByteWriter::Seek(std::size_t position) {
    if (position > data_.size()) {
        ok_ = false;
        pos_ = data_.size();
        return;
    }
    pos_ = position;
}

bool Swap16(std::span<std::uint8_t> data, std::size_t offset) {
    if (offset > data.size() || data.size() - offset < 2) return false;
    std::swap(data[offset], data[offset + 1]);
    return true;
}

bool Swap32(std::span<std::uint8_t> data, std::size_t offset) {
    if (offset > data.size() || data.size() - offset < 4) return false;
    std::swap(data[offset], data[offset + 3]);
    std::swap(data[offset + 1], data[offset + 2]);
    return true;
}

}  // namespace vudodu
