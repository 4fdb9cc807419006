#pragma once
// The articles the demo bathroom asks for, so that a test's demo project has its walls and floors laid
// and its WC, vanity and mirror standing in it, as in a showroom with the demo package.

#include <array>

#include "model/catalog.h"

namespace qor::ui::testing {

/// A tile of the showroom catalogue in one colour, priced per m² and sold in packs of 1.44 m².
inline model::Sku showroomTile(const char* id, const char* name, double length, double width, const char* colour)
{
    model::Sku sku;
    sku.id = id;
    sku.name = name;
    sku.manufacturer = "Демо";
    sku.collection = "Демо";
    sku.size = {length, width};
    sku.color = colour;
    sku.price.perM2 = 150000;
    sku.pack.m2 = 1.44;
    sku.pack.pcs = static_cast<int>(1.44e6 / (length * width));
    return sku;
}

inline model::Asset showroomProduct(const char* id, const char* name, const char* kind, std::array<double, 3> size,
                             double mountHeight)
{
    model::Asset asset;
    asset.id = id;
    asset.name = name;
    asset.kind = kind;
    asset.size = size;
    asset.mountHeight = mountHeight;
    asset.price = 1500000;
    return asset;
}

/// The articles the demo bathroom asks for, so that its walls and floors are laid and its WC, vanity
/// and mirror stand in it.
inline model::Catalog showroomCatalog()
{
    model::Catalog catalog;
    for (const model::Sku& sku : {showroomTile("DEMO-W3060-WG", "Плитка Белая 30×60", 300, 600, "#EEEBE4"),
                                  showroomTile("DEMO-F6060-GM", "Керамогранит Графит 60×60", 600, 600, "#77746F"),
                                  showroomTile("DEMO-HB6015", "Дуб 60×15", 600, 150, "#B48A5C")})
        catalog.skus[sku.id] = sku;
    for (const model::Asset& asset : {showroomProduct("DS-WC-01", "Унитаз подвесной", "toilet", {360, 540, 400}, 0),
                                      showroomProduct("DS-VAN-60", "Тумба с раковиной 60", "vanity", {600, 460, 850}, 0),
                                      showroomProduct("DS-MIR-60", "Зеркало 60", "mirror", {600, 30, 800}, 1000)})
        catalog.assets[asset.id] = asset;
    return catalog;
}

}  // namespace qor::ui::testing
