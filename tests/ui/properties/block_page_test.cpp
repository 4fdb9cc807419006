/*
 * Drives the properties panel through its pages for blocks, shower zones, objects, openings,
 * niches and wall items, and through the card that builds a bath screen. A test writes models
 * straight into the session's first room, calls pick() with a selection kind and an item id, then
 * reads the page back through labels, fields and buttons. Edits go the other way: a widget signal
 * leads to a command, and lastCall() and lastScript() show what was sent. Since the room is
 * changed behind the panel's back, a test picks again before it reads a page that depends on the
 * change.
 */
#include <QCheckBox>
#include <QComboBox>

#include <functional>
#include <vector>

#include "material_fixture.h"
#include "surface/bath_screen.h"
#include "ui/kit/value_field.h"

namespace qor::ui::testing {
namespace {

// Adds a bath to the material fixture. The asset must be in the catalog before card() runs,
// because a bath object holds just the asset id "bath" and card() looks it up with at(), which
// throws on a missing key.
class BlockPageTest : public MaterialRowsTest {
protected:
    BlockPageTest()
    {
        model::Asset& bath = session.catalog.assets["bath"];
        bath.id = "bath";
        bath.kind = "bath";
        bath.size = {1700, 750, 560};
    }
    /// A bath turned to wall 0, its back `gap` mm from the wall.
    model::Object& addBath(double gap)
    {
        // The id is fixed to "bath1", so a test that wants another bath clears the room's objects
        // first. The returned reference ends with that clear() and may also end when objects
        // grows.
        model::Object o;
        o.id = "bath1";
        o.asset = "bath";
        o.pos = {1000, gap, 0};
        o.rot = 180.0;
        return room().objects.emplace_back(o);
    }
    // Matches the whole text and returns the first hit, or nullptr when the page has no such box.
    // Tests use the null result to prove that a row is absent.
    QCheckBox* check(const QString& text) const
    {
        for (QCheckBox* c : panel->page->findChildren<QCheckBox*>())
            if (c->text() == text) return c;
        return nullptr;
    }
    /// The bath screen card, added under the page shown now.
    void card()
    {
        // Takes the object at index 0, so the bath has to be the room's first object; at() throws
        // when there is none. Each call in the tests follows a new pick(1, {}), so that check()
        // and argField() meet the rows of one card.
        panel->bathScreenCard(room(), room().objects.at(0), session.catalog.assets.at("bath"));
    }
};

TEST_F(BlockPageTest, HeaderSectionsAndEdits)
{
    addBlock(100, 100, 700, 500);
    pick(7, "b1");
    EXPECT_EQ(panel->kicker, "A");
    EXPECT_EQ(panel->title, "Короб");  // no name: the kind title
    EXPECT_TRUE(labels().contains("Короб · высота 900 мм"));
    for (const char* s : {"Свойства", "Материал", "Повернуть и копировать", "Грани"})
        EXPECT_GE(panel->sectionIndexByTitle(s), 0) << s;
    EXPECT_EQ(panel->sectionIndexByTitle("Вырез для ног"), -1);
    EXPECT_TRUE(labels().contains("Вид"));
    ASSERT_NE(button("Удалить объём"), nullptr);

    // The signal is emitted directly, as if the user had confirmed the field. The value reaches
    // the command as the text "600", not as a number, which the comparison below pins.
    Q_EMIT argField("elevation")->committed("600");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"solid", "b1"}, {"elevation", "600"}}));
    // Picking again rebuilds the heading from the model, so the added "от 600" also shows that the
    // command was carried out and not merely recorded.
    pick(7, "b1");
    EXPECT_TRUE(labels().contains("Короб · высота 900 мм от 600"));
    // Reaching above the room is the height's error, also when the elevation was typed.
    argField("elevation")->editor()->setText("2000");
    // The block is 900 mm high, so a bottom at 2000 puts its top at 2900, above the 2700 mm room.
    // The editor's text is set beforehand because emitting the signal types nothing.
    Q_EMIT argField("elevation")->committed("2000");
    EXPECT_EQ(argField("height")->messageLabel()->text().toStdString(), "объём выше помещения (2700 мм)");
    EXPECT_TRUE(argField("elevation")->messageLabel()->text().isEmpty());
    EXPECT_TRUE(argField("elevation")->editor()->property("error").toBool()) << "the typed bottom is marked as not kept";

    // The base and the footprint: the block's own size rows.
    EXPECT_NE(argField("width"), nullptr);
    EXPECT_NE(argField("depth"), nullptr);
    EXPECT_TRUE(labels().contains("Обшивка"));
    QComboBox* base = nullptr;
    // The combo box is recognised by an item id it holds, as nothing else here tells it from the
    // others. The loop runs on after a hit, so the last box offering "concrete" would win.
    for (QComboBox* c : panel->page->findChildren<QComboBox*>())
        if (c->findData("concrete") >= 0) base = c;
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->currentData().toString(), "gypsum");
    // Qt emits activated for a user's choice, not for a change made in code, so the test emits it
    // with the index of the wanted item.
    Q_EMIT base->activated(base->findData("concrete"));
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"solid", "b1"}, {"material", "concrete"}}));
    pick(7, "b1");

    QComboBox* kind = nullptr;
    // Looked up on the page as it is after the latest pick; pointers taken from an earlier page
    // may be dangling.
    for (QComboBox* c : panel->page->findChildren<QComboBox*>())
        if (c->findData("bathScreen") >= 0) kind = c;
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->count(), 7);
    EXPECT_EQ(kind->itemData(0).toString(), "installation");
    EXPECT_EQ(kind->currentData().toString(), "box");
    Q_EMIT kind->activated(kind->findData("bathScreen"));
    EXPECT_EQ(lastCall().params["kind"], "bathScreen");
    pick(7, "b1");
    // The recess section was absent while the kind was "box" and comes with "bathScreen". With no
    // bath in the room the section holds a line pointing to the bath's own menu.
    ASSERT_GE(panel->sectionIndexByTitle("Вырез для ног"), 0);
    EXPECT_TRUE(labels().contains("Экран без ванны: вырез для ног делается из меню ванны"));
}

