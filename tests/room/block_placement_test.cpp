/*
 * Checks the placing of a saved block of furniture, boxes and niches on a wall of a room. A block
 * has its own axes, x along the wall and y into the room, and placement maps them onto the chosen
 * wall at an offset. Every item gets a new id, so groups, finishes and references between items
 * have to be translated along with it. The mapping mirrors the plan, which is why footprints may
 * be reversed and their sides renumbered. A placement that fails returns a message and leaves the
 * room as it was.
 */
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/block.h"
#include "model/room.h"
#include "room/block_placement.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// 3000 × 2000, counter-clockwise: wall 0 runs from (3000, 0) toward (0, 0), wall 1 from (3000, 2000)
// toward (3000, 0).
Room room3000()
{
    Room r;
    r.name = "Ванная";
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    return r;
}

Block emptyBlock(double width)
{
    Block b;
    b.id = "blk";
    b.name = "Тумба";
    b.width = width;
    return b;
}

// The height of 300 and the turn of 10° are not zero, so a test can see that the height is kept
// and that the wall's turn is added.
Object blockObject(const std::string& id, Vec2 at, int wall, const std::string& group = {})
{
    Object o;
    o.id = id;
    o.asset = "a";
    o.pos = {at.x, at.y, 300};
    o.rot = 10;
    o.wall = wall;
    o.group = group;
    return o;
}

Solid blockSolid(const std::string& id, Polygon footprint)
{
    Solid s;
    s.id = id;
    s.footprint = std::move(footprint);
    return s;
}

Niche blockNiche(const std::string& id, double x, double w)
{
    Niche n;
    n.id = id;
    n.x = x;
    n.w = w;
    return n;
}

// The material serves as a label that shows which finish ended up under which key.
SurfaceFinish finishOf(const std::string& material)
{
    SurfaceFinish f;
    f.material = material;
    return f;
}

}  // namespace

TEST(BlockPlacementFrame, AnyWallWithLengthCounts)
{
    Room r = room3000();
    const WallFrame f = blockWallFrame(r, 0);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.origin, (Vec2{3000, 0}));
    EXPECT_EQ(f.along, (Vec2{-1, 0}));
    EXPECT_EQ(f.inward, (Vec2{0, 1}));
    // Wall 0 is now 0.5 long and still valid. Three points make walls 0 to 2, so 3 does not exist.
    r.contour = {{0, 0}, {0.5, 0}, {1000, 1000}};
    EXPECT_TRUE(blockWallFrame(r, 0).valid);  // too short for fitting, not for a block
    EXPECT_FALSE(blockWallFrame(r, 3).valid);
}

TEST(BlockPlacementChecks, FailuresNameTheWallOrTheFitAndChangeNothing)
{
    const std::string noFit = "Блок «Тумба» шириной 1200 мм не помещается на стене длиной 3000 мм с этого места";
    Room twoPoints = room3000();
    twoPoints.contour.resize(2);
    Room zeroWall = room3000();
    // The repeated point gives wall 1 a length of zero, while the other walls stay usable.
    zeroWall.contour.insert(zeroWall.contour.begin() + 1, Vec2{3000, 0});
    struct Case {
        Room room;
        int wall;
        double offset;
        std::string error;
    };
    // A block 1200 wide on a wall of 3000 fits up to offset 1800, with a tiny overhang allowed for
    // rounding. NaN compares false with any bound, so it must be refused explicitly or by a test
    // that accepts only what fits. Messages count walls from 1: index 5 is reported as wall 6.
    const std::vector<Case> cases = {
        {room3000(), 0, 0, ""},
        {room3000(), 0, 1800, ""},
        {room3000(), 0, 1800.0000005, ""},  // within the allowed overhang
        {room3000(), 0, 1800.5, noFit},
        {room3000(), 0, -1, noFit},
        {room3000(), 0, std::numeric_limits<double>::quiet_NaN(), noFit},
        {room3000(), 5, 0, "Нет стены 6"},
        {room3000(), -1, 0, "Нет стены 0"},
        {twoPoints, 0, 0, "Нет стены 1"},
        {zeroWall, 1, 0, "Нет стены 2"},
    };
    Block block = emptyBlock(1200);
    block.objects = {blockObject("o", {100, 0}, 0)};
    for (const Case& k : cases) {
        Room r = k.room;
        EXPECT_EQ(placeBlockOnWall(r, block, k.wall, k.offset), k.error) << k.wall << " at " << k.offset;
        EXPECT_EQ(r.objects.size(), k.error.empty() ? 1u : 0u);
        if (!k.error.empty()) {
            // Compares the whole room, so an item added before the failure was noticed would show
            // up.
            EXPECT_EQ(r, k.room);
        }
    }
}

