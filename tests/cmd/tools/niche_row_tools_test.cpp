/*
 * Runs the commands niche.row and niche.fitSeams as scripts against a small room and compares
 * refusals, results and the changed room with expected values. The fixture registers both commands
 * and SetUp adds the room, so a test starts from one niche and puts in finishes or more niches by
 * hand before its run. The commands, those direct edits and the undo history work on the same
 * project. Fitting to seams also needs the catalogue to be set in the context first.
 */
#include "cmd/tools/niche_row_tools.h"

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "surface/niche_faces.h"
#include "surface/niche_fitting.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// The height span is fixed at y 900 to 1300, so two of these niches on one wall clash by their x
// ranges alone. Callers that need another wall or a box change the fields afterwards.
model::Niche wallNiche(std::string id, std::string name, double x, double w)
{
    model::Niche n;
    n.id = std::move(id);
    n.name = std::move(name);
    n.wall = 0;
    n.x = x;
    n.y = 900;
    n.w = w;
    n.h = 400;
    return n;
}

/// A finish of square tiles of the side, joint 2, laid from the face's origin; "own" articles
/// tell finishes apart.
model::SurfaceFinish squares(double side, const char* sku = nullptr)
{
    model::SurfaceFinish finish;
    // Without an article the slots keep their default; a std::string must not be built from a null
    // pointer.
    if (sku) finish.skuSlots = {sku};
    finish.params.tileL = side;
    finish.params.tileW = side;
    finish.params.joint = 2;
    // The nonzero origin and the false autoStart tell a copied layout apart from one that was
    // started afresh.
    finish.params.origin = {7, 9};
    finish.autoStart = false;
    return finish;
}

/// A 2000 × 1500 room "Ванная" whose wall 0 is 2000 long, with the niche "src" («Полка») at x 100,
/// 400 wide, and a box "B" standing free in the middle.
struct NicheRowTools : ToolFixture {
    // Stays out of the context until a test sets it, so the refusal without a catalogue can be
    // checked. The context holds a pointer to it, so it has to live as long as the fixture.
    model::Catalog catalog;

    NicheRowTools()
    {
        api::detail::addNicheFitSeams(registry);
        api::detail::addNicheRow(registry);
    }
    void SetUp() override
    {
        model::Room r = contourRoom("r", "Ванная", {{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}});
        r.niches = {wallNiche("src", "Полка", 100, 400)};
        model::Solid box;
        box.id = "B";
        box.footprint = {{800, 600}, {1400, 600}, {1400, 900}, {800, 900}};
        r.solids = {box};
        project.rooms.push_back(std::move(r));
    }
    model::Room& room() { return project.rooms.front(); }
    // Looked up anew on each call, because a push_back may move the niches and leave a stored
    // reference dangling. It relies on "src" staying first.
    model::Niche& source() { return room().niches.front(); }
};

TEST_F(NicheRowTools, RowRefusals)
{
    struct Case {
        json params;
        const char* where;
        const char* message;
    };
    // With step 500 the fourth niche ends at 100 + 3 × 500 + 400 = 2000 and a fifth would end at
    // 2500, hence 4 of 5. A count of 31 could not fit either, but the limit of 30 is what must be
    // reported.
    const std::vector<Case> cases{
        {{{"niche", "нет"}, {"count", 2}, {"step", 500}}, "niche", "ниша «нет» не найдена"},
        {{{"niche", "src"}, {"count", 1}, {"step", 500}}, "count", "ряд из одной ниши — это сама ниша"},
        {{{"niche", "src"}, {"count", 3}, {"step", 405}}, "count",
         "Шаг 405 мм меньше ширины ниши 400 мм — ниши налезут друг на друга"},
        {{{"niche", "src"}, {"count", 5}, {"step", 500}}, "count", "В ряду помещается 4 из 5 ниш — стена 2000 мм"},
        {{{"niche", "src"}, {"count", 31}, {"step", 500}}, "count", "значение 31 должно быть не больше 30"},
        {{{"niche", "src"}, {"count", 2}, {"step", 0}}, "step", "значение 0 мм должно быть больше 0 мм"},
    };
    for (const Case& c : cases) expectRefused("niche.row", c.params, c.where, c.message);
}

// A copy of the row that would land on another niche of the wall is refused with the pair named, as
// a niche added there is; a row that passes beside it is made.
TEST_F(NicheRowTools, RowOverAnotherNicheOfTheWallIsRefused)
{
    // This niche takes x 1150 to 1450. At step 500 the copies start at 600 and 1100, and the
    // second one, ending at 1500, hits it; at step 600 the single copy ends at 1100, 50 short of
    // it.
    room().niches.push_back(wallNiche("mid", "Середина", 1150, 300));
    expectRefused("niche.row", {{"niche", "src"}, {"count", 3}, {"step", 500}}, "count",
                  "Ниша «Середина» и Ниша «Ниша 3» на стене 1 пересекаются — разведите их");
    // The first copy alone would have fitted, yet it is not kept: a row is made whole or not at
    // all.
    EXPECT_EQ(room().niches.size(), 2u);
    ASSERT_TRUE(run("niche.row", {{"niche", "src"}, {"count", 2}, {"step", 600}}).ok);
    EXPECT_EQ(room().niches.size(), 3u);
}