TEST_F(BlockPageTest, ABlockOnABlockSaysWhichItGoesWith)
{
    // The name is set in the same statement because adding the second block may move the first and
    // end the reference. The second block starts at 900, the top of the first.
    addBlock(100, 100, 700, 500, "b1").name = "Короб под раковину";
    addBlock(200, 200, 400, 400, "b2").elevation = 900;
    // Filters by the start of the line and compares whole lines, so an empty list means that the
    // page shows no such hint. It reads the page anew on each call.
    const auto hints = [this] {
        QStringList out;
        for (const QString& l : labels())
            if (l.startsWith("На блоке")) out << l;
        return out;
    };
    struct Case {
        const char* base;
        QStringList shown;
    };
    // A host is named when its id finds a block in the room. An empty id and the id "removed",
    // which no block carries, both give no line.
    for (const Case& c : {Case{"b1", {"На блоке «Короб под раковину» — едет вместе с ним, если блок сдвинуть."}},
                          Case{"", {}}, Case{"removed", {}}}) {
        session.project.rooms[0].solids[1].hostSolid = c.base;
        pick(7, "b2");
        EXPECT_EQ(hints(), c.shown) << c.base;
    }
}

// The line needs three things together: a host block, a corner of it that exists, and a wall which
// that corner touches and which is listed in the host's walls.
TEST_F(BlockPageTest, ABlockOnABlockSaysWhichCornerOfItItKeepsItsPlaceTo)
{
    // The base in the room's corner at walls 1 and 4: its corners there, along wall 1, and free. Only
    // the walls the base is bound to stretch it, whatever else its corner touches.
    addBlock(0, 0, 700, 500, "b1");
    addBlock(200, 200, 400, 400, "b2").elevation = 900;
    room().solids[1].hostSolid = "b1";
    const auto hints = [this] {
        QStringList out;
        for (const QString& l : labels())
            if (l.startsWith("Держит место")) out << l;
        return out;
    };
    struct Case {
        int corner;
        std::vector<int> baseWalls;
        QStringList shown;
    };
    // Corner 0 lies at (0, 0) and touches walls 0 and 3, shown as 1 and 4. With {0, 3} both are
    // named; with {0} just wall 1, although the corner still touches the other. Corner 1 meets
    // wall 0 alone, corner 2 meets none. Corners -1 and 9 are outside the footprint's four and
    // give no line.
    for (const Case& c : {Case{0, {0, 3}, {"Держит место от угла блока у стен 1, 4, если стены растянут блок."}},
                          Case{1, {0, 3}, {"Держит место от угла блока у стены 1, если стены растянут блок."}},
                          Case{0, {0}, {"Держит место от угла блока у стены 1, если стены растянут блок."}},
                          Case{0, {}, {}}, Case{2, {0, 3}, {}}, Case{-1, {0, 3}, {}}, Case{9, {0, 3}, {}}}) {
        // The walls are set on the base but the page read is that of the block on top, so the hint
        // has to be worked out from both.
        room().solids[0].walls = c.baseWalls;
        room().solids[1].hostCorner = c.corner;
        pick(7, "b2");
        EXPECT_EQ(hints(), c.shown) << "corner " << c.corner << ", the base at " << c.baseWalls.size() << " walls";
    }
}

