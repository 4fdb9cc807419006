/*
 * Drives the panel's wall item page, its list of one wall's items and the add menu through their
 * real widgets, then checks label texts, recorded tool calls and the selection. The tests write
 * items straight into the session's room before the page is built, so the calls they read back
 * come from the field, button, menu entry or pick used afterwards. Pages are reached by selecting
 * an item and letting the panel rebuild, while the list tests call the page builder directly and
 * look at the page under construction. Accepted calls also change the project, which is how newly
 * added items are found and compared with the selection.
 */
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QScrollBar>

#include <algorithm>

#include "cmd/api/registry.h"
#include "panel_fixture.h"
#include "surface/water_outlets.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/lazy_rows.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::testing {
namespace {

// The rect holds the left edge, the bottom edge, the width and the height in millimetres, measured
// on the wall. Name and depth keep their defaults, so an item is unnamed until the test names it.
model::WallItem wallItem(const std::string& id, model::WallItemKind kind, int wall, std::array<double, 4> rect)
{
    model::WallItem item;
    item.id = id;
    item.kind = kind;
    item.wall = wall;
    item.rect = rect;
    return item;
}

// The search covers nested widgets and does not ask whether a label is visible, so text inside a
// folded section counts too.
QStringList labels(QWidget* page)
{
    QStringList out;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (!l->text().isEmpty()) out << l->text();
    return out;
}

// Separators become a dash, so positions in the list match positions in the menu. A submenu
// contributes its own title but not its entries.
QStringList actionTexts(QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QString("—") : a->text());
    return out;
}

// Searches depth first and returns the first entry whose text matches exactly, testing an entry
// before its submenu. This lets a test name an entry of the water submenu from the top menu. The
// result is null when nothing matches.
QAction* action(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text) return a;
        if (a->menu())
            if (QAction* inner = action(a->menu(), text)) return inner;
    }
    return nullptr;
}

// Room "A" (walls of 2000 and 1500 mm, 2700 high) with wall items on walls 0 and 1.
class WallItemPageTest : public InspectorTest {
protected:
    model::Room& room() { return session.project.rooms[0]; }
    // Opens the panel if the test has not done so, so a test that needs its own size must open it
    // first. Take the returned page anew after each call, because the rebuild makes the page for
    // the new selection.
    QWidget* showItem(const std::string& id)
    {
        if (!panel) open();
        ws.select(desktop::Selection{12, roomId(0), {}, id, -1});
        panel->scheduleRebuild();
        settle();
        return panel->page;
    }
    // Reads the first call of the newest script, so at least one script must have been sent. An
    // edit that sends nothing leaves the previous answer here, which is why a refusal is checked
    // by the script count instead.
    nlohmann::json lastParams() const { return scripts.back().calls.at(0).params; }
    std::string lastTool() const { return scripts.back().calls.at(0).tool; }
    // Sets the text and commits it without key events. A missing field ends this helper but not
    // the test that called it.
    void commit(const QString& arg, const QString& text)
    {
        ValueField* f = argField(arg);
        ASSERT_NE(f, nullptr) << arg.toStdString();
        f->editor()->setText(text);
        f->commit();
    }
};

