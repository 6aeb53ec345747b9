// The user's typed settings store over arbitrary text: what it writes reads
// back the same, values keep their type, and any text survives a round trip.
#include "fuzz_support.h"
#include "settings/typed_store.h"

namespace {

using namespace vudodu;
using namespace vudodu::settings;

// All checks and writes below use this one key, so only values under it are tested.
constexpr std::string_view kKey = "Software\\Brightwell\\VUDodu\\CurrentVersion\\Settings";

// The seeds cover an ordinary settings section, sections whose names differ only in case, escaped
// quotes, a comment line, a dword too long for 32 bits, a backslash section name, CRLF lines, an
// unterminated string and a short escape.
fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    for (const char* text :
         {"[Software\\Brightwell\\VUDodu\\CurrentVersion\\Settings]\n\"EncodingMode\"=dword:00000002\n"
          "\"BBCEncodingFileDir\"=\"/home/anna/freesat\"\n\"X\"=expand:\"%HOME%\\\\x\\x01\"\n",
          "[a]\n\"b\"=dword:ffffffff\n[A]\n\"B\"=\"\\\"q\\\"\"\n; c\n\"d\"=dword:1234567890\n[\\\\]\n",
          "\xEF\xBB\xBF[k]\r\n\"v\"=\"unterminated\r\n\"w\"=\"\\x4\"\n"})
        seeds.push_back(fuzz::Concat({text}));
    return seeds;
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TypedStore store = TypedStore::Parse(text);
    const std::string written = store.Serialize();
    // Arbitrary input may be changed by parsing, so only the written form must be stable: parsing
    // it and writing it again has to give the same text.
    fuzz::Check(TypedStore::Parse(written).Serialize() == written, "a written store does not read back the same");

    for (const char* name : {"EncodingMode", "BBCEncodingFileDir"}) {
        const StoredValue* value = store.Value(kKey, name);
        // A missing value must read as neither type, and a present value must read only as the
        // type it was stored with.
        const bool integer = value && value->Type == ValueType::Integer;
        fuzz::Check(store.ReadInteger(kKey, name).has_value() == integer, "an integer read from a string");
        fuzz::Check(store.ReadString(kKey, name).has_value() == (value && !integer), "a string read from an integer");
    }

    // The whole input, with any quotes, backslashes or line breaks in it, is stored as a string,
    // so that escaping on write and on read has to undo itself exactly.
    store.WriteString(kKey, "BBCEncodingFileDir", text);
    store.WriteInteger(kKey, "EncodingMode", static_cast<std::uint32_t>(size));
    const TypedStore read = TypedStore::Parse(store.Serialize());
    fuzz::Check(read.ReadString(kKey, "BBCEncodingFileDir") == std::string(text), "a written text reads back changed");
    // An empty optional never compares equal to size, so a value that was lost also fails this
    // check.
    fuzz::Check(read.ReadInteger(kKey, "EncodingMode") == size, "a written number reads back changed");
    return 0;
}
