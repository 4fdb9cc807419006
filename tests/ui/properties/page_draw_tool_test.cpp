#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <map>
#include <regex>
#include <string>

#include "desktop/interact/block_calls.h"
#include "panel_fixture.h"
#include "ui/synthetic_input.h"
#include "room/light_fixtures.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/workspace/tool_settings.h"

namespace qor::ui::testing {
namespace {

class DrawToolTest : public InspectorTest {
protected:
    void tool(int id)
    {
        ws.setTool(id);
        settle();
    }
    ToolSettings& s() { return ws.toolSettings; }
    /// The note under the niche tool's depth; empty when none shows.
    std::string note()
    {
        ValueField* depth = argField("depth");
        return depth && depth->messageLabel()->isVisible() ? depth->messageLabel()->text().toStdString() : std::string();
    }
};

TEST_F(DrawToolTest, HintOnlyToolsShowTheHeaderTheHintAndTheWayBack)
{
    open();
    for (int id : {7, 9, 10}) {
        tool(id);
        EXPECT_EQ(panel->kicker, "Инструмент");
        EXPECT_EQ(panel->title, Workspace::toolName(id));
        EXPECT_TRUE(panel->page->findChildren<ValueField*>().empty()) << id;
        EXPECT_TRUE(panel->page->findChildren<QComboBox*>().empty()) << id;
        EXPECT_EQ(panel->page->findChildren<QPushButton*>().size(), 1u) << id;
    }
    QPushButton* done = panel->page->findChildren<QPushButton*>().front();
    EXPECT_EQ(done->text(), "Готово — выбор (Esc)");
    done->click();
    EXPECT_EQ(ws.tool, 0);
}

TEST_F(DrawToolTest, TheLightToolShowsItsPresetsAndTheWayBack)
{
    open();
    tool(11);
    EXPECT_EQ(panel->title, "Светильник");
    EXPECT_EQ(panel->page->findChildren<ClickCard*>().size(), model::lightPresets().size()) << "one row per preset";
    QPushButton* done = panel->page->findChildren<QPushButton*>().back();
    EXPECT_EQ(done->text(), "Готово — выбор (Esc)");
}

// The way back reads "(Esc)": Esc with the focus anywhere in the panel ends the tool as the button
// does, also after a click on a row, which leaves the focus in the panel, and after a row chosen from
// the keyboard, whose page is built anew under it.
TEST_F(DrawToolTest, EscInThePanelEndsTheToolAsItsWayBackSays)
{
    open();
    panel->activateWindow();
    tool(11);
    const auto presetRow = [this](int at) { return panel->page->findChildren<ClickCard*>().at(at); };
    sendWindowClick(presetRow(9));
    settle();
    ASSERT_EQ(ws.toolSettings.lightPreset, "mirror-600-4000");
    sendWindowKey(panel.get(), Qt::Key_Escape);
    EXPECT_EQ(ws.tool, 0) << "after a click on a preset";

    tool(11);
    presetRow(1)->setFocus(Qt::TabFocusReason);
    sendWindowKey(panel.get(), Qt::Key_Space);
    settle();
    ASSERT_EQ(ws.toolSettings.lightPreset, "gu10-600-4000");
    sendWindowKey(panel.get(), Qt::Key_Escape);
    EXPECT_EQ(ws.tool, 0) << "after a preset chosen with the keyboard";

    tool(6);
    argField("w")->editor()->setFocus();
    sendWindowKey(panel.get(), Qt::Key_Escape);
    EXPECT_EQ(ws.tool, 0) << "from a field of the tool";
    settle();
    sendWindowKey(panel.get(), Qt::Key_Escape);
    EXPECT_EQ(ws.tool, 0) << "Esc on the selection's page changes nothing";
}

TEST_F(DrawToolTest, LengthRowsStoreTheirSettingAndSayIt)
{
    open();
    tool(2);
    typeInto("w", "1,2 м");
    EXPECT_DOUBLE_EQ(s().doorWidth, 1200);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), std::make_pair(QString("Инструмент: 1\u2009200 мм"), 0));
    typeInto("h", "abc");  // refused by the field
    EXPECT_DOUBLE_EQ(s().doorHeight, 2100);
    tool(3);
    typeInto("y", "850");
    EXPECT_DOUBLE_EQ(s().windowSill, 850);
    tool(6);
    typeInto("depth", "12 см");
    EXPECT_DOUBLE_EQ(s().nicheDepth, 120);
    tool(5);
    typeInto("size", "300");
    EXPECT_DOUBLE_EQ(s().columnSide, 300);
    EXPECT_TRUE(shows("Колонна плана — на всю высоту этажа; прямоугольник мышью или щелчок — квадрат."));
    session.project.rooms[0].wallSources.clear();  // a room of its own contour
    ws.roomId = roomId(0);
    panel->rebuild();
    EXPECT_TRUE(shows("Прямоугольник мышью или щелчок — квадрат."));
    EXPECT_TRUE(scripts.empty());
}

