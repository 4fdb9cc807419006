/*
 * Checks where a tile layout may start: the guide lines and points offered on walls and floors,
 * the step and edge distance for moving the start, the automatic or hand-set start, and the list
 * of narrow cuts. The target tests build a small rectangular room, let wallStartTargets,
 * floorStartTargets or startTargetsOf fill a list of anchor points, and reduce that list through
 * linesOf to plain values that can be compared. Expected lists are compared in order, so the
 * sequence in which targets are produced is part of what is fixed here. The later tests need no
 * room and work on layout parameters, edges or hand-made pieces.
 */
#include <gtest/gtest.h>

#include "desktop/interact/start_targets.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {
namespace {

// An anchor line reduced to what the tests compare: value is an x for a vertical line and a y for
// a horizontal one. The defaulted comparison is exact, doubles included, so expected numbers must
// match without tolerance.
struct Line {
    bool vertical;
    double value;
    std::string label;
    friend bool operator==(const Line&, const Line&) = default;
};

// Keeps the anchors of kind 0 in their original order. Point targets such as a drain centre have
// another kind and are dropped, so a test that cares about them looks at the unfiltered list.
std::vector<Line> linesOf(const std::vector<layout::AnchorPoint>& targets)
{
    std::vector<Line> lines;
    for (const layout::AnchorPoint& a : targets)
        if (a.kind == 0) lines.push_back({a.vertical, a.value, a.label});
    return lines;
}

// An unknown key yields a default surface instead of a failure, so a mistyped key shows up later
// as missing targets.
model::Surface faceOf(const model::Room& room, const std::string& key)
{
    for (const model::Surface& face : model::finishableSurfaces(room, model::Catalog{}))
        if (face.key == key) return face;
    return {};
}

// The door spans 500 to 1300 along wall 0, which puts its axis at 500 + 800 / 2 = 900.
model::Room roomWithDoor()
{
    model::Room room = model::rectRoom("R", 3000, 2000, 2700);
    model::Opening door;
    door.id = "d";
    door.wall = 0;
    door.x = 500;
    door.w = 800;
    door.h = 2100;
    room.openings.push_back(door);
    return room;
}

TEST(WallStartTargets, OpeningsNichesAndBoxesInOrder)
{
    model::Room room = roomWithDoor();
    // Copied from the door, so the wall index carries over and the window needs just its own kind,
    // place and size: edges 2000 and 2600, axis 2300, bottom 900, top 900 + 600 = 1500.
    model::Opening window = room.openings[0];
    window.kind = model::OpeningKind::Window;
    window.x = 2000;
    window.y = 900;
    window.w = 600;
    window.h = 600;
    room.openings.push_back(window);
    // The niche's y is left at its default, and the expected bottom line at 0 and top line at 200
    // rest on that.
    model::Niche niche;
    niche.wall = 0;
    niche.x = 1500;
    niche.w = 300;
    niche.h = 200;
    room.niches.push_back(niche);
    std::vector<layout::AnchorPoint> out;
    wallStartTargets(out, room, model::Catalog{}, geom::ccw(room.contour), 0);
    // Openings come before niches, and each item lists its two edges, its axis, then its bottom
    // and top. The door has no bottom line, which is why it gives four entries and the window
    // five.
    const std::vector<Line> expected = {
        {true, 500, "край двери"},  {true, 1300, "край двери"}, {true, 900, "ось двери"},  {false, 2100, "верх двери"},
        {true, 2000, "край окна"},  {true, 2600, "край окна"},  {true, 2300, "ось окна"},  {false, 900, "низ окна"},
        {false, 1500, "верх окна"}, {true, 1500, "край ниши"},  {true, 1800, "край ниши"}, {true, 1650, "ось ниши"},
        {false, 0, "низ ниши"},     {false, 200, "верх ниши"},
    };
    EXPECT_EQ(linesOf(out), expected);
}

TEST(WallStartTargets, BoxesCountWithinFiveMillimetresOfTheWallLine)
{
    model::Room room = model::rectRoom("R", 3000, 2000, 2700);
    model::Solid box;
    box.footprint = {{3100, -4}, {3300, -4}, {3300, -300}, {3100, -300}};  // past the wall's end, 4 mm off its line
    box.height = 1000;
    box.elevation = 200;
    room.solids.push_back(box);
    std::vector<layout::AnchorPoint> out;
    wallStartTargets(out, room, model::Catalog{}, geom::ccw(room.contour), 0);
    // Two edges, the axis and the top come with the bottom line, but a box gives four lines here,
    // with the bottom last at its elevation of 200.
    EXPECT_EQ(linesOf(out).size(), 4u);
    EXPECT_EQ(linesOf(out)[3], (Line{false, 200, "низ короба"}));
    // Now 6 mm off the line, over the limit of five. The box touches the wall's end this time, so
    // it is the distance from the line that rules it out.
    room.solids[0].footprint = {{3000, -6}, {3300, -6}, {3300, -300}, {3000, -300}};
    // Cleared so that the emptiness check speaks for the second call and not for lines left from
    // the first.
    out.clear();
    wallStartTargets(out, room, model::Catalog{}, geom::ccw(room.contour), 0);
    EXPECT_TRUE(out.empty());
}

TEST(StartTargetsOf, RelabelsTheFaceEdges)
{
    const model::Room room = roomWithDoor();
    const std::vector<Line> wall = linesOf(startTargetsOf(room, faceOf(room, "wall:1"), model::Catalog{}));
    for (const char* label : {"левый угол", "правый угол", "пол", "потолок"})
        EXPECT_NE(std::find_if(wall.begin(), wall.end(), [&](const Line& l) { return l.label == label; }), wall.end())
            << label;
    const std::vector<layout::AnchorPoint> floor = startTargetsOf(room, faceOf(room, "floor"), model::Catalog{});
    int walls = 0;
    // The comparison adds 1 for each matching label; a rectangular room must give one such line
    // per wall.
    for (const Line& l : linesOf(floor)) walls += l.label == "стена";
    EXPECT_EQ(walls, 4);
    // The door on the bottom wall (along x) gives its threshold point and three vertical lines.
    const auto threshold = std::find_if(floor.begin(), floor.end(), [](const auto& a) { return a.label == "ось двери, порог"; });
    ASSERT_NE(threshold, floor.end());
    // Opening positions run from the wall's left end as seen from inside. On the bottom wall that
    // end is at x = 3000, so the door's axis at 900 along the wall lies at 3000 - 900 = 2100 on
    // the floor.
    EXPECT_NEAR(threshold->point.x, 3000 - 900, 1e-9);
    EXPECT_NE(std::find(linesOf(floor).begin(), linesOf(floor).end(), (Line{true, 2100, "ось двери"})), linesOf(floor).end());
}

TEST(FloorStartTargets, FixturesBoxesAndDrains)
{
    model::Room room = model::rectRoom("R", 3000, 2000, 2700);
    model::Catalog catalog;
    model::Asset toilet;
    toilet.id = "wc";
    toilet.kind = "toilet";
    catalog.assets[toilet.id] = toilet;
    model::Object a;
    a.asset = "wc";
    a.pos = {1000, 300, 0};
    // Turned by about 90 degrees, the fixture's axis runs along x and becomes a horizontal line at
    // its y of 300. An error of 0.4 degrees is still taken as square, while the 1 degree of the
    // second object is too much and gives no line.
    a.rot = 90.4;
    model::Object b = a;
    b.rot = 91;
    room.objects = {a, b};
    // A linear drain offers no target; the other zone, whose drain kind stays at its default,
    // offers its centre.
    model::ShowerZone linear;
    linear.drain.kind = model::DrainKind::Linear;
    model::ShowerZone point;
    point.drain.at = {200, 300};
    room.showerZones = {linear, point};
    std::vector<layout::AnchorPoint> out;
    floorStartTargets(out, room, catalog, geom::ccw(room.contour));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(linesOf(out), (std::vector<Line>{{false, 300, "ось унитаза"}}));
    EXPECT_EQ(out[1].label, "центр трапа");
    EXPECT_EQ(fixtureAxisLabel("bath"), "ось ванны");
    // A kind without a name of its own gets the general label.
    EXPECT_EQ(fixtureAxisLabel("lamp"), "ось изделия");
}

TEST(LayoutShiftStep, HalfTileAlongTheTurnedAxes)
{
    layout::LayoutParams params;
    params.tileL = 600;
    params.tileW = 300;
    geom::Box cell;
    geom::Box tile;
    ASSERT_TRUE(layout::firstTileBounds(params, cell, tile));
    const double w = (tile.maxX - tile.minX) / 2.0;
    const double h = (tile.maxY - tile.minY) / 2.0;
    // With equal halves a swap of the axes could not be seen below.
    ASSERT_NE(w, h);
    EXPECT_DOUBLE_EQ(layoutShiftStep(params, false, false, true), w);
    EXPECT_DOUBLE_EQ(layoutShiftStep(params, true, false, true), h);
    // Within half a degree of a quarter turn the tile's sides change places, so the same direction
    // now steps by the other half. At 88.9, which is 1.1 degrees away, the unturned step applies
    // again.
    for (double angle : {89.5, 270.5}) {
        params.angle = angle;
        EXPECT_DOUBLE_EQ(layoutShiftStep(params, false, false, true), h) << angle;
    }
    params.angle = 88.9;
    EXPECT_DOUBLE_EQ(layoutShiftStep(params, false, false, true), w);
    // Without the last flag the step no longer depends on the tile: 10 with the middle flag set, 1
    // with neither.
    EXPECT_DOUBLE_EQ(layoutShiftStep(params, false, true, false), 10.0);
    EXPECT_DOUBLE_EQ(layoutShiftStep(params, false, false, false), 1.0);
}

TEST(StartAtEdgeDistance, MovesOnlyFromKnownEdges)
{
    const std::array<std::optional<geom::Vec2>, 4> edges = {geom::Vec2{10, 0}, std::nullopt, geom::Vec2{0, 5},
                                                             geom::Vec2{0, 100}};
    // The distance is measured inwards from the edge: 10 + 20 = 30 from edge 0, and 100 - 20 = 80
    // from edge 3. An edge without a value, or an index past the four, leaves the start where it
    // was.
    EXPECT_DOUBLE_EQ(startAtEdgeDistance(edges, {50, 50}, 0, 20).x, 30.0);
    EXPECT_DOUBLE_EQ(startAtEdgeDistance(edges, {50, 50}, 1, 20).x, 50.0);
    EXPECT_DOUBLE_EQ(startAtEdgeDistance(edges, {50, 50}, 3, 20).y, 80.0);
    EXPECT_DOUBLE_EQ(startAtEdgeDistance(edges, {50, 50}, 7, 20).y, 50.0);
}

TEST(LayoutStartOf, AutomaticStartNearTheLowerLeftCorner)
{
    model::ResolvedSurface face;
    face.surface.key = "wall:0";
    face.surface.outline = geom::rect(0, 0, 400, 2700);
    face.params.tileL = 600;
    face.params.tileW = 300;
    const LayoutStart start = layoutStartOf(face);
    ASSERT_TRUE(start.valid);
    // The automatic start is the canonical origin for a spot near the corner. Its x of 200 is half
    // of this face's 400 mm width.
    EXPECT_EQ(start.point, layout::canonicalOrigin(face.params, {200, 300}));
    EXPECT_EQ(start.start.x, layout::AnchorMode::Joint);
    face.finish.autoStart = false;
    face.finish.start = model::StartPoint{{12, 34}, layout::AnchorMode::Center, layout::AnchorMode::Min};
    // A start set by hand is returned as given, without being moved to a canonical origin.
    EXPECT_EQ(layoutStartOf(face).point, (geom::Vec2{12, 34}));
    // An inherited face has no start of its own to offer, even though one is still stored in its
    // finish.
    face.inherited = true;
    EXPECT_FALSE(layoutStartOf(face).valid);
}

TEST(NarrowCutsOf, NarrowestOfMainAreaAndRegions)
{
    // 150 narrow pieces in the main area and 100 in a region, among whole pieces, widths all distinct.
    const auto piece = [](double width, bool narrow) {
        layout::LaidTile tile;
        tile.minWidth = width;
        tile.narrow = narrow;
        tile.bounds = {width, 0, width + 10, 20};
        return tile;
    };
    layout::FaceLayout laid;
    for (int i = 0; i < 150; ++i) {
        // Widths run down from 300 to 151, against the expected order, so the result has to be
        // sorted. The whole pieces are told apart by their flag.
        laid.main.pieces.push_back(piece(300 - i, true));
        laid.main.pieces.push_back(piece(1000 + i, false));
    }
    laid.regions.resize(1);
    for (int i = 0; i < 100; ++i) laid.regions[0].result.pieces.push_back(piece(0.5 + i, true));

    const std::vector<NarrowCut> cuts = narrowCutsOf(laid, 200);
    ASSERT_EQ(cuts.size(), 200u);
    EXPECT_DOUBLE_EQ(cuts.front().width, 0.5);
    EXPECT_DOUBLE_EQ(cuts[99].width, 99.5);
    // The 100 region pieces, 0.5 to 99.5, fill the first places, and the main area follows from
    // 151. The limit of 200 leaves room for 100 of those, ending at 250.
    EXPECT_DOUBLE_EQ(cuts[100].width, 151.0);
    EXPECT_DOUBLE_EQ(cuts.back().width, 250.0);
    // The middle of the bounds: x from 0.5 to 10.5 and y from 0 to 20.
    EXPECT_EQ(cuts.front().centre, (geom::Vec2{5.5, 10}));
    EXPECT_EQ(narrowCutsOf(laid, 1000).size(), 250u);
    EXPECT_TRUE(narrowCutsOf({}, 200).empty());
}

}  // namespace
}  // namespace qor::desktop
