// Tables named by an encoding_type_id, and Freesat Huffman text among them.
#include "dvb/encoding_objects.h"
#include "dvb/huffman.h"
#include "dvb/text_context.h"

namespace vudodu::dvb {

// Reports the whole source as consumed and writes nothing to out.
std::size_t TTypeIdEncoding::Decode(const TEncodingInformation&, std::span<const std::uint8_t> source, TextOutput&,
                                    const TextOptions&) const {
    return source.size();
}

void TTypeIdEncoding::Encode(const TEncodingInformation&, std::u16string_view, ByteOutput&, const TextOptions&) const {}

std::size_t TFreesatEncoding::Decode(const TEncodingInformation& encoding, std::span<const std::uint8_t> source,
                                     TextOutput& out, const TextOptions& options) const {
    // The Huffman table comes from the text context, chosen by the encoding's type id. Without a
    // context or a table for that id, nothing is written and the whole source counts as consumed.
    // Otherwise the offset returned by HuffmanDecode is passed on.
    const HuffmanTable* table = options.Context ? options.Context->Freesat(encoding.EncodingTypeId) : nullptr;
    return table ? HuffmanDecode(out, source, *table) : source.size();
}

}  // namespace vudodu::dvb
