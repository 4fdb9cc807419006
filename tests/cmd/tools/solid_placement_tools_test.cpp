#include <gtest/gtest.h>

#include "cmd/tools/material_tools.h"
#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// A 3000 × 2000 room "Ванная", 2700 mm high (wall 0 runs from (0, 0) to (3000, 0)), with the solid
/// placement tools registered.
struct SolidPlacement : ToolFixture {
    SolidPlacement()
    {
        api::addSolidAddOnWall(registry);
        api::addSolidTransform(registry);
        project.rooms.push_back(contourRoom("r", "Ванная", geom::rect(0, 0, 3000, 2000)));
    }
    model::Room& room() { return project.rooms.front(); }

    /// Adds a block on the wall; returns it, or null when the call failed.
    const model::Solid* addOnWall(json params)
    {
        const api::ScriptResult result = run("solid.addOnWall", std::move(params));
        if (!result.ok) return nullptr;
        EXPECT_EQ(result.calls[0].result["solidId"], room().solids.back().id);
        return &room().solids.back();
    }

    /// Puts a 600 × 400 box "s1" named "Короб" at (x, y) into the room.
    void putBox(double x, double y)
    {
        model::Solid solid;
        solid.id = "s1";
        solid.name = "Короб";
        solid.hostObject = "o1";
        solid.footprint = geom::rect(x, y, 600, 400);
        room().solids.push_back(solid);
    }
};

TEST_F(SolidPlacement, ABlockSitsAgainstTheWallFromItsLeftCorner)
{
    const model::Project before = project;
    const model::Solid* solid = addOnWall({{"wall", "wall:0"}, {"x", 0}, {"w", 600}, {"depth", 400}, {"h", 1000}});
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->footprint, geom::ccw({{3000, 0}, {2400, 0}, {2400, 400}, {3000, 400}}));
    EXPECT_EQ(solid->kind, model::SolidKind::Box);
    EXPECT_EQ(solid->name, "Короб");
    EXPECT_EQ(solid->height, 1000.0);
    EXPECT_EQ(solid->elevation, 0.0);
    EXPECT_EQ(solid->edgeJoint, model::EdgeJoint::Miter);
    EXPECT_EQ(history.undoLabel(), "Добавить: Короб");

    const model::Project after = project;
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == after);

    // «стена 2» is wall 1, from (3000, 0) up to (3000, 2000); its left end seen from inside is the top.
    solid = addOnWall({{"wall", "стена 2"}, {"x", 100}, {"w", 500}, {"depth", 300}, {"y", 800}, {"h", 200},
                       {"kind", "shelf"}, {"name", "Полка"}, {"finishColor", "ral 9010"}});
    ASSERT_NE(solid, nullptr);
    const geom::Box box = geom::bounds(solid->footprint);
    EXPECT_NEAR(box.minX, 2700, 1e-9);
    EXPECT_NEAR(box.maxX, 3000, 1e-9);
    EXPECT_NEAR(box.minY, 1400, 1e-9);
    EXPECT_NEAR(box.maxY, 1900, 1e-9);
    EXPECT_EQ(solid->name, "Полка");
    EXPECT_EQ(solid->elevation, 800.0);
    EXPECT_EQ(solid->finishColor, "#F7F9EF");
}

TEST_F(SolidPlacement, WidthAndHeightTolerances)
{
    room().contour = geom::rect(0, 0, 2000, 3000);
    const json base{{"wall", 0}, {"x", 1500}, {"depth", 300}, {"h", 1000}};
    for (double w : {500.0, 500.4}) {
        json params = base;
        params["w"] = w;
        EXPECT_NE(addOnWall(params), nullptr) << w;
    }
    json wide = base;
    wide["w"] = 501;
    expectRefused("solid.addOnWall", wide, "w", "блок шириной 501 мм от 1500 мм не помещается в стену 2000 мм");

    const json low{{"wall", 0}, {"x", 0}, {"w", 500}, {"depth", 300}};
    json params = low;
    params.update({{"y", 1500}, {"h", 1200}});
    EXPECT_NE(addOnWall(params), nullptr);
    params["h"] = 1201;
    expectRefused("solid.addOnWall", params, "h", "блок выше помещения: 2701 мм при высоте 2700 мм");
    params.update({{"y", 1500.5}, {"h", 1200}});
    expectRefused("solid.addOnWall", params, "h", "блок выше помещения: 2700,5 мм при высоте 2700 мм");
}

TEST_F(SolidPlacement, WallNumbersAndNamesOfKinds)
{
    expectRefused("solid.addOnWall", {{"wall", "стена 5"}, {"x", 0}, {"w", 500}, {"depth", 300}, {"h", 100}}, "wall",
                  "у помещения нет такой стены");
    const model::Solid* podium =
        addOnWall({{"wall", "стена 1"}, {"x", 0}, {"w", 500}, {"depth", 300}, {"h", 100}, {"kind", "podium"}});
    ASSERT_NE(podium, nullptr);
    EXPECT_EQ(podium->name, "Подиум");
    EXPECT_NEAR(geom::bounds(podium->footprint).minY, 0.0, 1e-9);
}

