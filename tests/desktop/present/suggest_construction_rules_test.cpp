/*
 * Checks the suggestion rules for boxes, countertops and shelves, niches and shower glass, one
 * rule at a time and without the engine. Each test builds a one-room project, passes it with a
 * catalogue or null to a rule through run(), and compares the texts and tool calls of the
 * candidates that come back. The with... helpers build the smallest project that triggers a rule,
 * and the negative cases change one condition of it.
 */
#include <gtest/gtest.h>

#include "desktop/present/suggest_rules.h"
#include "fixtures/reference_bathroom.h"
#include "desktop/suggest_fixture.h"

namespace qor::desktop {
namespace {

using namespace test;
using fixtures::bathroom::box;
using fixtures::bathroom::niche;

// The set of known ids is empty, so everything in the project counts as new. A rule that must see
// an id as known has to be called directly, as the box test does with {"b"}.
template <typename Rule>
std::vector<SuggestCandidate> run(Rule rule, const model::Project& p, const model::Catalog* catalog)
{
    std::vector<SuggestCandidate> out;
    rule(contextOf(p, catalog), out, IdSet{});
    // Passes the actions on to the shared fixture; candidates from a rule called directly do not
    // get there.
    for (const SuggestCandidate& c : out) recordActions(c.actions);
    return out;
}

// Takes the solid by value, so a caller can change its own copy and reuse it for the next case.
model::Project withSolid(model::Solid solid, double roomHeight = 2700)
{
    model::Project p;
    p.rooms.push_back(suggestRoom());
    p.rooms[0].height = roomHeight;
    p.rooms[0].solids.push_back(std::move(solid));
    return p;
}

// A 600 × 300 box against the bottom wall, its long side on the wall.
model::Solid wallBox(double height, double elevation = 0)
{
    // The first edge, from (1000, 0) to (1600, 0), lies on the wall. It is side 0 in the surface
    // keys; sides 1 to 3 are free.
    model::Solid s = box("b", {{1000, 0}, {1600, 0}, {1600, 300}, {1000, 300}}, height);
    s.name = "Короб 1";
    s.elevation = elevation;
    return s;
}

TEST(RuleBoxAtWall, FreeSidesTopAndAShelf)
{
    const model::Catalog catalog = suggestCatalog();
    const auto out = run(ruleBoxAtWall, withSolid(wallBox(1000)), &catalog);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "Короб у стены");
    EXPECT_EQ(out[0].anchor, "b");
    ASSERT_EQ(out[0].actions.size(), 2u);
    const SuggestAction& tile = out[0].actions[0];
    EXPECT_EQ(tile.script.title, "Облицевать «Короб 1»");
    EXPECT_TRUE(tile.primary);
    std::vector<std::string> surfaces;
    for (const auto& call : tile.script.calls) {
        EXPECT_EQ(call.params["sku"], "A-wall");
        surfaces.push_back(call.params["surface"]);
    }
    // Side 0 is missing because the wall covers it, and the top comes last. The order matters
    // here, and the next test relies on the top being last.
    EXPECT_EQ(surfaces, (std::vector<std::string>{"solid:b:side:1", "solid:b:side:2", "solid:b:side:3", "solid:b:top"}));
    const SuggestAction& shelf = out[0].actions[1];
    EXPECT_EQ(shelf.label, "Полка сверху");
    EXPECT_EQ(shelf.script.title, "Полка на коробе");
    EXPECT_FALSE(shelf.primary);
    // The shelf repeats the outline of the box and starts where the box ends: elevation 0 + height
    // 1000. The JSON library compares numbers by value, so the integer 40 would also match 40.0.
    EXPECT_EQ(shelf.script.calls[0].params,
              (nlohmann::json{{"room", "r"},
                              {"polygon", {{1000.0, 0.0}, {1600.0, 0.0}, {1600.0, 300.0}, {1000.0, 300.0}}},
                              {"kind", "shelf"},
                              {"height", 40},
                              {"elevation", 1000.0},
                              {"name", "Полка"},
                              {"finishMaterial", "quartz_white"}}));
}

TEST(RuleBoxAtWall, TopAndShelfDependOnTheCeiling)
{
    // No finish materials are listed in this catalogue, so the shelf must come without
    // finishMaterial, as checked in the loop.
    const model::Catalog catalog = suggestCatalog({});
    // In a room 2700 high, 2600 leaves 100 and gets both a tiled top and a shelf. 2650 leaves 50,
    // enough for the top but not for the shelf. 2699.5 leaves only 0.5 and counts as reaching the
    // ceiling.
    const struct {
        double height;
        bool top;
        bool shelf;
    } cases[] = {{2650, true, false}, {2699.5, false, false}, {2700, false, false}, {2600, true, true}};
    for (const auto& c : cases) {
        const auto out = run(ruleBoxAtWall, withSolid(wallBox(c.height)), &catalog);
        ASSERT_EQ(out.size(), 1u) << c.height;
        const auto& calls = out[0].actions[0].script.calls;
        // When there is no top call the last one is for a side, so the comparison gives false.
        EXPECT_EQ(calls.back().params["surface"] == "solid:b:top", c.top) << c.height;
        EXPECT_EQ(out[0].actions.size(), c.shelf ? 2u : 1u) << c.height;
        if (c.shelf) {
            EXPECT_FALSE(out[0].actions[1].script.calls[0].params.contains("finishMaterial"));
        }
    }
    // Without a tile the shelf is the primary action.
    const auto noTile = run(ruleBoxAtWall, withSolid(wallBox(1000)), nullptr);
    ASSERT_EQ(noTile[0].actions.size(), 1u);
    EXPECT_TRUE(noTile[0].actions[0].primary);
}

TEST(RuleBoxAtWall, FinishedFreeStandingOrOtherBlocksGetNothing)
{
    const model::Catalog catalog = suggestCatalog();
    model::Solid material = wallBox(1000);
    material.finishMaterial = "quartz_white";
    model::Project tiledFace = withSolid(wallBox(1000));
    // An entry with an empty finish is enough: one face listed in the finishes silences the whole
    // box.
    tiledFace.rooms[0].finishes["solid:b:side:2"] = {};
    // A gap of 25 to the wall is too wide, while the 15 used further down still counts as standing
    // at the wall.
    model::Solid free = box("b", {{1000, 25}, {1600, 25}, {1600, 325}, {1000, 325}}, 1000);
    model::Solid podium = wallBox(1000);
    podium.kind = model::SolidKind::Podium;
    for (const model::Project& p : {withSolid(material), tiledFace, withSolid(free), withSolid(podium)})
        EXPECT_TRUE(run(ruleBoxAtWall, p, &catalog).empty());
    model::Solid near = box("b", {{1000, 15}, {1600, 15}, {1600, 315}, {1000, 315}}, 1000);
    // An installation is handled like a box but gets its own wording.
    near.kind = model::SolidKind::Installation;
    const auto out = run(ruleBoxAtWall, withSolid(near), &catalog);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "Инсталляция у стены");
    std::vector<SuggestCandidate> known;
    // With the box already known, the same project gives nothing.
    ruleBoxAtWall(contextOf(withSolid(near), &catalog), known, {"b"});
    EXPECT_TRUE(known.empty());
}