TEST(BlockPlacementItems, ObjectsAndNichesMoveOntoTheWall)
{
    Block block = emptyBlock(1200);
    block.objects = {blockObject("free", {100, 50}, -1), blockObject("hung", {600, 0}, 0)};
    block.niches = {blockNiche("n", 200, 300)};

    Room r = room3000();
    ASSERT_EQ(placeBlockOnWall(r, block, 0, 500), "");
    ASSERT_EQ(r.objects.size(), 2u);
    // Wall 0 runs from x = 3000 toward 0, so block x 100 at offset 500 lands at 3000 - 600 = 2400.
    // The block's y becomes the distance from the wall. This wall adds 180° to the turn.
    EXPECT_NEAR(r.objects[0].pos[0], 2400, 1e-9);
    EXPECT_NEAR(r.objects[0].pos[1], 50, 1e-9);
    EXPECT_EQ(r.objects[0].pos[2], 300.0);
    EXPECT_NEAR(r.objects[0].rot, 190, 1e-9);
    EXPECT_EQ(r.objects[0].wall, -1);
    EXPECT_EQ(r.objects[1].wall, 0);
    ASSERT_EQ(r.niches.size(), 1u);
    EXPECT_EQ(r.niches[0].x, 700.0);
    EXPECT_EQ(r.niches[0].wall, 0);

    // On wall 1 the block runs from (3000, 2000) toward (3000, 0), into the room toward −x.
    Room side = room3000();
    ASSERT_EQ(placeBlockOnWall(side, block, 1, 600), "");
    // On wall 1 the distance 50 is taken from x = 3000, and 600 + 100 along the wall from y =
    // 2000. The turn becomes 10 - 90 = -80.
    EXPECT_NEAR(side.objects[0].pos[0], 2950, 1e-9);
    EXPECT_NEAR(side.objects[0].pos[1], 1300, 1e-9);
    EXPECT_NEAR(side.objects[0].rot, -80, 1e-9);
    EXPECT_EQ(side.objects[1].wall, 1);
    EXPECT_EQ(side.niches[0].x, 800.0);
    EXPECT_EQ(side.niches[0].wall, 1);
}

TEST(BlockPlacementItems, EveryPlacementGivesNewIdsAndNewGroups)
{
    Block block = emptyBlock(1000);
    block.objects = {blockObject("a", {0, 0}, 0, "g"), blockObject("b", {500, 0}, 0, "g"),
                     blockObject("c", {900, 0}, 0, "h"), blockObject("d", {900, 0}, 0)};
    block.solids = {blockSolid("s", {{0, 0}, {100, 0}, {100, 100}, {0, 100}})};
    block.niches = {blockNiche("n", 0, 100)};

    Room r = room3000();
    ASSERT_EQ(placeBlockOnWall(r, block, 0, 0), "");
    ASSERT_EQ(placeBlockOnWall(r, block, 0, 1500), "");
    std::set<std::string> ids;
    for (const Object& o : r.objects) ids.insert(o.id);
    for (const Solid& s : r.solids) ids.insert(s.id);
    for (const Niche& n : r.niches) ids.insert(n.id);
    // Four objects, one solid and one niche make six ids, and the block is placed twice.
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(ids.count("a") + ids.count("s") + ids.count("n"), 0u);

    const auto& o = r.objects;
    EXPECT_EQ(o[0].group, o[1].group);
    EXPECT_NE(o[0].group, "g");
    EXPECT_NE(o[2].group, o[0].group);
    EXPECT_EQ(o[3].group, "");
    // Indexes 4 and 5 are a and b of the second placement. They share a group again, but not the
    // one from the first placement.
    EXPECT_EQ(o[4].group, o[5].group);
    EXPECT_NE(o[4].group, o[0].group);
}

