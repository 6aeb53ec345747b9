#pragma once
// One coder per kind of character table. The coders are stateless: each
// catalogue record refers to one shared instance of its class, and the
// record supplies the tables the class works with.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "dvb/coding_output.h"
#include "dvb/encoding_catalogue.h"
#include "dvb/text_options.h"

namespace vudodu::dvb {

class TEncodingObject {
public:
    virtual ~TEncodingObject() = default;

    // Decodes the text proper (selector bytes already consumed) into out and
    // returns where the run stopped: the offset of a byte that selects a new
    // table (with tfReselect), else source.size().
    virtual std::size_t Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                               TextOutput& out, const TextOptions& options) const = 0;
    // Encodes text into out after the selector bytes.
    virtual void Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                        const TextOptions& options) const = 0;
    // The length of encoded text without its trailing blanks (bytes up to
    // 0x20) for tfTrimTrailing; tables whose characters may end in such a
    // byte keep those characters whole.
    virtual std::size_t TrimmedLength(std::span<const std::uint8_t> encoded) const;
};

// ISO/IEC 6937: the single-byte table with non-spacing diacritical marks
// before the letter they belong to.
class TISO6937Encoding : public TEncodingObject {
public:
    std::size_t Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                       TextOutput& out, const TextOptions& options) const override;
    void Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                const TextOptions& options) const override;
    std::size_t TrimmedLength(std::span<const std::uint8_t> encoded) const override;
};

// The ISO/IEC 8859 parts: one byte, one character of the record's table.
class TISO8859Encoding : public TEncodingObject {
public:
    std::size_t Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                       TextOutput& out, const TextOptions& options) const override;
    void Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                const TextOptions& options) const override;
};

// ISO/IEC 10646 in two-byte form: big-endian UTF-16 units.
class TUCS2Encoding : public TEncodingObject {
public:
    std::size_t Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                       TextOutput& out, const TextOptions& options) const override;
    void Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                const TextOptions& options) const override;
    std::size_t TrimmedLength(std::span<const std::uint8_t> encoded) const override;
};

// The Big5 subset of ISO/IEC 10646: two-byte units restricted to the
// characters that Big5 has (unless tfKeepUndefined).
class TUCS2SubsetEncoding : public TUCS2Encoding {
public:
    std::size_t Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                       TextOutput& out, const TextOptions& options) const override;
    void Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                const TextOptions& options) const override;
};

// KS X 1001 and GB 2312 in EUC form: ASCII bytes and pairs of bytes
// 0xA1..0xFE mapped through the user's mapping file.
class TEUCEncoding : public TEncodingObject {
public:
    std::size_t Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                       TextOutput& out, const TextOptions& options) const override;
    void Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                const TextOptions& options) const override;
};

class TUTF8Encoding : public TEncodingObject {
public:
    std::size_t Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                       TextOutput& out, const TextOptions& options) const override;
    void Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                const TextOptions& options) const override;
};

// A table named by an encoding_type_id. Without a coder of its own such text
// decodes to nothing and nothing is encoded into it.
class TTypeIdEncoding : public TEncodingObject {
public:
    std::size_t Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                       TextOutput& out, const TextOptions& options) const override;
    void Encode(const TEncodingInformation& encoding, std::u16string_view text, ByteOutput& out,
                const TextOptions& options) const override;
};

// Freesat Huffman-coded text with the table of the record's encoding_type_id.
// Text is not encoded into it.
class TFreesatEncoding : public TTypeIdEncoding {
public:
    std::size_t Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                       TextOutput& out, const TextOptions& options) const override;
};

// The shared instances the catalogue refers to.
extern const TISO6937Encoding kISO6937Encoding;
extern const TISO8859Encoding kISO8859Encoding;
extern const TUCS2Encoding kUCS2Encoding;
extern const TUCS2SubsetEncoding kUCS2SubsetEncoding;
extern const TEUCEncoding kEUCEncoding;
extern const TUTF8Encoding kUTF8Encoding;
extern const TTypeIdEncoding kTypeIdEncoding;
extern const TFreesatEncoding kFreesatEncoding;

}  // namespace vudodu::dvb
