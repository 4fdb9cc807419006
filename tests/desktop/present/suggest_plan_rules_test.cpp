/*
 * Covers the rules for the plan and for whole surfaces: completing or closing the first walls,
 * tiling a new room, and pointing out narrow cuts. The wall and tile rules take what was known
 * before, a wall count or a set of room ids, and speak up only about what is new. Helpers build
 * plans and resolved faces by hand and run one rule each. Most expectations compare the exact tool
 * parameters, since those are what an accepted suggestion would carry out.
 */
#include <gtest/gtest.h>

#include "desktop/present/suggest_rules.h"
#include "fixtures/reference_bathroom.h"
#include "desktop/suggest_fixture.h"
#include "layout/visibility.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

namespace qor::desktop {
namespace {

using namespace test;
using fixtures::bathroom::planWall;

// Runs the rule without a catalogue, which it does not need. The default of 0 known walls makes
// any wall in the plan a new one.
std::vector<SuggestCandidate> wallFirst(const model::Project& p, unsigned known = 0)
{
    std::vector<SuggestCandidate> out;
    ruleWallFirst(contextOf(p, nullptr), out, known);
    for (const SuggestCandidate& c : out) recordActions(c.actions);
    return out;
}

// The plan has walls but no rooms, a condition the wall rule depends on.
model::Project planOf(std::vector<model::Wall> walls)
{
    model::Project p;
    p.floorPlan.walls = std::move(walls);
    return p;
}

TEST(RuleWallFirst, FirstWallCompletesARoomToItsLeft)
{
    model::Wall wall = planWall("w", {{0, 0}, {3000, 0}});
    // Thickness and material are set so that the new walls can be seen to take them over from the
    // drawn one.
    wall.thickness = 150;
    wall.material = model::BaseMaterial::Brick;
    const auto out = wallFirst(planOf({wall}));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].id, "wall.first");
    EXPECT_EQ(out[0].anchor, "plan");
    EXPECT_EQ(out[0].room, "");
    EXPECT_EQ(out[0].text, "Первая стена готова");
    ASSERT_EQ(out[0].actions.size(), 2u);
    const SuggestAction& build = out[0].actions[0];
    EXPECT_EQ(build.label, "Достроить комнату 3000 × 2100");
    EXPECT_EQ(build.script.title, "Достроить комнату");
    EXPECT_TRUE(build.primary);
    EXPECT_EQ(build.script.calls[0].tool, "wall.add");
    // The new line starts at the end of the drawn wall and returns to its start, adding the three
    // missing sides to the left of its direction. The depth is 70 % of the length: 3000 gives
    // 2100.
    EXPECT_EQ(build.script.calls[0].params,
              (nlohmann::json{{"points", {{3000.0, 0.0}, {3000.0, 2100.0}, {0.0, 2100.0}, {0.0, 0.0}}},
                              {"thickness", 150.0},
                              {"material", "brick"}}));
    EXPECT_EQ(out[0].actions[1].command, "tool:wall");
    EXPECT_FALSE(out[0].actions[1].primary);
}

TEST(RuleWallFirst, DepthIsSeventyPercentWithinLimits)
{
    const struct {
        double length;
        const char* label;
    } cases[] = {{6000, "Достроить комнату 6000 × 3000"}, {1000, "Достроить комнату 1000 × 1500"},
                 {3570, "Достроить комнату 3570 × 2500"}, {499, nullptr}};
    for (const auto& c : cases) {
        // The wall runs along y here, so the length cannot be taken from the x extent alone.
        const auto out = wallFirst(planOf({planWall("w", {{0, 0}, {0, c.length}})}));
        if (!c.label) {
            EXPECT_TRUE(out.empty());
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].actions[0].label, c.label);
    }
}

TEST(RuleWallFirst, OpenEndsAreJoinedFromTheSecondToTheFirst)
{
    // This line begins at {3000, 2000}, while the pair of walls below ends there. Both must give
    // the same closing segment, so the direction of drawing does not decide its order.
    const model::Project polyline = planOf({planWall("w", {{3000, 2000}, {3000, 0}, {0, 0}})});
    const model::Project corner =
        planOf({planWall("a", {{0, 0}, {3000, 0}}), planWall("b", {{3000, 0.3}, {3000, 2000}})});
    for (const model::Project* p : {&polyline, &corner}) {
        const auto out = wallFirst(*p);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].text, "Контур пока не замкнут");
        EXPECT_EQ(out[0].actions[0].label, "Замкнуть контур");
        EXPECT_EQ(out[0].actions[0].script.calls[0].params["points"], (nlohmann::json{{3000.0, 2000.0}, {0.0, 0.0}}));
    }
    // Closed, branched or coinciding ends give nothing.
    const model::Project closed = planOf({planWall("a", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 0}})});
    // Two walls branch off the middle of the first, leaving more than two free ends and so no
    // single pair to join.
    const model::Project branched = planOf({planWall("a", {{0, 0}, {3000, 0}}), planWall("b", {{1000, 0}, {1000, 900}}),
                                            planWall("c", {{2000, 0}, {2000, 900}})});
    // The ends are about 0.98 mm apart, the root of 0.16 + 0.81, close enough to count as one
    // point.
    const model::Project touching = planOf({planWall("a", {{0, 0}, {3000, 0}, {0.4, 0.9}})});
    for (const model::Project* p : {&closed, &branched, &touching}) EXPECT_TRUE(wallFirst(*p).empty());
}

