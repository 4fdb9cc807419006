// The calls of the light, lighting and wall item rows read back by Python's json, and the sun's
// place of the lighting hint against a solar formula of Python's own (checks/light_wall_checks.py).
#include <cstdio>
#include <fstream>

#include <QLabel>
#include <QPushButton>

#include "panel_fixture.h"
#include <QMenu>

#include "surface/water_outlets.h"
#include "ui/kit/value_field.h"

namespace qor::ui::testing {
namespace {

// Returns all that the script prints. Errors are merged into the output, so a Python traceback
// appears in the failed comparison with "ok\n", and a pipe that cannot be opened gives an empty
// string, which fails too.
std::string runCheck(const char* mode, const std::string& file)
{
    const std::string command = std::string(QOR_PYTHON3) + " '" QOR_PANEL_CHECKS "/light_wall_checks.py' " + mode + " '" + file + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A line longer than the buffer arrives in pieces, which the appending joins again.
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

ValueField* fieldOf(QWidget* page, const char* arg)
{
    for (ValueField* f : page->findChildren<ValueField*>())
        if (f->argName == arg) return f;
    return nullptr;
}

// Goes through the editor, so the field parses the text just as it would typed input.
void commit(ValueField* f, const char* text)
{
    f->editor()->setText(QString::fromUtf8(text));
    f->commit();
}

// Collects one json object from several rows, taking the first call of the newest script after
// each step, and lets Python judge them together.
TEST_F(InspectorTest, PythonReadsTheLightAndLightingCalls)
{
    model::Room& room = session.project.rooms[0];
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    model::Light spot;
    spot.id = "L1";
    room.lights = {spot};
    ws.roomId = room.id;
    open();
    nlohmann::json calls;
    panel->beginPage();
    panel->pageLightTool();
    QWidget* page = panel->building;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->text().startsWith("Солнце: высота")) {
            // "Солнце: высота 56°, азимут 205°. …": the third and fifth words carry the degrees.
            const QStringList words = l->text().split(u' ');
            // Cutting at the degree sign drops the punctuation behind it: "56°," gives 56 and
            // "205°." gives 205. With it left on, toInt would return 0.
            auto degrees = [&](int i) { return words[i].left(words[i].indexOf(u'°')).toInt(); };
            calls["sunShown"] = {degrees(2), degrees(4)};
        }
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == "Тонкая лента под потолком") b->click();
    calls["strip"] = scripts.back().calls.at(0).params;
    calls["scene"] = nlohmann::json::array();
    for (const auto& [arg, text] : {std::pair("north", "45+45"), std::pair("hour", "7:05"), std::pair("exposureComp", "+0,5")}) {
        // Each row gets a new page, so a field is never read from a page built before the previous
        // commit.
        panel->beginPage();
        panel->sceneLighting();
        commit(fieldOf(panel->building, arg), text);
        calls["scene"].push_back(scripts.back().calls.at(0).params);
    }
    ws.select(desktop::Selection{11, room.id, {}, "L1", -1});
    // The dimmer field belongs to the selected light's page, which must be in place before
    // argField looks for it.
    settle();
    commit(argField("dimmer"), "50");
    calls["dimmer"] = scripts.back().calls.at(0).params;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Python opens it.
    std::ofstream(folder.file("lights.json")) << calls.dump();
    EXPECT_EQ(runCheck("lights", folder.file("lights.json")), "ok\n");
}

TEST_F(InspectorTest, PythonReadsTheWallItemCalls)
{
    const std::string room = roomId(0);
    open();
    nlohmann::json calls{{"water", nlohmann::json::array()}, {"wallItemAdd", nlohmann::json::array()}};
    // startWaterPlace is called anew for each pick, since it sets up the handler that the next
    // line calls in place of a click on the surface.
    for (const char* key : {"floor", "wall:0"}) {
        panel->startWaterPlace({}, "cold");
        ws.toolSettings.pickHandler(room, key, {1000.4, 10});
        calls["water"].push_back(scripts.back().calls.at(0).params);
    }
    panel->startWaterPlace(model::plumbingFixtures().front().id, {});
    ws.toolSettings.pickHandler(room, "wall:1", {700.6, 900});
    calls["water"].push_back(scripts.back().calls.at(0).params);
    QMenu* menu = panel->wallAddMenu(panel.get(), room, 1);
    // Entries that open a submenu are passed over. The rest are triggered one by one, and each
    // must leave a script of its own, or the previous call would be recorded twice.
    for (QAction* a : menu->actions())
        if (!a->menu()) {
            a->trigger();
            calls["wallItemAdd"].push_back(scripts.back().calls.at(0).params);
        }
    delete menu;
    std::ofstream(folder.file("walls.json")) << calls.dump();
    EXPECT_EQ(runCheck("walls", folder.file("walls.json")), "ok\n");
}

}  // namespace
}  // namespace qor::ui::testing
