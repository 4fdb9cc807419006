/*
 * Checks how a wall of the floor plan is shown and edited in the inspector, first through the pure
 * function that turns wall points into length fields, then through the live panel. The panel tests
 * write a wall straight into the session, select it and let the page settle. They then work the
 * widgets and read the newest entry of scripts to see which call the edit produced. A change made
 * directly to the model needs panel->rebuild() before the page can be read again.
 */
#include <cmath>

#include <QPushButton>

#include "model/floor_plan.h"
#include "panel_fixture.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::detail {
namespace {

// Bulges run one per segment, so n points go with n - 1 of them; leaving them out gives a wall of
// straight segments.
model::Wall polyline(std::vector<geom::Vec2> points, std::vector<double> bulges = {})
{
    model::Wall wall;
    wall.id = "w1";
    wall.points = std::move(points);
    wall.bulges = std::move(bulges);
    return wall;
}

TEST(PlanWallSegments, FieldsFollowTheSegmentsNotTheirPlaces)
{
    // 2999.96 must read as 3 000 while 2999.5 below keeps its half: the text is rounded to one
    // decimal and a zero decimal is dropped. A lone segment gets the axis caption instead of a
    // number.
    std::vector<SegmentField> f = planWallSegmentFields(polyline({{0, 0}, {2999.96, 0}}));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].caption, "Длина по оси");
    EXPECT_EQ(f[0].text, "3 000");
    f = planWallSegmentFields(polyline({{0, 0}, {2999.5, 0}, {2999.5, 1000}, {0, 1000}}, {0, 0.4, 0}));
    ASSERT_EQ(f.size(), 2u);  // the arc has no field but keeps its number
    EXPECT_EQ(f[0].caption, "Участок 1");
    EXPECT_EQ(f[0].text, "2 999,5");
    // Four points make segments 0, 1 and 2, and the bulge 0.4 bends segment 1. The second field
    // therefore carries segment 2, caption 3; using its place in the list would send an edit to
    // the arc.
    EXPECT_EQ(f[1].segment, 2);
    EXPECT_EQ(f[1].caption, "Участок 3");
    // Eleven zigzag points make ten straight segments, yet only the first eight get a field.
    std::vector<geom::Vec2> ten;
    for (int i = 0; i <= 10; ++i) ten.push_back({i * 500.0, double(i % 2) * 300});
    f = planWallSegmentFields(polyline(ten));
    ASSERT_EQ(f.size(), 8u);
    EXPECT_EQ(f.back().caption, "Участок 8");
}

}  // namespace
}  // namespace qor::ui::detail

