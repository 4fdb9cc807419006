/*
 * Follows resolveSnap() through its order of precedence: the closing point first, then object
 * snaps, crossings of guide lines, a single guide line, perpendicular and nearest snaps, and last
 * the grid. trackLines() supplies the guide lines for ortho, polar, extension and tracking from
 * the query's from point, its tracked points and the scene. The tests look at those lines directly
 * as well as at the final result, and end with the captions and the short memory of tracked
 * points. Coordinates and the radius share one unit, and the grid step used is 10.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/interact/snap_tracking.h"

namespace qor::desktop {
namespace {

using geom::Vec2;

// Sets all five switches, so a test does not depend on their defaults; the snap kinds, the polar
// step and the grid step keep theirs.
SnapSettings switches(bool osnap, bool ortho, bool polar, bool tracking, bool grid)
{
    SnapSettings s;
    s.osnap = osnap;
    s.ortho = ortho;
    s.polar = polar;
    s.tracking = tracking;
    s.grid = grid;
    return s;
}

// A query with just a cursor and a radius. Without a from point there are no ortho or polar lines,
// and the tests add what they need afterwards.
SnapQuery at(Vec2 cursor, double r = 10) { return {cursor, std::nullopt, {}, std::nullopt, r, std::nullopt}; }

TrackLine line(Vec2 origin, Vec2 dir)
{
    TrackLine l;
    l.origin = origin;
    l.dir = dir;
    return l;
}

Vec2 polarPoint(double degrees, double length)
{
    return {length * std::cos(degrees * geom::kDegree), length * std::sin(degrees * geom::kDegree)};
}

TEST(ResolveSnap, CloseTargetIgnoresEverySwitch)
{
    SnapScene scene;
    scene.points.push_back({{0, 0}, SnapKind::Endpoint});
    SnapQuery q = at({10, 0});
    // The cursor is just under 10 away. With the target at -1e-9 it is just over, and nothing is
    // caught. The offset of 3e-7 would vanish in rounding to six decimals, so it shows that the
    // target is returned as it is.
    q.closeTarget = Vec2{0.0000003, 0};
    const SnapResult r = resolveSnap(scene, q, switches(false, false, false, false, false));
    EXPECT_EQ(r.type, kSnapClose);
    EXPECT_EQ(r.point, *q.closeTarget);  // not rounded
    EXPECT_EQ(r.label, "Замкнуть контур");
    q.closeTarget = Vec2{-1e-9, 0};
    EXPECT_EQ(resolveSnap(scene, q, switches(false, false, false, false, false)).type, kSnapNothing);
}

TEST(ResolveSnap, OrderEndpointOrthoGrid)
{
    SnapScene scene;
    scene.segments.push_back({{1000, 4}, {1000, 500}, true, false});
    // The cursor is about 4.2 from the endpoint and 7 from the horizontal through the from point.
    // Both apply, and the object snap has to win.
    SnapQuery q = at({1003, 7});
    q.from = Vec2{0, 0};
    const SnapSettings s = switches(true, true, false, false, true);
    SnapResult r = resolveSnap(scene, q, s);
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.point, (Vec2{1000, 4}));
    // Without object snaps the ortho line wins over the grid, and the grid steps along it.
    r = resolveSnap(scene, q, switches(false, true, false, false, true));
    EXPECT_EQ(r.type, kSnapOrtho);
    // The projection on the line is 1003 along, which the grid step turns into 1000.
    EXPECT_EQ(r.point, (Vec2{1000, 0}));
    EXPECT_EQ(r.label, "Орто 0°");
    ASSERT_EQ(r.guides.size(), 1u);
    EXPECT_TRUE(r.marks.empty());
    // No line: the grid.
    r = resolveSnap({}, at({1234, 5678}), switches(false, false, false, false, true));
    EXPECT_EQ(r.type, kSnapGrid);
    EXPECT_EQ(r.point, (Vec2{1230, 5680}));
    EXPECT_EQ(r.label, "");
    r = resolveSnap({}, at({1234, 5678}), switches(false, false, false, false, false));
    EXPECT_EQ(r.type, kSnapNothing);
    EXPECT_EQ(r.point, (Vec2{1234, 5678}));
}

// The grid through a rectangle's first corner: the second corner lands whole grid steps from it,
// wherever the first one lies.
TEST(ResolveSnap, GridThroughTheGivenOrigin)
{
    const SnapSettings grid = switches(false, false, false, false, true);
    SnapQuery q = at({1234, 1006});
    q.gridOrigin = Vec2{3.9, -0.25};
    SnapResult r = resolveSnap({}, q, grid);
    EXPECT_EQ(r.type, kSnapGrid);
    // Steps are counted from the origin: 1234 - 3.9 = 1230.1 rounds to 1230, giving 1233.9, and
    // 1006 + 0.25 = 1006.25 rounds to 1010, giving 1009.75.
    EXPECT_EQ(r.point, (Vec2{1233.9, 1009.75}));
    // This origin is exactly one step to the left of the former one, so x lands on the same place.
    q.gridOrigin = Vec2{-6.1, 0};
    EXPECT_EQ(resolveSnap({}, q, grid).point, (Vec2{1233.9, 1010}));
}

TEST(ResolveSnap, OrthoDirections)
{
    struct Case {
        Vec2 cursor;
        Vec2 dir;
        const char* label;
    };
    // The nearer axis wins, with the change at 45°. The cursor may be far off it: at 44° it is
    // about 695 from the line with a radius of 10, yet ortho still gives that line.
    const Case cases[] = {{polarPoint(44, 1000), {1, 0}, "Орто 0°"},
                          {polarPoint(46, 1000), {0, 1}, "Орто 90°"},
                          {{-100, -1}, {-1, 0}, "Орто 180°"}};
    for (const Case& c : cases) {
        SnapQuery q = at(c.cursor);
        q.from = Vec2{0, 0};
        // Polar is switched on as well, but ortho suppresses it, so one line remains.
        const auto lines = trackLines({}, q, switches(true, true, true, false, false), c.cursor, 10);
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_EQ(lines[0].dir, c.dir);
        EXPECT_EQ(lines[0].label, c.label);
        EXPECT_TRUE(lines[0].first);
    }
}

TEST(ResolveSnap, PolarConeAndStep)
{
    SnapQuery q = at({});
    q.from = Vec2{0, 0};
    SnapSettings s = switches(false, false, true, false, false);
    // Takes the settings by reference, so the changes to the step and to ortho below affect the
    // later calls.
    const auto made = [&](double degrees) {
        return trackLines({}, q, s, polarPoint(degrees, 1000), 10);
    };
    ASSERT_EQ(made(47).size(), 1u);
    EXPECT_EQ(made(47)[0].label, "Полярное 45°");
    // The line is chosen by angle, not by radius: 2° off at a distance of 1000 is about 34.9, far
    // more than r = 10. At 50° the 5° to the nearest direction is too much.
    EXPECT_NEAR(made(47)[0].offset, 1000 * std::sin(2 * geom::kDegree), 1e-6);
    EXPECT_TRUE(made(50).empty());
    // So fine a step gives no line at all, although 47° is a multiple of 0.1°.
    s.polarStep = 0.1;
    EXPECT_TRUE(made(47).empty());
    s.polarStep = 45;
    s.ortho = true;  // ortho switches polar off
    ASSERT_EQ(made(47).size(), 1u);
    EXPECT_EQ(made(47)[0].type, kSnapOrtho);
}

TEST(ResolveSnap, ExtensionsOnlyOfSegmentsWithEnds)
{
    SnapScene scene;
    scene.segments.push_back({{0, 0}, {1000, 0}, true, true});
    scene.segments.push_back({{0, 500}, {1000, 500}, false, true});
    const SnapSettings s = switches(true, false, false, false, false);
    const auto lines = [&](Vec2 c) { return trackLines(scene, at(c), s, c, 10); };
    ASSERT_EQ(lines({1500, 7.9}).size(), 1u);
    EXPECT_EQ(lines({1500, 7.9})[0].type, kSnapExtension);
    EXPECT_EQ(lines({1500, 7.9})[0].label, "Продолжение");
    EXPECT_TRUE(lines({1500, 8.1}).empty());   // beyond 0.8·r of the line
    // 1010 is exactly r past the end at 1000, and the extension starts only beyond that.
    EXPECT_TRUE(lines({1010, 1}).empty());     // not beyond r past the end
    EXPECT_TRUE(lines({7001, 1}).empty());     // beyond 6000
    // The reach is counted from the segment's end: 7000 - 1000 = 6000 is still included.
    EXPECT_EQ(lines({7000, 1}).size(), 1u);
    EXPECT_EQ(lines({1500, 503}).size(), 0u);  // a side without ends is never extended
    // The cursor lands on the extension at its own distance (no grid step) with a mark.
    SnapSettings grid = s;
    grid.grid = true;
    // The grid is on, yet x stays 1503 rather than stepping to 1500. The mark shows the end being
    // extended.
    const SnapResult r = resolveSnap(scene, at({1503, 3}), grid);
    EXPECT_EQ(r.type, kSnapExtension);
    EXPECT_EQ(r.point, (Vec2{1503, 0}));
    EXPECT_EQ(r.marks, (std::vector<Vec2>{{1000, 0}}));
}

TEST(ResolveSnap, TrackingLines)
{
    SnapQuery q = at({1003, 5});
    // The tracked point and the from point coincide on purpose.
    q.tracked = {{0, 0}};
    q.from = Vec2{0, 0};
    SnapSettings s = switches(false, false, true, true, true);
    // A tracked point equal to the from point adds nothing while polar or ortho is on: the polar
    // line already runs from there.
    auto lines = trackLines({}, q, s, q.cursor, 10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, kSnapPolar);
    // With polar off no other line runs from that point, so the tracked point brings its own
    // horizontal. Its vertical is 1003 from the cursor and stays out.
    s.polar = false;
    lines = trackLines({}, q, s, q.cursor, 10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].label, "Трекинг: по горизонтали");
    // The grid steps the distance along a tracking line; behind the origin of a ray the origin.
    q.from.reset();
    // 1003 along the line steps to 1000.
    SnapResult r = resolveSnap({}, q, s);
    EXPECT_EQ(r.type, kSnapTracking);
    EXPECT_EQ(r.point, (Vec2{1000, 0}));
    EXPECT_EQ(r.marks, (std::vector<Vec2>{{0, 0}}));
    q.cursor = {-4, 3000};
    r = resolveSnap({}, q, s);
    EXPECT_EQ(r.label, "Трекинг: по вертикали");
    EXPECT_EQ(r.point, (Vec2{0, 3000}));
    // The cursor still on the point adds no line.
    EXPECT_TRUE(trackLines({}, q, s, {3, 3}, 10).empty());
}

TEST(ResolveSnap, CrossingsOfLines)
{
    SnapQuery q = at({998, 1003});
    q.from = Vec2{0, 1000};
    // Only the first point adds a line, the vertical x = 1000. The second equals the from point,
    // whose ortho line y = 1000 already runs there, and the third is too far from the cursor in
    // both directions. Hence the two guides and two marks below.
    q.tracked = {{1000, 0}, {0, 1000}, {5000, 0}};
    const SnapSettings s = switches(true, true, false, true, false);
    const SnapResult r = resolveSnap({}, q, s);
    EXPECT_EQ(r.type, kSnapTracking);
    EXPECT_EQ(r.point, (Vec2{1000, 1000}));
    EXPECT_EQ(r.label, "Пересечение: орто и трекинг");
    EXPECT_EQ(r.guides.size(), 2u);
    EXPECT_EQ(r.marks, (std::vector<Vec2>{{0, 1000}, {1000, 0}}));
    // Two horizontal lines never cross.
    std::vector<TrackLine> parallel{line({0, 0}, {1, 0}), line({0, 5}, {1, 0})};
    SnapResult none;
    EXPECT_FALSE(trackCrossing(parallel, {100, 3}, 10, none));
    // A ninth line in sort order takes no part.
    std::vector<TrackLine> many(8, line({0, 0}, {1, 0}));
    many.push_back(line({100, -100}, {0, 1}));
    EXPECT_FALSE(trackCrossing(many, {100, 0}, 10, none));
    many[7] = line({100, -100}, {0, 1});
    EXPECT_TRUE(trackCrossing(many, {100, 0}, 10, none));
}

TEST(ResolveSnap, LineCrossingAnEdge)
{
    SnapScene scene;
    scene.segments.push_back({{500, -300}, {500, 300}, false, false});
    SnapQuery q = at({503, 4});
    q.from = Vec2{0, 0};
    SnapSettings s = switches(true, true, false, false, false);
    // Leaves only intersections enabled, the kind that a guide line crossing an edge belongs to.
    s.kinds = static_cast<std::uint32_t>(SnapKind::Intersection);
    const SnapResult r = resolveSnap(scene, q, s);
    EXPECT_EQ(r.type, kSnapIntersection);
    EXPECT_EQ(r.point, (Vec2{500, 0}));
    EXPECT_EQ(r.label, "Орто 0° × объект");
    // The mark is the origin of the guide line, while the edge adds none.
    EXPECT_EQ(r.marks, (std::vector<Vec2>{{0, 0}}));
}

TEST(ResolveSnap, PerpendicularAndNearestWithoutLines)
{
    SnapScene scene;
    scene.segments.push_back({{0, 0}, {1000, 0}, false, false});
    SnapQuery q = at({305, 4});
    q.from = Vec2{300, 500};
    // The grid is on throughout and must lose to both snaps. The nearest point keeps x = 305 and
    // is not stepped either.
    SnapSettings s = switches(true, false, false, false, true);
    EXPECT_EQ(resolveSnap(scene, q, s).type, kSnapPerpendicular);
    q.from.reset();
    const SnapResult r = resolveSnap(scene, q, s);
    EXPECT_EQ(r.type, kSnapNearest);
    EXPECT_EQ(r.point, (Vec2{305, 0}));
}

TEST(ResolveSnap, Captions)
{
    SnapResult r;
    r.point = {0, 1250};
    // An empty label leaves no leading separator, and thousands are set apart by a thin space.
    EXPECT_EQ(trackingLabel(r, Vec2{0, 0}), "1\u2009250 мм · 90°");
    r.label = "Середина";
    // Only 0.4 from the from point, where a distance and an angle would say nothing, so the label
    // stands alone.
    EXPECT_EQ(trackingLabel(r, Vec2{0, 1249.6}), "Середина");
    EXPECT_EQ(trackingLabel(r, std::nullopt), "Середина");
    r.point = {-100, -100};
    EXPECT_EQ(trackingLabel(r, Vec2{0, 0}), "Середина · 141 мм · 225°");
    struct Case {
        double degrees;
        const char* text;
    };
    // Angles are brought into one turn and rounded to a tenth, with a decimal comma and no
    // trailing zero. 359.97 rounds up to a full turn and must read 0°, not 360°.
    for (const Case c : {Case{90, "90°"}, Case{-90, "270°"}, Case{359.97, "0°"}, Case{22.5, "22,5°"},
                         Case{44.94, "44,9°"}, Case{720, "0°"}})
        EXPECT_EQ(angleText(c.degrees), c.text) << c.degrees;
    EXPECT_EQ(trackKindWord(kSnapExtension), "продолжение");
    EXPECT_EQ(trackKindWord(kSnapPolar), "полярное");
    // Types without a word of their own get the general tracking word.
    EXPECT_EQ(trackKindWord(3), "трекинг");
}

TEST(ResolveSnap, TrackedPointsKeepTheLatestThree)
{
    TrackedPoints t;
    for (const Vec2 p : {Vec2{0, 0}, Vec2{100, 0}, Vec2{200, 0}}) acquireTrackPoint(t, p);
    // 0.3 from a point already held counts as the same one: it neither takes a place nor shifts
    // the stored (100, 0), as the final list shows. The next, truly new point then pushes out the
    // oldest.
    acquireTrackPoint(t, {100.3, 0});
    EXPECT_EQ(t.points.size(), 3u);
    acquireTrackPoint(t, {300, 0});
    EXPECT_EQ(t.points, (std::vector<Vec2>{{100, 0}, {200, 0}, {300, 0}}));
}

}  // namespace
}  // namespace qor::desktop
