/*
 * Checks how a block's size is shown and edited when one of its faces is selected. Two plain tests
 * cover the helpers that read a block id from a surface key and list the base materials; the rest
 * open a panel, select a surface by key and type into the fields. What was sent or refused is then
 * read from scripts and messages. The panel has to be opened before a face is picked, and rebuilt
 * when a test alters the footprint directly.
 */
#include <QLabel>
#include <QPushButton>

#include "geom/polygon.h"
#include "panel_fixture.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::detail {
namespace {

TEST(BlockSizeRows, FaceKeysNameTheirBlock)
{
    // The id is what stands between "solid:" and the next colon or the end. A plan block yields
    // nothing, although cutting at the colon would give "plan"; other surfaces and the near miss
    // "solidx:" yield nothing either.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"solid:b1:top", "b1"},   {"solid:b1", "b1"},       {"solid:b1:side:2", "b1"},
        {"solid:plan:c1:top", {}}, {"floor", {}},           {"wall:0", {}},
        {"niche:n1:back", {}},     {"solidx:b1", {}},
    };
    for (const auto& [key, id] : cases) EXPECT_EQ(solidKeyId(key), id) << key;
}

TEST(BlockSizeRows, BaseChoicesInTheirOrder)
{
    const std::vector<Inspector::Choice> options = substrateOptions();
    // Stops the test on a wrong count, since the checks below index up to 7. A choice is a pair of
    // the stored id and the label shown.
    ASSERT_EQ(options.size(), 8u);
    EXPECT_EQ(options[0], Inspector::Choice("concrete", "Бетон"));
    EXPECT_EQ(options[2], Inspector::Choice("aeratedConcrete", "Газобетон"));
    EXPECT_EQ(options[3], Inspector::Choice("gypsum", "ГКЛ/ГВЛ"));
    EXPECT_EQ(options[7], Inspector::Choice("wood", "Дерево/ОСП"));
}

}  // namespace
}  // namespace qor::ui::detail

namespace qor::ui::testing {
namespace {

class BlockSizeTest : public InspectorTest {
protected:
    // The returned reference lasts until the next block is added, which may reallocate the list.
    // Ids are not checked for duplicates, so a second block needs its own.
    model::Solid& addBlock(geom::Polygon footprint, const std::string& id = "b1")
    {
        model::Solid solid;
        solid.id = id;
        solid.footprint = std::move(footprint);
        solid.height = 900;
        session.project.rooms[0].solids.push_back(solid);
        return session.project.rooms[0].solids.back();
    }
    void pickFace(const std::string& key)
    {
        ws.select(makeSurfaceSelection(roomId(0), key));
        settle();
    }
};

TEST_F(BlockSizeTest, RectangleWidthAndDepthResizeTheFootprint)
{
    // The extra 0.04 mm shows that coordinates are rounded before they are sent: 1000.04 and
    // 1600.04 appear in the polygon below as 1000 and 1600.
    addBlock(geom::rect(1000.04, 0, 600, 400));
    open(360, 900);
    pickFace("solid:b1:top");
    ASSERT_GE(panel->sectionIndexByTitle("Размеры блока"), 0);
    ASSERT_NE(argField("width"), nullptr);
    EXPECT_EQ(argField("width")->text(), "600");
    EXPECT_EQ(argField("depth")->text(), "400");
    EXPECT_EQ(argField("height")->text(), "900");

    // 15 is under the 20 mm minimum, so no script runs and one message appears. The next edit
    // types exactly 20, which is accepted.
    typeInto("width", "15");
    EXPECT_TRUE(scripts.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::make_pair(QString("Сторона блока — не меньше 20 мм"), 1));

    typeInto("depth", "20");
    ASSERT_EQ(scripts.size(), 1u);
    const cmd::api::Call& call = scripts[0].calls.at(0);
    EXPECT_EQ(call.tool, "solid.edit");
    // Width and depth are sent as a whole new footprint. The first corner stays, the refused width
    // leaves 600, and the depth falls from 400 to 20.
    EXPECT_EQ(call.params.at("polygon"), nlohmann::json({{1000.0, 0.0}, {1600.0, 0.0}, {1600.0, 20.0}, {1000.0, 20.0}}));
    EXPECT_EQ(scripts[0].title, "");
}

TEST_F(BlockSizeTest, OtherShapesShowTheirBoxAndARotatedRectangleKeepsItsFields)
{
    // An L shape has no single width and depth, so the page shows its bounding box: 500 to 1500 by
    // 500 to 1300, that is 1000 × 800.
    addBlock({{500, 500}, {1500, 500}, {1500, 900}, {900, 900}, {900, 1300}, {500, 1300}});
    open(360, 900);
    pickFace("solid:b1:top");
    EXPECT_EQ(argField("width"), nullptr);
    bool hint = false;
    for (QLabel* label : panel->page->findChildren<QLabel*>()) hint = hint || label->text() == "След 1\u2009000 × 800 мм";
    EXPECT_TRUE(hint);

    geom::Polygon turned;
    // Turns the rectangle by a cosine of 0.8 and a sine of 0.6, whose squares add up to 1, so the
    // sides keep 600 and 400. The 600 side then runs along (0.8, 0.6), closer to the x axis than
    // the other.
    for (geom::Vec2 p : geom::rect(-300, -200, 600, 400))
        turned.push_back({1000 + p.x * 0.8 - p.y * 0.6, 700 + p.x * 0.6 + p.y * 0.8});
    session.project.rooms[0].solids[0].footprint = turned;
    panel->rebuild();
    settle();
    ASSERT_NE(argField("width"), nullptr);
    EXPECT_EQ(argField("width")->text(), "600");  // the side nearer the x axis comes first
}

TEST_F(BlockSizeTest, PlanBlocksGetNoSectionAndTheWholeBlockIsOneClickAway)
{
    addBlock(geom::rect(200, 200, 400, 400), "plan:c1");
    addBlock(geom::rect(1000, 0, 600, 400));
    open(360, 900);
    pickFace("solid:plan:c1:top");
    EXPECT_EQ(panel->sectionIndexByTitle("Размеры блока"), -1);
    pickFace("floor");
    EXPECT_EQ(panel->sectionIndexByTitle("Размеры блока"), -1);

    pickFace("solid:b1:top");
    // The call is recorded even though 2000 + 900 exceeds the 2700 mm room. The refusal shows at
    // the height field, not at the one typed into.
    typeInto("elevation", "2000");
    EXPECT_EQ(scripts.back().calls.at(0).params.at("elevation"), "2000");
    settle();
    ASSERT_NE(argField("height"), nullptr);
    EXPECT_EQ(argField("height")->messageLabel()->text().toStdString(), "объём выше помещения (2700 мм)");

    // A missing button is not reported here but shows in the checks below: the selection would
    // still be the face, not kind 7 with index -1.
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Весь блок") b->click();
    EXPECT_EQ(ws.selection.kind, 7u);
    EXPECT_EQ(ws.selection.itemId, "b1");
    EXPECT_EQ(ws.selection.index, -1);
}

}  // namespace
}  // namespace qor::ui::testing
