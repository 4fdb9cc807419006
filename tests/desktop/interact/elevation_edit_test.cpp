/*
 * Checks the arithmetic behind editing boxes on a wall's elevation: handles, resizing, snapping,
 * clamping to the face and the distances to its edges. The later tests turn an edited box into a
 * tool call for a solid or a niche, where distances along the wall have to be converted to plan
 * points or to the niche's own face. Positions are rounded before they enter a call, and the last
 * test fixes how halves are rounded.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "desktop/interact/elevation_edit.h"
#include "fixtures/reference_bathroom.h"
#include "model/catalog.h"
#include "desktop/placement_fixture.h"

namespace qor::desktop {
namespace {

using geom::Box;
using geom::Vec2;
using nlohmann::json;

// 600 wide and 800 high with its centre at (400, 600); the expected numbers below follow from
// this.
const Box kBox{100, 200, 700, 1000};

using test::squareRoom;

TEST(ElevationEdit, Handles)
{
    const std::vector<EditHandle> h = boxHandlePoints(kBox);
    // Four corners come first, then four side midpoints with kind 1. Corner 2 is the one with both
    // maxima, and side 3, at index 7, is the left one.
    ASSERT_EQ(h.size(), 8u);
    EXPECT_EQ(h[2].point, (Vec2{700, 1000}));
    EXPECT_EQ(h[3].point, (Vec2{100, 1000}));
    EXPECT_EQ(h[4].kind, 1);
    EXPECT_EQ(h[4].point, (Vec2{400, 200}));
    EXPECT_EQ(h[7].point, (Vec2{100, 600}));
}

TEST(ElevationEdit, ResizeKeepsTheMinimumAndTheFace)
{
    struct Case {
        bool side;
        int index;
        Vec2 point;
        Box expected;
    };
    // In the first row the pointer is at x = 50, left of minX, so maxX becomes 100 + 20 = 120.
    // Dragging the left side to 900 likewise stops at 700 - 20 = 680. A side handle ignores the
    // other coordinate, and no edge leaves the 3000 × 2700 face.
    const Case cases[] = {
        {false, 2, {50, 1500}, {100, 200, 120, 1500}},  // maxX stops 20 right of minX
        {true, 3, {-300, 0}, {0, 200, 700, 1000}},
        {true, 3, {900, 0}, {680, 200, 700, 1000}},
        {true, 2, {0, 5000}, {100, 200, 700, 2700}},
        {false, 0, {150, 250}, {150, 250, 700, 1000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resizeBoxByHandle(kBox, c.side, c.index, c.point, 3000, 2700, 20), c.expected) << c.index;
}

TEST(ElevationEdit, MoveSnapsPerAxis)
{
    // Without targets the move is rounded to tens; with the last flag set it is rounded to tenths,
    // so 13.04 becomes 13 and -4 stays.
    EXPECT_EQ(snapBoxMove(kBox, {13, -4}, {}, {}, 5, false), (Vec2{10, 0}));
    EXPECT_EQ(snapBoxMove(kBox, {13.04, -4}, {}, {}, 5, true), (Vec2{13, -4}));
    // minX would land 3 from 116, maxX 2 from 711: the nearer wins, whatever the order.
    EXPECT_EQ(snapBoxMove(kBox, {13, 0}, {116, 711}, {}, 5, false).x, 11);
    EXPECT_EQ(snapBoxMove(kBox, {13, 0}, {711, 116}, {}, 5, false).x, 11);
    // A target exactly at the tolerance still snaps; y snaps on its own.
    EXPECT_EQ(snapBoxMove(kBox, {0, 0}, {}, {1005}, 5, false), (Vec2{0, 5}));
    // maxY is 1000, so this target is 5.1 away and just misses the tolerance of 5.
    EXPECT_EQ(snapBoxMove(kBox, {0, 0}, {}, {1005.1}, 5, false), (Vec2{0, 0}));
}

TEST(ElevationEdit, ClampAndDimensions)
{
    // A box wider than the face cannot fit, so its right edge is held at 3000 and the left one
    // goes to -100.
    EXPECT_EQ(clampMoveToFace({0, 0, 3100, 500}, 0, 0, 3000, 2700), (Box{-100, 0, 3000, 500}));
    // The size is kept while moving: the left edge stops at 0, and the top stops at 2700 with the
    // bottom at 2700 - 800 = 1900.
    EXPECT_EQ(clampMoveToFace(kBox, -500, 5000, 3000, 2700), (Box{0, 1900, 600, 2700}));
    const std::vector<DimLine> dims = faceEdgeDims(kBox, 3000, 2700);
    // The order is left, right, bottom, top. The right one is 3000 - 700 = 2300 and the top one
    // 2700 - 1000 = 1700.
    ASSERT_EQ(dims.size(), 4u);
    EXPECT_EQ(dims[0].from, (Vec2{0, 600}));
    EXPECT_EQ(dims[0].length, 100);
    EXPECT_EQ(dims[1].length, 2300);
    EXPECT_EQ(dims[2].to, (Vec2{400, 200}));
    EXPECT_EQ(dims[3].length, 1700);
    // A gap of 0.4 gets no dimension line, while 0.6 does.
    EXPECT_EQ(faceEdgeDims({0.4, 200, 700, 1000}, 3000, 2700).size(), 3u);
    EXPECT_EQ(faceEdgeDims({0.6, 200, 700, 1000}, 3000, 2700).size(), 4u);
}

TEST(ElevationEdit, SolidAgainstTheWall)
{
    model::Room room = squareRoom();
    // A box against the bottom wall (its left end seen from inside is (3000, 0)): 1000 … 2000 along it.
    const model::Solid box = fixtures::bathroom::box("b", {{1000, 0}, {2000, 0}, {2000, 600}, {1000, 600}}, 1200);
    room.solids.push_back(box);
    const auto extent = solidExtentAlongWall(room, box, 0);
    ASSERT_TRUE(extent.has_value());
    EXPECT_EQ(*extent, (std::pair{1000.0, 2000.0}));
    // Wall 1 exists but the box does not touch it, and wall 9 does not exist; both give an empty
    // result.
    EXPECT_FALSE(solidExtentAlongWall(room, box, 1).has_value());
    EXPECT_FALSE(solidExtentAlongWall(room, box, 9).has_value());
    // Stretched to 900 … 2100 along the wall and raised: the footprint follows, its depth kept.
    const cmd::api::Call call = solidElevationEditCall(room, box, 0, {900, 100, 2100, 1300.04});
    cmd::testing::recordCall(call);
    EXPECT_EQ(call.tool, "solid.edit");
    EXPECT_EQ(call.params, (json{{"room", "r"}, {"solid", "b"}, {"elevation", 100}, {"height", 1200},
                                 {"polygon", {{900, 0}, {2100, 0}, {2100, 600}, {900, 600}}}}));
    // Touching the wall over less than 1 mm: elevation and height only.
    const model::Solid post = fixtures::bathroom::box("p", {{1000, 0}, {1000.5, 0}, {1000.5, 600}, {1000, 600}}, 1200);
    // Contact of 0.5 would have to be stretched to 1200, a factor of 2400, so the footprint is
    // left out.
    const cmd::api::Call thin = solidElevationEditCall(room, post, 0, {900, 0, 2100, 1200});
    cmd::testing::recordCall(thin);
    EXPECT_FALSE(thin.params.contains("polygon"));
}

TEST(ElevationEdit, NicheCallInItsOwnFace)
{
    model::Room room = squareRoom();
    room.niches.push_back(fixtures::bathroom::niche("n", 0, 500, 1000, 600, 400, 100));
    const cmd::api::Call wallNiche = nicheEditCall(room, room.niches[0], {520.04, 1000, 1120, 1400}, 0);
    cmd::testing::recordCall(wallNiche);
    // The width is 1120 - 520.04 = 599.96, rounded to 600. Whole numbers here match the call's
    // values even if those are stored as fractions, since the JSON comparison is numeric.
    EXPECT_EQ(wallNiche.params, (json{{"room", "r"}, {"niche", "n"}, {"x", 520}, {"y", 1000}, {"w", 600},
                                      {"h", 400}}));
    // A niche in the front of a box standing against the wall: x is taken from the box face.
    room.solids.push_back(fixtures::bathroom::box("b", {{1000, 0}, {2000, 0}, {2000, 300}, {1000, 300}}, 1200));
    model::Niche boxed = fixtures::bathroom::niche("m", -1, 100, 300, 400, 300, 100);
    boxed.solid = "b";
    // Side 2 runs from (2000, 300) to (1000, 300), parallel to the wall at the box's front.
    boxed.side = 2;
    room.niches.push_back(boxed);
    const cmd::api::Call boxNiche = nicheEditCall(room, boxed, {1200, 300, 1600, 600}, 0);
    cmd::testing::recordCall(boxNiche);
    // The box begins at 1000 along the wall, so 1200 on the wall is 200 on its face.
    EXPECT_EQ(boxNiche.params["x"], 200);
}

TEST(ElevationEdit, Roundings)
{
    // Halves go away from zero on both sides, so a value and its negative round to mirrored
    // results.
    EXPECT_EQ(roundTenth(0.25), 0.3);
    EXPECT_EQ(roundTenth(-0.25), -0.3);
    EXPECT_EQ(roundToTen(15), 20);
    EXPECT_EQ(roundToTen(-15), -20);
    EXPECT_EQ(pointsJson({{0.04, 1.05}}).dump(), "[[0.0,1.1]]");
}

}  // namespace
}  // namespace qor::desktop
