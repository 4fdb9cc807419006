/*
 * Asks for the commands of a selection in a furnished test project and checks their captions, then
 * runs them and checks the tool call that comes out. The fixture is itself the host the commands
 * talk to: it plays the plan tab, the menus and the front picker, and notes other requests in a
 * list. Tests alter the live project in place, build the command list, set the menu answer where a
 * menu is expected, run a command and read the last call. The order matters: captions are compared
 * on a list built after the change, and the last call is read before another command runs. The
 * final test hands six recorded calls to the external jq program to check their keys and types.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <QFile>
#include <QProcess>

#include "geom/polygon.h"
#include "layout/pattern_library.h"
#include "model/surface_finish.h"
#include "ui/workspace/context_actions.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

// A dangerous command gets a trailing "!", so one list comparison covers captions, their order and
// the danger flag together.
QStringList textsOf(const std::vector<ContextAction>& actions)
{
    QStringList texts;
    for (const ContextAction& a : actions) texts << a.text + (a.danger ? "!" : "");
    return texts;
}

// Matching by prefix lets a caller leave out the part of a caption that varies, such as the scheme
// or material. The result refers into the list passed in, so a list built within the call may be
// used until that full expression ends and no longer.
const ContextAction& actionOf(const std::vector<ContextAction>& actions, const QString& prefix)
{
    for (const ContextAction& a : actions)
        if (a.text.startsWith(prefix)) return a;
    // A static empty action gives a missing caption something valid to refer to; the test is
    // marked failed but goes on.
    static const ContextAction none;
    ADD_FAILURE() << "no action " << prefix.toStdString();
    return none;
}

/// A host that records what the commands asked of it and answers menus with `menuAnswer`.
class ContextActionsTest : public WorkspaceTest, public ContextHost {
protected:
    int tab = 0;
    // Index of the menu entry to choose. The number of entries itself stands for the extra entry
    // after the separator: with two toilets listed, 2 opens the catalogue. It is read when a menu
    // opens, so set it before running the command, not before building it.
    int menuAnswer = -1;
    QStringList menuEntries;
    // Stays -2 until a menu has opened, becomes -1 when one opened with nothing checked, and is
    // otherwise the index of the checked entry.
    int menuChecked = -2;
    QString menuExtra;
    // Handed to the picker's callback as it is; left empty, it makes the furniture command send
    // the material "none".
    QString frontAnswer;
    // Requests in the order they came, with their argument after a space. The fixture does not
    // clear it, so tests compare either the whole list or its last element.
    std::vector<std::string> asked;

    Workspace& workspace() override { return ws; }
    int currentTab() const override { return tab; }
    void deleteSelection() override { asked.push_back("delete"); }
    void openCatalogue() override { asked.push_back("catalogue"); }
    void selectWall(int wall) override { asked.push_back("wall " + std::to_string(wall)); }
    int chooseFromMenu(const std::vector<MenuEntry>& entries, const QString& extra) override
    {
        menuEntries.clear();
        menuChecked = -1;
        for (const MenuEntry& e : entries) {
            // The size before the entry is appended is that entry's index. Were several entries
            // checked, the last would win.
            if (e.checked) menuChecked = static_cast<int>(menuEntries.size());
            menuEntries << e.text;
        }
        menuExtra = extra;
        return menuAnswer;
    }
    void hideContextBar() override { asked.push_back("hide"); }
    void pickFrontMaterial(const QString& currentId, std::function<void(const QString&)> picked) override
    {
        asked.push_back("front " + currentId.toStdString());
        // The callback runs at once, so the resulting call can be read as soon as the command
        // returns.
        picked(frontAnswer);
    }
    // Looks the room up on every use instead of keeping a reference across commands that may
    // change the project.
    model::Room& roomA() { return session.project.rooms.at(0); }
    std::vector<ContextAction> of(const desktop::Selection& pick) { return contextActions(*this, pick); }
};

// Goes from selections with no commands to faces without and with tile. Putting a tile in a face's
// slots is what brings in the scheme, start and trim commands.
TEST_F(ContextActionsTest, KindsWithoutCommandsAndFaces)
{
    for (std::uint32_t kind : {0u, 7u, 10u, 11u, 12u, 13u})
        EXPECT_TRUE(of({kind, roomIdOf(0), {}, "x", -1}).empty()) << kind;
    EXPECT_TRUE(of({2, roomIdOf(0), {}, {}, -1}).empty()) << "no face key";
    EXPECT_EQ(textsOf(of({2, roomIdOf(0), "floor", {}, -1})), QStringList{"Плитка…"});
    roomA().finishes["floor"].skuSlots = {"T"};
    // The expected name comes from the pattern library, so renaming the pattern there does not
    // break this test; the finish itself is left on its initial pattern.
    const QString scheme = "Схема: " + QString::fromStdString(layout::findPattern("straight")->name);
    EXPECT_EQ(textsOf(of({2, roomIdOf(0), "floor", {}, -1})), (QStringList{"Плитка…", scheme, "Старт: авто", "Выровнять подрезки"}));
    // A tiled wall offers its elevation on the plan tab only, an untiled one on every tab.
    roomA().finishes["wall:1"].skuSlots = {"T"};
    EXPECT_EQ(textsOf(of({2, roomIdOf(0), "wall:1", {}, -1})),
              (QStringList{"Развёртка", "Плитка…", scheme, "Старт: авто", "Выровнять подрезки", "Материал: Бетон"}));
    tab = 1;
    EXPECT_EQ(textsOf(of({2, roomIdOf(0), "wall:1", {}, -1})).front(), "Плитка…");
    EXPECT_EQ(textsOf(of({2, roomIdOf(0), "wall:2", {}, -1})).front(), "Развёртка");
    // The wall number is parsed from the face key: "wall:2" must reach the host as wall 2, and it
    // is the sole host request of this test.
    actionOf(of({2, roomIdOf(0), "wall:2", {}, -1}), "Развёртка").run();
    actionOf(of({2, roomIdOf(0), "floor", {}, -1}), "Выровнять").run();
    EXPECT_EQ(lastCall().first, "layout.optimize");
    EXPECT_EQ(lastCall().second["keepY"], false);
    EXPECT_EQ(asked, std::vector<std::string>{"wall 2"});
    EXPECT_EQ(textsOf(of({1, roomIdOf(0), {}, {}, -1})), QStringList{"Удалить!"});
    // A wall picked by its index, without a face key, gets the same kind of commands as an untiled
    // wall face, with no scheme or start.
    EXPECT_EQ(textsOf(of({3, roomIdOf(0), {}, {}, 2})), (QStringList{"Развёртка", "Плитка…", "Материал: Бетон"}));
}

// A quarter turn adds 90 and wraps the result into the half-open range above -180 up to 180: 135 +
// 90 = 225 is sent as -135, while 90 + 90 = 180 stays 180. The two angles hold both sides of that
// boundary.
TEST_F(ContextActionsTest, ZonesRotateByAQuarterTurnWhenTiled)
{
    model::Region region;
    region.id = "z";
    region.polygon = geom::rect(100, 100, 500, 500);
    region.params.angle = 135;
    roomA().finishes["floor"].regions = {region};
    EXPECT_EQ(textsOf(of({2, roomIdOf(0), "floor", "z", -1})), (QStringList{"Плитка…", "Удалить зону!"}));
    roomA().finishes["floor"].regions[0].skuSlots = {"T"};
    const std::vector<ContextAction> tiled = of({2, roomIdOf(0), "floor", "z", -1});
    ASSERT_EQ(textsOf(tiled), (QStringList{"Плитка…", "Повернуть", "Удалить зону!"}));
    tiled[1].run();
    EXPECT_EQ(lastCall().second["angle"], -135.0);
    roomA().finishes["floor"].regions[0].params.angle = 90;
    of({2, roomIdOf(0), "floor", "z", -1})[1].run();
    EXPECT_EQ(lastCall().second["angle"], 180.0);
}

TEST_F(ContextActionsTest, ObjectsOpeningsAndDoors)
{
    const std::vector<ContextAction> object = of({5, roomIdOf(0), {}, "o", -1});
    ASSERT_EQ(textsOf(object), (QStringList{"90°", "Отразить", "Прижать к стене", "Удалить!"}));
    object[0].run();
    EXPECT_EQ(lastCall().first, "object.transform");
    // The JSON library compares -90 and -90.0 as equal, so the integer type needs its own check
    // besides the value.
    EXPECT_TRUE(lastCall().second["rotateBy"].is_number_integer());
    EXPECT_EQ(lastCall().second["rotateBy"], -90);

    model::Opening window;
    window.id = "w";
    window.kind = model::OpeningKind::Window;
    window.wall = 2;
    model::Opening door;
    door.id = "d";
    door.kind = model::OpeningKind::Door;
    door.doorType = model::DoorType::Sliding;
    door.w = 800;
    door.h = 2000;
    door.x = 400;
    // Copied from the sliding door so that the door type alone decides: the arch loses both flip
    // commands and gets the same list as the window.
    model::Opening arch = door;
    arch.id = "a";
    arch.doorType = model::DoorType::Arch;
    roomA().openings = {window, door, arch};
    EXPECT_EQ(textsOf(of({4, roomIdOf(0), {}, "w", -1})), (QStringList{"Развёртка", "Удалить!"}));
    EXPECT_EQ(textsOf(of({4, roomIdOf(0), {}, "a", -1})), (QStringList{"Развёртка", "Удалить!"}));
    const std::vector<ContextAction> sliding = of({4, roomIdOf(0), {}, "d", -1});
    ASSERT_EQ(textsOf(sliding), (QStringList{"Отразить", "Развернуть", "Развёртка", "Удалить!"}));
    // Empties the log first, so the lines taken after the run belong to this command.
    log.take();
    sliding[0].run();
    EXPECT_EQ(lastCall().first, "door.set");
    EXPECT_EQ(lastCall().second["mirror"], true);
    const std::vector<std::string> lines = log.take();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("message:0:Дверь: ")) << lines.back();
}

// A point drain is put at the zone's centre. A linear one is moved as a whole so that its middle
// lands there, keeping its length and direction.
TEST_F(ContextActionsTest, DrainsGoToTheZoneCentre)
{
    model::ShowerZone zone;
    zone.id = "s";
    zone.polygon = geom::rect(0, 0, 1000, 800);
    roomA().showerZones = {zone};
    const std::vector<ContextAction> point = of({6, roomIdOf(0), {}, "s", -1});
    ASSERT_EQ(textsOf(point).mid(1), (QStringList{"Трап по центру", "Удалить!"}));
    point[1].run();
    EXPECT_EQ(lastCall().second["drainAt"], (nlohmann::json{500.0, 400.0}));
    roomA().showerZones[0].drain.kind = model::DrainKind::Linear;
    // The middle of this drain is (200, 100) and the zone's centre is (500, 400), so both ends
    // move by (300, 300), to (400, 400) and (600, 400).
    roomA().showerZones[0].drain.a = {100, 100};
    roomA().showerZones[0].drain.b = {300, 100};
    of({6, roomIdOf(0), {}, "s", -1})[1].run();
    EXPECT_EQ(lastCall().second["drainA"], (nlohmann::json{400.0, 400.0}));
    EXPECT_EQ(lastCall().second["drainB"], (nlohmann::json{600.0, 400.0}));
    // A linear drain must send its two ends and no point, or the call would describe two kinds of
    // drain at once.
    EXPECT_FALSE(lastCall().second.contains("drainAt"));
    // The scheme menu lists all six schemes with the zone's own checked; the checked one runs too.
    const std::vector<ContextAction> linear = of({6, roomIdOf(0), {}, "s", -1});
    menuAnswer = 2;
    linear[0].run();
    EXPECT_EQ(menuEntries.size(), 6);
    EXPECT_GE(menuChecked, 3) << "a linear drain's scheme";
    EXPECT_EQ(lastCall().first, "shower.setZone");
    EXPECT_EQ(lastCall().second["scheme"], "corner");
}

TEST_F(ContextActionsTest, PlanWallsSplitTheirLongestSegmentAndChooseTheirMaterial)
{
    model::Wall wall;
    wall.id = "pw";
    // Both segments are 2000 long, so this also fixes the tie: the first one, segment 0, is split
    // at its middle (1000, 0).
    wall.points = {{0, 0}, {2000, 0}, {2000, 2000}};
    wall.material = model::BaseMaterial::Brick;
    session.project.floorPlan.walls = {wall};
    const std::vector<ContextAction> actions = of({8, {}, {}, "pw", -1});
    ASSERT_EQ(textsOf(actions), (QStringList{"Разделить", "Материал: Кирпич", "Удалить!"}));
    actions[0].run();
    EXPECT_EQ(lastCall().first, "wall.split");
    EXPECT_TRUE(lastCall().second["segment"].is_number_integer());
    EXPECT_EQ(lastCall().second["segment"], 0);
    EXPECT_EQ(lastCall().second["at"], (nlohmann::json{1000.0, 0.0}));
    menuAnswer = 2;
    actions[1].run();
    EXPECT_EQ(menuEntries.size(), 8);
    EXPECT_EQ(menuChecked, 1);
    EXPECT_EQ(lastCall().first, "wall.edit");
    // Comparing the whole object also proves that no further argument is sent.
    EXPECT_EQ(lastCall().second, (nlohmann::json{{"wall", "pw"}, {"material", "aeratedConcrete"}}));
    // A face key names its room wall; a wall beyond the material list reads concrete.
    roomA().wallMaterial = {model::BaseMaterial::Brick};
    // The menu opens when the command runs, not when it is built, so the answer can still be
    // changed to 0 after the caption has been checked.
    menuAnswer = -1;
    const ContextAction material = wallMaterialAction(*this, {2, roomIdOf(0), "wall:3", {}, -1});
    EXPECT_EQ(material.text, "Материал: Бетон");
    menuAnswer = 0;
    material.run();
    EXPECT_EQ(lastCall().first, "room.setWall");
    EXPECT_EQ(lastCall().second["wall"], 3);
}

// Each extra command depends on a condition: replacing needs another asset of the same kind, a
// front needs furniture, and centring needs a wall and a position off its middle.
TEST_F(ContextActionsTest, ObjectExtrasByWhatTheObjectIs)
{
    for (const char* id : {"wc-1", "wc-2"}) {
        model::Asset wc;
        wc.id = id;
        wc.name = std::string("Унитаз ") + id;
        wc.kind = "toilet";
        session.catalog.assets[id] = wc;
    }
    // The sole asset of its kind, so its object gets no command to replace it.
    model::Asset lonely;
    lonely.id = "mirror";
    lonely.kind = "mirror";
    session.catalog.assets["mirror"] = lonely;
    model::Object toilet;
    toilet.id = "t";
    toilet.asset = "wc-1";
    toilet.wall = 0;
    toilet.pos = {1000.4, 200, 0};  // wall 0 runs 2000 mm along y = 0
    model::Object cabinet = toilet;
    cabinet.id = "f";
    cabinet.asset = "furniture.base";
    // Half a millimetre off the middle at 1000 is enough to offer centring, which then sends
    // exactly 1000; the toilet's 0.4 is not.
    cabinet.pos = {999.5, 200, 0};
    model::Object mirror = toilet;
    mirror.id = "m";
    mirror.asset = "mirror";
    // Without a wall there is no middle to go to, so centring is missing although x is the same as
    // the toilet's.
    mirror.wall = -1;
    roomA().objects = {toilet, cabinet, mirror};

    const std::vector<ContextAction> wc = of({5, roomIdOf(0), {}, "t", -1});
    EXPECT_EQ(textsOf(wc), (QStringList{"90°", "Отразить", "Прижать к стене", "Заменить", "Удалить!"}))
        << "0.4 mm off the middle is the middle";
    menuAnswer = 1;
    actionOf(wc, "Заменить").run();
    EXPECT_EQ(menuEntries, (QStringList{"Унитаз wc-1", "Унитаз wc-2"}));
    EXPECT_EQ(menuChecked, 0);
    EXPECT_EQ(lastCall().first, "object.replace");
    EXPECT_EQ(lastCall().second["asset"], "wc-2");
    menuAnswer = 2;
    actionOf(wc, "Заменить").run();
    EXPECT_EQ(asked.back(), "catalogue") << "the entry after the separator opens the catalogue";

    const std::vector<ContextAction> furniture = of({5, roomIdOf(0), {}, "f", -1});
    EXPECT_EQ(textsOf(furniture), (QStringList{"90°", "Отразить", "Прижать к стене", "Фасад: как корпус", "По центру стены", "Удалить!"}));
    actionOf(furniture, "По центру").run();
    EXPECT_EQ(lastCall().first, "object.transform");
    EXPECT_EQ(lastCall().second["x"], 1000.0);
    EXPECT_TRUE(lastCall().second["wall"].is_number_integer());
    actionOf(furniture, "Фасад").run();
    EXPECT_EQ(lastCall().first, "object.setMaterial");
    EXPECT_EQ(lastCall().second["material"], "none") << "the empty choice";
    EXPECT_EQ(lastCall().second["part"], "front");

    EXPECT_EQ(textsOf(of({5, roomIdOf(0), {}, "m", -1})), (QStringList{"90°", "Отразить", "Прижать к стене", "Удалить!"}));
}

// The layout commands are built from a finish passed in directly, so the room's own finish plays
// no part until the seam shift at the end.
TEST_F(ContextActionsTest, SchemeAndStartMenusAndTheSeamShift)
{
    model::SurfaceFinish finish;
    // A pattern the library does not know is shown as a dash, and the command is still offered.
    finish.params.patternId = "nosuch";
    finish.autoStart = false;
    const std::vector<ContextAction> floor = surfaceLayoutActions(*this, {2, roomIdOf(0), "floor", {}, -1}, finish);
    ASSERT_EQ(textsOf(floor), (QStringList{"Схема: —", "Старт: свой"}));
    menuAnswer = 2;
    floor[1].run();
    EXPECT_EQ(menuEntries[2], "От двери");
    EXPECT_EQ(menuChecked, -1) << "an own start checks nothing";
    EXPECT_EQ(lastCall().first, "layout.startFrom");
    EXPECT_EQ(lastCall().second["from"], "opening");
    // The finish is changed after the floor's list was checked; the wall gets a list of its own
    // built from the new values.
    finish.autoStart = true;
    finish.params.patternId = "straight";
    const std::vector<ContextAction> wall = surfaceLayoutActions(*this, {2, roomIdOf(0), "wall:0", {}, -1}, finish);
    wall[1].run();
    EXPECT_EQ(menuEntries[2], "От оси проёма");
    EXPECT_EQ(menuChecked, 0);
    menuAnswer = 0;
    wall[0].run();
    EXPECT_EQ(menuEntries.size(), static_cast<int>(layout::allPatterns().size()));
    // The checked index is looked up in the recorded entries, so the test does not depend on where
    // the pattern stands in the library.
    EXPECT_EQ(menuEntries[menuChecked].toStdString(), layout::findPattern("straight")->name);
    EXPECT_EQ(lastCall().first, "layout.setPattern");

    roomA().finishes["wall:0"].skuSlots = {"T"};
    // Arming installs a click handler in the tool settings and hides the bar; nothing is sent
    // until a face is clicked.
    armSeamShift(*this, {2, roomIdOf(0), "wall:0", {}, -1});
    EXPECT_EQ(asked.back(), "hide");
    ASSERT_TRUE(ws.toolSettings.pickHandler);
    log.take();
    // A click on another face returns true and explains itself in a message; the click on the
    // right face below sends the start point and returns false.
    EXPECT_TRUE(ws.toolSettings.pickHandler(roomIdOf(0), "floor", {1, 1}));
    EXPECT_EQ(log.take(), std::vector<std::string>{"message:1:Щёлкните по той же грани — пол на плане, стена на развёртке"});
    // Coordinates are rounded to a tenth of a millimetre: 12.34 goes out as 12.3 and 12.36 as
    // 12.4.
    EXPECT_FALSE(ws.toolSettings.pickHandler(roomIdOf(0), "wall:0", {12.34, 12.36}));
    EXPECT_EQ(lastCall().first, "layout.setStartPoint");
    EXPECT_EQ(lastCall().second["x"], 12.3);
    EXPECT_EQ(lastCall().second["y"], 12.4);
    EXPECT_EQ(lastCall().second["alignX"], "joint");
}

TEST_F(ContextActionsTest, ABathWithAScreenTogglesItsRecessAndSelectsIt)
{
    model::Asset bath;
    bath.id = "bath";
    bath.kind = "bath";
    bath.size = {1700, 700, 600};
    session.catalog.assets["bath"] = bath;
    model::Object tub;
    tub.id = "b";
    tub.asset = "bath";
    tub.pos = {1000, 1000, 0};
    roomA().objects = {tub};
    QStringList free = textsOf(of({5, roomIdOf(0), {}, "b", -1}));
    EXPECT_FALSE(free.contains("Экран")) << "a bath standing free offers no screen";
    model::Solid screen;
    screen.id = "scr";
    screen.kind = model::SolidKind::BathScreen;
    screen.hostObject = "b";
    // Lies along the tub's long side: 1700 by 700 about (1000, 1000) spans x from 150 to 1850 and
    // starts at y = 650, where this 20 mm strip ends. The host id ties the two together.
    screen.footprint = geom::rect(150, 630, 1700, 20);
    roomA().solids = {screen};
    const std::vector<ContextAction> actions = of({5, roomIdOf(0), {}, "b", -1});
    // Skips the three commands common to objects; the two screen commands come right after them,
    // at indexes 3 and 4.
    ASSERT_EQ(textsOf(actions).mid(3, 2), (QStringList{"Вырез для ног", "Экран"}));
    actions[4].run();
    EXPECT_EQ(ws.selection, (desktop::Selection{7, roomIdOf(0), {}, "scr", -1}));
    actions[3].run();
    EXPECT_EQ(lastCall().first, "bath.screen");
    EXPECT_EQ(lastCall().second["recess"], true);
}

// The key set and JSON types each call must have, as jq reads the calls (jq's numbers carry no
// integer flag; the integer arguments are held by the tests above).
constexpr const char* kCallShapes = R"(
def shape(t; k): select(.tool == t and (.args | keys) == k);
[ .[] | (
    (shape("object.transform"; ["object", "room", "rotateBy"]) | (.args.rotateBy | type) == "number"),
    (shape("wall.split"; ["at", "segment", "wall"]) | (.args.at | type) == "array" and (.args.at | length) == 2),
    (shape("shower.setZone"; ["drainAt", "room", "zone"]) | (.args.drainAt | type) == "array"),
    (shape("shower.setZone"; ["drainA", "drainB", "room", "zone"]) | (.args.drainA | type) == "array"),
    (shape("wall.edit"; ["material", "wall"]) | (.args.material | type) == "string"),
    (shape("object.mirror"; ["object", "room"]) | true)
  ) ] | length == 6 and all)";

// Six commands are run and their calls saved for jq. A call with a missing or extra key matches no
// shape, so fewer than six results remain and the filter yields false. The key lists in the filter
// are alphabetical because jq's keys function sorts.
TEST_F(ContextActionsTest, EveryCallHasTheKeysAndTypesOfItsCommand)
{
    model::ShowerZone zone;
    zone.id = "s";
    zone.polygon = geom::rect(0, 0, 1000, 800);
    model::ShowerZone linear = zone;
    linear.id = "l";
    linear.drain.kind = model::DrainKind::Linear;
    linear.drain.b = {200, 0};
    roomA().showerZones = {zone, linear};
    model::Wall wall;
    wall.id = "pw";
    wall.points = {{0, 0}, {2000, 0}};
    session.project.floorPlan.walls = {wall};
    nlohmann::json calls = nlohmann::json::array();
    // Reads the call straight after the run, before the next command replaces it as the last one.
    const auto record = [&](const ContextAction& action) {
        action.run();
        const auto [tool, args] = lastCall();
        calls.push_back({{"tool", tool}, {"args", args}});
    };
    const std::vector<ContextAction> object = of({5, roomIdOf(0), {}, "o", -1});
    record(object[0]);
    record(object[1]);
    record(of({8, {}, {}, "pw", -1})[0]);
    record(of({6, roomIdOf(0), {}, "s", -1})[1]);
    record(of({6, roomIdOf(0), {}, "l", -1})[1]);
    // The material command opens a menu, so an entry has to be chosen before it is recorded.
    menuAnswer = 1;
    record(of({8, {}, {}, "pw", -1})[1]);
    const QString file = QString::fromStdString(folder.file("calls.json"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(calls.dump()));
    // Closing flushes the buffered text, so jq reads a complete file.
    out.close();
    QProcess jq;
    // With -e, jq's exit code follows the filter's result: true gives 0 and false gives 1.
    jq.start(QStringLiteral("jq"), {"-e", kCallShapes, file});
    // Also fails when jq cannot be started, so the program has to be on the search path.
    ASSERT_TRUE(jq.waitForFinished(20000));
    EXPECT_EQ(jq.exitCode(), 0) << jq.readAllStandardOutput().toStdString() << calls.dump();
}

}  // namespace
}  // namespace qor::ui::testing
