/*
 * Pins down the helpers declared beside the suggestion rules: distances to the room contour,
 * finish and tile lookup, and the writing of numbers and points. Each test builds its own room or
 * catalogue, so the tests share no state and run in any order. Most checks come in pairs, one
 * value just within a limit and one just past it, so a changed tolerance or tie-break shows up
 * here first.
 */
#include <gtest/gtest.h>

#include "desktop/present/suggest_rules.h"
#include "desktop/suggest_fixture.h"

namespace qor::desktop {
namespace {

using namespace test;

// The walls meet at an inner corner at {1000, 1000}. A concave contour is needed because there a
// segment can have both ends on walls while its middle is off them.
model::Room lShapedRoom()
{
    model::Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 1000}, {1000, 1000}, {1000, 3000}, {0, 3000}};
    return room;
}

TEST(SuggestHelpers, AlongTheContourWithinTwentyMillimetres)
{
    const model::Room room = suggestRoom();
    EXPECT_TRUE(segmentAlongContour(room, {1000, 15}, {1600, 15}));
    // The limit is inclusive: 20 mm off the bottom wall still counts, 25 mm does not.
    EXPECT_TRUE(segmentAlongContour(room, {1000, 20}, {1600, 20}));
    EXPECT_FALSE(segmentAlongContour(room, {1000, 25}, {1600, 25}));
    EXPECT_TRUE(segmentAlongContour(room, {2990, 1000}, {2990, 1990}));
    // Ends on two walls of the L, middle 30 mm off both: not along.
    const model::Room l = lShapedRoom();
    EXPECT_FALSE(segmentAlongContour(l, {1060, 1000}, {1000, 1060}));
    // Following the inner corner counts: every point is near some wall.
    EXPECT_TRUE(segmentAlongContour(l, {1400, 1000}, {1000, 1000}));
    // Without a contour there is no wall to be near, so even a tolerance of 1e9 gives false.
    EXPECT_FALSE(nearContour(model::Room{}, {0, 0}, 1e9));
    // One edge is enough: the bottom edge at y = 15 qualifies although the top one lies at y =
    // 300. Raised to y = 25, the same outline has no such edge.
    EXPECT_TRUE(hasEdgeAlongContour(room, {{1000, 15}, {1600, 15}, {1600, 300}, {1000, 300}}));
    EXPECT_FALSE(hasEdgeAlongContour(room, {{1000, 25}, {1600, 25}, {1600, 300}, {1000, 300}}));
}

TEST(SuggestHelpers, OpenSideIsTheLongestFreeEdge)
{
    const model::Room room = suggestRoom();
    // In the bottom left corner: the right side (800) is longer than the top (600).
    auto side = openSide(room, {{0, 0}, {600, 0}, {600, 800}, {0, 800}});
    ASSERT_TRUE(side);
    EXPECT_EQ(side->a, (geom::Vec2{600, 0}));
    EXPECT_EQ(side->b, (geom::Vec2{600, 800}));
    EXPECT_EQ(side->normal, (geom::Vec2{1, 0}));
    // A square, given clockwise: the first of the two free edges of the counter-clockwise order.
    side = openSide(room, {{0, 0}, {0, 600}, {600, 600}, {600, 0}});
    ASSERT_TRUE(side);
    EXPECT_EQ(side->a, (geom::Vec2{600, 0}));
    EXPECT_EQ(side->normal, (geom::Vec2{1, 0}));
    // An outline equal to the contour has each edge on a wall, so no side is free; an empty
    // outline has no edges at all.
    EXPECT_FALSE(openSide(room, room.contour));
    EXPECT_FALSE(openSide(room, {}));
}

TEST(SuggestHelpers, InsideTheRoomWithinOneAndAHalfMillimetres)
{
    const model::Room room = suggestRoom();
    EXPECT_TRUE(insideRoom(room, {{0, 1200}, {1000, 1200}, {1000, 1208}, {0, 1208}}));
    // An overshoot of 1 mm past the left wall is forgiven, 2 mm is not.
    EXPECT_TRUE(insideRoom(room, {{-1, 1200}, {1000, 1200}, {1000, 1208}, {-1, 1208}}));
    EXPECT_FALSE(insideRoom(room, {{-2, 1200}, {1000, 1200}, {1000, 1208}, {-2, 1208}}));
    // The answer must not depend on the winding of the contour, and a single point is accepted as
    // an outline.
    model::Room clockwise = room;
    std::reverse(clockwise.contour.begin(), clockwise.contour.end());
    EXPECT_TRUE(insideRoom(clockwise, {{500, 500}}));
}