TEST_F(SolidPlacement, AWallOfNoLengthHoldsNoBlock)
{
    // A repeated contour point makes wall 0 a wall of no length, which gives no direction.
    room().contour = {{0, 0}, {0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    expectRefused("solid.addOnWall", {{"wall", 0}, {"x", 0}, {"w", 0.3}, {"depth", 300}, {"h", 100}}, "w",
                  "блок шириной 0,3 мм от 0 мм не помещается в стену 0 мм");
}

TEST_F(SolidPlacement, ADeepBlockIsClippedToANarrowRoom)
{
    room().contour = geom::rect(0, 0, 3000, 1000);
    const json base{{"wall", 0}, {"x", 0}, {"w", 600}, {"h", 1000}};
    json params = base;
    params["depth"] = 1500;
    const model::Solid* solid = addOnWall(params);
    ASSERT_NE(solid, nullptr);
    EXPECT_NEAR(geom::bounds(solid->footprint).maxY, 1000.0, 1e-6);
    EXPECT_NEAR(geom::absArea(solid->footprint), 600.0 * 1000.0, 1.0);
    params["depth"] = 2500;
    expectRefused("solid.addOnWall", params, "depth", "блок почти весь за стенами помещения «Ванная» — уменьшите вынос");
}

TEST_F(SolidPlacement, TheArticleTilesTheNewFaces)
{
    model::Catalog catalog;
    catalog.skus["T1"].id = "T1";
    catalog.skus["T1"].size = {300, 300};
    context.catalog = &catalog;
    const json base{{"wall", 0}, {"x", 1000}, {"w", 600}, {"depth", 400}, {"h", 900}};
    json params = base;
    params["sku"] = "T9";
    expectRefused("solid.addOnWall", params, "sku", "артикула «T9» нет в каталоге");
    params["sku"] = "T1";
    const model::Solid* solid = addOnWall(params);
    ASSERT_NE(solid, nullptr);
    ASSERT_FALSE(room().finishes.empty());
    for (const auto& [key, finish] : room().finishes) {
        EXPECT_TRUE(key.starts_with("solid:" + solid->id + ":")) << key;
        EXPECT_EQ(finish.skuSlots, std::vector<std::string>{"T1"});
        EXPECT_TRUE(finish.autoStart);
    }
}

TEST_F(SolidPlacement, TurnAboutTheVertexMean)
{
    putBox(1000, 800);
    const model::Project before = project;
    ASSERT_TRUE(run("solid.transform", {{"solid", "Короб"}, {"rotate", 90}, {"dx", 10}}).ok);
    EXPECT_EQ(history.undoLabel(), "Блок «Короб»");
    const model::Solid& turned = room().solids[0];
    EXPECT_EQ(turned.id, "s1");
    const geom::Box box = geom::bounds(turned.footprint);
    EXPECT_NEAR(box.minX, 1110, 1e-9);
    EXPECT_NEAR(box.maxX, 1510, 1e-9);
    EXPECT_NEAR(box.minY, 700, 1e-9);
    EXPECT_NEAR(box.maxY, 1300, 1e-9);
    EXPECT_GT(geom::signedArea(turned.footprint), 0.0);
    // The vertex mean, not the area centroid: an extra point on the bottom edge moves the mean to
    // (1260, 960) while the centroid stays at (1300, 1000).
    room().solids[0].footprint = {{1000, 800}, {1100, 800}, {1600, 800}, {1600, 1200}, {1000, 1200}};
    ASSERT_TRUE(run("solid.transform", {{"solid", "s1"}, {"rotate", 180}}).ok);
    const geom::Box halfTurn = geom::bounds(room().solids[0].footprint);
    EXPECT_NEAR(halfTurn.minX, 920, 1e-9);
    EXPECT_NEAR(halfTurn.minY, 720, 1e-9);

    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(geom::bounds(room().solids[0].footprint).minX, box.minX);
}

TEST_F(SolidPlacement, ATurnOrShiftThroughAWallIsRefused)
{
    putBox(0, 0);
    expectRefused("solid.transform", {{"solid", "s1"}, {"rotate", 90}}, "dx", "блок выходит за контур помещения");
    expectRefused("solid.transform", {{"solid", "s1"}, {"dx", -2}, {"copy", true}}, "dx",
                  "блок выходит за контур помещения");
    ASSERT_TRUE(run("solid.transform", {{"solid", "s1"}, {"dx", -0.5}}).ok);
    expectRefused("solid.transform", {{"solid", "Тумба"}, {"dx", 10}}, "solid", "блок «Тумба» не найден");
}

TEST_F(SolidPlacement, ACopyTakesTheFaceFinishes)
{
    putBox(1000, 800);
    room().finishes["solid:s1:top"].skuSlots = {"T1"};
    room().finishes["solid:s1:side:2"].material = "wood_oak";
    room().finishes["solid:s10:top"].skuSlots = {"T2"};
    const model::Project before = project;
    const api::ScriptResult result = run("solid.transform", {{"solid", "s1"}, {"copy", true}});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(history.undoLabel(), "Копия блока");
    ASSERT_EQ(room().solids.size(), 2u);
    EXPECT_EQ(room().solids[0], before.rooms[0].solids[0]);
    const model::Solid& copy = room().solids[1];
    EXPECT_EQ(result.calls[0].result["copyId"], copy.id);
    EXPECT_EQ(copy.name, "Короб (копия)");
    EXPECT_EQ(copy.footprint, room().solids[0].footprint);
    EXPECT_EQ(copy.hostObject, "o1");
    const std::string prefix = "solid:" + copy.id + ":";
    EXPECT_EQ(room().finishes.at(prefix + "top").skuSlots, std::vector<std::string>{"T1"});
    EXPECT_EQ(room().finishes.at(prefix + "side:2").material, "wood_oak");
    EXPECT_EQ(room().finishes.size(), 5u);

    const model::Project after = project;
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == after);
}

}  // namespace
}  // namespace qor::cmd::testing
