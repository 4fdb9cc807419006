/*
 * Checks how a screen is built around a bath that stands at a wall, how a toe recess is cut into
 * that screen, and how wall outlines are clipped above a level. Small helpers make a rectangular
 * room with wall 0 along y = 0, a bath, a screen solid and a niche, so each test states just the
 * values it varies. Expected numbers are millimetres worked out by hand from the default options.
 * Many tests run a table of cases and print the case in the failure message. Side numbers in the
 * recess and niche tests are edge indices of the screen's footprint, so the point order matters.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/niche.h"
#include "model/object.h"
#include "model/room.h"
#include "surface/bath_screen.h"

using namespace qor::model;
using qor::geom::Box;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Expected values rest on these defaults. They show up below as a wall reach of 60 mm, a set-back
// of 10 mm on free sides and a top 20 mm under the bath's own height. Changing a default means
// reworking the numbers in the tests.
const BathScreenOptions kScreen;
// The defaults behind the recess numbers: 120 high, 100 deep, and 100 kept clear at an end of the
// side that no wall closes.
const ToeRecessOptions kRecess;

Room bathScreenRoom(double width, double depth = 2000.0)
{
    // The contour runs counter-clockwise from the origin, so wall 0 lies on y = 0, wall 1 on x =
    // width, wall 2 on y = depth and wall 3 on x = 0.
    Room r;
    r.contour = {{0, 0}, {width, 0}, {width, depth}, {0, depth}};
    return r;
}

Asset bathAsset(std::array<double, 3> size)
{
    Asset a;
    a.id = "bath";
    a.kind = "bath";
    a.size = size;
    return a;
}

// A bath turned 180°: its back at y = backY along wall 0, its footprint x centre ± w/2, y backY … backY + d.
Object bathAt(double x, double backY, double z = 0.0)
{
    Object o;
    o.id = "b1";
    o.asset = "bath";
    o.pos = {x, backY, z};
    o.rot = 180.0;
    return o;
}

Solid screenSolid(const Polygon& footprint, double height = 540.0)
{
    // No host is set here and the elevation keeps its default. Tests that look a screen up by its
    // bath must fill in hostObject themselves.
    Solid s;
    s.id = "s1";
    s.kind = SolidKind::BathScreen;
    s.footprint = footprint;
    s.height = height;
    return s;
}

Niche nicheOn(const std::string& solid, int side, double y, double depth = 100.0)
{
    Niche n;
    // The id depends on the side alone, so two niches on one side get equal ids. Tests that tell
    // such niches apart overwrite it.
    n.id = "n" + std::to_string(side);
    n.wall = -1;
    n.solid = solid;
    n.side = side;
    // x is measured along the side from its first point, not along the room's x axis. On side 2 of
    // a counter-clockwise footprint that direction runs towards smaller x.
    n.x = 100.0;
    n.w = 1600.0;
    n.h = 120.0;
    n.y = y;
    n.depth = depth;
    return n;
}

void expectBox(const Polygon& polygon, Box want)
{
    // Bounds alone would also accept an L-shape or a triangle of the same extent, which is why
    // some callers check the point count or the area as well.
    const Box got = qor::geom::bounds(polygon);
    EXPECT_NEAR(got.minX, want.minX, 1e-6);
    EXPECT_NEAR(got.minY, want.minY, 1e-6);
    EXPECT_NEAR(got.maxX, want.maxX, 1e-6);
    EXPECT_NEAR(got.maxY, want.maxY, 1e-6);
}

}  // namespace

TEST(BathScreenBuild, BathAtOneWallGetsBackOnWallAndFreeSidesSetBack)
{
    const Room r = bathScreenRoom(3000);
    // Success must leave the caller's error text alone, so it starts with a value that any write
    // would change.
    std::string error = "untouched";
    const std::optional<Solid> screen = buildBathScreen(r, bathAt(1000, 20), bathAsset({1700, 750, 560}), kScreen, error);
    ASSERT_TRUE(screen);
    EXPECT_EQ(error, "untouched");
    ASSERT_EQ(screen->footprint.size(), 4u);
    // The bath covers x 150 to 1850 and y 20 to 770. The 20 mm gap at the back is filled down to y
    // = 0, and the three free sides move in by 10, giving 160 to 1840 and 760.
    expectBox(screen->footprint, {160, 0, 1840, 760});
    EXPECT_NEAR(qor::geom::absArea(screen->footprint), 1680.0 * 760.0, 1e-3);
    EXPECT_NEAR(screen->height, 540.0, 1e-9);
    EXPECT_EQ(screen->elevation, 0.0);
    EXPECT_EQ(screen->kind, SolidKind::BathScreen);
    EXPECT_EQ(screen->name, "Экран ванны");
    EXPECT_EQ(screen->material, BaseMaterial::Brick);
    EXPECT_EQ(screen->edgeJoint, EdgeJoint::Miter);
    EXPECT_EQ(screen->hostObject, "b1");
    EXPECT_EQ(screen->id.size(), 36u);
    EXPECT_TRUE(screen->finishMaterial.empty());
}

TEST(BathScreenBuild, BathInCornerFillsBothGaps)
{
    std::string error;
    const auto screen = buildBathScreen(bathScreenRoom(3000), bathAt(880, 20), bathAsset({1700, 750, 560}), kScreen, error);
    ASSERT_TRUE(screen);
    // The bath starts at x = 30, within reach of wall 3, so the left side goes out to x = 0
    // instead of in by 10. The right side, 1730, is free and becomes 1720.
    expectBox(screen->footprint, {0, 0, 1720, 760});
}

TEST(BathScreenBuild, HeightFollowsElevationAndOwnSize)
{
    std::string error;
    Object raised = bathAt(1000, 20, 100.0);
    // The height counts from the floor: 100 of elevation + 560 of bath - 20 = 640.
    EXPECT_NEAR(buildBathScreen(bathScreenRoom(3000), raised, bathAsset({1700, 750, 560}), kScreen, error)->height, 640.0, 1e-9);
    Object own = bathAt(1000, 20);
    // Zero width and depth must fall back to the asset's size, or there would be no footprint to
    // build on. The object's own height wins over the asset's: 600 - 20 = 580.
    own.size = {0.0, 0.0, 600.0};
    EXPECT_NEAR(buildBathScreen(bathScreenRoom(3000), own, bathAsset({1700, 750, 560}), kScreen, error)->height, 580.0, 1e-9);
}

TEST(BathScreenBuild, FailuresAreReportedInOrder)
{
    struct Case {
        const char* what;
        Room room;
        Object object;
        std::array<double, 3> size;
        const char* error;
    };
    Room tooFew = bathScreenRoom(3000);
    tooFew.contour.resize(2);
    // The order of the checks is part of the contract, because the caller shows one message. The
    // second row breaks two rules, a 60 mm height and an 80 mm gap, and must report the size. The
    // last row leaves a screen of about 80 × 60, which has area but is still refused.
    const Case cases[] = {
        {"too low", bathScreenRoom(3000), bathAt(1000, 20), {1700, 750, 60}, "У ванны нет габарита — экран не построить"},
        {"low before free", bathScreenRoom(3000), bathAt(1000, 80), {1700, 750, 60}, "У ванны нет габарита — экран не построить"},
        {"no contour", tooFew, bathAt(1000, 20), {1700, 750, 560}, "У ванны нет габарита — экран не построить"},
        {"free-standing", bathScreenRoom(3000), bathAt(1000, 80), {1700, 750, 560},
         "Ванна не стоит у стены: отдельностоящей ванне экран не нужен"},
        {"degenerate", bathScreenRoom(3000), bathAt(20, 20), {0.5, 750, 560}, "След ванны вырожден — экран не построить"},
        {"too small", bathScreenRoom(3000), bathAt(1000, 20), {100, 50, 560}, "Ванна слишком мала для экрана"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(buildBathScreen(c.room, c.object, bathAsset(c.size), kScreen, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(BathScreenBuild, EdgeWallGapCases)
{
    struct Case {
        Vec2 a;
        Vec2 b;
        std::optional<double> gap;
    };
    // The gap may run from -1 to 60 inclusive, and the edge must point the same way as the wall
    // and overlap it by at least 1 mm. For example, 2999 to 3100 shares 1 mm with a wall ending at
    // 3000, while 2999.5 shares 0.5 and gives nothing.
    const Case cases[] = {
        {{100, 20}, {1800, 20}, 20.0},       // along wall 0
        {{1800, 20}, {100, 20}, std::nullopt},  // runs against the wall
        {{100, -1}, {1800, -1}, -1.0},       // slightly into the wall
        {{100, -1.5}, {1800, -1.5}, std::nullopt},
        {{100, 60}, {1800, 60}, 60.0},
        {{100, 60.5}, {1800, 60.5}, std::nullopt},
        {{2999, 20}, {3100, 20}, 20.0},      // 1 mm over the wall is enough
        {{2999.5, 20}, {3100, 20}, std::nullopt},
        {{100, 100}, {100, 100}, std::nullopt},  // no direction
    };
    const Polygon contour = bathScreenRoom(3000).contour;
    for (const Case& c : cases) {
        const std::optional<double> got = edgeWallGap(contour, c.a, c.b, kScreen);
        // Compares presence before value, so an unexpected or missing gap stops the test before
        // either optional is dereferenced.
        ASSERT_EQ(got.has_value(), c.gap.has_value()) << c.a.x << "," << c.a.y;
        if (got) {
            EXPECT_NEAR(*got, *c.gap, 1e-9);
        }
    }
}

TEST(BathScreenBuild, CanHaveScreenOnlyAtAWall)
{
    const Asset bath = bathAsset({1700, 750, 560});
    // A gap of 59 is just within the 60 mm reach and 80 is beyond it, matching the free-standing
    // failure of the builder.
    EXPECT_TRUE(canHaveBathScreen(bathScreenRoom(3000), bathAt(1000, 59), bath, kScreen));
    EXPECT_FALSE(canHaveBathScreen(bathScreenRoom(3000), bathAt(1000, 80), bath, kScreen));
    Room line = bathScreenRoom(3000);
    line.contour.resize(2);
    EXPECT_FALSE(canHaveBathScreen(line, bathAt(1000, 20), bath, kScreen));
}

TEST(BathScreenLookup, ScreenOfBathAndRimHeight)
{
    Room r = bathScreenRoom(3000);
    Solid box = screenSolid({{0, 0}, {100, 0}, {100, 100}});
    box.kind = SolidKind::Box;
    box.hostObject = "b1";
    Solid screen = screenSolid({{0, 0}, {1700, 0}, {1700, 740}, {0, 740}});
    screen.id = "s2";
    screen.hostObject = "b1";
    screen.elevation = 10.0;
    // The box comes first and names the same bath as host, so a lookup by host alone would return
    // it. The kind has to match too.
    r.solids = {box, screen};
    const Object bath = bathAt(850, 0);
    ASSERT_NE(bathScreenOf(r, bath), nullptr);
    EXPECT_EQ(bathScreenOf(r, bath)->id, "s2");
    // The rim is the top of the screen, 10 of elevation + 540 of height, not the bath's own size.
    EXPECT_NEAR(*bathRimHeight(r, bath), 550.0, 1e-9);

    Object other = bath;
    other.id = "b2";
    EXPECT_EQ(bathScreenOf(r, other), nullptr);
    EXPECT_FALSE(bathRimHeight(r, other));
    // A screen with no host is no screen of a bath without an id.
    r.solids[1].hostObject.clear();
    // Both ids are now empty and would compare equal, so the lookup has to reject an empty id
    // explicitly.
    other.id.clear();
    EXPECT_EQ(bathScreenOf(r, other), nullptr);
}

TEST(BathScreenRecess, LongestOpenSide)
{
    // Between two walls only the front is free; in an open room the first of equal sides wins.
    EXPECT_EQ(longestOpenSide(bathScreenRoom(1700), screenSolid({{0, 0}, {1700, 0}, {1700, 740}, {0, 740}})), 2);
    EXPECT_EQ(longestOpenSide(bathScreenRoom(3000), screenSolid({{500, 500}, {900, 500}, {900, 900}, {500, 900}})), 0);
    // A room 740 deep covers the front as well. With no open side the result is -1, which callers
    // must test before using it as an index.
    EXPECT_EQ(longestOpenSide(bathScreenRoom(1700, 740), screenSolid({{0, 0}, {1700, 0}, {1700, 740}, {0, 740}})), -1);
}

TEST(BathScreenRecess, WidthDependsOnFreeEnds)
{
    struct Case {
        const char* what;
        double roomWidth;
        Polygon footprint;
        std::optional<std::array<double, 2>> xw;
    };
    // Side 2 starts at the footprint's larger x, so a screen from 0 to 1700 has its free end at
    // the start: x = 100, w = 1700 - 100 = 1600. With the screen against the right wall, x stays 0
    // and the width is cut at the far end. The short one has two free ends, and 250 - 200 = 50 is
    // too narrow.
    const Case cases[] = {
        {"between walls", 1700, {{0, 0}, {1700, 0}, {1700, 740}, {0, 740}}, std::array<double, 2>{0, 1700}},
        {"free left end", 3000, {{0, 0}, {1700, 0}, {1700, 740}, {0, 740}}, std::array<double, 2>{100, 1600}},
        {"free right end", 3000, {{1300, 0}, {3000, 0}, {3000, 740}, {1300, 740}}, std::array<double, 2>{0, 1600}},
        {"too short", 3000, {{1000, 0}, {1250, 0}, {1250, 200}, {1000, 200}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Niche> recess = bathScreenToeRecess(bathScreenRoom(c.roomWidth), screenSolid(c.footprint), kRecess);
        ASSERT_EQ(recess.has_value(), c.xw.has_value()) << c.what;
        if (!recess) continue;
        EXPECT_NEAR(recess->x, (*c.xw)[0], 1e-6) << c.what;
        EXPECT_NEAR(recess->w, (*c.xw)[1], 1e-6) << c.what;
    }
}

TEST(BathScreenRecess, RecordOfTheRecess)
{
    ToeRecessOptions options;
    // The values passed in have to reach the record, so the light is switched off and given its
    // own colour and flux.
    options.led = false;
    options.ledKelvin = 4000.0;
    options.ledLumens = 250.0;
    Solid screen = screenSolid({{0, 0}, {1700, 0}, {1700, 740}, {0, 740}});
    screen.elevation = 0.3;
    const std::optional<Niche> recess = bathScreenToeRecess(bathScreenRoom(1700), screen, options);
    ASSERT_TRUE(recess);
    EXPECT_EQ(recess->id.size(), 36u);
    EXPECT_EQ(recess->name, "Вырез для ног");
    EXPECT_EQ(recess->wall, -1);
    // The recess starts at the bottom of its solid, so it takes over the elevation of 0.3.
    EXPECT_NEAR(recess->y, 0.3, 1e-12);
    EXPECT_NEAR(recess->h, 120.0, 1e-9);
    EXPECT_NEAR(recess->depth, 100.0, 1e-9);
    EXPECT_EQ(recess->shelves, 0);
    EXPECT_EQ(recess->shelfThickness, 8.0);
    EXPECT_TRUE(recess->tiledReveals);
    EXPECT_EQ(recess->edgeJoint, EdgeJoint::Miter);
    EXPECT_EQ(recess->solid, "s1");
    EXPECT_EQ(recess->side, 2);
    EXPECT_FALSE(recess->led);
    EXPECT_EQ(recess->kelvin, 4000.0);
    EXPECT_EQ(recess->lumens, 250.0);
}

TEST(BathScreenRecess, HeightAndDepthAreLimitedByTheScreen)
{
    struct Case {
        double height;
        double depth;
        std::optional<std::array<double, 2>> hd;
    };
    // The rows fit a height of min(120, screen height - 50) and a depth of min(100, screen depth -
    // 20): 150 - 50 = 100 and 100 - 20 = 80. A screen 50 high or 20 deep leaves exactly 0.
    const Case cases[] = {
        {540, 740, std::array<double, 2>{120, 100}},
        {150, 740, std::array<double, 2>{100, 100}},
        {540, 100, std::array<double, 2>{120, 80}},
        // A screen with no room left for a recess gives none rather than an empty niche.
        {50, 740, std::nullopt},
        {540, 20, std::nullopt},
    };
    for (const Case& c : cases) {
        const Solid screen = screenSolid({{0, 0}, {1700, 0}, {1700, c.depth}, {0, c.depth}}, c.height);
        const std::optional<Niche> recess = bathScreenToeRecess(bathScreenRoom(1700), screen, kRecess);
        ASSERT_EQ(recess.has_value(), c.hd.has_value()) << c.height << " " << c.depth;
        if (!recess) continue;
        EXPECT_NEAR(recess->h, (*c.hd)[0], 1e-9);
        EXPECT_NEAR(recess->depth, (*c.hd)[1], 1e-9);
    }
}

TEST(BathScreenNiches, NicheOnSolidCases)
{
    struct Case {
        const char* what;
        std::string solid;
        double nicheY;
        double solidElevation;
        bool on;
    };
    // The level is judged from the room's floor, not from the bottom of the solid: in the raised
    // row the niche sits exactly at its solid's elevation of 1.0 and still does not count. The
    // limit of 0.5 is inclusive.
    const Case cases[] = {
        {"at the bottom", "s1", 0.0, 0.0, true},
        {"within half a millimetre", "s1", 0.5, 0.0, true},
        {"above the bottom", "s1", 0.6, 0.0, false},
        {"raised solid", "s1", 1.0, 1.0, false},
        {"missing solid", "s9", 0.0, 0.0, false},
        {"wall niche", "", 0.0, 0.0, false},
    };
    for (const Case& c : cases) {
        Room r = bathScreenRoom(3000);
        Solid screen = screenSolid({{0, 0}, {1700, 0}, {1700, 740}, {0, 740}});
        screen.elevation = c.solidElevation;
        r.solids = {screen};
        EXPECT_EQ(nicheOnSolid(r, nicheOn(c.solid, 2, c.nicheY)), c.on) << c.what;
    }
}

TEST(BathScreenNiches, FloorLevelNichesAndTheirFootprints)
{
    Room r = bathScreenRoom(3000);
    const Solid screen = screenSolid({{0, 0}, {1700, 0}, {1700, 740}, {0, 740}});
    r.solids = {screen};
    Niche high = nicheOn("s1", 2, 300.0);
    high.id = "high";
    Niche flat = nicheOn("s1", 2, 0.0, 0.0);
    flat.id = "flat";
    Niche onWallSide = nicheOn("s1", 0, 0.0);
    Niche toe = nicheOn("s1", 2, 0.0);
    toe.id = "toe";
    r.niches = {high, flat, onWallSide, toe};

    ASSERT_NE(nicheOfSolidFace(r, screen), nullptr);
    // The lookup takes the first niche at floor level in list order. It passes over the high one
    // but does not ask for depth, unlike the footprints below.
    EXPECT_EQ(nicheOfSolidFace(r, screen)->id, "flat");

    // Only the toe recess has depth and a free side; the floor reaches 100 mm into the screen.
    const std::vector<Polygon> footprints = solidNicheFootprints(r, screen);
    ASSERT_EQ(footprints.size(), 1u);
    // Side 2 starts at x = 1700 and runs left, so x = 100 and w = 1600 cover 1600 down to 0. The
    // depth goes inwards from y = 740 to 640.
    expectBox(footprints[0], {0, 640, 1600, 740});
    EXPECT_GT(qor::geom::signedArea(footprints[0]), 0.0);
    EXPECT_NEAR(qor::geom::absArea(footprints[0]), 160000.0, 1e-6);

    Solid other = screen;
    other.id = "s2";
    EXPECT_EQ(nicheOfSolidFace(r, other), nullptr);
    EXPECT_TRUE(solidNicheFootprints(r, other).empty());
}

TEST(BathScreenClip, ClosedPolygonsKeepThePartAboveTheLevel)
{
    const std::vector<std::vector<Vec2>> input = {
        {{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}},
        {{0, 0}, {10, 0}, {5, 500}},          // wholly below
        {{0, 0}, {10, 0}, {5, 600.1}},        // a sliver of at most 1 mm² above
        {{5, 5}},                              // too few points
        {{0, 700}, {100, 700}, {100, 800}},   // wholly above
    };
    const auto out = clipAboveLevel(input, 600.0, true);
    ASSERT_EQ(out.size(), 2u);
    const std::vector<Vec2> wall = {{0, 600}, {1000, 600}, {1000, 2000}, {0, 2000}};
    // Exact comparison fixes the starting point too. The closing edge from (0, 2000) to (0, 0) is
    // cut first, so the result begins at (0, 600).
    EXPECT_EQ(out[0], wall);
    EXPECT_EQ(out[1], input[4]);
}

TEST(BathScreenClip, OpenPolylinesSplitIntoRuns)
{
    const std::vector<std::vector<Vec2>> input = {
        {{0, 1000}, {100, 0}, {200, 1000}},    // dips below and rises again
        {{0, 1000}, {100, 500}, {200, 1000}},  // touches the level only
        {{0, 0}, {100, 100}},                  // wholly below
        {{0, 600}},
    };
    const auto out = clipAboveLevel(input, 500.0, false);
    // Both slopes of the first line cross 500 halfway, at x = 50 and x = 150, so it yields two
    // runs. A point exactly on the level counts as kept, so the second line stays whole.
    const std::vector<std::vector<Vec2>> want = {
        {{0, 1000}, {50, 500}},
        {{150, 500}, {200, 1000}},
        {{0, 1000}, {100, 500}, {200, 1000}},
    };
    EXPECT_EQ(out, want);
}
