/*
 * Drives the region.apron and region.border tools on the fixture's bathroom and checks the wall
 * region a call leaves behind. A test puts wall items or a finish straight into the room, runs a
 * call with `ok` or `expectRefused`, then mostly reads the newest region through `lastRegion`.
 * Regions pile up in the wall's finish between calls, so a test that needs a bare or freshly tiled
 * wall resets it first. Expected numbers follow from the 2 mm joint, the cabinets' rectangles and
 * default heights.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/salon_tool_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "geom/polygon.h"
#include "model/niche.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// The salon bathroom with the apron and border tools and a border of 250 × 60, also carded 60 × 250.
struct ApronBorder : SalonToolFixture {
    ApronBorder()
    {
        api::detail::salon_tools::addRegionApron(registry);
        api::detail::salon_tools::addRegionBorder(registry);
        catalog.skus["K"] = testSku("K", 250, 60);
        catalog.skus["KU"] = testSku("KU", 60, 250);
        useCatalog();
    }

    // Puts the item into the room directly, with no tool call and so no undo step. `rect` holds x,
    // y, width and height, so a cabinet's top is rect[1] + rect[3].
    void addItem(model::WallItemKind kind, int wall, std::array<double, 4> rect)
    {
        model::WallItem item;
        item.kind = kind;
        item.wall = wall;
        item.rect = rect;
        room().wallItems.push_back(item);
    }

    /// Tiles wall 1 straight in 600 × 300 from origin 0, 0 with the start pinned, turned by `angle`.
    void tileWall(double angle = 0.0)
    {
        model::SurfaceFinish laid;
        laid.skuSlots = {"T"};
        laid.params.angle = angle;
        laid.autoStart = false;
        room().finishes["wall:0"] = laid;
    }

    // Needs a finish with at least one region, since `back()` of an empty list is undefined. The
    // reference points into the room, so copy the region if it must outlive another call.
    const model::Region& lastRegion(const std::string& key) { return finish(key).regions.back(); }
};

TEST_F(ApronBorder, AnApronWithoutCabinetsCoversTheWholeWallFrom900To1500)
{
    const model::Project before = project;
    const json result = ok("region.apron", {{"wall", "стена 1"}, {"sku", "T"}});
    EXPECT_EQ(history.undoLabel(), "Фартук 900…1500 — стена 1");
    expectUndoRedo(before);
    const model::SurfaceFinish& made = finish("wall:0");
    EXPECT_EQ(made.base, model::FinishBase::Paint);
    ASSERT_EQ(made.regions.size(), 1u);
    const model::Region& apron = made.regions.front();
    EXPECT_EQ(result, json({{"regionId", apron.id}}));
    EXPECT_EQ(apron.name, "Фартук");
    EXPECT_EQ(apron.polygon, geom::rect(0, 900, 3000, 600));
    EXPECT_EQ(apron.skuSlots, std::vector<std::string>{"T"});
    EXPECT_EQ(apron.priority, 100);
    EXPECT_FALSE(apron.autoStart);
    EXPECT_EQ(apron.params.patternId, "straight");
    EXPECT_EQ(apron.params.tileL, 600.0);
    EXPECT_EQ(apron.params.tileW, 300.0);
    // Half a joint left of and below the corner: the bottom row starts whole at 900.
    EXPECT_EQ(apron.params.origin, geom::Vec2(-1, 899));
}

TEST_F(ApronBorder, CabinetsBoundTheApron)
{
    using Kind = model::WallItemKind;
    struct Item {
        Kind kind;
        int wall;
        std::array<double, 4> rect;
    };
    struct Case {
        const char* what;
        std::vector<Item> items;
        std::array<double, 4> apron;  // x0, from, x1, to
    };
    // In the last case the base tops are 850 and 100 + 820 = 920, the wall cabinet bottoms 1450
    // and 1400, and the reach runs from 400 to 1300 + 900 = 2200. The socket would pull the left
    // edge to 0 and the cabinet on wall 1 would lift the bottom to 1000, so neither may count.
    const Case cases[] = {
        {"base and wall cabinet",
         {{Kind::BaseCabinet, 0, {1000, 0, 600, 850}}, {Kind::WallCabinet, 0, {1000, 1400, 600, 700}}},
         {1000, 850, 1600, 1400}},
        {"wall cabinets only", {{Kind::WallCabinet, 0, {200, 1600, 400, 700}}}, {200, 900, 600, 1600}},
        {"base cabinets only", {{Kind::BaseCabinet, 0, {200, 0, 400, 800}}}, {200, 800, 600, 1500}},
        {"highest base top, lowest wall bottom, widest reach",
         {{Kind::BaseCabinet, 0, {1000, 0, 600, 850}},
          {Kind::BaseCabinet, 0, {400, 100, 600, 820}},
          {Kind::WallCabinet, 0, {1300, 1450, 900, 700}},
          {Kind::WallCabinet, 0, {1600, 1400, 300, 700}},
          {Kind::Socket, 0, {0, 1000, 80, 80}},
          {Kind::BaseCabinet, 1, {0, 0, 600, 1000}}},
         {400, 920, 2200, 1400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        room().wallItems.clear();
        for (const Item& item : c.items) addItem(item.kind, item.wall, item.rect);
        const json result = ok("region.apron", {{"wall", 0}, {"sku", "T"}});
        const auto [x0, from, x1, to] = c.apron;
        EXPECT_EQ(lastRegion("wall:0").polygon, geom::rect(x0, from, x1 - x0, to - from));
    }
    EXPECT_EQ(history.undoLabel(), "Фартук 920…1400 — стена 1");

    // Given bounds replace what the cabinets give.
    ok("region.apron", {{"wall", 0}, {"sku", "T"}, {"from", 1000}, {"x1", 1000}, {"name", "Над мойкой"}});
    // The last case's cabinets are still in place and supply x0 = 400 and the top 1400; the call
    // replaces 920 by 1000 and 2200 by 1000, which leaves 600 × 400.
    EXPECT_EQ(lastRegion("wall:0").polygon, geom::rect(400, 1000, 600, 400));
    EXPECT_EQ(lastRegion("wall:0").name, "Над мойкой");
}

// A size refusal names the upper bound, `to` or `x1`, even when the call gave just `from`: 1600
// against the default top 1500 makes a height of -100. Walls count from 0 in the arguments and
// from 1 in the messages, so wall 4 is reported as 5.
TEST_F(ApronBorder, AnApronRefusesAMissingWallAnUnknownTileAndASmallSize)
{
    expectRefused("region.apron", {{"wall", 4}, {"sku", "T"}}, "wall", "нет стены 5");
    expectRefused("region.apron", {{"wall", 0}, {"sku", "G"}}, "sku", "плитка «G» не найдена в каталоге");
    expectRefused("region.apron", {{"wall", 0}, {"sku", "T"}, {"from", 1000}, {"to", 1040}}, "to",
                  "фартук слишком мал: 3000 × 40 мм");
    expectRefused("region.apron", {{"wall", 0}, {"sku", "T"}, {"from", 1600}}, "to",
                  "фартук слишком мал: 3000 × -100 мм");
    expectRefused("region.apron", {{"wall", 0}, {"sku", "T"}, {"x0", 500}, {"x1", 540}}, "x1",
                  "фартук слишком мал: 40 × 600 мм");
    // A curved wall is one face, keyed by one chord of its run (here 14); its other chords are no
    // walls of their own.
    model::Room curved = fixtures::bathroom::planRoom();
    curved.name = "Дуга";
    project.rooms.push_back(curved);
    expectRefused("region.apron", {{"room", "Дуга"}, {"wall", 2}, {"sku", "T"}}, "wall", "нет стены 3");
    ok("region.apron", {{"room", "Дуга"}, {"wall", 14}, {"sku", "T"}});
    EXPECT_EQ(project.rooms.back().finishes.count("wall:14"), 1u);
    project.rooms.pop_back();
    // Exactly 50 either way is enough.
    ok("region.apron", {{"wall", 0}, {"sku", "T"}, {"from", 1000}, {"to", 1050}, {"x0", 500}, {"x1", 550}});
}

// The origin of an automatic layout is resolved for the face, not simply read from the stored
// params. Adding a region has to store that resolved origin as it turns `autoStart` off, or the
// tiles already on the wall would shift.
TEST_F(ApronBorder, AnApronOnATiledWallKeepsItsAutomaticOrigin)
{
    tileWall();
    room().finishes["wall:0"].autoStart = true;
    api::Context withCatalog;
    withCatalog.catalog = &catalog;
    const geom::Vec2 origin = api::detail::salon_tools::resolvedFaceOf(room(), withCatalog, "wall:0")->params.origin;
    ok("region.apron", {{"wall", 0}, {"sku", "S"}});
    EXPECT_FALSE(finish("wall:0").autoStart);
    EXPECT_EQ(finish("wall:0").params.origin, origin);
    EXPECT_EQ(finish("wall:0").base, model::FinishBase::Tile);
    EXPECT_EQ(lastRegion("wall:0").params.tileL, 400.0);
}

TEST_F(ApronBorder, ABorderIsOneRowOfWholeTilesEitherWayRound)
{
    const model::Project before = project;
    const json result = ok("region.border", {{"surface", "wall:0"}, {"sku", "K"}, {"y", 1000}});
    EXPECT_EQ(history.undoLabel(), "Бордюр на высоте 1000 — Стена 1 (3000 мм)");
    expectUndoRedo(before);
    // A copy, because the second call below adds to the same region list.
    const model::Region band = lastRegion("wall:0");
    EXPECT_EQ(result, json({{"regionId", band.id}}));
    EXPECT_EQ(finish("wall:0").base, model::FinishBase::Paint);
    EXPECT_EQ(band.name, "Бордюр");
    // The 60 mm row plus one 2 mm joint makes the band 62 high; half a joint past each end of the
    // wall makes it 3002 wide, starting at -1.
    EXPECT_EQ(band.polygon, geom::rect(-1, 1000, 3002, 62));
    EXPECT_EQ(band.params.tileL, 250.0);
    EXPECT_EQ(band.params.tileW, 60.0);
    EXPECT_EQ(band.params.origin, geom::Vec2(-1, 1000));
    EXPECT_EQ(band.priority, 110);
    EXPECT_FALSE(band.autoStart);

    ok("region.border", {{"surface", "wall:0"}, {"sku", "KU"}, {"y", 1000}, {"name", "Бордюр"}});
    model::Region turned = lastRegion("wall:0");
    EXPECT_EQ(turned.skuSlots, std::vector<std::string>{"KU"});
    // Id and tile are bound to differ. With those evened out, comparing the whole region proves
    // that the 60 × 250 tile is laid as 250 × 60, like the first.
    turned.id = band.id;
    turned.skuSlots = band.skuSlots;
    EXPECT_EQ(turned, band);
}

// 1000 lies 94 from the line at 906 and 208 from the one at 1208, so it goes down; the default
// 1200 goes up by 8. A painted wall has no rows and a turned layout no level row lines, so there
// the height stays as given.
TEST_F(ApronBorder, ABorderSnapsToTheNearestRowLineOfAStraightTile)
{
    struct Case {
        const char* what;
        bool tiled;
        double angle;
        json args;
        double y;
    };
    // Rows of 300 + 2 from 0: lines at 906 and 1208.
    const Case cases[] = {
        {"painted wall", false, 0, {{"y", 1000}}, 1000},
        {"tiled", true, 0, {{"y", 1000}}, 906},
        {"default height", true, 0, json::object(), 1208},
        {"painted default height", false, 0, json::object(), 1200},
        {"snap off", true, 0, {{"y", 1000}, {"snap", false}}, 1000},
        {"turned layout", true, 45, {{"y", 1000}}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the tiles and border of the previous case; a painted case then runs on a wall
        // with no finish at all.
        room().finishes.erase("wall:0");
        if (c.tiled) tileWall(c.angle);
        json args = c.args;
        args["surface"] = "wall:0";
        args["sku"] = "K";
        ok("region.border", args);
        EXPECT_EQ(lastRegion("wall:0").polygon.front().y, c.y);
    }
    expectRefused("region.border", {{"surface", "wall:0"}, {"sku", "T9"}}, "sku", "плитка «T9» не найдена в каталоге");
}

}  // namespace
}  // namespace qor::cmd::testing