namespace qor::ui::testing {
namespace {

// Holds a wall of three segments, 3001 + 2000 + 3001 = 8002 mm, which is the total the page title
// shows. The odd 3001 also puts the middle of the first segment on a half millimetre.
class PlanWallTest : public InspectorTest {
protected:
    PlanWallTest()
    {
        model::Wall wall;
        wall.id = "w1";
        wall.points = {{0, 0}, {3001, 0}, {3001, 2000}, {0, 2000}};
        wall.thickness = 120;
        // The raw value 5 is cast in on purpose of the axis combo check, which expects «По оси»
        // for it.
        wall.justify = static_cast<model::Justify>(5);
        session.project.floorPlan.walls.push_back(wall);
    }
    // Needs at least one wall, since front() on an empty vector is undefined; do not call it after
    // a test has cleared the walls.
    model::Wall& wall() { return session.project.floorPlan.walls.front(); }
    // Without arguments the wall is picked as a whole and no facing section appears; a room and an
    // index pick the side seen from that room.
    void pickWall(const std::string& roomId = {}, int index = -1)
    {
        ws.select(desktop::Selection{8, roomId, {}, "w1", index});
        settle();
    }
    // Results keep the order of findChildren, and the tests rely on it: entry 1 is taken as the
    // field of segment 1. Fetch them again after an edit has settled, because a rebuilt page has
    // new widgets.
    std::vector<ValueField*> named(const QString& arg) const
    {
        std::vector<ValueField*> out;
        for (ValueField* f : panel->page->findChildren<ValueField*>())
            if (f->argName == arg) out.push_back(f);
        return out;
    }
    // Matches the whole text and returns null when nothing fits; callers click the result
    // directly, so a renamed button crashes the test.
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* b : panel->page->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
};

TEST_F(PlanWallTest, SizesHeightHintsAndChoices)
{
    open(360, 900);
    pickWall();
    EXPECT_EQ(panel->kicker, "Стена плана");
    EXPECT_EQ(panel->title, "Стена · 8\u2009002 мм");
    EXPECT_EQ(named("length").size(), 3u);
    ValueField* height = argField("height");
    EXPECT_EQ(height->text(), "");
    EXPECT_EQ(height->editor()->placeholderText(), "этаж 2\u2009700");
    EXPECT_EQ(height->messageLabel()->text(), "пусто — на всю высоту этажа, выше — поднимет этаж");
    EXPECT_EQ(comboRowOf("Привязка оси")->currentText(), "По оси");
    EXPECT_EQ(comboRowOf("Материал стены")->currentText(), "Бетон");
    EXPECT_EQ(panel->sectionIndexByTitle("Облицовка · стена 2"), -1);

    // 2700 equals the storey height and gets the same hint as an empty field; only a strictly
    // lower wall such as 1200 is called a screen.
    for (double h : {1200.0, 2700.0}) {
        wall().height = h;
        panel->rebuild();
        EXPECT_EQ(argField("height")->messageLabel()->text(), h < 2700 ? "ниже этажа — экран, помещения не делит"
                                                                        : "пусто — на всю высоту этажа, выше — поднимет этаж");
    }
    choose("Материал стены", "brick");
    // The whole object is compared, so a choice may send the wall and the changed property but
    // nothing else.
    EXPECT_EQ(scripts.back().calls.at(0).params, nlohmann::json({{"wall", "w1"}, {"material", "brick"}}));
    settle();
    choose("Привязка оси", "right");
    EXPECT_EQ(scripts.back().calls.at(0).params, nlohmann::json({{"wall", "w1"}, {"justify", "right"}}));
    settle();
    typeInto("name", "  Перегородка ");
    EXPECT_EQ(scripts.back().calls.at(0).params.at("name"), "Перегородка");
}

TEST_F(PlanWallTest, ARefusedSegmentLengthStaysWithItsSegment)
{
    open(360, 900);
    pickWall();
    // Qt reports hasFocus() only inside the active window, so the focus check further down depends
    // on this.
    panel->activateWindow();
    std::vector<ValueField*> lengths = named("length");
    lengths[1]->editor()->setFocus();
    lengths[1]->editor()->setText("2400+60");
    lengths[1]->commit();
    const cmd::api::Call& call = scripts.back().calls.at(0);
    EXPECT_EQ(call.tool, "wall.setLength");
    // The sum travels as the typed text; the field shows 2 460 only after the edit has settled.
    EXPECT_EQ(call.params, nlohmann::json({{"wall", "w1"}, {"segment", 1}, {"length", "2400+60"}}));
    // The JSON comparison above treats 1 and 1.0 as equal, so the integer type needs its own
    // check.
    EXPECT_TRUE(call.params.at("segment").is_number_integer());
    settle();
    lengths = named("length");
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_EQ(lengths[1]->text(), "2 460");
    settle();
    EXPECT_TRUE(lengths[1]->editor()->hasFocus());

    // A negative length is refused, and the message must appear under this field while its
    // neighbour stays clear.
    lengths[1]->editor()->setText("-5");
    lengths[1]->commit();
    EXPECT_FALSE(lengths[1]->messageLabel()->text().isEmpty());
    EXPECT_TRUE(lengths[2]->messageLabel()->text().isEmpty());
}

TEST_F(PlanWallTest, OpeningsAreListedAndAddedInTheMiddleOfTheFirstSegment)
{
    open(360, 900);
    pickWall();
    EXPECT_TRUE(shows("Нет проёмов. Инструменты «Дверь» (D) и «Окно» (O) ставят их мышью."));
    button("Добавить окно по центру")->click();
    nlohmann::json sent = scripts.back().calls.at(0).params;
    EXPECT_EQ(scripts.back().calls.at(0).tool, "wall.addOpening");
    // Half of 3001 is 1500.5, sent rounded up to a whole millimetre.
    EXPECT_EQ(sent.at("along"), 1501);
    EXPECT_EQ(sent.at("segment"), 0);
    EXPECT_EQ(sent.at("kind"), "window");
    EXPECT_EQ(sent.at("w"), 1200);
    EXPECT_EQ(sent.at("h"), 1400);
    EXPECT_EQ(sent.at("y"), 900);
    settle();
    button("Дверь")->click();
    sent = scripts.back().calls.at(0).params;
    EXPECT_EQ(sent.at("kind"), "door");
    EXPECT_EQ(sent.at("w"), 800);
    EXPECT_EQ(sent.at("h"), 2100);
    EXPECT_FALSE(sent.contains("y"));
    settle();

    // The vent is the third row, after the window and door added above. Its height is left unset,
    // and the row still reads 2 100.
    model::PlanOpening vent;
    vent.id = "v1";
    vent.wall = "w1";
    vent.kind = model::OpeningKind::Vent;
    vent.w = 900;
    session.project.floorPlan.openings.push_back(vent);
    // This links the vent to an opening of room 1, so clicking its row must select o-v1 in that
    // room rather than the plan's own v1.
    model::Opening inRoom;
    inRoom.id = "o-v1";
    inRoom.planOpening = "v1";
    session.project.rooms[1].openings.push_back(inRoom);
    panel->rebuild();
    const QList<ClickCard*> rows = panel->sections[panel->sectionIndexByTitle("Проёмы")]->findChildren<ClickCard*>();
    ASSERT_EQ(rows.size(), 3u);
    QStringList titles;
    for (QLabel* l : rows.back()->findChildren<QLabel*>()) titles << l->text();
    EXPECT_TRUE(titles.contains("Окно"));
    EXPECT_TRUE(titles.contains("900×2\u2009100"));
    Q_EMIT rows.back()->clicked();
    EXPECT_EQ(ws.selection, (desktop::Selection{4, roomId(1), {}, "o-v1", -1}));
}

TEST_F(PlanWallTest, ThePickedSideShowsItsFacing)
{
    open(360, 900);
    // Index 1 counts from zero while titles count from one, hence «стена 2»; the openWall signal
    // passes the zero-based index on.
    pickWall(roomId(0), 1);
    ASSERT_GE(panel->sectionIndexByTitle("Облицовка · стена 2"), 0);
    EXPECT_TRUE(shows("A: плитка из каталога ляжет на эту сторону стены"));
    int opened = -1;
    QObject::connect(panel.get(), &Inspector::openWall, [&](int i) { opened = i; });
    button("Развёртка")->click();
    EXPECT_EQ(opened, 1);
    session.project.floorPlan.walls.clear();  // a wall gone: the empty page
    panel->rebuild();
    EXPECT_NE(panel->kicker, "Стена плана");
}

}  // namespace
}  // namespace qor::ui::testing
