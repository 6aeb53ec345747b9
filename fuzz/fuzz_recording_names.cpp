// Recording-name rules over arbitrary text.
#include "base/utf.h"
#include "fuzz_support.h"
#include "recinfo/recording_names.h"

namespace {

using namespace vudodu;
using namespace vudodu::recinfo;

// Seeds mix plain, doubled and numbered extensions, a path with a dotted folder, upper-case
// extensions and names full of characters that sanitising must drop or trim.
fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    for (const char* name : {"film.rec", "/rec/film.REC.INF", "film.add", "film.001", "film.000", "film.eit",
                             "a.b/film", "Krimi: Das Ende?", " con ", "film.mpg.inf", "x.rec.1234",
                             "\"a*b\"/c\\d<e>f|g\t"})
        seeds.push_back(fuzz::Concat({name}));
    return seeds;
}

// Every code unit below 0x20 and the nine punctuation marks tested here count as forbidden in a
// sanitised name.
bool IsForbiddenInName(char16_t c) {
    return c < 0x20 || c == u'"' || c == u'*' || c == u'/' || c == u'\\' || c == u':' || c == u'<' || c == u'>' ||
           c == u'?' || c == u'|';
}

}  // namespace

VUDODU_FUZZ_SEEDS(MakeSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes are taken as they are, so invalid UTF-8 and embedded NUL characters reach the name
    // rules.
    const std::string name(reinterpret_cast<const char*>(data), size);

    const std::string recording = RecordingName(name);
    // Either the name stays, or it becomes base + recording extension.
    fuzz::Check(recording == name || IsRecordingExtension(LastExtension(recording)),
                "recording name without a recording extension");
    fuzz::Check(CompoundExtension(name).size() <= name.size(), "compound extension longer than the name");
    // The results of these three calls are not checked; they run so that any crash inside them is
    // reported.
    RecordingExtension(name, true);
    ReplaceRecordingExtension(name, ".ts");
    ReplaceCompoundExtension(name, ".*");

    // Every file belongs to the family of its own name, whatever the case rule.
    const RecordingFamily family(name);
    for (const bool ignoreCase : {false, true}) {
        fuzz::Check(family.Holds(FileNameOf(name), ignoreCase), "a file outside the family of its own name");
        // The key is only computed, not compared.
        family.Key(ignoreCase);
    }

    // The same bytes read as UTF-16 code units, lone surrogates included.
    std::u16string units;
    // Pairs of bytes are read little-endian into code units, and an odd last byte is dropped:
    // bytes 41 00 3D give the single unit 0x0041.
    for (std::size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    for (const std::u16string& text : {Utf8ToUtf16(name), units}) {
        const std::u16string clean = SanitizeFileName(text);
        for (const char16_t c : clean) fuzz::Check(!IsForbiddenInName(c), "forbidden character in a sanitised name");
        // Sanitising must also trim, so neither end may be a space or a character below it; an
        // empty result passes.
        fuzz::Check(clean.empty() || (clean.front() > u' ' && clean.back() > u' '), "untrimmed sanitised name");
    }
    return 0;
}