TEST_F(BlockPageTest, ABlockAZoneAndAnObjectSayWhatTheyGoWith)
{
    addBlock(100, 100, 700, 500, "b1").name = "Короб под раковину";
    model::ShowerZone zone;
    zone.id = "z1";
    zone.polygon = {{1000, 0}, {1900, 0}, {1900, 900}, {1000, 900}};
    room().showerZones.push_back(zone);
    addBath(0);
    // The start "У стен" catches the singular "У стены 2" as well as the plural "У стен 1, 2, 4".
    // The second start serves the host cases at the end of the test.
    const auto hints = [this] {
        QStringList out;
        for (const QString& l : labels())
            if (l.startsWith("У стен") || l.startsWith("На блоке")) out << l;
        return out;
    };
    struct Case {
        std::vector<int> walls;
        QStringList shown;
    };
    // Walls are stored from 0 and shown from 1, so {0, 1, 3} reads as 1, 2, 4. One wall takes the
    // singular wording, several take the plural, and an empty list gives no line.
    for (const Case& c : {Case{{}, {}}, Case{{1}, {"У стены 2 — едет вместе с ней, если стену сдвинуть."}},
                          Case{{0, 1, 3}, {"У стен 1, 2, 4 — едет вместе с ними, если стены сдвинуть."}}}) {
        // Block and zone get the same walls, since both pages must word the hint alike.
        room().solids[0].walls = c.walls;
        room().showerZones[0].walls = c.walls;
        pick(7, "b1");
        EXPECT_EQ(hints(), c.shown) << "the block, " << c.walls.size() << " walls";
        pick(6, "z1");
        EXPECT_EQ(hints(), c.shown) << "the zone, " << c.walls.size() << " walls";
    }
    // The corner of its wall it stood in: the one at the wall's origin meets wall 2, the other wall 4.
    room().objects[0].wall = 0;
    const auto cornerHints = [this] {
        QStringList out;
        for (const QString& l : labels())
            if (l.startsWith("В углу")) out << l;
        return out;
    };
    // The line names the neighbouring wall that forms the corner, not wall 1 where the bath
    // stands. Both negative values must stay silent; a check against -1 alone would let -2
    // through.
    for (const auto& [corner, shown] : {std::pair<int, QStringList>{0, {"В углу у стены 2 — едет вместе с углом, если стены сдвинуть."}},
                                        std::pair<int, QStringList>{1, {"В углу у стены 4 — едет вместе с углом, если стены сдвинуть."}},
                                        std::pair<int, QStringList>{-1, {}}, std::pair<int, QStringList>{-2, {}}}) {
        room().objects[0].wallCorner = corner;
        pick(5, "bath1");
        EXPECT_EQ(cornerHints(), shown) << "the bath in corner " << corner;
    }
    // Corner 0 is a valid corner, yet it means nothing without a wall, so the line must go.
    room().objects[0].wall = -1;
    room().objects[0].wallCorner = 0;
    pick(5, "bath1");
    EXPECT_EQ(cornerHints(), QStringList{}) << "a bath against no wall";
    // The wall stays -1 from the step above. A bath at a wall can show an "У стен" line, which
    // hints() would pick up along with the host line.
    for (const auto& [host, shown] : {std::pair<std::string, QStringList>{"b1", {"На блоке «Короб под раковину» — едет вместе с ним, если блок сдвинуть."}},
                                      std::pair<std::string, QStringList>{"", {}}, std::pair<std::string, QStringList>{"removed", {}}}) {
        room().objects[0].hostSolid = host;
        pick(5, "bath1");
        EXPECT_EQ(hints(), shown) << "the bath on «" << host << "»";
    }
}