TEST(RuleWallFirst, OnlyMoreWallsAndNoRooms)
{
    const model::Project p = planOf({planWall("a", {{0, 0}, {3000, 0}}), planWall("b", {{3000, 0}, {3000, 2000}})});
    // Two walls already known out of two means nothing was added; three known means one was
    // removed. Neither calls for a suggestion, although the contour is open.
    EXPECT_TRUE(wallFirst(p, 2).empty());
    EXPECT_TRUE(wallFirst(p, 3).empty());
    model::Project withRoom = p;
    withRoom.rooms.push_back(suggestRoom());
    EXPECT_TRUE(wallFirst(withRoom).empty());
    EXPECT_TRUE(wallFirst(model::Project{}).empty());
}

// The known set holds room ids; a room in it is no longer new and is passed over.
std::vector<SuggestCandidate> roomTile(const model::Project& p, const model::Catalog* catalog, const IdSet& known = {})
{
    std::vector<SuggestCandidate> out;
    ruleRoomTile(contextOf(p, catalog), out, known);
    for (const SuggestCandidate& c : out) recordActions(c.actions);
    return out;
}

TEST(RuleRoomTile, FloorAndEveryWallInOneStep)
{
    model::Project p;
    p.rooms.push_back(suggestRoom());
    const model::Catalog catalog = suggestCatalog();
    const auto out = roomTile(p, &catalog);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].anchor, "r");
    EXPECT_EQ(out[0].room, "r");
    EXPECT_EQ(out[0].text, "Комната «Ванная» готова. Положить плитку на пол и стены?");
    ASSERT_EQ(out[0].actions.size(), 2u);
    const SuggestAction& tile = out[0].actions[0];
    EXPECT_EQ(tile.label, "Положить плитку");
    EXPECT_EQ(tile.script.title, "Плитка на пол и стены");
    EXPECT_TRUE(tile.primary);
    // One script holds the floor call followed by one call per wall, so a single action covers the
    // whole room. Floor and walls each get their own tile from the catalogue.
    ASSERT_EQ(tile.script.calls.size(), 5u);
    EXPECT_EQ(tile.script.calls[0].params, (nlohmann::json{{"room", "r"}, {"surface", "floor"}, {"sku", "B-floor"}}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tile.script.calls[1 + i].params,
                  (nlohmann::json{{"room", "r"}, {"surface", "wall:" + std::to_string(i)}, {"sku", "A-wall"}}));
    EXPECT_EQ(out[0].actions[1].command, "catalog");
    EXPECT_FALSE(out[0].actions[1].primary);

    EXPECT_TRUE(roomTile(p, &catalog, {"r"}).empty());
    // The mere presence of a floor entry, even a blank one, marks the room as begun and ends the
    // offer.
    p.rooms[0].finishes["floor"] = {};
    EXPECT_TRUE(roomTile(p, &catalog).empty());
}

TEST(RuleRoomTile, AnArcWallIsTiledOnceAsOneFace)
{
    model::Project p;
    p.rooms.push_back(fixtures::bathroom::planRoom());
    // The arc is stored as several short contour segments, so the room has more contour points
    // than wall faces. Without this the test would not tell faces from segments.
    ASSERT_GT(p.rooms[0].contour.size(), 4u);
    const model::Catalog catalog = suggestCatalog();
    const auto out = roomTile(p, &catalog);
    ASSERT_EQ(out.size(), 1u);
    const auto& calls = out[0].actions[0].script.calls;
    ASSERT_EQ(calls.size(), 5u);  // the floor and four wall faces
    for (std::size_t i = 1; i < calls.size(); ++i) {
        // Dropping the five characters of "wall:" leaves the segment number. It has to be the
        // first segment of its run, otherwise the arc would be addressed more than once or by a
        // segment in its middle.
        const int side = std::stoi(calls[i].params["surface"].get<std::string>().substr(5));
        EXPECT_EQ(p.rooms[0].wallRunStart(side), side);
    }
}

TEST(RuleRoomTile, WithoutATileOnlyTheCatalogue)
{
    model::Project p;
    p.rooms.push_back(suggestRoom());
    model::Catalog catalog = suggestCatalog();
    catalog.skus.clear();
    // An empty catalogue and no catalogue must behave alike. The casts give both list elements one
    // type, which the loop's initializer list needs.
    for (const model::Catalog* c : {static_cast<const model::Catalog*>(&catalog), static_cast<const model::Catalog*>(nullptr)}) {
        const auto out = roomTile(p, c);
        ASSERT_EQ(out.size(), 1u);
        ASSERT_EQ(out[0].actions.size(), 1u);
        EXPECT_EQ(out[0].actions[0].label, "Выбрать плитку");
        // With the tiling action gone, choosing from the catalogue moves up to be the primary one.
        EXPECT_TRUE(out[0].actions[0].primary);
    }
}

