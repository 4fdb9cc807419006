/*
 * Exercises the two rules that look at placed objects: one offers a tiled screen for a bath with
 * an open side, the other a move for an object whose front zone is blocked. Small wrappers run a
 * rule on a project, pass the resulting actions to recordActions and return the candidates. The
 * known placements passed in tell a rule what was there before, and the two rules read them
 * differently: the bath rule looks for the id, the clearance rule also compares the position. One
 * test goes through SuggestEngine instead, which keeps that memory between calls.
 */
#include <gtest/gtest.h>

#include "desktop/present/suggest_engine.h"
#include "desktop/present/suggest_rules.h"
#include "fixtures/reference_bathroom.h"
#include "desktop/suggest_fixture.h"

namespace qor::desktop {
namespace {

using namespace test;

// The project has a single room, at index 0, and its objects are replaced by the given ones; tests
// reach for rooms[0] directly.
model::Project withObjects(std::vector<model::Object> objects)
{
    model::Project p;
    p.rooms.push_back(suggestRoom());
    p.rooms[0].objects = std::move(objects);
    return p;
}

// An empty known set makes each object count as new, which is what most tests want. The catalogue
// is a pointer because the rule must also cope with having none.
std::vector<SuggestCandidate> bathScreen(const model::Project& p, const model::Catalog* catalog, const Placements& known = {})
{
    std::vector<SuggestCandidate> out;
    ruleBathScreen(contextOf(p, catalog), out, known);
    for (const SuggestCandidate& c : out) recordActions(c.actions);
    return out;
}

// The bath fills the top left corner: 1700 along the top wall, 700 deep.
model::Object cornerBath() { return placedObject("bath1", "bath", 850, 2000, 0); }

TEST(RuleBathScreen, ABathAtAWallWithAnOpenSide)
{
    const model::Catalog catalog = suggestCatalog();
    model::Project p = withObjects({cornerBath()});
    auto out = bathScreen(p, &catalog);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].anchor, "bath1");
    EXPECT_EQ(out[0].text, "Ванна стоит открытой стороной");
    EXPECT_EQ(out[0].actions[0].label, "Экран ванны из плитки");
    EXPECT_EQ(out[0].actions[0].script.title, "Экран ванны");
    EXPECT_EQ(out[0].actions[0].script.calls[0].params, (nlohmann::json{{"room", "r"}, {"object", "bath1"}, {"sku", "A-wall"}}));

    model::SurfaceFinish wall;
    wall.skuSlots = {"B-floor"};
    // A tile already laid on one of the room's walls goes before the catalogue's wall tile, here
    // even though it is the one the catalogue offers for floors.
    p.rooms[0].finishes["wall:2"] = wall;
    EXPECT_EQ(bathScreen(p, &catalog)[0].actions[0].script.calls[0].params["sku"], "B-floor");

    model::Catalog noTiles = suggestCatalog();
    // With no tile to name, the suggestion is still made and the sku key is left out of the
    // parameters, not sent as an empty string.
    noTiles.skus.clear();
    out = bathScreen(withObjects({cornerBath()}), &noTiles);
    EXPECT_EQ(out[0].actions[0].script.calls[0].params, (nlohmann::json{{"room", "r"}, {"object", "bath1"}}));
}

TEST(RuleBathScreen, NothingForKnownFreeStandingOrScreenedBaths)
{
    const model::Catalog catalog = suggestCatalog();
    EXPECT_TRUE(bathScreen(withObjects({cornerBath()}), nullptr).empty());
    // The known placement {0, 0, 0} is nowhere near the bath, yet the rule stays silent: the id
    // alone decides.
    EXPECT_TRUE(bathScreen(withObjects({cornerBath()}), &catalog, {{"bath1", {0, 0, 0}}}).empty());
    // Centred at {1500, 1300}, the bath spans x 650 to 2350 and y 950 to 1650, clear of the walls.
    EXPECT_TRUE(bathScreen(withObjects({placedObject("bath1", "bath", 1500, 1300, 0)}), &catalog).empty());
    EXPECT_TRUE(bathScreen(withObjects({placedObject("t", "toilet", 1500, 2000, 0)}), &catalog).empty());
    model::Project screened = withObjects({cornerBath()});
    // The screen stands at the bottom wall, x 2000 to 2100, far from the bath in the top left
    // corner. Its kind silences the rule, not its position.
    model::Solid screen = fixtures::bathroom::box("s", {{2000, 0}, {2100, 0}, {2100, 100}, {2000, 100}}, 500);
    screen.kind = model::SolidKind::BathScreen;
    screened.rooms[0].solids.push_back(screen);
    EXPECT_TRUE(bathScreen(screened, &catalog).empty());
}

TEST(RuleBathScreen, OfferedOnceAndNotAgainWhenMoved)
{
    const model::Catalog catalog = suggestCatalog();
    model::Project p;
    p.rooms.push_back(suggestRoom());
    SuggestEngine engine;
    // The engine has to see the room without the bath first; the bath then counts as new on the
    // following call.
    engine.next(0, contextOf(p, &catalog));
    p.rooms[0].objects.push_back(cornerBath());
    const auto first = engine.next(1, contextOf(p, &catalog));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, "bath.screen");
    // With the list of shown suggestions emptied, the silence below cannot come from an entry left
    // in it: the bath itself is no longer new, and moving it does not make it new again.
    engine.shown.clear();
    EXPECT_FALSE(engine.next(1, contextOf(p, &catalog)));
    p.rooms[0].objects[0].pos[0] = 900;
    EXPECT_FALSE(engine.next(1, contextOf(p, &catalog)));
}

