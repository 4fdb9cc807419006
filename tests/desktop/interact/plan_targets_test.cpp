/*
 * Checks how a PlanGeometry names faces, turns keys, selections and points into a BrushTarget, and
 * outlines such a target in plan and on a wall. The path under test runs from a point or selection
 * to a surface key, from the key to a target with label and zone, and from the target to shapes
 * and segments. An empty BrushTarget is the answer when nothing is hit or a key is unknown. Names
 * and targets consult the geometry's room at the time of the call, so some tests edit that room
 * after the build to reach the fallbacks.
 */
#include <gtest/gtest.h>

#include "base/ids.h"
#include "desktop/interact/plan_geometry.h"
#include "fixtures/reference_bathroom.h"
#include "geom/polygon.h"
#include "desktop/plan_room_fixture.h"

namespace qor::desktop {
namespace {

using test::planTestGeometry;
using test::planTestRoom;

// A missing face gives a marker text with its key, so the comparison fails readably and no null
// pointer is followed.
std::string nameOf(const PlanGeometry& g, const std::string& key)
{
    const model::Surface* face = g.findFace(key);
    return face ? g.faceName(*face) : "<no face " + key + ">";
}

TEST(FaceNames, EveryKindOfFace)
{
    model::Room room = planTestRoom();
    // This box stands free of the walls, so all four of its sides are faces. Sides 0 and 2 are 600
    // mm wide, 1 and 3 are 300 mm. The first of the widest becomes the front and the one opposite
    // it the back.
    room.solids.push_back(fixtures::bathroom::box("f", {{1000, 500}, {1600, 500}, {1600, 800}, {1000, 800}}, 900));
    room.solids.back().name = "Тумба";
    const PlanGeometry g = planTestGeometry(room);
    // Wall keys count from 0 and wall names from 1, so wall:0 reads as number 1. The item's own
    // name appears in quotes only where one is set.
    const std::pair<const char*, const char*> cases[] = {
        {"floor", "Пол"},
        {"wall:0", "Стена 1"},
        {"wall:3", "Стена 4"},
        {"solid:b:top", "Короб · верх"},
        {"solid:b:side:1", "Короб · фронт"},  // the widest side
        {"solid:b:side:0", "Короб · бок"},
        {"solid:f:side:0", "Короб «Тумба» · фронт"},  // two equal widest: the first
        {"solid:f:side:2", "Короб «Тумба» · тыл"},
        {"solid:f:side:1", "Короб «Тумба» · бок"},
        {"niche:n:back", "Ниша · задняя стенка"},
        {"niche:n:left", "Ниша · откос слева"},
        {"reveal:w:top", "Окно · откос сверху"},
        {"reveal:w:bottom", "Окно · откос снизу"},
        {"shower:S:face:0", "Душевая зона, грань 1"},  // a floor-like face keeps its own name
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(nameOf(g, key), name) << key;
}

TEST(FaceNames, FallBacksForMissingItemsAndOddKeys)
{
    // Not const: the room is edited below while the faces stay as built. This leaves faces whose
    // item is renamed or gone.
    PlanGeometry g = planTestGeometry();
    g.room.niches[0].name = "Полка";
    EXPECT_EQ(nameOf(g, "niche:n:back"), "Ниша «Полка» · задняя стенка");
    g.room.solids[0].name = "Короб";  // the same as the kind title: no quotes
    EXPECT_EQ(nameOf(g, "solid:b:top"), "Короб · верх");
    g.room.solids.clear();
    EXPECT_EQ(nameOf(g, "solid:b:top"), "Объём · верх");
    g.room.openings[1].kind = model::OpeningKind::Hatch;
    EXPECT_EQ(nameOf(g, "reveal:w:left"), "Люк · откос слева");
    // A value outside the handled kinds must still give a name, the general word for an opening.
    g.room.openings[1].kind = static_cast<model::OpeningKind>(7);
    EXPECT_EQ(nameOf(g, "reveal:w:left"), "Проём · откос слева");
    // With its opening gone, a reveal's key matches no opening and the face is named as a niche's.
    g.room.openings.pop_back();
    EXPECT_EQ(nameOf(g, "reveal:w:left"), "Ниша · откос слева");

    // A copy, so key and kind can be changed without touching the geometry. The solids are already
    // cleared, hence the general word for a solid; an ending other than top or side reads as the
    // underside.
    model::Surface odd = *g.findFace("solid:b:top");
    odd.key = "solid:b:under";
    EXPECT_EQ(g.faceName(odd), "Объём · низ");
    odd.kind = model::SurfaceKind::Reveal;
    // An unknown side ending leaves the direction out of the name.
    odd.key = "reveal:x:middle";
    EXPECT_EQ(g.faceName(odd), "Ниша · откос");
    odd.kind = model::SurfaceKind::Wall;
    odd.key = "shower:S:wall:0";
    odd.name = "Своё имя";
    EXPECT_EQ(g.faceName(odd), "Своё имя");
}

TEST(FaceNames, ArcWallsCountOnce)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    PlanGeometry g;
    buildPlanGeometry(g, fixtures::bathroom::bathRoom(catalog), catalog);
    const int top = fixtures::bathroom::segmentOf(g.room, "w3");
    ASSERT_GT(top, 3);  // the arc wall before it has several segments
    EXPECT_EQ(nameOf(g, model::wallKey(top)), "Стена " + std::to_string(g.room.wallNumber(top)));
    // Guards the comparison above: if each contour segment counted as a wall, the number would be
    // top + 1.
    EXPECT_NE(g.room.wallNumber(top), top + 1);
}

TEST(Targets, FaceRegionZoneAndWholeSolid)
{
    model::Room room = planTestRoom();
    model::Region region;
    region.id = "A";
    region.name = "Ковёр";
    region.polygon = geom::rect(1000, 500, 500, 500);
    room.finishes["floor"].regions.push_back(region);
    room.showerZones[0].name = "Угол";
    const PlanGeometry g = planTestGeometry(room);

    const BrushTarget wall = g.targetForKey("wall:1");
    EXPECT_EQ(wall.roomId, "r");
    EXPECT_EQ(wall.surfaceKey, "wall:1");
    EXPECT_TRUE(wall.zone.empty());
    EXPECT_EQ(wall.label, "Стена 2 · " + areaLabel(faceArea(*g.findFace("wall:1"))));
    EXPECT_EQ(g.targetForKey("nothing"), BrushTarget{});

    const BrushTarget carpet = g.regionTarget(*g.findFace("floor"), region);
    EXPECT_EQ(carpet.regionId, "A");
    // 500 × 500 mm is 250000 mm², or 0.25 m².
    EXPECT_EQ(carpet.label, "Область «Ковёр» · 0,25 м²");

    // A face of the shower zone stands for the whole zone.
    const BrushTarget zone = g.targetForKey("shower:S:face:1");
    EXPECT_EQ(zone.surfaceKey, "shower:S");
    EXPECT_EQ(zone.label, "Душевая зона «Угол» · 0,81 м²");
    ASSERT_FALSE(zone.zone.empty());
    for (const std::string& key : zone.zone) EXPECT_TRUE(key.starts_with("shower:S:")) << key;

    const BrushTarget solid = g.wholeSolidTarget("solid:b:side:0");
    EXPECT_EQ(solid.surfaceKey, "solid:b:*");
    // The box's fourth side stands against the left wall and is no face. The top is 600 × 300 mm
    // (0.18 m²), the front 600 × 1200 (0.72) and each end 300 × 1200 (0.36), 1.62 m² in all.
    EXPECT_EQ(solid.zone.size(), 4u);  // top and three sides
    EXPECT_EQ(solid.label, "Короб целиком · " + areaLabel(0.18 + 0.72 + 0.36 + 0.36));
    // A key that belongs to no solid falls back to the ordinary target, but a solid key whose
    // solid is not there gives an empty one.
    EXPECT_EQ(g.wholeSolidTarget("floor"), g.targetForKey("floor"));
    EXPECT_EQ(g.wholeSolidTarget("solid:gone:top"), BrushTarget{});

    // Three kinds of selection lead to the same wall: kinds 3 and 8 through the index, kind 2
    // through the surface key. Another room's id or an index of -1 gives no target.
    EXPECT_EQ(targetForSelection(g, Selection{3, "r", "", "", 1}), wall);
    EXPECT_EQ(targetForSelection(g, Selection{8, "r", "", "pw", 1}), wall);
    EXPECT_EQ(targetForSelection(g, Selection{2, "r", "wall:1", "", -1}), wall);
    EXPECT_EQ(targetForSelection(g, Selection{2, "x", "wall:1", "", -1}), BrushTarget{});
    EXPECT_EQ(targetForSelection(g, Selection{3, "r", "", "", -1}), BrushTarget{});
}

TEST(Targets, ShowerFaceOfADeletedZoneIsAnOrdinaryFace)
{
    PlanGeometry g = planTestGeometry();
    // The faces outlive the zone here. With no zone to stand for, the key keeps its face number
    // and no list of faces is filled.
    g.room.showerZones.clear();
    const BrushTarget t = g.targetForKey("shower:S:face:0");
    EXPECT_EQ(t.surfaceKey, "shower:S:face:0");
    EXPECT_TRUE(t.zone.empty());
    EXPECT_TRUE(t.label.starts_with("Душевая зона, грань 1 · "));
}

TEST(PickInPlan, Precedence)
{
    model::Room room = planTestRoom();
    model::Region region;
    region.id = "A";
    region.polygon = geom::rect(1000, 500, 500, 500);
    room.finishes["floor"].regions.push_back(region);
    const PlanGeometry g = planTestGeometry(room);
    // Near the box's front: the side wins over the floor under it.
    EXPECT_EQ(g.pickInPlan({303, 1300}, 5, true).surfaceKey, "solid:b:side:1");
    // On the box top: the highest face seen from above.
    EXPECT_EQ(g.pickInPlan({150, 1300}, 5, true).surfaceKey, "solid:b:top");
    EXPECT_EQ(g.pickInPlan({1200, 700}, 5, true).regionId, "A");
    EXPECT_EQ(g.pickInPlan({1700, 1700}, 5, true).surfaceKey, "floor");
    EXPECT_EQ(g.pickInPlan({200, 2500}, 5, true).surfaceKey, "shower:S");
    // In the door's strip: nothing, although the wall strip lies there too.
    EXPECT_EQ(g.pickInPlan({1300, -50}, 5, true), BrushTarget{});
    EXPECT_EQ(g.pickInPlan({1900, -50}, 5, true).surfaceKey, "wall:0");
    // The same point as above: the last argument decides whether wall strips can be picked.
    EXPECT_EQ(g.pickInPlan({1900, -50}, 5, false), BrushTarget{});
    EXPECT_EQ(g.pickInPlan({5000, 5000}, 5, true), BrushTarget{});
}

TEST(PickOnWall, RevealsThenFacesOnTheWallThenTheWall)
{
    model::Room room = planTestRoom();
    model::Region region;
    region.id = "R";
    // On a wall, x runs along it and y is the height, so this region covers the lowest 300 mm at
    // one end.
    region.polygon = geom::rect(0, 0, 300, 300);
    room.finishes["wall:2"].regions.push_back(region);
    const PlanGeometry g = planTestGeometry(room);
    EXPECT_EQ(g.pickOnWall(2, {610, 1500}, 5).surfaceKey, "reveal:w:left");
    // In the bottom left corner of the window both the left and the bottom strip hold the point:
    // the one whose edge is nearer wins.
    EXPECT_EQ(g.pickOnWall(2, {620, 1205}, 5).surfaceKey, "reveal:w:bottom");
    EXPECT_EQ(g.pickOnWall(2, {1000, 500}, 5).surfaceKey, "wall:2");
    EXPECT_EQ(g.pickOnWall(2, {100, 100}, 5).regionId, "R");
    EXPECT_EQ(g.pickOnWall(2, {900, 1600}, 5), BrushTarget{});  // the window's hole
    EXPECT_EQ(g.pickOnWall(1, {800, 1200}, 5).surfaceKey, "niche:n:back");
    EXPECT_EQ(g.pickOnWall(3, {1300, 600}, 5).surfaceKey, "solid:b:side:1");
    // There is no wall 7; the index yields an empty target.
    EXPECT_EQ(g.pickOnWall(7, {100, 100}, 5), BrushTarget{});
}

TEST(Outlines, PlanAndWall)
{
    const PlanGeometry g = planTestGeometry();
    const TargetOutline wall = g.planOutline(g.targetForKey("wall:0"));
    ASSERT_EQ(wall.shapes.size(), 1u);
    ASSERT_EQ(wall.segments.size(), 1u);
    EXPECT_NEAR(wall.centre.x, 1000.0, 1e-9);
    // The centre lies in the wall's strip outside the room, at the same y where PickInPlan hits
    // wall:0.
    EXPECT_NEAR(wall.centre.y, -50.0, 1e-9);

    const TargetOutline side = g.planOutline(g.targetForKey("solid:b:side:1"));
    // From above an upright side is only a line: one segment and no shape. Its middle, 1300, is
    // halfway between the box's ends at 1000 and 1600.
    EXPECT_TRUE(side.shapes.empty());
    ASSERT_EQ(side.segments.size(), 1u);
    EXPECT_NEAR(side.centre.y, 1300.0, 1e-9);

    const TargetOutline zone = g.planOutline(g.targetForKey("shower:S:face:0"));
    ASSERT_EQ(zone.shapes.size(), 1u);
    // The signed area checks the winding as well as the size: 900 × 900 mm must come out positive.
    EXPECT_NEAR(geom::signedArea(zone.shapes[0].outer), 810000.0, 1e-6);

    // A whole solid lists its faces in the zone, yet gets no outline in either view.
    const BrushTarget solid = g.wholeSolidTarget("solid:b:top");
    EXPECT_TRUE(g.planOutline(solid).shapes.empty());
    EXPECT_TRUE(g.planOutline(solid).segments.empty());
    EXPECT_TRUE(g.wallOutline(3, solid).shapes.empty());
    EXPECT_TRUE(g.wallOutline(2, g.targetForKey("shower:S:face:0")).shapes.empty());
    EXPECT_TRUE(g.planOutline(BrushTarget{}).shapes.empty());

    const TargetOutline reveal = g.wallOutline(2, g.targetForKey("reveal:w:left"));
    ASSERT_EQ(reveal.shapes.size(), 1u);
    EXPECT_NEAR(geom::bounds(reveal.shapes[0].outer).maxX, 640.0, 1e-9);
    const TargetOutline front = g.wallOutline(3, g.targetForKey("solid:b:side:1"));
    ASSERT_EQ(front.shapes.size(), 1u);
    EXPECT_NEAR(front.centre.x, 1300.0, 1e-9);
    const TargetOutline wallFace = g.wallOutline(2, g.targetForKey("wall:2"));
    ASSERT_EQ(wallFace.shapes.size(), 1u);
    // The window is cut out of the wall's shape, which agrees with pickOnWall finding nothing in
    // its hole.
    EXPECT_FALSE(wallFace.shapes[0].holes.empty());
}

}  // namespace
}  // namespace qor::desktop
