/*
 * Tests the light rules by calling them directly and the light's properties page by driving its
 * widgets. The page tests put a light straight into the session's first room, select it and let
 * the panel rebuild, then work the fields, combos and buttons and compare the parameters of the
 * last recorded script with the expected ones. Edits made in the model reach the page only through
 * a rebuild, so the order is edit, show, then look the widgets up. Actions that must send nothing
 * are checked by the count of scripts instead.
 */
#include <tuple>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "cmd/api/registry.h"
#include "geom/polygon.h"
#include "panel_fixture.h"
#include "room/light_fixtures.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"
#include "ui/workspace/light_tool.h"

namespace qor::ui::detail {
namespace {

TEST(LightRules, NumbersAndHoursAsTyped)
{
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    for (const Case& c : {Case{"1 200", 1200}, Case{"80 %", 80}, Case{"4000K", 4000}, Case{"4000 К", 4000}, Case{"0,5", 0.5},
                          Case{"+0,5", 0.5}, Case{" 45° ", 45}, Case{"1\u00a0500", 1500}, Case{"1,2 м", std::nullopt},
                          Case{"", std::nullopt}, Case{"4000k", std::nullopt}, Case{"inf", std::nullopt}})
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text)), c.number) << c.text;
    // The result is in hours from 0 to 24, so "18:30" gives 18 + 30 / 60 = 18.5. Nothing before
    // the colon counts as hour 0 and a third part is ignored. 24 itself is in range but "24:30" is
    // past it.
    for (const Case& c : {Case{"18:30", 18.5}, Case{"7:05", 7 + 5 / 60.0}, Case{"18,5", 18.5}, Case{"24", 24}, Case{":30", 0.5},
                          Case{"12:30:99", 12.5}, Case{"24:30", std::nullopt}, Case{"-1", std::nullopt}, Case{"25", std::nullopt},
                          Case{"утро", std::nullopt}})
        EXPECT_EQ(parseHour(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(LightRules, SummaryCountsDimmerSwitchAndStripLength)
{
    // A strip's lumens are per metre, so the total is 600 × 0.5 × 2.5 m = 750.
    model::Light strip;
    strip.kind = model::LightKind::Strip;
    strip.lumens = 600;
    strip.dimmer = 0.5;
    strip.kelvin = 4000;
    strip.path = {{0, 0}, {2500, 0}};
    EXPECT_EQ(lightSummary(strip), "Светодиодная лента · 750 лм на 2,5 м · 4000 K");
    strip.path = {{0, 0}, {1000, 0}, {1000, 500}};
    strip.closed = true;  // the closing segment counts: 1000 + 500 + 1118
    // At full dimmer the 2618 mm loop gives 600 × 2.618 = 1570.8, rounded to 1571; without the
    // closing segment it would be 900.
    strip.dimmer = 1;
    EXPECT_EQ(lightSummary(strip).section(" · ", 1, 1), "1571 лм на 2,62 м");
    model::Light spot;
    spot.lumens = 399.6;
    EXPECT_EQ(lightSummary(spot), "Встраиваемый спот · 400 лм · 3000 K");
    // The dimmer is held to 0..1 before it multiplies the flux: 1.7 still gives 400 and -1 gives
    // 0, never a negative flux.
    spot.dimmer = 1.7;
    EXPECT_EQ(lightSummary(spot).section(" · ", 1, 1), "400 лм");
    spot.dimmer = -1;
    EXPECT_EQ(lightSummary(spot).section(" · ", 1, 1), "0 лм");
    // The dimmer goes back to full first, so that the 0 can come only from the switch.
    spot.dimmer = 1;
    spot.on = false;
    EXPECT_EQ(lightSummary(spot).section(" · ", 1, 1), "0 лм");
    // A kind that has no name of its own must still give a readable summary, under the general
    // word.
    spot.kind = static_cast<model::LightKind>(9);
    EXPECT_TRUE(lightSummary(spot).startsWith("Светильник · "));
}

nlohmann::json points(std::initializer_list<std::pair<double, double>> list)
{
    // Each {x, y} becomes a two-element array, because its first item is a number and not a key.
    // An empty list gives an empty array rather than null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [x, y] : list) out.push_back({x, y});
    return out;
}

TEST(LightRules, PerimeterStripFollowsTheFinishedWallsAndCeiling)
{
    model::Catalog catalog;
    model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    // The contour is written out so that its first corner and direction are known: the expected
    // paths list corners in order, and "wall:1" below is the side at x = 3000.
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    nlohmann::json thin = perimeterStripArgs(room, catalog, false);
    // The thin strip runs 4 mm inside each bare wall, so 3000 becomes 2996 and 2000 becomes 1996.
    EXPECT_EQ(thin.at("path"), points({{4, 4}, {2996, 4}, {2996, 1996}, {4, 1996}}));
    EXPECT_EQ(thin.at("z"), 2.0);
    EXPECT_EQ(thin.at("preset"), "strip-thin-4000");
    EXPECT_EQ(thin.at("lumens"), 450);
    EXPECT_EQ(thin.at("tilt"), 20);
    EXPECT_EQ(thin.at("rotation"), 180);
    EXPECT_EQ(thin.at("closed"), true);
    EXPECT_EQ(thin.at("name"), "Тонкая лента под потолком");
    const nlohmann::json profile = perimeterStripArgs(room, catalog, true);
    // The profile version stands further off, 9 mm from the walls and 8 mm under the ceiling.
    EXPECT_EQ(profile.at("path"), points({{9, 9}, {2991, 9}, {2991, 1991}, {9, 1991}}));
    EXPECT_EQ(profile.at("z"), 8.0);
    EXPECT_EQ(profile.at("lumens"), 600);
    EXPECT_EQ(profile.at("preset"), "strip-4000-10w");

    // A contour running the other way is reversed before it is moved inwards. The path therefore
    // starts at the corner listed last and runs in the same direction as the first room's; moved
    // without the reversal, it would go outside the walls.
    model::Room clockwise = room;
    clockwise.contour = {{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}};
    EXPECT_EQ(perimeterStripArgs(clockwise, catalog, false).at("path"),
              points({{2996, 4}, {2996, 1996}, {4, 1996}, {4, 4}}));

    model::Sku tile;
    tile.id = "T10";
    tile.kind = "tile";
    tile.size = {300, 300};
    tile.thickness = 10;  // finish 13 mm
    catalog.skus[tile.id] = tile;
    tile.id = "T9";
    tile.thickness = 9;  // finish 12 mm
    catalog.skus[tile.id] = tile;
    model::SurfaceFinish wall;
    wall.skuSlots = {"T10"};
    room.finishes["wall:1"] = wall;
    // The finish was stored as a copy, so changing the slot here leaves "wall:1" on T10.
    wall.skuSlots = {"T9"};
    room.finishes["ceiling"] = wall;
    thin = perimeterStripArgs(room, catalog, false);
    // Only the tiled side moves, by its finish plus the strip's own gap: 3000 - 13 - 4 = 2983.
    EXPECT_EQ(thin.at("path"), points({{4, 4}, {2983, 4}, {2983, 1996}, {4, 1996}}));
    // The ceiling's 12 mm finish adds to the drop in the same way: 12 + 2 = 14 here and 12 + 8 =
    // 20 for the profile.
    EXPECT_EQ(thin.at("z"), 14.0);
    EXPECT_EQ(perimeterStripArgs(room, catalog, true).at("z"), 20.0);
}

}  // namespace
}  // namespace qor::ui::detail

