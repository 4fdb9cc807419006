#pragma once
// An estimate of 500 lines of every kind for the benchmarks of what is built from an estimate: 200
// tile lines of 200 catalogue articles, then consumables, finishes, objects, profiles, works and
// own lines; every twentieth line left out of the estimate.

#include "estimate/estimate_model.h"
#include "model/catalog.h"

#include "numbered.h"

namespace bench_estimate {

using namespace qor;

constexpr int kLines = 500;

/// The estimate and the catalogue of its tile articles.
struct BenchEstimate {
    model::Catalog catalog;
    model::ProjectEstimate estimate;

    BenchEstimate()
    {
        static const char* const kKinds[] = {"grout", "adhesive", "finish", "object", "profile", "work"};
        for (int i = 0; i < kLines; ++i) {
            model::EstimateLine line;
            const bool tile = i < 200;
            line.kind = tile ? "tile" : kKinds[i % 6];
            line.key = tile ? numbered("T", i) : (i % 50 == 1 ? numbered("custom:", i) : numbered("K", i));
            line.name = numbered("Позиция ", i);
            line.whole = 40 + i % 13;
            line.cuts = 10 + i % 7;
            line.cutTiles = 6 + i % 5;
            line.bought = 60;
            line.withReserve = 58;
            line.packs = 8;
            line.m2 = 10.5;
            line.laidM2 = 9.7;
            line.reserve = 0.1;
            line.sum = 100000 + i * 137;
            line.discount = i % 4 == 0 ? 5000 : 0;
            line.unitPrice = i % 9 == 0 ? 0 : 150000;
            line.unit = "шт";
            line.priceUnit = "м²";
            (i % 20 == 19 ? estimate.excluded : estimate.lines).push_back(line);
            if (!tile) continue;
            model::Sku sku;
            sku.id = line.key;
            sku.name = line.name;
            sku.size = {600, 300};
            sku.pieceM2 = 0.18;
            sku.pack = {8, 1.44, 25};
            sku.color = "#d0d0d0";
            catalog.skus.emplace(sku.id, sku);
        }
    }
};

inline const BenchEstimate& benchEstimate()
{
    static const BenchEstimate bench;
    return bench;
}

}  // namespace bench_estimate
