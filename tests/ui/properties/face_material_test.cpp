/*
 * Drives the properties panel through picker signals and button clicks, then checks what came of
 * it: the scripts sent, the room after them and the rows on show. Each test fills the room by the
 * fixture's add helpers, selects a thing by showFace or pick, and acts on the first picker or on a
 * button found by its caption. Scripts gather in one list for the whole test, so a second count
 * within a test comes after a clear. Changes written straight into room() are followed by a new
 * selection before the page is read.
 */
#include <QListView>

#include "material_fixture.h"
#include "surface/face_list.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/tile_picker.h"

namespace qor::ui::testing {
namespace {

class FaceMaterialTest : public MaterialRowsTest {
protected:
    // Gives the first match in the order of surfacesOf, so "solid:b1:" stands for one face of the
    // block without fixing which. An empty string means that no face starts so.
    std::string faceOf(const std::string& prefix)
    {
        for (const model::Surface& f : model::surfacesOf(room()))
            if (f.key.starts_with(prefix)) return f.key;
        return {};
    }
};

TEST_F(FaceMaterialTest, ABlockFaceTakesTheBlockMaterialAndATileInsteadInOneStep)
{
    addMaterial("oak", "wood", "#806040");
    addMaterial("walnut", "wood", "#503020");
    addTile("T1");
    addBlock(100, 100, 700, 500).finishMaterial = "oak";
    const std::string key = faceOf("solid:b1:");
    ASSERT_FALSE(key.empty());
    showFace(key);
    ASSERT_GE(panel->sectionIndexByTitle("Материал грани"), 0);
    EXPECT_TRUE(labels().contains("Материал блока целиком. Выберите другой — он будет только у этой грани."));
    MaterialPicker* picker = pickers().front();
    Q_EMIT picker->picked("walnut");
    EXPECT_EQ(lastScript().title, "Материал грани");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"surface", key}, {"material", "walnut"}}));
    EXPECT_EQ(room().solids[0].finishMaterial, "oak");  // the face alone changed

    // Selecting the face again may replace the page, so the picker is asked for anew instead of
    // using the pointer taken above.
    showFace(key);
    scripts.clear();
    // The empty id is the tile choice: it opens the tile picker and sends nothing by itself.
    Q_EMIT pickers().front()->picked("");
    EXPECT_TRUE(scripts.empty());  // nothing until a tile is picked
    auto* tiles = qobject_cast<TilePicker*>(panel->tilePicker.data());
    ASSERT_NE(tiles, nullptr);
    // Closing the tile picker without a choice must leave the face alone, and the next empty pick
    // must open a picker again.
    tiles->close();
    settle();
    EXPECT_TRUE(scripts.empty());
    Q_EMIT pickers().front()->picked("");
    tiles = qobject_cast<TilePicker*>(panel->tilePicker.data());
    ASSERT_NE(tiles, nullptr);
    Q_EMIT tiles->list->clicked(tiles->list->model()->index(0, 0));
    // Clearing the material and laying the tile go as two calls of one script, "none" first, so
    // neither can land as a step of its own.
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(lastScript().title, "Плитка вместо материала");
    ASSERT_EQ(lastScript().calls.size(), 2u);
    EXPECT_EQ(lastScript().calls[0].params, nlohmann::json({{"room", roomId(0)}, {"surface", key}, {"material", "none"}}));
    EXPECT_EQ(lastScript().calls[1].tool, "surface.setTile");
    EXPECT_EQ(lastScript().calls[1].params, nlohmann::json({{"room", roomId(0)}, {"surface", key}, {"sku", "T1"}}));
    EXPECT_EQ(room().finishes.at(key).skuSlots, std::vector<std::string>{"T1"});
}

TEST_F(FaceMaterialTest, AShelfFaceShowsTheShelfMaterialWithoutTheBlockHint)
{
    addMaterial("glass_clear", "glass", "#D0E0E0");
    model::Niche& niche = addNiche(600, 600);
    niche.shelves = 2;
    niche.shelfMaterial = "glass_clear";
    const std::string key = faceOf("niche:n1:shelf:");
    ASSERT_FALSE(key.empty());
    showFace(key);
    ASSERT_GE(panel->sectionIndexByTitle("Материал грани"), 0);
    EXPECT_FALSE(labels().contains("Материал блока целиком. Выберите другой — он будет только у этой грани."));
    EXPECT_EQ(panel->sectionIndexByTitle("Отделка"), -1);  // a material face shows no tile rows
}