namespace qor::ui::testing {
namespace {

// Reads the data behind the entries, not their shown text, in list order. An entry without data
// comes out as an empty string.
QStringList comboValues(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemData(i).toString();
    return out;
}

// The text must match exactly. The first match wins, and null means that no such button is on the
// page.
QPushButton* pushButton(QWidget* page, const QString& text)
{
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Takes the first label inside each field as its caption. The list follows the page's child order,
// so comparing it checks the order of the fields as well as their presence.
QStringList captions(QWidget* page)
{
    QStringList out;
    for (ValueField* f : page->findChildren<ValueField*>()) out << f->findChild<QLabel*>()->text();
    return out;
}

// Room "A" (2000 × 1500, 2700 high) with one light of the test's making, shown on its page.
class LightPageTest : public InspectorTest {
protected:
    // Replaces all the lights of the room, so "L1" stays unique when a test calls this in a loop.
    // The reference points into the project's list and must be taken again after the next call.
    model::Light& addLight(model::LightKind kind)
    {
        model::Light light;
        light.id = "L1";
        light.kind = kind;
        session.project.rooms[0].lights = {light};
        return session.project.rooms[0].lights[0];
    }
    // Opens the panel on first use only. A test that sets one of the panel's hooks has to call
    // this first.
    QWidget* show()
    {
        if (!panel) open();
        ws.select(desktop::Selection{11, roomId(0), {}, "L1", -1});
        // Asked for explicitly so that model edits show even when the same light was already
        // selected; settle() then lets the rebuild run. The page is read after that.
        panel->scheduleRebuild();
        settle();
        return panel->page;
    }
    // Needs a script to have been recorded already, and looks at the first call of the newest one.
    nlohmann::json lastParams() const { return scripts.back().calls.at(0).params; }
    // Builds the whole parameter object, so a comparison also fails when the page sends a key too
    // many.
    nlohmann::json lightSet(const char* key, nlohmann::json value) const
    {
        return {{"room", roomId(0)}, {"light", "L1"}, {key, std::move(value)}};
    }
    void commit(const QString& arg, const QString& text)
    {
        ValueField* f = argField(arg);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(f, nullptr) << arg.toStdString();
        f->editor()->setText(text);
        f->commit();
    }
};

TEST_F(LightPageTest, AStripShowsItsFamilyOfPresetsFluxPerMetreExecutionAndNoPlanPoint)
{
    model::Light& strip = addLight(model::LightKind::Strip);
    strip.path = {{0, 0}, {1700, 0}, {1700, 800}};
    strip.lumens = 600;
    strip.kelvin = 4000;
    QWidget* page = show();
    EXPECT_EQ(panel->title, "Светодиодная лента");
    // The list is narrowed to strips, behind an empty value that stands for the light's own
    // parameters.
    EXPECT_EQ(comboValues(comboAfter(page, "Пресет")),
              QStringList({"", "strip-4000-10w", "strip-3000-5w", "strip-thin-4000", "strip-thin-3000"}));
    EXPECT_EQ(captions(page), QStringList({"Поток на метр", "Температура", "Диммер", "Ниже потолка", "Длина ленты"}));
    EXPECT_EQ(argField("lumens")->editor()->suffix(), "лм/м");
    EXPECT_EQ(argField("at"), nullptr);
    const std::size_t before = scripts.size();
    // Calling the signal stands for a choice by the user; it does not move the combo's current
    // index.
    comboAfter(page, "Пресет")->activated(0);  // "Свои параметры" runs nothing
    EXPECT_EQ(scripts.size(), before);
    QComboBox* execution = comboAfter(page, "Исполнение");
    ASSERT_NE(execution, nullptr);
    execution->activated(0);  // the option shown, chosen again
    EXPECT_EQ(lastParams(), lightSet("profile", true));
    execution->activated(1);
    EXPECT_EQ(lastParams(), lightSet("profile", false));
}

TEST_F(LightPageTest, FittingsShowBeamDimmerAndSizeByKind)
{
    struct Case {
        model::LightKind kind;
        QStringList fields;
    };
    // Only the mirror light has a beam angle field. The pendant's height is worded as a
    // suspension, and the last field is a diameter or a length according to the kind.
    for (const Case& c : {Case{model::LightKind::Pendant, {"Световой поток", "Температура", "Диммер", "X", "Y", "Подвес от потолка",
                                                           "Наклон луча", "Поворот", "Диаметр"}},
                          Case{model::LightKind::Sconce, {"Световой поток", "Температура", "Диммер", "X", "Y", "Ниже потолка",
                                                          "Наклон луча", "Поворот", "Диаметр"}},
                          Case{model::LightKind::Mirror, {"Световой поток", "Температура", "Угол луча", "Диммер", "X", "Y",
                                                          "Ниже потолка", "Наклон луча", "Поворот", "Длина"}}}) {
        addLight(c.kind);
        QWidget* page = show();
        EXPECT_EQ(captions(page), c.fields);
        EXPECT_EQ(comboValues(comboAfter(page, "Пресет")).size(), 8);  // the empty choice and the seven fittings
    }
}

TEST_F(LightPageTest, NumberFieldsSendNumbersAndDimmerInHundredths)
{
    // The model holds a fraction and the field shows whole percent, so 0.333 reads 33 and a typed
    // 50 goes out as 0.5.
    addLight(model::LightKind::Spot).dimmer = 0.333;
    show();
    EXPECT_EQ(argField("dimmer")->text(), "33");
    commit("dimmer", "50");
    EXPECT_EQ(lastParams(), lightSet("dimmer", 0.5));
    commit("kelvin", "4000");
    EXPECT_TRUE(lastParams().at("kelvin").is_number());
    EXPECT_EQ(lastParams(), lightSet("kelvin", 4000.0));
    show();
    commit("dimmer", "150");  // the tool refuses 1.5: its message under the dimmer field
    EXPECT_EQ(lastParams(), lightSet("dimmer", 1.5));
    EXPECT_FALSE(argField("dimmer")->messageLabel()->text().isEmpty());
    comboAfter(panel->page, "Пресет")->activated(2);
    EXPECT_EQ(lastParams(), lightSet("preset", "gu10-600-4000"));
}

TEST_F(LightPageTest, SwitchAndIesProfileButtons)
{
    addLight(model::LightKind::Spot);
    QStringList asked;
    // An empty answer plays the cancelled dialog. The hook captures it by reference, so a later
    // assignment changes what the next dialog returns.
    QString answer;
    show();
    panel->chooseOpenFile = [&](const QString& title, const QString& folder, const QString& filter, bool multiple) {
        asked << title << folder << filter << (multiple ? "several" : "one");
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    };
    pushButton(panel->page, "Выключить")->click();
    EXPECT_EQ(lastParams(), lightSet("on", false));
    const std::size_t before = scripts.size();
    pushButton(panel->page, "IES-профиль…")->click();  // cancelled
    EXPECT_EQ(asked, QStringList({"IES-профиль светильника", "", "IES (*.ies *.IES)", "one"}));
    EXPECT_EQ(scripts.size(), before);
    answer = "/профили/узкий.ies";
    pushButton(panel->page, "IES-профиль…")->click();
    EXPECT_EQ(lastParams(), lightSet("ies", "/профили/узкий.ies"));
    // With a profile set, the same button carries the file's name and takes the profile off: it
    // opens no dialog and sends an empty path.
    session.project.rooms[0].lights[0].ies = "/профили/узкий.ies";
    show();
    asked.clear();
    pushButton(panel->page, "IES: узкий.ies")->click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(lastParams(), lightSet("ies", ""));
}

TEST_F(LightPageTest, HeightReferenceFlipKeepsTheHeightInTheRoom)
{
    // 300 mm under a 2700 mm ceiling is 2400 mm above the floor. Both values travel in one call,
    // so the light does not jump when the reference changes.
    addLight(model::LightKind::Spot).z = 300;
    QWidget* page = show();
    const std::size_t before = scripts.size();
    comboAfter(page, "Отсчёт высоты")->activated(0);  // already from the ceiling
    EXPECT_EQ(scripts.size(), before);
    comboAfter(page, "Отсчёт высоты")->activated(1);
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"light", "L1"}, {"fromCeiling", false}, {"z", 2400.0}}));
    session.project.rooms[0].lights[0] = {};
    model::Light& high = addLight(model::LightKind::Pendant);
    // Hung lower than the room is high, the light would come to 2700 - 3000 = -300; the height
    // sent stops at the floor.
    high.z = 3000;
    comboAfter(show(), "Отсчёт высоты")->activated(1);
    EXPECT_EQ(lastParams().at("z"), 0.0);
    high.fromCeiling = false;
    EXPECT_TRUE(captions(show()).contains("Высота от пола"));
    // The height goes out as typed, unit included, unlike the dimmer and the temperature, which
    // are sent as numbers.
    commit("z", "1,2 м");
    EXPECT_EQ(lastParams(), lightSet("z", "1,2 м"));
}