TEST(BlockPlacementFinishes, FollowTheirFacesUnderTheNewIds)
{
    Block block = emptyBlock(1000);
    // Clockwise in the block. Mirroring makes it counter-clockwise, so the points are not reversed
    // and side 1 keeps its number.
    block.solids = {blockSolid("S1", {{0, 250}, {600, 250}, {600, 0}, {0, 0}})};  // comes out counter-clockwise
    block.niches = {blockNiche("N1", 100, 200)};
    block.finishes = {{"solid:S1:top", finishOf("top")},   {"solid:S1:side:1", finishOf("side")},
                      {"niche:N1:back", finishOf("back")}, {"solid:ghost:top", finishOf("x")},
                      {"wall:0", finishOf("x")},           {"floor", finishOf("x")}};
    Room r = room3000();
    // The block has a finish under the same key. It must not replace the room's own, because only
    // finishes of the block's solids and niches are carried over.
    r.finishes["wall:0"] = finishOf("kept");
    ASSERT_EQ(placeBlockOnWall(r, block, 0, 0), "");
    const std::string s = r.solids[0].id;
    const std::string n = r.niches[0].id;
    const std::map<std::string, SurfaceFinish> expected = {{"solid:" + s + ":top", finishOf("top")},
                                                           {"solid:" + s + ":side:1", finishOf("side")},
                                                           {"niche:" + n + ":back", finishOf("back")},
                                                           {"wall:0", finishOf("kept")}};
    EXPECT_EQ(r.finishes, expected);
    EXPECT_EQ(r.solids[0].footprint, (Polygon{{3000, 250}, {2400, 250}, {2400, 0}, {3000, 0}}));
}

TEST(BlockPlacementFinishes, RemapBlockKeyKeepsTheRestOfTheKey)
{
    const std::map<std::string, std::string> ids = {{"a", "A"}, {"n", "N"}};
    // Only the id between the first two colons changes, so a shelf number or face after it
    // survives. An unknown id, another kind of surface or a prefix that merely begins like niche
    // gives an empty string. Solids and niches share one id map, so niche:a finds a as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"solid:a", "solid:A"},   {"solid:a:top", "solid:A:top"}, {"niche:n:shelf:1:top", "niche:N:shelf:1:top"},
        {"solid:x:top", ""},      {"wall:0", ""},                 {"floor", ""},
        {"nichen:back", ""},      {"solid:", ""},                 {"niche:a:left", "niche:A:left"},
    };
    for (const auto& [key, want] : cases) EXPECT_EQ(remapBlockKey(key, ids), want) << key;
}

TEST(BlockPlacementMends, ReversedFootprintsKeepTheirSidesForFinishesAndNiches)
{
    // Counter-clockwise in the block, so clockwise on the wall: the points are reversed in the room.
    // Block side 0 (the back, on the wall) becomes side 2, side 2 (the front) side 0, 1 and 3 stay.
    Block block = emptyBlock(1200);
    block.solids = {blockSolid("S1", {{100, 0}, {700, 0}, {700, 250}, {100, 250}})};
    block.finishes = {{"solid:S1:side:0", finishOf("back")},  {"solid:S1:side:1", finishOf("right")},
                      {"solid:S1:side:2", finishOf("front")}, {"solid:S1:side:9", finishOf("none")},
                      {"solid:S1:top", finishOf("top")}};
    Niche inSolid = blockNiche("N1", 100, 200);  // front side, block x 600 … 400
    inSolid.solid = "S1";
    inSolid.side = 2;
    inSolid.wall = -1;
    block.niches = {inSolid};

    Room r = room3000();
    ASSERT_EQ(placeBlockOnWall(r, block, 0, 500), "");
    const Solid& s = r.solids[0];
    EXPECT_EQ(s.footprint, (Polygon{{2400, 250}, {1800, 250}, {1800, 0}, {2400, 0}}));
    const std::string key = "solid:" + s.id;
    // The four points come out in the order 3, 2, 1, 0, so side i becomes side 2 - i, and side 3
    // stays the closing one. Side 9 is not a side of this footprint and keeps its number.
    const std::map<std::string, SurfaceFinish> expected = {
        {key + ":side:2", finishOf("back")}, {key + ":side:1", finishOf("right")},
        {key + ":side:0", finishOf("front")}, {key + ":side:9", finishOf("none")},
        {key + ":top", finishOf("top")}};
    EXPECT_EQ(r.finishes, expected);

    // Room side 0 runs from (2400, 250) to (1800, 250): the niche spans room x 2100 … 1900 as before.
    const Niche& n = r.niches[0];
    EXPECT_EQ(n.solid, s.id);
    EXPECT_EQ(n.side, 0);
    // The side now runs the other way, so the position counts from its other end: length 600 - 100
    // - width 200 = 300.
    EXPECT_EQ(n.x, 300.0);
    EXPECT_EQ(n.wall, -1);
}

