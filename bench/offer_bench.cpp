// The offer view composes the offer after every edit while it is shown, and the estimate view waits
// for the workbook: `qor::offer::compose` of a 500-line estimate with 7 room pictures and 4 shots,
// and `qor::writeEstimateXlsx` of that estimate with 5,000 cut pieces.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "model/project.h"
#include "offer/estimate_xlsx.h"
#include "offer/offer_document.h"

#include "bench_estimate.h"

namespace {

using namespace qor;

offer::Picture picture(std::size_t bytes) { return {.mime = "image/png", .data = std::string(bytes, 'p'), .width = 1600, .height = 900}; }

void BM_ComposeOffer(benchmark::State& state)
{
    const bench_estimate::BenchEstimate& b = bench_estimate::benchEstimate();
    model::Project project;
    project.name = "Квартира";
    offer::OfferInput input;
    input.project = &project;
    input.catalog = &b.catalog;
    input.estimate = &b.estimate;
    input.date = "05.03.2025";
    // Pictures of the size the offer view renders (a few hundred kilobytes each); they are copied.
    for (int i = 0; i < 7; ++i) input.roomPictures.push_back({"Стена", picture(300'000)});
    for (int i = 0; i < 4; ++i) input.shots.push_back({"Вид", picture(400'000)});
    std::size_t pages = 0;
    for (auto _ : state) {
        const offer::Offer offer = offer::compose(input);
        pages = offer.pages.size();
        benchmark::DoNotOptimize(offer);
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_ComposeOffer)->Unit(benchmark::kMillisecond);

void BM_WriteEstimateXlsx(benchmark::State& state)
{
    bench_estimate::BenchEstimate b = bench_estimate::benchEstimate();
    for (int i = 0; i < 5000; ++i) {
        model::CutPiece cut;
        cut.number = i + 1;
        cut.sku = b.estimate.lines[static_cast<std::size_t>(i % 200)].key;
        cut.roomName = "Ванная";
        cut.surfaceName = "Стена " + std::to_string(i % 4 + 1);
        cut.length = 100 + i % 500;
        cut.width = 50 + i % 250;
        cut.tile = i / 3 + 1;
        cut.fromOffcut = i % 3 != 0;
        b.estimate.cuts.push_back(cut);
    }
    model::Project project;
    project.name = "Квартира";
    const std::string path = (std::filesystem::temp_directory_path() / "qor_bench_estimate.xlsx").string();
    std::string error;
    for (auto _ : state)
        if (!writeEstimateXlsx(path, project, b.catalog, b.estimate, error, {"Смета", "05.03.2025", "QORVANE 3D"}))
            state.SkipWithError(error.c_str());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteEstimateXlsx)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
