#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/room.h"
#include "model/catalog.h"
#include "room/wall_fit.h"
#include "room/plan_sync.h"
#include "room/wall_map.h"
#include "surface/annotation_values.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// 4000 x 3000, counter-clockwise: wall 0 along the bottom, its positions measured from (4000, 0).
const Polygon kRect = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
const std::string kLabel = "«Ванная»";

WallMap mapOf(const Polygon& oldContour, const Polygon& newContour)
{
    WallMap map = mapWalls(oldContour, {}, newContour, {});
    map.roomId = "r1";
    return map;
}

// Wall sources naming plan walls w0, w1, ... in order, all on their left face.
std::vector<WallSource> sources(std::size_t count)
{
    std::vector<WallSource> s(count);
    for (std::size_t i = 0; i < count; ++i) s[i] = {"w" + std::to_string(i), static_cast<int>(i), 1, "", ""};
    return s;
}

Polygon rotatedAbout(const Polygon& polygon, Vec2 centre, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    Polygon out;
    for (const Vec2& p : polygon) {
        const Vec2 v = p - centre;
        out.push_back(centre + Vec2{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)});
    }
    return out;
}

void expectPiece(const WallPiece& p, int newWall, double shift, double overlap, double from, double to)
{
    EXPECT_EQ(p.newWall, newWall);
    EXPECT_NEAR(p.shift, shift, 1e-9);
    EXPECT_NEAR(p.overlap, overlap, 1e-9);
    EXPECT_NEAR(p.from, from, 1e-9);
    EXPECT_NEAR(p.to, to, 1e-9);
}

TEST(WallMapBuild, UnchangedRoomIsIdentity)
{
    const WallMap map = mapOf(kRect, kRect);
    EXPECT_EQ(map.roomId, "r1");
    EXPECT_EQ(map.newWallCount, 4);
    ASSERT_EQ(map.pieces.size(), 4u);
    const double lengths[] = {4000, 3000, 4000, 3000};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(map.pieces[i].size(), 1u);
        expectPiece(map.pieces[i][0], i, 0, lengths[i], 0, lengths[i]);
    }
    EXPECT_EQ(map.cornerMap, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(map.isIdentity());
}

TEST(WallMapBuild, RotatedPointListRenumbers)
{
    const WallMap map = mapOf(kRect, {kRect[1], kRect[2], kRect[3], kRect[0]});
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(map.pieces[i].size(), 1u);
        EXPECT_EQ(map.pieces[i][0].newWall, (i + 3) % 4);
        EXPECT_NEAR(map.pieces[i][0].shift, 0, 1e-9);
    }
    EXPECT_EQ(map.cornerMap, (std::vector<int>{3, 0, 1, 2}));
    EXPECT_FALSE(map.isIdentity());
}