TEST(BlockPlacementMends, ReferencesBetweenBlockItemsFollowTheNewIds)
{
    Block block = emptyBlock(1200);
    block.objects = {blockObject("wc", {300, 0}, 0)};
    Solid frame = blockSolid("box", {{0, 250}, {600, 250}, {600, 0}, {0, 0}});
    frame.hostObject = "wc";
    Solid stray = frame;
    stray.id = "box2";
    stray.hostObject = "elsewhere";
    block.solids = {frame, stray};
    Niche inBox = blockNiche("n1", 50, 100);
    inBox.solid = "box";
    inBox.side = 0;
    inBox.wall = -1;
    Niche lost = blockNiche("n2", 50, 100);
    lost.solid = "missing";
    lost.side = 1;
    lost.wall = -1;
    block.niches = {inBox, lost};

    Room r = room3000();
    ASSERT_EQ(placeBlockOnWall(r, block, 0, 400), "");
    EXPECT_EQ(r.solids[0].hostObject, r.objects[0].id);
    // The host object is not part of the block, so the reference is cleared instead of keeping an
    // id from elsewhere.
    EXPECT_EQ(r.solids[1].hostObject, "");
    // Not reversed: same side and position along it.
    EXPECT_EQ(r.niches[0].solid, r.solids[0].id);
    EXPECT_EQ(r.niches[0].side, 0);
    // The position is measured along the solid's side, so the block's offset of 400 is not added
    // to it.
    EXPECT_EQ(r.niches[0].x, 50.0);
    EXPECT_EQ(r.niches[0].wall, -1);
    // A host outside the block: the niche stays on the block's wall.
    EXPECT_EQ(r.niches[1].solid, "");
    EXPECT_EQ(r.niches[1].side, -1);
    // Once it is a wall niche its x counts along the wall, so the offset is added: 50 + 400.
    EXPECT_EQ(r.niches[1].x, 450.0);
    EXPECT_EQ(r.niches[1].wall, 0);
}

TEST(BlockPlacementMends, PlacedBoxesAndObjectsAreBoundWhereTheyStand)
{
    // A box against the block's wall and an object on it, its binding from the saved block stale.
    Block block = emptyBlock(1200);
    Solid box = blockSolid("box", {{0, 0}, {600, 0}, {600, 250}, {0, 250}});
    // Equals the z that blockObject gives, so the object stands exactly on top of the box.
    box.height = 300;
    block.solids = {box};
    Object onBox = blockObject("vanity", {300, 125}, -1);
    onBox.hostSolid = "stale";
    block.objects = {onBox};

    Room r = room3000();
    ASSERT_EQ(placeBlockOnWall(r, block, 0, 400), "");
    // The binding is found from where the items stand after placement: (300, 125) is the middle of
    // the box. The saved id plays no part.
    EXPECT_EQ(r.objects[0].hostSolid, r.solids[0].id);
    // The edge at y = 0 lies on wall 0 after placement, so the box is bound to that wall.
    EXPECT_EQ(r.solids[0].walls, std::vector<int>{0});
}
