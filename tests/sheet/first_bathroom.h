#pragma once
// The first bathroom a user draws: the combined bathroom template with its door, tiled walls and
// floor, a window, a niche of the niche tool's size and a shower zone with a point drain.

#include <string>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/room_templates.h"
#include "sheet_set_fixture.h"

namespace qor::sheet::test {

/// T1 on the walls (wallW × wallH) and F1 on the floor (floorSide square).
inline model::Catalog firstCatalog(double wallW, double wallH, double floorSide)
{
    model::Catalog catalog = tileCatalog();
    catalog.skus.at("T1").size = {wallW, wallH};
    model::Sku floor = catalog.skus.at("T1");
    floor.id = "F1";
    floor.article = "ART-2";
    floor.size = {floorSide, floorSide};
    catalog.skus[floor.id] = floor;
    return catalog;
}

/// The template bathroom (1700 × 2200, the door on wall 1), tiled, with a window on wall 3, a
/// 600 × 400 niche 80 deep on the given wall at x and a 900 × 900 shower zone in the given corner.
inline model::Room firstBathroom(int nicheWall, double nicheX, geom::Vec2 zoneCorner)
{
    std::string error;
    model::Room room = model::applyTemplate("bath_combined", {}, error);
    room.name = "Ванная";
    room.finishes["floor"] = tiledWith("F1");
    for (int i = 0; i < 4; ++i) room.finishes["wall:" + std::to_string(i)] = tiledWith("T1");
    model::Opening window;
    window.id = "w";
    window.kind = model::OpeningKind::Window;
    window.wall = 2;
    window.x = 700, window.y = 900, window.w = 600, window.h = 600;
    room.openings.push_back(window);
    model::Niche niche;
    niche.id = "n1";
    niche.name = "Ниша";
    niche.wall = nicheWall;
    niche.x = nicheX, niche.y = 1000, niche.w = 600, niche.h = 400, niche.depth = 80;
    room.niches = {niche};
    room.showerZones.push_back(pointZone("S", geom::rect(zoneCorner.x, zoneCorner.y, 900, 900),
                                         zoneCorner + geom::Vec2{450, 450}));
    return room;
}

}  // namespace qor::sheet::test