TEST(RuleSolidMaterial, OptionsTheCatalogueHas)
{
    model::Solid top = wallBox(40, 850);
    top.kind = model::SolidKind::Countertop;
    // Only one of the materials for a countertop is in this catalogue, so only one action is left.
    const model::Catalog quartz = suggestCatalog({"quartz_white"});
    auto out = run(ruleSolidMaterial, withSolid(top), &quartz);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "Столешница: из какого материала?");
    ASSERT_EQ(out[0].actions.size(), 1u);
    EXPECT_EQ(out[0].actions[0].label, "Кварц");
    EXPECT_EQ(out[0].actions[0].script.title, "Материал: Кварц");
    EXPECT_TRUE(out[0].actions[0].primary);
    EXPECT_EQ(out[0].actions[0].script.calls[0].params,
              (nlohmann::json{{"room", "r"}, {"solid", "b"}, {"material", "quartz_white"}}));

    top.kind = model::SolidKind::Shelf;
    const model::Catalog all = suggestCatalog();
    // The kind decides the choice: this catalogue has quartz too, yet a shelf is offered glass,
    // oak and brass.
    out = run(ruleSolidMaterial, withSolid(top), &all);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "Полка: из какого материала?");
    std::vector<std::string> labels;
    for (const auto& a : out[0].actions) labels.push_back(a.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Стекло", "Дуб", "Латунь"}));
    // Only the first option is primary, whichever material it is.
    EXPECT_FALSE(out[0].actions[1].primary);

    // No catalogue means no options, and then no question is asked. The last check covers a solid
    // whose material is already set.
    EXPECT_TRUE(run(ruleSolidMaterial, withSolid(top), nullptr).empty());
    top.finishMaterial = "wood_oak";
    EXPECT_TRUE(run(ruleSolidMaterial, withSolid(top), &all).empty());
}

