/*
 * Drives the material section of the inspector as a user would, by picker, swatches, typed colour
 * and brush button, and checks the calls that come out. Most tests write a block's finish
 * directly, show its page, act on a widget and read the last script. The final test also appends
 * sections for an object's parts to the same page. Because a sent call changes the project,
 * widgets are looked up again after settle() and not held.
 */
#include "estimate/ral_colors.h"
#include "material_fixture.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::testing {
namespace {

class MaterialSectionTest : public MaterialRowsTest {
protected:
    void showBlock() { pick(7, "b1"); }
};

TEST_F(MaterialSectionTest, ABlockWithoutMaterialShowsOnlyThePickerAndPicksSendTheLabels)
{
    addMaterial("oak", "wood", "#806040");
    addBlock(100, 100, 700, 500);
    showBlock();
    // One picker is required here because the test indexes the list below.
    ASSERT_EQ(pickers().size(), 1);
    EXPECT_EQ(button("Кисть этим материалом"), nullptr);
    EXPECT_EQ(argField("color"), nullptr);

    Q_EMIT pickers()[0]->picked("oak");
    EXPECT_EQ(lastScript().title, "Материал блока");
    EXPECT_EQ(lastCall().tool, "solid.setMaterial");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"solid", "b1"}, {"material", "oak"}}));
    settle();
    // An empty pick means no material: it is sent as the word "none", not as an empty string, and
    // the script gets a title of its own.
    Q_EMIT pickers()[0]->picked("");
    EXPECT_EQ(lastScript().title, "Плитка вместо материала");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"solid", "b1"}, {"material", "none"}}));
}

TEST_F(MaterialSectionTest, TintableMaterialsOfferTwelveRalSwatchesOrSixGlassTints)
{
    addMaterial("paint", "paint", model::colorHexOf("9003"), true);
    addMaterial("glass", "glass", "#3C4A4E", true);
    model::Solid& block = addBlock(100, 100, 700, 500);
    block.finishMaterial = "paint";
    showBlock();
    std::vector<QString> tips;
    for (QToolButton* s : colorSwatches()) tips.push_back(s->toolTip());
    // Stops the test before tips[4] and swatch 9 are read from a shorter list.
    ASSERT_EQ(tips.size(), 12u);
    const model::RalEntry* first = model::findRal(model::colorHexOf("9003"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tips.front(), QString("RAL 9003 ") + QString::fromStdString(std::string(first->name)));
    EXPECT_TRUE(tips.back().startsWith("RAL 9005 "));
    EXPECT_TRUE(tips[4].startsWith("RAL 7044 "));
    // No own colour: the material's own colour (RAL 9003's hex) is the selected swatch and the caption.
    int selected = 0;
    // Adds up true results, so 1 means a single swatch carries the selection border.
    for (QToolButton* s : colorSwatches()) selected += s->styleSheet().contains("border:2px solid #b5532f");
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(colorSwatches().front()->styleSheet().contains("border:2px solid #b5532f"));
    EXPECT_TRUE(labels().contains(QString("Цвет · ") + tips.front()));
    ASSERT_NE(button("Кисть этим материалом"), nullptr);

    // Swatches come in page order, so index 9 is the one expected to send the hex of RAL 7016.
    colorSwatches()[9]->click();
    EXPECT_EQ(lastScript().title, "Цвет блока");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"solid", "b1"}, {"material", "paint"},
                                                 {"color", model::colorHexOf("7016")}}));

    // Goes through room() and not the earlier reference, since the swatch click has run a tool
    // that may replace the lists.
    room().solids[0].finishMaterial = "glass";
    room().solids[0].finishColor = "#a1b2c3";
    showBlock();
    tips.clear();
    for (QToolButton* s : colorSwatches()) tips.push_back(s->toolTip());
    // The glass category brings its own six tints, with the hex itself as the tip. The block's
    // colour is none of them.
    EXPECT_EQ(tips, (std::vector<QString>{"#5E6468", "#3C4A4E", "#4A5A4E", "#2B3A52", "#6B4A33", "#2B2B2C"}));
    EXPECT_TRUE(labels().contains("Цвет · #a1b2c3"));  // no RAL colour: its own text
}

