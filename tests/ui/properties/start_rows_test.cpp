/*
 * Checks how the layout's starting point is chosen, first through plain functions that map a
 * stored start or a click to a cell of a three by three grid, then through the panel itself. The
 * panel tests show a face, scroll to its layout section, operate the buttons, menus and fields
 * there, and read the first call of the newest script. A call can rebuild the page, so events are
 * settled and widgets searched for again before the next step that needs them.
 */
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "panel_fixture.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "test_data.h"

namespace qor::ui::detail {
namespace {

using layout::AnchorMode;

TEST(StartAnchor, CellOfTheStoredStartAndTheHitRule)
{
    // Cells are column and row, with row 0 at the bottom: x 0 and y 2700 in this box is column 0,
    // row 2. One axis that fits no cell rejects both, giving -1, -1.
    const geom::Box box{0, 0, 3000, 2700};
    struct Case {
        double x, y;
        AnchorMode mx, my;
        std::pair<int, int> cell;
    };
    for (const Case& c : {Case{0, 0, AnchorMode::Min, AnchorMode::Min, {0, 0}},
                          Case{3000, 2700, AnchorMode::Max, AnchorMode::Max, {2, 2}},
                          Case{0, 0, AnchorMode::Max, AnchorMode::Min, {-1, -1}},  // x matches no mode: nothing
                          Case{1500.5, 1350.4, AnchorMode::Joint, AnchorMode::Max, {1, 1}},
                          Case{0, 2700, AnchorMode::Min, AnchorMode::Max, {0, 2}}})
        EXPECT_EQ(startAnchorCell(true, false, c.x, c.y, c.mx, c.my, box), c.cell) << c.x << " " << c.y;
    EXPECT_EQ(startAnchorCell(true, true, 0, 0, AnchorMode::Min, AnchorMode::Min, box), std::make_pair(-1, -1));
    EXPECT_EQ(startAnchorCell(false, false, 0, 0, AnchorMode::Min, AnchorMode::Min, box), std::make_pair(-1, -1));

    // Clicks count y downwards while rows count upwards, so y 10 is the top row, 2. With thirds of
    // 26 pixels, (60, 70) falls in column 2 and the lowest row, 0. Slightly negative positions
    // still belong to the first column, but 78 is already outside.
    EXPECT_EQ(anchorCellAt(-0.4, 10), std::make_pair(0, 2));
    EXPECT_EQ(anchorCellAt(60, 70), std::make_pair(2, 0));
    EXPECT_EQ(anchorCellAt(10, 78), std::make_pair(-1, -1));
    EXPECT_EQ(anchorCellAt(78, 10), std::make_pair(-1, -1));
    EXPECT_EQ(anchorCellTip(0, 0), "Начать раскладку от левого нижнего угла: целая плитка ляжет от этой точки");
    EXPECT_EQ(anchorCellTip(1, 1), "Начать раскладку от центра грани: по центру будет плитка или шов, где подрезки шире");
    EXPECT_DOUBLE_EQ(tenth(12.34), 12.3);
    EXPECT_DOUBLE_EQ(tenth(0.05), 0.1);
}

}  // namespace
}  // namespace qor::ui::detail