// Before the click the niche tool says what depth it will cut where a wall is too thin for the set
// one (it leaves the wall a 20 mm back).
TEST_F(DrawToolTest, TheNicheDepthSaysWhatTheToolWillCutIntoThinWalls)
{
    session.project.rooms[0].wallThickness = {100, 100, 150, 250};
    ws.roomId = roomId(0);
    open();
    tool(6);
    EXPECT_EQ(note(), "80\u00A0мм — стена 100\u00A0мм");
    typeInto("depth", "200");
    EXPECT_EQ(note(), "80\u00A0мм — стена 100\u00A0мм; 130\u00A0мм — стена 150\u00A0мм");
    typeInto("depth", "50");
    EXPECT_EQ(note(), "");
    EXPECT_DOUBLE_EQ(s().nicheDepth, 50);
}

// A box face the set depth does not fit is named with its depth, as a thin wall is.
TEST_F(DrawToolTest, TheNicheDepthSaysWhatTheToolWillCutIntoShallowBoxes)
{
    model::Room& room = session.project.rooms[0];
    room.wallThickness = {250, 250, 250, 250};
    // 120 mm along its front and back, 70 mm across them.
    model::Solid box;
    box.id = "box";
    box.footprint = {{500, 500}, {620, 500}, {620, 570}, {500, 570}};
    box.height = 1200;
    room.solids.push_back(box);
    ws.roomId = roomId(0);
    open();
    tool(6);
    EXPECT_EQ(note(), "50\u00A0мм — короб 70\u00A0мм");
    typeInto("depth", "200");
    EXPECT_EQ(note(), "50\u00A0мм — короб 70\u00A0мм; 100\u00A0мм — короб 120\u00A0мм");
    typeInto("depth", "40");
    EXPECT_EQ(note(), "");
}

