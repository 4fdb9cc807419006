/*
 * Checks the properties pages of doors, windows and openings that come from the floor plan, and
 * two widget builders on their own. The fixture puts one opening, "o1", into the first room and
 * show() brings up its page. A test either changes the model and calls show() again, or works a
 * widget, reads the newest script through last() and style(), and calls settle() before reading
 * the page anew.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "model/floor_plan.h"
#include "panel_fixture.h"
#include "ui/properties/opening_style.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"

namespace qor::ui::testing {
namespace {

// A door or window on the first wall of room "A" (walls 100 mm thick), shown on its page.
class DoorWindowTest : public InspectorTest {
protected:
    DoorWindowTest() { session.project.rooms[0].wallThickness.assign(4, 100); }
    // A window starts 900 mm above the floor, other kinds at 0. The id is fixed, so a test adds
    // one opening and reaches it later through opening().
    model::Opening& add(model::OpeningKind kind, double w = 900, double h = 2100)
    {
        model::Opening o;
        o.id = "o1";
        o.kind = kind;
        o.x = 300;
        o.y = kind == model::OpeningKind::Window ? 900 : 0;
        o.w = w;
        o.h = h;
        return session.project.rooms[0].openings.emplace_back(o);
    }
    model::Opening& opening() { return session.project.rooms[0].openings.at(0); }
    // Opens the panel on the first call and keeps it afterwards, so a test may open one of another
    // width beforehand. The explicit rebuild matters because "o1" is often selected already while
    // the model was changed directly.
    void show()
    {
        if (!panel) open(360, 1400);
        ws.select(desktop::Selection{4, roomId(0), {}, "o1", -1});
        panel->rebuild();
        settle();
    }
    // Needs at least one recorded script, since back() on an empty list is undefined. style()
    // builds on it and throws when the call carries no "style".
    const cmd::api::Call& last() const { return scripts.back().calls.at(0); }
    const nlohmann::json& style() const { return last().params.at("style"); }
    // Works for a widget type that has text(). The first exact match is returned; nullptr means
    // that the page has no such widget.
    template <class W>
    W* withText(const QString& text) const
    {
        for (W* w : panel->page->findChildren<W*>())
            if (w->text() == text) return w;
        return nullptr;
    }
};

TEST_F(DoorWindowTest, DoorPositionFollowsSideAndHand)
{
    add(model::OpeningKind::Door).swingOut = true;
    opening().hingeAtEnd = true;
    show();
    QToolButton* checked = nullptr;
    int count = 0;
    // Position buttons are told from other tool buttons by being both outlined and checkable.
    // There are four: in or out, each with a left and a right hand.
    for (QToolButton* b : panel->page->findChildren<QToolButton*>())
        if (b->property("outlined").toBool() && b->isCheckable()) {
            ++count;
            if (b->isChecked()) checked = b;
        }
    EXPECT_EQ(count, 4);
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->text(), "Наружу, левая");
    EXPECT_TRUE(checked->toolTip().contains("\nЛевая — петли слева"));
    // One click sends both the side and the hand, even when just one of them differs from the
    // model.
    withText<QToolButton>("Внутрь, правая")->click();
    EXPECT_EQ(last().tool, "door.set");
    EXPECT_EQ(last().params, nlohmann::json({{"room", roomId(0)}, {"opening", "o1"}, {"opens", "in"}, {"hand", "right"}}));
    EXPECT_EQ(scripts.back().title, "Дверь: Внутрь, правая");
    settle();
    EXPECT_TRUE(withText<QToolButton>("Внутрь, правая")->isChecked());
    withText<QPushButton>("Отразить")->click();
    EXPECT_EQ(last().params.at("mirror"), true);
    settle();

    // A sliding door keeps the four positions, but the second tooltip line, which explains the
    // hand by its hinges, goes away.
    opening().doorType = model::DoorType::Sliding;
    show();
    EXPECT_FALSE(withText<QToolButton>("Внутрь, левая")->toolTip().contains('\n'));
    // An arch has no leaf, so positions and mirroring vanish, while the threshold row stays.
    opening().doorType = model::DoorType::Arch;
    show();
    EXPECT_EQ(withText<QToolButton>("Внутрь, левая"), nullptr);
    EXPECT_EQ(withText<QPushButton>("Отразить"), nullptr);
    EXPECT_NE(comboRowOf("Порог"), nullptr);
}

// The door's kinds are whole at the panel's default width in both themes: no segment is narrower
// than its text asks, and the segments lie side by side within their switch. Saved for a person.
TEST_F(DoorWindowTest, TheDoorKindsKeepTheirWholeLabelsInBothThemes)
{
    add(model::OpeningKind::Door);
    // QOR_SHOT_DIR decides where the pictures go; when it is unset they land in the fixture's own
    // folder.
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        // The old panel has to go after the theme change, so that the new one is built with that
        // theme's width. show() then finds a panel and does not open its own at 360.
        panel.reset();
        open(Theme::instance().metrics().panelWidthS, 1400);
        show();
        QToolButton* swing = withText<QToolButton>("Распашная");
        ASSERT_NE(swing, nullptr);
        auto* const kinds = qobject_cast<Segmented*>(swing->parentWidget());
        ASSERT_NE(kinds, nullptr);
        panel->goToSection(panel->sectionIndexByTitle("Открывание"));  // «Ещё» → «Открывание»
        settle();
        ASSERT_TRUE(kinds->isVisibleTo(panel.get()));
        // An empty rectangle intersects nothing, so the first segment passes the overlap check.
        // Later segments are compared with the one before them.
        QRect previous;
        for (QToolButton* segment : kinds->findChildren<QToolButton*>()) {
            const QString text = segment->text();
            // Two separate demands: the button is as wide as it asks to be, and its inner area
            // holds the full text, so padding cannot eat into the label.
            EXPECT_GE(segment->width(), segment->sizeHint().width()) << text.toStdString();
            EXPECT_GE(segment->contentsRect().width(), segment->fontMetrics().horizontalAdvance(text)) << text.toStdString();
            EXPECT_TRUE(kinds->rect().contains(segment->geometry())) << text.toStdString();
            EXPECT_FALSE(segment->geometry().intersects(previous)) << text.toStdString();
            previous = segment->geometry();
        }
        const QString file = dir + (mode == 2 ? "/door-kinds-dark.png" : "/door-kinds-light.png");
        EXPECT_TRUE(kinds->parentWidget()->grab().save(file)) << file.toStdString();
    }
    // The theme is one shared instance that outlives the test, so it is put back for tests that
    // run later in the process.
    Theme::instance().apply(1);
}

TEST_F(DoorWindowTest, FloorDepthInTheDoorway)
{
    add(model::OpeningKind::Door);
    struct Case {
        double wall;
        model::DoorType type;
        bool out;
        const char* text;
    };
    // Opening inwards or outwards splits a 100 mm wall into 40 and 60, an arch takes the middle at
    // 50. A 60 mm wall gives 30 for an inward door, and half of 125 is 62.5, shown as 63.
    for (const Case c : {Case{100, model::DoorType::Swing, false, "40"}, Case{100, model::DoorType::Swing, true, "60"},
                         Case{100, model::DoorType::Arch, false, "50"}, Case{60, model::DoorType::Swing, false, "30"},
                         Case{125, model::DoorType::Arch, false, "63"}}) {
        session.project.rooms[0].wallThickness.assign(4, c.wall);
        opening().doorType = c.type;
        opening().swingOut = c.out;
        show();
        EXPECT_TRUE(shows(QString("Плитка пола заходит в проём на %1 мм тем же рисунком.").arg(c.text))) << c.text;
    }
    opening().threshold = model::Threshold::None;
    show();
    EXPECT_TRUE(shows("Пол в проёме не облицовывается."));
    choose("Порог", "wall");
    EXPECT_EQ(last().params.at("threshold"), "wall");
    EXPECT_EQ(scripts.back().title, "Порог двери");
}

TEST_F(DoorWindowTest, LeafRowsByStyleAndKindAndRingedPresets)
{
    add(model::OpeningKind::Door);
    show();
    EXPECT_EQ(comboRowOf("Филёнок"), nullptr);
    EXPECT_NE(comboRowOf("Створки"), nullptr);
    // Preset swatches are recognised by their 24 × 24 size and a tooltip. The index runs on from
    // the leaf's row into the frame's, so 0 belongs to the leaf and 10 to the frame.
    const auto ringed = [this] {
        std::vector<int> out;
        int i = 0;
        for (QToolButton* b : panel->page->findChildren<QToolButton*>())
            if (b->size() == QSize(24, 24) && !b->toolTip().isEmpty()) {
                if (b->property("current").toBool()) out.push_back(i);
                ++i;
            }
        return out;
    };
    EXPECT_EQ(ringed(), (std::vector<int>{0, 10}));  // white enamel leaf and frame
    opening().style.leaf = model::LeafStyle::Paneled;
    show();
    choose("Филёнок", "3");
    EXPECT_EQ(style(), nlohmann::json({{"panels", 3}}));
    // Checked apart from the comparison above because this JSON library treats 3 and 3.0 as equal,
    // which would hide a floating-point value.
    EXPECT_TRUE(style().at("panels").is_number_integer());
    EXPECT_EQ(scripts.back().title, "Филёнки");
    settle();
    choose("Створки", "double");
    EXPECT_EQ(style(), nlohmann::json({{"leaves", "double"}}));
    EXPECT_EQ(scripts.back().title, "Створки двери");
    settle();
    for (QToolButton* b : panel->page->findChildren<QToolButton*>())
        if (b->toolTip() == "Орех") {
            // Stops at the first swatch of that name, which is the leaf's, as "leafFinish" below
            // shows. The click may also replace the page, so the loop must not go on.
            b->click();
            break;
        }
    EXPECT_EQ(style(), nlohmann::json({{"leafFinish", {{"kind", "wood"}, {"color", "#7A5236"}}}}));
    settle();
    EXPECT_EQ(ringed(), (std::vector<int>{6, 10}));
    // A sliding door swaps the leaves row for the travel row.
    opening().doorType = model::DoorType::Sliding;
    opening().style.leaf = model::LeafStyle::Glass;
    opening().style.frame = {model::FinishKind::Stone, 0xF4F2EE};
    show();
    EXPECT_NE(comboRowOf("Ход"), nullptr);
    EXPECT_EQ(comboRowOf("Створки"), nullptr);
    EXPECT_EQ(ringed(), (std::vector<int>{6}));  // a stone frame rings nothing
}

TEST_F(DoorWindowTest, FrameAndFittingsKeepTheToolsRanges)
{
    add(model::OpeningKind::Door, 900, 2100);
    show();
    EXPECT_EQ(argField("frameW")->text(), "35");
    // The panel sends 10 as typed and the command raises it to 15, so the limit shows up on the
    // page after settle(). The casing below is cut from 300 to 200 in the same way.
    typeInto("frameW", "10");
    EXPECT_EQ(style(), nlohmann::json({{"frameW", 10.0}}));
    EXPECT_EQ(scripts.back().title, "Коробка двери");
    settle();
    EXPECT_EQ(argField("frameW")->text(), "15");
    typeInto("casingW", "300");
    settle();
    EXPECT_EQ(argField("casingW")->text(), "200");
    Q_EMIT argField("casingW")->committed("ширина");
    EXPECT_EQ(argField("casingW")->messageLabel()->text(), "Введите число");
    withText<QCheckBox>("Наличники с двух сторон")->setChecked(false);
    EXPECT_EQ(style(), nlohmann::json({{"casing", false}}));
    settle();
    // Switching the casing off leaves its width visible but disabled.
    EXPECT_FALSE(argField("casingW")->isEnabled());
    choose("Петли", "3");
    EXPECT_EQ(style(), nlohmann::json({{"hinges", 3}}));
    opening().w = 100;
    opening().doorType = model::DoorType::Arch;
    // With a stored width of 0 the page shows a derived one. 25 for this 100 mm opening, and 40
    // for the 160 mm window in the next test, are each a quarter of the opening's width.
    opening().style.frameW = 0;
    show();
    EXPECT_EQ(argField("frameW")->text(), "25");
    EXPECT_EQ(withText<QCheckBox>("Ручка"), nullptr);
    EXPECT_EQ(comboRowOf("Петли"), nullptr);
}

TEST_F(DoorWindowTest, WindowSashesFrameAndSill)
{
    add(model::OpeningKind::Window, 1200, 1400);
    show();
    EXPECT_EQ(comboRowOf("Створка 1")->currentText(), "Поворотная");
    EXPECT_EQ(comboRowOf("Петли")->currentText(), "Слева");
    EXPECT_TRUE(comboRowOf("Петли")->parentWidget()->isEnabled());
    EXPECT_EQ(withText<QCheckBox>("Открывать откидыванием"), nullptr);
    EXPECT_EQ(argField("frameW")->text(), "60");
    choose("Створка 1", "tiltTurn");
    // The command carries the whole list of three sashes, although one was changed.
    EXPECT_EQ(style().at("sash").size(), 3u);
    settle();
    withText<QCheckBox>("Открывать откидыванием")->setChecked(true);
    // Changing the way of opening also sends an angle of 0, so the window closes with the switch.
    EXPECT_EQ(style(), nlohmann::json({{"tilt", true}, {"openAngle", 0}}));
    EXPECT_TRUE(style().at("openAngle").is_number_integer());
    settle();
    choose("Створка 1", "turn");  // the only tilt-and-turn sash goes: tilt goes with it
    EXPECT_EQ(style().at("tilt"), false);
    settle();
    EXPECT_FALSE(opening().style.tilt);
    typeInto("sillOverhang", "500");
    settle();
    EXPECT_EQ(argField("sillOverhang")->text(), "400");
    typeInto("sillThick", "5");
    settle();
    EXPECT_EQ(argField("sillThick")->text(), "10");
    // Unlike the casing, a sill that is switched off takes its fields off the page.
    withText<QCheckBox>("Подоконник")->setChecked(false);
    settle();
    EXPECT_EQ(argField("sillOverhang"), nullptr);
    opening().w = 160;
    show();
    EXPECT_EQ(argField("frameW")->text(), "40");
}

TEST_F(DoorWindowTest, OpenClosePanel)
{
    add(model::OpeningKind::Door).style.openAngle = 90;
    show();
    QSlider* slider = panel->page->findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    EXPECT_NE(withText<QPushButton>("Закрыть"), nullptr);
    // The slider runs in percent of the full travel. For a swing door 50 stands for 55°, so the
    // travel is 110°, and 90 / 110 rounds to 82.
    EXPECT_EQ(slider->value(), 82);
    EXPECT_NE(withText<QLabel>("90°"), nullptr);
    // Moving the slider updates the label but sends nothing; the command goes out on release, so
    // one drag makes one script.
    slider->setValue(50);
    EXPECT_NE(withText<QLabel>("55°"), nullptr);
    EXPECT_TRUE(scripts.empty());
    Q_EMIT slider->sliderReleased();
    EXPECT_EQ(style(), nlohmann::json({{"openAngle", 55.0}}));
    EXPECT_EQ(scripts.back().title, "Открывание");
    settle();
    withText<QPushButton>("Закрыть")->click();
    // The button sends a toggle instead of an angle and leaves the script title empty. The undo
    // label then tells which way the door went.
    EXPECT_EQ(last().params, nlohmann::json({{"room", roomId(0)}, {"opening", "o1"}, {"toggle", true}}));
    EXPECT_EQ(scripts.back().title, "");
    EXPECT_EQ(session.history->undoLabel(), "Дверь: закрыть");
    settle();
    withText<QPushButton>("Открыть")->click();
    EXPECT_EQ(session.history->undoLabel(), "Дверь: открыть");
    EXPECT_DOUBLE_EQ(opening().style.openAngle, 90);  // a swing door opens to 90°
    settle();

    opening().doorType = model::DoorType::Sliding;
    opening().style.openAngle = 0;
    show();
    slider = panel->page->findChild<QSlider*>();
    EXPECT_NE(withText<QLabel>("0 %"), nullptr);
    slider->setValue(75);
    Q_EMIT slider->sliderReleased();
    // For a sliding door the same openAngle field holds a share from 0 to 1 instead of degrees, so
    // 75 on the slider becomes 0.75.
    EXPECT_DOUBLE_EQ(style().at("openAngle").get<double>(), 0.75);
    settle();
    EXPECT_NE(withText<QLabel>("75 %"), nullptr);

    opening().doorType = model::DoorType::Arch;
    show();
    EXPECT_EQ(panel->page->findChild<QSlider*>(), nullptr);

    // The same opening becomes a window whose first sash can tilt. Tilting goes to 15°, so that
    // angle puts the slider at 100.
    opening().kind = model::OpeningKind::Window;
    opening().style.sash[0].kind = model::SashKind::TiltTurn;
    opening().style.tilt = true;
    opening().style.openAngle = 15;
    show();
    EXPECT_EQ(panel->page->findChild<QSlider*>()->value(), 100);
    EXPECT_NE(withText<QLabel>("15°"), nullptr);
}

TEST_F(DoorWindowTest, PlanOpeningPageEditsThePlanOpening)
{
    model::Wall wall;
    wall.id = "w1";
    wall.points = {{2000, 0}, {0, 0}};  // runs as x runs along room A's first wall
    session.project.floorPlan.walls.push_back(wall);
    model::PlanOpening plan;
    plan.id = "p1";
    plan.wall = "w1";
    plan.along = 1200;
    plan.w = 800;
    session.project.floorPlan.openings.push_back(plan);
    // This link turns the page's edits into planOpening.edit calls on "p1" instead of edits of the
    // room's opening.
    add(model::OpeningKind::Door).planOpening = "p1";
    opening().x = 500;
    show();
    EXPECT_EQ(panel->title, "Дверь");
    EXPECT_TRUE(shows("800 × 2\u2009100 мм · стена плана"));
    EXPECT_TRUE(shows("Порог"));
    EXPECT_GE(panel->sectionIndexByTitle("Открывание"), 0);
    // Moving x from 500 to 800 is a shift of 300, which is carried over to the plan opening: 1200
    // + 300 = 1500.
    typeInto("x", "800");
    EXPECT_EQ(last().tool, "planOpening.edit");
    EXPECT_EQ(last().params, nlohmann::json({{"opening", "p1"}, {"along", 1500.0}}));
    settle();
    // With the wall's points reversed the same shift counts backwards: 1200 - 300 = 900. The
    // earlier edit changed the position, so along and x are set back first.
    session.project.floorPlan.walls[0].points = {{0, 0}, {2000, 0}};
    session.project.floorPlan.openings[0].along = 1200;
    opening().x = 500;
    show();
    typeInto("x", "800");
    EXPECT_EQ(last().params.at("along"), 900.0);
    settle();
    typeInto("w", "850");
    // The width passes through as typed text, whereas "along" is worked out by the page and sent
    // as a number.
    EXPECT_EQ(last().params, nlohmann::json({{"opening", "p1"}, {"w", "850"}}));
    settle();

    session.project.floorPlan.openings[0].kind = model::OpeningKind::Vent;
    opening().kind = model::OpeningKind::Vent;
    show();
    // A vent shares the window's title and its distance from the floor; the kind row is what tells
    // them apart. It has no opening section.
    EXPECT_EQ(panel->title, "Окно");
    EXPECT_TRUE(shows("Низ от пола"));
    EXPECT_EQ(comboRowOf("Вид")->currentText(), "Вентиляция");
    EXPECT_EQ(panel->sectionIndexByTitle("Открывание"), -1);
    choose("Вид", "vent");  // the same kind picked again still sends
    EXPECT_EQ(last().params, nlohmann::json({{"opening", "p1"}, {"kind", "vent"}}));
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

TEST_F(InspectorTest, SwatchAndSegmentRowsReportWhatWasPicked)
{
    // Both presets have the same colour and differ in kind, so the ring has to compare the two
    // together.
    const std::vector<FinishPreset> presets = {{{model::FinishKind::Wood, 0xB88A5A}, "Дерево"},
                                               {{model::FinishKind::Color, 0xB88A5A}, "Цвет"}};
    std::vector<model::Finish> picked;
    QWidget* row = swatchRow(presets, {model::FinishKind::Color, 0xB88A5A}, Theme::instance().palette(),
                             [&](const model::Finish& f) { picked.push_back(f); });
    const QList<QToolButton*> swatches = row->findChildren<QToolButton*>();
    ASSERT_EQ(swatches.size(), 2);
    EXPECT_FALSE(swatches[0]->property("current").toBool());  // the same colour of another kind
    EXPECT_TRUE(swatches[1]->property("current").toBool());
    EXPECT_TRUE(swatches[1]->styleSheet().contains("2px solid #b5532f"));
    swatches[1]->click();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], presets[1].finish);
    // The row was made without a parent, so the test deletes it. The swatch pointers taken from it
    // end here too.
    delete row;

    std::vector<QString> chosen;
    // "7" is not among the offered ids. The switch then falls back to the first segment and does
    // not report that as a choice; the callback runs on a click.
    auto* segments = static_cast<Segmented*>(segmentRow({{"1", "Одна"}, {"2", "Две"}}, "7", &ws, [&](const QString& id) {
        chosen.push_back(id);
    }));
    EXPECT_EQ(segments->current(), "1");
    EXPECT_TRUE(chosen.empty());
    segments->findChildren<QToolButton*>()[1]->click();
    EXPECT_EQ(chosen, std::vector<QString>{"2"});
    delete segments;
}

}  // namespace
}  // namespace qor::ui::testing
