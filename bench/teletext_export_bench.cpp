// Export and search over a full teletext service: the generated service of
// about 1000 page versions with 23 rows each is decoded once into a page
// store; then every page version ("100-8FF") is exported as text and as RTF
// (bytes of the file per second, page versions per second), and a search
// for a word that stands on no page visits every row of the store in both
// passes (rows per second). The subtitle text of every page version, as the
// subtitle extraction composes it at each change of a followed page, gives
// page versions per second.
#include <benchmark/benchmark.h>

#include <string_view>

#include "sample_teletext.h"
#include "teletext/page_export.h"
#include "teletext/page_search.h"
#include "teletext/stored_pages.h"
#include "teletext/subtitle_cues.h"

namespace {

using namespace vudodu;
using namespace vudodu::teletext;

constexpr std::string_view kEveryPage = "100-8FF";
constexpr std::u16string_view kAbsentWord = u"zeppelin";

struct DecodedService {
    PageStore Store;
    std::size_t Versions = 0;

    DecodedService() {
        samplegen::DecodeFullTeletext(Store);
        Versions = ListStoredPages(Store).size();
    }
};

const DecodedService& Service() {
    static const DecodedService service;
    return service;
}

void Export(benchmark::State& state, ExportFormat format) {
    const DecodedService& service = Service();
    const TeletextOptions options;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto content = ExportContent(service.Store, kEveryPage, format, options);
        bytes = content.size();
        benchmark::DoNotOptimize(content.data());
    }
    if (service.Versions != samplegen::kFullServicePageVersions) state.SkipWithError("the service did not decode whole");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * service.Versions));
    state.counters["page_versions"] = static_cast<double>(service.Versions);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// Both passes from the first page: together they visit every other version.
void SearchNothing(benchmark::State& state, bool forward) {
    const DecodedService& service = Service();
    const TeletextOptions options;
    const PageId onShow{0x100, 0};
    const auto search = forward ? SearchForward : SearchBackward;
    bool found = false;
    for (auto _ : state) {
        found = search(service.Store, onShow, kAbsentWord, SearchPass::First, options).has_value() ||
                search(service.Store, onShow, kAbsentWord, SearchPass::Second, options).has_value();
        benchmark::DoNotOptimize(found);
    }
    if (found) state.SkipWithError("the absent word was found");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * service.Store.EntryCount()));
    state.counters["page_versions"] = static_cast<double>(service.Versions);
    state.counters["rows"] = static_cast<double>(service.Store.EntryCount());
}

void SubtitleTexts(benchmark::State& state) {
    const DecodedService& service = Service();
    const TeletextOptions options;
    const std::vector<StoredPage> pages = ListStoredPages(service.Store);
    std::size_t characters = 0;
    for (auto _ : state) {
        characters = 0;
        for (const StoredPage& page : pages) characters += SubtitleText(service.Store, page.Id, options).size();
        benchmark::DoNotOptimize(characters);
    }
    if (characters == 0) state.SkipWithError("no boxed text in the service");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pages.size()));
    state.counters["boxed_characters"] = static_cast<double>(characters);
}

BENCHMARK(SubtitleTexts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, text, ExportFormat::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, rtf, ExportFormat::Rtf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchNothing, forward, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchNothing, backward, false)->Unit(benchmark::kMillisecond);

}  // namespace
