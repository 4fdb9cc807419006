/*
 * Builds the flat view of one wall, or of the floor, and checks what it holds and what a click on
 * it selects. The index picks the view: wall numbers give walls, and the number of walls gives the
 * floor. Three lookups work on the result: the face under a point, the solid or niche as a whole,
 * and the list of everything under the point. In the expected selections kind 2 is a face, 4 an
 * opening, 7 a solid and 9 a niche.
 */
#include <gtest/gtest.h>

#include "desktop/interact/elevation_geometry.h"
#include "geom/polygon.h"
#include "desktop/plan_room_fixture.h"
#include "room/wall_runs.h"
#include "surface/room_surfaces.h"

namespace qor::desktop {
namespace {

using test::planTestRoom;

// A thin space, which separates the thousands in size labels, as in the door's height of 2000.
const char* const kThin = "\u2009";

TEST(ElevationGeometry, InvalidIndicesGiveNothing)
{
    const model::Room room = planTestRoom();
    // The room has four walls, so 4 still means the floor and 5 is the first index past the end.
    for (const int wall : {-1, 5}) {
        const ElevationGeometry g = elevationGeometryOf(room, wall);
        EXPECT_FALSE(g.valid);
        EXPECT_EQ(g.wall, -1);
        // The bounds are inverted, with the minimum above the maximum, which marks them as empty.
        EXPECT_GT(g.bounds.minX, g.bounds.maxX);
        // The lookups accept a geometry that is not valid and find nothing in it, so callers get
        // an empty selection or list.
        EXPECT_EQ(pickOnElevation(g, room, {100, 100}, 4.0), Selection{});
        EXPECT_EQ(pickBlockOnElevation(g, {100, 100}), Selection{});
        EXPECT_TRUE(itemsOnElevation(g, room, {100, 100}, 4.0).empty());
    }
}

TEST(ElevationGeometry, FloorViewHasTheFloorOnly)
{
    const model::Room room = planTestRoom();
    const ElevationGeometry g = elevationGeometryOf(room, 4);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.wall, 4);
    EXPECT_EQ(g.face.key, "floor");
    EXPECT_TRUE(g.openings.empty() && g.solids.empty() && g.niches.empty() && g.nicheBacks.empty() &&
                g.solidFaces.empty());
    const Selection floor{2, "r", "floor", "", -1};
    EXPECT_EQ(pickOnElevation(g, room, {1000, 1000}, 4.0), floor);
    EXPECT_EQ(pickOnElevation(g, room, {-3, 1000}, 4.0), floor);  // within the tolerance outside
    // The list takes no notice of the tolerance, unlike the pick above: 3 outside gives nothing,
    // while a point exactly on the outline still counts.
    EXPECT_TRUE(itemsOnElevation(g, room, {-3, 1000}, 4.0).empty());
    ASSERT_EQ(itemsOnElevation(g, room, {0, 1000}, 4.0).size(), 1u);  // on the outline
    EXPECT_EQ(itemsOnElevation(g, room, {0, 1000}, 4.0)[0].selection, floor);
}

// The reference bathroom's shower zone (900 × 900 in the corner at x 0…900, y 2100…3000, its drain
// at (450, 2550), its planes and curb in mosaic) is cut out of the floor face: the floor view holds
// the zone's faces, laid, and picks them where they lie.
TEST(ElevationGeometry, FloorViewHoldsTheShowerZoneFacesAndPicksThemWhereTheyLie)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const model::Room room = fixtures::bathroom::bathRoom(catalog);
    // The number of contour points equals the number of walls, which makes it the index of the
    // floor view.
    const ElevationGeometry g = elevationGeometryOf(room, static_cast<int>(room.contour.size()));
    ASSERT_TRUE(g.valid);
    ASSERT_EQ(g.face.key, "floor");
    ASSERT_FALSE(g.face.holes.empty()) << "the zone is cut out of the floor";