// Room «A» with its right wall bowed out, as the plan gives it: four segments of one curved wall
// between the bottom wall (segment 0) and the top one (segment 5), the left wall segment 6. The wall
// buttons number them 1, 2 (the curve), 3 and 4, and so does every line of a page that names a wall.
TEST_F(BlockPageTest, EveryLineNamesAWallByTheNumberItsButtonGives)
{
    room().contour = {{0, 0}, {2000, 0}, {2100, 300}, {2150, 750}, {2100, 1200}, {2000, 1500}, {0, 1500}};
    // The sources run parallel to the contour, so they are resized to its seven segments before
    // entries 1 to 4 are written.
    room().wallSources.assign(room().contour.size(), model::WallSource{});
    // One shared arc value makes the four segments count as a single wall.
    for (const int segment : {1, 2, 3, 4}) room().wallSources[static_cast<std::size_t>(segment)].arc = "bow";
    // Counting gives segment 0 number 1, segments 1 to 4 number 2, segment 5 number 3 and segment
    // 6 number 4. The expected texts below rest on this, so the test stops here if it fails.
    ASSERT_EQ(room().wallNumber(6), 4);
    addBlock(0, 0, 700, 500, "b1").name = "Короб под раковину";
    addBlock(200, 200, 400, 400, "b2").elevation = 900;
    room().solids[1].hostSolid = "b1";
    room().solids[1].hostCorner = 0;  // at (0, 0), against the bottom and the left wall
    model::ShowerZone zone;
    zone.id = "z1";
    zone.polygon = {{1000, 0}, {1900, 0}, {1900, 900}, {1000, 900}};
    room().showerZones.push_back(zone);
    addBath(0);
    model::Opening window;
    window.id = "o1";
    window.kind = model::OpeningKind::Window;
    window.wall = 6;
    window.x = 300;
    window.w = 600;
    window.h = 600;
    room().openings.push_back(window);
    // Shares the left wall with the window but keeps clear of it: the window covers 300 to 900
    // along the wall, the niche 1000 to 1300.
    model::Niche niche;
    niche.id = "n1";
    niche.wall = 6;
    niche.x = 1000;
    niche.y = 900;
    niche.w = 300;
    niche.h = 300;
    niche.depth = 100;
    room().niches.push_back(niche);
    model::WallItem socket;
    socket.id = "s1";
    socket.kind = model::WallItemKind::Socket;
    socket.wall = 5;
    socket.rect = {500, 300, 80, 80};
    room().wallItems.push_back(socket);
    const auto hints = [this](const char* start) {
        QStringList out;
        for (const QString& l : labels())
            if (l.startsWith(start)) out << l;
        return out;
    };
    struct Case {
        const char* what;
        // A function, so the change to the room is made when its case is reached and not while the
        // table is built.
        std::function<void()> set;
        std::uint32_t kind;
        const char* item;
        const char* start;  ///< the lines looked at; none: the page's kicker
        QStringList shown;
    };
    // The cases run in order on one room and nothing is reset between them. Several segments of
    // the curve collapse into one number: {1, 2, 3, 4} gives the singular "стены 2", and {0, 1, 2,
    // 3, 4, 5} gives 1, 2, 3.
    const std::vector<Case> cases{
        {"a block at the curve", [this] { room().solids[0].walls = {1, 2, 3, 4}; }, 7, "b1", "У стен",
         {"У стены 2 — едет вместе с ней, если стену сдвинуть."}},
        {"a zone from the bottom wall over the curve to the top wall",
         [this] { room().showerZones[0].walls = {0, 1, 2, 3, 4, 5}; }, 6, "z1", "У стен",
         {"У стен 1, 2, 3 — едет вместе с ними, если стены сдвинуть."}},
        {"a zone at the left wall", [this] { room().showerZones[0].walls = {6}; }, 6, "z1", "У стен",
         {"У стены 4 — едет вместе с ней, если стену сдвинуть."}},
        {"a bath at the top wall", [this] { room().objects[0].wall = 5; }, 5, "bath1", "У стен",
         {"У стены 3 — едет вместе с ней, если стену сдвинуть."}},
        {"a bath in the bottom wall's corner with the curve",
         [this] {
             // The next case relies on this wall and changes the corner alone, so the two have to
             // keep their order.
             room().objects[0].wall = 0;
             room().objects[0].wallCorner = 0;
         },
         5, "bath1", "В углу", {"В углу у стены 2 — едет вместе с углом, если стены сдвинуть."}},
        {"a bath in the bottom wall's corner with the left wall", [this] { room().objects[0].wallCorner = 1; }, 5,
         "bath1", "В углу", {"В углу у стены 4 — едет вместе с углом, если стены сдвинуть."}},
        {"a block on a block in the corner of the bottom and the left wall", [this] { room().solids[0].walls = {0, 6}; }, 7,
         "b2", "Держит место",
         {"Держит место от угла блока у стен 1, 4, если стены растянут блок."}},
        {"a window on the left wall", [] {}, 4, "o1", nullptr, {"A · стена 4"}},
        {"a niche on the left wall", [] {}, 9, "n1", nullptr, {"A · стена 4"}},
        {"a socket on the top wall", [] {}, 12, "s1", nullptr, {"A · стена 3"}},
    };
    for (const Case& c : cases) {
        c.set();
        pick(c.kind, c.item);
        // A case without a start compares the page's kicker, wrapped in a list so that both sorts
        // of case share one check.
        const QStringList shown = c.start ? hints(c.start) : QStringList{panel->kicker};
        EXPECT_TRUE(shown == c.shown) << c.what << ": " << shown.join(" | ").toStdString();
    }
}

