// The INI file beside the program over arbitrary text: written files read
// back the same, and a value written into any file reads back as written.
#include <algorithm>

#include "fuzz_support.h"
#include "settings/ini_file.h"

namespace {

using namespace vudodu;
using namespace vudodu::settings;

// The seeds cover CRLF line ends, a byte order mark with a lower-case section and a quoted path,
// an unclosed section header with a key before any section, bare CR line ends, and numbers beyond
// 32 bits.
fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    for (const char* text : {"[Settings]\r\nUserProhibitions=1\r\nEncodingMode=2\r\nDefaultEncoding=$1F\r\n",
                             "\xEF\xBB\xBF; Kommentar\n[settings]\n  BBCEncodingFileDir = \"C:\\Freesat\\\" \n",
                             "[Settings\nKSX1001EncodingFileName=/a/b\n[Other]\nx=0x7fffffff\n=\n[]\n",
                             "EncodingMode=-2147483648\r[Settings]\rDefaultEncoding=99999999999\n"})
        seeds.push_back(fuzz::Concat({text}));
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::Parse(text);
    for (const char* key : {"UserProhibitions", "EncodingMode", "DefaultEncoding", "BBCEncodingFileDir"}) {
        // The results are thrown away; the calls only run the lookups over whatever the parse
        // built.
        ini.ReadInteger("Settings", key);
        ini.ReadString("Settings", key);
    }
    const std::string written = ini.Serialize();
    // Serializing must be a fixed point after one pass; the first output need not equal the input
    // text.
    fuzz::Check(IniFile::Parse(written).Serialize() == written, "a written file does not read back the same");

    // A value taken from the input itself, without line breaks.
    std::string value(text.substr(0, std::min<std::size_t>(size, 40)));
    // A CR or LF inside the value would end its line in the file, so each one becomes '_' before
    // writing.
    std::replace_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, '_');
    ini.WriteString("Settings", "BBCEncodingFileDir", value);
    // Inputs shorter than 7 bytes write negative numbers; a 3-byte input, for example, writes -4.
    ini.WriteInteger("Settings", "EncodingMode", static_cast<std::int32_t>(size) - 7);
    const IniFile read = IniFile::Parse(ini.Serialize());
    fuzz::Check(read.ReadString("Settings", "BBCEncodingFileDir") == value, "a written value reads back changed");
    fuzz::Check(read.ReadInteger("Settings", "EncodingMode") == static_cast<std::int32_t>(size) - 7,
                "a written number reads back changed");
    return 0;
}
