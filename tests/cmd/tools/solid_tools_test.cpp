#include "cmd/tools/solid_tools.h"

#include <gtest/gtest.h>

#include "cmd/tools/solid_niche_edit.h"
#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

json points(const geom::Polygon& polygon)
{
    json out = json::array();
    for (geom::Vec2 p : polygon) out.push_back({p.x, p.y});
    return out;
}

model::Solid box(std::string id, std::string name, geom::Polygon footprint)
{
    model::Solid solid;
    solid.id = std::move(id);
    solid.name = std::move(name);
    solid.footprint = std::move(footprint);
    return solid;
}

/// A 3000 × 2000 room "Ванная", 2700 mm high, with the solid tools registered.
struct SolidTools : ToolFixture {
    SolidTools()
    {
        api::addSolidAdd(registry);
        api::addSolidEdit(registry);
        api::addSolidRemove(registry);
        project.rooms.push_back(contourRoom("r", "Ванная", geom::rect(0, 0, 3000, 2000)));
    }
    model::Room& room() { return project.rooms.front(); }

    /// Adds a solid with the footprint and further arguments; returns the new solid or null.
    const model::Solid* add(const geom::Polygon& footprint, json more = json::object())
    {
        more["polygon"] = points(footprint);
        const api::ScriptResult result = run("solid.add", more);
        if (!result.ok) return nullptr;
        EXPECT_EQ(result.calls[0].result["solidId"], room().solids.back().id);
        return &room().solids.back();
    }
};

TEST_F(SolidTools, AddWithOnlyAPolygonTakesTheDefaults)
{
    const model::Project before = project;
    const model::Solid* solid = add(geom::rect(100, 100, 600, 400));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->kind, model::SolidKind::Box);
    EXPECT_EQ(solid->height, 1200.0);
    EXPECT_EQ(solid->elevation, 0.0);
    EXPECT_EQ(solid->name, "Короб");
    EXPECT_EQ(solid->material, model::BaseMaterial::Gypsum);
    EXPECT_EQ(solid->edgeJoint, model::EdgeJoint::Miter);
    EXPECT_TRUE(solid->finishMaterial.empty() && solid->finishColor.empty() && solid->hostObject.empty());
    EXPECT_EQ(solid->id.size(), 36u);
    EXPECT_EQ(history.undoLabel(), "Добавить: Короб");
    expectUndoRedo(before);
}

TEST_F(SolidTools, AddReadsKindBaseNameAndFinish)
{
    const model::Solid* solid =
        add(geom::rect(100, 100, 600, 400), {{"kind", "podium"}, {"material", "brick"}, {"height", 200},
                                             {"finishColor", "ral 9010"}, {"edgeJoint", "profile"}});
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->kind, model::SolidKind::Podium);
    EXPECT_EQ(solid->name, "Подиум");
    EXPECT_EQ(solid->material, model::BaseMaterial::Brick);
    EXPECT_EQ(solid->height, 200.0);
    EXPECT_EQ(solid->finishColor, "#F7F9EF");
    EXPECT_EQ(solid->edgeJoint, model::EdgeJoint::Profile);
    solid = add(geom::rect(1000, 100, 600, 400), {{"kind", "shelf"}, {"name", "Полка у окна"}});
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->name, "Полка у окна");
}

TEST_F(SolidTools, AClockwiseFootprintIsStoredCounterClockwise)
{
    const geom::Polygon clockwise{{100, 100}, {100, 500}, {700, 500}, {700, 100}};
    ASSERT_LT(geom::signedArea(clockwise), 0.0);
    const model::Solid* solid = add(clockwise);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->footprint, geom::ccw(clockwise));
}

TEST_F(SolidTools, FootprintAreaAndPlaceInTheRoom)
{
    // 9 × 10 mm is under the least area; 10 × 10 mm is just enough.
    expectRefused("solid.add", {{"polygon", points(geom::rect(100, 100, 9, 10))}}, "polygon",
                  "след объёма слишком мал");
    ASSERT_NE(add(geom::rect(100, 100, 10, 10)), nullptr);

    // On the walls, or less than 1 mm outside them, the footprint stays as given.
    for (const geom::Polygon& footprint : {geom::rect(0, 0, 600, 400), geom::rect(-0.9, 1000, 600, 400)}) {
        const model::Solid* solid = add(footprint);
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(solid->footprint, footprint);
    }

    // 70 % inside: the inside part is kept; 40 % inside: refused.
    const model::Solid* clipped = add(geom::rect(-180, 1500, 600, 400));
    ASSERT_NE(clipped, nullptr);
    EXPECT_NEAR(geom::absArea(clipped->footprint), 420.0 * 400.0, 1.0);
    EXPECT_NEAR(geom::bounds(clipped->footprint).minX, 0.0, 1e-6);
    expectRefused("solid.add", {{"polygon", points(geom::rect(-360, 1500, 600, 400))}}, "polygon",
                  "блок почти весь за стенами помещения «Ванная» — начните его внутри помещения");
}

