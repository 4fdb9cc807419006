/*
 * Checks the inspector pages of a room and of one of its walls, along with the defaults used for a
 * new door and a new shower zone. The defaults are tested as plain functions on small rectangular
 * rooms. The page tests select something in the workspace, let the panel settle, press or type,
 * and compare the call recorded last in scripts. The final test holds the room's subtitle against
 * the label that the plan geometry builds from the same room.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "desktop/interact/plan_geometry.h"
#include "geom/polygon.h"
#include "panel_fixture.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"
#include "test_data.h"

namespace qor::ui::detail {
namespace {

// Only the wall index matters here: it marks that side as taken.
model::Opening opening(int wall)
{
    model::Opening o;
    o.wall = wall;
    return o;
}

// The door goes to the longest wall without an opening, the lowest index winning a tie, and is
// centred there: (3000 - 800) / 2 = 1100.
TEST(RoomDefaults, NewDoorGoesOnTheLongestFreeSide)
{
    model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    DoorPlace door = newDoorPlace(room);
    EXPECT_EQ(door.wall, 0);
    EXPECT_DOUBLE_EQ(door.w, 800);
    EXPECT_DOUBLE_EQ(door.x, 1100);
    room.openings = {opening(0)};
    EXPECT_EQ(newDoorPlace(room).wall, 2);  // the other 3000 mm side
    // With an opening on each side there is no free wall left, and the choice falls back to the
    // longest one, wall 0.
    room.openings = {opening(0), opening(1), opening(2), opening(3)};
    EXPECT_EQ(newDoorPlace(room).wall, 0);
    // On a 900 mm side the door shrinks to 700, leaving 100 at each end.
    model::Room narrow = model::rectRoom("B", 900, 400, 2700);
    door = newDoorPlace(narrow);
    EXPECT_DOUBLE_EQ(door.w, 700);
    EXPECT_DOUBLE_EQ(door.x, 100);
}

// The zone takes half the box in each direction but at most 900, and sits at the largest x and
// smallest y. A 1500 × 1200 box gives 750 × 600; 4000 × 3000 gives 900 × 900. The order of the
// corners counts in the comparison.
TEST(RoomDefaults, NewShowerZoneSitsInTheBoxCornerUnderAFreeName)
{
    EXPECT_EQ(newShowerPolygon(geom::rect(0, 0, 1500, 1200)), nlohmann::json({{750, 0}, {1500, 0}, {1500, 600}, {750, 600}}));
    EXPECT_EQ(newShowerPolygon(geom::rect(0, 0, 4000, 3000)), nlohmann::json({{3100, 0}, {4000, 0}, {4000, 900}, {3100, 900}}));
    model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    EXPECT_EQ(newShowerName(room), "Душ");
    room.showerZones.resize(2);
    // Two zones exist, but the free name is «Душ 2»: the lowest unused number is wanted, and
    // counting zones would repeat «Душ 3».
    room.showerZones[0].name = "Душ";
    room.showerZones[1].name = "Душ 3";
    EXPECT_EQ(newShowerName(room), "Душ 2");
    room.showerZones[1].name = "Душ 2";
    EXPECT_EQ(newShowerName(room), "Душ 3");
}

}  // namespace
}  // namespace qor::ui::detail

namespace qor::ui::testing {
namespace {

// The fields left at their defaults make this the room as a whole; the wall test changes kind and
// index on the same base to reach a wall.
desktop::Selection roomPick(const std::string& id)
{
    desktop::Selection pick;
    pick.kind = 1;
    pick.roomId = id;
    return pick;
}

TEST_F(InspectorTest, RoomPageListsWallsAndAddsADoorAndAShowerZone)
{
    // One thickness per wall. The extra 0.004 is below what the field displays, so the thickness
    // must still read as a plain 100.
    session.project.rooms[0].wallThickness = {100, 100.004, 100, 100};
    open(360, 900);
    ws.select(roomPick(roomId(0)));
    settle();
    EXPECT_EQ(panel->kicker, "Помещение");
    EXPECT_EQ(panel->title, "A");
    EXPECT_EQ(panel->sectionIndexByTitle("Проверки"), -1);
    for (ValueField* f : panel->page->findChildren<ValueField*>()) {
        if (f->argName == "thickness") {
            EXPECT_EQ(f->text(), "100");
        }
    }
    panel->goToSection(panel->sectionIndexByTitle("Стены и пол"));
    settle();
    // One card for each of the four walls.
    EXPECT_EQ(panel->page->findChildren<ClickCard*>().size(), 4);
    // The picture is only saved for viewing; no check reads it.
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_room_light.png")));

    QPushButton* addDoor = panel->sections[panel->sectionIndexByTitle("Проёмы")]->findChild<QPushButton*>();
    ASSERT_NE(addDoor, nullptr);
    addDoor->click();
    const cmd::api::Call& door = scripts.back().calls.at(0);
    EXPECT_EQ(door.tool, "opening.add");
    EXPECT_EQ(door.params.at("wall"), 0);
    // Numbers compare equal in JSON whether integer or floating, so the type is checked apart from
    // the value.
    EXPECT_TRUE(door.params.at("wall").is_number_integer());
    EXPECT_EQ(door.params.at("h"), 2100);
    EXPECT_TRUE(door.params.at("h").is_number_integer());
    EXPECT_FALSE(door.params.contains("y"));
    // Adding the door moves the selection to it at once, before settle(). That is why the room is
    // picked again before the shower zone is added.
    EXPECT_EQ(ws.selection.kind, 4u);
    settle();

    ws.select(roomPick(roomId(0)));
    settle();
    QPushButton* addZone = panel->sections[panel->sectionIndexByTitle("Душевые зоны")]->findChild<QPushButton*>();
    addZone->click();
    EXPECT_EQ(scripts.back().calls.at(0).params.at("name"), "Душ");
    EXPECT_EQ(ws.selection.kind, 6u);
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

TEST_F(InspectorTest, RoomWallPageSendsLengthsAsTypedAndOpensTheElevation)
{
    open(360, 900);
    desktop::Selection wall = roomPick(roomId(0));
    wall.kind = 3;
    wall.index = 1;
    ws.select(wall);
    settle();
    EXPECT_EQ(panel->kicker, "A");
    EXPECT_EQ(panel->title, "Стена 2 · 1\u2009500 мм");
    EXPECT_GE(panel->sectionIndexByTitle("Отделка"), 0);  // the wall's face follows
    panel->goToSection(0);
    settle();
    // Takes the first combo box on the page, so the material must stay ahead of other combos.
    auto* material = panel->page->findChildren<QComboBox*>().front();
    EXPECT_EQ(material->currentText(), "Бетон");
    ValueField* length = nullptr;
    for (ValueField* f : panel->page->findChildren<ValueField*>())
        if (f->argName == "length") length = f;
    ASSERT_NE(length, nullptr);
    length->editor()->setText("2400+60");
    length->commit();
    // The sum goes out as text, exactly as typed, together with the zero-based wall index.
    EXPECT_EQ(scripts.back().calls.at(0).params,
              nlohmann::json({{"room", roomId(0)}, {"wall", 1}, {"length", "2400+60"}}));
    settle();
    int opened = -1;
    QObject::connect(panel.get(), &Inspector::openWall, [&](int i) { opened = i; });
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Развёртка") b->click();
    EXPECT_EQ(opened, 1);
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_wall_light.png")));

    // The list is sized to the four walls so that entry 1 belongs to the selected one. Once that
    // wall names an arc as its source, the page must offer no length field.
    session.project.rooms[0].wallSources.resize(4);
    session.project.rooms[0].wallSources[1].arc = "w:0";
    panel->rebuild();
    settle();
    for (ValueField* f : panel->page->findChildren<ValueField*>()) EXPECT_NE(f->argName, "length");
}

// The room's area reads as the plan's label of its floor shows it, two decimals kept, whatever the
// area: 3,00 for a room of 2000 × 1500, 2,90 and 12,25 for other sizes.
TEST_F(InspectorTest, TheRoomAreaReadsAsThePlanShowsIt)
{
    open(360, 900);
    // Each size catches a different slip: 3,00 loses two zeros if they are trimmed, 2,90 loses
    // one, and 12,25 changes if rounded to a single decimal.
    const std::pair<geom::Polygon, const char*> cases[] = {{geom::rect(0, 0, 2000, 1500), "3,00 м²"},
                                                           {geom::rect(0, 0, 2000, 1450), "2,90 м²"},
                                                           {geom::rect(0, 0, 3500, 3500), "12,25 м²"}};
    for (const auto& [contour, area] : cases) {
        session.project.rooms[0].contour = contour;
        // The contour is written directly into the model, so the document version is raised by
        // hand to mark the change.
        ++session.documentVersion;
        ws.reset();
        ws.select(roomPick(roomId(0)));
        panel->rebuild();
        settle();
        desktop::PlanGeometry geometry;
        desktop::buildPlanGeometry(geometry, session.project.rooms[0], session.catalog);
        const QString onPlan = QString::fromStdString(geometry.targetForKey("floor").label);
        EXPECT_TRUE(onPlan.endsWith(QStringLiteral(" · ") + QString::fromUtf8(area))) << onPlan.toStdString();
        // The subtitle is found by its height part. If no label has it, the string stays empty and
        // the check below fails.
        QString subtitle;
        for (QLabel* label : panel->page->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral(" · высота "))) subtitle = label->text();
        EXPECT_TRUE(subtitle.startsWith(QString::fromUtf8(area) + QStringLiteral(" · высота "))) << subtitle.toStdString();
    }
}

}  // namespace
}  // namespace qor::ui::testing