TEST_F(MaterialSectionTest, OwnColourIsSentAsTypedOrRefusedWithTheMutedMessage)
{
    addMaterial("paint", "paint", "#F4F4F4", true);
    addBlock(100, 100, 700, 500).finishMaterial = "paint";
    showBlock();
    // A RAL number passes with or without its prefix, in either case and spacing, and six hex
    // digits pass without the hash. The call carries the text exactly as typed, so turning it into
    // a colour is left to the tool.
    for (const char* text : {"ral 7044", "RAL7044", "7044", "#a1b2c3", "a1b2c3", "123456"}) {
        scripts.clear();
        Q_EMIT argField("color")->committed(text);
        ASSERT_EQ(scripts.size(), 1u) << text;
        EXPECT_EQ(lastScript().title, "Цвет блока");
        EXPECT_EQ(lastCall().params["color"], text);
        EXPECT_EQ(lastCall().params["material"], "paint");
        settle();
    }
    // A lone digit, five hex digits, a bare prefix and numbers outside the RAL table are stopped
    // in the panel: one message appears and no call is sent.
    for (const char* text : {"7", "#12345", "RAL 0000", "9999", "RAL"}) {
        scripts.clear();
        messages.clear();
        Q_EMIT argField("color")->committed(text);
        EXPECT_TRUE(scripts.empty()) << text;
        ASSERT_EQ(messages.size(), 1u) << text;
        EXPECT_EQ(messages[0], std::make_pair(QString("Нет такого цвета: введите номер RAL Classic, например 7044, или "
                                                      "#RRGGBB"),
                                              0));
    }
    // The tool stores the typed colour in its canonical form.
    Q_EMIT argField("color")->committed("ral 7044");
    EXPECT_EQ(room().solids[0].finishColor, model::colorHexOf("7044"));
}

TEST_F(MaterialSectionTest, BrushCarriesMaterialAndColourButNeverTheMetal)
{
    addMaterial("oak", "wood", "#806040");
    model::Solid& block = addBlock(100, 100, 700, 500);
    block.finishMaterial = "oak";
    block.finishColor = "#A1B2C3";
    showBlock();
    button("Кисть этим материалом")->click();
    // The brush is one string, the material id followed directly by the colour with its hash.
    EXPECT_EQ(ws.brush, "material:oak#A1B2C3");

    // The product targets: the metal part shows no brush and sends "part" with every call.
    const auto countBrushes = [this] {
        int n = 0;
        for (QPushButton* b : panel->page->findChildren<QPushButton*>()) n += b->text() == "Кисть этим материалом";
        return n;
    };
    // The page already holds the block's own section with a brush button, and materialSection()
    // adds to that page. The checks therefore compare with this count, and the newest picker is
    // the last one.
    const int before = countBrushes();
    Inspector::MaterialTarget metal{"object.setMaterial", "object", roomId(0), "o1", "oak", "", "Покрытие металла",
                                    "Металл как у фабрики", "Цвет покрытия", "Металл", "Как у фабрики",
                                    {"metal", "coating"}, "metal"};
    panel->materialSection(metal);
    EXPECT_EQ(countBrushes(), before);
    Q_EMIT pickers().back()->picked("");
    EXPECT_EQ(lastScript().title, "Металл как у фабрики");
    EXPECT_EQ(lastCall().params,
              nlohmann::json({{"room", roomId(0)}, {"object", "o1"}, {"part", "metal"}, {"material", "none"}}));
    // The same target differs only in its part now. The metal section is still on the page, so one
    // more button than before must come from the body section.
    metal.part = "body";
    panel->materialSection(metal);
    EXPECT_EQ(countBrushes(), before + 1);
}

}  // namespace
}  // namespace qor::ui::testing