TEST_F(WallItemPageTest, PointItemsEditTheirCentreAndShowTheHole)
{
    model::WallItem socket = wallItem("s1", model::WallItemKind::Socket, 1, {1000, 1020, 80, 80});
    socket.name = "Розетка у зеркала";
    room().wallItems = {socket, wallItem("w1", model::WallItemKind::Water, 0, {500, 500, 60, 60})};
    QWidget* page = showItem("s1");
    EXPECT_EQ(panel->kicker, "A · стена 2");
    EXPECT_EQ(panel->title, "Розетка у зеркала");
    EXPECT_TRUE(labels(page).contains("отверстие Ø68 мм в плитке"));
    EXPECT_TRUE(labels(page).contains("Центр на высоте 1060 мм"));  // the hint folded behind its first sentence
    // A point item is shown by its centre: 1000 + 80 / 2 = 1040 along the wall, and 1020 + 80 / 2
    // = 1060 above the floor.
    EXPECT_EQ(argField("x")->text(), "1040");
    EXPECT_EQ(argField("y")->text(), "1060");
    EXPECT_EQ(argField("depth"), nullptr);
    EXPECT_EQ(page->findChildren<QComboBox*>().size(), 0);
    commit("x", "1,2 м");
    // The field takes a centre but the call carries the left edge: 1.2 m is 1200 mm, less half the
    // width of 80 gives 1160.
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"item", "s1"}, {"x", 1160.0}}));
    EXPECT_TRUE(lastParams().at("x").is_number());
    const std::size_t calls = scripts.size();
    commit("y", "1,2,3");  // no length: refused before anything is sent
    EXPECT_EQ(scripts.size(), calls);
    EXPECT_FALSE(argField("y")->messageLabel()->text().isEmpty());
    commit("name", "Над столешницей");
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"item", "s1"}, {"name", "Над столешницей"}}));

    page = showItem("w1");
    EXPECT_TRUE(labels(page).contains("отверстие Ø40 мм в плитке"));
    QComboBox* line = page->findChild<QComboBox*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->currentText(), "ХВС");
    const std::size_t before = scripts.size();
    EXPECT_EQ(scripts.size(), before);
    // Emits the signal a user's choice would cause, without changing the shown index. Entry 2 has
    // to map to the line id "sewer".
    line->activated(2);
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"item", "w1"}, {"line", "sewer"}}));
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == "Удалить") b->click();
    EXPECT_EQ(lastTool(), "wallItem.remove");
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"item", "w1"}}));
}

TEST_F(WallItemPageTest, CabinetsSendTheirTextAndNameTheApronEdge)
{
    model::WallItem base = wallItem("b1", model::WallItemKind::BaseCabinet, 0, {12.5, 0, 600, 900});
    base.name = "Тумба";
    base.depth = 600;
    model::WallItem upper = wallItem("u1", model::WallItemKind::WallCabinet, 0, {-0.5, 1500, 600, 720});
    upper.name = "Шкаф";
    room().wallItems = {base, upper};
    QWidget* page = showItem("b1");
    EXPECT_TRUE(labels(page).contains("600×900 мм, глубина 600"));
    EXPECT_TRUE(labels(page).contains("Верх (столешница): 900 мм — низ фартука"));
    // A cabinet is shown by its left edge, not its centre, and halves round away from zero: 12.5
    // shows as 13, and -0.5 below shows as -1.
    EXPECT_EQ(argField("x")->text(), "13");
    ASSERT_NE(argField("depth"), nullptr);
    commit("x", "45 см");
    // Unlike a point item's centre, a cabinet's edge needs no conversion here, so the typed text
    // goes out with its unit.
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"item", "b1"}, {"x", "45 см"}}));
    commit("depth", "1,2 м");
    EXPECT_EQ(lastParams().at("depth"), "1,2 м");
    page = showItem("u1");
    EXPECT_EQ(argField("x")->text(), "-1");
    EXPECT_TRUE(labels(page).contains("Низ шкафа: 1500 мм — верх фартука"));
}

TEST_F(WallItemPageTest, WarningsNameTheItemOrForAnUnnamedOneItsKind)
{
    model::WallItem off = wallItem("s1", model::WallItemKind::Socket, 1, {1480, 1000, 80, 80});  // past the 1500 mm wall
    model::WallItem a = wallItem("a", model::WallItemKind::BaseCabinet, 0, {0, 0, 600, 900});
    a.name = "Тумба А";
    model::WallItem b = wallItem("b", model::WallItemKind::BaseCabinet, 0, {300, 0, 600, 900});
    b.name = "Тумба Б";
    model::WallItem c = wallItem("c", model::WallItemKind::Switch, 0, {1000, 900, 80, 80});
    c.name = "Свет";
    room().wallItems = {off, a, b, c};
    EXPECT_EQ(detail::wallItemWarnings(room(), off).size(), 1u);  // unnamed: found by «Розетка»
    // The switch starts at 1000 mm, past the end of the second cabinet at 300 + 600 = 900, so it
    // overlaps neither.
    EXPECT_EQ(detail::wallItemWarnings(room(), c).size(), 0u);
    ASSERT_EQ(detail::wallItemWarnings(room(), a).size(), 1u);
    // The cabinets cover 0 to 600 and 300 to 900. Their one overlap names both, so each item gets
    // the same text.
    EXPECT_EQ(detail::wallItemWarnings(room(), a), detail::wallItemWarnings(room(), b));
    room().wallItems[0].name = "Розетка 2";  // named: the kind's title no longer matches
    EXPECT_EQ(detail::wallItemWarnings(room(), room().wallItems[0]).size(), 1u);
    room().wallItems[0].name = "Другая";
    room().wallItems.push_back(wallItem("s2", model::WallItemKind::Socket, 0, {100, 1000, 80, 80}));
    // This unnamed socket sits at a height of 1000, above the cabinets' top at 900, and has no
    // trouble of its own. The warning about the other socket, now named differently, must not be
    // counted as its own.
    EXPECT_EQ(detail::wallItemWarnings(room(), room().wallItems.back()).size(), 0u);
    QWidget* page = showItem("a");
    int banners = 0;
    for (QFrame* f : page->findChildren<QFrame*>()) banners += f->property("banner") == "warning";
    EXPECT_EQ(banners, 1);
}

