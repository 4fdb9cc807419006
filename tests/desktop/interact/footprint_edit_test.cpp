#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "cmd/api/size_limits.h"
#include "desktop/interact/footprint_edit.h"
#include "fixtures/reference_bathroom.h"
#include "model/catalog.h"
#include "desktop/placement_fixture.h"

namespace qor::desktop {
namespace {

using geom::Polygon;
using geom::Vec2;
using nlohmann::json;

using test::squareRoom;

Polygon rect(double x, double y, double w, double h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

Polygon turned(const Polygon& p, double degrees)
{
    const double c = std::cos(degrees * geom::kDegree), s = std::sin(degrees * geom::kDegree);
    Polygon out;
    for (const Vec2& q : p) out.push_back({q.x * c - q.y * s, q.x * s + q.y * c});
    return out;
}

TEST(FootprintEdit, HandlesAndRectangles)
{
    const std::vector<EditHandle> h = polygonHandlePoints({{0, 0}, {0, 400}, {600, 400}, {600, 0}});
    ASSERT_EQ(h.size(), 8u);
    EXPECT_EQ(h[0].point, (Vec2{600, 0}));  // made counter-clockwise first
    EXPECT_EQ(h[4].kind, 1);
    EXPECT_EQ(h[4].index, 0);
    EXPECT_EQ(h[4].point, (Vec2{600, 200}));
    EXPECT_TRUE(isRectangle(rect(0, 0, 600, 400)));
    EXPECT_TRUE(isRectangle(turned(rect(0, 0, 600, 400), 33)));
    EXPECT_FALSE(isRectangle({{0, 0}, {600, 0}, {601.5, 400}, {0, 400}}));
    EXPECT_FALSE(isRectangle({{0, 0}, {600, 0}, {600, 0}, {0, 400}}));
    EXPECT_FALSE(isRectangle({{0, 0}, {600, 0}, {600, 400}}));
}

TEST(FootprintEdit, SideAndVertexDrags)
{
    const Polygon r = rect(0, 0, 600, 400);
    // Side 0 (bottom) dragged inward by 390 leaves 20.
    EXPECT_EQ(reshapeFootprintByHandle(r, true, 0, {300, 390}), rect(0, 380, 600, 20));
    EXPECT_EQ(reshapeFootprintByHandle(r, true, 1, {700, 50}), rect(0, 0, 700, 400));
    // A pentagon's side follows the cursor freely.
    const Polygon penta = {{0, 0}, {600, 0}, {600, 400}, {300, 600}, {0, 400}};
    const Polygon moved = reshapeFootprintByHandle(penta, true, 0, {300, 500});
    EXPECT_EQ(moved[0], (Vec2{0, 500}));
    EXPECT_EQ(moved[1], (Vec2{600, 500}));
    // Corner 2 near the opposite corner keeps 20 on its side; past it, the other side.
    EXPECT_EQ(reshapeFootprintByHandle(r, false, 2, {10, 300}), rect(0, 0, 20, 300));
    EXPECT_EQ(reshapeFootprintByHandle(r, false, 2, {-200, -100}),
              (Polygon{{0, 0}, {-200, 0}, {-200, -100}, {0, -100}}));
    EXPECT_EQ(reshapeFootprintByHandle(penta, false, 3, {300, 900})[3], (Vec2{300, 900}));
    EXPECT_EQ(reshapeFootprintByHandle(r, false, 4, {0, 0}), r);
    EXPECT_EQ(reshapeFootprintByHandle({{0, 0}, {1, 1}}, false, 0, {5, 5}), (Polygon{{0, 0}, {1, 1}}));
}

/// The shortest side of a footprint, measured here edge by edge.
double footprintEditShortestSide(const Polygon& p)
{
    double shortest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        shortest = std::min(shortest, std::hypot(b.x - a.x, b.y - a.y));
    }
    return shortest;
}

// Every handle and typed size that sets a rectangular block's side on the plan holds it to the
// smallest side the tools build, whichever side, corner or way of dragging: pulled past it, the side
// stands at the smallest; a typed width or depth under it is not taken, the smallest is.
TEST(FootprintEdit, EveryWayToARectangularBlocksSideKeepsTheToolsSmallest)
{
    const double smallest = cmd::api::kSmallestSide;
    const Polygon box = rect(0, 0, 600, 400);
    const Polygon skew = turned(box, 30);
    struct Case {
        const char* name;
        Polygon footprint;
        bool side;
        int index;
        Vec2 point;
    };
    const Case cases[] = {
        {"bottom side onto the top", box, true, 0, {300, 399}},
        {"right side past the left", box, true, 1, {-50, 200}},
        {"corner onto its opposite", box, false, 2, {1, 1}},
        {"corner onto the opposite side", box, false, 1, {0.5, 300}},
        {"turned box's side onto its opposite", skew, true, 2, turned(Polygon{{300, 1}}, 30)[0]},
        {"turned box's corner onto its opposite", skew, false, 0, skew[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Polygon moved = reshapeFootprintByHandle(c.footprint, c.side, c.index, c.point);
        ASSERT_TRUE(isRectangle(moved));
        EXPECT_NEAR(footprintEditShortestSide(moved), smallest, 1e-6);
    }
    const model::Room room = squareRoom();
    for (const bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "typed depth" : "typed width");
        EXPECT_FALSE(resizeSolidFootprint(room, rect(100, 100, 600, 400), depth, smallest - 0.1));
        const std::optional<Polygon> kept = resizeSolidFootprint(room, rect(100, 100, 600, 400), depth, smallest);
        ASSERT_TRUE(kept);
        EXPECT_NEAR(footprintEditShortestSide(*kept), smallest, 1e-9);
    }
}

TEST(FootprintEdit, SidesAgainstWalls)
{
    const model::Room room = squareRoom();
    // Side 0 on the bottom wall.
    const Polygon onWall = rect(1000, 0, 600, 400);
    FootprintSides s = solidFootprintSides(room, onWall);
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.width, 600);
    EXPECT_EQ(s.depth, 400);
    EXPECT_EQ(s.frontSide, 2);
    EXPECT_EQ(s.endSide, 1);
    const auto deeper = resizeSolidFootprint(room, onWall, true, 500);
    ASSERT_TRUE(deeper.has_value());
    EXPECT_EQ(*deeper, rect(1000, 0, 600, 500));
    EXPECT_FALSE(resizeSolidFootprint(room, onWall, false, 15).has_value());
    // In the lower right corner, sides 0 and 1 against walls: the width grows away from the corner.
    const Polygon corner = rect(2400, 0, 600, 400);
    s = solidFootprintSides(room, corner);
    EXPECT_EQ(s.endSide, 3);
    EXPECT_EQ(*resizeSolidFootprint(room, corner, false, 800), rect(2200, 0, 800, 400));
    // A free-standing square: the width is the side nearer to the x direction.
    s = solidFootprintSides(room, turned(rect(-250, -250, 500, 500), 80));
    EXPECT_EQ(s.frontSide, 1);
    EXPECT_FALSE(solidFootprintSides(room, {{0, 0}, {1, 0}, {0, 1}}).valid);
    EXPECT_TRUE(segmentOnOutline(room.contour, {100, 0.5}, {900, 0.5}));
    EXPECT_FALSE(segmentOnOutline(room.contour, {100, 0.5}, {900, 1.5}));
    EXPECT_FALSE(segmentOnOutline({}, {0, 0}, {1, 0}));
}

TEST(FootprintEdit, Rotation)
{
    EXPECT_EQ(normalizeAngle180(540), 180);
    EXPECT_EQ(normalizeAngle180(-180), 180);
    EXPECT_EQ(normalizeAngle180(-190), 170);
    EXPECT_EQ(vertexCentroid({}), (Vec2{0, 0}));
    EXPECT_NEAR(principalAngle(turned(rect(0, 0, 600, 400), 100)), 100, 1e-9);
    EXPECT_NEAR(principalAngle(turned(rect(0, 0, 600, 400), -30)), 150, 1e-9);
    EXPECT_EQ(principalAngle({}), 0);
    const Polygon r = rect(-300, -200, 600, 400);
    const Vec2 grab{500, 0};
    const Vec2 at37 = Vec2{500 * std::cos(37 * geom::kDegree), 500 * std::sin(37 * geom::kDegree)};
    EXPECT_EQ(rotationFromDrag(r, grab, at37, false), 30);
    EXPECT_EQ(rotationFromDrag(r, grab, at37, true), 37);
    EXPECT_EQ(rotationFromDrag(turned(r, 10), grab, at37, false), 35);
    EXPECT_EQ(rotationFromDrag(r, {0, 0}, at37, false), 0);
    const RotateHandle h = rotateHandleOf(r, 26);
    EXPECT_NEAR(h.radius, std::hypot(300, 200), 1e-9);
    EXPECT_NEAR(h.handle.x, 0, 1e-9);
    EXPECT_NEAR(h.handle.y, h.radius + 26, 1e-9);
    // An upright footprint puts the handle on its right.
    const RotateHandle upright = rotateHandleOf(turned(r, 90), 26);
    EXPECT_NEAR(upright.handle.x, upright.radius + 26, 1e-9);
}

TEST(FootprintEdit, SnappedMove)
{
    model::Room room = squareRoom();
    model::Solid dragged = fixtures::bathroom::box("d", rect(1000, 1000, 400, 400), 1000);
    model::Solid other = fixtures::bathroom::box("o", rect(1600, 2000, 200, 200), 1000);
    other.name = "Короб";
    room.solids = {dragged, other};
    // The left edge (1000 + 195) meets the other box's left edge within 8.
    SnappedMove m = snapSolidMove(room, dragged, {595, 0}, 8, false);
    EXPECT_EQ(m.dx, 600);
    EXPECT_EQ(m.label, "край к краю: Короб");
    // The centre (1200 + 497) meets the other's centre line (1700) only as an axis.
    m = snapSolidMove(room, dragged, {497, 0}, 8, false);
    EXPECT_EQ(m.dx, 500);
    EXPECT_EQ(m.label, "по оси: Короб");
    // Contour points: to the wall; y caption when x has none.
    m = snapSolidMove(room, dragged, {333, -995}, 8, false);
    EXPECT_EQ(m.dx, 330);
    EXPECT_EQ(m.dy, -1000);
    EXPECT_EQ(m.label, "к стене");
    m = snapSolidMove(room, dragged, {13.04, 0}, 8, true);
    EXPECT_EQ(m.dx, 13);
    EXPECT_EQ(m.label, "");
    // An unnamed block is named by its kind.
    room.solids[1].name.clear();
    EXPECT_EQ(snapSolidMove(room, dragged, {595, 0}, 8, false).label, "край к краю: Короб");
}

TEST(FootprintEdit, ClearanceDims)
{
    model::Room room = squareRoom();
    room.solids.push_back(fixtures::bathroom::box("o", rect(2000, 900, 300, 600), 1000));
    room.showerZones.push_back(fixtures::bathroom::showerZone());
    const std::vector<DimLine> dims = solidClearanceDims(room, rect(1000, 1000, 400, 400), "x", 6000);
    ASSERT_EQ(dims.size(), 4u);
    EXPECT_EQ(dims[0].length, 600);   // to the other box
    EXPECT_EQ(dims[1].length, 1000);  // to the left wall
    EXPECT_EQ(dims[2].length, 1600);  // up to the wall (the shower zone lies left of the ray)
    EXPECT_EQ(dims[3].length, 1000);
    // Touching the wall, or a limit too short, gives no line.
    EXPECT_EQ(solidClearanceDims(room, rect(0, 1000, 400, 400), "x", 6000).size(), 3u);
    EXPECT_EQ(solidClearanceDims(room, rect(1000, 1000, 400, 400), "x", 600).size(), 1u);
    EXPECT_TRUE(solidClearanceDims(room, {{0, 0}, {1, 1}}, "x", 6000).empty());
    EXPECT_EQ(rayHitDistance({0, 0}, {1, 0}, {5, -1}, {5, 1}), 5);
    EXPECT_EQ(rayHitDistance({0, 0}, {1, 0}, {5, 0}, {6, 0}), std::numeric_limits<double>::infinity());
    EXPECT_EQ(rayHitDistance({0, 0}, {-1, 0}, {5, -1}, {5, 1}), std::numeric_limits<double>::infinity());
}

TEST(FootprintEdit, Calls)
{
    const model::Room room = squareRoom();
    const model::Solid solid = fixtures::bathroom::box("s", rect(0, 0, 600, 400), 1000);
    const cmd::api::Call turn = solidTransformCall(room, solid, 0, 1e-10, 14.96);
    cmd::testing::recordCall(turn);
    EXPECT_EQ(turn.params, (json{{"room", "r"}, {"solid", "s"}, {"rotate", 15}}));
    const cmd::api::Call move = solidTransformCall(room, solid, 10.04, -5, 0);
    cmd::testing::recordCall(move);
    EXPECT_EQ(move.params, (json{{"room", "r"}, {"solid", "s"}, {"dx", 10}, {"dy", -5}}));
    const cmd::api::Call edit = solidPolygonEditCall(room, solid, rect(0, 0, 600.04, 500));
    cmd::testing::recordCall(edit);
    EXPECT_EQ(edit.tool, "solid.edit");
    EXPECT_EQ(edit.params["polygon"], (json{{0, 0}, {600, 0}, {600, 500}, {0, 500}}));
}

}  // namespace
}  // namespace qor::desktop
