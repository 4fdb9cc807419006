/*
 * Checks block.insert, which copies a block's objects and niches onto a wall, taking the block
 * from the library behind `context.blocks` or from JSON in the call. The fixture points the
 * context at its own `library` vector, so a test can simply assign to it before a call. Positions
 * along a wall start at its left end as seen from inside, which on wall 0 means running against x.
 */
#include <exception>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/object_tools.h"
#include "cmd/tools/tool_fixture.h"
#include "model/block.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

model::Block block(std::string id, std::string name, double width = 1000)
{
    model::Block b;
    b.id = std::move(id);
    b.name = std::move(name);
    b.width = width;
    model::Object o;
    o.id = "o";
    o.asset = "lamp";
    // The object sits at mid-width, so its place in the room shows where the block landed: on wall
    // 0 that is x = 3000 − along − width / 2.
    o.pos = {width / 2, 0, 0};
    b.objects.push_back(o);
    return b;
}

/// A 3000 × 2000 room; wall 0 runs along y = 0 with its left end seen from inside at x = 3000.
struct BlockInsert : ToolFixture {
    std::vector<model::Block> library;

    BlockInsert()
    {
        api::detail::builtin_tools::registerObjectTools(registry);
        project.rooms.push_back(contourRoom("r", "Комната", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
        context.blocks = &library;
    }

    std::vector<model::Object>& objects() { return project.rooms[0].objects; }
};

TEST_F(BlockInsert, LibraryBlockGoesAgainstTheWallAndUndoes)
{
    library = {block("b1", "Короб")};
    const api::ScriptResult result = run("block.insert", {{"block", "Короб"}, {"wall", 0}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_TRUE(result.calls[0].result.empty());
    EXPECT_EQ(history.undoLabel(), "Вставить блок «Короб»");
    // along 0: the block starts at the wall's left corner, so its middle is 500 mm from x = 3000.
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_NEAR(objects()[0].pos[0], 2500, 1e-9);
    // A fresh id lets the same block go in more than once without two objects sharing an id.
    EXPECT_NE(objects()[0].id, "o");
    const std::vector<model::Object> placed = objects();

    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(objects().empty());
    ASSERT_TRUE(history.redo(project));
    // Redo has to bring back the very same ids, not draw new ones, or later steps that name these
    // objects would miss them.
    EXPECT_EQ(objects(), placed);
}

TEST_F(BlockInsert, LastLibraryMatchByIdOrNameWins)
{
    // "b1" matches the first block by id and the second by name. An id has no precedence over a
    // name: the later entry wins, here and again below with the roles swapped.
    library = {block("b1", "Короб"), block("b2", "b1"), block("b3", "Ниша")};
    ASSERT_TRUE(run("block.insert", {{"block", "b1"}, {"wall", 0}}).ok);
    EXPECT_EQ(history.undoLabel(), "Вставить блок «b1»");
    library = {block("x", "b1"), block("b1", "Короб")};
    ASSERT_TRUE(run("block.insert", {{"block", "b1"}, {"wall", 0}, {"along", 1000}}).ok);
    EXPECT_EQ(history.undoLabel(), "Вставить блок «Короб»");
}

TEST_F(BlockInsert, BlockDataWinsOverTheLibrary)
{
    json data;
    to_json(data, block("own", "Свой", 3000));
    // No block has the given name, yet the call goes through because `blockData` is used instead.
    // At 3000 wide the block fills wall 0 exactly.
    ASSERT_TRUE(run("block.insert", {{"block", "нет такого"}, {"blockData", data}, {"wall", "стена 1"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Вставить блок «Свой»");

    // The reader's own text follows the prefix.
    std::string reason;
    try {
        model::Block b;
        // Reading the same data directly yields the expected text, so the test doesn't hold a copy
        // of the reader's wording.
        from_json(json{{"name", "x"}}, b);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Guards against the reader accepting the data, which would leave the bare prefix as the
    // expected message.
    ASSERT_FALSE(reason.empty());
    expectRefused("block.insert", {{"blockData", {{"name", "x"}}}, {"wall", 0}}, "blockData",
                  "неверный формат блока: " + reason);
    expectRefused("block.insert", {{"blockData", {{"id", "a"}, {"width", "широкий"}}}, {"wall", 0}}, "blockData",
                  "неверный формат блока: [json.exception.type_error.302] type must be number, but is string");
}

TEST_F(BlockInsert, NotFoundListsTheLibrary)
{
    expectRefused("block.insert", {{"block", "Ниша"}, {"wall", 0}}, "block",
                  "блок «Ниша» не найден в библиотеке; есть: ни одного");
    context.blocks = nullptr;
    expectRefused("block.insert", {{"block", "Ниша"}, {"wall", 0}}, "block",
                  "блок «Ниша» не найден в библиотеке; есть: ни одного");
    context.blocks = &library;
    // The message lists at most twelve names, so fifteen blocks leave three to be counted at its
    // end.
    for (int i = 1; i <= 15; ++i) library.push_back(block("id" + std::to_string(i), "Б" + std::to_string(i)));
    expectRefused("block.insert", {{"block", "Ниша"}, {"wall", 0}}, "block",
                  "блок «Ниша» не найден в библиотеке; есть: «Б1», «Б2», «Б3», «Б4», «Б5», «Б6», «Б7», «Б8», "
                  "«Б9», «Б10», «Б11», «Б12» и ещё 3");
    expectRefused("block.insert", {{"wall", 0}}, "block", "задайте block (из библиотеки) или blockData");
    expectRefused("block.insert", {{"block", "Б1"}, {"wall", 7}}, "wall",
                  "у помещения «Комната» нет стены с номером 7 (с нуля); стен 4");
}

TEST_F(BlockInsert, BlockMustFitTheRestOfTheWall)
{
    library = {block("b1", "Короб")};
    // 2000.001 + 1000 passes the wall's 3000 by a thousandth and is refused. Exactly 2000 fits,
    // and the middle lands at 3000 − 2000 − 500 = 500.
    expectRefused("block.insert", {{"block", "b1"}, {"wall", 0}, {"along", 2000.001}}, "along",
                  "Блок «Короб» шириной 1000 мм не помещается на стене длиной 3000 мм с этого места");
    ASSERT_TRUE(run("block.insert", {{"block", "b1"}, {"wall", 0}, {"along", 2000}}).ok);
    EXPECT_NEAR(objects()[0].pos[0], 500, 1e-9);
}

// A block's niche is held to the rule of a niche added by itself: on a niche of the wall it is
// refused and the room stays as it was; beside it, or on another wall, it goes in.
TEST_F(BlockInsert, ABlocksNicheOnANicheOfTheWallIsRefused)
{
    model::Room& room = project.rooms[0];
    room.wallThickness = {100, 100, 100, 100};
    model::Niche own;
    own.id = "n0";
    own.name = "Своя";
    own.wall = 0;
    own.x = 500;
    own.y = 1000;
    own.w = 400;
    own.h = 400;
    own.depth = 50;
    room.niches.push_back(own);
    model::Block withNiche = block("b1", "Короб");
    // Both niches share the same height band, so x alone decides. The room's own spans 500 to 900,
    // the block's along + 300 to along + 700: at 599 it starts at 899 and overlaps by 1 mm, at 600
    // it starts at 900, merely touches and goes in.
    model::Niche niche = own;
    niche.id = "bn";
    niche.name = "Блока";
    niche.x = 300;
    withNiche.niches.push_back(niche);
    library = {withNiche};
    struct Case {
        int wall;
        double along;
        const char* refusal;  ///< empty when the block goes in
    };
    // The refused cases come first, because the insert at 600 leaves a second niche on wall 0.
    const Case cases[] = {
        {0, 0, "Ниша «Своя» и Ниша «Блока» на стене 1 пересекаются — разведите их"},
        {0, 599, "Ниша «Своя» и Ниша «Блока» на стене 1 пересекаются — разведите их"},
        {0, 600, ""},
        {1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wall) + " @ " + std::to_string(c.along));
        if (*c.refusal) {
            expectRefused("block.insert", {{"block", "b1"}, {"wall", c.wall}, {"along", c.along}}, "along", c.refusal);
            continue;
        }
        const std::size_t before = project.rooms[0].niches.size();
        ASSERT_TRUE(run("block.insert", {{"block", "b1"}, {"wall", c.wall}, {"along", c.along}}).ok);
        EXPECT_EQ(project.rooms[0].niches.size(), before + 1);
    }
}

TEST_F(BlockInsert, NewCollisionsComeAsWarningsWithACatalogue)
{
    model::Catalog products;
    model::Asset lamp;
    lamp.id = "lamp";
    lamp.name = "Лампа";
    lamp.size = {100, 100, 100};
    products.assets["lamp"] = lamp;
    library = {block("b1", "Короб")};
    ASSERT_TRUE(run("block.insert", {{"block", "b1"}, {"wall", 0}}).ok);
    // Without a catalogue the second, overlapping block warns of nothing.
    api::ScriptResult result = run("block.insert", {{"block", "b1"}, {"wall", 0}});
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.calls[0].warnings.empty());
    // Object sizes come from the catalogue, so overlaps can be found from here on.
    context.catalog = &products;
    result = run("block.insert", {{"block", "b1"}, {"wall", 0}});
    ASSERT_TRUE(result.ok);
    // Three lamps now share one spot. The new one meets the two already there, which makes two
    // warnings; the overlap between those two existed before the call and isn't reported.
    EXPECT_EQ(result.calls[0].warnings, (std::vector<std::string>{"Лампа пересекается с «Лампа»",
                                                                  "Лампа пересекается с «Лампа»"}));
}

}  // namespace
}  // namespace qor::cmd::testing