    // Every face of the zone seen from above, the sloped planes covering the zone but for the drain.
    const std::vector<model::ResolvedSurface> laid = model::resolvedSurfacesOf(room, catalog);
    double planes = 0.0;
    std::size_t curbTops = 0;
    for (const model::Surface& face : g.zoneFaces) {
        EXPECT_TRUE(face.key.starts_with("shower:S:")) << face.key;
        EXPECT_TRUE(isSeenFromAbove(face)) << face.key;
        // Only the sloped planes are summed; curb faces have other keys and would spoil the total.
        if (face.key.find(":face:") != std::string::npos) planes += faceArea(face);
        if (face.key.ends_with(":top")) ++curbTops;
        const auto resolved = std::find_if(laid.begin(), laid.end(),
                                           [&](const model::ResolvedSurface& s) { return s.surface.key == face.key; });
        // Must stop here on a miss, because the next line reads through the iterator.
        ASSERT_NE(resolved, laid.end()) << face.key;
        EXPECT_FALSE(resolved->layout.main.pieces.empty()) << face.key << " is drawn without its tiles";
    }
    // In square metres: 0.9 × 0.9 = 0.81 for the zone, less 0.0225 for the grate, leaves 0.7875.
    EXPECT_NEAR(planes, 0.81 - 0.15 * 0.15, 1e-6) << "the planes fall to the drain's 150 × 150 grate";
    EXPECT_EQ(curbTops, 1u);

    const Selection floor{2, "bath", "floor", "", -1};
    // The grate spans y from 2475 to 2625, so y = 2200 is on the plane between it and the zone's
    // edge at 2100.
    const Selection inZone = pickOnElevation(g, room, {450, 2200}, 4.0);
    EXPECT_EQ(inZone, (Selection{2, "bath", "shower:S:face:0", "", -1}));
    // 30 below the zone's edge at y = 2100, which is on the curb and no longer on a plane.
    EXPECT_TRUE(pickOnElevation(g, room, {30, 2070}, 4.0).surface.starts_with("shower:S:curb:"));
    EXPECT_EQ(pickOnElevation(g, room, {1500, 1500}, 4.0), floor);
    EXPECT_EQ(pickOnElevation(g, room, {975, 2500}, 4.0), floor) << "beside the curb";
    // The floor has a hole here and no plane covers the grate, so the pick finds nothing rather
    // than falling back to the floor.
    EXPECT_EQ(pickOnElevation(g, room, {450, 2550}, 4.0), Selection{}) << "the drain is not the floor";
    const std::vector<PickEntry> items = itemsOnElevation(g, room, {450, 2200}, 4.0);
    ASSERT_EQ(items.size(), 1u) << "the floor is not under the zone";
    EXPECT_EQ(items[0].selection, inZone);
    EXPECT_EQ(items[0].label, g.zoneFaces[0].name);
}

TEST(ElevationGeometry, WallShowsOpeningsSolidsAndNiches)
{
    model::Room room = planTestRoom();
    room.openings[0].name = "Вход";  // the plan shows the name, the elevation does not
    room.niches[0].name = "Полка";
    const ElevationGeometry bottom = elevationGeometryOf(room, 0);
    ASSERT_TRUE(bottom.valid);
    EXPECT_EQ(bottom.face.key, "wall:0");
    ASSERT_EQ(bottom.openings.size(), 1u);
    EXPECT_EQ(bottom.openings[0].outline, geom::rect(300, 0, 800, 2000));
    EXPECT_EQ(bottom.openings[0].label, std::string("Дверь 800×2") + kThin + "000");
    // The door ends at 300 + 800 = 1100, so 1103 is outside it but within the tolerance of 4.
    EXPECT_EQ(pickOnElevation(bottom, room, {1103, 500}, 4.0), (Selection{4, "r", "", "d", -1}));
    EXPECT_EQ(pickOnElevation(bottom, room, {1500, 500}, 4.0), (Selection{2, "r", "wall:0", "", -1}));

    // The box against the left wall: its stretch of the wall and its side facing the same way.
    const ElevationGeometry left = elevationGeometryOf(room, 3);
    ASSERT_EQ(left.solids.size(), 1u);
    // The outline is the stretch of wall the box occupies, 1000 to 1600, at the box's height of
    // 1200.
    EXPECT_EQ(left.solids[0].outline, geom::rect(1000, 0, 600, 1200));
    EXPECT_EQ(left.solids[0].label, "Короб");
    ASSERT_EQ(left.solidFaces.size(), 1u);
    EXPECT_EQ(left.solidFaces[0].label, "Короб · грань");
    EXPECT_EQ(left.solidFaces[0].selection.kind, 2u);
    EXPECT_TRUE(left.solidFaces[0].selection.surface.starts_with("solid:b:side:"));
    EXPECT_EQ(geom::bounds(left.solidFaces[0].outline), geom::bounds(geom::rect(1000, 0, 600, 1200)));
    // The same point answers differently by lookup: this one gives the box as a whole, while the
    // list below starts with its face.
    EXPECT_EQ(pickBlockOnElevation(left, {1300, 600}), (Selection{7, "r", "", "b", -1}));
    const std::vector<PickEntry> items = itemsOnElevation(left, room, {1300, 600}, 4.0);
    // The list runs from front to back: the face of the box, the box itself, then the wall behind
    // it.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, "Короб · грань");
    EXPECT_EQ(items[1].selection, (Selection{7, "r", "", "b", -1}));
    EXPECT_EQ(items[2].selection, (Selection{2, "r", "wall:3", "", -1}));

    const ElevationGeometry right = elevationGeometryOf(room, 1);
    ASSERT_EQ(right.niches.size(), 1u);
    // A niche is held twice, as the niche itself and as its tiled back face, so that each can be
    // selected on its own.
    ASSERT_EQ(right.nicheBacks.size(), 1u);
    EXPECT_EQ(right.niches[0].outline, geom::rect(500, 1000, 600, 400));
    EXPECT_EQ(right.niches[0].label, "Ниша «Полка»");
    EXPECT_EQ(right.nicheBacks[0].label, "Ниша «Полка»");
    EXPECT_EQ(right.niches[0].selection, (Selection{9, "r", "", "n", -1}));
    EXPECT_EQ(right.nicheBacks[0].selection, (Selection{2, "r", "niche:n:back", "", -1}));
    // An ordinary pick prefers the back face, which can take a finish; the block pick returns the
    // niche.
    EXPECT_EQ(pickOnElevation(right, room, {800, 1200}, 4.0), right.nicheBacks[0].selection);
    EXPECT_EQ(pickBlockOnElevation(right, {800, 1200}), right.niches[0].selection);
    room.niches[0].name.clear();
    // The view has to be built again, since the label was composed from the name when the first
    // one was made.
    EXPECT_EQ(elevationGeometryOf(room, 1).niches[0].label, "Ниша");
}

