#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/salon_tool_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// The salon bathroom with the panel tool, panels of 1200 × 600 either way round and a bath of 600
/// high standing 350 mm in front of wall 1, whose centre lies 2000 mm along that wall.
struct InsetPanel : SalonToolFixture {
    InsetPanel()
    {
        api::detail::salon_tools::addInsetPanel(registry);
        model::Sku wide = testSku("P", 1200, 600);
        wide.name = "Пейзаж";
        model::Sku upright = testSku("PU", 600, 1200);
        upright.name = "Пейзаж";
        catalog.skus[wide.id] = wide;
        catalog.skus[upright.id] = upright;
        model::Asset bath;
        bath.id = "bath";
        bath.name = "Ванна";
        bath.size = {1700, 750, 600};
        catalog.assets[bath.id] = bath;
        model::Object placed;
        placed.id = "b1";
        placed.asset = "bath";
        placed.pos = {1000, 350, 0};
        room().objects.push_back(placed);
        useCatalog();
    }

    /// Lays `sku` on the face straight at `angle` from origin 0, 0 with the start pinned.
    void lay(const std::string& key, const std::string& sku, double angle = 0.0, double joint = 2.0)
    {
        model::SurfaceFinish laid;
        laid.skuSlots = {sku};
        laid.params.angle = angle;
        laid.params.joint = joint;
        laid.autoStart = false;
        room().finishes[key] = laid;
    }

    /// Places a panel and returns the box of its outline.
    geom::Box panel(json params)
    {
        if (!params.contains("surface")) params["surface"] = "wall:0";
        if (!params.contains("sku")) params["sku"] = "P";
        ok("inset.panel", std::move(params));
        const std::vector<model::Inset>& insets = finish("wall:0").insets;
        return insets.empty() ? geom::Box{} : geom::bounds(insets.back().polygon);
    }
};

void expectBox(const geom::Box& box, double minX, double minY, double maxX, double maxY)
{
    EXPECT_NEAR(box.minX, minX, 1e-9);
    EXPECT_NEAR(box.minY, minY, 1e-9);
    EXPECT_NEAR(box.maxX, maxX, 1e-9);
    EXPECT_NEAR(box.maxY, maxY, 1e-9);
}

TEST_F(InsetPanel, ACentredPanelLiesLandscapeInTheMiddleOfAPaintedWall)
{
    const model::Project before = project;
    const json result = ok("inset.panel", {{"surface", "стена 1"}, {"sku", "PU"}});
    EXPECT_EQ(history.undoLabel(), "Панно по центру — Стена 1 (3000 мм)");
    expectUndoRedo(before);
    const model::SurfaceFinish& made = finish("wall:0");
    EXPECT_EQ(made.base, model::FinishBase::Paint);
    ASSERT_EQ(made.insets.size(), 1u);
    const model::Inset& inset = made.insets.front();
    EXPECT_EQ(result, json({{"insetId", inset.id}}));
    EXPECT_EQ(inset.kind, model::InsetKind::Decor);
    EXPECT_EQ(inset.name, "Пейзаж");
    EXPECT_EQ(inset.sku, "PU");
    EXPECT_GT(geom::signedArea(inset.polygon), 0.0);
    // The face had no tile, so the default snap finds no seam.
    expectBox(geom::bounds(inset.polygon), 900, 1050, 2100, 1650);
}

TEST_F(InsetPanel, AbovePlacesThePanelOverTheProductsTop)
{
    const model::Project before = project;
    expectBox(panel({{"anchor", "above"}, {"object", "b1"}, {"snap", false}}), 1400, 750, 2600, 1350);
    EXPECT_EQ(history.undoLabel(), "Панно над «Ванна» — Стена 1 (3000 мм)");
    expectUndoRedo(before);

    // A lifted product with a height of its own; the last object of a shared id wins.
    model::Object tall = room().objects.front();
    tall.pos = {1500, 350, 100};
    tall.size = {0, 0, 700};
    room().objects.push_back(tall);
    expectBox(panel({{"anchor", "above"}, {"object", "b1"}, {"gap", 50}, {"snap", false}}), 900, 850, 2100, 1450);

    // On a tiled wall the bottom moves from 800 to the nearest row seam: rows of 300 + 2 from 0, the
    // seam at 906, its tile edge half a joint above.
    lay("wall:0", "T");
    expectBox(panel({{"anchor", "above"}, {"object", "b1"}, {"gap", 0}}), 900, 907, 2100, 1507);
}