TEST_F(SolidTools, HeightAgainstTheRoom)
{
    const geom::Polygon footprint = geom::rect(100, 100, 600, 400);
    ASSERT_NE(add(footprint, {{"elevation", 900}, {"height", 1800}}), nullptr);
    expectRefused("solid.add", {{"polygon", points(footprint)}, {"elevation", 1000}, {"height", 1800}}, "height",
                  "объём выше помещения: 2800 мм при высоте 2700 мм");
    const std::string id = room().solids.back().id;
    expectRefused("solid.edit", {{"solid", id}, {"elevation", 1000}}, "height", "объём выше помещения (2700 мм)");
    expectRefused("solid.edit", {{"solid", id}, {"height", 1801}}, "height", "объём выше помещения (2700 мм)");
}

TEST_F(SolidTools, AddTilesTheNewFacesWithAKnownArticle)
{
    model::Catalog catalog;
    catalog.skus["T1"].id = "T1";
    catalog.skus["T1"].size = {200, 100};
    context.catalog = &catalog;
    const model::Solid* solid = add(geom::rect(100, 100, 600, 400), {{"sku", "T1"}});
    ASSERT_NE(solid, nullptr);
    const std::string prefix = "solid:" + solid->id + ":";
    int tiled = 0;
    for (const auto& [key, finish] : room().finishes) {
        ASSERT_TRUE(key.starts_with(prefix)) << key;
        EXPECT_EQ(finish.skuSlots, std::vector<std::string>{"T1"});
        EXPECT_EQ(finish.params.tileL, 200.0);
        EXPECT_EQ(finish.params.tileW, 100.0);
        EXPECT_TRUE(finish.autoStart);
        ++tiled;
    }
    EXPECT_EQ(tiled, 5);  // four sides and the top
    expectRefused("solid.add", {{"polygon", points(geom::rect(1000, 100, 600, 400))}, {"sku", "T9"}}, "sku",
                  "артикула «T9» нет в каталоге");

    // Without a catalogue the article is neither checked nor laid.
    context.catalog = nullptr;
    room().finishes.clear();
    ASSERT_NE(add(geom::rect(1000, 100, 600, 400), {{"sku", "T9"}}), nullptr);
    EXPECT_TRUE(room().finishes.empty());
}

TEST_F(SolidTools, EditChangesTheGivenValuesInOneStep)
{
    room().solids.push_back(box("s1", "Короб", geom::rect(100, 100, 600, 400)));
    const model::Project before = project;
    const geom::Polygon clockwise{{200, 200}, {200, 600}, {900, 600}, {900, 200}};
    ASSERT_TRUE(run("solid.edit", {{"solid", "s1"}, {"kind", "step"}, {"polygon", points(clockwise)}, {"height", 150},
                                   {"elevation", 10}, {"material", "wood"}, {"finishMaterial", "none"},
                                   {"edgeJoint", "butt"}})
                    .ok);
    const model::Solid& edited = room().solids[0];
    EXPECT_EQ(edited.id, "s1");
    EXPECT_EQ(edited.name, "Короб");
    EXPECT_EQ(edited.kind, model::SolidKind::Step);
    EXPECT_EQ(edited.footprint, geom::ccw(clockwise));
    EXPECT_EQ(edited.height, 150.0);
    EXPECT_EQ(edited.elevation, 10.0);
    EXPECT_EQ(edited.material, model::BaseMaterial::Wood);
    EXPECT_EQ(edited.edgeJoint, model::EdgeJoint::Butt);
    EXPECT_EQ(history.undoLabel(), "Объём «Короб»");
    expectUndoRedo(before);
}