TEST(ElevationGeometry, SolidsMustStandOnTheWallLine)
{
    const struct {
        double gap;
        std::size_t shown;
    } cases[] = {{0.0, 1}, {1.4, 1}, {1.6, 0}};
    // The box is moved away from the wall step by step: at 1.4 it still counts as standing on the
    // wall, at 1.6 it does not.
    for (const auto& c : cases) {
        model::Room room = planTestRoom();
        room.solids = {fixtures::bathroom::box("b", geom::rect(c.gap, 1000, 300, 600), 1200)};
        EXPECT_EQ(elevationGeometryOf(room, 3).solids.size(), c.shown) << c.gap;
    }
    // A wedge touching the wall over 0.8 mm only.
    model::Room room = planTestRoom();
    // Two corners lie on the wall line, at 1000 and 1000.8, so the wedge does touch the wall and
    // is left out because the contact is so short.
    room.solids = {fixtures::bathroom::box("b", {{0, 1000}, {300, 900}, {0, 1000.8}}, 1200)};
    EXPECT_TRUE(elevationGeometryOf(room, 3).solids.empty());
}

TEST(ElevationGeometry, ArcWallShowsItsFirstSide)
{
    model::Room room = fixtures::bathroom::planRoom();
    const std::vector<model::WallRun> runs = model::wallRuns(room);
    ASSERT_EQ(runs.size(), 1u);
    const model::WallRun& run = runs[0];
    // Picks a segment of the arc other than its first: the last one, or the front one if the last
    // happens to be the first.
    const int other = run.segments.back() == run.first ? run.segments.front() : run.segments.back();
    // One window on each of the two segments, with equal sizes, so only the wall index tells them
    // apart.
    room.openings = {fixtures::bathroom::opening(model::OpeningKind::Window, "on", run.first, 100, 900, 400, 400),
                     fixtures::bathroom::opening(model::OpeningKind::Window, "off", other, 100, 900, 400, 400)};
    const ElevationGeometry g = elevationGeometryOf(room, other);
    ASSERT_TRUE(g.valid);
    // Asking for any later segment leads back to the run's first one.
    EXPECT_EQ(g.wall, run.first);
    EXPECT_EQ(g.face.key, "wall:" + std::to_string(run.first));
    // The view lists the openings of that first segment only, and the window on the requested
    // segment does not appear.
    ASSERT_EQ(g.openings.size(), 1u);
    EXPECT_EQ(g.openings[0].selection.itemId, "on");
}

}  // namespace
}  // namespace qor::desktop
