#pragma once
// Rooms of every template as a user first furnishes them: walls and floor tiled, one or two niches
// on the walls with the most room, a 900 × 900 shower zone in a corner with a point or a linear
// drain, its faces in a third tile, and the floor laid straight, diagonally or in a herringbone.

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/room_templates.h"
#include "sheet_set_fixture.h"

namespace qor::sheet::test {

enum class Drain { Point, Linear };

/// T1 (300 × 600) on the walls, F1 (600 × 300, which a herringbone takes) on the floor and Z1
/// (200 × 200) on the shower zone's faces.
inline model::Catalog threeTileCatalog()
{
    model::Catalog catalog = tileCatalog();
    const model::Sku base = catalog.skus.at("T1");
    for (const auto& [id, article, name, size] : {std::tuple{"T1", "ART-1", "Плитка 300×600", geom::Vec2{300, 600}},
                                                 std::tuple{"F1", "ART-2", "Плитка 600×300", geom::Vec2{600, 300}},
                                                 std::tuple{"Z1", "ART-3", "Плитка 200×200", geom::Vec2{200, 200}}}) {
        model::Sku sku = base;
        sku.id = id;
        sku.article = article;
        sku.name = name;
        sku.size = {size.x, size.y};
        catalog.skus[sku.id] = sku;
    }
    return catalog;
}

/// The longest stretch of the wall free of its openings (100 mm kept from each), as its start and
/// length along the wall.
inline std::pair<double, double> freeStretch(const model::Room& room, int wall)
{
    std::vector<std::pair<double, double>> taken;
    for (const model::Opening& o : room.openings)
        if (o.wall == wall) taken.emplace_back(o.x - 100, o.x + o.w + 100);
    std::sort(taken.begin(), taken.end());
    const double length = room.runLength(wall);
    double from = 0.0;
    std::pair<double, double> best{0.0, 0.0};
    for (const auto& [lo, hi] : taken) {
        if (lo - from > best.second) best = {from, lo - from};
        from = std::max(from, hi);
    }
    if (length - from > best.second) best = {from, length - from};
    return best;
}

/// A 900 × 900 square standing in a corner of the contour, wholly inside it.
inline geom::Polygon cornerZone(const geom::Polygon& contour)
{
    constexpr double side = 900;
    for (const geom::Vec2 corner : contour)
        for (const geom::Vec2 dir : {geom::Vec2{1, 1}, geom::Vec2{-1, 1}, geom::Vec2{1, -1}, geom::Vec2{-1, -1}}) {
            const geom::Vec2 a = corner;
            const geom::Vec2 c = corner + dir * side;
            const geom::Polygon square = geom::rect(std::min(a.x, c.x), std::min(a.y, c.y), side, side);
            // Inside: its middle and a point just within each corner inside, and no corner of the
            // contour strictly within it.
            const geom::Vec2 mid = (a + c) * 0.5;
            bool inside = geom::contains(contour, mid);
            for (const geom::Vec2 p : square) inside = inside && geom::contains(contour, p + (mid - p) * 0.01);
            for (const geom::Vec2 p : contour)
                inside = inside && !(p.x > square[0].x + 1 && p.x < square[0].x + side - 1 && p.y > square[0].y + 1 &&
                                     p.y < square[0].y + side - 1);
            if (inside) return square;
        }
    return {};
}

/// The template's room with its default sizes, tiled, with `niches` niches 600 × 400, 80 deep, on
/// the walls with the longest free stretches, the shower zone in a corner with its drain, and the
/// floor in the pattern (`straight`, `diagonal` at 45° or `herringbone`).
inline model::Room templateRoom(const std::string& templateId, int niches, Drain drain, const std::string& pattern)
{
    std::string error;
    model::Room room = model::applyTemplate(templateId, {}, error);
    room.finishes["floor"] = tiledWith("F1");
    room.finishes["floor"].params.patternId = pattern;
    room.finishes["floor"].params.tileL = 600;
    room.finishes["floor"].params.tileW = 300;
    if (pattern == "diagonal") room.finishes["floor"].params.angle = 45;
    const int walls = static_cast<int>(room.contour.size());
    for (int i = 0; i < walls; ++i) room.finishes["wall:" + std::to_string(i)] = tiledWith("T1");
    std::vector<std::pair<double, int>> stretches;
    for (int i = 0; i < walls; ++i) stretches.emplace_back(freeStretch(room, i).second, i);
    std::stable_sort(stretches.begin(), stretches.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int k = 0; k < niches && k < walls && stretches[static_cast<std::size_t>(k)].first >= 800; ++k) {
        const int wall = stretches[static_cast<std::size_t>(k)].second;
        const auto [from, length] = freeStretch(room, wall);
        model::Niche niche;
        niche.id = "n" + std::to_string(k + 1);
        niche.name = "Ниша " + std::to_string(k + 1);
        niche.wall = wall;
        niche.x = from + (length - 600) / 2, niche.y = 700, niche.w = 600, niche.h = 400, niche.depth = 80;
        room.niches.push_back(niche);
    }
    const geom::Polygon square = cornerZone(room.contour);
    if (!square.empty()) {
        const geom::Box b = geom::bounds(square);
        const geom::Vec2 mid{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
        room.showerZones.push_back(drain == Drain::Point
                                       ? pointZone("S", square, mid)
                                       : linearZone("S", square, mid - geom::Vec2{350, 0}, mid + geom::Vec2{350, 0}));
        for (int i = 0; i < 4; ++i) room.finishes["shower:S:face:" + std::to_string(i)] = tiledWith("Z1");
    }
    return room;
}

}  // namespace qor::sheet::test