TEST(WallMapBuild, SplitWallGivesTwoPiecesAlongIt)
{
    const WallMap map = mapOf(kRect, {{0, 0}, {1500, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
    ASSERT_EQ(map.pieces[0].size(), 2u);
    expectPiece(map.pieces[0][0], 1, 0, 2500, 0, 2500);
    expectPiece(map.pieces[0][1], 0, -2500, 1500, 2500, 4000);
    EXPECT_EQ(map.pieces[1][0].newWall, 2);
    EXPECT_EQ(map.cornerMap, (std::vector<int>{0, 2, 3, 4}));
}

TEST(WallMapBuild, MergedWallsLoseTheirCorner)
{
    const WallMap map = mapOf({{0, 0}, {1500, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, kRect);
    expectPiece(map.pieces[0][0], 0, 2500, 1500, -2500, 1500);
    expectPiece(map.pieces[1][0], 0, 0, 2500, 0, 4000);
    EXPECT_EQ(map.cornerMap, (std::vector<int>{0, -1, 1, 2, 3}));
}

TEST(WallMapBuild, EmptyContoursLoseEveryWall)
{
    const WallMap noNew = mapOf(kRect, {});
    EXPECT_EQ(noNew.pieces, std::vector<std::vector<WallPiece>>(4));
    EXPECT_EQ(noNew.cornerMap, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(noNew.isIdentity());

    const WallMap noOld = mapOf({}, kRect);
    EXPECT_TRUE(noOld.pieces.empty());
    EXPECT_EQ(noOld.newWallCount, 4);
    EXPECT_EQ(noOld.newContour, kRect);
}

// Bottom wall moved or the whole room turned: matched by line only within 5 mm and about 1.15°,
// beyond that only through the plan wall it comes from.
TEST(WallMapBuild, LineToleranceAndSourceMatch)
{
    struct Case {
        const char* what;
        Polygon next;
        bool byLine;
    };
    const std::vector<Case> cases = {
        {"moved 3 mm", {{0, -3}, {4000, -3}, {4000, 3000}, {0, 3000}}, true},
        {"moved 6 mm", {{0, -6}, {4000, -6}, {4000, 3000}, {0, 3000}}, false},
        {"turned 1 degree", rotatedAbout(kRect, {0, 0}, 1.0), true},
        {"turned 2 degrees", rotatedAbout(kRect, {0, 0}, 2.0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mapWalls(kRect, {}, c.next, {}).hasPieces(0), c.byLine) << c.what;
        const WallMap bySource = mapWalls(kRect, sources(4), c.next, sources(4));
        ASSERT_TRUE(bySource.hasPieces(0)) << c.what;
        EXPECT_EQ(bySource.pieces[0][0].newWall, 0) << c.what;
    }
}

TEST(WallMapBuild, SourceMatchIgnoresSegmentButNeedsSideAndDirection)
{
    std::vector<WallSource> next = sources(4);
    next[0].segment = 7;
    const Polygon turned = rotatedAbout(kRect, {0, 0}, 2.0);
    EXPECT_TRUE(mapWalls(kRect, sources(4), turned, next).hasPieces(0));
    next[0].side = -1;
    EXPECT_FALSE(mapWalls(kRect, sources(4), turned, next).hasPieces(0));
    // Turned by 50° the cosine 0.64 is below 0.7: no successor even from the same plan wall.
    EXPECT_FALSE(mapWalls(kRect, sources(4), rotatedAbout(kRect, {0, 0}, 50.0), sources(4)).hasPieces(0));
}

// A plan segment that the edit turned about an end it kept (the wall beside took its other end
// along) goes on as itself however far it turned; a wall of the room turned as far, its segment not
// among them, still has no successor.
TEST(WallMapBuild, ASegmentTurnedAboutTheEndItKeptGoesOnAsItself)
{
    const Polygon turned = rotatedAbout(kRect, {0, 0}, 50.0);
    const WallMap map = mapWalls(kRect, sources(4), turned, sources(4), {}, {}, {{"w0", 0}});
    ASSERT_TRUE(map.hasPieces(0));
    expectPiece(map.pieces[0][0], 0, 0, 4000 * std::cos(50.0 * std::numbers::pi / 180.0), 0, 4000);
    EXPECT_FALSE(map.hasPieces(1));
    EXPECT_FALSE(mapWalls(kRect, sources(4), turned, sources(4), {}, {}, {{"w0", 1}}).hasPieces(0));
}

// The bottom wall of kRect along two plan walls drawn in line: "w0" over its right 2 500 mm (positions
// 0 … 2 500 from (4000, 0)), which its source names, and "w9" over the rest.
std::vector<std::vector<WallStretch>> bottomInTwo()
{
    std::vector<std::vector<WallStretch>> stretches(4);
    stretches[0] = {{{"w0", 0, 1, "", ""}, 0, 2500}, {{"w9", 0, 1, "", ""}, 2500, 4000}};
    return stretches;
}

TEST(WallMapBuild, AWallAlongPlanWallsInLineCarriesEachStretchByItsOwn)
{
    // The left 1 500 mm moved 100 mm into the room: its face is its own wall now, named by "w9".
    const Polygon moved{{0, 100}, {1500, 100}, {1500, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    std::vector<WallSource> next(6);
    next[0] = {"w9", 0, 1, "", ""};
    next[2] = sources(1)[0];
    for (int k = 3; k < 6; ++k) next[static_cast<std::size_t>(k)] = sources(4)[static_cast<std::size_t>(k - 2)];
    const WallMap map = mapWalls(kRect, sources(4), moved, next, bottomInTwo());
    ASSERT_EQ(map.pieces[0].size(), 2u);
    expectPiece(map.pieces[0][0], 2, 0, 2500, 0, 2500);
    expectPiece(map.pieces[0][1], 0, -2500, 1500, 2500, 4000);
    EXPECT_EQ(map.pieceAt(0, 3000)->newWall, 0);
    EXPECT_EQ(map.pieceAt(0, 2000)->newWall, 2);
    // The corner at (0, 0) comes to (0, 100) with the part that ends there.
    EXPECT_EQ(map.cornerMap[0], 0);
    // What a thing spanning the whole wall stands along most is the right part, whose pieces alone
    // then carry it.
    EXPECT_EQ(map.mainStretch(0, 0, 4000), 0);
    EXPECT_EQ(map.pieceAt(0, 3500, 0)->newWall, 2);
    EXPECT_EQ(map.pieceAt(0, 3500, -1)->newWall, 0);
    // By its source alone the whole wall goes with "w0".
    const WallMap bySource = mapWalls(kRect, sources(4), moved, next);
    ASSERT_EQ(bySource.pieces[0].size(), 1u);
    EXPECT_EQ(bySource.pieces[0][0].newWall, 2);
}

TEST(WallMapBuild, StretchesThatCarryAlikeGiveTheMapOfTheWallAsOne)
{
    const WallMap same = mapWalls(kRect, sources(4), kRect, sources(4), bottomInTwo());
    EXPECT_TRUE(same.isIdentity());
    EXPECT_TRUE(same.stretches.empty());
    EXPECT_EQ(same.mainStretch(0, 0, 4000), -1);
    // Grown at the right, both parts keep their places from the left end, as the whole wall does.
    const Polygon grown{{0, 0}, {4500, 0}, {4500, 3000}, {0, 3000}};
    EXPECT_EQ(mapWalls(kRect, sources(4), grown, sources(4), bottomInTwo()).pieces,
              mapWalls(kRect, sources(4), grown, sources(4)).pieces);
}

TEST(WallMapBuild, AWallOfTheSamePlanWallUnderNoneOfItYieldsToTheWallInItsLine)
{
    // The bottom in two faces either side of a notch, both of plan wall "w0"; the left one renamed
    // "w9" (a split), it carries on as the face in its own place, not as the other face of "w0".
    const Polygon notched{{0, 0}, {1000, 0}, {1000, 500}, {2000, 500}, {2000, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    std::vector<WallSource> before(8);
    before[0] = {"w0", 0, 1, "", ""};
    before[4] = {"w0", 0, 1, "", ""};
    std::vector<WallSource> after = before;
    after[0] = {"w9", 0, 1, "", ""};
    const WallMap map = mapWalls(notched, before, notched, after);
    ASSERT_EQ(map.pieces[0].size(), 1u);
    expectPiece(map.pieces[0][0], 0, 0, 1000, 0, 1000);
    ASSERT_EQ(map.pieces[4].size(), 1u);
    EXPECT_EQ(map.pieces[4][0].newWall, 4);
}

TEST(WallMapBuild, TheStretchesOfARoomWallAreThePlanWallsItRunsAlong)
{
    // Plan walls 100 mm thick round 0 … 4000 × 0 … 3000, the bottom one drawn in two, split at 2500.
    FloorPlan plan;
    const std::vector<std::pair<std::string, std::vector<Vec2>>> walls{
        {"w0", {{0, 0}, {2500, 0}}},       {"w9", {{2500, 0}, {4000, 0}}}, {"w1", {{4000, 0}, {4000, 3000}}},
        {"w2", {{4000, 3000}, {0, 3000}}}, {"w3", {{0, 3000}, {0, 0}}}};
    for (const auto& [id, points] : walls) {
        Wall w;
        w.id = id;
        w.points = points;
        w.thickness = 100;
        plan.walls.push_back(w);
    }
    const Polygon room{{50, 50}, {3950, 50}, {3950, 2950}, {50, 2950}};
    std::vector<WallSource> named = sources(4);
    const WallStretches stretches = wallStretchesIn(plan, room, named);
    ASSERT_EQ(stretches.size(), 4u);
    EXPECT_EQ(stretches[0], (std::vector<WallStretch>{{{"w9", 0, 1, "", ""}, 0, 1450}, {{"w0", 0, 1, "", ""}, 1450, 3900}}));
    for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(stretches[i].empty()) << i;
    // Drawn as one wall, no wall of the room has stretches.
    plan.walls.edit(0).points = {{0, 0}, {4000, 0}};
    plan.walls.erase(plan.walls.begin() + 1);
    EXPECT_TRUE(wallStretchesIn(plan, room, named).empty());
}

TEST(WallMapLookup, PieceAtMainPieceAndPosition)
{
    const WallMap map = mapOf(kRect, {{0, 0}, {1500, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
    const struct {
        double x;
        int newWall;
    } cases[] = {{1000, 1}, {2500, 1}, {3000, 0}, {5000, 0}, {-100, 1}};
    for (const auto& c : cases) {
        ASSERT_NE(map.pieceAt(0, c.x), nullptr) << c.x;
        EXPECT_EQ(map.pieceAt(0, c.x)->newWall, c.newWall) << c.x;
    }
    EXPECT_EQ(map.pieceAt(4, 0), nullptr);
    EXPECT_EQ(map.pieceAt(-1, 0), nullptr);
    EXPECT_EQ(map.mainPiece(0)->newWall, 1);
    EXPECT_EQ(map.mainPiece(4), nullptr);
    EXPECT_FALSE(map.hasPieces(-1));
    EXPECT_FALSE(map.hasPieces(4));
    EXPECT_NEAR(map.oldWallPosition(0, {1000, 200}), 3000, 1e-9);
    EXPECT_NEAR(map.oldWallPosition(2, {1000, 2800}), 1000, 1e-9);
}

TEST(WallMapKey, WallKeysAndOthers)
{
    const struct {
        const char* key;
        bool ok;
        const char* prefix;
        int index;
    } cases[] = {
        {"wall:12", true, "", 12},
        {"wall:0", true, "", 0},
        {"shower:ab:wall:3", true, "shower:ab:", 3},
        {"shower:a:wall:b:wall:4", true, "shower:a:wall:b:", 4},
        {"wall:123456789", true, "", 123456789},
        {"wall:", false, "x", -5},
        {"wall:1234567890", false, "x", -5},
        {"wall:3a", false, "x", -5},
        {"wall:-3", false, "x", -5},
        {"niche:x:wall:3", false, "x", -5},
        {"shower:ab", false, "x", -5},
        {"floor", false, "x", -5},
    };
    for (const auto& c : cases) {
        std::string prefix = "x";
        int index = -5;
        EXPECT_EQ(parseWallKey(c.key, prefix, index), c.ok) << c.key;
        EXPECT_EQ(prefix, c.prefix) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
    }
}

// Rectangle with a chamfer as wall 2; the new room squares the corner, so wall 2 has no successor.
const Polygon kChamfered = {{0, 0}, {4000, 0}, {4000, 2500}, {3500, 3000}, {0, 3000}};

SurfaceFinish finishAt(double originX)
{
    SurfaceFinish f;
    f.params.origin = {originX, 10};
    return f;
}

TEST(DropOrphans, UnchangedRoomKeepsEverything)
{
    Room room;
    room.finishes = {{"wall:0", finishAt(100)}, {"floor", finishAt(5)}};
    room.openings.push_back({});
    room.openings[0].wall = 1;
    room.openings[0].x = 300;
    room.openings[0].w = 800;
    room.objects.push_back({});
    room.objects[0].wall = 2;
    room.objects[0].pos = {1000, 2600, 0};
    room.slopes.push_back({3, 1200, 1500});
    const Room before = room;
    std::vector<std::string> messages;
    room.dropOrphans(mapOf(kRect, kRect), kLabel, messages);
    EXPECT_EQ(room, before);
    EXPECT_TRUE(messages.empty());
}

TEST(DropOrphans, RenumberedWallsCarryTheirFinishes)
{
    Room room;
    room.finishes = {{"wall:0", finishAt(100)}, {"shower:z:wall:1", finishAt(7)}, {"ceiling", finishAt(1)}};
    std::vector<std::string> messages;
    room.dropOrphans(mapOf(kRect, {kRect[1], kRect[2], kRect[3], kRect[0]}), kLabel, messages);
    const std::map<std::string, SurfaceFinish> expected = {
        {"wall:3", finishAt(100)}, {"shower:z:wall:0", finishAt(7)}, {"ceiling", finishAt(1)}};
    EXPECT_EQ(room.finishes, expected);
    EXPECT_TRUE(messages.empty());
}

TEST(DropOrphans, SplitWallSharesItsFinishAndPlacesTheOpening)
{
    Room room;
    SurfaceFinish finish = finishAt(100);
    finish.params.anchor = qor::layout::LayoutAnchor{{300, 40}};
    finish.regions.push_back({});
    finish.regions[0].polygon = {{0, 0}, {600, 0}, {600, 600}};
    finish.regions[0].acrossFace = 0;  // placed over part of the wall
    finish.regions[0].params.origin = {50, 0};
    finish.insets.push_back({});
    finish.insets[0].polygon = {{3000, 100}, {3200, 100}, {3200, 300}};
    room.finishes = {{"wall:0", finish}};
    room.openings.push_back({});
    room.openings[0].wall = 0;
    room.openings[0].x = 3000;
    room.openings[0].w = 800;
    std::vector<std::string> messages;
    room.dropOrphans(mapOf(kRect, {{0, 0}, {1500, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}), kLabel, messages);

    EXPECT_EQ(room.finishes.at("wall:1"), finish);  // first piece: shift 0
    SurfaceFinish shifted = finish;
    shifted.params.origin.x = -2400;
    shifted.params.anchor->point.x = -2200;
    shifted.regions[0].polygon = {{-2500, 0}, {-1900, 0}, {-1900, 600}};
    shifted.regions[0].params.origin.x = -2450;
    shifted.insets[0].polygon = {{500, 100}, {700, 100}, {700, 300}};
    EXPECT_EQ(room.finishes.at("wall:0"), shifted);
    EXPECT_EQ(room.openings[0].wall, 0);  // centre 3400 lies on the part kept by new wall 0
    EXPECT_DOUBLE_EQ(room.openings[0].x, 500);
    EXPECT_TRUE(messages.empty());
}

TEST(DropOrphans, MergedWallsTakeTheLongerWallsFinish)
{
    Room room;
    room.finishes = {{"wall:0", finishAt(10)}, {"wall:1", finishAt(20)}};
    std::vector<std::string> messages;
    room.dropOrphans(mapOf({{0, 0}, {1500, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, kRect), kLabel, messages);
    EXPECT_EQ(room.finishes, (std::map<std::string, SurfaceFinish>{{"wall:0", finishAt(20)}}));
}

TEST(DropOrphans, WallLengthenedAtItsOriginShiftsTheOpening)
{
    Room room;
    room.openings.push_back({});
    room.openings[0].wall = 0;
    room.openings[0].x = 500;
    room.openings[0].w = 800;
    std::vector<std::string> messages;
    room.dropOrphans(mapOf(kRect, {{0, 0}, {4300, 0}, {4300, 3000}, {0, 3000}}), kLabel, messages);
    EXPECT_EQ(room.openings[0].wall, 0);
    EXPECT_DOUBLE_EQ(room.openings[0].x, 800);
}

TEST(DropOrphans, LostWallDropsAndUnhooksWithMessages)
{
    Room room;
    room.finishes = {{"wall:2", finishAt(1)}, {"shower:z:wall:2", finishAt(2)}, {"wall:9", finishAt(3)},
                     {"niche:n1", finishAt(4)}};
    room.openings.resize(4);
    room.openings[0].name = "Окно";
    room.openings[0].wall = 2;
    room.openings[1].wall = 2;
    room.openings[1].planOpening = "p1";
    room.openings[2].wall = 7;
    room.openings[3].wall = -1;
    room.niches.resize(2);
    room.niches[0].wall = 2;
    room.niches[1].wall = 2;
    room.niches[1].solid = "s1";
    room.objects.resize(2);
    room.objects[0].wall = 2;
    room.objects[0].pos = {3600, 2700, 0};
    room.objects[1].wall = 7;
    room.slopes = {{2, 1200, 1500}, {9, 1000, 800}, {1, 1100, 900}};
    const Room before = room;
    std::vector<std::string> messages;
    room.dropOrphans(mapOf(kChamfered, kRect), kLabel, messages);

    EXPECT_EQ(room.finishes, (std::map<std::string, SurfaceFinish>{{"niche:n1", finishAt(4)}}));
    EXPECT_EQ(room.openings[0].wall, -1);
    EXPECT_EQ(room.openings[1], before.openings[1]);
    EXPECT_EQ(room.openings[2].wall, -1);
    EXPECT_EQ(room.niches[0].wall, -1);
    EXPECT_EQ(room.niches[1], before.niches[1]);
    EXPECT_EQ(room.objects[0].wall, -1);
    EXPECT_EQ(room.objects[0].pos, before.objects[0].pos);
    EXPECT_EQ(room.objects[1].wall, -1);
    EXPECT_EQ(room.slopes, (std::vector<CeilingSlope>{{1, 1100, 900}}));
    const std::vector<std::string> expected = {
        "Помещение «Ванная»: стены 3 больше нет — её отделка снята",
        "Помещение «Ванная»: стены 3 больше нет — её отделка снята",
        "Помещение «Ванная»: стены 10 больше нет — её отделка снята",
        "Помещение «Ванная»: проём «Окно» остался без стены — укажите стену заново",
        "Помещение «Ванная»: проём остался без стены — укажите стену заново",
        "Помещение «Ванная»: проём остался без стены — укажите стену заново",
        "Помещение «Ванная»: ниша осталась без стены — укажите стену заново",
        "Помещение «Ванная»: скос у стены 3 снят — стены больше нет",
        "Помещение «Ванная»: скос у стены 10 снят — стены больше нет",
    };
    EXPECT_EQ(messages, expected);
}

// The top wall (positions from (0, 3000) toward +x) turned counter-clockwise about its origin.
TEST(DropOrphans, ObjectFollowsTurnedWallOrStandsFree)
{
    Object object;
    object.wall = 2;
    object.pos = {1000, 2600, 150};  // 1000 along the wall, 400 into the room
    object.rot = 180;

    Object turned = object;
    turned.followWall(mapWalls(kRect, sources(4), rotatedAbout(kRect, {0, 3000}, 30), sources(4)));
    const Vec2 expected = rotatedAbout({{1000, 2600}}, {0, 3000}, 30)[0];
    EXPECT_EQ(turned.wall, 2);
    EXPECT_NEAR(turned.pos[0], expected.x, 1e-9);
    EXPECT_NEAR(turned.pos[1], expected.y, 1e-9);
    EXPECT_EQ(turned.pos[2], 150);
    EXPECT_NEAR(turned.rot, 210, 1e-9);

    Object free = object;
    free.followWall(mapWalls(kRect, sources(4), rotatedAbout(kRect, {0, 3000}, 50), sources(4)));
    EXPECT_EQ(free.wall, -1);
    EXPECT_EQ(free.pos, object.pos);
    EXPECT_EQ(free.rot, 180);
}

TEST(DropOrphans, ObjectKeepsItsPlaceOnASplitWall)
{
    Object object;
    object.wall = 0;
    object.pos = {1000, 300, 0};
    object.followWall(mapOf(kRect, {{0, 0}, {1500, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}));
    EXPECT_EQ(object.wall, 0);
    EXPECT_NEAR(object.pos[0], 1000, 1e-9);
    EXPECT_NEAR(object.pos[1], 300, 1e-9);
    EXPECT_EQ(object.rot, 0);
}

TEST(DropOrphans, ObjectAtInfinityStandsFree)
{
    Object object;
    object.wall = 0;
    object.pos = {std::numeric_limits<double>::infinity(), 300, 0};
    object.followWall(mapOf(kRect, {{0, 0}, {1500, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}));
    EXPECT_EQ(object.wall, -1);
    EXPECT_EQ(object.pos[1], 300);
}

TEST(DropOrphans, TinyShiftChangesNoFinish)
{
    SurfaceFinish f = finishAt(100);
    f.shiftAlong(5e-10);
    EXPECT_EQ(f, finishAt(100));
}

Annotation annotation(AnnotationKind kind, std::string view, std::vector<AnnotationPoint> points,
                      std::string text = "")
{
    Annotation a;
    a.kind = kind;
    a.view = std::move(view);
    a.points = std::move(points);
    a.text = std::move(text);
    return a;
}

AnnotationPoint corner(double x, double y, int index) { return {{x, y}, {RefKind::Corner, "", index, 1}}; }
AnnotationPoint freePoint(double x, double y) { return {{x, y}, {}}; }

TEST(DropOrphansAnnotations, IdentityMapTouchesNothing)
{
    std::vector<Annotation> list = {annotation(AnnotationKind::Linear, "wall:r1:7", {corner(0, 0, 9)})};
    const auto before = list;
    std::vector<std::string> messages;
    reanchorRoomAnnotations(list, mapOf(kRect, kRect), kLabel, messages);
    EXPECT_EQ(list, before);
    EXPECT_TRUE(messages.empty());
}

TEST(DropOrphansAnnotations, RenumberedCornersAndWalls)
{
    std::vector<Annotation> list = {
        annotation(AnnotationKind::Linear, "plan:r1", {corner(0, 0, 2), freePoint(5, 5)}),
        annotation(AnnotationKind::Level, "wall:r1:2", {corner(0, 0, 2), corner(4000, 0, 3)}),
        annotation(AnnotationKind::Linear, "plan:r2", {corner(0, 0, 2)}),
    };
    std::vector<std::string> messages;
    reanchorRoomAnnotations(list, mapOf(kRect, {kRect[1], kRect[2], kRect[3], kRect[0]}), kLabel, messages);
    EXPECT_EQ(list[0].points[0].ref.index, 1);
    EXPECT_EQ(list[0].points[1], freePoint(5, 5));
    EXPECT_EQ(list[1].view, "wall:r1:1");
    EXPECT_EQ(list[1].points[0].ref.index, 1);
    EXPECT_EQ(list[1].points[1].ref.index, 2);
    EXPECT_EQ(list[2].points[0].ref.index, 2);  // another room
    EXPECT_TRUE(messages.empty());
}

TEST(DropOrphansAnnotations, SplitWallElevationFollowsItsPoints)
{
    std::vector<Annotation> list = {
        annotation(AnnotationKind::Linear, "wall:r1:0", {corner(4000, 0, 0), corner(2800, 0, 1)},
                   "Ширина\nвторая строка"),
        annotation(AnnotationKind::Text, "wall:r1:0", {}),
        annotation(AnnotationKind::Text, "surface:r1:shower:z:wall:0", {freePoint(900, 0), corner(1100, 0, 3)}),
    };
    std::vector<std::string> messages;
    reanchorRoomAnnotations(list, mapOf(kRect, {{0, 0}, {1500, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}),
                            kLabel, messages);

    // Middle of the points 3400 lies on new wall 0 (shift -2500); old corner 1 became corner 2,
    // which is not an end of new wall 0.
    EXPECT_EQ(list[0].view, "wall:r1:0");
    EXPECT_EQ(list[0].points[0], corner(1500, 0, 0));
    EXPECT_EQ(list[0].points[1], freePoint(300, 0));
    EXPECT_EQ(list[1].view, "wall:r1:1");  // no points: the main piece
    EXPECT_EQ(list[2].view, "surface:r1:shower:z:wall:1");
    EXPECT_EQ(list[2].points[1], corner(1100, 0, 3));  // corners on faces are not examined
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Помещение «Ванная»: угол 2 больше не на этой стене — Размер «Ширина» оторван от "
                            "угла и оставлен по прежним координатам"}));
}

TEST(DropOrphansAnnotations, LostWallHidesOrKeepsWithMessages)
{
    std::vector<Annotation> list = {
        annotation(AnnotationKind::Text, "wall:r1:2", {freePoint(100, 0)}, "Фартук"),
        annotation(AnnotationKind::Level, "surface:r1:wall:2", {freePoint(100, 0)}),
        annotation(AnnotationKind::Linear, "plan:r1", {corner(0, 0, 3), corner(0, 0, 4), corner(0, 0, 12)}),
        annotation(AnnotationKind::Text, "wall:r1:9", {}),
        annotation(AnnotationKind::Text, "surface:r1:floor", {}),
        annotation(AnnotationKind::Text, "sheet:2", {corner(0, 0, 3)}),
    };
    const auto before = list;
    std::vector<std::string> messages;
    reanchorRoomAnnotations(list, mapOf(kChamfered, kRect), kLabel, messages);

    EXPECT_EQ(list[0].view, "wall:r1:-1");
    EXPECT_EQ(list[0].points, before[0].points);
    EXPECT_EQ(list[1], before[1]);
    EXPECT_EQ(list[2].points[0], freePoint(0, 0));
    EXPECT_EQ(list[2].points[1], corner(0, 0, 3));
    EXPECT_EQ(list[2].points[2], freePoint(0, 0));
    for (std::size_t i = 3; i < list.size(); ++i) EXPECT_EQ(list[i], before[i]) << i;
    const std::vector<std::string> expected = {
        "Помещение «Ванная»: стены 3 больше нет — Текст «Фартук» с её развёртки скрыт",
        "Помещение «Ванная»: стены 3 больше нет — Отметка на её грани оставлен как был",
        "Помещение «Ванная»: угол 4 больше не существует — Размер оторван от угла и оставлен по прежним "
        "координатам",
        "Помещение «Ванная»: угол 13 больше не существует — Размер оторван от угла и оставлен по прежним "
        "координатам",
    };
    EXPECT_EQ(messages, expected);
}

TEST(DropOrphansAnnotations, LabelUsesTitleAndFirstLine)
{
    EXPECT_EQ(annotationLabel(annotation(AnnotationKind::Chain, "", {})), "Цепочка размеров");
    EXPECT_EQ(annotationLabel(annotation(AnnotationKind::Mark, "", {}, "A1\nB")), "Марка «A1»");
    EXPECT_EQ(annotationLabel(annotation(static_cast<AnnotationKind>(42), "", {}, "x")), "Аннотация «x»");
}

// What stands against the walls (Room::followWalls) and the map of a contour edit.

Polygon withTopAt(double y) { return {{0, 0}, {4000, 0}, {4000, y}, {0, y}}; }

Polygon shifted(Polygon polygon, Vec2 by)
{
    for (Vec2& p : polygon) p = p + by;
    return polygon;
}

void expectNear(const Polygon& got, const Polygon& expected, const std::string& what)
{
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].x, expected[k].x, 1e-9) << what << ", point " << k;
        EXPECT_NEAR(got[k].y, expected[k].y, 1e-9) << what << ", point " << k;
    }
}

Solid block(std::string id, Polygon footprint, std::string host = "")
{
    Solid s;
    s.id = std::move(id);
    s.footprint = std::move(footprint);
    s.hostObject = std::move(host);
    return s;
}

Object objectAt(std::string id, int wall, Vec2 at, double rot)
{
    Object o;
    o.id = std::move(id);
    o.wall = wall;
    o.pos = {at.x, at.y, 0};
    o.rot = rot;
    return o;
}

Light lightAt(std::string id, LightKind kind, Vec2 at, double rotation = 0.0)
{
    Light l;
    l.id = std::move(id);
    l.kind = kind;
    l.x = at.x;
    l.y = at.y;
    l.rotation = rotation;
    return l;
}

// The room's blocks and zones bound to the walls they stand against, its objects to the blocks they
// rest on, its lights to the objects they name or the walls they lie on, as the tools that place
// them bind them.
Room boundAsPlaced(Room room)
{
    bindOlderOutlines(room, std::vector<bool>(room.solids.size(), false),
                      std::vector<bool>(room.showerZones.size(), false), std::vector<bool>(room.objects.size(), false));
    for (Light& light : room.lights) fitLight(room, light, light.hostObject);
    return room;
}

// Against the top wall: a box, a box in the top left corner, a bath with its screen, a sconce.
// Elsewhere: a box against the left wall, a box in the middle, a column the plan makes, a free
// cabinet near the top wall, a sconce on the left wall, a ceiling light, a strip along the top.
Room furnishedRoom()
{
    Room room;
    room.contour = kRect;
    room.solids = {block("top", {{1700, 2750}, {2300, 2750}, {2300, 3000}, {1700, 3000}}),
                   block("corner", {{0, 2600}, {400, 2600}, {400, 3000}, {0, 3000}}),
                   block("screen", {{2600, 2300}, {2620, 2300}, {2620, 3000}, {2600, 3000}}, "bath"),
                   block("left", {{0, 1000}, {300, 1000}, {300, 1600}, {0, 1600}}),
                   block("middle", {{1800, 1400}, {2200, 1400}, {2200, 1600}, {1800, 1600}}),
                   block("plan:c1", {{3000, 2800}, {3200, 2800}, {3200, 3000}, {3000, 3000}})};
    room.objects = {objectAt("bath", 2, {3300, 3000}, 180), objectAt("cabinet", -1, {1000, 2990}, 180)};
    room.lights = {lightAt("sconce", LightKind::Sconce, {1000, 3000}, 180),
                   lightAt("side", LightKind::Sconce, {0, 1500}, -90), lightAt("ceiling", LightKind::Surface, {2000, 1500})};
    Light strip = lightAt("strip", LightKind::Strip, {0, 0});
    strip.path = {{100, 2990}, {3900, 2990}};
    room.lights.push_back(strip);
    return boundAsPlaced(room);
}

TEST(WallFollowers, WhatStandsAgainstAMovedWallGoesWithIt)
{
    const std::vector<std::string> carried{"top", "corner", "screen"};
    for (const double top : {3200.0, 2800.0}) {
        const Room before = furnishedRoom();
        Room room = before;
        room.followWalls(mapWallsByIndex(kRect, withTopAt(top)));
        const Vec2 by{0, top - 3000};
        for (std::size_t i = 0; i < room.solids.size(); ++i) {
            const bool goes = std::find(carried.begin(), carried.end(), before.solids[i].id) != carried.end();
            expectNear(room.solids[i].footprint, goes ? shifted(before.solids[i].footprint, by) : before.solids[i].footprint,
                       before.solids[i].id + (top > 3000 ? ", wall out" : ", wall in"));
        }
        EXPECT_EQ(room.objects[0].pos, (std::array<double, 3>{3300, top, 0})) << top;
        EXPECT_EQ(room.objects[0].rot, 180);
        EXPECT_EQ(room.objects[1], before.objects[1]) << "a free cabinet stays";
        EXPECT_EQ((Vec2{room.lights[0].x, room.lights[0].y}), (Vec2{1000, top}));
        EXPECT_EQ(room.lights[0].rotation, 180);
        for (std::size_t i = 1; i < room.lights.size(); ++i) EXPECT_EQ(room.lights[i], before.lights[i]) << before.lights[i].id;
    }
}

TEST(WallFollowers, WhatStandsOnAWallThatOnlyGrowsKeepsItsPlace)
{
    // Lengthening the bottom wall moves the right wall out, against which nothing stands; the top
    // wall grows at its far end and keeps its line.
    Room room = furnishedRoom();
    const Room before = room;
    room.followWalls(mapWallsByIndex(kRect, {{0, 0}, {4300, 0}, {4300, 3000}, {0, 3000}}));
    EXPECT_EQ(room, before);
}

// A plan edit turns the top wall by 30° about its left end, the origin of its positions.
TEST(WallFollowers, ABlockAndALightTurnWithTheirWall)
{
    Polygon next = kRect;
    next[2] = rotatedAbout({kRect[2]}, {0, 3000}, 30)[0];
    Room room = furnishedRoom();
    room.followWalls(mapWalls(kRect, sources(4), next, sources(4)));

    expectNear(room.solids[0].footprint, rotatedAbout(furnishedRoom().solids[0].footprint, {0, 3000}, 30),
               "the box against the top wall");
    const Vec2 sconce = rotatedAbout({{1000, 3000}}, {0, 3000}, 30)[0];
    EXPECT_NEAR(room.lights[0].x, sconce.x, 1e-9);
    EXPECT_NEAR(room.lights[0].y, sconce.y, 1e-9);
    EXPECT_NEAR(room.lights[0].rotation, 210, 1e-9);
}

// The bottom wall typed 200 mm longer: the right wall moves out whole, the bottom and top walls grow
// at their right ends.
TEST(WallFollowers, WhatIsBoundGoesWithItsHostAndWhatSpansTheRoomKeepsBothWalls)
{
    const Polygon wider{{0, 0}, {4200, 0}, {4200, 3000}, {0, 3000}};
    Catalog catalog;
    for (const auto& [id, width] : {std::pair{"vanity", 600.0}, std::pair{"mirror", 400.0}}) {
        Asset a;
        a.id = id;
        a.kind = id;
        a.size = {width, 450, 700};
        catalog.assets[a.id] = a;
    }
    Room room;
    room.contour = kRect;
    // A box against the right wall with a box on it.
    room.solids = {block("base", {{3700, 1000}, {4000, 1000}, {4000, 1600}, {3700, 1600}}),
                   block("onBase", {{3750, 1050}, {3950, 1050}, {3950, 1550}, {3750, 1550}}),
                   // A bench from the left wall to the right one.
                   block("bench", {{0, 300}, {4000, 300}, {4000, 700}, {0, 700}})};
    room.solids[1].elevation = room.solids[0].height;
    room.solids[1].hostSolid = "base";
    room.solids[2].elevation = 0;
    // A mirror 12 mm off the right wall with its mirror light on it, as «Подсветка зеркала» puts it.
    room.objects = {objectAt("mirrorRight", 1, {3988, 2200}, 90)};
    room.lights = {lightAt("mirrorLight", LightKind::Mirror, {3988, 2200}, 0)};
    room.lights[0].hostObject = "mirrorRight";
    // A vanity in the bottom right corner and a narrower mirror grouped over it, off the corner.
    const WallFrame bottom = wallFrameOf(room, 0);
    Object vanity = objectAt("vanity", 0, {}, 0);
    vanity.asset = "vanity";
    vanity.group = "g";
    placeAlongWall(vanity, bottom, 0, 312, 12);
    Object mirror = vanity;
    mirror.id = "mirror";
    mirror.asset = "mirror";
    mirror.pos[2] = 1100;
    room.objects.push_back(vanity);
    room.objects.push_back(mirror);
    // A shower zone across the top wall from the left wall to the right one.
    ShowerZone zone;
    zone.polygon = {{0, 2100}, {4000, 2100}, {4000, 3000}, {0, 3000}};
    zone.drain.at = {2000, 2550};
    room.showerZones = {zone};
    room = boundAsPlaced(room);

    const Room before = room;
    room.followWalls(mapWallsByIndex(kRect, wider), &catalog);

    const Vec2 out{200, 0};
    expectNear(room.solids[0].footprint, shifted(before.solids[0].footprint, out), "the box against the right wall");
    expectNear(room.solids[1].footprint, shifted(before.solids[1].footprint, out), "the box on it");
    expectNear(room.solids[2].footprint, {{0, 300}, {4200, 300}, {4200, 700}, {0, 700}}, "the bench keeps both walls");
    EXPECT_EQ(room.objects[0].pos[0], 4188);
    EXPECT_EQ((Vec2{room.lights[0].x, room.lights[0].y}), (Vec2{4188, 2200})) << "the mirror light on its mirror";
    EXPECT_NEAR(room.objects[1].pos[0], before.objects[1].pos[0] + 200, 1e-9) << "the vanity with its corner";
    EXPECT_NEAR(room.objects[2].pos[0], before.objects[2].pos[0] + 200, 1e-9) << "the mirror with its vanity";
    EXPECT_EQ(room.objects[2].wall, 0);
    expectNear(room.showerZones[0].polygon, {{0, 2100}, {4200, 2100}, {4200, 3000}, {0, 3000}},
               "the zone keeps both walls, no strip of bare floor");
    EXPECT_EQ(room.showerZones[0].drain.at, (Vec2{2100, 2550})) << "the drain stays in the zone's middle";
}

TEST(WallMapByIndex, EveryWallCarriesOnUnderItsNumber)
{
    EXPECT_TRUE(mapWallsByIndex(kRect, kRect).isIdentity());

    // The top wall 200 mm further out: the right wall grows at its origin, the top wall moves whole.
    const WallMap map = mapWallsByIndex(kRect, withTopAt(3200));
    ASSERT_EQ(map.pieces.size(), 4u);
    const double shifts[] = {0, 200, 0, 0};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(map.pieces[i].size(), 1u) << i;
        EXPECT_EQ(map.pieces[i][0].newWall, i);
        EXPECT_DOUBLE_EQ(map.pieces[i][0].shift, shifts[i]) << i;
    }
    EXPECT_EQ(map.cornerMap, (std::vector<int>{0, 1, 2, 3}));

    const WallMap squashed = mapWallsByIndex(kRect, {{0, 0}, {4000, 0}, {4000, 0}, {0, 3000}});
    EXPECT_FALSE(squashed.hasPieces(1));
    EXPECT_TRUE(squashed.hasPieces(2));
}

}  // namespace