namespace qor::ui::testing {
namespace {

class StartRowsTest : public InspectorTest {
protected:
    StartRowsTest()
    {
        model::Sku tile;
        tile.id = "T";
        tile.name = "Плитка";
        tile.size = {600, 300};
        session.catalog.skus[tile.id] = tile;
        model::SurfaceFinish wall;
        wall.skuSlots = {"T"};
        model::Room& room = session.project.rooms[0];
        room.finishes["wall:0"] = wall;
        room.finishes["floor"] = wall;
        model::Opening window;
        window.id = "win";
        window.kind = model::OpeningKind::Window;
        window.wall = 0;
        window.w = 800;
        window.h = 1200;
        // The door is a copy of the window, so both are 800 by 1200 on wall 0 and differ in id,
        // kind and name. The window keeps an empty name, and the menu shows its kind instead.
        model::Opening door = window;
        door.id = "door";
        door.kind = model::OpeningKind::Door;
        door.name = "Вход";
        room.openings = {window, door};
    }
    // The section is scrolled to after the page for the face has settled, and events are settled
    // once more so that its widgets exist and have their sizes.
    void show(const std::string& key)
    {
        open(360, 900);
        ws.select(makeSurfaceSelection(roomId(0), key));
        settle();
        panel->goToSection(panel->sectionIndexByTitle("Раскладка"));
        settle();
    }
    // Accepts the caption or the tooltip, so buttons can be found by either. Null means there is
    // no such button.
    QToolButton* tool(const QString& text)
    {
        for (QToolButton* b : panel->page->findChildren<QToolButton*>())
            if (b->text() == text || b->toolTip() == text) return b;
        return nullptr;
    }
    const cmd::api::Call& last() const { return scripts.back().calls.at(0); }
};

TEST_F(StartRowsTest, GridButtonsAndMarkerSendTheirStarts)
{
    show("wall:0");
    QWidget* anchor = nullptr;
    for (QWidget* w : panel->page->findChildren<QWidget*>())
        if (w->size() == QSize(78, 78)) anchor = w;
    ASSERT_NE(anchor, nullptr);
    // Sending the release alone is enough to choose a cell. At (10, 70) it is the bottom left one,
    // which has a tool call of its own; the top left one below is sent as a point with an
    // alignment for each axis, at the wall's height of 2700.
    QMouseEvent bottomLeft(QEvent::MouseButtonRelease, QPointF(10, 70), anchor->mapToGlobal(QPointF(10, 70)),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(anchor, &bottomLeft);
    EXPECT_EQ(last().tool, "layout.startFrom");
    EXPECT_EQ(last().params.at("from"), "leftCorner");
    QMouseEvent topLeft(QEvent::MouseButtonRelease, QPointF(10, 10), anchor->mapToGlobal(QPointF(10, 10)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(anchor, &topLeft);
    EXPECT_EQ(last().tool, "layout.setStartPoint");
    EXPECT_EQ(last().params.at("alignX"), "min");
    EXPECT_EQ(last().params.at("alignY"), "max");
    EXPECT_EQ(last().params.at("y"), 2700.0);
    EXPECT_EQ(scripts.back().title, "Точка начала раскладки");

    tool("Авто")->click();
    EXPECT_EQ(last().params.at("mode"), "auto");
    settle();
    ValueField* x = nullptr;
    for (ValueField* f : panel->page->findChildren<ValueField*>())
        if (f->argName == "x") x = f;
    ASSERT_NE(x, nullptr);
    // The text uses a decimal comma, and the value is rounded to tenths before it is sent: 12.34
    // becomes 12.3.
    x->editor()->setText("12,34");
    x->commit();
    EXPECT_EQ(last().params.at("x"), 12.3);
    EXPECT_EQ(scripts.back().title, "Маркер старта по X");
    // The marker's choice, after the shift step; the base section's tile, paint or none follows it.
    Segmented* marker = nullptr;
    // The base choice is also a segmented control, so it is ruled out by its possible values; of
    // the rest, the last one found is taken.
    for (Segmented* s : panel->page->findChildren<Segmented*>())
        if (!QStringList{"tile", "paint", "none"}.contains(s->current())) marker = s;
    ASSERT_NE(marker, nullptr);
    marker->changed("center");
    EXPECT_EQ(last().params.at("alignX"), "center");
    EXPECT_EQ(scripts.back().title, "Что в маркере: center");
}

TEST_F(StartRowsTest, SeamSourcesNameTheNeighbourWallsAndOpeningsListTheirSizes)
{
    show("wall:0");
    QToolButton* source = tool("С какой грани продолжить швы");
    ASSERT_NE(source, nullptr);
    QStringList entries;
    for (QAction* a : source->menu()->actions()) entries << a->text();
    // Captions count walls from 1, so the face "wall:0" is wall 1 and its neighbours are 2 and 4.
    // The empty entry is the separator, whose action has no text.
    EXPECT_EQ(entries, (QStringList{"С левой стены (стена 2)", "С правой стены (стена 4)", "С пола", "",
                                    "Все стены по кругу от этой"}));
    source->menu()->actions()[0]->trigger();
    EXPECT_EQ(last().params.at("from"), "left");
    QToolButton* opening = tool("От проёма");
    ASSERT_NE(opening, nullptr);
    QStringList openings;
    for (QAction* a : opening->menu()->actions()) openings << a->text();
    EXPECT_EQ(openings, (QStringList{QString::fromUtf8("Окно 800×1\u2009200"), "Вход 800×1\u2009200"}));
    opening->menu()->actions()[1]->trigger();
    EXPECT_EQ(last().params.at("opening"), "door");
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_start_light.png")));
}

TEST_F(StartRowsTest, FloorStartsFromItsOnlyDoorWithoutAMenu)
{
    show("floor");
    QToolButton* door = tool("От двери");
    ASSERT_NE(door, nullptr);
    // The window is no choice for the floor, which leaves a single door; the button then acts at
    // once instead of opening a menu.
    EXPECT_EQ(door->menu(), nullptr);
    door->click();
    EXPECT_EQ(last().params.at("opening"), "door");
    EXPECT_TRUE(tool("Швы")->isEnabled());
}

TEST_F(StartRowsTest, ItemMenuListsDrainsFixturesAndNiches)
{
    model::Room& room = session.project.rooms[0];
    model::ShowerZone zone;
    zone.id = "sz";
    zone.name = "Душ";
    room.showerZones.push_back(zone);
    model::Asset bath;
    bath.id = "bath";
    bath.name = "Ванна";
    session.catalog.assets[bath.id] = bath;
    // The same bath stands at wall -1, 0 and 1, and a face must not list all three: both menus
    // below name it for a single object.
    for (int wall : {-1, 0, 1}) {
        model::Object object;
        object.id = "o" + std::to_string(wall);
        object.asset = "bath";
        object.wall = wall;
        room.objects.push_back(object);
    }
    model::Object unknown;
    unknown.id = "ghost";
    // This asset is not in the catalog, so the object has no name to show and must add no entry,
    // even on its own wall.
    unknown.asset = "missing";
    unknown.wall = 0;
    room.objects.push_back(unknown);
    model::Niche niche;
    niche.id = "n";
    niche.wall = 0;
    room.niches.push_back(niche);
    auto menuOf = [this](const std::string& key) {
        show(key);
        QStringList texts;
        // With no such button the list stays empty, and the comparison reports that instead of a
        // null pointer being used.
        if (QToolButton* b = tool("От предмета"))
            for (QAction* a : b->menu()->actions()) texts << a->text();
        return texts;
    };
    EXPECT_EQ(menuOf("floor"), (QStringList{"Плитка по центру трапа «Душ»", "Шов по оси трапа «Душ»",
                                            "Плитка по оси «Ванна»", "Шов по оси «Ванна»"}));
    // Drops the panel so that the wall's menu comes from a newly opened one and not from the page
    // shown for the floor.
    panel.reset();
    EXPECT_EQ(menuOf("wall:0"), (QStringList{"Плитка по оси «Ванна»", "Шов по оси «Ванна»", "Целый ряд от борта «Ванна»",
                                             "Швы по краям ниши"}));
    // The third entry is the full row from the rim. Its call must carry o0, the bath on this wall,
    // although three objects share the same asset and name.
    tool("От предмета")->menu()->actions()[2]->trigger();
    EXPECT_EQ(last().params, nlohmann::json({{"room", roomId(0)}, {"surface", "wall:0"}, {"item", "rim"}, {"id", "o0"},
                                             {"axis", "center"}}));
}

}  // namespace
}  // namespace qor::ui::testing
