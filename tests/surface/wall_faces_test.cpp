/*
 * Checks the faces that solidFacesOf and nicheFacesOf build from a room: walls, recesses, and the
 * tops, undersides and sides of solids. Both functions share one Cutouts table, which holds a list
 * of polygons per contour edge in that wall's own coordinates. solidFacesOf appends the areas a
 * solid hides, and nicheFacesOf turns the table into holes in the wall faces, so the solids have
 * to go first when both run. Apart from the radius wall, which has its own contour, the cases
 * place their solids and cut-outs in the room from bathroom() and compare against coordinates
 * worked out from it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/wall_faces.h"

using namespace qor::model;
using qor::geom::Box;
using qor::geom::bounds;
using qor::geom::Polygon;
using qor::geom::rect;
using qor::geom::Vec2;
using qor::geom::Vec3;

namespace {

using Cutouts = std::vector<std::vector<Polygon>>;

// The name stays empty, so face names fall back to the title of the kind, as in «Столешница,
// верх»; a test that wants a name sets it on the result. The default elevation puts the solid on
// the floor.
Solid solid(const std::string& id, SolidKind kind, Polygon footprint, double height, double elevation = 0)
{
    Solid s;
    s.id = id;
    s.kind = kind;
    s.footprint = std::move(footprint);
    s.height = height;
    s.elevation = elevation;
    return s;
}

// A 3000 × 2000 bathroom, counter-clockwise, with an attic slope along wall 1 (x = 3000: knee 1500,
// 1000 mm deep), a niche in wall 0 (y = 0), a door in wall 2 (y = 2000) and a box named «Б» in the
// corner of walls 0 and 3. Wall 0 starts at (3000, 0) and runs toward x = 0; wall 3 starts at
// (0, 0) and runs toward +y.
Room bathroom()
{
    // The height is not set here. The expected wall tops at 2700 rest on the default height of
    // Room, so changing that default breaks these tests.
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    // The ceiling rises 1200 mm over the 1000 mm of depth, 1.2 mm per mm away from wall 1. At x =
    // 2700 that gives 1500 + 300 × 1.2 = 1860.
    room.slopes.push_back({1, 1500, 1000});

    // x counts from the wall's start at (3000, 0), so the niche covers 1000 to 1600 along the
    // wall, which is x = 2000 down to 1400 in plan.
    Niche niche;
    niche.id = "N1";
    niche.wall = 0;
    niche.x = 1000;
    niche.y = 1000;
    niche.w = 600;
    niche.h = 400;
    room.niches.push_back(niche);

    Opening door;
    door.id = "D1";
    door.wall = 2;
    door.x = 200;
    door.w = 800;
    door.h = 2000;
    door.revealDepth = 100;
    door.tiledReveals = true;
    room.openings.push_back(door);

    // Touching two walls at once, the box hides 2400 to 3000 of wall 0, since that wall runs
    // toward x = 0, and 0 to 400 of wall 3.
    room.solids.push_back(solid("B", SolidKind::Box, rect(0, 0, 600, 400), 1200));
    room.solids.back().name = "Б";
    return room;
}

// The cut-outs the face list hands over: opening and niche rectangles on their walls.
Cutouts openingAndNicheCutouts(const Room& room)
{
    // The table needs one list per contour edge, because the wall numbers below index it without a
    // check.
    Cutouts cutouts(room.contour.size());
    for (const Opening& o : room.openings) cutouts[o.wall].push_back(rect(o.x, o.y, o.w, o.h));
    for (const Niche& n : room.niches) cutouts[n.wall].push_back(rect(n.x, n.y, n.w, n.h));
    return cutouts;
}

// The comparison goes point by point, so a polygon with the same shape but another starting corner
// or direction fails.
void expectPoints(const Polygon& got, const Polygon& want)
{
    // A size mismatch ends this helper before the loop can index past the shorter polygon; the
    // calling test itself carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
    }
}

void expectVec(Vec3 got, Vec3 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.z, want.z, 1e-9);
}

std::vector<std::string> keysOf(const std::vector<Surface>& faces)
{
    std::vector<std::string> keys;
    for (const Surface& f : faces) keys.push_back(f.key);
    return keys;
}

// Sorting by the left edge makes the result independent of the order in which openings, niches and
// solids added their cut-outs. Only the bounding boxes are compared, so a hole that is not a
// rectangle would look the same as one that is.
std::vector<Box> holeBounds(const Surface& face)
{
    std::vector<Box> boxes;
    for (const Polygon& hole : face.holes) boxes.push_back(bounds(hole));
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.minX < b.minX; });
    return boxes;
}

SurfaceLink followBoth(const std::string& key, double u, double v)
{
    SurfaceLink link;
    link.sourceKey = key;
    link.offsetU = u;
    link.offsetV = v;
    link.followU = true;
    link.followV = true;
    return link;
}

}  // namespace

TEST(WallFaces, BathroomWallsWithSlopeNicheDoorAndBox)
{
    const Room room = bathroom();
    Cutouts cutouts = openingAndNicheCutouts(room);
    std::vector<Surface> solids, walls, recesses;
    // This call has to precede nicheFacesOf: it adds the box to the cut-outs, and without it walls
    // 0 and 3 would miss the holes of height 1200.
    solidFacesOf(room, room.contour, room.solids[0], cutouts, solids);
    nicheFacesOf(room, room.contour, cutouts, walls, recesses);

    const struct {
        const char* key;
        const char* name;
        Polygon outline;
        Vec3 origin, axisU;
        std::vector<Box> holes;
    } want[] = {
        // Under the slope the top of wall 0 climbs from the knee at x = 3000 to the full height 1000 mm in.
        {"wall:0", "Стена 1 (3000 мм)", {{0, 0}, {3000, 0}, {3000, 2700}, {1000, 2700}, {0, 1500}}, {3000, 0, 0},
         {-1, 0, 0}, {{1000, 1000, 1600, 1400}, {2400, 0, 3000, 1200}}},
        {"wall:1", "Стена 2 (2000 мм)", {{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}}, {3000, 2000, 0}, {0, -1, 0}, {}},
        {"wall:2", "Стена 3 (3000 мм)", {{0, 0}, {3000, 0}, {3000, 1500}, {2000, 2700}, {0, 2700}}, {0, 2000, 0},
         {1, 0, 0}, {{200, 0, 1000, 2000}}},
        {"wall:3", "Стена 4 (2000 мм)", {{0, 0}, {2000, 0}, {2000, 2700}, {0, 2700}}, {0, 0, 0}, {0, 1, 0},
         {{0, 0, 400, 1200}}},
    };
    // The faces are matched to the rows by index, so the rows follow the contour order of the
    // walls.
    ASSERT_EQ(walls.size(), std::size(want));
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Surface& f = walls[i];
        EXPECT_EQ(f.key, want[i].key);
        EXPECT_EQ(f.name, want[i].name);
        EXPECT_EQ(f.kind, SurfaceKind::Wall);
        expectPoints(f.outline, want[i].outline);
        expectVec(f.origin, want[i].origin);
        expectVec(f.axisU, want[i].axisU);
        expectVec(f.axisV, {0, 0, 1});
        EXPECT_FALSE(f.backFacing);
        EXPECT_FALSE(f.link.has_value());
        EXPECT_EQ(holeBounds(f), want[i].holes) << f.key;
    }

    // Niche faces come before the door reveals, and the door has no bottom reveal. Index 5 is
    // therefore the first reveal, checked below for the title given to an unnamed door.
    EXPECT_EQ(keysOf(recesses),
              (std::vector<std::string>{"niche:N1:back", "niche:N1:bottom", "niche:N1:top", "niche:N1:left",
                                        "niche:N1:right", "reveal:D1:top", "reveal:D1:left", "reveal:D1:right"}));
    EXPECT_EQ(recesses[5].name, "Дверь, откос сверху");
}

TEST(WallFaces, CornerBoxCutsBothWallsAndLinksItsFreeSides)
{
    const Room room = bathroom();
    Cutouts cutouts(4);
    std::vector<Surface> faces;
    solidFacesOf(room, room.contour, room.solids[0], cutouts, faces);

    // The cut-outs are in wall coordinates: on wall 0 the box starts at 3000 − 600 = 2400, on wall
    // 3 at 0.
    EXPECT_EQ(cutouts[0], (std::vector<Polygon>{rect(2400, 0, 600, 1200)}));
    EXPECT_EQ(cutouts[3], (std::vector<Polygon>{rect(0, 0, 400, 1200)}));
    EXPECT_TRUE(cutouts[1].empty() && cutouts[2].empty());

    // Sides 0 and 3 lie fully on walls and get no face, but the others keep their footprint index.
    // Keys count from 0 and names from 1, so side:1 reads «грань 2».
    ASSERT_EQ(keysOf(faces), (std::vector<std::string>{"solid:B:top", "solid:B:side:1", "solid:B:side:2"}));
    const Surface& top = faces[0];
    EXPECT_EQ(top.name, "Короб «Б», верх");
    EXPECT_EQ(top.kind, SurfaceKind::Top);
    EXPECT_EQ(top.outline, rect(0, 0, 600, 400));
    expectVec(top.origin, {0, 0, 1200});
    EXPECT_FALSE(top.link.has_value());

    // Each free side continues the joints of the parallel wall behind it.
    const struct {
        const char* name;
        double length;
        Vec3 origin, axisU;
        SurfaceLink link;
    } sides[] = {
        {"Короб «Б», грань 2 (400 мм)", 400, {600, 0, 0}, {0, 1, 0}, followBoth("wall:3", 0, 0)},
        {"Короб «Б», грань 3 (600 мм)", 600, {600, 400, 0}, {-1, 0, 0}, followBoth("wall:0", 2400, 0)},
    };
    // The link offset is where the side starts along the wall behind it. Side 2 starts at x = 600,
    // and wall 0 runs from x = 3000 toward 0, so its offset is 3000 − 600 = 2400.
    for (std::size_t i = 0; i < 2; ++i) {
        const Surface& f = faces[i + 1];
        EXPECT_EQ(f.name, sides[i].name);
        EXPECT_EQ(f.kind, SurfaceKind::Side);
        EXPECT_EQ(f.outline, rect(0, 0, sides[i].length, 1200));
        expectVec(f.origin, sides[i].origin);
        expectVec(f.axisU, sides[i].axisU);
        expectVec(f.axisV, {0, 0, 1});
        EXPECT_EQ(f.link, sides[i].link) << f.key;
        EXPECT_TRUE(f.holes.empty());
    }
}

TEST(WallFaces, TopsAndUndersidesOfSolids)
{
    // This footprint touches no wall and stays clear of the slope, which begins at x = 2000, so
    // only height, elevation and kind decide which horizontal faces appear.
    const Polygon free = rect(1000, 800, 600, 400);
    // The rows sit on both sides of the limits. An elevation of 1 gives an underside and 0.9 does
    // not; a top at 2699.5 under a ceiling of 2700 is dropped, while one at 2698 is kept.
    const struct {
        const char* what;
        Solid solid;
        std::vector<std::string> horizontal;  // keys of the top and underside faces
        bool topFollowsFloor;
    } rows[] = {
        {"countertop at 850", solid("T", SolidKind::Countertop, free, 40, 850), {"solid:T:top", "solid:T:bottom"}, false},
        {"raised by 1 mm", solid("T", SolidKind::Box, free, 500, 1), {"solid:T:top", "solid:T:bottom"}, false},
        {"box on the floor", solid("T", SolidKind::Box, free, 500, 0.9), {"solid:T:top"}, false},
        {"podium", solid("T", SolidKind::Podium, free, 150), {"solid:T:top"}, true},
        {"step", solid("T", SolidKind::Step, free, 150), {"solid:T:top"}, true},
        {"bath screen", solid("T", SolidKind::BathScreen, free, 550), {}, false},
        {"box up to the ceiling", solid("T", SolidKind::Box, free, 2700), {}, false},
        {"box within 1 mm of it", solid("T", SolidKind::Box, free, 2699.5), {}, false},
        {"box 2 mm below it", solid("T", SolidKind::Box, free, 2698), {"solid:T:top"}, false},
        // Under the slope the ceiling over the centre (2700, 1000) is at 1860.
        {"box under the slope", solid("T", SolidKind::Box, rect(2600, 800, 200, 400), 1900), {}, false},
    };
    for (const auto& row : rows) {
        std::vector<Surface> faces;
        Cutouts cutouts(4);
        solidFacesOf(bathroom(), bathroom().contour, row.solid, cutouts, faces);
        // Undersides carry SurfaceKind::Top as well, so this one filter collects both and leaves
        // out the sides.
        std::vector<std::string> horizontal;
        for (const Surface& f : faces)
            if (f.kind == SurfaceKind::Top) horizontal.push_back(f.key);
        EXPECT_EQ(horizontal, row.horizontal) << row.what;
        if (!faces.empty() && faces[0].key == "solid:T:top") {
            // An empty link compares unequal to any SurfaceLink, so a top without a link counts as
            // not following the floor.
            EXPECT_EQ(faces[0].link == followBoth("floor", 0, 0), row.topFollowsFloor) << row.what;
        }
    }

    std::vector<Surface> faces;
    Cutouts cutouts(4);
    solidFacesOf(bathroom(), bathroom().contour, rows[0].solid, cutouts, faces);
    ASSERT_GE(faces.size(), 2u);
    EXPECT_EQ(faces[0].name, "Столешница, верх");
    // The top lies at 850 + 40 = 890. The origin keeps plan position (0, 0) although the footprint
    // starts at (1000, 800).
    expectVec(faces[0].origin, {0, 0, 890});
    EXPECT_EQ(faces[1].name, "Столешница, низ");
    expectVec(faces[1].origin, {0, 0, 850});
    EXPECT_TRUE(faces[1].backFacing);
    EXPECT_FALSE(faces[1].link.has_value());
}

TEST(WallFaces, SideNamesKeysAndSidesPastAWallEnd)
{
    // Named like its kind, clockwise footprint, one side on wall 0's line that runs 200 mm past x = 0.
    Solid box = solid("K", SolidKind::Box, {{-200, 0}, {-200, 300}, {600, 300}, {600, 0}}, 1000);
    // A name equal to the kind's title is not repeated in guillemets: the faces read «Короб,
    // верх», not «Короб «Короб», верх».
    box.name = "Короб";
    Cutouts cutouts(4);
    std::vector<Surface> faces;
    solidFacesOf(bathroom(), bathroom().contour, box, cutouts, faces);

    // After counter-clockwise orientation: (600, 0), (600, 300), (−200, 300), (−200, 0); side 3 is the
    // one on wall 0's line. It hides 600 mm of the wall yet keeps its full face.
    ASSERT_EQ(keysOf(faces),
              (std::vector<std::string>{"solid:K:top", "solid:K:side:0", "solid:K:side:1", "solid:K:side:2",
                                        "solid:K:side:3"}));
    EXPECT_EQ(faces[0].name, "Короб, верх");
    EXPECT_EQ(faces[1].name, "Короб, грань 1 (300 мм)");
    EXPECT_EQ(faces[4].name, "Короб, грань 4 (800 мм)");
    // The side is 800 mm long, 600 of them on the wall and 200 past its end. Being only partly
    // hidden, it keeps its whole outline.
    EXPECT_EQ(faces[4].outline, rect(0, 0, 800, 1000));
    expectVec(faces[4].origin, {-200, 0, 0});
    // The cut-out ends with the wall: x from 0 to 600 becomes 2400 to 3000 along wall 0, and the
    // 200 mm beyond x = 0 add nothing.
    EXPECT_EQ(cutouts[0], (std::vector<Polygon>{rect(2400, 0, 600, 1000)}));
    EXPECT_TRUE(cutouts[1].empty() && cutouts[2].empty() && cutouts[3].empty());
}

TEST(WallFaces, DegenerateSolidsHaveNoFaces)
{
    Cutouts cutouts(4);
    std::vector<Surface> faces;
    // Two points enclose no area, and the next solid has no height. Both calls append to the same
    // list, so one check at the end covers them.
    solidFacesOf(bathroom(), bathroom().contour, solid("X", SolidKind::Box, {{0, 0}, {500, 500}}, 1000), cutouts, faces);
    solidFacesOf(bathroom(), bathroom().contour, solid("Y", SolidKind::Box, rect(500, 500, 300, 300), 0), cutouts, faces);
    EXPECT_TRUE(faces.empty());
}

TEST(WallFaces, CutOutsAboveASlopedTopAreTrimmed)
{
    Room room = bathroom();
    Cutouts cutouts(4);
    // The cut-out is put straight into the table, without a solid, so the trimming seen below is
    // the work of nicheFacesOf.
    cutouts[1].push_back(rect(500, 1000, 400, 1000));  // wall 1 stops at the knee, 1500
    std::vector<Surface> walls, recesses;
    nicheFacesOf(room, room.contour, cutouts, walls, recesses);
    ASSERT_EQ(walls.size(), 4u);
    EXPECT_EQ(holeBounds(walls[1]), (std::vector<Box>{{500, 1000, 900, 1500}}));
}

TEST(WallFaces, RadiusWallIsOneFaceWithoutRecesses)
{
    // Segments 2, 3 and 4 (chords of 1000 mm each) come from one plan arc; 4 is the run's first.
    Room room;
    room.contour = {{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {3400, 2800}, {2600, 3400}};
    // One source per contour edge, in the same order; equal non-empty arc names join edges 2, 3
    // and 4 into a single run.
    for (const char* arc : {"", "", "w:0", "w:0", "w:0", ""}) {
        WallSource source;
        source.arc = arc;
        room.wallSources.push_back(source);
    }
    Niche niche;
    niche.id = "N";
    // The niche sits on an edge of the arc, so it must give no recess faces.
    niche.wall = 3;
    niche.w = 300;
    niche.h = 300;
    room.niches.push_back(niche);
    Cutouts cutouts(6);
    cutouts[3].push_back(rect(100, 2500, 300, 500));  // pokes above the wall's top

    std::vector<Surface> walls, recesses;
    nicheFacesOf(room, room.contour, cutouts, walls, recesses);
    // The run takes the key of edge 4, because faces run against the contour and meet that edge
    // first. It still stands at index 2, where edge 2 would have been.
    EXPECT_EQ(keysOf(walls), (std::vector<std::string>{"wall:0", "wall:1", "wall:4", "wall:5"}));
    EXPECT_TRUE(recesses.empty());
    const Surface& arc = walls[2];
    EXPECT_EQ(arc.name, "Стена 3, радиусная (3000 мм по дуге)");
    EXPECT_EQ(arc.segments.size(), 3u);
    // Segment 3 starts 1000 mm along the run; its cut-out is clipped to the top at 2700.
    EXPECT_EQ(holeBounds(arc), (std::vector<Box>{{1100, 2500, 1400, 2700}}));
}
