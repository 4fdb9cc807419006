/*
 * Checks the tools that add, edit and remove the regions of a room's face, through the messages
 * they refuse with, the region they store, their undo labels and the way back through undo and
 * redo. A test first makes the face tiled or leaves it bare, since what a new region starts from
 * depends on that. It then runs calls by tool name with JSON arguments and reads the outcome from
 * the project's finishes. The calls of a test share one project and one history, so later steps
 * build on the regions, names and catalogue left by earlier ones.
 */
#include <gtest/gtest.h>

#include "cmd/tools/editor_tool_fixture.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "surface/face_list.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// The corners run (x, y), (x + w, y), (x + w, y + h), (x, y + h), which gives a positive signed
// area for positive sizes. `rectJson(200, 500, 1000, 300)` spans 200 to 1200 by 500 to 800.
json rectJson(double x, double y, double w, double h)
{
    return json::array({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

// Helpers that write a face's finish directly and read its regions back. `tile` goes around the
// tools, so it leaves no step of its own in the history.
struct RegionTools : EditorToolFixture {
    /// Lays tile "T" on the face, straight, with joint 3 and angle 45.
    void tile(const std::string& key)
    {
        // The whole finish is replaced, so regions the face already had are gone. Call this before
        // adding regions; fields not set here keep their defaults, such as the automatic start
        // that a later test reads back.
        model::SurfaceFinish laid;
        laid.skuSlots = {"T"};
        laid.params.joint = 3;
        laid.params.angle = 45;
        room().finishes[key] = laid;
    }
    // `at` throws on a missing index, so a test whose region was never added fails here instead of
    // reading past the end.
    const model::Region& region(const std::string& key, std::size_t i) { return finish(key).regions.at(i); }
    // The names come in stored order, so comparing the list checks the order of the regions as
    // well as their text.
    std::vector<std::string> names(const std::string& key)
    {
        std::vector<std::string> out;
        for (const model::Region& r : finish(key).regions) out.push_back(r.name);
        return out;
    }
};

TEST_F(RegionTools, ABareFaceNeedsATileOrAnEmptyRegion)
{
    // A missing `empty` and `empty` set to false are refused alike: with no tile on the face and
    // no article in the call, the region has nothing to be laid with.
    expectRefused("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}}, "surface",
                  "на грани «Пол» нет плитки — выберите плитку области");
    expectRefused("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}, {"empty", false}},
                  "surface", "на грани «Пол» нет плитки — выберите плитку области");

    const model::Project before = project;
    // The face is given by its display name in lower case here, and the region still lands under
    // the key "floor".
    const json result = ok("region.add", {{"surface", "пол"}, {"polygon", rectJson(0, 0, 500, 500)}, {"empty", true}});
    EXPECT_EQ(history.undoLabel(), "Область «Область 1» — Пол");
    const model::SurfaceFinish& made = finish("floor");
    // The face had no finish, so the call makes one to hold the region. It must not look tiled:
    // the base is paint and there are no tile slots.
    EXPECT_EQ(made.base, model::FinishBase::Paint);
    EXPECT_FALSE(made.autoStart);
    EXPECT_TRUE(made.skuSlots.empty());
    ASSERT_EQ(made.regions.size(), 1u);
    EXPECT_EQ(result, json({{"regionId", made.regions[0].id}}));
    EXPECT_EQ(made.regions[0].id.size(), 36u);
    EXPECT_TRUE(made.regions[0].skuSlots.empty());
    expectUndoRedo(before);
}

TEST_F(RegionTools, ARegionStartsFromTheFaceAndTakesWhatTheCallGives)
{
    // The face's tile, joint 3 and angle 45 are what the region has to take over when the call
    // gives only an outline.
    tile("wall:0");
    ok("region.add", {{"surface", "стена 1"}, {"polygon", rectJson(200, 500, 1000, 300)}});
    const model::Region& plain = region("wall:0", 0);
    EXPECT_EQ(plain.skuSlots, std::vector<std::string>{"T"});
    EXPECT_EQ(plain.params.angle, 45.0);
    EXPECT_EQ(plain.params.joint, 3.0);
    // The origin is the outline's lower corner moved back by half the joint: 200 - 3 / 2 = 198.5
    // and 500 - 3 / 2 = 498.5.
    EXPECT_EQ(plain.params.origin, (geom::Vec2{198.5, 498.5}));
    EXPECT_FALSE(plain.autoStart);
    EXPECT_EQ(plain.priority, 100);

    // The angle of 0 must count as given and win over the face's 45, and `empty` must drop the
    // tile the face would pass on.
    ok("region.add", {{"surface", "wall:0"}, {"polygon", rectJson(0, 0, 1000, 300)}, {"empty", true},
                      {"angle", 0}, {"joint", 1}, {"pattern", "herringbone"}, {"priority", 7}});
    const model::Region& empty = region("wall:0", 1);
    EXPECT_TRUE(empty.skuSlots.empty());
    EXPECT_EQ(empty.params.patternId, "herringbone");
    EXPECT_EQ(empty.params.angle, 0.0);
    // The half joint comes from the call's joint of 1, not from the face's 3, which would have put
    // the origin at -1.5.
    EXPECT_EQ(empty.params.origin, (geom::Vec2{-0.5, -0.5}));
    EXPECT_EQ(empty.priority, 7);
    // The face's finish is the one it had, with the regions appended.
    EXPECT_EQ(finish("wall:0").skuSlots, std::vector<std::string>{"T"});
    // The regions start with `autoStart` false, and that must not spread to the face they lie on.
    EXPECT_TRUE(finish("wall:0").autoStart);
}

TEST_F(RegionTools, AnArticleWinsOverEmptyAndIsCheckedOnlyWithACatalogue)
{
    // Without a catalogue any text is taken and the face's tile size stays.
    ok("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}, {"sku", "whatever"}});
    EXPECT_EQ(region("floor", 0).skuSlots, std::vector<std::string>{"whatever"});
    EXPECT_EQ(region("floor", 0).params.tileL, 600.0);

    useCatalog();
    // With both an article and `empty` given, the article decides. Its size comes from the
    // catalogue this time: 400 × 200 in place of the 600 long tile above.
    ok("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}, {"sku", "S"}, {"empty", true}});
    EXPECT_EQ(region("floor", 1).skuSlots, std::vector<std::string>{"S"});
    EXPECT_EQ(region("floor", 1).params.tileL, 400.0);
    EXPECT_EQ(region("floor", 1).params.tileW, 200.0);
    // The outline is the one accepted just before, so the refusal can only come from the article.
    for (const char* sku : {"X", "G"}) {
        expectRefused("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}, {"sku", sku}}, "sku",
                      std::string("плитка «") + sku + "» не найдена в каталоге");
    }
}

TEST_F(RegionTools, NamesAreMadeUniqueOnTheFace)
{
    tile("floor");
    const json square = rectJson(0, 0, 500, 500);
    // The same outline three times over is accepted: regions may overlap, and only the names have
    // to differ. The suffix starts at 2, as the first region keeps the plain name.
    for (int i = 0; i < 3; ++i) ok("region.add", {{"surface", "floor"}, {"polygon", square}, {"name", "Пояс"}});
    EXPECT_EQ(names("floor"), (std::vector<std::string>{"Пояс", "Пояс 2", "Пояс 3"}));

    // A default name takes the number of regions plus one and then goes through the same suffix
    // rule. With "Область 3" already there, the unnamed region becomes "Область 2"; the next would
    // be "Область 3", which is taken, so it ends as "Область 3 2". An empty name counts as none.
    tile("wall:1");
    ok("region.add", {{"surface", "wall:1"}, {"polygon", square}, {"name", "Область 3"}});
    ok("region.add", {{"surface", "wall:1"}, {"polygon", square}});
    ok("region.add", {{"surface", "wall:1"}, {"polygon", square}, {"name", ""}});
    EXPECT_EQ(names("wall:1"), (std::vector<std::string>{"Область 3", "Область 2", "Область 3 2"}));
}

TEST_F(RegionTools, OutlinesThatAreTooSmallOrOffTheFaceAreRefused)
{
    tile("floor");
    // This outline is 10 × 9.9, an area of 99, and lies on the floor, so its size is the only
    // reason to refuse it. The next one is large enough but starts at x = 3100, beyond the floor.
    expectRefused("region.add", {{"surface", "floor"}, {"polygon", rectJson(100, 100, 10, 9.9)}}, "polygon",
                  "контур области слишком мал");
    expectRefused("region.add", {{"surface", "floor"}, {"polygon", rectJson(3100, 0, 500, 500)}}, "polygon",
                  "область не пересекает грань «Пол»");
    // Half outside is accepted and kept whole, turned counter-clockwise.
    ok("region.add", {{"surface", "floor"}, {"polygon", json::array({{-500, 0}, {-500, 800}, {500, 800}, {500, 0}})}});
    // The corners were given clockwise, with a signed area of -800000, so the tool has to reverse
    // them. The part at negative x stays: the outline is not cut to the face.
    EXPECT_EQ(region("floor", 0).polygon, geom::ccw({{-500, 0}, {-500, 800}, {500, 800}, {500, 0}}));
    EXPECT_GT(geom::signedArea(region("floor", 0).polygon), 0.0);

    // The face's holes count: an outline inside a door meets no part of the wall.
    model::Opening door;
    door.id = "d";
    door.wall = 0;
    door.x = 1000;
    door.w = 800;
    door.h = 2000;
    room().openings.push_back(door);
    tile("wall:0");
    model::Surface wall;
    for (const model::Surface& face : model::surfacesOf(room()))
        if (face.key == "wall:0") wall = face;
    // The check must stop the test, since the first hole is read next. It also catches a search
    // that found no face and left `wall` at its defaults.
    ASSERT_EQ(wall.holes.size(), 1u);
    // The outline is built from the hole as the face reports it, not from the door's own numbers.
    // It keeps 10 clear at the left, right and bottom: an 800 wide hole gives an outline 780 wide,
    // and 500 of height stays well below the door's 2000.
    const geom::Box hole = geom::bounds(wall.holes[0]);
    expectRefused("region.add",
                  {{"surface", "wall:0"},
                   {"polygon", rectJson(hole.minX + 10, hole.minY + 10, hole.maxX - hole.minX - 20, 500)}},
                  "polygon", "область не пересекает грань «" + wall.name + "»");
}

TEST_F(RegionTools, EditChangesTheGivenFieldsWithUndo)
{
    tile("floor");
    ok("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}, {"name", "Ковёр"}});
    // Taken after the region is added, so that undo has to bring back the unedited region and not
    // the bare tiled face.
    const model::Project before = project;
    useCatalog();
    ok("region.edit", {{"surface", "floor"}, {"region", "Ковёр"}, {"sku", "S"}, {"pattern", "herringbone"},
                       {"angle", 30}, {"joint", 1.5}, {"origin", {10, 20}},
                       // Any outline is taken here, even a tiny one off the face.
                       {"polygon", json::array({{5000, 5000}, {5000, 5001}, {5001, 5000}})},
                       {"name", "  Пояс  "}});
    // The label carries the new name, already trimmed, although the call found the region by its
    // old one.
    EXPECT_EQ(history.undoLabel(), "Область «Пояс»");
    const model::Region& edited = region("floor", 0);
    EXPECT_EQ(edited.name, "Пояс");
    EXPECT_EQ(edited.skuSlots, std::vector<std::string>{"S"});
    EXPECT_EQ(edited.params.tileL, 400.0);
    EXPECT_EQ(edited.params.patternId, "herringbone");
    EXPECT_EQ(edited.params.angle, 30.0);
    EXPECT_EQ(edited.params.joint, 1.5);
    EXPECT_EQ(edited.params.origin, (geom::Vec2{10, 20}));
    EXPECT_FALSE(edited.autoStart);
    // These corners are clockwise too and enclose an area of only 0.5. Editing turns them
    // counter-clockwise like adding does, but sets no lower limit on size.
    EXPECT_EQ(edited.polygon, geom::ccw({{5000, 5000}, {5000, 5001}, {5001, 5000}}));
    expectUndoRedo(before);

    // An origin with autoStart true is stored and the start stays automatic.
    ok("region.edit", {{"surface", "floor"}, {"region", "Пояс"}, {"origin", {1, 2}}, {"autoStart", true}});
    EXPECT_EQ(region("floor", 0).params.origin, (geom::Vec2{1, 2}));
    EXPECT_TRUE(region("floor", 0).autoStart);
    expectRefused("region.edit", {{"surface", "floor"}, {"region", "Пояс"}, {"sku", "G"}}, "sku",
                  "плитка «G» не найдена в каталоге");
}

TEST_F(RegionTools, RenamingKeepsNamesUniqueAndNeverEmpty)
{
    tile("floor");
    for (const char* name : {"Пояс", "Ковёр"})
        ok("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}, {"name", name}});
    // Every run of the fixture seeds ids alike: give the two regions ids of their own.
    finish("floor").regions[0].id = "a";
    // With distinct ids, the last edit below can pick the first region by "a" at a moment when
    // both carry the same name.
    finish("floor").regions[1].id = "b";
    // Spaces are trimmed before the check, so a name of spaces alone counts as empty and is
    // refused, where `region.add` would make up a name.
    expectRefused("region.edit", {{"surface", "floor"}, {"region", "Ковёр"}, {"name", "   "}}, "name",
                  "у области должно быть имя — по нему её находят на чертежах");
    // Trimmed, this is the region's own name. The region must be left out of the search for
    // clashes, or it would become "Ковёр 2".
    ok("region.edit", {{"surface", "floor"}, {"region", "Ковёр"}, {"name", " Ковёр"}});
    EXPECT_EQ(names("floor"), (std::vector<std::string>{"Пояс", "Ковёр"}));
    ok("region.edit", {{"surface", "floor"}, {"region", "Ковёр"}, {"name", "Пояс"}});
    EXPECT_EQ(names("floor"), (std::vector<std::string>{"Пояс", "Пояс 2"}));
    // A region keeps its own name even when another region took the same one meanwhile.
    finish("floor").regions[1].name = "Пояс";
    ok("region.edit", {{"surface", "floor"}, {"region", "a"}, {"name", "Пояс"}});
    EXPECT_EQ(names("floor"), (std::vector<std::string>{"Пояс", "Пояс"}));
}

TEST_F(RegionTools, ADuplicateNameEditsTheLaterRegionAndRemovesBoth)
{
    tile("floor");
    for (int i = 0; i < 3; ++i) ok("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}});
    // The tools keep names apart, so the double has to be written into the finish directly.
    finish("floor").regions[0].name = "Двойник";
    finish("floor").regions[1].name = "Двойник";
    // A name shared by two regions picks the later one for an edit, index 1 here, while removal
    // below takes both in one call. Code that looks regions up by name has to keep the two cases
    // apart.
    ok("region.edit", {{"surface", "floor"}, {"region", "Двойник"}, {"angle", 10}});
    EXPECT_EQ(region("floor", 0).params.angle, 45.0);
    EXPECT_EQ(region("floor", 1).params.angle, 10.0);

    // One undo has to bring both regions back, as they went in a single call.
    const model::Project before = project;
    ok("region.remove", {{"surface", "floor"}, {"region", "Двойник"}});
    EXPECT_EQ(history.undoLabel(), "Удалить область — Пол");
    EXPECT_EQ(names("floor"), std::vector<std::string>{"Область 3"});
    expectUndoRedo(before);
}

TEST_F(RegionTools, CustomPatternsBringTheirSlotsAndJoint)
{
    const layout::Pattern& triple = threeSlotPattern();
    useCatalog();
    tile("floor");
    ok("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}, {"pattern", triple.id}});
    const model::Region& made = region("floor", 0);
    // The pattern fills three slots where the face has one, and its joint of 1.5 replaces the
    // face's 3. The origin follows that joint: 0 - 1.5 / 2 = -0.75.
    EXPECT_EQ(made.skuSlots, (std::vector<std::string>{"T", "B", "T"}));
    EXPECT_EQ(made.params.joint, 1.5);
    EXPECT_EQ(made.params.origin, (geom::Vec2{-0.75, -0.75}));

    // A new article changes only the first slot of a custom pattern.
    ok("region.edit", {{"surface", "floor"}, {"region", made.id}, {"sku", "S"}});
    EXPECT_EQ(region("floor", 0).skuSlots, (std::vector<std::string>{"S", "B", "T"}));
    // The length stays 600 although the catalogue has "S" at 400: under a custom pattern the
    // article does not set the region's tile size.
    EXPECT_EQ(region("floor", 0).params.tileL, 600.0);
    // Under a built-in pattern the article replaces every slot and brings its size.
    ok("region.edit", {{"surface", "floor"}, {"region", made.id}, {"pattern", "straight"}});
    // The switch to a built-in pattern comes first, in a call of its own, so the article is then
    // handled by the built-in rule.
    ok("region.edit", {{"surface", "floor"}, {"region", made.id}, {"sku", "S"}});
    EXPECT_EQ(region("floor", 0).skuSlots, std::vector<std::string>{"S"});
    EXPECT_EQ(region("floor", 0).params.tileL, 400.0);
}

TEST_F(RegionTools, UnknownFacesRegionsAndPatternsAreRefused)
{
    // The bare floor is reported before the unknown region, so the error points at `surface`. Once
    // the floor is tiled, the same call fails on `region`.
    expectRefused("region.edit", {{"surface", "floor"}, {"region", "x"}}, "surface",
                  "на грани «Пол» нет плитки — сначала положите плитку");
    expectRefused("region.remove", {{"surface", "wall:9"}, {"region", "x"}}, "surface",
                  "у помещения «Ванная» нет грани «wall:9»");
    tile("floor");
    expectRefused("region.edit", {{"surface", "floor"}, {"region", "x"}}, "region", "область «x» не найдена на грани");
    expectRefused("region.remove", {{"surface", "floor"}, {"region", "x"}}, "region", "область «x» не найдена");
    // Run directly, as only the place of the error is checked and not its wording.
    const api::ScriptResult result =
        run("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}, {"pattern", "nope"}});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.where, "calls[0].params.pattern");
}

TEST_F(RegionTools, RemovingTheLastRegionDropsTheFinishItMadeOnAFloorOnly)
{
    // The same steps run on a floor and on a wall, because only the floor loses the finish made
    // for its regions.
    for (const char* key : {"floor", "wall:2"}) {
        const json added = ok("region.add", {{"surface", key}, {"polygon", rectJson(0, 0, 500, 500)}, {"empty", true}});
        ok("region.add", {{"surface", key}, {"polygon", rectJson(0, 0, 500, 500)}, {"empty", true}});
        // The second region goes first, so the finish must survive on both faces while one region
        // is left.
        ok("region.remove", {{"surface", key}, {"region", "Область 2"}});
        EXPECT_TRUE(room().finishes.contains(key)) << key;
        const model::Project before = project;
        ok("region.remove", {{"surface", key}, {"region", added["regionId"]}});
        // Expected false for "floor" and true for "wall:2". The key is made a `std::string`
        // because comparing two `const char*` would compare addresses.
        EXPECT_EQ(room().finishes.contains(key), std::string(key) != "floor") << key;
        expectUndoRedo(before);
    }
    EXPECT_TRUE(finish("wall:2").regions.empty());
    // A floor with its own tile keeps its finish.
    tile("floor");
    // The tile was laid on the face itself, so removing the last region must not take the finish
    // along with it.
    ok("region.add", {{"surface", "floor"}, {"polygon", rectJson(0, 0, 500, 500)}});
    ok("region.remove", {{"surface", "floor"}, {"region", "Область 1"}});
    EXPECT_EQ(finish("floor").skuSlots, std::vector<std::string>{"T"});
}

}  // namespace
}  // namespace qor::cmd::testing
