/*
 * Pins down the helpers that turn a selection into surface keys, wall indices and command calls.
 * Most tests start from squareRoom(), a four-wall room with a door on wall 1 and a niche on wall
 * 2, or from laidFloor(), a face with two laid regions. A selection is written positionally as
 * kind, room, surface key, item id and index, and its kind decides which of the other fields
 * count. The later tests follow a selection through contour edits and tie plan walls to room
 * walls, which works only while a room has one wall source per contour edge.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "desktop/interact/selection_helpers.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {
namespace {

// The ids "r", "O" and "N" and the wall numbers 1 and 2 are relied on by the tests below. The door
// and the niche sit on different walls, so a lookup that confuses the two lists gives a wrong
// index instead of passing by luck.
model::Room squareRoom()
{
    model::Room room = model::rectRoom("R", 2000, 3000, 2700);
    room.id = "r";
    model::Opening door;
    door.id = "O";
    door.wall = 1;
    room.openings.push_back(door);
    model::Niche niche;
    niche.id = "N";
    niche.wall = 2;
    room.niches.push_back(niche);
    return room;
}

TEST(SelectionSurfaceKey, FaceAndWallPicksNameTheirFace)
{
    std::string room = "x";
    std::string key = "y";
    // Kind 2 is a face pick, which carries its key in the surface field; kinds 3 and 8 are wall
    // picks, whose key is built from the index.
    EXPECT_FALSE((Selection{2, "r", "", "", -1}.surfaceKey(room, key)));
    EXPECT_EQ(room, "r");  // a face pick writes its fields even when its key is empty
    EXPECT_EQ(key, "");
    // Reset to a marker so that the next two refusals can be seen to leave the outputs alone: a
    // wall pick needs both an index of 0 or more and a room.
    room = key = "x";
    EXPECT_FALSE((Selection{3, "r", "", "", -1}.surfaceKey(room, key)));
    EXPECT_FALSE((Selection{3, "", "", "", 2}.surfaceKey(room, key)));
    EXPECT_EQ(room, "x");
    EXPECT_TRUE((Selection{8, "r", "", "pw", 4}.surfaceKey(room, key)));
    EXPECT_EQ(key, "wall:4");
}

TEST(SelectionSurfaceCall, ReplacesTheCallersRoomAndSurface)
{
    // Parameters the selection has no say in, here the sku, pass through; room and surface from
    // the selection win over those already given.
    const cmd::api::Call call =
        surfaceCall(Selection{3, "r", "", "", 1}, "surface.setTile", {{"room", "old"}, {"surface", "floor"}, {"sku", "T"}});
    EXPECT_EQ(call.tool, "surface.setTile");
    EXPECT_EQ(call.params, (nlohmann::json{{"room", "r"}, {"surface", "wall:1"}, {"sku", "T"}}));
    // With no surface key the parameters go out exactly as given. Not even the room is added,
    // although surfaceKey() fills it in for such a pick.
    EXPECT_EQ(surfaceCall(Selection{2, "r", "", "", -1}, "t", {{"a", 1}}).params, (nlohmann::json{{"a", 1}}));
}

TEST(WallIndexOfKey, ReadsTheNumberLikeStoi)
{
    // As with std::stoi, leading spaces and one sign are accepted and reading stops at the first
    // character that is no digit. No digits at all, or a number too large for int, gives -1.
    // "wall:-2" gives -2, so a caller has to test for a negative index, not just for -1.
    const std::pair<const char*, int> cases[] = {
        {"wall:3", 3},   {"wall:", -1},  {"wall", -1},    {"wall:x", -1},   {"wall:12ab", 12},
        {"floor", -1},   {"wall: 7", 7}, {"wall:+5", 5},  {"wall:-2", -2},  {"wall:+-2", -1},
        {"wall:99999999999", -1},        {"xall:3", -1},  {"wall:3:x", 3},
    };
    for (const auto& [key, index] : cases) EXPECT_EQ(wallIndexOfKey(key), index) << key;
}

TEST(KeyItemId, TakesTheTextBetweenTheFirstTwoColons)
{
    EXPECT_EQ(keyItemId("niche:N:back"), "N");
    // Without a second colon the id runs to the end of the key.
    EXPECT_EQ(keyItemId("reveal:O"), "O");
    EXPECT_EQ(keyItemId("floor"), "");
    EXPECT_EQ(keyItemId("wall:"), "");
}

TEST(SelectionWallIndex, FollowsTheKindAndTheRoom)
{
    const model::Room room = squareRoom();
    // The room has walls 0 to 3, so a well-formed key with 7 is still refused. The range check
    // belongs to wallIndex(), as wallIndexOfKey() knows no room.
    EXPECT_EQ((Selection{2, "r", "wall:7", "", -1}.wallIndex(room)), -1);
    EXPECT_EQ((Selection{2, "r", "wall:3", "", -1}.wallIndex(room)), 3);
    // Niche and reveal faces have no wall number in their key; the id between the colons is looked
    // up in the room, giving the niche's wall 2 and the door's wall 1.
    EXPECT_EQ((Selection{2, "r", "niche:N:back", "", -1}.wallIndex(room)), 2);
    EXPECT_EQ((Selection{2, "r", "reveal:O:left", "", -1}.wallIndex(room)), 1);
    EXPECT_EQ((Selection{2, "other", "wall:1", "", -1}.wallIndex(room)), -1);
    EXPECT_EQ((Selection{2, "r", "floor", "", -1}.wallIndex(room)), -1);
    EXPECT_EQ((Selection{3, "r", "", "", 2}.wallIndex(room)), 2);
    // One past the last wall: the stored index is range-checked too.
    EXPECT_EQ((Selection{3, "r", "", "", 4}.wallIndex(room)), -1);
    EXPECT_EQ((Selection{4, "r", "", "O", -1}.wallIndex(room)), 1);
    EXPECT_EQ((Selection{4, "r", "", "gone", -1}.wallIndex(room)), -1);
    EXPECT_EQ((Selection{9, "r", "", "N", -1}.wallIndex(room)), 2);
    // The id matches the niche, but kind 5 is not tied to a wall, so the kind is decided before
    // any id lookup.
    EXPECT_EQ((Selection{5, "r", "", "N", -1}.wallIndex(room)), -1);
}

TEST(SelectedRegion, NamesTheRegionOfTheSelectedFace)
{
    model::Room room = squareRoom();
    model::Region region;
    region.id = "A";
    room.finishes["floor"].regions.push_back(region);
    const model::Region* found = selectedRegion(room, Selection{2, "r", "floor", "A", -1});
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(regionHasTile(*found));
    EXPECT_EQ(selectedRegion(room, Selection{2, "r", "floor", "", -1}), nullptr);
    // The region id alone is not enough: it is sought only in the finish of the selected face, and
    // wall 0 has no region "A".
    EXPECT_EQ(selectedRegion(room, Selection{2, "r", "wall:0", "A", -1}), nullptr);
    EXPECT_EQ(selectedRegion(room, Selection{2, "x", "floor", "A", -1}), nullptr);
    // One filled slot is enough, even when the first one is empty.
    region.skuSlots = {"", "T"};
    EXPECT_TRUE(regionHasTile(region));
}

// A laid floor with region A in the middle holding a hole, and region B under that hole.
model::ResolvedSurface laidFloor()
{
    model::ResolvedSurface face;
    face.surface.key = "floor";
    model::Region a;
    a.id = "A";
    model::Region b;
    b.id = "B";
    face.finish.regions = {a, b};
    layout::LayoutParams pa;
    pa.origin = {10, 0};
    // Runs parallel to finish.regions: entry 0 belongs to A and has origin (10, 0), entry 1 to B
    // with default values. regionLayoutOf() and regionOriginCall() are checked against that 10.
    face.regionParams = {pa, {}};
    // A covers 0 to 100 on both axes with a hole from 40 to 60; B covers 30 to 70. The point (50,
    // 50) is therefore inside A's outline but belongs to B.
    face.layout.regions.push_back({"A", {{geom::rect(0, 0, 100, 100), {geom::rect(40, 40, 20, 20)}}}, {}});
    face.layout.regions.push_back({"B", {{geom::rect(30, 30, 40, 40), {}}}, {}});
    return face;
}

TEST(RegionAt, FindsTheLaidRegionAroundHoles)
{
    const model::ResolvedSurface face = laidFloor();
    EXPECT_EQ(regionAt(face, {10, 10}), "A");
    EXPECT_EQ(regionAt(face, {50, 50}), "B");  // inside A's hole
    EXPECT_EQ(regionAt(face, {500, 500}), "");
    model::ResolvedSurface inherited = face;
    // An inherited face reports no region even where one is laid under the point.
    inherited.inherited = true;
    EXPECT_EQ(regionAt(inherited, {10, 10}), "");

    // The index 5 shows whether the selection was rewritten: it drops to -1 when the face matches,
    // even if no region is hit, and stays when there is no face to ask.
    const Selection pick{2, "r", "floor", "", 5};
    EXPECT_EQ(withRegionAt(pick, &face, {50, 50}), (Selection{2, "r", "floor", "B", -1}));
    EXPECT_EQ(withRegionAt(pick, &face, {500, 500}), (Selection{2, "r", "floor", "", -1}));
    EXPECT_EQ(withRegionAt(pick, nullptr, {50, 50}), pick);
    // The face has the key "floor", so a pick on another surface comes back unchanged.
    const Selection wall{2, "r", "wall:0", "", -1};
    EXPECT_EQ(withRegionAt(wall, &face, {50, 50}), wall);
}

TEST(RegionCalls, SendTheAngleInRangeAndTheLaidOriginMoved)
{
    // Angles are sent in the range above -180 up to and including 180: 190 - 360 = -170, 540 - 360
    // = 180, and -180 becomes 180 so that one direction has one value.
    const std::pair<double, double> angles[] = {{190, -170}, {180, 180}, {-90, -90}, {540, 180}, {360, 0}, {-180, 180}};
    for (const auto& [given, sent] : angles) {
        const cmd::api::Call call = regionAngleCall(Selection{2, "r", "floor", "A", -1}, given);
        EXPECT_EQ(call.tool, "region.edit");
        EXPECT_DOUBLE_EQ(call.params["angle"].get<double>(), sent) << given;
        EXPECT_EQ(call.params["region"], "A");
        EXPECT_EQ(call.params["surface"], "floor");
    }
    const model::ResolvedSurface face = laidFloor();
    // The shift is added to the laid origin and the sum rounded to 0.1: 10 + 2.26 = 12.26 gives
    // 12.3, and 0 + 0.04 gives 0.
    const cmd::api::Call moved = regionOriginCall(face, Selection{2, "r", "floor", "A", -1}, 2.26, 0.04);
    EXPECT_DOUBLE_EQ(moved.params["origin"][0].get<double>(), 12.3);
    EXPECT_DOUBLE_EQ(moved.params["origin"][1].get<double>(), 0.0);
    EXPECT_EQ(moved.params["room"], "r");
    // A region without layout parameters counts from (0, 0), so the shift itself is what gets
    // rounded.
    const cmd::api::Call missing = regionOriginCall(face, Selection{2, "r", "floor", "Z", -1}, 1.25, -0.35);
    EXPECT_DOUBLE_EQ(missing.params["origin"][0].get<double>(), 1.3);
    EXPECT_DOUBLE_EQ(missing.params["origin"][1].get<double>(), -0.4);  // half-way rounds away from zero
    // The region id is sent regardless, while room and surface are added only when the selection
    // has a surface key.
    const cmd::api::Call keyless = regionAngleCall(Selection{2, "r", "", "A", -1}, 10);
    EXPECT_FALSE(keyless.params.contains("room"));
    EXPECT_TRUE(keyless.params.contains("region"));
    EXPECT_FALSE(regionLayoutOf(face, "Z").has_value());
    EXPECT_DOUBLE_EQ(regionLayoutOf(face, "A")->origin.x, 10.0);
}

TEST(RemapSelection, CarriesWallPicksOverWallEdits)
{
    const model::Room before = squareRoom();
    const Selection wallFace{2, "r", "wall:2", "", -1};
    EXPECT_EQ(remapSelection(wallFace, before, before), wallFace);

    // The room turned into a triangle: the old top wall (2) has no successor.
    model::Room after = before;
    after.contour = {{0, 0}, {2000, 0}, {0, 3000}};
    // A face pick whose wall is gone falls back to the room, kind 1.
    EXPECT_EQ(remapSelection(wallFace, before, after), (Selection{1, "r", "", "", -1}));
    // A plan wall pick keeps its kind and its plan wall id, since only the link to a room wall is
    // lost.
    EXPECT_EQ(remapSelection(Selection{8, "r", "", "pw", 2}, before, after), (Selection{8, "", "", "pw", -1}));
    EXPECT_EQ(remapSelection(Selection{2, "r", "wall:0", "", -1}, before, after), (Selection{2, "r", "wall:0", "", -1}));

    // A corner point inserted at the start: every wall shifts by one.
    model::Room shifted = before;
    shifted.contour = {{0, 0}, {1000, 0}, {2000, 0}, {2000, 3000}, {0, 3000}};
    // The new point splits the bottom wall in two, so old wall 2 becomes 3 and old wall 1 becomes
    // 2. Both the number in a surface key and the one in the index field have to follow.
    EXPECT_EQ(remapSelection(wallFace, before, shifted).surface, "wall:3");
    EXPECT_EQ(remapSelection(Selection{3, "r", "", "", 1}, before, shifted).index, 2);
    const Selection object{5, "r", "", "obj", -1};
    EXPECT_EQ(remapSelection(object, before, shifted), object);
}

model::Project planProject()
{
    model::Project project;
    model::Room a = model::rectRoom("A", 2000, 2000, 2700);
    a.id = "a";
    model::Room b = model::rectRoom("B", 2000, 2000, 2700);
    b.id = "b";
    // 2000 of room width plus 200 of wall, so b's left side lies at x = 2200, facing a's right
    // side at x = 2000.
    for (geom::Vec2& p : b.contour) p.x += 2200;
    // Both rooms are bounded by the plan wall "mid", 200 thick, between x = 2000 and x = 2200.
    a.wallSources.resize(4);
    a.wallSources[1].wall = "mid";
    b.wallSources.resize(4);
    b.wallSources[3].wall = "mid";
    project.rooms = {a, b};
    return project;
}

TEST(NearestRoomWall, FindsTheWallGeneratedFromThePlanWall)
{
    model::Project project = planProject();
    // The point is 150 from a's wall and 50 from b's.
    WallHit hit = nearestRoomWall(project, {2150, 500}, "mid", 1e9);
    EXPECT_EQ(hit.roomId, "b");
    EXPECT_EQ(hit.wall, 3);
    EXPECT_NEAR(hit.distance, 50.0, 1e-9);
    EXPECT_EQ(nearestRoomWall(project, {2100, 500}, "mid", 1e9).roomId, "a");  // a tie: the earlier room
    // An empty plan wall id lets room walls count whatever their source; the last argument then
    // limits the distance. The point is 10 from a's right side, while the room centre on the next
    // line is 1000 from every side and finds nothing.
    EXPECT_EQ(nearestRoomWall(project, {1990, 500}, "", 50).roomId, "a");
    EXPECT_EQ(nearestRoomWall(project, {1000, 1000}, "", 50).wall, -1);
    EXPECT_EQ(planWallSelection(project, "mid", {1900, 500}), (Selection{8, "a", "", "mid", 1}));

    // With three sources for four walls the numbering can't be matched, so b is passed over
    // entirely and a wins from 150 away.
    project.rooms[1].wallSources.pop_back();  // no longer one source per wall
    hit = nearestRoomWall(project, {2150, 500}, "mid", 1e9);
    EXPECT_EQ(hit.roomId, "a");
    EXPECT_EQ(planWallSelection(project, "none", {0, 0}), (Selection{8, "", "", "none", -1}));
}

TEST(SameContour, ComparesPointByPoint)
{
    // Points may differ by a tiny amount, 1e-7 but not 1e-5, so rounding noise does not count as
    // an edit.
    EXPECT_TRUE(sameContour({{0, 0}, {1, 0}}, {{0, 0}, {1, 1e-7}}));
    EXPECT_FALSE(sameContour({{0, 0}, {1, 0}}, {{0, 0}, {1, 1e-5}}));
    EXPECT_FALSE(sameContour({{0, 0}}, {{0, 0}, {1, 0}}));
    model::Room room = squareRoom();
    room.wallSources.resize(4);
    EXPECT_EQ(wallSourcesOf(room, 4).size(), 4u);
    EXPECT_TRUE(wallSourcesOf(room, 5).empty());
    // The count still fits, but the reversed points run the other way round, so the sources no
    // longer line up with the walls and none are returned.
    std::reverse(room.contour.begin(), room.contour.end());
    EXPECT_TRUE(wallSourcesOf(room, 4).empty());
}

}  // namespace
}  // namespace qor::desktop