TEST(SuggestHelpers, FinishPrefixesAndMaterials)
{
    model::Room room = suggestRoom();
    room.finishes["solid:b2:side:0"] = {};
    room.finishes["solid:b9"] = {};
    EXPECT_TRUE(hasFinishPrefix(room, "solid:b2:"));
    // The trailing colon belongs to the prefix: it keeps "solid:b:" from matching b2, and the bare
    // key "solid:b9" does not match "solid:b9:".
    EXPECT_FALSE(hasFinishPrefix(room, "solid:b:"));
    EXPECT_FALSE(hasFinishPrefix(room, "solid:b9:"));
    const model::Catalog catalog = suggestCatalog({"wood_oak"});
    model::Project p;
    EXPECT_TRUE(catalogHasMaterial(contextOf(p, &catalog), "wood_oak"));
    EXPECT_FALSE(catalogHasMaterial(contextOf(p, &catalog), "glass_clear"));
    EXPECT_FALSE(catalogHasMaterial(contextOf(p, nullptr), "wood_oak"));
}

TEST(SuggestHelpers, RoomTileTakesTheRoomsOwnTileFirst)
{
    model::Room room = suggestRoom();
    const model::Catalog catalog = suggestCatalog();
    EXPECT_EQ(roomTileSku(room, catalog, false), "A-wall");
    EXPECT_EQ(roomTileSku(room, catalog, true), "B-floor");
    // An entry without slots and one whose slot is an empty string are both passed over, so the
    // wall search goes on to "OWN" at wall:2. For the floor, the key "floor:shower" serves as
    // well.
    room.finishes["wall:0"] = {};
    model::SurfaceFinish blank;
    blank.skuSlots = {""};
    room.finishes["wall:1"] = blank;
    model::SurfaceFinish laid;
    laid.skuSlots = {"OWN"};
    room.finishes["wall:2"] = laid;
    room.finishes["floor:shower"] = laid;
    EXPECT_EQ(roomTileSku(room, catalog, false), "OWN");
    EXPECT_EQ(roomTileSku(room, catalog, true), "OWN");
}

TEST(SuggestHelpers, CatalogTilePreferenceAndEligibility)
{
    model::Catalog catalog;
    const auto add = [&](model::Sku sku) { catalog.skus[sku.id] = sku; };
    add(suggestTile("a", "Плитка узкая", 200, 600));
    model::Sku decor = suggestTile("b", "Декор волна", 300, 600);
    add(decor);
    model::Sku hexagon = suggestTile("c", "Стена соты", 300, 300);
    hexagon.shape = "hexagon";
    add(hexagon);
    model::Sku grout = suggestTile("d", "Стена затирка", 300, 300);
    grout.kind = "grout";
    add(grout);
    // None of the four qualifies for a wall: a is 200 mm on its short side, b is a decor by name,
    // c is no rectangle and d is not of the tile kind. The names of c and d begin with the word
    // for wall, which does not help them.
    EXPECT_EQ(pickCatalogTile(catalog, false), "");
    add(suggestTile("e", "Плитка белая", 250, 250));
    add(suggestTile("f", "Стена серая", 300, 600));
    add(suggestTile("g", "Стена бежевая", 300, 600));
    // f and g have the same size and both carry the word for wall, and the earlier one is
    // returned. The floor takes e, whose name lacks that word, although f and g are larger.
    EXPECT_EQ(pickCatalogTile(catalog, false), "f");
    EXPECT_EQ(pickCatalogTile(catalog, true), "e");
}

TEST(SuggestHelpers, NumbersAndPoints)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{3000, "3000"}, {2100.4, "2100"}, {-12.6, "-13"}, {2.5, "2"}, {3.5, "4"}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(wholeMm(c.value), c.text);
    // A length from a file may be huge: every digit is written.
    EXPECT_EQ(wholeMm(1e32), "100000000000000005366162204393472");
    // The largest finite double has 309 digits before the point, and the minus sign makes 310
    // characters.
    EXPECT_EQ(wholeMm(-1.7976931348623157e308).size(), 310u);
    EXPECT_EQ(pointListJson({{0.25, 1}, {2, 3}}), (nlohmann::json{{0.25, 1.0}, {2.0, 3.0}}));
    // An empty list must stay a JSON array; a default json value would be null and compare
    // unequal.
    EXPECT_EQ(pointListJson({}), nlohmann::json::array());
    EXPECT_DOUBLE_EQ(segmentDistance({5, 5}, {0, 0}, {10, 0}), 5);
    // A segment of zero length is treated as a point, so the distance is that of the 3-4-5
    // triangle.
    EXPECT_DOUBLE_EQ(segmentDistance({3, 4}, {0, 0}, {0, 0}), 5);
}

}  // namespace
}  // namespace qor::desktop