TEST_F(LightPageTest, PlanPointSendsBothAxesAndARefusalStaysUnderTheFieldThatSentIt)
{
    model::Light& spot = addLight(model::LightKind::Spot);
    spot.x = 400;
    spot.y = 700;
    show();
    // The tool is made to refuse every point, naming the parameter that the X and Y fields share.
    for (cmd::api::Tool& tool : session.registry.tools)
        if (tool.name == "light.set")
            tool.handler = [](const cmd::api::Args&, const model::Project&, const cmd::api::Context&, cmd::api::Built&,
                              cmd::api::Error& error) { return cmd::api::fail(error, "params.at", "Точка вне помещения"); };
    // Both fields bear the argument name "at", so a search by name cannot tell them apart; X comes
    // first.
    std::vector<ValueField*> at;
    for (ValueField* f : panel->page->findChildren<ValueField*>())
        if (f->argName == "at") at.push_back(f);
    ASSERT_EQ(at.size(), 2u);
    at[0]->editor()->setText("1 500");
    at[0]->commit();
    // The axis that was not typed is filled from the light, here y = 700.
    EXPECT_EQ(lastParams(), lightSet("at", {1500.0, 700.0}));
    EXPECT_EQ(at[0]->messageLabel()->text(), "Точка вне помещения");
    EXPECT_TRUE(at[1]->messageLabel()->text().isEmpty());
    // The page itself refuses this text: had the call reached the tool, the tool's own message
    // would stand here.
    at[1]->editor()->setText("1,5 м");  // a length, but not a plain number
    at[1]->commit();
    EXPECT_EQ(at[1]->messageLabel()->text(), "Введите число");
}