// A cabinet overlapping a hundred others: the page builds the banners of its first screen, the rest
// as it is scrolled down, in the order of the warnings, all above the delete button; rebuilt while
// scrolled down, it builds them all with the page.
TEST_F(WallItemPageTest, ManyWarningsComeAsThePageScrollsToThem)
{
    // Each cabinet starts 5 mm after the one before. The middle one covers 250 to 850, the first
    // ends at 600 and the last starts at 500, so it overlaps all hundred others.
    for (int i = 0; i < 101; ++i) {
        model::WallItem cabinet = wallItem("c" + std::to_string(i), model::WallItemKind::BaseCabinet, 0, {i * 5.0, 0, 600, 900});
        cabinet.name = "Шкаф " + std::to_string(i);
        room().wallItems.push_back(cabinet);
    }
    const std::vector<std::string> warnings = detail::wallItemWarnings(room(), room().wallItems[50]);
    ASSERT_GE(warnings.size(), 100u);
    // Looks the page up at each call, since a rebuild replaces it, and sorts by height on the page
    // because the order of child widgets need not be the order shown. The last label of a banner
    // holds its text.
    auto banners = [this] {
        std::vector<std::pair<QFrame*, QString>> out;
        for (QFrame* f : panel->page->findChildren<QFrame*>())
            if (f->property("banner") == "warning") out.emplace_back(f, f->findChildren<QLabel*>().last()->text());
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first->y() < b.first->y(); });
        return out;
    };
    // Opened before the item is shown, so that this low height is kept and the first screen holds
    // less than half of the banners.
    open(360, 640);
    showItem("c50");
    EXPECT_LT(banners().size(), warnings.size() / 2);
    QScrollBar* bar = panel->verticalScrollBar();
    // Reaching the end may build more banners and move the end further down, so the scroll is
    // repeated. The limit of ten turns makes a page that never ends fail the next check instead of
    // hanging.
    for (int turn = 0; turn < 10 && bar->value() != bar->maximum(); ++turn) {
        bar->setValue(bar->maximum());
        settle();
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    const auto all = banners();
    ASSERT_EQ(all.size(), warnings.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(all[i].second.toStdString(), warnings[i]) << i;
        ASSERT_TRUE(all[i].first->isVisible()) << i;
    }
    QPushButton* remove = nullptr;
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text() == "Удалить") remove = b;
    ASSERT_NE(remove, nullptr);
    // Both positions are mapped to the page, since the button and the banner may have different
    // parents.
    EXPECT_GT(remove->mapTo(panel->page, QPoint(0, 0)).y(), all.back().first->mapTo(panel->page, QPoint(0, 0)).y());
    EXPECT_LT(remove->mapTo(panel->viewport(), QPoint(0, 0)).y(), panel->viewport()->height());
    // Rebuilt there, the page comes with every banner its page before had built, and stays put.
    const int end = bar->value();
    // Nothing settles between the rebuild and the checks, so the banners and the scroll position
    // must be right as soon as it returns.
    panel->rebuild();
    EXPECT_EQ(banners().size(), warnings.size());
    EXPECT_EQ(bar->value(), end);
}