// Builds a resolved face without running the layout. The count and the pieces are filled together,
// so the number of narrow cuts agrees with what can be seen.
model::ResolvedSurface face(const std::string& key, const std::string& name, model::SurfaceKind kind, int narrow)
{
    model::ResolvedSurface f;
    f.surface.key = key;
    f.surface.name = name;
    f.surface.kind = kind;
    f.layout.main.narrow = narrow;
    // Narrow pieces in the open, all in view.
    for (int i = 0; i < narrow; ++i) {
        layout::LaidTile piece;
        piece.narrow = true;
        // Each piece is 40 wide with a gap of 60 to the next: three of them take x 1000 to 1040,
        // 1100 to 1140 and 1200 to 1240.
        piece.bounds = {1000.0 + 100 * i, 900, 1040.0 + 100 * i, 1000};
        f.layout.main.pieces.push_back(piece);
    }
    return f;
}

TEST(RuleCutsNarrow, EveryTiledFloorOrWallFaceWithNarrowCuts)
{
    model::Project p;
    p.rooms.push_back(suggestRoom());
    // Two of the five faces should pass. The floor has 2 cuts and wall:1 has 3; wall:0 has none in
    // its main area, wall:2 is painted below, and the ceiling is left out whatever its count.
    std::vector<model::ResolvedSurface> faces = {
        face("floor", "Пол", model::SurfaceKind::Floor, 2), face("wall:0", "Стена 1", model::SurfaceKind::Wall, 0),
        face("wall:1", "Стена 2", model::SurfaceKind::Wall, 3), face("wall:2", "Стена 3", model::SurfaceKind::Wall, 4),
        face("ceiling", "Потолок", model::SurfaceKind::Ceiling, 5)};
    faces[1].layout.regions.resize(1);
    faces[1].layout.regions[0].result.narrow = 6;  // regions do not count
    faces[3].finish.base = model::FinishBase::Paint;
    const model::Catalog catalog = suggestCatalog();
    SuggestContext context = contextOf(p, &catalog);
    // Replaces the source of surfaces with the hand-made list. The lambda returns the address of
    // the local vector, so the vector has to outlive the calls to the rule.
    context.surfaces = [&](const model::Room&) { return &faces; };
    std::vector<SuggestCandidate> out;
    ruleCutsNarrow(context, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].anchor, "r/floor");
    EXPECT_EQ(out[1].anchor, "r/wall:1");
    // With all 3 cuts in view the text gives one number; the part about visible cuts appears when
    // the two numbers differ.
    EXPECT_EQ(out[1].text, "Узкие подрезки (3) на «Стена 2»");
    EXPECT_EQ(out[1].actions[0].label, "Выровнять подрезки");
    EXPECT_EQ(out[1].actions[0].script.calls[0].params, (nlohmann::json{{"room", "r"}, {"surface", "wall:1"}}));
    recordActions(out[1].actions);

    out.clear();
    // The surfaces are still supplied, so the empty result comes from the missing catalogue alone.
    context.catalog = nullptr;
    ruleCutsNarrow(context, out);
    EXPECT_TRUE(out.empty());
}

// A floor whose door lets the floor run into the doorway: the doorway's narrow strips are not seen.
// The suggestion counts every narrow cut of the face's main area and says how many are in view,
// the number the estimate's warning gives for the face.
TEST(RuleCutsNarrow, SaysHowManyOfTheCutsAreInView)
{
    model::Project p;
    p.rooms.push_back(suggestRoom("r", 2950, 1950));
    model::Room& room = p.rooms[0];
    model::Opening door;
    door.id = "d";
    door.kind = model::OpeningKind::Door;
    door.wall = 0;
    door.x = 1000;
    door.w = 800;
    door.h = 2000;
    room.openings = {door};
    room.finishes["floor"].skuSlots = {"B-floor"};
    room.finishes["floor"].autoStart = false;
    const model::Catalog catalog = suggestCatalog();
    const std::vector<model::ResolvedSurface> faces = model::resolvedSurfacesOf(room, catalog);
    // Points into faces, which must therefore stay alive and unchanged until the counts are taken.
    const model::ResolvedSurface* floor = nullptr;
    for (const model::ResolvedSurface& f : faces)
        if (f.surface.key == "floor") floor = &f;
    ASSERT_NE(floor, nullptr);
    const int all = floor->layout.main.narrow;
    const int seen = model::visibleNarrowCuts(room, catalog, *floor);
    // If both counts were equal the text would have no second number, and the check would say
    // nothing about the doorway.
    ASSERT_GT(all, seen) << "the fixture's doorway holds no narrow cut";
    std::vector<SuggestCandidate> out;
    ruleCutsNarrow(contextOf(p, &catalog), out);
    ASSERT_EQ(out.size(), 1u);
    // The expected text is put together from the computed counts, so a change in the layout of the
    // fixture does not break it as long as some cuts stay hidden.
    EXPECT_EQ(out[0].text,
              "Узкие подрезки (" + std::to_string(all) + ", на виду " + std::to_string(seen) + ") на «Пол»");
}

}  // namespace
}  // namespace qor::desktop
