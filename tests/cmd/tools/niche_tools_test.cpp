/*
 * Runs niche.add, niche.edit and niche.remove as scripts against a room with one box on its wall,
 * and checks the stored niche, the shelf and face finishes, the labels, the warnings and the
 * refusals. A niche sits either in a wall or in an open side of a box, and much of the testing is
 * about how a command picks that place and carries a niche from one to the other. The tests edit
 * the fixture's project directly to set a scene, then let the command work on the same project.
 * Where undo is checked, a snapshot is taken between the two.
 */
#include "cmd/tools/niche_tools.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "surface/niche_faces.h"
#include "surface/room_validation.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// The height of 1200 leaves room for niches placed at y 300, but a niche at y 1300 would lie above
// the box and has to be lowered when it moves in.
model::Solid box(std::string id, std::string name, geom::Polygon footprint)
{
    model::Solid solid;
    solid.id = std::move(id);
    solid.name = std::move(name);
    solid.footprint = std::move(footprint);
    solid.height = 1200;
    return solid;
}

// The name is the kind's own word for each niche made here, so a message about two of them reads
// the same whichever pair is meant. Tests that must tell niches apart use the id or set another
// name.
model::Niche niche(std::string id, int wall, double x, double y, double w, double h, double depth)
{
    model::Niche n;
    n.id = std::move(id);
    n.name = "Ниша";
    n.wall = wall;
    n.x = x;
    n.y = y;
    n.w = w;
    n.h = h;
    n.depth = depth;
    return n;
}

// Wall -1 with a solid and a side is how a niche in a box is stored. At y 300 to 600 and 200 wide
// it fits even a short side of "B", which is 300 long, as long as x is at most 100.
model::Niche solidNiche(std::string id, std::string solid, int side, double x)
{
    model::Niche n = niche(std::move(id), -1, x, 300, 200, 300, 100);
    n.solid = std::move(solid);
    n.side = side;
    return n;
}

model::SurfaceFinish tiled(const char* sku)
{
    model::SurfaceFinish finish;
    finish.skuSlots = {sku};
    finish.params.tileL = 300;
    finish.params.tileW = 200;
    // Nonzero origin and false autoStart, so that a shelf finish which merely copied the wall's
    // layout would be caught.
    finish.params.origin = {50, 60};
    finish.autoStart = false;
    return finish;
}

/// A 3000 × 2000 room "Ванная" with walls 400 thick, wall 0 running along y = 0 (its x grows from
/// the right end), and a 600 × 300 box "Короб" (id "B") whose long back side stands on wall 0 at
/// wall x 1400…2000; its open sides are 1 (facing wall 3's way), 2 (the front, facing like wall 0)
/// and 3 (facing like wall 1).
struct NicheTools : ToolFixture {
    NicheTools()
    {
        api::addNicheAdd(registry);
        api::addNicheEdit(registry);
        api::addNicheRemove(registry);
    }
    void SetUp() override
    {
        model::Room r = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        // One thickness per wall; the warning about a niche going right through is judged against
        // it.
        r.wallThickness = {400, 400, 400, 400};
        // The order of the corners numbers the sides: side 0 runs from the first corner to the
        // second, along the wall, and so is closed. Wall x is 3000 minus the room's x, which turns
        // 1000…1600 into 2000…1400.
        r.solids.push_back(box("B", "Короб", {{1000, 0}, {1600, 0}, {1600, 300}, {1000, 300}}));
        project.rooms.push_back(std::move(r));
    }
    model::Room& room() { return project.rooms.front(); }
    // The reference is good only until the niche list changes; at() makes a wrong index fail with
    // an exception instead of reading past the end.
    const model::Niche& nicheAt(std::size_t i) { return room().niches.at(i); }
};

