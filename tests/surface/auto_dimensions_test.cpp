// Automatic dimensions of plans, wall elevations and faces, and the annotations shown on a view.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../fixtures/reference_bathroom.h"
#include "layout/layout_result.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/room.h"
#include "surface/annotation_values.h"
#include "room/wall_runs.h"
#include "surface/auto_dimensions.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// A 4000 x 3000 room with walls 100 thick; wall 0 lies along y = 0, seen from (4000, 0).
Room rectRoom()
{
    Room room;
    room.id = "r1";
    room.contour = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    room.height = 2700;
    return room;
}

Opening opening(const std::string& id, int wall, double x, double y, double w, double h)
{
    Opening o;
    o.id = id;
    o.wall = wall;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
}

Niche niche(const std::string& id, int wall, double x, double y, double w, double h)
{
    Niche n;
    n.id = id;
    n.wall = wall;
    n.x = x;
    n.y = y;
    n.w = w;
    n.h = h;
    return n;
}

// Wall 0 with a door, a window whose head is 0.375 mm above the door's, and a niche above the floor.
Room elevationRoom()
{
    Room room = rectRoom();
    room.openings = {opening("door", 0, 500, 0, 900, 2100), opening("win", 0, 2000, 900, 600, 1200.375)};
    room.niches = {niche("n1", 0, 3000, 300, 400, 500)};
    return room;
}

std::vector<std::string> keysOf(const std::vector<Annotation>& list)
{
    std::vector<std::string> keys;
    for (const Annotation& a : list) keys.push_back(a.autoKey);
    return keys;
}

const Annotation& byKey(const std::vector<Annotation>& list, const std::string& key)
{
    for (const Annotation& a : list)
        if (a.autoKey == key) return a;
    static const Annotation none;
    ADD_FAILURE() << "no annotation " << key;
    return none;
}

std::vector<Vec2> pointsOf(const Annotation& a)
{
    std::vector<Vec2> at;
    for (const AnnotationPoint& p : a.points) at.push_back(p.at);
    return at;
}

// The outer outline is computed by crossing offset lines, so its corners carry rounding errors.
void expectNear(const std::vector<Vec2>& got, const std::vector<Vec2>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].x, want[k].x, 1e-6) << "point " << k;
        EXPECT_NEAR(got[k].y, want[k].y, 1e-6) << "point " << k;
    }
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << "value " << k;
}

qor::layout::LaidTile tile(double minX, double maxX, double minY, bool whole)
{
    qor::layout::LaidTile t;
    t.whole = whole;
    t.bounds = {minX, minY, maxX, minY + 300};
    return t;
}

}  // namespace

TEST(PlanAutoDimensions, ThickWallsAllSwitchesOn)
{
    const auto dims = autoDimensions(rectRoom(), "plan:r1", {});
    EXPECT_EQ(keysOf(dims), (std::vector<std::string>{"plan:overall:w", "plan:overall:h", "plan:chain:0",
                                                       "plan:chain:1", "plan:chain:2", "plan:chain:3"}));
    const Annotation& width = dims[0];
    EXPECT_EQ(width.orient, DimOrient::Horizontal);
    EXPECT_EQ(width.offset, -18);
    EXPECT_NEAR(width.offsetModel, 0, 1e-6);
    EXPECT_EQ(width.points[0].ref, (AnnotationRef{RefKind::Corner, "", 0, 8}));
    expectNear(pointsOf(width), {{-100, -100}, {4100, -100}});
    expectNear(pointsOf(dims[1]), {{-100, 3100}, {-100, -100}});
    expectNear(annotationValues(dims[1]), {3200});

    // Each chain runs from the outer corner at its left end to the one at its right end.
    const Annotation& wall0 = dims[2];
    EXPECT_EQ(wall0.kind, AnnotationKind::Chain);
    EXPECT_EQ(wall0.offset, 10);
    EXPECT_EQ(wall0.offsetModel, 0);
    expectNear(pointsOf(wall0), {{4100, -100}, {4000, 0}, {0, 0}, {-100, -100}});
    expectNear(annotationValues(wall0), {100, 4000, 100});
    for (std::size_t k = 2; k < dims.size(); ++k) EXPECT_EQ(dims[k].points.size(), 4u) << dims[k].autoKey;
}