TEST_F(LightPageTest, PathStripAimAndLength)
{
    model::Light& strip = addLight(model::LightKind::Strip);
    strip.path = {{0, 0}, {1700, 0}, {1700, 800}};  // 2500 mm, the last segment 800 mm
    // A tilt between the named directions shows the nearer one: 45 reads as down and 89.6 below as
    // sideways. Choosing the entry sends its exact angle.
    strip.tilt = 45;
    QWidget* page = show();
    EXPECT_EQ(comboAfter(page, "Куда светит")->currentText(), "Вниз");
    comboAfter(page, "Куда светит")->activated(0);
    EXPECT_EQ(lastParams(), lightSet("tilt", 0));
    EXPECT_EQ(argField("path")->text(), "2500");
    struct Case {
        const char* typed;
        nlohmann::json path;
    };
    // Each expected path is worked out from the first 2500 mm one, not from the case before. 2000
    // leaves 2000 - 1700 = 300 on the last segment, 4000 stretches it to 2300, and 5 is raised to
    // 10 mm, which ends on the first segment and drops the later point.
    for (const Case& c : {Case{"2000", {{0.0, 0.0}, {1700.0, 0.0}, {1700.0, 300.0}}},
                          Case{"5", {{0.0, 0.0}, {10.0, 0.0}}},
                          Case{"4000", {{0.0, 0.0}, {1700.0, 0.0}, {1700.0, 2300.0}}}}) {
        commit("path", c.typed);
        // The sizes must agree before the points are compared by index; the coordinates are
        // computed, hence the tolerance.
        ASSERT_EQ(lastParams().at("path").size(), c.path.size()) << c.typed;
        for (std::size_t i = 0; i < c.path.size(); ++i)
            for (int k = 0; k < 2; ++k)
                EXPECT_NEAR(lastParams().at("path")[i][k].get<double>(), c.path[i][k].get<double>(), 1e-6) << c.typed;
    }
    // The calls above went through copies of the project that share the room, so the light is taken
    // again for each change.
    session.project.rooms[0].lights[0].tilt = 89.6;
    EXPECT_EQ(comboAfter(show(), "Куда светит")->currentText(), "Вбок, на стену");
    model::Light& shown = session.project.rooms[0].lights[0];
    shown.closed = true;
    // The closing side counts: 1600 + 800 + 1600 + 800 = 4800 mm. A loop has no free end to move,
    // so its length is only told.
    shown.path = {{0, 0}, {1600, 0}, {1600, 800}, {0, 800}};
    page = show();
    EXPECT_EQ(argField("path"), nullptr);
    bool hint = false;
    for (QLabel* l : page->findChildren<QLabel*>()) hint = hint || l->text() == "Длина 4,8 м · замкнутый контур";
    EXPECT_TRUE(hint);
}