TEST_F(NicheRowTools, RowStepsUpToTheEndOfTheWall)
{
    // 100 + 3 × 500 + 400 = 2000 ends exactly at the wall's end; a step of width + 10 is enough.
    for (const auto& [count, step] : std::vector<std::pair<int, double>>{{4, 500}, {3, 410}}) {
        ASSERT_TRUE(run("niche.row", {{"niche", "src"}, {"count", count}, {"step", step}}).ok) << count;
        ASSERT_EQ(room().niches.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(room().niches.back().x, 100 + (count - 1) * step);
        // One undo has to take back the entire row, or the next case would not start from the
        // source alone and its size check would fail.
        ASSERT_TRUE(history.undo(project));
    }
}

TEST_F(NicheRowTools, RowCopiesTheNicheAndItsFaceFinishes)
{
    // Its x 1500 to 1800 overlaps the last copy's 1300 to 1700, but on wall 2 it is not in the
    // way. It also shows that copies are appended to the list, which is why copy i sits at index i
    // + 1 below.
    room().niches.push_back(wallNiche("other", "", 1500, 300));
    room().niches.back().wall = 2;
    source().shelves = 2;
    room().finishes["wall:0"] = squares(300, "wall");
    room().finishes["niche:src:back"] = squares(100, "back");
    room().finishes["niche:src:shelf:1:top"] = squares(100, "own");
    const model::Project before = project;

    const api::ScriptResult result = run("niche.row", {{"niche", "Полка"}, {"count", 3}, {"step", 600}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Ряд ниш");
    ASSERT_EQ(room().niches.size(), 4u);
    EXPECT_EQ(room().niches[1].id, "other");
    const json ids = result.calls[0].result.at("nicheIds");
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], "src");
    for (int i = 1; i < 3; ++i) {
        const model::Niche& copy = room().niches[i + 1];
        EXPECT_EQ(ids[i], copy.id);
        EXPECT_NE(copy.id, "src");
        // The number is the place in the row with the source counted as 1, so the first copy is 2.
        EXPECT_EQ(copy.name, "Ниша " + std::to_string(i + 1));
        EXPECT_EQ(copy.x, 100 + 600 * i);
        EXPECT_EQ(copy.shelves, 2);
        EXPECT_TRUE(room().finishes.at("niche:" + copy.id + ":back") == room().finishes.at("niche:src:back"));
        // The shelves of a copy follow the wall, not the source's own shelf finish.
        for (int shelf = 1; shelf <= 2; ++shelf) {
            const model::SurfaceFinish& top = room().finishes.at(model::nicheShelfKey(copy, shelf));
            EXPECT_EQ(top.skuSlots, std::vector<std::string>{"wall"});
            EXPECT_EQ(top.params.origin, (geom::Vec2{0, 0}));
            EXPECT_TRUE(top.autoStart);
        }
    }
    expectUndoRedo(before);
}

TEST_F(NicheRowTools, RowWithoutAWallFinishCopiesTheSourceShelves)
{
    // With no finish under "wall:0" the shelves have no wall to follow, so the copy takes over the
    // source's own shelf finish.
    source().shelves = 1;
    room().finishes["niche:src:shelf:1:top"] = squares(100, "own");
    const api::ScriptResult result = run("niche.row", {{"niche", "src"}, {"count", 2}, {"step", 600}});
    ASSERT_TRUE(result.ok);
    const std::string copyId = result.calls[0].result.at("nicheIds")[1];
    EXPECT_EQ(room().finishes.at("niche:" + copyId + ":shelf:1:top").skuSlots, std::vector<std::string>{"own"});
}

TEST_F(NicheRowTools, FitSeamsNeedsTheCatalogueAndLaidWholeTiles)
{
    expectRefused("niche.fitSeams", {{"niche", "src"}}, "niche", "нет каталога плитки");
    context.catalog = &catalog;
    expectRefused("niche.fitSeams", {{"niche", "Полка"}}, "niche",
                  "На стене нет плитки — подгонять нишу не к чему. Сначала выложите стену");
    expectRefused("niche.fitSeams", {{"niche", "нет"}}, "niche", "ниша «нет» не найдена");

    // A 3000 tile is longer than the 2000 wall, so no tile on it can be whole.
    room().finishes["wall:0"] = squares(3000);
    expectRefused("niche.fitSeams", {{"niche", "src"}}, "niche", "На стене нет целых плиток — швов для подгонки нет");
    // Joints every 40 mm: a niche about 40 mm wide fits from joint to neighbouring joint.
    room().finishes["wall:0"] = squares(38);
    source().w = 40;
    expectRefused("niche.fitSeams", {{"niche", "src"}}, "niche",
                  "После подгонки ниша получилась бы уже 50 мм — задайте размер больше");

    // Side 0 of the box has no finish. The tiles on wall 0 do not count for it, and the refusal
    // speaks of the box's face instead of the wall.
    model::Niche inBox = wallNiche("box", "", 100, 200);
    inBox.wall = -1;
    inBox.solid = "B";
    inBox.side = 0;
    inBox.y = 300;
    inBox.h = 300;
    room().niches.push_back(inBox);
    expectRefused("niche.fitSeams", {{"niche", "box"}}, "niche",
                  "На грани короба нет плитки — подгонять нишу не к чему. Сначала выложите её");
}

TEST_F(NicheRowTools, FitSeamsAppliesTheFittedNiche)
{
    context.catalog = &catalog;
    room().finishes["wall:0"] = squares(298);
    source().x = 130;
    source().w = 560;
    source().shelves = 1;
    // The expected niche is worked out before the command changes the room it depends on.
    // Requiring a change keeps the comparison below from passing on a niche that was left alone.
    const model::NicheFit fit = model::fitNicheToSeams(room(), catalog, source());
    ASSERT_TRUE(fit.ok && fit.changed);
    const model::Project before = project;
    const api::ScriptResult result = run("niche.fitSeams", {{"room", "Ванная"}, {"niche", "src"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Ниша по швам");
    EXPECT_TRUE(result.calls[0].result.empty());
    EXPECT_TRUE(source() == fit.niche);
    EXPECT_EQ(source().shelves, 1);
    expectUndoRedo(before);
}

}  // namespace
}  // namespace qor::cmd::testing
