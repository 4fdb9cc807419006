/*
 * Checks how a click becomes a place on a wall, how that place becomes a call that adds a water
 * outlet, and where a dragged wall item ends up. wallItemPick reads the wall from the surface key
 * if it names one, and otherwise searches the plan for the nearest wall. The resulting WallPick
 * feeds waterPlaceCall, whose y of -1 means that the height is unknown, as it is after a pick on
 * the plan.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "desktop/interact/wall_item_picks.h"
#include "model/catalog.h"
#include "model/room.h"

namespace qor::desktop {
namespace {

using nlohmann::json;

/// A 2000 × 1500 room of 2700 mm: walls 0 bottom (2000 long), 1 right, 2 top, 3 left.
model::Room outletRoom()
{
    model::Room room = model::rectRoom("R", 2000, 1500, 2700);
    room.id = "r";
    return room;
}

TEST(WallItemPicks, WallIndexOfKey)
{
    EXPECT_EQ(leadingWallIndex("wall:3"), 3);
    EXPECT_EQ(leadingWallIndex("wall:12:region"), 12);
    // Missing digits read as wall 0, while a number too large for the index gives no wall.
    EXPECT_EQ(leadingWallIndex("wall:"), 0);
    EXPECT_EQ(leadingWallIndex("wall:x"), 0);
    EXPECT_EQ(leadingWallIndex("wall:99999999999"), std::nullopt);
    EXPECT_EQ(leadingWallIndex("floor"), std::nullopt);
    EXPECT_EQ(leadingWallIndex("wal"), std::nullopt);
}

TEST(WallItemPicks, ElevationAndPlanPicks)
{
    const model::Room room = outletRoom();
    struct Case {
        const char* key;
        geom::Vec2 point;
        WallPick pick;
    };
    // On a wall's own face the point is used directly, with y raised to the floor: -40 becomes 0.
    // A wall index the room lacks makes the pick invalid and does not fall back to the plan
    // search.
    const Case cases[] = {
        {"wall:3", {1200, -40}, {3, 1200, 0, true}},
        {"wall:1", {300, 900}, {1, 300, 900, true}},
        {"wall:9", {300, 900}, {}},
        {"wall:99999999999", {300, 900}, {}},
        // Plan picks: the nearest wall however far, measured from its left end seen from inside.
        {"floor", {500, 300}, {0, 1500, -1, true}},
        {"", {1900, 1000}, {1, 500, -1, true}},
        {"solid:b:top", {5000, 5000}, {1, 0, -1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const WallPick pick = wallItemPick(room, c.key, c.point);
        EXPECT_EQ(pick.valid, c.pick.valid);
        if (!c.pick.valid) continue;
        EXPECT_EQ(pick.wall, c.pick.wall);
        EXPECT_NEAR(pick.x, c.pick.x, 1e-9);
        EXPECT_EQ(pick.y, c.pick.y);
    }
    model::Room empty = room;
    empty.contour.clear();
    EXPECT_FALSE(wallItemPick(empty, "floor", {0, 0}).valid);
}

TEST(WallItemPicks, OneOutletIsCentredAndKeptOnTheWall)
{
    const model::Room room = outletRoom();
    struct Case {
        WallPick pick;
        const char* line;
        json x;
        json y;  ///< null: no "y"
    };
    // The pick is the outlet's centre and the call carries its corner. Cold and hot are 60 wide:
    // 100.5 - 30 = 70.5 rounds to 71, and 1990 is held at 2000 - 60 = 1940. Sewer is 70 wide,
    // hence 965.
    const Case cases[] = {
        {{0, 10, 500, true}, "cold", 0, 470},
        {{0, 1990, 500, true}, "hot", 1940, 470},
        {{0, 100.5, 2690, true}, "cold", 71, 2640},
        {{0, 1000, -1, true}, "cold", 970, nullptr},
        {{0, 1000, 0, true}, "sewer", 965, 0},
        {{0, 1000, 0, true}, "steam", 970, 0},  // an unknown line is sized as cold water
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " at " << c.pick.x << ", " << c.pick.y);
        const cmd::api::Call call = waterPlaceCall(room, c.pick, "", c.line);
        EXPECT_EQ(call.tool, "wallItem.add");
        json expected{{"room", "r"}, {"wall", 0}, {"kind", "water"}, {"line", c.line}, {"x", c.x}};
        if (!c.y.is_null()) expected["y"] = c.y;
        EXPECT_EQ(call.params, expected);
        if (c.line != std::string("steam")) cmd::testing::recordCall(call);
    }
}

TEST(WallItemPicks, FixtureOutletsGoOnTheAxisUnclamped)
{
    const model::Room room = outletRoom();
    // Naming a fixture switches to another tool: the line and the height are not sent, and x is
    // the rounded axis itself, without half a width taken off.
    const cmd::api::Call call = waterPlaceCall(room, {2, 234.4, 900, true}, "washbasin", "hot");
    cmd::testing::recordCall(call);
    EXPECT_EQ(call.tool, "water.add");
    EXPECT_EQ(call.params, (json{{"room", "r"}, {"wall", 2}, {"fixture", "washbasin"}, {"x", 234}}));
    // Even 5000 on a wall 2000 long passes through unchanged.
    EXPECT_EQ(waterPlaceCall(room, {0, 5000, -1, true}, "toilet", "").params["x"], 5000);
}

TEST(WallItemPicks, DragMovesTheAnchorOnTheStep)
{
    const model::Room room = outletRoom();
    model::WallItem socket;
    socket.kind = model::WallItemKind::Socket;
    socket.rect = {100, 300, 80, 80};
    model::WallItem cabinet;
    cabinet.kind = model::WallItemKind::BaseCabinet;
    cabinet.rect = {100, 0, 600, 850};
    model::WallItem wide = cabinet;
    wide.wall = 1;  // 1500 long
    wide.rect = {0, 0, 1800, 850};
    struct Case {
        const char* what;
        // A reference, so the items above must outlive the table.
        const model::WallItem& item;
        geom::Vec2 offset;
        double step;
        geom::Vec2 corner;
    };
    // 100 + 37 = 137 goes to 140 at a step of 10, stays 137 at 1, and a step of 0 turns rounding
    // off. The limits keep the whole item on the wall: 2000 - 80 = 1920 and 2700 - 80 = 2620. An
    // item wider than its wall has no room to move and stays at 0.
    const Case cases[] = {
        {"socket", socket, {37, 0}, 10, {140, 300}},
        {"socket fine", socket, {37, 2}, 1, {137, 302}},
        {"socket free", socket, {37.4, 0}, 0, {137.4, 300}},
        {"socket past the end", socket, {5000, 5000}, 10, {1920, 2620}},
        {"socket below the floor", socket, {-500, -500}, 10, {0, 0}},
        {"cabinet", cabinet, {37, 0}, 10, {140, 0}},
        {"wider than its wall", wide, {400, 0}, 10, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wallItemDragTarget(room, c.item, c.offset, c.step), c.corner);
    }
}

}  // namespace
}  // namespace qor::desktop