TEST_F(LightPageTest, ALightFittedOnAnObjectSaysSoAndOneOnTheBareWallDoesNot)
{
    model::Asset& card = session.catalog.assets["mirror60"];
    card.id = "mirror60";
    card.name = "Зеркало 60";
    card.kind = "mirror";
    model::Object mirror;
    mirror.id = "M1";
    mirror.asset = "mirror60";
    session.project.rooms[0].objects = {mirror};
    const auto hints = [this] {
        QStringList out;
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->text().startsWith("На изделии")) out << l->text();
        return out;
    };
    struct Case {
        const char* host;
        QStringList shown;
    };
    // An empty host and an id that no object in the room has both give no hint.
    for (const Case& c : {Case{"M1", {"На изделии «Зеркало 60» — едет вместе с ним, если изделие сдвинуть."}},
                          Case{"", {}}, Case{"removed", {}}}) {
        addLight(model::LightKind::Mirror).hostObject = c.host;
        show();
        EXPECT_EQ(hints(), c.shown) << c.host;
    }
}

// «Подсветка зеркала» clicked by the light tool on a mirror hung over a vanity at the same floor
// point, the vanity placed first, as the demo bathroom has them: the light's page names the mirror,
// and once the mirror is removed the light hangs on the mirror's wall and the page names that wall,
// numbered as the wall buttons number it.
TEST_F(LightPageTest, AMirrorLightClickedOnItsMirrorSaysItHangsOnTheMirrorNotOnTheVanityAtItsPoint)
{
    for (const auto& [id, name, kind] : {std::tuple{"van60", "Тумба с раковиной 60", "vanity"},
                                         std::tuple{"mir60", "Зеркало 60", "mirror"}}) {
        model::Asset& card = session.catalog.assets[id];
        card.id = id;
        card.name = name;
        card.kind = kind;
        card.size = {600, 450, 800};
        model::Object o;
        o.id = std::string(kind) + "1";
        o.asset = id;
        // The two objects share the floor point and differ in height, so the plan position alone
        // cannot tell which one the light belongs to.
        o.pos = {1000, 1488, std::string(kind) == "mirror" ? 1100.0 : 0.0};
        o.rot = 180;
        o.wall = 2;
        session.project.rooms[0].objects.push_back(o);
    }
    const auto hints = [this] {
        QStringList out;
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->text().startsWith("На изделии") || l->text().startsWith("У стен")) out << l->text();
        return out;
    };
    open();
    ws.setRoom(roomId(0));
    ws.toolSettings.lightPreset = "mirror-600-4000";
    LightDraft draft;
    ws.lightClick(session.project.rooms[0], {1000, 1300}, draft);
    // The click has to leave the new light selected, or the panel would show another page.
    ASSERT_EQ(ws.selection.kind, 11u);
    panel->scheduleRebuild();
    settle();
    EXPECT_EQ(hints(), QStringList{"На изделии «Зеркало 60» — едет вместе с ним, если изделие сдвинуть."});
    // Removing the host must clear the light's link to it, and the hint then falls back to the
    // wall.
    ASSERT_TRUE(ws.run(cmd::api::Call{"object.remove", {{"room", roomId(0)}, {"object", "mirror1"}}}, {}, false).ok);
    EXPECT_EQ(session.project.rooms[0].lights.back().hostObject, "");
    panel->scheduleRebuild();
    settle();
    EXPECT_EQ(hints(), QStringList{"У стены 3 — едет вместе с ней, если стену сдвинуть."});
}

TEST_F(LightPageTest, HeaderSummaryAndRemoval)
{
    // With neither a name nor a known kind, the title is the general word; a name, once given,
    // comes before the kind's word.
    model::Light& spot = addLight(static_cast<model::LightKind>(7));
    spot.name = "";
    show();
    EXPECT_EQ(panel->kicker, "A");
    EXPECT_EQ(panel->title, "Светильник");
    spot.kind = model::LightKind::Spot;
    spot.name = "Над раковиной";
    QWidget* page = show();
    EXPECT_EQ(panel->title, "Над раковиной");
    pushButton(page, "Удалить светильник")->click();
    EXPECT_EQ(scripts.back().title, "");
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"light", "L1"}}));
    EXPECT_EQ(scripts.back().calls.at(0).tool, "light.remove");
}

}  // namespace
}  // namespace qor::ui::testing
