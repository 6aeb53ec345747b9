// Drawing teletext pages: every page version of the generated full service
// (about 1000) is composed once and then drawn into images of cell 12 x 20,
// in the normal view and in the enlarged lower half. Items per second are
// pages per second; a page on screen must take well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <vector>

#include "sample_teletext.h"
#include "teletext/page_composition.h"
#include "teletext/page_painter.h"
#include "teletext/stored_pages.h"

namespace {

using namespace vudodu;

std::vector<teletext::ComposedPage> ComposedService() {
    teletext::PageStore store;
    samplegen::DecodeFullTeletext(store);
    std::vector<teletext::ComposedPage> pages;
    for (const auto& stored : teletext::ListStoredPages(store))
        if (auto page = teletext::ComposePage(store, stored.Id, {})) pages.push_back(std::move(*page));
    return pages;
}

const std::vector<teletext::ComposedPage>& Pages() {
    static const auto pages = ComposedService();
    return pages;
}

void RenderService(benchmark::State& state, teletext::GrossView gross) {
    const auto& pages = Pages();
    teletext::PageView view;
    view.Gross = gross;
    QImage image(gui::PagePixelSize(view, gui::kDefaultCellSize), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (const auto& page : pages) {
            QPainter painter(&image);
            gui::PaintPage(painter, page, view, gui::kDefaultCellSize);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    if (pages.size() != samplegen::kFullServicePageVersions) state.SkipWithError("the service did not decode whole");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pages.size()));
    state.counters["page_versions"] = static_cast<double>(pages.size());
}

BENCHMARK_CAPTURE(RenderService, normal, teletext::GrossView::Off)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderService, gross_lower, teletext::GrossView::LowerHalf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
