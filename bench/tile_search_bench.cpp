// The catalogue's tile list and filters recomputed while the user types, and the command palette's
// ranking: `queryTiles` and `tileFacets` over 20,000 tile articles and 2,000 of other kinds, and
// `rankPaletteEntries` over 300 entries with a 12-character query; the tile query over the
// catalogue panel's 50,000 articles read from the catalogue and from its index, and the index's
// build and refreshes.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "desktop/present/fuzzy_search.h"
#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_index.h"
#include "desktop/present/tile_search.h"
#include "model/catalog.h"

#include "numbered.h"
#include "panel_catalogue.h"

namespace {

using namespace qor;

// Tiles of six formats, four colours, three materials and finishes, 60 factories with ten
// collections each, priced per m²; every eleventh article is a grout, an adhesive or a product.
const model::Catalog& catalogue()
{
    static const model::Catalog catalog = [] {
        static const double kSizes[][2] = {{600, 600}, {600, 300}, {1200, 600}, {300, 300}, {200, 100}, {900, 900}};
        static const char* const kColours[] = {"белый", "серый", "бежевый", "чёрный"};
        static const char* const kMaterials[] = {"керамогранит", "керамика", "мозаика"};
        static const char* const kFinishes[] = {"matt", "polished", "lappato"};
        static const char* const kOtherKinds[] = {"grout", "adhesive", "profile"};
        model::Catalog c;
        for (int i = 0; i < 22000; ++i) {
            model::Sku sku;
            sku.id = numbered("A", i);
            const bool tile = i % 11 != 10;
            sku.kind = tile ? "tile" : kOtherKinds[i % 3];
            sku.manufacturer = numbered("Фабрика ", i % 60);
            sku.collection = numbered("Коллекция ", i % 600);
            sku.size = {kSizes[i % 6][0], kSizes[i % 6][1]};
            sku.color = kColours[i % 4];
            sku.material = kMaterials[i % 3];
            sku.finish = kFinishes[i % 3];
            sku.name = std::string(kMaterials[i % 3]) + " " + kColours[i % 4] + " " + numbered("", i);
            sku.price.perM2 = 100000 + (i % 97) * 1000;
            c.skus.emplace(sku.id, sku);
        }
        return c;
    }();
    return catalog;
}

// A search with words, a size and a price range, sorted by collection.
desktop::TileQuery pricedSearch()
{
    desktop::TileQuery query;
    query.text = "керамогранит белый 60x60";
    query.priceMin = 120000;
    query.priceMax = 180000;
    query.sort = 4;
    return query;
}

bool notOwn(const std::string&) { return false; }

void BM_QueryTiles(benchmark::State& state)
{
    const model::Catalog& catalog = catalogue();
    const desktop::TileQuery query = pricedSearch();
    for (auto _ : state) benchmark::DoNotOptimize(desktop::queryTiles(catalog, query, notOwn));
}
BENCHMARK(BM_QueryTiles)->Unit(benchmark::kMillisecond);

void BM_QueryTilesIndexed(benchmark::State& state)
{
    desktop::TileIndex index;
    index.refresh(catalogue());
    const desktop::TileQuery query = pricedSearch();
    for (auto _ : state) benchmark::DoNotOptimize(desktop::queryTiles(index, query, notOwn));
}
BENCHMARK(BM_QueryTilesIndexed)->Unit(benchmark::kMillisecond);

const model::Catalog& panelCatalogue()
{
    static const model::Catalog catalog = [] {
        model::Catalog c;
        fillCatalogue(c);
        return c;
    }();
    return catalog;
}

const char* const kPanelSearches[] = {"", "60x30", "белый керамогранит"};

// The panel's three searches over 50,000 articles: argument 1 reads the catalogue, 0 the index.
void BM_PanelQuery(benchmark::State& state)
{
    const model::Catalog& catalog = panelCatalogue();
    desktop::TileIndex index;
    index.refresh(catalog);
    desktop::TileQuery query;
    query.text = kPanelSearches[state.range(0)];
    const bool plain = state.range(1) != 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<std::string> ids = plain ? desktop::queryTiles(catalog, query, {}) : desktop::queryTiles(index, query, {});
        found = ids.size();
        benchmark::DoNotOptimize(ids.data());
    }
    state.SetLabel(std::string(plain ? "catalogue, " : "index, ") + std::to_string(found) + " found");
}
BENCHMARK(BM_PanelQuery)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// The index of 50,000 articles: 0 made from nothing, 1 refreshed against an equal copy of the
// catalogue (a catalogue rebuild that changed nothing), 2 against a copy with one price changed.
void BM_TileIndexRefresh(benchmark::State& state)
{
    const model::Catalog& catalog = panelCatalogue();
    model::Catalog changed = catalog;
    desktop::TileIndex index;
    index.refresh(catalog);
    std::int64_t price = 1;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            desktop::TileIndex fresh;
            benchmark::DoNotOptimize(fresh.refresh(catalog));
        } else {
            if (state.range(0) == 2) changed.skus.at("T7").price.perM2 = ++price;
            benchmark::DoNotOptimize(index.refresh(changed));
        }
    }
    static const char* const kCases[] = {"build", "unchanged", "one price"};
    state.SetLabel(kCases[state.range(0)]);
}
BENCHMARK(BM_TileIndexRefresh)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_TileFacets(benchmark::State& state)
{
    const model::Catalog& catalog = catalogue();
    for (auto _ : state) benchmark::DoNotOptimize(desktop::tileFacets(catalog));
}
BENCHMARK(BM_TileFacets)->Unit(benchmark::kMillisecond);

void BM_RankPaletteEntries(benchmark::State& state)
{
    static const char* const kWords[] = {"Плитка", "Стена", "Пол", "Ниша", "Раскладка", "Короб", "Дверь", "Окно"};
    std::vector<desktop::PaletteEntry> entries;
    for (int i = 0; i < 300; ++i) {
        entries.push_back({numbered("tool:t", i), std::string(kWords[i % 8]) + " " + kWords[(i / 8) % 8] + numbered(" ", i),
                           "Инструменты", "", "layout tile wall"});
    }
    for (auto _ : state) benchmark::DoNotOptimize(desktop::rankPaletteEntries(entries, "раскл плитка", 50));
}
BENCHMARK(BM_RankPaletteEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