TEST(PlanAutoDimensions, CurvedWallGetsOneChainOverItsChordClearOfItsBulge)
{
    // The reference bathroom's right wall: an arc of 200 mm sagitta reaching the room as many chords.
    Room room = fixtures::bathroom::planRoom();
    const std::vector<WallRun> runs = wallRuns(room);
    ASSERT_EQ(runs.size(), 1u);
    const WallRun& run = runs[0];
    ASSERT_GE(run.segments.size(), 3u);
    room.openings = {opening("win", run.first, 1000, 900, 600, 1200)};
    const auto dims = autoDimensions(room, "plan:" + room.id, {});
    int chains = 0;
    for (const Annotation& a : dims)
        for (const int segment : run.segments) chains += a.autoKey == "plan:chain:" + std::to_string(segment) ||
                                                         a.autoKey == "plan:openings:" + std::to_string(segment);
    EXPECT_EQ(chains, 1);

    // Outer corner, inner corner, the window's edges along the arc, inner corner, outer corner.
    const Annotation& arc = byKey(dims, "plan:openings:" + std::to_string(run.first));
    ASSERT_EQ(arc.points.size(), 6u);
    EXPECT_EQ(arc.orient, DimOrient::Aligned);
    // The arc meets the straight walls' inner faces a little right of x 2500, bulging to 2700.
    EXPECT_NEAR(arc.points[1].at.y, 3000, 1e-6);
    EXPECT_NEAR(arc.points[4].at.y, 0, 1e-6);
    for (const int k : {2, 3}) {
        EXPECT_GT(arc.points[k].at.x, 2600) << "window edge " << k << " on the arc, not on one chord's line";
        EXPECT_EQ(arc.points[k].ref.kind, RefKind::Opening);
    }
    const std::vector<double> values = annotationValues(arc);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_NEAR(values[0] + values[1] + values[2] + values[3] + values[4], 3200, 1e-6);
    // The line stands just beyond the arc's outer face, whose apex lies at x 2550 + 200 + 50.
    EXPECT_NEAR(arc.points[0].at.x + arc.offsetModel, 2800, 3);
}

TEST(WallAutoDimensions, CurvedWallMeasuresItsWholeUnrolledLength)
{
    Room room = fixtures::bathroom::planRoom();
    room.height = 2700;
    const WallRun run = wallRuns(room).at(0);
    const auto dims = autoDimensions(room, "wall:" + room.id + ":" + std::to_string(run.first), {});
    const Annotation& length = byKey(dims, "wall:length");
    EXPECT_NEAR(length.points[1].at.x, run.length, 1e-6);
    expectNear(annotationValues(length), {run.length});
}

TEST(PlanAutoDimensions, InnerSizesWithoutWallThickness)
{
    Room room = rectRoom();
    room.wallThickness = {120, 100, 100, 100};
    room.openings = {opening("door", 0, 500, 0, 900, 2100), opening("long", 1, 2500, 0, 900, 2100)};
    AutoDimContext context;
    context.options.planWalls = false;
    const auto dims = autoDimensions(room, "plan:r1", context);
    // The opening reaching past the end of wall 1 is left out, so that wall gets no chain.
    EXPECT_EQ(keysOf(dims), (std::vector<std::string>{"plan:clear:w", "plan:clear:h", "plan:openings:0"}));
    EXPECT_EQ(dims[0].offset, -18);
    EXPECT_EQ(dims[0].offsetModel, -120);  // from the outer outline's lower edge
    EXPECT_EQ(pointsOf(dims[0]), (std::vector<Vec2>{{0, 0}, {4000, 0}}));
    const Annotation& chain = dims[2];
    EXPECT_EQ(chain.offsetModel, 120);
    EXPECT_EQ(pointsOf(chain), (std::vector<Vec2>{{4000, 0}, {3500, 0}, {2600, 0}, {0, 0}}));

    context.options.planOpenings = false;
    const auto bare = autoDimensions(room, "plan:r1", context);
    EXPECT_EQ(keysOf(bare), (std::vector<std::string>{"plan:clear:w", "plan:clear:h"}));
    EXPECT_EQ(bare[0].offset, -10);
}

