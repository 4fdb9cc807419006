// A user library folder: loading and saving 2,000 own tile cards with three faces each (colour,
// normal and roughness pictures) and 200 blocks of three objects each.
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "base/content_files.h"
#include "store/library_files.h"

#include "numbered.h"

namespace {

using namespace qor;

constexpr int kCards = 2000;
constexpr int kFacesPerCard = 3;
constexpr int kBlocks = 200;

// Only the record is made here, no picture file: the hash is of the seed text, so equal seeds give
// the same file name and different seeds give different ones.
model::TextureRef picture(const std::string& seed)
{
    model::TextureRef t;
    t.sha256 = sha256Hex(seed);
    t.file = "textures/" + t.sha256 + ".png";
    t.px = {2048, 1024};
    return t;
}

// Builds the library in memory; `root` is only stored, and nothing reaches the disk until
// saveBlocksLibrary is called. The content depends on the loop counters alone, so every call with
// the same root gives the same library.
store::Library benchLibrary(const std::string& root)
{
    store::Library library;
    library.root = root;
    for (int i = 1; i <= kCards; ++i) {
        model::Sku card;
        card.id = numbered("USR-", i);
        card.name = numbered("Керамогранит «Мрамор» ", i);
        // The remainder spreads the cards over 40 makers, numbered 0 to 39, with 50 cards each:
        // cards 1, 41 and 81 share number 1.
        card.manufacturer = numbered("Фабрика ", i % 40);
        card.size = {1200, 600};
        card.thickness = 9;
        card.recommendedJoint = 2;
        card.rectified = true;
        card.material = "porcelain";
        card.finish = "matte";
        card.price.perM2 = 250000 + i;
        card.pack = {2, 1.44, 30};
        card.source = "user";
        for (int f = 0; f < kFacesPerCard; ++f) {
            // The card id and face number keep seeds apart, and the last letter separates the
            // three pictures of a face: card 1, face 0 gives "USR-1/0a", "USR-1/0n" and
            // "USR-1/0r". That makes 2000 × 3 × 3 = 18,000 different pictures.
            const std::string seed = card.id + numbered("/", f);
            card.faces.push_back({numbered("Лицо ", f + 1), picture(seed + "a"), picture(seed + "n"), picture(seed + "r")});
        }
        library.catalog.skus.emplace(card.id, std::move(card));
    }
    for (int i = 1; i <= kBlocks; ++i) {
        model::Block block;
        block.id = numbered("block-", i);
        block.name = numbered("Короб ", i);
        block.width = 900;
        for (int k = 0; k < 3; ++k) {
            model::Object object;
            object.id = numbered(block.id + "-o", k);
            object.asset = "furniture.cabinet";
            // Offsets 0, 300 and 600 with a width of 300 place the objects side by side across the
            // block's 900.
            object.pos = {300.0 * k, 0, 0};
            object.size = {300, 450, 800};
            block.objects.push_back(object);
        }
        library.blocks.push_back(std::move(block));
    }
    return library;
}

// The static's initialiser writes the library on the first call; later calls return the same path.
// If saving throws, the static stays unset and the next call tries again.
std::string benchRoot()
{
    static const std::string root = [] {
        const auto path = std::filesystem::temp_directory_path() / ("qor_library_bench_" + std::to_string(std::random_device{}()));
        store::Library library = benchLibrary(path.string());
        std::string error;
        if (!store::saveBlocksLibrary(library, error)) throw std::runtime_error(error);
        return path.string();
    }();
    return root;
}

void BM_LoadBlocksLibrary(benchmark::State& state)
{
    // Called ahead of the loop, so a first-time write of the folder is not timed.
    const std::string root = benchRoot();
    for (auto _ : state) {
        // A new library each pass keeps loads from piling up in one object; its destruction is
        // part of the measured time.
        store::Library library;
        std::string error;
        if (!store::loadBlocksLibrary(library, root, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_LoadBlocksLibrary)->Unit(benchmark::kMillisecond);

void BM_SaveBlocksLibrary(benchmark::State& state)
{
    // benchRoot has already saved the same content to this folder, so each timed save goes over an
    // existing library.
    store::Library library = benchLibrary(benchRoot());
    for (auto _ : state) {
        std::string error;
        if (!store::saveBlocksLibrary(library, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_SaveBlocksLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Must follow the runs, since both benchmarks use this one folder.
    std::filesystem::remove_all(benchRoot());
    return 0;
}
