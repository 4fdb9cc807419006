/*
 * Fills a catalogue with articles and products whose fields all follow from the running number, so
 * each run sees the same data. Remainders pick the factory and collection, while whole divisions
 * pick size, colour and design number, so these change more slowly.
 */
#pragma once
// The catalogue of the catalogue panel's benchmarks: 50,000 tile articles of 300 factories (ten
// collections each, designs in four sizes) and 5,000 objects of 50 factories.

#include <string>

#include "model/catalog.h"
#include "numbered.h"

inline void fillCatalogue(qor::model::Catalog& c)
{
    static const double kSizes[][2] = {{600, 300}, {600, 600}, {1200, 600}, {300, 300}};
    static const char* const kColours[] = {"белый", "серый", "бежевый", "чёрный", "графит"};
    static const char* const kMaterials[] = {"porcelain", "ceramic"};
    for (int i = 0; i < 50000; ++i) {
        qor::model::Sku sku;
        sku.id = numbered("T", i);
        sku.manufacturer = numbered("Фабрика ", i % 300);
        sku.collection = numbered("Коллекция ", i % 3000);
        // Articles 3,000 apart share factory and collection but take the next size. Article 7000
        // gets factory 100, collection 1000, size 1200 × 600, the second colour and design number
        // 0.
        sku.size = {kSizes[(i / 3000) % 4][0], kSizes[(i / 3000) % 4][1]};
        sku.material = kMaterials[i % 2];
        sku.color = "#C8C0B0";
        sku.name = std::string(i % 2 ? "Керамогранит " : "Плитка ") + kColours[(i / 6000) % 5] + numbered(" ", (i / 12000));
        sku.price.perM2 = 100000 + (i % 97) * 1000;
        c.skus.emplace(sku.id, sku);
    }
    for (int i = 0; i < 5000; ++i) {
        qor::model::Asset a;
        a.id = numbered("A", i);
        a.name = numbered("Изделие ", i);
        a.kind = i % 2 ? "toilet" : "basin";
        a.manufacturer = numbered("Фабрика ", i % 50);
        a.size = {600, 400, 800};
        c.assets.emplace(a.id, a);
    }
}