TEST_F(InsetPanel, AboveNeedsAProductOfTheCatalogueAndAWall)
{
    model::Object unknown = room().objects.front();
    unknown.id = "x1";
    unknown.asset = "nowhere";
    room().objects.push_back(unknown);
    const json above{{"surface", "wall:0"}, {"sku", "P"}, {"anchor", "above"}};
    expectRefused("inset.panel", above, "object", "укажите изделие, над которым панно");
    json named = above;
    named["object"] = "b9";
    expectRefused("inset.panel", named, "object", "изделие «b9» не найдено");
    named["object"] = "x1";
    expectRefused("inset.panel", named, "object", "изделие «x1» не найдено");
    named["object"] = "b1";
    named["surface"] = "floor";
    expectRefused("inset.panel", named, "surface", "панно над изделием ставится на стену");
    named["sku"] = "G";
    expectRefused("inset.panel", named, "sku", "плитка «G» не найдена в каталоге");
    context.catalog = nullptr;
    expectRefused("inset.panel", {{"surface", "wall:0"}, {"sku", "P"}}, "sku", "плитка «P» не найдена в каталоге");
}

TEST_F(InsetPanel, AGivenBottomSnapsToASeamWithinHalfARow)
{
    struct Case {
        double joint;
        double angle;
        bool snap;
        double y;
        double bottom;
    };
    // Rows are 300 high plus the joint, from 0; a seam's tile edge lies half a joint above its line.
    const Case cases[] = {
        {2, 0, true, 1000, 907},       {2, 0, false, 1000, 1000},
        {2, 45, true, 1000, 1000},     {4, 0, true, 153.5, 306},
        {4, 0, true, 152.5, 152.5},  // the nearest seam, at 306, lies more than 152 + 1 away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "joint " << c.joint << " angle " << c.angle << " y " << c.y);
        lay("wall:0", "T", c.angle, c.joint);
        const geom::Box box = panel({{"y", c.y}, {"snap", c.snap}});
        EXPECT_NEAR(box.minY, c.bottom, 1e-9);
        EXPECT_NEAR(box.minX, 900, 1e-9);
    }
}

TEST_F(InsetPanel, APanelMayReachHalfAMillimetreBeyondTheFace)
{
    // The wall is 2700 high: a 600 high panel from 2100.4 passes its top by 0.4 mm.
    expectBox(panel({{"y", 2100.4}, {"snap", false}}), 900, 2100.4, 2100, 2700.4);
    expectRefused("inset.panel", {{"surface", "wall:0"}, {"sku", "P"}, {"y", 2100.6}, {"snap", false}}, "sku",
                  "панно 1200×600 не помещается на грани «Стена 1 (3000 мм)»");
    // Along the wall: a bath whose centre lies 599.6 mm from the wall's end leaves 0.4 mm over it.
    room().objects.front().pos = {2400.4, 350, 0};
    panel({{"anchor", "above"}, {"object", "b1"}, {"snap", false}});
    room().objects.front().pos = {2400.6, 350, 0};
    expectRefused("inset.panel",
                  {{"surface", "wall:0"}, {"sku", "P"}, {"anchor", "above"}, {"object", "b1"}, {"snap", false}},
                  "sku", "панно 1200×600 не помещается на грани «Стена 1 (3000 мм)»");
}

}  // namespace
}  // namespace qor::cmd::testing