TEST(PlanAutoDimensions, ReflexCornerLeavesOutTheOuterCorner)
{
    // An L-shaped room: at the reflex corner 3 the outline vertex lies before the walls' ends.
    Room room = rectRoom();
    room.contour = {{0, 0}, {4000, 0}, {4000, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}};
    const auto dims = autoDimensions(room, "plan:r1", {});
    EXPECT_EQ(byKey(dims, "plan:chain:2").points.size(), 3u);
    EXPECT_EQ(byKey(dims, "plan:chain:3").points.size(), 3u);
    EXPECT_EQ(byKey(dims, "plan:chain:0").points.size(), 4u);
}

namespace {

// The values a dimension measures, whatever the order of its segments.
void expectValuesInAnyOrder(const Annotation& dimension, std::vector<double> expected, const char* what)
{
    std::vector<double> values = annotationValues(dimension);
    std::sort(values.begin(), values.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(values.size(), expected.size()) << what;
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-6) << what;
}

}  // namespace

// A wall with an outer corner at one end and a reflex corner at the other: its chain measures along
// the wall, the other wall's thickness and the wall's own length.
TEST(PlanAutoDimensions, AChainWithOneOuterCornerMeasuresAlongItsWall)
{
    struct Case {
        const char* what;
        qor::geom::Polygon contour;
        std::string key;
        std::vector<double> values;
    };
    const std::vector<Case> cases{
        {"an L, the wall from the reflex corner", {{0, 0}, {4000, 0}, {4000, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}},
         "plan:chain:2", {2000, 100}},
        {"an L, the wall to the reflex corner", {{0, 0}, {4000, 0}, {4000, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}},
         "plan:chain:3", {1500, 100}},
    };
    for (const Case& c : cases) {
        Room room = rectRoom();
        room.contour = c.contour;
        expectValuesInAnyOrder(byKey(autoDimensions(room, "plan:r1", {}), c.key), c.values, c.what);
    }
}

// A column standing at a wall (400 wide, 300 deep, a notch of the contour) has no room behind its
// faces for their chains, which would meet inside it: each face's chain stands in the room in front
// of it and measures the face alone; the walls beside the column keep their chains outside, and so
// do the faces of a notch wide enough to hold them.
// An L room: wall 2 runs from the outer corner (4000, 1500) to the reflex corner (2000, 1500), wall 3
// on from there to the outer corner (2000, 3000). With `arcPoints` above 0 the wall `arcWall` (2 or
// 3) is a curved wall of as many segments, bulging 200 mm outwards.
Room lRoom(int arcPoints = 0, int arcWall = 2)
{
    Room room = rectRoom();
    room.contour = {{0, 0}, {4000, 0}, {4000, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}};
    if (arcPoints > 0) {
        const Vec2 a = room.contour[arcWall];
        const Vec2 b = room.contour[arcWall + 1];
        const double chord = qor::geom::length(b - a);
        const Vec2 u = (b - a) * (1 / chord);
        const Vec2 out{u.y, -u.x};
        const double radius = (chord * chord / 4 + 200.0 * 200.0) / 400.0;
        const Vec2 centre = (a + b) * 0.5 + out * (200 - radius);
        const double half = std::asin(chord / 2 / radius);
        std::vector<Vec2> arc;
        for (int k = 1; k < arcPoints; ++k) {
            const double t = -half + 2 * half * k / arcPoints;
            arc.push_back(centre + (u * std::sin(t) + out * std::cos(t)) * radius);
        }
        room.contour.insert(room.contour.begin() + arcWall + 1, arc.begin(), arc.end());
    }
    room.wallSources.resize(room.contour.size());
    for (int k = 0; k < arcPoints; ++k) room.wallSources[arcWall + k].arc = "w:0";
    return room;
}

// Moves the contour points from `first` to `last` by `by`.
void shift(Room& room, std::size_t first, std::size_t last, Vec2 by)
{
    for (std::size_t k = first; k <= last; ++k) room.contour[k] = room.contour[k] + by;
}

