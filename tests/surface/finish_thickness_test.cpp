/*
 * Checks how much space a finish takes up and what that does to the ceiling and the room's
 * contour, then which light sources a room has. Tile ids lead to thicknesses in a small catalogue,
 * and the finish on a wall or ceiling moves that face into the room. The light tests vary windows,
 * doors, lamps, catalogue objects and niche strips.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "room/room_light_sources.h"
#include "surface/finish_thickness.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Tiles of 9, unset (0), 40, 1 and 20 mm.
Catalog tileCatalog()
{
    Catalog c;
    for (const auto& [id, thickness] : std::vector<std::pair<std::string, double>>{
             {"t9", 9}, {"t0", 0}, {"slab40", 40}, {"sheet1", 1}, {"t20", 20}}) {
        Sku s;
        s.id = id;
        s.thickness = thickness;
        c.skus[id] = s;
    }
    return c;
}

SurfaceFinish finishOf(std::vector<std::string> slots)
{
    SurfaceFinish f;
    f.skuSlots = std::move(slots);
    return f;
}

Room rectangle()
{
    Room room;
    room.contour = qor::geom::rect(0, 0, 3000, 2000);
    return room;
}

Opening opening(OpeningKind kind, DoorType type, double openAngle)
{
    Opening o;
    o.kind = kind;
    o.doorType = type;
    o.style.openAngle = openAngle;
    return o;
}

}  // namespace

TEST(FinishThickness, ThickestKnownTileClampedPlusAdhesive)
{
    const Catalog catalog = tileCatalog();
    SurfaceFinish withRegion = finishOf({"t9"});
    withRegion.regions.push_back(Region{});
    // A region counts like the face around it: its 20 mm tile beats the 9 mm one, and 20 + 3 = 23.
    withRegion.regions.back().skuSlots = {"", "t20"};
    // The thickest known tile is held between 2 and 30 mm, then 3 mm is added: 9 gives 12, 40 is
    // cut to 30 and gives 33, 1 is raised to 2 and gives 5. Empty and unknown slots are skipped;
    // with no known tile left there is no adhesive either, so the result is 0.
    const struct {
        SurfaceFinish finish;
        double mm;
    } cases[] = {
        {finishOf({"t9"}), 12},
        {finishOf({"t0"}), 11},  // an unset thickness counts as 8 mm
        {finishOf({"slab40"}), 33},
        {finishOf({"sheet1"}), 5},
        {finishOf({"unknown"}), 0},
        {finishOf({"", ""}), 0},
        {finishOf({}), 0},
        {finishOf({"", "unknown", "t9", "t0"}), 12},
        {withRegion, 23},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(finishThickness(cases[i].finish, catalog), cases[i].mm) << i;
}

TEST(FinishThickness, FaceAndCeilingDrop)
{
    const Catalog catalog = tileCatalog();
    Room room = rectangle();
    EXPECT_EQ(surfaceFinishThickness(room, catalog, "wall:0"), 0.0);
    EXPECT_EQ(dropBelowCeiling(room, catalog, 8), 8.0);
    room.finishes["ceiling"] = finishOf({"t9"});
    room.finishes["wall:1"] = finishOf({"t20"});
    EXPECT_EQ(surfaceFinishThickness(room, catalog, "wall:1"), 23.0);
    // The 8 mm asked for comes on top of the ceiling's own finish: 9 + 3 + 8 = 20.
    EXPECT_EQ(dropBelowCeiling(room, catalog, 8), 20.0);
}

TEST(FinishThickness, FinishedContourOfARectangle)
{
    const Catalog catalog = tileCatalog();
    Room room = rectangle();
    // The room has no finishes yet, so the last argument alone moves the walls.
    const Polygon inset{{10, 10}, {2990, 10}, {2990, 1990}, {10, 1990}};
    EXPECT_EQ(finishedContour(room, catalog, 10), inset);

    // A clockwise contour gives the same corners, counter-clockwise.
    room.contour = {{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}};
    // Corner order matters to the comparison: turning the contour round puts its last corner,
    // (3000, 0), first.
    EXPECT_EQ(finishedContour(room, catalog, 10), (Polygon{{2990, 10}, {2990, 1990}, {10, 1990}, {10, 10}}));

    // Each wall moves by its own finish: wall 0 (the bottom) carries a 9 mm tile.
    room = rectangle();
    room.finishes["wall:0"] = finishOf({"t9"});
    EXPECT_EQ(finishedContour(room, catalog, 0), (Polygon{{0, 12}, {3000, 12}, {3000, 2000}, {0, 2000}}));
}

TEST(FinishThickness, FinishedContourSlantedWallToTenthOfMillimetre)
{
    Room room;
    // Where the moved hypotenuse meets y = 10, x is 2985.858 − 10 = 2975.858, which is rounded to
    // 2975.9.
    room.contour = {{0, 0}, {3000, 0}, {0, 3000}};
    // The hypotenuse x + y = 3000 moved inward by 10 is x + y = 3000 - 10·√2 ≈ 2985.858.
    EXPECT_EQ(finishedContour(room, Catalog{}, 10), (Polygon{{10, 10}, {2975.9, 10}, {10, 2975.9}}));
    // Two points enclose no area, so the result is an empty contour.
    room.contour.pop_back();
    EXPECT_TRUE(finishedContour(room, Catalog{}, 10).empty());
}

TEST(FinishThicknessLightSources, WindowsDoorsAndLamps)
{
    Room room = rectangle();
    room.lights.push_back(Light{});
    room.lights.back().on = false;
    room.openings.push_back(opening(OpeningKind::Window, DoorType::Swing, 0));
    const SceneLighting lighting;
    // The window gives the one true field: the only lamp is off and there is no door.
    EXPECT_EQ(roomLightSources(room, lighting, nullptr, {}), (RoomLightSources{false, true, false}));

    // A swing or sliding door needs a value above 0, such as 15 or 0.5, while an arch is open even
    // at 0. A hatch doesn't count as a door, whatever its type and angle.
    const struct {
        Opening door;
        bool open;
    } doors[] = {
        {opening(OpeningKind::Door, DoorType::Swing, 0), false},
        {opening(OpeningKind::Door, DoorType::Swing, 15), true},
        {opening(OpeningKind::Door, DoorType::Arch, 0), true},
        {opening(OpeningKind::Door, DoorType::Sliding, 0.5), true},
        {opening(OpeningKind::Hatch, DoorType::Arch, 90), false},
    };
    for (const auto& c : doors) {
        Room r = rectangle();
        r.openings.push_back(c.door);
        EXPECT_EQ(roomLightSources(r, lighting, nullptr, {}).openDoor, c.open);
    }
}

TEST(FinishThicknessLightSources, LampsCountOnlyUnderTheMasterSwitch)
{
    Room room = rectangle();
    room.lights.push_back(Light{});
    SceneLighting lighting;
    EXPECT_TRUE(roomLightSources(room, lighting, nullptr, {}).lampsLit);
    // The lamp's own switch stays on; this one overrides it.
    lighting.lampsOn = false;
    EXPECT_EQ(roomLightSources(room, lighting, nullptr, {}), RoomLightSources{});
}

TEST(FinishThicknessLightSources, LuminairesOfTheCatalogueAndNicheStrips)
{
    Catalog catalog;
    Asset lamp;
    lamp.id = "lamp";
    lamp.light = LightEmitter{};
    lamp.light->lumens = 800;
    catalog.assets["lamp"] = lamp;
    // The map holds its own copy, so this makes a second asset without output and leaves "lamp" at
    // 800.
    lamp.light->lumens = 0;
    catalog.assets["dark"] = lamp;
    Room room = rectangle();
    room.objects.push_back(Object{});
    room.objects.back().asset = "dark";
    const SceneLighting lighting;
    EXPECT_FALSE(roomLightSources(room, lighting, &catalog, {}).lampsLit);
    room.objects.back().asset = "lamp";
    EXPECT_TRUE(roomLightSources(room, lighting, &catalog, {}).lampsLit);
    // Without a catalogue the object's asset id can't be looked up, so its light doesn't count.
    EXPECT_FALSE(roomLightSources(room, lighting, nullptr, {}).lampsLit);

    Light nicheStrip;
    nicheStrip.kind = LightKind::Strip;
    nicheStrip.path = {{0, 0}, {600, 0}};
    EXPECT_TRUE(roomLightSources(rectangle(), lighting, nullptr, {nicheStrip}).lampsLit);
}