// A "plan:" prefix in the id marks a block derived from the floor plan. Its page offers no
// properties, no deletion and no height field, because those follow from the plan.
TEST_F(BlockPageTest, APlanBlockShowsItsHintCornersAndFacesOnly)
{
    addBlock(100, 100, 700, 500, "plan:col1");
    pick(7, "plan:col1");
    EXPECT_TRUE(labels().contains("Объём получен из плана этажа (экран или колонна) — меняйте стену или колонну плана."));
    EXPECT_TRUE(labels().contains("Внешние углы"));
    EXPECT_EQ(panel->sectionIndexByTitle("Свойства"), -1);
    EXPECT_EQ(button("Удалить объём"), nullptr);
    EXPECT_EQ(argField("height"), nullptr);
}

TEST_F(BlockPageTest, TheBathScreenCardByDistanceToTheWall)
{
    struct Case {
        double gap;
        bool atWall;
    };
    // 50 mm still counts as standing at the wall and 70 mm does not, so the limit lies between
    // them. The check box and the hint exclude each other: one of them shows in either case.
    for (const Case c : {Case{50, true}, Case{70, false}}) {
        room().objects.clear();
        addBath(c.gap);
        pick(1, {});
        card();
        EXPECT_EQ(check("Экран под ванной") != nullptr, c.atWall) << c.gap;
        EXPECT_EQ(labels().contains("Ванна не у стены — экран не нужен. Придвиньте её к стене, чтобы зашить экраном"),
                  !c.atWall)
            << c.gap;
    }
    room().objects.clear();
    addBath(20);
    pick(1, {});
    card();
    EXPECT_TRUE(labels().contains("Плитка экрана — как на стене за ванной, шов продолжается"));
    // The click runs the command for real: the room then holds a screen that bathScreenOf() finds,
    // and the following steps work on it. The command names the bath, not the block it creates.
    check("Экран под ванной")->click();
    EXPECT_EQ(lastScript().title, "Экран под ванну");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "bath1"}, {"on", true}}));
    ASSERT_NE(model::bathScreenOf(room(), room().objects[0]), nullptr);

    // Moved away after the screen was built: the full card stays.
    room().objects[0].pos[1] = 300;
    pick(1, {});
    card();
    ASSERT_NE(check("Экран под ванной"), nullptr);
    // The box is ticked because a screen exists, not because of the distance, which at 300 mm is
    // well beyond the 70 that hid it before. Without a recess there is no height field for one.
    EXPECT_TRUE(check("Экран под ванной")->isChecked());
    EXPECT_FALSE(check("Вырез для ног")->isChecked());
    EXPECT_EQ(argField("recessHeight"), nullptr);
    // The page is not picked again here, so the next click goes to the card built while the bath
    // stood at 300. The command itself sees the bath back at 20.
    room().objects[0].pos[1] = 20;
    check("Вырез для ног")->click();
    EXPECT_EQ(lastScript().title, "Вырез для ног");
    EXPECT_EQ(lastCall().params["recess"], true);
    // Copied by value, so its id can still be compared after later commands have changed the
    // room's solids.
    const model::Solid screen = *model::bathScreenOf(room(), room().objects[0]);
    // The recess is kept in the room as a niche on a face of the screen block.
    ASSERT_NE(model::nicheOfSolidFace(room(), screen), nullptr);

    pick(1, {});
    card();
    // The height field exists now that there is a recess. Its command repeats "recess": true
    // beside the height, which again travels as text.
    Q_EMIT argField("recessHeight")->committed("150");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "bath1"}, {"recess", true},
                                                 {"recessHeight", "150"}}));
    button("Грани экрана")->click();
    // Lets the page follow the selection made by the button before its sections are read.
    settle();
    EXPECT_EQ(ws.selection.kind, 7u);
    EXPECT_EQ(ws.selection.itemId, screen.id);
    // The screen's block page shows the same recess rows, without the card's buttons.
    ASSERT_GE(panel->sectionIndexByTitle("Вырез для ног"), 0);
    EXPECT_NE(check("Вырез для ног"), nullptr);
    EXPECT_NE(check("Подсветка — LED-лента"), nullptr);
    EXPECT_EQ(button("Подогнать под ванну"), nullptr);
    pick(1, {});
    card();
    // The same box that built the screen takes it away: the command carries "on": false and the
    // script has a title of its own.
    check("Экран под ванной")->click();
    EXPECT_EQ(lastScript().title, "Убрать экран ванны");
    EXPECT_EQ(lastCall().params["on"], false);
}

}  // namespace
}  // namespace qor::ui::testing