// A wall of 120 items lists the first screens of them at once and the rest when asked, in the
// wall's order, each row selecting its own item.
TEST_F(WallItemPageTest, ALongWallListBuildsItsRowsOnDemand)
{
    for (int i = 0; i < 120; ++i) {
        model::WallItem socket = wallItem("s" + std::to_string(i), model::WallItemKind::Socket, 1, {i * 10.0, 1000, 80, 80});
        socket.name = "Розетка " + std::to_string(i);
        room().wallItems.push_back(socket);
    }
    open();
    // Builds the list without a selection. The page must be begun first, and the rows are then
    // found in the page being built rather than in the shown one.
    panel->beginPage();
    panel->salonWallItems(room(), 1);
    QWidget* page = panel->building;
    const int first = int(page->findChildren<ClickCard*>().size());
    EXPECT_GT(first, 10);
    EXPECT_LT(first, 120);
    // Builds the rows still waiting, which stands in for scrolling or asking for them.
    ViewFill::buildAllIn(page);
    page->resize(360, 6000);
    page->show();
    page->layout()->activate();
    // Row positions are read below without running the event loop, so the body layouts of the
    // sections are activated by hand after the page's own.
    for (FoldSection* section : page->findChildren<FoldSection*>()) section->bodyLayout->activate();
    std::vector<ClickCard*> rows;
    for (ClickCard* c : page->findChildren<ClickCard*>()) rows.push_back(c);
    ASSERT_EQ(rows.size(), 120u);
    std::sort(rows.begin(), rows.end(), [page](ClickCard* a, ClickCard* b) {
        return a->mapTo(page, QPoint(0, 0)).y() < b->mapTo(page, QPoint(0, 0)).y();
    });
    for (int i = 0; i < 120; ++i) ASSERT_EQ(rows[std::size_t(i)]->findChildren<QLabel*>()[1]->text(), QStringLiteral("Розетка %1").arg(i));
    // The last row was among those built on demand, so this shows that late rows are wired to
    // their own items too.
    Q_EMIT rows.back()->clicked();
    EXPECT_EQ(ws.selection, (desktop::Selection{12, roomId(0), {}, "s119", -1}));
}

TEST_F(WallItemPageTest, TheWallListsItsItemsAndAddsNew)
{
    model::WallItem s1 = wallItem("s1", model::WallItemKind::Socket, 1, {200, 1020, 80, 80});
    s1.name = "Розетка 1";
    model::WallItem other = wallItem("x", model::WallItemKind::Socket, 0, {200, 1020, 80, 80});
    other.name = "Чужая";
    model::WallItem base = wallItem("b1", model::WallItemKind::BaseCabinet, 1, {0, 0, 600, 900});
    base.name = "Тумба";
    model::WallItem s2 = wallItem("s2", model::WallItemKind::Socket, 1, {700, 300, 80, 80});
    room().wallItems = {s1, other, base, s2};
    open();
    panel->beginPage();
    panel->salonWallItems(room(), 1);
    QWidget* page = panel->building;
    QList<ClickCard*> rows = page->findChildren<ClickCard*>();
    // Four items are in the room, but the one on wall 0 is left out.
    ASSERT_EQ(rows.size(), 3);
    auto rowText = [](ClickCard* c) { return c->findChildren<QLabel*>()[1]->text() + " | " + c->findChildren<QLabel*>()[2]->text(); };
    // A point item is described by its centre height, 1020 + 40 = 1060, and a cabinet by the range
    // from its bottom to its top.
    EXPECT_EQ(rowText(rows[0]), "Розетка 1 | на 1060 мм");
    EXPECT_EQ(rowText(rows[1]), "Тумба | 0…900 мм");
    EXPECT_EQ(rowText(rows[2]), " | на 340 мм");  // unnamed: an empty title
    Q_EMIT rows[1]->clicked();
    EXPECT_EQ(ws.selection, (desktop::Selection{12, roomId(0), {}, "b1", -1}));

    QMenu* menu = panel->wallAddMenu(panel.get(), roomId(0), 1);
    EXPECT_EQ(actionTexts(menu), QStringList({"Шкаф нижний", "Шкаф верхний", "Розетка", "Выключатель", "Вывод воды"}));
    QMenu* water = menu->actions().back()->menu();
    ASSERT_NE(water, nullptr);
    const QStringList waterEntries = actionTexts(water);
    const auto& fixtures = model::plumbingFixtures();
    // Besides one entry for each fixture there are a separator and three single lines, which makes
    // the four.
    ASSERT_EQ(waterEntries.size(), int(fixtures.size()) + 4);
    EXPECT_EQ(waterEntries[0], "Раковина · ось 550 мм");
    EXPECT_EQ(waterEntries.mid(int(fixtures.size())), QStringList({"—", "Только ХВС", "Только ГВС", "Только Канализация"}));
    action(menu, "Розетка")->trigger();
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"wall", 1}, {"kind", "socket"}}));
    ASSERT_EQ(room().wallItems.size(), 5u);
    EXPECT_EQ(ws.selection, (desktop::Selection{12, roomId(0), {}, room().wallItems.back().id, -1}));
    delete menu;
}