TEST_F(NicheTools, AddTakesTheDefaultsAndReturnsTheId)
{
    const model::Project before = project;
    // The wall's spoken name counts from 1 and the stored index from 0, so "стена 2" becomes wall
    // 1. A bare number, as in other tests here, is the index itself.
    const api::ScriptResult result = run("niche.add", {{"wall", "стена 2"}, {"x", 100}, {"w", 400}, {"h", 300}});
    ASSERT_TRUE(result.ok) << result.error.message;
    ASSERT_EQ(room().niches.size(), 1u);
    const model::Niche& added = nicheAt(0);
    EXPECT_EQ(result.calls[0].result, json({{"nicheId", added.id}}));
    EXPECT_EQ(result.calls[0].label, "Добавить нишу");
    EXPECT_EQ(added.wall, 1);
    // An empty solid and side -1 mark a niche that belongs to a wall.
    EXPECT_EQ(added.solid, "");
    EXPECT_EQ(added.side, -1);
    EXPECT_EQ(added.x, 100);
    EXPECT_EQ(added.y, 900);
    EXPECT_EQ(added.depth, 100);
    EXPECT_EQ(added.name, "Ниша");
    EXPECT_EQ(added.edgeJoint, model::EdgeJoint::Miter);
    EXPECT_TRUE(added.tiledReveals);
    expectUndoRedo(before);
}