std::vector<SuggestCandidate> clearance(const model::Project& p, const model::Catalog& catalog, const Placements& known = {})
{
    std::vector<SuggestCandidate> out;
    ruleObjectClearance(contextOf(p, &catalog), out, known);
    for (const SuggestCandidate& c : out) recordActions(c.actions);
    return out;
}

TEST(RuleObjectClearance, MovesToTheNearestClearPosition)
{
    // A toilet facing the bottom wall: its front zone reaches 500 mm past the wall.
    const model::Catalog catalog = suggestCatalog();
    const model::Project p = withObjects({placedObject("t", "toilet", 1500, 700, 0)});
    const auto out = clearance(p, catalog);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].id, "object.clearance");
    EXPECT_EQ(out[0].anchor, "t");
    EXPECT_EQ(out[0].room, "r");
    EXPECT_EQ(out[0].text, "Унитаз: спереди нужно 600 мм, мешает стена (свободная зона перед изделием)");
    ASSERT_EQ(out[0].actions.size(), 1u);
    EXPECT_EQ(out[0].actions[0].label, "Сдвинуть на норму (500 мм)");
    EXPECT_EQ(out[0].actions[0].script.title, "Сдвинуть на норму");
    // The front zone ends 1200 mm below the object's y, so at y = 700 it lies 500 mm past the wall
    // at y = 0. Moving up by 500 gives y = 1200, and that distance is also the number in the
    // label.
    EXPECT_EQ(out[0].actions[0].script.calls[0].params,
              (nlohmann::json{{"room", "r"}, {"object", "t"}, {"x", 1500.0}, {"y", 1200.0}}));
    // At 1190 the zone still crosses the wall by 10 mm; at 1200 it just touches it, and touching
    // counts as clear.
    EXPECT_FALSE(positionClear(p.rooms[0], catalog, "t", {1500, 1190}));
    EXPECT_TRUE(positionClear(p.rooms[0], catalog, "t", {1500, 1200}));
}

TEST(RuleObjectClearance, AmongEqualDistancesTheFirstDirectionWins)
{
    // A toilet at the top wall whose front zone holds a narrow post: ±x clear it alike.
    const model::Catalog catalog = suggestCatalog();
    model::Project p = withObjects({placedObject("t", "toilet", 1500, 2000, 0)});
    // The post is centred on the object's x, 1450 to 1550 around 1500, so a move to the right and
    // one to the left clear it after the same distance.
    p.rooms[0].solids.push_back(fixtures::bathroom::box("post", {{1450, 1000}, {1550, 1000}, {1550, 1100}, {1450, 1100}}, 2700));
    const auto right = clearPosition(p.rooms[0], catalog, "t");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->y, 2000);
    EXPECT_GT(right->x, 1500);
    // Candidate positions lie on a 10 mm grid counted from the object's own place.
    EXPECT_EQ(std::fmod(right->x - 1500, 10.0), 0.0);
    // Near the right wall the same move would leave the room, so the object goes left by as much.
    model::Project nearWall = p;
    // The start is chosen so that the same move to the right would end at x = 2805. The post is
    // shifted along with the object, which keeps both directions equally long.
    nearWall.rooms[0].objects[0].pos[0] = 2805 - (right->x - 1500);
    nearWall.rooms[0].solids[0].footprint = geom::rect(nearWall.rooms[0].objects[0].pos[0] - 50, 1000, 100, 100);
    const auto left = clearPosition(nearWall.rooms[0], catalog, "t");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->x, nearWall.rooms[0].objects[0].pos[0] - (right->x - 1500));
}

TEST(RuleObjectClearance, OnlyNewOrMovedObjectsWithAClearanceProblemThatCanBeCleared)
{
    const model::Catalog catalog = suggestCatalog();
    const model::Project p = withObjects({placedObject("t", "toilet", 1500, 700, 0)});
    // A known object is left alone while its placement is practically unchanged: 0.4 in the third
    // value or 0.5 mm in x and y is ignored, a difference of 1 in either makes it count as moved.
    EXPECT_TRUE(clearance(p, catalog, {{"t", {1500, 700, 0.4}}}).empty());
    EXPECT_TRUE(clearance(p, catalog, {{"t", {1500.5, 699.5, 0}}}).empty());
    EXPECT_EQ(clearance(p, catalog, {{"t", {1500, 700, 1}}}).size(), 1u);
    EXPECT_EQ(clearance(p, catalog, {{"t", {1500, 701, 0}}}).size(), 1u);

    // A collision alone is no clearance problem.
    const model::Project collide = withObjects({placedObject("a", "bath", 1500, 1500, 0), placedObject("b", "bath", 1600, 1400, 0)});
    EXPECT_TRUE(clearance(collide, catalog).empty());
    // A room too shallow to ever clear the norm within 600 mm.
    model::Project shallow;
    // The zone needs y of at least 1200, but this room ends at y = 1000.
    shallow.rooms.push_back(suggestRoom("r", 3000, 1000));
    shallow.rooms[0].objects = {placedObject("t", "toilet", 1500, 1000, 0)};
    EXPECT_TRUE(clearance(shallow, catalog).empty());
    // An id that is not in the room gives no position.
    EXPECT_FALSE(clearPosition(shallow.rooms[0], catalog, "gone"));
}

}  // namespace
}  // namespace qor::desktop
