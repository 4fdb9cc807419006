/*
 * Builds the project and catalogue in memory, with fixed ids that tie them together and that tests
 * compare literally. The project is put together from two calls of one room builder plus plan,
 * annotation and deal data; the catalogue is made separately and matches it by id alone. T1 to T3,
 * m-oak and m-paint exist on both sides, m-missing is named just by the project, and the ids
 * ending in "-unused" exist just in the catalogue. Changing an id or adding a reference therefore
 * shifts what tests expect.
 */
#pragma once
// A small project that uses every kind of row the project file holds, and a catalogue with the
// articles and materials it refers to plus ones it does not.

#include "model/catalog.h"
#include "model/project.h"

namespace qor::store::testing {

// Ids inside the room are prefixed with the room's own, as in "r-bath-door", so two rooms built
// here can share a project without clashing.
inline model::Room sampleRoom(const std::string& id, const std::string& name)
{
    model::Room room = model::rectRoom(name, 2000, 1700, 2600);
    room.id = id;
    model::Opening door;
    door.id = id + "-door";
    door.wall = 0;
    door.x = 300;
    door.w = 700;
    door.h = 2000;
    room.openings.push_back(door);
    // The window starts as a copy of the door and keeps its x, width and height of 300, 700 and
    // 2000.
    model::Opening window = door;
    window.id = id + "-window";
    window.kind = model::OpeningKind::Window;
    window.wall = 2;
    room.openings.push_back(window);
    model::Solid box;
    box.id = id + "-box";
    box.footprint = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    box.finishMaterial = "m-oak";
    room.solids.push_back(box);
    model::Niche niche;
    niche.id = id + "-niche";
    niche.wall = 1;
    niche.shelves = 2;
    niche.shelfMaterial = "m-oak";
    room.niches.push_back(niche);

    model::SurfaceFinish floor;
    // T1, T2 and T3 sit in the surface's own slots, in its regions and in its inset, so code that
    // skips one of these levels loses a distinct id.
    floor.skuSlots = {"T1"};
    model::Region region;
    region.id = id + "-region";
    region.name = "Ковёр";
    region.polygon = {{100, 100}, {900, 100}, {900, 700}, {100, 700}};
    region.skuSlots = {"T2"};
    region.params.patternId = "herringbone";
    floor.regions.push_back(region);
    // The second region differs from the first in its id alone, so the two cover the same polygon
    // and use the same article.
    region.id = id + "-region2";
    floor.regions.push_back(region);
    model::Inset inset;
    inset.id = id + "-inset";
    inset.polygon = {{10, 10}, {60, 10}, {60, 60}};
    inset.sku = "T3";
    floor.insets.push_back(inset);
    room.finishes["floor"] = floor;
    model::SurfaceFinish paint;
    paint.base = model::FinishBase::Paint;
    paint.material = "m-paint";
    room.finishes["wall:1"] = paint;
    model::Object bath;
    bath.id = id + "-bath";
    bath.asset = "bath-170";
    bath.pos = {500, 800, 0};
    // The second part names a material that sampleCatalog does not hold, which gives tests an
    // unresolved reference.
    bath.parts = {{0, "m-oak", ""}, {1, "m-missing", ""}};
    room.objects.push_back(bath);
    return room;
}

inline model::Project sampleProject()
{
    model::Project project;
    project.id = "p-1";
    project.name = "Квартира на Лесной";
    project.client.name = "Иванов";
    project.rooms = {sampleRoom("r-bath", "Ванная"), sampleRoom("r-wc", "Туалет")};
    project.rooms[1].type = model::RoomKind::Wc;
    model::Wall wall;
    wall.id = "w-1";
    wall.points = {{0, 0}, {3000, 0}, {3000, 2000}};
    // The same wall goes in twice, and the next line renames the second so that wall ids stay
    // unique.
    project.floorPlan.walls = {wall, wall};
    project.floorPlan.walls[1].id = "w-2";
    model::Column column;
    column.id = "c-1";
    column.polygon = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    project.floorPlan.columns.push_back(column);
    model::PlanOpening planDoor;
    planDoor.id = "po-1";
    // The plan opening points to its wall by id, unlike a room opening, which uses the wall's
    // index.
    planDoor.wall = "w-1";
    project.floorPlan.openings.push_back(planDoor);
    // This is a list with one void: the outer braces are the list, the next ones its four-point
    // polygon.
    project.floorPlan.voids = {{{5000, 0}, {6000, 0}, {6000, 1000}, {5000, 1000}}};
    model::Annotation note;
    note.id = "a-1";
    note.view = "plan:r-bath";
    note.text = "Уклон";
    project.annotations = {note, note};
    project.annotations[1].id = "a-2";
    project.lighting.hour = 15;
    project.deal.number = "42";
    project.addVariant("Светлый");
    return project;
}

inline model::Sku sampleSku(const std::string& id)
{
    model::Sku sku;
    sku.id = id;
    sku.name = "Плитка " + id;
    sku.size = {600, 300};
    return sku;
}

inline model::Catalog sampleCatalog()
{
    model::Catalog catalog;
    for (const char* id : {"T1", "T2", "T3", "T-unused"}) catalog.skus[id] = sampleSku(id);
    for (const char* id : {"m-oak", "m-paint", "m-unused"}) {
        model::LibraryMaterial material;
        material.id = id;
        material.name = std::string("Материал ") + id;
        catalog.materials[id] = material;
    }
    return catalog;
}

}  // namespace qor::store::testing