TEST_F(NicheTools, ANicheAsDeepAsItsWallIsAddedWithAWarning)
{
    struct Case {
        double depth;
        std::vector<std::string> warnings;
    };
    // The warning begins slightly before the full thickness: 399.8 is 0.2 short of 400 and still
    // warns, 399 is 1 short and does not. The niche is made in both cases, since depth only warns.
    const std::vector<Case> cases{
        {400, {"Ниша проходит стену (400 мм) насквозь — проверьте глубину или толщину стены"}},
        {399.8, {"Ниша проходит стену (400 мм) насквозь — проверьте глубину или толщину стены"}},
        {399, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // Each case uses the same place on the wall, so the niche of the case before has to go or
        // the new one would be refused as overlapping it.
        room().niches.clear();
        const api::ScriptResult added =
            run("niche.add", {{"wall", 1}, {"x", 100}, {"w", 400}, {"h", 300}, {"depth", c.depth}});
        ASSERT_TRUE(added.ok) << added.error.message;
        EXPECT_EQ(added.calls[0].warnings, c.warnings);
        // The depth is the one the niche already has, and the warning must still come: it is about
        // the resulting niche, not about what the edit changed.
        const api::ScriptResult edited = run("niche.edit", {{"niche", nicheAt(0).id}, {"depth", c.depth}});
        ASSERT_TRUE(edited.ok) << edited.error.message;
        EXPECT_EQ(edited.calls[0].warnings, c.warnings);
    }
}

TEST_F(NicheTools, AddRefusals)
{
    const json size{{"x", 100}, {"w", 400}, {"h", 300}};
    struct Case {
        json params;
        const char* where;
        const char* message;
    };
    // Walls are numbered 0 to 3, so 4 is the first that does not exist. At x 2800 a niche 400 wide
    // ends at 3200, 200 past the 3000 wall. Three shelves of 8 take only 24 of the 100 height, so
    // the refusal weighs more than their summed thickness.
    const std::vector<Case> cases{
        {json::object(), "wall", "укажите стену или короб"},
        {{{"wall", 4}}, "wall", "у помещения нет такой стены"},
        {{{"solid", "Шкаф"}}, "solid", "объём «Шкаф» не найден"},
        {{{"wall", 0}, {"x", 2800}}, "x",
         "Ниша выходит за стену на 200 мм — сдвиньте влево или уменьшите ширину"},
        {{{"wall", 0}, {"h", 100}, {"shelves", 3}}, "shelves", "Полки 8 мм × 3 не помещаются в нишу высотой 100 мм"},
    };
    for (const Case& c : cases) {
        // The case's values are laid over a size that is valid by itself, replacing equal keys, so
        // the refusal comes from what the case names.
        json params = size;
        params.update(c.params);
        expectRefused("niche.add", params, c.where, c.message);
    }
}

// A niche over a window of its wall would cut the window's jambs: refused as the room's problem;
// beside the window it is added.
TEST_F(NicheTools, AddOverAWindowOfItsWallIsRefused)
{
    // The window covers x 500 to 1100 and y 900 to 1500. A niche from x 900 cuts into it, while
    // one from x 1100 only touches its edge and is allowed.
    model::Opening window;
    window.id = "w";
    window.kind = model::OpeningKind::Window;
    window.wall = 1;
    window.x = 500;
    window.y = 900;
    window.w = 600;
    window.h = 600;
    room().openings.push_back(window);
    expectRefused("niche.add", {{"wall", 1}, {"x", 900}, {"y", 1000}, {"w", 400}, {"h", 300}}, "x",
                  "Ниша и Окно на стене 2 пересекаются — разведите их");
    ASSERT_TRUE(run("niche.add", {{"wall", 1}, {"x", 1100}, {"y", 1000}, {"w", 400}, {"h", 300}}).ok);
    EXPECT_EQ(room().niches.size(), 1u);
}

// A second niche over the first one of its wall would cut the wall twice and be counted twice:
// refused with the pair named, whether it lands exactly on the first, overlaps it or is a third twin
// of two a file already holds; edge to edge, on another wall or moved onto it by an edit the rule
// is the same.
TEST_F(NicheTools, ANicheOverAnotherOfItsWallIsRefused)
{
    const json first{{"wall", 1}, {"x", 500}, {"y", 1000}, {"w", 400}, {"h", 300}};
    ASSERT_TRUE(run("niche.add", first).ok);
    const char* overlap = "Ниша и Ниша на стене 2 пересекаются — разведите их";
    expectRefused("niche.add", first, "x", overlap);
    // The first niche covers x 500 to 900 and y 1000 to 1300, so this one shares just a corner of
    // 100 × 100 with it.
    json shifted = first;
    shifted["x"] = 800;
    shifted["y"] = 1200;
    expectRefused("niche.add", shifted, "x", overlap);
    EXPECT_EQ(room().niches.size(), 1u);

    // Starting at x 900, or at y 1300 for the one above, the niche shares an edge with the first
    // but no area, which is not an overlap.
    json beside = first;
    beside["x"] = 900;
    ASSERT_TRUE(run("niche.add", beside).ok);
    json above = first;
    above["y"] = 1300;
    ASSERT_TRUE(run("niche.add", above).ok);
    json otherWall = first;
    otherWall["wall"] = 2;
    ASSERT_TRUE(run("niche.add", otherWall).ok);
    ASSERT_EQ(room().niches.size(), 4u);
    // Index 1 is the niche beside the first, as added niches go to the end of the list. Moved to x
    // 700 it would cover 700 to 1100 and run into the first one's 500 to 900.
    expectRefused("niche.edit", {{"niche", nicheAt(1).id}, {"x", 700}}, "x", overlap);

    // The room already has this very problem, and with equal names the new pairs are worded
    // exactly like the old one. Looking only for a message that was not there before would let the
    // third niche through.
    room().niches = {niche("a", 1, 500, 1000, 400, 300, 100), niche("b", 1, 500, 1000, 400, 300, 100)};
    expectRefused("niche.add", first, "x", overlap);
    EXPECT_EQ(room().niches.size(), 2u);
}

TEST_F(NicheTools, AddOnlyRefusesProblemsTheNicheBrings)
{
    // A niche already running past its wall does not stop another one that fits.
    room().niches.push_back(niche("old", 0, 2900, 900, 400, 300, 100));
    ASSERT_TRUE(run("niche.add", {{"wall", 0}, {"x", 100}, {"w", 400}, {"h", 300}}).ok);
    EXPECT_EQ(room().niches.size(), 2u);
}

TEST_F(NicheTools, AddIntoASolidTakesTheBestOpenSide)
{
    // This box stands clear of the walls, so all four sides are open and the two 600 long ones, 0
    // and 2, tie for the longest.
    room().solids.push_back(box("F", "Тумба", {{1000, 800}, {1600, 800}, {1600, 1100}, {1000, 1100}}));
    // x 50 to 250 fits the 300 long side 3 as well as the long sides, so one place serves each
    // case.
    const json place{{"x", 50}, {"y", 300}, {"w", 200}, {"h", 300}};
    struct Case {
        json params;
        const char* solid;
        int side;
    };
    const std::vector<Case> cases{
        {{{"solid", "Короб"}}, "B", 2},              // the long front beats the short open ends
        {{{"solid", "B"}, {"wall", 0}}, "B", 2},     // the wall argument is not used
        {{{"solid", "B"}, {"side", 3}}, "B", 3},     // a given open side is taken
        {{{"solid", "Тумба"}}, "F", 0},              // of the two long sides the lower index
    };
    for (const Case& c : cases) {
        json params = place;
        params.update(c.params);
        ASSERT_TRUE(run("niche.add", params).ok) << params.dump();
        EXPECT_EQ(room().niches.back().solid, c.solid);
        EXPECT_EQ(room().niches.back().side, c.side);
        EXPECT_EQ(room().niches.back().wall, -1);
    }
}

TEST_F(NicheTools, AddIntoASolidWithoutOpenSideIsRefused)
{
    // Its footprint is the room's own contour, so each side lies against a wall and none is open.
    room().solids.push_back(box("W", "Стена", room().contour));
    const json place{{"solid", "W"}, {"x", 50}, {"w", 200}, {"h", 300}};
    expectRefused("niche.add", place, "solid", "у короба нет такой открытой грани");
    // The same refusal is put on the field the caller gave: "side" when a side was asked for,
    // "solid" when the command had to choose one.
    json withSide = place;
    withSide["side"] = 1;
    expectRefused("niche.add", withSide, "side", "у короба нет такой открытой грани");
    // The side against the wall is no open side of a box that has others.
    expectRefused("niche.add", {{"solid", "B"}, {"side", 0}, {"x", 50}, {"w", 200}, {"h", 300}}, "side",
                  "у короба нет такой открытой грани");
}

// A niche leaving a wall goes to the open side that faces the same way, even a shorter one, and
// otherwise to the longest open side. With a matching side its x is measured anew from where that
// side begins on the wall, so the niche stays in place; without one x is kept. Given x and depth
// override both.
TEST_F(NicheTools, WallNicheMovedIntoASolid)
{
    // A thin box on wall 0 at wall x 400…1000, 25 mm deep.
    room().solids.push_back(box("T", "Тонкий", {{2000, 0}, {2600, 0}, {2600, 25}, {2000, 25}}));
    struct Case {
        const char* what;
        model::Niche start;
        json params;
        std::string solid;
        int side;
        double x;
        double depth;
    };
    // On "B" wall x 1500 becomes 1500 - 1400 = 100, and depth 350 is cut to 280, 20 less than the
    // 300 behind the front. From wall 1 the box begins at 1700, so 1750 gives 50, and 600 behind
    // side 3 leaves 350 uncut. On "T" x is 500 - 400 = 100, and 25 - 20 = 5 is raised to 10.
    const std::vector<Case> cases{
        {"front facing like the wall: x shifted, depth limited", niche("n", 0, 1500, 1300, 200, 300, 350),
         {{"solid", "B"}}, "B", 2, 100, 280},
        {"given x and depth are taken", niche("n", 0, 1500, 1300, 200, 300, 350),
         {{"solid", "B"}, {"x", 50}, {"depth", 200}}, "B", 2, 50, 200},
        {"the short side facing like wall 1 beats the long front", niche("n", 1, 1750, 1300, 200, 300, 350),
         {{"solid", "B"}}, "B", 3, 50, 350},
        {"no side faces like wall 2: the longest, x kept", niche("n", 2, 100, 1300, 200, 300, 350),
         {{"solid", "B"}}, "B", 2, 100, 280},
        {"never shallower than 10 mm", niche("n", 0, 500, 1300, 200, 300, 350), {{"solid", "T"}}, "T", 2, 100, 10},
    };
    for (const Case& c : cases) {
        room().niches = {c.start};
        const model::Project before = project;
        json params = c.params;
        // The niches start at y 1300, above the 1200 high box, so each move also brings them down
        // to 300.
        params.update({{"niche", "n"}, {"y", 300}});
        const api::ScriptResult result = run("niche.edit", params);
        ASSERT_TRUE(result.ok) << c.what << ": " << result.error.message;
        const model::Niche& moved = nicheAt(0);
        EXPECT_EQ(moved.solid, c.solid) << c.what;
        EXPECT_EQ(moved.side, c.side) << c.what;
        EXPECT_EQ(moved.wall, -1) << c.what;
        EXPECT_DOUBLE_EQ(moved.x, c.x) << c.what;
        EXPECT_DOUBLE_EQ(moved.depth, c.depth) << c.what;
        EXPECT_EQ(result.calls[0].label, "Ниша");
        expectUndoRedo(before);
    }
}

TEST_F(NicheTools, SolidNicheMovedToAWallKeepsItsX)
{
    // Unlike the way into a box, the way out does not convert x: 100 along the side becomes 100
    // along wall 2. The solid and the side must be cleared too, or the niche would claim two
    // places.
    room().niches = {solidNiche("n", "B", 2, 100)};
    ASSERT_TRUE(run("niche.edit", {{"niche", "Ниша"}, {"wall", 2}}).ok);
    EXPECT_EQ(nicheAt(0).wall, 2);
    EXPECT_EQ(nicheAt(0).solid, "");
    EXPECT_EQ(nicheAt(0).side, -1);
    EXPECT_EQ(nicheAt(0).x, 100);
}

TEST_F(NicheTools, NamingItsOwnSolidChoosesTheSideAgain)
{
    // Naming the box without a side asks for a new choice, even when the niche is already in that
    // box. The long front wins over side 1, and x stays 50 because the niche does not come from a
    // wall.
    room().niches = {solidNiche("n", "B", 1, 50)};
    ASSERT_TRUE(run("niche.edit", {{"niche", "n"}, {"solid", "B"}}).ok);
    EXPECT_EQ(nicheAt(0).side, 2);
    EXPECT_EQ(nicheAt(0).x, 50);
}

TEST_F(NicheTools, EditRefusals)
{
    room().niches = {niche("n", 0, 100, 900, 400, 300, 100), solidNiche("s", "B", 2, 100)};
    expectRefused("niche.edit", {{"niche", "нет"}, {"x", 0}}, "niche", "ниша «нет» не найдена");
    // A side means something only in a box, and this niche is in a wall, so the place counts as
    // not given.
    expectRefused("niche.edit", {{"niche", "n"}, {"side", 1}}, "wall", "укажите стену или короб");
    expectRefused("niche.edit", {{"niche", "n"}, {"wall", 9}}, "wall", "у помещения нет такой стены");
    // A niche in a solid is not kept there when the named solid does not exist.
    expectRefused("niche.edit", {{"niche", "s"}, {"solid", "Шкаф"}}, "solid", "объём «Шкаф» не найден");
    // For a niche already in a box the side alone is enough to move it; side 0 is refused because
    // it stands against the wall.
    expectRefused("niche.edit", {{"niche", "s"}, {"side", 0}}, "side", "у короба нет такой открытой грани");
    const std::string pastTheEnd = "Ниша выходит за стену на 500 мм — сдвиньте влево или уменьшите ширину";
    // 100 + 3400 - 3000 = 500 past the end. The width is the cause both times, yet "depth" is
    // named when it is given too, so the field comes from the edited parameters and not from the
    // cause. A name given along with x is passed over.
    expectRefused("niche.edit", {{"niche", "n"}, {"w", 3400}}, "w", pastTheEnd);
    expectRefused("niche.edit", {{"niche", "n"}, {"w", 3400}, {"depth", 50}}, "depth", pastTheEnd);
    expectRefused("niche.edit", {{"niche", "n"}, {"name", "Ниша"}, {"x", 2700}}, "x",
                  "Ниша выходит за стену на 100 мм — сдвиньте влево или уменьшите ширину");
}

// A name that is only the kind's word, as a new niche's or box's is, is not said again
// after that word in the command's label and in the refusals; a name of its own is.
TEST_F(NicheTools, AKindsOwnWordAsTheNameIsSaidOnce)
{
    struct Case {
        const char* name;
        const char* title;
    };
    // The comparison with the kind's word ignores case: "ниша" is dropped as a repeat as well, and
    // the title keeps its capital letter.
    const Case cases[] = {{"Ниша", "Ниша"}, {"ниша", "Ниша"}, {"У ванны", "Ниша «У ванны»"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::Niche n = niche("n", 0, 100, 900, 400, 300, 100);
        n.name = c.name;
        room().niches = {n};
        const api::ScriptResult result = run("niche.edit", {{"niche", "n"}, {"x", 200}});
        ASSERT_TRUE(result.ok) << result.error.message;
        EXPECT_EQ(result.calls[0].label, c.title);
        expectRefused("niche.edit", {{"niche", "n"}, {"x", 2700}}, "x",
                      std::string(c.title) + " выходит за стену на 100 мм — сдвиньте влево или уменьшите ширину");
    }
    // A box named by its kind, as a new box is: its problems name it once too.
    room().solids.at(0).footprint = {};
    const std::vector<std::string> problems = model::checkRoom(room());
    EXPECT_NE(std::find(problems.begin(), problems.end(), "Короб: нет следа на полу"), problems.end())
        << ::testing::PrintToString(problems);
}

TEST_F(NicheTools, AddTilesTheShelvesFromTheWallFinish)
{
    room().finishes["wall:0"] = tiled("T1");
    ASSERT_TRUE(run("niche.add", {{"wall", 0}, {"x", 100}, {"w", 400}, {"h", 400}, {"shelves", 3}}).ok);
    const model::Niche added = nicheAt(0);
    for (int shelf = 1; shelf <= 3; ++shelf) {
        const auto found = room().finishes.find(model::nicheShelfKey(added, shelf));
        ASSERT_NE(found, room().finishes.end()) << shelf;
        EXPECT_EQ(found->second.skuSlots, std::vector<std::string>{"T1"});
        EXPECT_EQ(found->second.params.tileL, 300);
        EXPECT_EQ(found->second.params.origin, (geom::Vec2{0, 0}));
        EXPECT_TRUE(found->second.autoStart);
    }
    // The wall's own finish and one for each of the three shelves.
    EXPECT_EQ(room().finishes.size(), 4u);

    // Material shelves and shelves of a niche in a solid are not tiled.
    ASSERT_TRUE(run("niche.add", {{"wall", 0}, {"x", 2500}, {"w", 400}, {"h", 400}, {"shelves", 3},
                                  {"shelfMaterial", "glass_clear"}})
                    .ok);
    ASSERT_TRUE(run("niche.add", {{"solid", "B"}, {"x", 50}, {"y", 300}, {"w", 200}, {"h", 400}, {"shelves", 2}}).ok);
    EXPECT_EQ(room().finishes.size(), 4u);
}

TEST_F(NicheTools, EditReplacesShelfFinishesOnlyWhenTheShelvesChange)
{
    room().finishes["wall:0"] = tiled("T1");
    model::Niche n = niche("n", 0, 100, 900, 400, 400, 100);
    // Three shelves at first, so that going down to two leaves one finish without a shelf.
    n.shelves = 3;
    room().niches = {n};
    // The keys are taken from the local niche but stay right after the edits, which change its
    // name and shelf count and not its id.
    const std::string first = model::nicheShelfKey(n, 1);
    const std::string third = model::nicheShelfKey(n, 3);
    room().finishes[first] = tiled("own");
    room().finishes[third] = tiled("own");

    // A new name leaves the shelf finishes as they are.
    ASSERT_TRUE(run("niche.edit", {{"niche", "n"}, {"name", "Полки"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Ниша «Полки»");
    EXPECT_EQ(room().finishes.at(first).skuSlots, std::vector<std::string>{"own"});

    const model::Project before = project;
    // A new count lays all the shelves again from the wall: the first loses its own finish for T1,
    // the second gets one it never had, and the third's is deleted with its shelf.
    ASSERT_TRUE(run("niche.edit", {{"niche", "Полки"}, {"shelves", 2}}).ok);
    EXPECT_EQ(room().finishes.at(first).skuSlots, std::vector<std::string>{"T1"});
    EXPECT_EQ(room().finishes.count(model::nicheShelfKey(n, 2)), 1u);
    EXPECT_EQ(room().finishes.count(third), 0u);
    expectUndoRedo(before);
}

TEST_F(NicheTools, RemoveTakesTheNicheWithItsFaceFinishes)
{
    // One id is the beginning of the other, so taking every key that starts with "niche:N1" would
    // also strip N10. The match has to include the colon after the id.
    room().niches = {niche("N1", 0, 100, 900, 400, 300, 100), niche("N10", 0, 1000, 900, 300, 300, 100)};
    room().niches[0].name = "Мыльница";
    for (const char* key : {"niche:N1:back", "niche:N1:shelf:1:top", "niche:N10:back", "wall:0"})
        room().finishes[key] = tiled("T1");
    const model::Project before = project;
    const api::ScriptResult result = run("niche.remove", {{"room", "Ванная"}, {"niche", "Мыльница"}});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.calls[0].label, "Удалить нишу");
    EXPECT_TRUE(result.calls[0].result.empty());
    ASSERT_EQ(room().niches.size(), 1u);
    EXPECT_EQ(nicheAt(0).id, "N10");
    std::vector<std::string> keys;
    for (const auto& [key, finish] : room().finishes) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"niche:N10:back", "wall:0"}));
    expectUndoRedo(before);

    expectRefused("niche.remove", {{"niche", "N2"}}, "niche", "ниша «N2» не найдена");
}

}  // namespace
}  // namespace qor::cmd::testing
