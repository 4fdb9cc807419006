/*
 * Applies the tile, material and scheme brushes to hand-made targets and checks the answer, which
 * is either a list of tool calls with a label or an empty list with a message for the user. The
 * first four tests compare the calls as data; the last one passes them to the script runner and
 * reads the finishes back from the project. The fixture builds a new project and catalog for each
 * test, while the user-drawn scheme is installed once and shared by the tests that need it.
 */
#include <gtest/gtest.h>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "desktop/interact/brush_calls.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/room.h"

namespace qor::desktop {
namespace {

using nlohmann::json;

/// A 3000 × 2000 room "r" whose wall 0 and floor carry tile "T" (the floor also in region "rg"); tiles
/// "T" and "U", a grout "G" and a paint.
struct BrushCallsTest : ::testing::Test {
    model::Project project;
    model::Catalog catalog;

    BrushCallsTest()
    {
        model::Room room = model::rectRoom("Ванная", 3000, 2000, 2700);
        room.id = "r";
        // Only wall 0 gets a finish here, so wall:1 serves as the bare wall in the tests below.
        room.finishes["wall:0"].skuSlots = {"T"};
        room.finishes["floor"].skuSlots = {"T"};
        model::Region region;
        region.id = "rg";
        region.polygon = geom::rect(100, 100, 500, 500);
        region.skuSlots = {"T"};
        room.finishes["floor"].regions = {region};
        project.rooms = {room};
        for (const char* id : {"T", "U", "G"}) {
            model::Sku sku;
            sku.id = id;
            sku.name = std::string("Плитка ") + id;
            sku.size = {300, 200};
            catalog.skus[id] = sku;
        }
        // G has a size like the tiles and differs in kind, so refusing it shows that the brush
        // checks the kind and not just that the id exists.
        catalog.skus["G"].kind = "grout";
        catalog.materials["paint"].id = "paint";
    }