// The niches sit on wall 0, and wallLength sets how much room there is beside them.
model::Project withNiche(model::Niche n, double wallLength = 3000)
{
    model::Project p;
    p.rooms.push_back(suggestRoom("r", wallLength, 2000));
    p.rooms[0].niches.push_back(std::move(n));
    return p;
}

TEST(RuleNicheShelves, ShelfCountByHeight)
{
    const model::Catalog catalog = suggestCatalog();
    // The count does not simply scale with height: 200 still gets one shelf, 1200 gets three, and
    // twice that gets five rather than six.
    const struct {
        double h;
        int shelves;
    } cases[] = {{1200, 3}, {200, 1}, {2400, 5}, {700, 2}};
    for (const auto& c : cases) {
        const auto out = run(ruleNicheShelves, withNiche(niche("n", 0, 100, 500, 300, c.h, 100)), &catalog);
        ASSERT_EQ(out.size(), 1u);
        const SuggestAction& shelves = out[0].actions[0];
        EXPECT_EQ(shelves.label, "Добавить полки");
        EXPECT_EQ(shelves.script.calls[0].params,
                  (nlohmann::json{{"room", "r"}, {"niche", "n"}, {"shelves", c.shelves}, {"shelfThickness", 8},
                                  {"shelfMaterial", "glass_clear"}}));
    }
    // Without a catalogue the shelves are still offered, only without a material.
    const auto out = run(ruleNicheShelves, withNiche(niche("n", 0, 100, 500, 300, 1200, 100)), nullptr);
    EXPECT_EQ(out[0].text, "Ниша 300 × 1200 мм");
    EXPECT_FALSE(out[0].actions[0].script.calls[0].params.contains("shelfMaterial"));
    model::Niche shelved = niche("n", 0, 100, 500, 300, 1200, 100);
    // One existing shelf is enough to withdraw the suggestion.
    shelved.shelves = 1;
    EXPECT_TRUE(run(ruleNicheShelves, withNiche(shelved), nullptr).empty());
}

TEST(RuleNicheShelves, RowOfUpToThreeNiches)
{
    // The step is the width 400 plus a gap of 150. From 100, the second niche ends at 100 + 550 +
    // 400 = 1050 and the third at 1600. So a wall of 1200 takes two, 2000 takes three and 1000 has
    // no row, given as count 0. A wall of 5000 has space for more, but three is the limit.
    const struct {
        double wall;
        int count;
    } cases[] = {{2000, 3}, {1200, 2}, {1000, 0}, {5000, 3}};
    for (const auto& c : cases) {
        const auto out = run(ruleNicheShelves, withNiche(niche("n", 0, 100, 500, 400, 600, 100), c.wall), nullptr);
        ASSERT_EQ(out.size(), 1u);
        if (c.count == 0) {
            EXPECT_EQ(out[0].actions.size(), 1u) << c.wall;
            continue;
        }
        ASSERT_EQ(out[0].actions.size(), 2u) << c.wall;
        const SuggestAction& row = out[0].actions[1];
        EXPECT_EQ(row.label, "Ряд из " + std::to_string(c.count) + " ниш");
        EXPECT_EQ(row.script.title, "Ряд ниш");
        EXPECT_FALSE(row.primary);
        EXPECT_EQ(row.script.calls[0].params,
                  (nlohmann::json{{"room", "r"}, {"niche", "n"}, {"count", c.count}, {"step", 550.0}}));
    }
}

