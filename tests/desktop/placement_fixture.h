#pragma once
// A 3000 × 2000 room for the placement tests (walls 0 bottom, 1 right, 2 top, 3 left) and a catalogue
// of plain products: cabinets, plumbing, lights, a bath screen and laundry appliances.

#include <string>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "model/room.h"

namespace qor::desktop::test {

inline model::Asset product(const std::string& id, const std::string& name, const std::string& kind,
                            std::array<double, 3> size, double mountHeight = 0.0)
{
    model::Asset a;
    a.id = id;
    a.name = name;
    a.kind = kind;
    a.size = size;
    a.mountHeight = mountHeight;
    return a;
}

inline model::Catalog placementCatalog()
{
    model::Catalog c;
    for (const model::Asset& a : {
             product("cab", "Шкаф", "cabinet", {600, 400, 800}),
             product("tumba", "Тумба", "cabinet", {600, 400, 800}),
             product("penal", "Пенал", "cabinet", {400, 400, 1800}),
             product("basin", "Раковина", "basin", {600, 450, 200}, 800),
             product("toilet", "Унитаз", "toilet", {360, 550, 400}, 400),
             product("washer", "Стиральная машина", "washer", {600, 600, 850}),
             product("screen", "Шторка", "bath_screen", {800, 30, 1400}),
             product("bath", "Ванна", "bath", {1700, 750, 600}),
         })
        c.assets[a.id] = a;
    model::Asset spot = product("spot", "Спот", "light", {60, 60, 100});
    spot.light.emplace();
    spot.light->mount = "track";
    c.assets[spot.id] = spot;
    model::Asset downlight = product("down", "Даунлайт", "light", {80, 80, 60});
    downlight.light.emplace();
    downlight.light->mount = "ceiling";
    c.assets[downlight.id] = downlight;
    return c;
}

inline model::Room placementRoom()
{
    model::Room room = model::rectRoom("R", 3000, 2000, 2700);
    room.id = "r";
    return room;
}

/// A 3000 × 3000 room "r", 2700 high, with nothing in it.
inline model::Room squareRoom()
{
    model::Room room = model::rectRoom("R", 3000, 3000, 2700);
    room.id = "r";
    return room;
}

/// An object of the asset with its back's middle at (x, y), turned by rot.
inline model::Object placedObject(const std::string& id, const std::string& asset, double x, double y, double rot,
                                  const std::string& group = {})
{
    model::Object o;
    o.id = id;
    o.asset = asset;
    o.pos = {x, y, 0};
    o.rot = rot;
    o.group = group;
    return o;
}

}  // namespace qor::desktop::test
