// The catalogue panel's tree, rebuilt on every reload: both groupings plus the jump bar over 2,000
// and 20,000 entries spread over 40 categories, 60 factories and 600 collections (ten per factory),
// each tree made alone and by a builder kept between builds.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "desktop/present/catalog_tree.h"

#include "numbered.h"

namespace {

using namespace qor::desktop;

constexpr int kCategories = 40;
constexpr int kFactories = 60;
constexpr int kCollectionsPerFactory = 10;

// Factory titles start with varied letters (Latin and Cyrillic), so the jump bar has several runs.
std::string factoryTitle(int factory)
{
    static const char* const kStems[] = {"Alma", "Берёза", "Cersa", "Дельта", "Eco", "Жемчуг", "Gala", "Исток"};
    return numbered(std::string(kStems[factory % 8]) + " ", factory);
}

std::vector<CatalogEntry> benchEntries(int count, const std::vector<Category>& dictionary)
{
    std::vector<CatalogEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int factory = (i * 13) % kFactories;
        const int collection = factory * kCollectionsPerFactory + (i / kFactories) % kCollectionsPerFactory;
        entries.push_back({numbered("sku-", i), dictionary[static_cast<std::size_t>((i * 11) % kCategories)].key,
                           numbered("factory-", factory), factoryTitle(factory), numbered("Коллекция ", collection)});
    }
    return entries;
}

void BM_CatalogTree(benchmark::State& state)
{
    const std::vector<Category> dictionary = builtinCategories();
    const std::vector<CatalogEntry> entries = benchEntries(static_cast<int>(state.range(0)), dictionary);
    const int grouping = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const CatalogNode root = catalogTree(entries, dictionary, grouping);
        std::vector<JumpEntry> jumps = jumpEntries(root);
        benchmark::DoNotOptimize(jumps);
    }
}
BENCHMARK(BM_CatalogTree)
    ->ArgNames({"entries", "grouping"})
    ->ArgsProduct({{2000, 20000}, {kGroupByType, kGroupByVendor}})
    ->Unit(benchmark::kMillisecond);

// The panel's builder, kept between reloads, over the entries of one search and then another
// (every third entry), one after the other.
void BM_CatalogTreeKept(benchmark::State& state)
{
    const std::vector<Category> dictionary = builtinCategories();
    const std::vector<CatalogEntry> entries = benchEntries(static_cast<int>(state.range(0)), dictionary);
    const int grouping = static_cast<int>(state.range(1));
    std::vector<const CatalogEntry*> all, some;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        all.push_back(&entries[i]);
        if (i % 3 == 0) some.push_back(&entries[i]);
    }
    CatalogTreeBuilder builder;
    bool whole = true;
    for (auto _ : state) {
        const CatalogNode root = builder.build(whole ? all : some, dictionary, grouping);
        std::vector<JumpEntry> jumps = jumpEntries(root);
        benchmark::DoNotOptimize(jumps);
        whole = !whole;
    }
}
BENCHMARK(BM_CatalogTreeKept)
    ->ArgNames({"entries", "grouping"})
    ->ArgsProduct({{2000, 20000}, {kGroupByType, kGroupByVendor}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
