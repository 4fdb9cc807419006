#pragma once
// Hand-made laid faces for the sheet tests: whole and cut pieces of given slots, regions and insets.

#include <string>
#include <vector>

#include "geom/polygon.h"
#include "layout/layout_result.h"
#include "model/catalog.h"
#include "surface/resolve_surface.h"

namespace qor::sheet::test {

/// A whole 100 × 100 tile at (x, y).
inline layout::LaidTile wholeTile(double x, double y, int slot)
{
    layout::LaidTile t;
    t.slot = slot;
    t.whole = true;
    t.outline = geom::rect(x, y, 100, 100);
    t.area = 10000;
    t.bounds = geom::bounds(t.outline);
    return t;
}

/// A cut piece whose tile is the 100 × 100 square at (x, y) and whose laid parts are given.
inline layout::LaidTile cutTile(double x, double y, int slot, std::vector<geom::Shape> parts)
{
    layout::LaidTile t;
    t.slot = slot;
    t.outline = geom::rect(x, y, 100, 100);
    t.parts = std::move(parts);
    t.area = geom::area(t.parts);
    for (const geom::Shape& s : t.parts)
        for (geom::Vec2 p : s.outer) t.bounds.expand(p);
    return t;
}

inline model::Sku coloured(const std::string& id, const std::string& color)
{
    model::Sku sku;
    sku.id = id;
    sku.name = "Плитка " + id;
    sku.article = "ART-" + id;
    sku.color = color;
    sku.size = {600, 300};
    return sku;
}

}  // namespace qor::sheet::test