// The automatic chain of a wall with one outer corner, pinned and saved, keeps measuring what the
// walls measure after an edit: its lone outer corner follows the length of its own wall and the
// thickness of the wall beyond that corner, at either end of a straight wall and of a curved one.
TEST(PlanAutoDimensions, APinnedChainWithOneOuterCornerFollowsItsWalls)
{
    struct Case {
        const char* what;
        int arcPoints;
        int arcWall;
        std::string key;
        std::function<void(Room&)> edit;
    };
    const std::vector<Case> cases{
        {"lengthening the wall to the outer corner", 0, 2, "plan:chain:2", [](Room& r) { shift(r, 1, 2, {500, 0}); }},
        {"thickening the wall beyond the outer corner", 0, 2, "plan:chain:2",
         [](Room& r) { r.wallThickness = {100, 250}; }},
        {"lengthening the wall from the outer corner", 0, 2, "plan:chain:3", [](Room& r) { shift(r, 4, 5, {0, 600}); }},
        {"thickening the wall before the outer corner", 0, 2, "plan:chain:3",
         [](Room& r) { r.wallThickness = {100, 100, 100, 100, 200}; }},
        {"lengthening the curved wall to the outer corner", 4, 2, "plan:chain:5",
         [](Room& r) { shift(r, 1, 2, {500, 0}); }},
        {"thickening the wall beyond the curved one", 4, 2, "plan:chain:5",
         [](Room& r) { r.wallThickness = {100, 300}; }},
        {"lengthening the curved wall from the outer corner", 4, 3, "plan:chain:6",
         [](Room& r) { shift(r, 7, 8, {0, 600}); }},
        {"thickening the wall before the curved one", 4, 3, "plan:chain:6",
         [](Room& r) { r.wallThickness = {100, 100, 100, 100, 100, 100, 100, 300}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room room = lRoom(c.arcPoints, c.arcWall);
        ASSERT_EQ(wallRuns(room).size(), c.arcPoints > 0 ? 1u : 0u);
        Annotation pinned = byKey(autoDimensions(room, "plan:r1", {}), c.key);
        ASSERT_EQ(pinned.points.size(), 3u);
        pinned.id = "p1";
        pinned.pinned = true;
        const std::vector<double> before = annotationValues(pinned);
        const nlohmann::json saved = pinned;
        Annotation loaded;
        from_json(saved, loaded);
        EXPECT_EQ(loaded, pinned);

        c.edit(room);
        std::vector<std::string> report;
        const std::vector<Annotation> shown = reanchorAnnotations({loaded}, &room, "plan:r1", {}, report);
        EXPECT_TRUE(report.empty());
        const std::vector<double> wanted = annotationValues(byKey(autoDimensions(room, "plan:r1", {}), c.key));
        EXPECT_NE(wanted, before);
        ASSERT_EQ(shown.back().id, "p1");
        expectNear(annotationValues(shown.back()), wanted);
    }
}

// A curved wall with one outer corner, at either end: its chain stands clear of the wall's outer
// face where the arc bulges furthest, as a curved wall's chain between two outer corners does.
TEST(PlanAutoDimensions, ACurvedWallsChainWithOneOuterCornerStandsClearOfItsBulge)
{
    struct Case {
        int arcWall;
        std::string key;
        Vec2 outside;    // away from the room, across the wall's chord
        double chord;    // the chord's distance from the origin along `outside`
        double length;
    };
    for (const Case& c : {Case{2, "plan:chain:5", {0, 1}, 1500, 2000}, Case{3, "plan:chain:6", {1, 0}, 2000, 1500}})
        for (const double thickness : {100.0, 250.0}) {
            SCOPED_TRACE(c.key + " with walls " + std::to_string(thickness));
            Room room = lRoom(4, c.arcWall);
            room.wallThickness = std::vector<double>(room.contour.size(), thickness);
            const Annotation chain = byKey(autoDimensions(room, "plan:r1", {}), c.key);
            ASSERT_EQ(chain.points.size(), 3u);
            // The arc's outer face peaks 200 mm and the wall's thickness beyond the chord (a hair
            // more where its segments meet).
            const double line = qor::geom::dot(chain.points.front().at, c.outside) + chain.offsetModel;
            EXPECT_NEAR(line, c.chord + 200 + thickness, 3);
            expectNear(annotationValues(chain), c.arcWall == 2 ? std::vector<double>{c.length, thickness}
                                                              : std::vector<double>{thickness, c.length});
        }
}

TEST(PlanAutoDimensions, AColumnsFacesGetTheirChainsInTheRoom)
{
    const qor::geom::Polygon atBottom{{0, 0}, {1500, 0}, {1500, 300}, {1900, 300}, {1900, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    const qor::geom::Polygon atTop{{0, 0}, {4000, 0}, {4000, 3000}, {1900, 3000}, {1900, 2700}, {1500, 2700}, {1500, 3000}, {0, 3000}};
    const qor::geom::Polygon wideNotch{{0, 0}, {4500, 0}, {4500, 3500}, {3000, 3500}, {3000, 2500}, {1500, 2500}, {1500, 3500}, {0, 3500}};
    struct Case {
        const char* what;
        qor::geom::Polygon contour;
        std::string key;
        double offset;
        double offsetModel;
        std::vector<double> values;
    };
    const std::vector<Case> cases{
        {"the left side of a column at the bottom wall", atBottom, "plan:chain:1", -10, 0, {300}},
        {"the front of a column at the bottom wall", atBottom, "plan:chain:2", -10, 0, {400}},
        {"the right side of a column at the bottom wall", atBottom, "plan:chain:3", -10, 0, {300}},
        {"the wall left of a column", atBottom, "plan:chain:0", 10, 0, {}},
        {"the wall right of a column", atBottom, "plan:chain:4", 10, 0, {}},
        {"a side of a column at the top wall", atTop, "plan:chain:3", -10, 0, {300}},
        {"the front of a column at the top wall", atTop, "plan:chain:4", -10, 0, {400}},
        {"a side of a notch 1500 wide", wideNotch, "plan:chain:3", 10, 100, {1000, 100}},
        {"the end of a notch 1500 wide", wideNotch, "plan:chain:4", 10, 100, {1500}},
    };
    for (const Case& c : cases) {
        Room room = rectRoom();
        room.contour = c.contour;
        const Annotation chain = byKey(autoDimensions(room, "plan:r1", {}), c.key);
        EXPECT_EQ(chain.offset, c.offset) << c.what;
        EXPECT_EQ(chain.offsetModel, c.offsetModel) << c.what;
        if (!c.values.empty()) expectValuesInAnyOrder(chain, c.values, c.what);  // else only where it stands
    }
}

TEST(PlanAutoDimensions, ProductMarksNeedACatalogue)
{
    Room room = rectRoom();
    Object wc;
    wc.id = "b1";
    wc.asset = "wc";
    wc.pos = {2000, 3000, 0};
    room.objects.push_back(wc);
    Catalog catalog;
    catalog.assets["wc"].id = "wc";
    catalog.assets["wc"].size = {400, 600, 800};
    AutoDimContext context;
    context.catalog = &catalog;
    const auto dims = autoDimensions(room, "plan:r1", context);
    ASSERT_EQ(dims.back().autoKey, "plan:mark:b1");
    EXPECT_EQ(dims.back().points[0].at, (Vec2{2000, 2400}));  // resolved to the front edge
    EXPECT_EQ(keysOf(autoDimensions(room, "plan:r1", {})).back(), "plan:chain:3");
    context.options.planMarks = false;
    EXPECT_EQ(keysOf(autoDimensions(room, "plan:r1", context)).back(), "plan:chain:3");
}

TEST(AutoDimensions, ViewsThatGetNone)
{
    Room room = rectRoom();
    EXPECT_TRUE(autoDimensions(room, "plan:other", {}).empty());
    EXPECT_TRUE(autoDimensions(room, "sheet:1", {}).empty());
    EXPECT_TRUE(autoDimensions(room, "wall:r1:4", {}).empty());
    room.contour.resize(2);
    EXPECT_TRUE(autoDimensions(room, "plan:r1", {}).empty());
    EXPECT_TRUE(autoDimensions(room, "wall:r1:0", {}).empty());
}

TEST(WallAutoDimensions, AllSwitchesOn)
{
    const auto dims = autoDimensions(elevationRoom(), "wall:r1:0", {});
    EXPECT_EQ(keysOf(dims), (std::vector<std::string>{"wall:length", "wall:height", "wall:levels", "wall:openings",
                                                       "wall:niche:n1:w", "wall:niche:n1:h"}));
    EXPECT_EQ(dims[0].offset, -10);  // no layout: no cut dimensions below it
    EXPECT_EQ(pointsOf(dims[0]), (std::vector<Vec2>{{0, 0}, {4000, 0}}));
    EXPECT_EQ(dims[1].offset, -18);
    EXPECT_EQ(pointsOf(dims[1]), (std::vector<Vec2>{{0, 2700}, {0, 0}}));

    // Heads under 0.5 mm apart give one level; the door on the floor gives no sill.
    EXPECT_EQ(pointsOf(dims[2]), (std::vector<Vec2>{{0, 2700}, {2000, 2100.375}, {2000, 900}, {0, 0}}));
    EXPECT_EQ(dims[2].orient, DimOrient::Vertical);
    EXPECT_EQ(dims[2].offset, -10);

    EXPECT_EQ(annotationValues(dims[3]), (std::vector<double>{500, 900, 600, 600, 400, 400, 600}));
    EXPECT_EQ(dims[3].offset, 10);

    EXPECT_EQ(pointsOf(dims[4]), (std::vector<Vec2>{{3000, 800}, {3400, 800}}));
    EXPECT_EQ(dims[5].kind, AnnotationKind::Chain);
    EXPECT_EQ(pointsOf(dims[5]), (std::vector<Vec2>{{3000, 800}, {3000, 300}, {3000, 0}}));
}

TEST(WallAutoDimensions, TiesAndOpeningsSwitches)
{
    AutoDimContext context;
    context.options.wallTies = false;
    const auto untied = autoDimensions(elevationRoom(), "wall:r1:0", context);
    // Without ties the chain leaves the niche out and ends at its last opening.
    EXPECT_EQ(pointsOf(byKey(untied, "wall:openings")).back(), (Vec2{2600, 2100.375}));
    EXPECT_EQ(byKey(untied, "wall:openings").points.size(), 5u);
    EXPECT_EQ(byKey(untied, "wall:niche:n1:h").kind, AnnotationKind::Linear);
    EXPECT_EQ(byKey(untied, "wall:niche:n1:h").points.size(), 2u);

    context.options.wallTies = true;
    context.options.wallOpenings = false;
    const auto nichesOnly = autoDimensions(elevationRoom(), "wall:r1:0", context);
    EXPECT_EQ(keysOf(nichesOnly), (std::vector<std::string>{"wall:length", "wall:height", "wall:openings",
                                                             "wall:niche:n1:w", "wall:niche:n1:h"}));
    EXPECT_EQ(nichesOnly[1].offset, -10);
    EXPECT_EQ(pointsOf(nichesOnly[2]), (std::vector<Vec2>{{0, 2700}, {3000, 800}, {3400, 800}, {4000, 2700}}));

    context.options.wallNiches = false;
    context.options.wallSize = false;
    EXPECT_TRUE(autoDimensions(elevationRoom(), "wall:r1:0", context).empty());
}

TEST(WallAutoDimensions, CutTilesOfTheBottomRow)
{
    qor::layout::LayoutResult layout;
    layout.pieces = {tile(0, 150, 0, false), tile(150, 750, 0, true), tile(-5, 150, 300, false),
                     tile(3750, 4000, 0.4, false)};
    AutoDimContext context;
    context.wallLayout = &layout;
    const auto dims = autoDimensions(rectRoom(), "wall:r1:0", context);
    EXPECT_EQ(keysOf(dims), (std::vector<std::string>{"wall:length", "wall:height", "wall:cut:first", "wall:cut:last"}));
    EXPECT_EQ(dims[0].offset, -18);
    EXPECT_EQ(pointsOf(dims[2]), (std::vector<Vec2>{{0, 0}, {150, 0}}));
    EXPECT_EQ(pointsOf(dims[3]), (std::vector<Vec2>{{3750, 0}, {4000, 0}}));
    EXPECT_EQ(dims[3].offset, -10);

    // A whole tile at the left end gives no first cut.
    layout.pieces[0].whole = true;
    EXPECT_EQ(keysOf(autoDimensions(rectRoom(), "wall:r1:0", context)),
              (std::vector<std::string>{"wall:length", "wall:height", "wall:cut:last"}));
}

TEST(SurfaceAutoDimensions, OverallSizeOfTheFace)
{
    const auto dims = autoDimensions(rectRoom(), "surface:r1:wall:0", {});
    ASSERT_EQ(keysOf(dims), (std::vector<std::string>{"surface:w", "surface:h"}));
    EXPECT_EQ(annotationValues(dims[0]), (std::vector<double>{4000}));
    EXPECT_EQ(dims[0].offset, -10);
    EXPECT_EQ(dims[0].offsetModel, 0);
    AutoDimContext context;
    context.options.surfaceSize = false;
    EXPECT_TRUE(autoDimensions(rectRoom(), "surface:r1:wall:0", context).empty());
    EXPECT_TRUE(autoDimensions(rectRoom(), "surface:r1:wall:9", {}).empty());
}

TEST(OutlineOverallDimensions, TiesPickTheLowerOrLeftVertex)
{
    std::vector<Annotation> out;
    const qor::geom::Polygon diamond = {{0, 50}, {50, 0}, {100, 50}, {50, 100}, {0, 50 + 1e-10}};
    outlineOverallDimensions(out, "sheet:1", "x:", diamond, {-10, -20, 100, 100}, 7, false, 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(pointsOf(out[0]), (std::vector<Vec2>{{0, 50}, {100, 50}}));
    EXPECT_EQ(out[0].offset, -7);
    EXPECT_EQ(out[0].offsetModel, -70);
    EXPECT_EQ(pointsOf(out[1]), (std::vector<Vec2>{{50, 100}, {50, 0}}));
    EXPECT_EQ(out[1].offsetModel, -60);
    outlineOverallDimensions(out, "sheet:1", "x:", {{0, 0}, {1, 1}}, {}, 7, false, 0);
    EXPECT_EQ(out.size(), 2u);
}

TEST(ReanchorAnnotations, PinnedCopyHidesItsTwin)
{
    const Room room = rectRoom();
    const auto autos = autoDimensions(room, "plan:r1", {});
    Annotation pinned = autos[2];
    pinned.id = "p1";
    pinned.pinned = true;
    pinned.offset = 25;
    Annotation broken;
    broken.view = "plan:r1";
    broken.points = {cornerRef(9, 0)};
    Annotation elsewhere = pinned;
    elsewhere.view = "plan:r2";
    const std::vector<Annotation> stored = {elsewhere, pinned, broken};

    std::vector<std::string> report;
    const auto shown = reanchorAnnotations(stored, &room, "plan:r1", {}, report);
    EXPECT_EQ(keysOf(shown), (std::vector<std::string>{"plan:overall:w", "plan:overall:h", "plan:chain:1",
                                                        "plan:chain:2", "plan:chain:3", "plan:chain:0", ""}));
    EXPECT_EQ(shown[5].offset, 25);
    EXPECT_EQ(report, (std::vector<std::string>{"Размер: угол 10 помещения удалён — оставлено по прежним координатам"}));

    // Pinning every automatic dimension leaves only the stored ones; a sheet has no room.
    std::vector<Annotation> all = autos;
    EXPECT_EQ(reanchorAnnotations(all, &room, "plan:r1", {}, report), autos);
    Annotation note;
    note.kind = AnnotationKind::Text;
    note.view = "sheet:2";
    note.points = {freeAnchorRef({10, 20})};
    EXPECT_EQ(reanchorAnnotations({note}, nullptr, "sheet:2", {}, report), std::vector<Annotation>{note});
    EXPECT_EQ(report.size(), 1u);
}

TEST(UsedAssetIds, DistinctInByteOrder)
{
    Project project;
    project.rooms.resize(2);
    for (const char* asset : {"zz", "Ab", "aa"}) project.rooms[0].objects.emplace_back().asset = asset;
    for (const char* asset : {"aa", "a"}) project.rooms[1].objects.emplace_back().asset = asset;
    EXPECT_EQ(usedAssetIds(project), (std::vector<std::string>{"Ab", "a", "aa", "zz"}));
}
