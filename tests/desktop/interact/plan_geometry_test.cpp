/*
 * Checks what a PlanGeometry built from a small test room holds and answers: kept faces, faces
 * drawn on a wall's elevation, reveal strip widths and the region under a point. Tests that need
 * another room change planTestRoom's result first and only then pass it to planTestGeometry, since
 * the queries answer from the geometry built there. Text keys such as "floor" or "niche:n:back"
 * link faces, elevations and targets. The last test covers areaLabel, which depends on the current
 * language and needs no geometry.
 */
#include <gtest/gtest.h>

#include "base/ids.h"
#include "desktop/interact/plan_geometry.h"
#include "geom/polygon.h"
#include "desktop/plan_room_fixture.h"
#include "scoped_language.h"

namespace qor::desktop {
namespace {

using test::planTestGeometry;
using test::planTestRoom;

// The kind is Floor even for the grate's key, so results can differ only through key and outline.
model::Surface flatFace(const std::string& key, geom::Polygon outline)
{
    model::Surface face;
    face.key = key;
    face.kind = model::SurfaceKind::Floor;
    face.outline = std::move(outline);
    return face;
}

TEST(PlanGeometryFaces, DropsTinyGrateAndDegenerateFaces)
{
    // The limit is inclusive: 10 × 10 gives 100 mm² and stays, 10 × 9.9 gives 99 mm² and goes. The
    // grate has 10000 mm², so its key alone drops it.
    const std::pair<model::Surface, bool> cases[] = {
        {flatFace("floor", geom::rect(0, 0, 10, 10)), true},           // exactly 100 mm²
        {flatFace("floor", geom::rect(0, 0, 10, 9.9)), false},
        {flatFace("floor", {{0, 0}, {100, 0}}), false},
        {flatFace("shower:S:grate", geom::rect(0, 0, 100, 100)), false},
    };
    for (const auto& [face, kept] : cases) EXPECT_EQ(keepsFace(face), kept) << face.key;

    const PlanGeometry g = planTestGeometry();
    // With no faces at all this loop would pass too; finding the floor below rules that out.
    for (const model::Surface& face : g.faces) EXPECT_FALSE(face.key.ends_with(":grate")) << face.key;
    EXPECT_NE(g.findFace("floor"), nullptr);
    EXPECT_EQ(g.findFace("shower:S:grate"), nullptr);
    EXPECT_EQ(g.targetForKey("shower:S:grate"), BrushTarget{});
}

TEST(PlanGeometryFaces, DefaultGeometryIsEmpty)
{
    const PlanGeometry g;
    EXPECT_TRUE(g.faces.empty());
    EXPECT_GT(g.drawing.bounds.minX, g.drawing.bounds.maxX);
    EXPECT_TRUE(g.elevationFaces(0).empty());
}

TEST(PlanGeometryElevations, DrawBoxFrontsAndNicheBacksOnTheirWalls)
{
    const PlanGeometry g = planTestGeometry();
    ASSERT_EQ(g.elevations.size(), 4u);
    // Walls are indexed 0 to 3 here; an index just past either end gives an empty list.
    EXPECT_TRUE(g.elevationFaces(-1).empty());
    EXPECT_TRUE(g.elevationFaces(4).empty());

    // The niche back only on the niche's wall.
    const auto keysOn = [&](int wall) {
        std::vector<std::string> keys;
        for (const ElevationFace& e : g.elevationFaces(wall)) keys.push_back(e.key);
        return keys;
    };
    EXPECT_EQ(keysOn(1), std::vector<std::string>{"niche:n:back"});
    EXPECT_TRUE(keysOn(0).empty());
    // The box stands on the left wall with two corners: its side facing the room is drawn there,
    // its ends (normals across the wall) are not.
    const std::vector<std::string> left = keysOn(3);
    ASSERT_EQ(left.size(), 1u);
    const model::Surface* front = g.findFace(left[0]);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->kind, model::SurfaceKind::Side);
    const ElevationFace& e = g.elevationFaces(3).front();
    const geom::Box box = geom::bounds(e.outline);
    EXPECT_NEAR(box.maxX - box.minX, 600.0, 1e-6);
    EXPECT_NEAR(box.minY, 0.0, 1e-6);
    EXPECT_NEAR(box.maxY, 1200.0, 1e-6);
}

TEST(PlanGeometryElevations, BoxTouchingWithOneCornerIsNotDrawn)
{
    model::Room room = planTestRoom();
    // Only the corner (0, 1000) lies on the left wall at x = 0; the others are 100 to 400 mm away
    // from it.
    room.solids[0].footprint = {{0, 1000}, {300, 900}, {400, 1300}, {100, 1400}};
    const PlanGeometry g = planTestGeometry(room);
    for (const ElevationFace& e : g.elevationFaces(3)) EXPECT_FALSE(e.key.starts_with("solid:")) << e.key;
}

TEST(PlanGeometryRevealStrips, WidthIsClampedToAThirdAndOneMillimetre)
{
    model::Room room = planTestRoom();
    room.openings[1].w = 300;
    room.openings[1].h = 600;
    const PlanGeometry g = planTestGeometry(room);
    // A third of the 300 mm width is 100, so 200 is cut to 100, while 40 passes and 0.5 is raised
    // to 1. A third of the 600 mm height would let 200 through.
    const std::pair<double, double> widths[] = {{40, 40}, {200, 100}, {0.5, 1}};
    for (const auto& [asked, got] : widths) {
        const std::vector<RevealStrip> strips = g.revealStrips(2, asked);
        ASSERT_FALSE(strips.empty());
        EXPECT_EQ(strips[0].key, "reveal:w:left");
        const geom::Box box = geom::bounds(strips[0].polygon);
        EXPECT_NEAR(box.maxX - box.minX, got, 1e-9) << asked;
    }
    // The door's reveals are no faces here, so its wall has no strips.
    EXPECT_TRUE(g.revealStrips(0, 40).empty());
}

TEST(PlanGeometryRegions, HighestPriorityThenLaterRegionIsUnderThePoint)
{
    model::Room room = planTestRoom();
    model::Region a;
    a.id = "A";
    a.polygon = geom::rect(0, 0, 1000, 1000);
    model::Region b = a;
    b.id = "B";
    model::Region c = a;
    c.id = "C";
    c.priority = -1;
    // C comes last yet loses by its lower priority; A and B tie, so the later B wins.
    room.finishes["floor"].regions = {a, b, c};
    const PlanGeometry g = planTestGeometry(room);
    ASSERT_NE(g.regionUnder("floor", {500, 500}), nullptr);
    EXPECT_EQ(g.regionUnder("floor", {500, 500})->id, "B");
    EXPECT_EQ(g.regionUnder("floor", {1500, 500}), nullptr);
    EXPECT_EQ(g.regionUnder("wall:0", {500, 500}), nullptr);
}

TEST(AreaLabel, TwoDecimalsWithTheLanguagesSeparator)
{
    EXPECT_EQ(areaLabel(2.5), "2,50 м²");
    EXPECT_EQ(areaLabel(0), "0,00 м²");
    EXPECT_EQ(areaLabel(1.005), "1,00 м²");  // 1.005 is stored just below the half
    // Labels from here on use this translation and a decimal point, so the Russian expectations
    // must come before it.
    const ScopedLanguage english("en", R"({"%1 м²": "%1 m²"})");
    EXPECT_EQ(areaLabel(2.5), "2.50 m²");
    EXPECT_EQ(areaLabel(12345.678), "12345.68 m²");
}

}  // namespace
}  // namespace qor::desktop
