/*
 * Implements the out-of-line output members: line-break and control-code delivery, trailing-blank
 * trimming, and byte runs that are written whole or not at all.
 */
#include "dvb/coding_output.h"

namespace vudodu::dvb {

void TextOutput::PutControl(char16_t code) {
    // tfCRLF wins over tfBreakToSpace; with only one unit of room the CR LF pair is dropped whole.
    if (code == kLineBreak || code == kSelectorBase + 0x0A) {
        if (flags_ & tfCRLF) Put(u"\r\n");
        else Put(flags_ & tfBreakToSpace ? u' ' : u'\n');
    } else if (flags_ & tfKeepControls) {
        Put(code);
    }
}

void TextOutput::TrimTrailing() {
    while (length_ > 0 && units_[length_ - 1] <= u' ') --length_;
}

bool ByteOutput::Put(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > Room()) return false;
    for (const std::uint8_t byte : bytes) bytes_[length_++] = byte;
    return true;
}

}  // namespace vudodu::dvb
