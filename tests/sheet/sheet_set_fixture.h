#pragma once
// Projects built in code for the sheet set tests: a tiled rectangular room, a shower room with
// zones of both drain kinds, an erroneous zone, and lookups of texts on built sheets.

#include <string>
#include <vector>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/room.h"
#include "sheet/sheet.h"

namespace qor::sheet::test {

inline model::SurfaceFinish tiledWith(const std::string& sku)
{
    model::SurfaceFinish finish;
    finish.skuSlots = {sku};
    return finish;
}

inline model::Catalog tileCatalog()
{
    model::Catalog catalog;
    model::Sku tile;
    tile.id = "T1";
    tile.name = "Плитка 300×300";
    tile.article = "ART-1";
    tile.size = {300, 300};
    catalog.skus[tile.id] = tile;
    return catalog;
}

/// A rectangular room with its floor and the given walls tiled in T1.
inline model::Room tiledRoom(const std::string& name, double width, double depth, const std::vector<int>& walls)
{
    model::Room room = model::rectRoom(name, width, depth, 2700);
    room.finishes["floor"] = tiledWith("T1");
    for (const int wall : walls) room.finishes["wall:" + std::to_string(wall)] = tiledWith("T1");
    return room;
}

inline model::ShowerZone pointZone(const std::string& id, geom::Polygon polygon, geom::Vec2 drain)
{
    model::ShowerZone zone;
    zone.id = id;
    zone.polygon = std::move(polygon);
    zone.drain.at = drain;
    return zone;
}

inline model::ShowerZone linearZone(const std::string& id, geom::Polygon polygon, geom::Vec2 a, geom::Vec2 b)
{
    model::ShowerZone zone = pointZone(id, std::move(polygon), {});
    zone.drain.kind = model::DrainKind::Linear;
    zone.drain.a = a;
    zone.drain.b = b;
    return zone;
}

/// A 3000 × 2000 room with a point-drain zone (tiled faces, a curb), a linear-drain zone and a zone
/// too small to solve.
inline model::Room showerRoom()
{
    model::Room room = tiledRoom("Душевая", 3000, 2000, {0, 1});
    model::ShowerZone point = pointZone("P", geom::rect(0, 0, 1500, 1000), {750, 500});
    point.curb.height = 60;
    point.name = "У окна";
    room.showerZones.push_back(point);
    room.showerZones.push_back(linearZone("L", geom::rect(1800, 800, 1200, 1200), {1900, 1400}, {2900, 1400}));
    room.showerZones.push_back(pointZone("E", geom::rect(2000, 0, 50, 50), {2025, 25}));
    for (int i = 0; i < 4; ++i) room.finishes["shower:P:face:" + std::to_string(i)] = tiledWith("T1");
    return room;
}

inline model::Project projectOf(std::vector<model::Room> rooms)
{
    model::Project project;
    project.name = "Квартира";
    project.rooms = std::move(rooms);
    return project;
}

inline bool hasText(const Sheet& sheet, const std::string& text)
{
    for (const Text& t : sheet.texts)
        if (t.text == text) return true;
    return false;
}

inline int countTexts(const Sheet& sheet, const std::string& text)
{
    int n = 0;
    for (const Text& t : sheet.texts) n += t.text == text ? 1 : 0;
    return n;
}

inline const Text* textStarting(const Sheet& sheet, const std::string& prefix)
{
    for (const Text& t : sheet.texts)
        if (t.text.rfind(prefix, 0) == 0) return &t;
    return nullptr;
}

}  // namespace qor::sheet::test