TEST_F(SolidTools, EditOfTheNameKeepsTheFootprintButNotOneOutsideTheRoom)
{
    room().solids.push_back(box("s1", "Короб", geom::rect(2500, 100, 500, 400)));
    ASSERT_TRUE(run("solid.edit", {{"solid", "s1"}, {"name", "Тумба"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Объём «Тумба»");
    EXPECT_EQ(room().solids[0].footprint, geom::rect(2500, 100, 500, 400));

    // The room's contour has since moved off the solid's right edge.
    room().contour = geom::rect(0, 0, 2800, 2000);
    expectRefused("solid.edit", {{"solid", "s1"}, {"name", "Другое"}}, "polygon", "объём выходит за контур помещения");
    expectRefused("solid.edit", {{"solid", "s1"}, {"polygon", points(geom::rect(-360, 100, 600, 400))}}, "polygon",
                  "блок почти весь за стенами помещения — уменьшите размер");
    // A new polygon partly outside is clipped rather than refused.
    ASSERT_TRUE(run("solid.edit", {{"solid", "s1"}, {"polygon", points(geom::rect(2500, 100, 500, 400))}}).ok);
    EXPECT_NEAR(geom::bounds(room().solids[0].footprint).maxX, 2800.0, 1e-6);
}

TEST_F(SolidTools, SolidsAreFoundByIdOrByANonEmptyName)
{
    room().solids.push_back(box("s1", "", geom::rect(100, 100, 600, 400)));
    room().solids.push_back(box("s2", "s3", geom::rect(1000, 100, 600, 400)));
    room().solids.push_back(box("s3", "Полка", geom::rect(2000, 100, 600, 400)));
    expectRefused("solid.edit", {{"solid", ""}, {"height", 500}}, "solid", "объём «» не найден в «Ванная»");
    expectRefused("solid.remove", {{"solid", "Короб"}}, "solid", "объём «Короб» не найден");
    // "s3" is the second solid's name before it is the third solid's id.
    ASSERT_TRUE(run("solid.edit", {{"solid", "s3"}, {"height", 500}}).ok);
    EXPECT_EQ(room().solids[1].height, 500.0);
    ASSERT_TRUE(run("solid.remove", {{"solid", "Полка"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Удалить: Полка");
    ASSERT_EQ(room().solids.size(), 2u);
    EXPECT_EQ(room().solids[1].id, "s2");
}

TEST_F(SolidTools, RemoveTakesItsNichesAndTheirFinishesAndLeavesTheRest)
{
    room().solids.push_back(box("s1", "Короб", geom::rect(100, 100, 600, 400)));
    room().solids.push_back(box("s10", "Подиум", geom::rect(1000, 100, 600, 400)));
    model::Niche inBox;
    inBox.id = "n1";
    inBox.wall = -1;
    inBox.solid = "s1";
    inBox.side = 0;
    model::Niche inWall;
    inWall.id = "n2";
    room().niches = {inBox, inWall};
    for (const char* key : {"solid:s1:top", "solid:s1:side:0", "niche:n1:back", "niche:n1:shelf:1:top", "solid:s10:top",
                            "niche:n2:back", "wall:0", "floor"})
        room().finishes[key].skuSlots = {"T1"};
    model::Object onBox;
    onBox.id = "o1";
    onBox.pos = {300, 300, 1200};
    room().objects.push_back(onBox);
    const model::Project before = project;

    ASSERT_TRUE(run("solid.remove", {{"solid", "s1"}}).ok);
    ASSERT_EQ(room().solids.size(), 1u);
    EXPECT_EQ(room().solids[0].id, "s10");
    ASSERT_EQ(room().niches.size(), 1u);
    EXPECT_EQ(room().niches[0].id, "n2");
    std::vector<std::string> keys;
    for (const auto& entry : room().finishes) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"floor", "niche:n2:back", "solid:s10:top", "wall:0"}));
    EXPECT_EQ(room().objects, before.rooms[0].objects);
    expectUndoRedo(before);
}

TEST_F(SolidTools, HandlerBuildsACommandAndLeavesTheProjectAlone)
{
    const model::Project before = project;
    api::Built built;
    api::Error error;
    const json args{{"polygon", points(geom::rect(100, 100, 600, 400))}};
    ASSERT_TRUE(registry.run("solid.add", args, project, context, built, error, "p"));
    ASSERT_NE(built.command, nullptr);
    EXPECT_TRUE(project == before);
    EXPECT_TRUE(built.result.contains("solidId"));
    EXPECT_FALSE(registry.run("solid.add", json::object(), project, context, built, error, "p"));
    EXPECT_EQ(error.where, "p.polygon");
}

TEST(FootprintInsideContour, ToleranceAndEmptyInputs)
{
    const geom::Polygon contour = geom::rect(0, 0, 1000, 1000);
    EXPECT_TRUE(api::detail::footprintInsideContour(contour, {}));
    EXPECT_TRUE(api::detail::footprintInsideContour(contour, geom::rect(-0.9, 0, 100, 100)));
    EXPECT_FALSE(api::detail::footprintInsideContour(contour, geom::rect(-1.1, 0, 100, 100)));
    EXPECT_FALSE(api::detail::footprintInsideContour({}, geom::rect(0, 0, 100, 100)));
    // A contour point repeated gives a segment of no length, measured as its point.
    EXPECT_TRUE(api::detail::footprintInsideContour({{0, 0}, {0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}},
                                                    geom::rect(10, 10, 100, 100)));
}

}  // namespace
}  // namespace qor::cmd::testing