TEST_F(WallItemPageTest, WaterPlacingTakesTheClickedWallAndSelectsTheFirstOutlet)
{
    open();
    QMenu* menu = panel->wallAddMenu(panel.get(), roomId(0), 1);
    // Choosing a fixture adds nothing yet. It sets the prompt and the handler that waits for a
    // click on a wall.
    action(menu, "Раковина · ось 550 мм")->trigger();
    delete menu;
    EXPECT_EQ(ws.toolSettings.pickPrompt, "Щёлкните на стене, где ось прибора. Esc — отмена");
    EXPECT_EQ(messages.back(), std::pair(ws.toolSettings.pickPrompt, 0));
    messages.clear();
    // The handler returns true to stay armed and false when the pick is finished. The number
    // beside a message differs by case: 0 for the prompt, 1 for a click in the wrong place, 2 for
    // a refused call.
    EXPECT_TRUE(ws.toolSettings.pickHandler("нет-комнаты", "floor", {100, 100}));
    EXPECT_EQ(messages.back(), std::pair(QString("Щёлкните по стене помещения"), 1));
    // The menu was opened for wall 1, but the clicked wall 0 is what counts. The position 1000.4
    // is sent as 1000, and the clicked height is not sent for a fixture.
    EXPECT_FALSE(ws.toolSettings.pickHandler(roomId(0), "wall:0", {1000.4, 900}));
    EXPECT_EQ(lastTool(), "water.add");
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"wall", 0}, {"fixture", model::plumbingFixtures().front().id}, {"x", 1000.0}}));
    ASSERT_FALSE(room().wallItems.empty());
    EXPECT_EQ(ws.selection.kind, 12u);
    EXPECT_EQ(ws.selection.itemId, room().wallItems.front().id);

    panel->startWaterPlace({}, "sewer");
    // The click is 10 mm along the wall and 40 mm under the floor line, and both coordinates are
    // sent as 0.
    EXPECT_FALSE(ws.toolSettings.pickHandler(roomId(0), "wall:0", {10, -40}));  // below the floor line: height 0
    EXPECT_EQ(lastParams(), nlohmann::json({{"room", roomId(0)}, {"wall", 0}, {"kind", "water"}, {"line", "sewer"}, {"x", 0.0}, {"y", 0.0}}));
    EXPECT_EQ(ws.selection.itemId, room().wallItems.back().id);
    panel->startWaterPlace({}, "cold");
    EXPECT_FALSE(ws.toolSettings.pickHandler(roomId(0), "floor", {1000, 5}));  // on the plan: no height
    EXPECT_FALSE(lastParams().contains("y"));
    panel->startWaterPlace({}, "hot");
    // Replaces the tool's handler with one that always refuses, so the refusal does not depend on
    // the room's geometry. The replacement lasts for the rest of the test, so this case comes
    // last.
    for (cmd::api::Tool& tool : session.registry.tools)
        if (tool.name == "wallItem.add")
            tool.handler = [](const cmd::api::Args&, const model::Project&, const cmd::api::Context&, cmd::api::Built&,
                              cmd::api::Error& error) { return cmd::api::fail(error, "params.x", "Нет места"); };
    messages.clear();
    EXPECT_TRUE(ws.toolSettings.pickHandler(roomId(0), "wall:1", {500, 500}));  // refused: stays armed
    EXPECT_EQ(messages.back(), std::pair(QString("Нет места"), 2));
}

}  // namespace
}  // namespace qor::ui::testing