TEST(RuleNicheShelves, FitToTheJointsWhenItMovesTheNiche)
{
    // The wall is short on purpose: with the same gap a second niche would end at 130 + 560 + 410
    // = 1100, past 1000. No row is offered, and the fit becomes action 1.
    model::Project p = withNiche(niche("n", 0, 130, 470, 410, 590, 100), 1000);
    model::SurfaceFinish finish;
    finish.skuSlots = {"A-wall"};
    // Without a tile on the niche's own wall there are no joints to fit to.
    p.rooms[0].finishes["wall:0"] = finish;
    const model::Catalog catalog = suggestCatalog();
    const auto out = run(ruleNicheShelves, p, &catalog);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].actions.size(), 2u);
    EXPECT_EQ(out[0].actions[1].label, "Подогнать под швы");
    EXPECT_EQ(out[0].actions[1].script.title, "Ниша по швам");
    // The call names only the niche; the new position and size are not part of it.
    EXPECT_EQ(out[0].actions[1].script.calls[0].params, (nlohmann::json{{"room", "r"}, {"niche", "n"}}));
}

model::Project withShower(double roomHeight = 2700)
{
    model::Project p;
    p.rooms.push_back(suggestRoom());
    p.rooms[0].height = roomHeight;
    model::ShowerZone zone;
    zone.id = "z";
    // The side along y = 1200 is 1000 long and the one along x = 1000 is 800 long. The other two
    // lie at the walls.
    zone.polygon = {{0, 1200}, {1000, 1200}, {1000, 2000}, {0, 2000}};
    p.rooms[0].showerZones.push_back(zone);
    return p;
}

TEST(RuleShowerGlass, GlassAlongTheLongerOpenSide)
{
    const model::Catalog catalog = suggestCatalog();
    const auto out = run(ruleShowerGlass, withShower(), &catalog);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "Душевая зона открыта");
    ASSERT_EQ(out[0].actions.size(), 2u);
    // The glass is a strip 8 thick on the longer side, from y = 1200 to 1208, so it grows into the
    // zone and not into the room.
    EXPECT_EQ(out[0].actions[0].script.calls[0].params,
              (nlohmann::json{{"room", "r"},
                              {"polygon", {{0.0, 1200.0}, {1000.0, 1200.0}, {1000.0, 1208.0}, {0.0, 1208.0}}},
                              {"kind", "box"},
                              {"height", 2000.0},
                              {"name", "Стеклянная перегородка"},
                              {"finishMaterial", "glass_clear"}}));
    EXPECT_EQ(out[0].actions[1].label, "Матовое стекло");
    EXPECT_EQ(out[0].actions[1].script.title, "Матовая перегородка");
    EXPECT_EQ(out[0].actions[1].script.calls[0].params["finishMaterial"], "glass_frosted");

    // The glass is 2000 high unless the room is lower; here the 1800 of the room limits it.
    const auto low = run(ruleShowerGlass, withShower(1800), &catalog);
    EXPECT_EQ(low[0].actions[0].script.calls[0].params["height"], 1800.0);
    const model::Catalog clearOnly = suggestCatalog({"glass_clear"});
    // Without frosted glass the second action is dropped and the first stays.
    EXPECT_EQ(run(ruleShowerGlass, withShower(), &clearOnly)[0].actions.size(), 1u);
}

TEST(RuleShowerGlass, NothingWithoutClearGlassOrWithGlassInTheRoom)
{
    const model::Catalog catalog = suggestCatalog();
    EXPECT_TRUE(run(ruleShowerGlass, withShower(), nullptr).empty());
    // Frosted glass alone does not do: the clear one is what the main action needs.
    const model::Catalog frosted = suggestCatalog({"glass_frosted"});
    EXPECT_TRUE(run(ruleShowerGlass, withShower(), &frosted).empty());
    model::Project glass = withShower();
    // The partition stands away from the zone, at x = 1500 and ending at y = 900, yet glass
    // anywhere in the room is enough to silence the rule.
    model::Solid partition = box("g", {{1500, 0}, {1508, 0}, {1508, 900}, {1500, 900}}, 2000);
    partition.finishMaterial = "glass_frosted";
    glass.rooms[0].solids.push_back(partition);
    EXPECT_TRUE(run(ruleShowerGlass, glass, &catalog).empty());
    model::Project closed = withShower();
    // A zone that fills the whole room has walls on all its sides, so nothing is open.
    closed.rooms[0].showerZones[0].polygon = closed.rooms[0].contour;
    EXPECT_TRUE(run(ruleShowerGlass, closed, &catalog).empty());
}

}  // namespace
}  // namespace qor::desktop
