// The panel's settings and the arguments its tool form sends, read back by Python's configparser and
// json (checks/panel_checks.py), which know nothing of Qt or of our JSON writer.
#include <fstream>

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QSettings>
#include <QToolButton>

#include "cmd/api/tool_helpers.h"
#include "cmd/test_commands.h"
#include "geom/polygon.h"
#include "model/floor_plan.h"
#include "panel_fixture.h"
#include "store/tool_runner.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::testing {
namespace {

using namespace cmd::api;

/// What one of the panel's Python checks printed over the file.
std::string pythonCheck(const char* script, const std::string& file)
{
    // Both paths stand in single quotes for the shell, and 2>&1 folds a Python traceback into the
    // output, so a script that fails can't pass for one that printed just "ok".
    const store::ToolResult result =
        store::runTool(std::string(QOR_PYTHON3) + " '" QOR_PANEL_CHECKS "/" + script + "' '" + file + "' 2>&1");
    // The prefix keeps a failed start from equalling "ok\n", whatever text the runner gave back.
    return result.ran ? result.output : "did not run: " + result.output;
}

// Two results go to Python in one run: the section and flag kept in the settings, and the
// arguments sent by the form of a tool registered here with several parameter types. The values
// are written to disk first, then the script compares them and prints "ok".
TEST_F(InspectorTest, PythonReadsTheRememberedSectionAndTheFormArguments)
{
    // The key goes before the clicks below, so the section read back at the end comes from this
    // test and not from an earlier run. The sections held in memory are reset after the settings
    // are prepared.
    QSettings().remove("inspector/open/Этаж");
    QSettings().setValue("inspector/tileDetails", true);
    detail::resetRememberedSections();
    Param led("led", ParamType::Bool, "Свет", false);
    led.defaultValue = true;  // prefilled checked: switching it off is sent
    session.registry.add(cmd::api::Tool{"test.py",
                              "Проверочная команда",
                              {Param("w", ParamType::Length, "Ширина", true), Param("count", ParamType::Integer, "Число", false),
                               Param("screen", ParamType::Bool, "Шторка", false), led,
                               Param("at", ParamType::Point, "Точка", false)},
                              [](const Args&, const model::Project&, const Context&, Built& built, Error&) {
                                  built.command = std::make_unique<cmd::testing::AppendName>("p");
                                  return true;
                              }});
    open();
    // The clicks end on chip 1, whose section "Помещения" is expected in the settings. Passing
    // through chip 0 on the way means that the stored value has to follow a later click, not just
    // the first.
    panel->nav->chips[1]->click();
    panel->nav->chips[0]->click();
    panel->nav->chips[1]->click();
    panel->openToolForm("test.py");
    // Fields are matched by argument name, so their order on the page doesn't matter. The texts
    // are set without a commit; it is the button further down that sends them. "1,2 м" covers a
    // decimal comma together with a unit.
    for (ValueField* f : panel->page->findChildren<ValueField*>()) {
        if (f->argName == "w") f->editor()->setText("1,2 м");
        if (f->argName == "count") f->editor()->setText("3");
        if (f->argName == "at") f->editor()->setText("[100, 200]");
    }
    // Checkboxes come in the order of the parameters: 0 is "screen", 1 is "led".
    panel->page->findChildren<QCheckBox*>()[0]->setChecked(true);
    panel->page->findChildren<QCheckBox*>()[0]->setChecked(false);  // back as prefilled: left out
    panel->page->findChildren<QCheckBox*>()[1]->setChecked(false);
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Применить") b->click();
    const nlohmann::json args = scripts.back().calls.at(0).params;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Python opens it.
    std::ofstream(folder.file("form.json")) << args.dump();
    // Another process reads the settings file, so pending values must be written out first.
    QSettings().sync();
    // The flag was stored as a bool but is expected as the string "true", because configparser
    // hands back text.
    const nlohmann::json expected = {{"inspector/open/Этаж", "Помещения"}, {"inspector/tileDetails", "true"}};
    // Built by hand because pythonCheck() passes one file, while this script takes three
    // arguments: the settings file, the expected pairs as JSON and the form's arguments. JSON's
    // double quotes survive inside the shell's single quotes.
    std::string command = QOR_PYTHON3;
    command += " '" QOR_PANEL_CHECKS "/panel_checks.py' '";
    command += QSettings().fileName().toStdString() + "' '" + expected.dump() + "' '" + folder.file("form.json") + "' 2>&1";
    const store::ToolResult result = store::runTool(command);
    EXPECT_TRUE(result.ran) << result.output;
    EXPECT_EQ(result.output, "ok\n");
    // Keeps the section picked here from carrying over in memory to the next test.
    detail::resetRememberedSections();
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

// Edits are made on three pages in turn, the room's, a shower zone's and a plan wall's, and the
// recorded calls are then checked together by one script.
TEST_F(InspectorTest, PythonReadsTheRoomShowerAndPlanWallCalls)
{
    // The zone covers x 1000 to 2000 and y 0 to 900. Its drain runs along y from 300 to 700, so it
    // is 400 long and the 450 committed below is a real change.
    model::ShowerZone zone;
    zone.id = "s1";
    zone.name = "Душ";
    zone.polygon = geom::rect(1000, 0, 1000, 900);
    zone.drain.kind = model::DrainKind::Linear;
    zone.drain.a = {1100.04, 300};
    zone.drain.b = {1100.04, 700};
    session.project.rooms[0].showerZones.push_back(zone);
    model::Wall wall;
    wall.id = "w1";
    wall.points = {{0, 0}, {3000, 0}, {3000, 2000}};
    session.project.floorPlan.walls.push_back(wall);
    open(360, 900);
    // Emits the field's signal directly, with no typing or focus involved. A failed ASSERT leaves
    // just this lambda, so the test goes on to the next commit.
    const auto commit = [this](const QString& arg, const QString& text) {
        ValueField* field = argField(arg);
        ASSERT_NE(field, nullptr) << arg.toStdString();
        Q_EMIT field->committed(text);
    };

    ws.select(desktop::Selection{1, roomId(0), {}, {}, -1});
    settle();
    // A click can change the pick or the page, so the room is picked again before the next section
    // is looked up by its title.
    for (const char* section : {"Проёмы", "Душевые зоны"}) {
        for (QPushButton* b : panel->sections[panel->sectionIndexByTitle(section)]->findChildren<QPushButton*>()) b->click();
        ws.select(desktop::Selection{1, roomId(0), {}, {}, -1});
        settle();
    }

    ws.select(desktop::Selection{6, roomId(0), {}, "s1", -1});
    settle();
    commit("slope", "1,8");
    commit("edgeLevel", "0");
    commit("edgeLevel", "-40");
    commit("drainLength", "450");
    // The drop-down is known by its first entry. The signal is emitted by hand because
    // setCurrentIndex() doesn't emit activated(), which stands for a choice made by the user;
    // index 2 is the third entry.
    for (QComboBox* combo : panel->page->findChildren<QComboBox*>())
        if (combo->itemText(0) == "Вдоль стороны…") Q_EMIT combo->activated(2);

    ws.select(desktop::Selection{8, {}, {}, "w1", -1});
    settle();
    // A length typed as a sum, 2460 in all.
    commit("length", "2400+60");

    std::ofstream(folder.file("calls.json")) << callsJson().dump();
    EXPECT_EQ(pythonCheck("room_calls.py", folder.file("calls.json")), "ok\n") << callsJson().dump();
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

// One door and one window are edited through fields, choices, swatches, a slider and buttons, and
// the style objects in the resulting calls are checked by Python.
TEST_F(InspectorTest, PythonReadsTheStyleObjectsOfDoorsAndWindows)
{
    // The openings don't overlap: the door takes x 100 to 900, the window 1000 to 1800.
    for (const model::OpeningKind kind : {model::OpeningKind::Door, model::OpeningKind::Window}) {
        model::Opening o;
        o.id = kind == model::OpeningKind::Door ? "door" : "window";
        o.kind = kind;
        o.x = kind == model::OpeningKind::Door ? 100 : 1000;
        o.w = 800;
        o.h = 1400;
        o.style.leaf = model::LeafStyle::Paneled;
        session.project.rooms[0].openings.push_back(o);
    }
    open(360, 1400);
    const auto show = [this](const char* id) {
        ws.select(desktop::Selection{4, roomId(0), {}, id, -1});
        panel->rebuild();
        settle();
    };
    // Settles after every commit, so the next edit finds its field on the page as it stands after
    // the previous one.
    const auto commit = [this](const char* arg, const char* text) {
        Q_EMIT argField(arg)->committed(text);
        settle();
    };
    show("door");
    choose("Филёнок", "2");
    settle();
    choose("Петли", "3");
    settle();
    commit("frameW", "40");
    commit("casingW", "80");
    // Stops at the first match: one change is sent even if several swatches share the tooltip, and
    // the loop doesn't go on over buttons of a page the click may have replaced.
    for (QToolButton* b : panel->page->findChildren<QToolButton*>())
        if (b->toolTip() == "Венге") {
            b->click();
            break;
        }
    settle();
    // setValue() alone doesn't emit sliderReleased(), so the end of the drag is signalled by hand.
    QSlider* slider = panel->page->findChild<QSlider*>();
    slider->setValue(40);
    Q_EMIT slider->sliderReleased();
    settle();
    // The caption depends on whether the leaf is shown open, so either one is accepted.
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Закрыть" || b->text() == "Открыть") b->click();
    show("window");
    choose("Створка 1", "tiltTurn");
    settle();
    for (QWidget* segment : panel->page->findChildren<QToolButton*>())
        if (static_cast<QToolButton*>(segment)->text() == "Две") static_cast<QToolButton*>(segment)->click();
    settle();
    commit("sillOverhang", "50");
    commit("sillThick", "40");
    for (QToolButton* b : panel->page->findChildren<QToolButton*>())
        if (b->toolTip() == "Камень тёмный") b->click();
    settle();
    // No settle is needed after this last click, as the call is recorded while click() runs.
    for (QToolButton* b : panel->page->findChildren<QToolButton*>())
        if (b->toolTip() == "ПВХ антрацит") b->click();

    std::ofstream(folder.file("style.json")) << callsJson().dump();
    EXPECT_EQ(pythonCheck("style_calls.py", folder.file("style.json")), "ok\n") << callsJson().dump();
}

}  // namespace
}  // namespace qor::ui::testing