    // Looks the room up on each call, so after a script has run it gives the room as the project
    // holds it then.
    const model::Room& room() const { return project.rooms.front(); }
};

// A target is room, face key, region, list of faces and label. The label made here, such as
// "wall:0 · 1,00 м²", comes back word for word in the expected call labels.
BrushTarget brushCallsFace(const std::string& key) { return {"r", key, {}, {}, key + " · 1,00 м²"}; }

// Reduces the calls to their tool names in order, for checks where the sequence matters and the
// parameters are compared separately or not at all.
std::vector<std::string> toolsOf(const BrushCalls& out)
{
    std::vector<std::string> tools;
    for (const cmd::api::Call& call : out.calls) tools.push_back(call.tool);
    return tools;
}

/// A user-drawn scheme of one 200 × 100 tile, installed once.
const layout::Pattern& customScheme()
{
    // The lambda runs on first use only, so every test that asks sees the same pattern id.
    static const layout::Pattern pattern = [] {
        const std::vector<layout::DrawnTile> tiles{{0, geom::rect(0, 0, 200, 100)}};
        geom::Vec2 a;
        geom::Vec2 b;
        // Fills a and b, which the build below takes as its bounds; both calls get the same 2.0.
        layout::editorPiecesBounds(tiles, 2.0, 0.0, 0.0, a, b);
        layout::Pattern built = layout::buildCustomPattern("Одна", 2.0, a, b, tiles, {}, {});
        std::string error;
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // lambda must return a pattern.
        EXPECT_TRUE(layout::installPattern(built, &error)) << error;
        return built;
    }();
    return pattern;
}

// A refusal is an empty call list plus a message, so both are checked for each row. The rows go
// from a target that names no face, through an unknown room and an unusable sku, to targets that
// already carry the tile.
TEST_F(BrushCallsTest, TileBrushRefusals)
{
    struct Case {
        BrushTarget target;
        std::string sku;
        std::string message;
    };
    // Both listed faces carry T already, so the zone as a whole has nothing left to change.
    const BrushTarget zone{"r", "shower:z", {}, {"wall:0", "floor"}, "Зона"};
    for (const Case& c : std::vector<Case>{{{"", "wall:0", {}, {}, ""}, "U", "Наведите на поверхность и щёлкните"},
                                           {{"r", "", {}, {}, ""}, "U", "Наведите на поверхность и щёлкните"},
                                           {{"x", "wall:0", {}, {}, ""}, "U", "Помещение не найдено"},
                                           {brushCallsFace("wall:1"), "G", "Выберите плитку в каталоге"},
                                           {brushCallsFace("wall:1"), "none", "Выберите плитку в каталоге"},
                                           {brushCallsFace("wall:0"), "T", "На этой грани уже лежит эта плитка"},
                                           {zone, "T", "На зоне уже лежит эта плитка"},
                                           {{"r", "floor", "rg", {}, "Область"}, "T",
                                            "На этой области уже лежит эта плитка"}}) {
        // The last argument asks for all walls. It is false here, since with true the wall:0 row
        // would give calls instead of a refusal, as TileBrushCalls shows.
        const BrushCalls out = applyTileBrush(project, catalog, c.target, c.sku, false);
        EXPECT_TRUE(out.calls.empty()) << c.message;
        EXPECT_EQ(out.message, c.message);
    }
}

TEST_F(BrushCallsTest, TileBrushCalls)
{
    // Of the three faces only wall:1 lacks T, so one call remains. The all-walls flag is set as
    // well and adds nothing, because the target is a zone.
    const BrushTarget target{"r", "shower:z", {}, {"wall:0", "wall:1", "floor"}, "Зона"};
    const BrushCalls zone = applyTileBrush(project, catalog, target, "T", true);
    ASSERT_EQ(zone.calls.size(), 1u);
    EXPECT_EQ(zone.calls[0].params, (json{{"room", "r"}, {"surface", "wall:1"}, {"sku", "T"}}));
    // The label shows the sku's name from the catalog, "Плитка T", and not the bare id.
    EXPECT_EQ(zone.label, "Кисть «Плитка T» → Зона");
    EXPECT_EQ(zone.target, "Зона");

    // A region is changed through its own tool, with the region id beside the face key.
    const BrushCalls region = applyTileBrush(project, catalog, {"r", "floor", "rg", {}, "Область"}, "U", false);
    ASSERT_EQ(region.calls.size(), 1u);
    EXPECT_EQ(region.calls[0].tool, "region.edit");
    EXPECT_EQ(region.calls[0].params, (json{{"room", "r"}, {"surface", "floor"}, {"region", "rg"}, {"sku", "U"}}));

    // Shift on the wall that already has the tile still lays it and carries it to every wall.
    const BrushCalls walls = applyTileBrush(project, catalog, brushCallsFace("wall:0"), "T", true);
    // The order matters: the second call copies from wall:0, so the tile has to be laid there
    // first.
    EXPECT_EQ(toolsOf(walls), (std::vector<std::string>{"surface.setTile", "finish.applyToWalls"}));
    EXPECT_EQ(walls.calls[1].params,
              (json{{"room", "r"}, {"from", "wall:0"}, {"all", true}, {"continueSeams", true}}));
    EXPECT_EQ(walls.label, "Кисть «Плитка T» → wall:0 · 1,00 м² и все стены помещения");
    // The floor is not a wall, so the flag adds no second call.
    EXPECT_EQ(toolsOf(applyTileBrush(project, catalog, brushCallsFace("floor"), "U", true)),
              (std::vector<std::string>{"surface.setTile"}));
}

TEST_F(BrushCallsTest, MaterialBrush)
{
    // An unknown room gets the general hint here, whereas the tile brush has a separate message
    // for it.
    EXPECT_EQ(applyMaterialBrush(project, {"x", "wall:0", {}, {}, ""}, {"m", ""}).message,
              "Наведите на изделие или поверхность и щёлкните");
    EXPECT_EQ(applyMaterialBrush(project, {"r", "floor", "rg", {}, ""}, {"m", ""}).message,
              "Область грани берёт только плитку — красьте грань целиком");

    // The fixture adds no object o1, and the call is built all the same: the id is what follows
    // "object:" in the key. An empty colour leaves "color" out of the parameters.
    const BrushCalls product = applyMaterialBrush(project, {"r", "object:o1", {}, {}, "Ванна"}, {"m", ""});
    ASSERT_EQ(product.calls.size(), 1u);
    EXPECT_EQ(product.calls[0].tool, "object.setMaterial");
    EXPECT_EQ(product.calls[0].params, (json{{"room", "r"}, {"object", "o1"}, {"material", "m"}}));
    EXPECT_EQ(product.label, "Кисть материала → Ванна");

    // A zone gives one call per listed face, in list order, and a colour that is set goes into
    // each of them.
    const BrushCalls zone = applyMaterialBrush(project, {"r", "solid:b:*", {}, {"solid:b:top", "solid:b:side:0"}, ""},
                                               {"m", "#A0B0C0"});
    EXPECT_EQ(toolsOf(zone), (std::vector<std::string>{"surface.setMaterial", "surface.setMaterial"}));
    EXPECT_EQ(zone.calls[1].params,
              (json{{"room", "r"}, {"surface", "solid:b:side:0"}, {"material", "m"}, {"color", "#A0B0C0"}}));
}

TEST_F(BrushCallsTest, SchemeBrush)
{
    EXPECT_EQ(applySchemeBrush(project, brushCallsFace("wall:0"), "no-such-scheme", false).message,
              "Схема «no-such-scheme» не найдена — откройте её в окне «Своя раскладка»");
    EXPECT_EQ(applySchemeBrush(project, brushCallsFace("wall:1"), "herringbone", false).message,
              "Сначала положите плитку — схема ляжет поверх неё");
    // The fixture sets no pattern on wall:0, so "straight" is what a finish has by default.
    EXPECT_EQ(applySchemeBrush(project, brushCallsFace("wall:0"), "straight", false).message,
              "На этой грани уже лежит эта схема");
    project.rooms.front().finishes["floor"].regions.front().params.patternId = "herringbone";
    EXPECT_EQ(applySchemeBrush(project, {"r", "floor", "rg", {}, ""}, "herringbone", false).message,
              "На этой области уже эта схема");
    // A region id that the face does not have counts as not carrying the scheme, even the default
    // one.
    EXPECT_FALSE(schemeAlreadyOn(room(), {"r", "floor", "none", {}, ""}, "straight"));

    // The region was switched to herringbone above, so "straight" is a real change for it by now.
    const BrushCalls region = applySchemeBrush(project, {"r", "floor", "rg", {}, ""}, "straight", false);
    EXPECT_EQ(region.calls.at(0).params,
              (json{{"room", "r"}, {"surface", "floor"}, {"region", "rg"}, {"pattern", "straight"}}));

    // Wall:1 is bare and refuses herringbone above, yet takes the user-drawn scheme. The
    // definition goes first, because the next call refers to the pattern by its id.
    const BrushCalls custom = applySchemeBrush(project, brushCallsFace("wall:1"), customScheme().id, true);
    EXPECT_EQ(toolsOf(custom),
              (std::vector<std::string>{"pattern.define", "layout.setPattern", "finish.applyToWalls"}));
    EXPECT_EQ(custom.calls[0].params.at("pattern").at("id"), customScheme().id);
    EXPECT_EQ(custom.label, "Схема «Одна» → wall:1 · 1,00 м² и все стены помещения");

    // All walls apply only to a single wall, never to a zone.
    const BrushTarget zone{"r", "shower:z", {}, {"wall:0", "wall:1"}, ""};
    // Wall:1 has no tile here either, but as part of a zone it still gets its call.
    EXPECT_EQ(toolsOf(applySchemeBrush(project, zone, "herringbone", true)),
              (std::vector<std::string>{"layout.setPattern", "layout.setPattern"}));
}

TEST_F(BrushCallsTest, CallsRunThroughTheTools)
{
    cmd::History history(50);
    cmd::api::Context context;
    context.catalog = &catalog;
    // The ASSERT leaves only this lambda, so after a failure the later steps of the test still
    // run.
    const auto run = [&](const BrushCalls& out) {
        ASSERT_FALSE(out.calls.empty()) << out.message;
        const cmd::api::ScriptResult result =
            cmd::api::runScript(project, history, {out.label, 0, out.calls}, context, cmd::api::defaultRegistry());
        EXPECT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
    };
    // The steps share one project and build on each other. Wall:0 starts with T, so finding U
    // there shows that the copy replaces a tile already laid.
    run(applyTileBrush(project, catalog, brushCallsFace("wall:1"), "U", true));
    for (const char* key : {"wall:0", "wall:1", "wall:2", "wall:3"})
        EXPECT_EQ(room().finishes.at(key).skuSlots.at(0), "U") << key;
    // The region still holds T after the walls were changed; otherwise the brush would refuse and
    // run would fail on the empty list.
    run(applyTileBrush(project, catalog, {"r", "floor", "rg", {}, ""}, "U", false));
    EXPECT_EQ(room().finishes.at("floor").regions.at(0).skuSlots.at(0), "U");
    run(applySchemeBrush(project, brushCallsFace("floor"), customScheme().id, false));
    EXPECT_EQ(room().finishes.at("floor").params.patternId, customScheme().id);
    // Wall:2 got tile U in the first step, so the paint goes onto a tiled wall.
    run(applyMaterialBrush(project, brushCallsFace("wall:2"), {"paint", "#102030"}));
    EXPECT_EQ(room().finishes.at("wall:2").material, "paint");
}

}  // namespace
}  // namespace qor::desktop