TEST_F(FaceMaterialTest, OrdinaryFacesGetTheMaterialSectionAndWallsTheirWallRowOnlyStandAlone)
{
    addMaterial("paint", "paint", "#F0F0F0");
    addMaterial("oak", "wood", "#806040");
    addMaterial("chrome", "metal", "#C0C0C0");
    addNiche(600, 600);
    for (const std::string& key : {std::string("wall:1"), faceOf("niche:n1:back")}) {
        showFace(key);
        ASSERT_GE(panel->sectionIndexByTitle("Материал"), 0) << key;
        EXPECT_EQ(pickers().size(), 1) << key;
        // Three materials are in the catalogue, but the metal one gets no button on either face.
        EXPECT_EQ(pickers().front()->findChildren<QAbstractButton*>().size(), 3) << key;  // tile, paint, oak
        EXPECT_EQ(labels().contains("Материал стены"), key == "wall:1") << key;
    }
    // The wall page has its own wall row, so the embedded face rows must leave theirs out: the
    // label is counted, not just looked for.
    ws.select({3, roomId(0), {}, {}, 1});  // the wall page embeds the face rows
    settle();
    EXPECT_EQ(labels().count("Материал стены"), 1);

    room().finishes["wall:1"].material = "paint";
    showFace("wall:1");
    EXPECT_TRUE(labels().contains("Площадь материала — в смете отдельной строкой (краска — по цвету)"));
    EXPECT_EQ(panel->sectionIndexByTitle("Отделка"), -1);
}

TEST_F(FaceMaterialTest, QuarterTurnsSendSignedFloatingAngles)
{
    addBlock(600, 500, 1000, 900);
    pick(7, "b1");
    button("↺ 90°")->click();
    EXPECT_EQ(lastScript().title, "Повернуть блок");
    // The type is checked apart from the value, since a JSON integer 90 compares equal to 90.0.
    EXPECT_TRUE(lastCall().params["rotate"].is_number_float());
    EXPECT_EQ(lastCall().params["rotate"], 90.0);
    settle();
    button("↻ 90°")->click();
    EXPECT_EQ(lastCall().params["rotate"], -90.0);
    EXPECT_EQ(geom::bounds(room().solids[0].footprint).minX, 600.0);  // back where it was
}

TEST_F(FaceMaterialTest, TheCopyTriesTheFourSidesAndSelectsTheCopy)
{
    // The step is the longer side plus 50 in all four directions: 600 gives 650 here, and the 1960
    // × 1460 block below gives 2010 even along y.
    EXPECT_EQ(detail::copyStep(geom::rect(0, 0, 600, 400)), 650.0);
    addBlock(1350, 50, 1950, 450);  // 600 × 400 against the +x wall
    pick(7, "b1");
    button("Копия")->click();
    // A refused try is recorded too. Moved by +x the copy would span 2000 to 2600, by +y it takes
    // 700 to 1100.
    ASSERT_EQ(scripts.size(), 2u);  // +x leaves the contour, +y fits
    for (const auto& s : scripts) EXPECT_EQ(s.title, "Копия блока");
    EXPECT_EQ(scripts[0].calls[0].params,
              nlohmann::json({{"room", roomId(0)}, {"solid", "b1"}, {"dx", 650.0}, {"dy", 0.0}, {"copy", true}}));
    EXPECT_EQ(scripts[1].calls[0].params["dy"], 650.0);
    ASSERT_EQ(room().solids.size(), 2u);
    EXPECT_EQ(ws.selection.kind, 7u);
    EXPECT_EQ(ws.selection.itemId, room().solids[1].id);

    room().solids.clear();
    // The block nearly fills the room, so every side is refused and the whole order shows: +x, +y,
    // −x, −y.
    addBlock(20, 20, 1980, 1480);
    scripts.clear();
    messages.clear();
    pick(7, "b1");
    button("Копия")->click();
    ASSERT_EQ(scripts.size(), 4u);
    EXPECT_EQ(scripts[2].calls[0].params["dx"], -2010.0);
    EXPECT_EQ(scripts[3].calls[0].params["dy"], -2010.0);
    // After four refusals nothing is added and the selection stays on the original.
    EXPECT_EQ(room().solids.size(), 1u);
    EXPECT_EQ(ws.selection.itemId, "b1");
    EXPECT_EQ(messages.back(), std::make_pair(QString("Рядом нет места для копии — сначала освободите место"), 1));
}

}  // namespace
}  // namespace qor::ui::testing