// A refused setting left behind goes back to the setting the tool keeps, the one taken last rather
// than the one the page was built with, and its refusal goes with the refused text: no reason stays
// under a value that is right.
TEST_F(DrawToolTest, ARefusedSettingLeftBehindShowsTheSettingInForce)
{
    open();
    panel->activateWindow();
    struct Case {
        int tool;
        const char* arg;
        double ToolSettings::*setting;
        const char* taken;
        const char* shown;  ///< the taken setting as the field writes it
        std::vector<const char*> refused;
    };
    // The wall's height takes empty: the floor's height, as its placeholder says.
    const Case cases[] = {{1, "thickness", &ToolSettings::wallThickness, "150", "150", {"-100", ""}},
                          {1, "height", &ToolSettings::wallHeight, "2,4 м", "2 400", {"-100"}},
                          {2, "w", &ToolSettings::doorWidth, "1 000", "1 000", {"-100", ""}},
                          {6, "depth", &ToolSettings::nicheDepth, "60", "60", {"-100", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        tool(c.tool);
        const auto enter = [this, &c](const char* text) {
            ValueField* field = argField(QString::fromLatin1(c.arg));
            field->editor()->setFocus();
            field->editor()->setText(QString::fromUtf8(text));
            field->editor()->setModified(true);
            Q_EMIT field->editor()->editingFinished();  // as Enter ends the edit
            settle();
        };
        for (const char* refused : c.refused) {
            SCOPED_TRACE(refused);
            enter(c.taken);
            const double kept = s().*c.setting;
            enter(refused);
            ValueField* field = argField(QString::fromLatin1(c.arg));
            ASSERT_FALSE(refusal(QString::fromLatin1(c.arg)).empty());
            field->editor()->clearFocus();
            settle();
            EXPECT_EQ(s().*c.setting, kept);
            EXPECT_EQ(field->text().toStdString(), c.shown);
            EXPECT_FALSE(field->editor()->property("error").toBool());
            EXPECT_FALSE(field->messageLabel()->isVisible() && field->messageLabel()->property("role") == "error");
        }
    }
}

TEST_F(DrawToolTest, WallToolHeightFloorAndArc)
{
    s().wallHeight = 1500;
    open();
    tool(1);
    std::vector<ValueField*> heights;
    for (ValueField* f : panel->page->findChildren<ValueField*>())
        if (f->argName == "height") heights.push_back(f);
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_EQ(heights[0]->text(), "1 500");
    heights[0]->editor()->setText("0");  // the kit refuses an empty text; 0 means the floor's height
    heights[0]->commit();
    EXPECT_DOUBLE_EQ(s().wallHeight, 0);
    panel->rebuild();
    heights.clear();
    for (ValueField* f : panel->page->findChildren<ValueField*>())
        if (f->argName == "height") heights.push_back(f);
    EXPECT_EQ(heights[0]->text(), "");
    EXPECT_EQ(heights[0]->editor()->placeholderText(), "этаж 2\u2009700");

    heights[1]->editor()->setText("900");
    heights[1]->commit();
    EXPECT_EQ(scripts.back().calls.at(0).tool, "plan.setHeight");
    EXPECT_EQ(scripts.back().calls.at(0).params, nlohmann::json({{"height", "900"}}));
    EXPECT_FALSE(heights[1]->messageLabel()->text().isEmpty());
    EXPECT_DOUBLE_EQ(session.project.floorPlan.height, 2700);

    choose("Привязка оси", "left");
    EXPECT_EQ(s().wallJustify, "left");
    EXPECT_EQ(comboRowOf("Участок")->currentData().toString(), "line");
    s().wallArc = true;  // the plan view's key A
    Q_EMIT ws.toolSettingsChanged();
    settle();
    EXPECT_EQ(comboRowOf("Участок")->currentText(), "Дугой — через точку на дуге или радиус");
    choose("Участок", "line");
    EXPECT_FALSE(s().wallArc);
}

TEST_F(DrawToolTest, BlockKindPresetsRebuildTheRows)
{
    open();
    tool(4);
    EXPECT_EQ(argField("name")->editor()->placeholderText(), "как вид: «Инсталляция»");
    choose("Вид", "countertop");
    EXPECT_DOUBLE_EQ(s().blockHeight, 40);
    EXPECT_DOUBLE_EQ(s().blockElevation, 850);
    EXPECT_DOUBLE_EQ(s().blockDepth, 600);
    EXPECT_EQ(argField("height")->text(), "40");
    EXPECT_EQ(argField("elevation")->text(), "850");
    EXPECT_EQ(argField("name")->editor()->placeholderText(), "как вид: «Столешница»");
    choose("Вид", "installation");
    EXPECT_DOUBLE_EQ(s().blockHeight, 1200);
    EXPECT_DOUBLE_EQ(s().blockElevation, 0);
    EXPECT_DOUBLE_EQ(s().blockDepth, 200);
    choose("Как строить", "wall");
    EXPECT_EQ(s().blockMode, "wall");
    typeInto("name", "  Короб под стояк ");
    EXPECT_EQ(s().blockName, "Короб под стояк");
    tool(8);
    choose("Как рисовать", "belt");
    EXPECT_EQ(s().regionMode, "belt");
    EXPECT_GE(panel->sectionIndexByTitle("Область"), 0);
    s().regionSku = "no-such-tile";
    panel->rebuild();
    bool faceTile = false;
    for (QPushButton* b : panel->page->findChildren<QPushButton*>()) faceTile = faceTile || b->text() == "Плитка: как у грани";
    EXPECT_TRUE(faceTile);
    EXPECT_EQ(s().regionSku, "no-such-tile");
}

// A block set too high for the room is told at the block tool's page in the words of the call that
// way of drawing will make (a block along a wall is made by the wall tool), the text that call gives.
TEST_F(DrawToolTest, ABlockOverTheCeilingIsToldAsTheCallOfItsWayOfDrawingTellsIt)
{
    session.project.rooms.at(0).height = 2700;
    ws.setRoom(roomId(0));
    const std::string room = roomId(0);
    open(360, 1400);
    tool(4);
    struct ModeCase {
        const char* mode;
        const char* told;
    };
    const ModeCase modes[] = {
        {"rect", "объём выше помещения: 2701 мм при высоте 2700 мм"},
        {"poly", "объём выше помещения: 2701 мм при высоте 2700 мм"},
        {"wall", "блок выше помещения: 2701 мм при высоте 2700 мм"},
        {"rect", "объём выше помещения: 2701 мм при высоте 2700 мм"},
    };
    for (const ModeCase& m : modes) {
        SCOPED_TRACE(m.mode);
        choose("Как строить", QString::fromLatin1(m.mode));
        typeInto("height", "2 701");
        EXPECT_EQ(refusal("height"), m.told);
        EXPECT_DOUBLE_EQ(s().blockHeight, 1200);
        // The call of that way of drawing, given the height, refuses it with the same text.
        desktop::BlockTemplate block;
        block.height = 2701;
        const cmd::api::Call call =
            std::string(m.mode) == "wall"
                ? desktop::solidAddOnWallCall(room, 0, 500, 1100, 300, 0, 2701, block)
                : desktop::solidAddCall(room, {{600, 600}, {900, 600}, {900, 900}, {600, 900}}, block);
        const cmd::api::ScriptResult made = session.preview(cmd::api::Script{"", 1, {call}});
        EXPECT_FALSE(made.ok);
        EXPECT_EQ(made.error.message, m.told);
        typeInto("height", "1 200");
    }
}

TEST_F(DrawToolTest, NicheSectionShowsShelfAndRowRowsByTheirCounts)
{
    for (const auto& [id, category] : std::vector<std::pair<std::string, std::string>>{
             {"b_glass", "glass"}, {"a_oak", "wood"}, {"c_paint", "paint"}, {"d_marble", "stone"}}) {
        model::LibraryMaterial m;
        m.id = id;
        m.name = id;
        m.category = category;
        session.catalog.materials[id] = m;
    }
    open(360, 900);
    tool(6);
    EXPECT_GE(panel->sectionIndexByTitle("Полки и отделка"), 0);
    EXPECT_EQ(comboRowOf("Материал полок"), nullptr);
    EXPECT_EQ(argField("rowStep"), nullptr);
    choose("Полок", "2");
    EXPECT_EQ(s().nicheShelves, 2);
    QComboBox* material = comboRowOf("Материал полок");
    ASSERT_NE(material, nullptr);
    QStringList values;
    for (int i = 0; i < material->count(); ++i) values << material->itemData(i).toString();
    EXPECT_EQ(values, QStringList({"none", "a_oak", "b_glass", "d_marble"}));
    EXPECT_EQ(material->itemText(0), "Плитка стены");
    choose("Материал полок", "a_oak");
    typeInto("shelfThickness", "1 см");
    EXPECT_DOUBLE_EQ(s().shelfThickness, 10);
    typeInto("shelfThickness", "x");
    EXPECT_DOUBLE_EQ(s().shelfThickness, 10);
    choose("Полок", "0");
    EXPECT_EQ(comboRowOf("Материал полок"), nullptr);
    EXPECT_EQ(s().shelfMaterial, "a_oak");

    choose("Откосы и задник", "plain");
    EXPECT_FALSE(s().nicheTiledReveals);
    choose("Откосы и задник", "tile");
    EXPECT_TRUE(s().nicheTiledReveals);
    choose("Подогнать под швы", "yes");
    EXPECT_TRUE(s().nicheFitSeams);

    EXPECT_EQ(comboRowOf("Ряд ниш")->itemText(2), "Ряд из 3");
    choose("Ряд ниш", "3");
    ASSERT_NE(argField("rowStep"), nullptr);
    EXPECT_EQ(argField("rowStep")->text(), "");
    EXPECT_EQ(argField("rowStep")->editor()->placeholderText(), "ширина + 150");
    typeInto("rowStep", "0,8 м");
    EXPECT_DOUBLE_EQ(s().nicheRowStep, 800);
    panel->rebuild();
    EXPECT_EQ(argField("rowStep")->text(), "800");
    typeInto("rowStep", "0");  // back to the automatic step
    EXPECT_DOUBLE_EQ(s().nicheRowStep, 0);
    panel->rebuild();
    EXPECT_EQ(argField("rowStep")->text(), "");
    s().nicheRowStep = 700;
    choose("Ряд ниш", "1");
    EXPECT_EQ(argField("rowStep"), nullptr);
    EXPECT_DOUBLE_EQ(s().nicheRowStep, 700);
    EXPECT_TRUE(scripts.empty());
}

// Every size field of every drawing tool's page that the ceiling binds, found by typing a height no
// room has into each field of each tool's page, is held to the largest the tool it feeds takes with
// the settings in force in the current room (lower than the floor's, so that the room's binds): the
// tool takes that largest and refuses a tenth more. The belt, whose bottom is the click, has the
// room's height. A field bound by the ceiling whose tool has no call here fails the test.
TEST_F(DrawToolTest, EverySizeFieldUnderTheCeilingHasTheLargestItsToolTakes)
{
    session.project.rooms.at(0).height = 2400;
    ws.setRoom(roomId(0));
    const nlohmann::json room = roomId(0);
    // The call each drawing tool makes with its settings, the size under test given as `value`.
    using Call = std::function<cmd::api::Call(const std::string& arg, double value)>;
    const auto with = [](nlohmann::json params, const std::string& arg, double value) {
        params[arg] = value;
        return params;
    };
    const std::map<int, Call> calls = {
        {2, [&](const std::string& arg, double v) {
             return cmd::api::Call{"opening.add", with({{"room", room}, {"wall", 0}, {"kind", "door"}, {"x", 100},
                                                        {"w", s().doorWidth}, {"h", s().doorHeight}},
                                                       arg, v)};
         }},
        {3, [&](const std::string& arg, double v) {
             return cmd::api::Call{"opening.add", with({{"room", room}, {"wall", 0}, {"kind", "window"}, {"x", 100},
                                                        {"w", s().windowWidth}, {"y", s().windowSill}, {"h", s().windowHeight}},
                                                       arg, v)};
         }},
        {4, [&](const std::string& arg, double v) {
             return cmd::api::Call{"solid.add", with({{"room", room}, {"polygon", {{600, 600}, {900, 600}, {900, 900}, {600, 900}}},
                                                      {"elevation", s().blockElevation}, {"height", s().blockHeight}},
                                                     arg, v)};
         }},
        {6, [&](const std::string& arg, double v) {
             return cmd::api::Call{"niche.add", with({{"room", room}, {"wall", 0}, {"x", 100}, {"w", s().nicheWidth},
                                                      {"y", s().nicheElevation}, {"h", s().nicheHeight}},
                                                     arg, v)};
         }},
    };
    const std::regex largestIn("не больше ([0-9 ,]+) мм \\((.*)\\)");
    // A tool that tells a thing over the ceiling in its own words: the thing's top and the ceiling.
    const std::regex ownWords("выше помещения: ([0-9]+) мм при высоте ([0-9]+) мм");
    open(360, 1400);
    int fields = 0;
    for (int id = 1; !Workspace::toolName(id).isEmpty(); ++id) {
        ws.setTool(id);
        panel->rebuild();
        settle();
        QStringList args;
        for (ValueField* field : panel->page->findChildren<ValueField*>()) args << field->argName;
        for (const QString& name : args) {
            const std::string arg = name.toStdString();
            SCOPED_TRACE(Workspace::toolName(id).toStdString() + " " + arg);
            typeInto(name, "99 999");
            const std::string refused = refusal(name);
            std::smatch m;
            double largest = 0.0;
            if (std::regex_search(refused, m, ownWords) && m[2].str() == "2400")
                largest = 99999.0 - (std::stod(m[1].str()) - 2400.0);  // the top less the ceiling, off the typed
            else if (std::regex_search(refused, m, largestIn) && m[2].str().find("потолок 2400 мм") == 0)
                largest = *parseLength(QString::fromStdString(m[1].str()));
            else
                continue;
            ++fields;
            if (arg == "beltHeight") {
                EXPECT_DOUBLE_EQ(largest, 2400);
                continue;
            }
            ASSERT_TRUE(calls.contains(id)) << "no call of the tool over the ceiling";
            const auto result = [&](double value) {
                return session.preview(cmd::api::Script{"", 1, {calls.at(id)(arg, value)}});
            };
            const cmd::api::ScriptResult atLargest = result(largest);
            EXPECT_TRUE(atLargest.ok) << atLargest.error.message;
            EXPECT_FALSE(result(largest + 0.1).ok) << largest + 0.1;
        }
    }
    // The door's height; the window's, the box's and the niche's height and bottom; the belt's height.
    EXPECT_GE(fields, 8);
}

}  // namespace
}  // namespace qor::ui::testing
