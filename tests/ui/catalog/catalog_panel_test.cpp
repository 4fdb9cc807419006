#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QThread>
#include <QToolButton>

#include "panel_fixture.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/kit/form_widgets.h"

namespace qor::ui::testing {
namespace {

using Rows = std::vector<std::string>;

TEST_F(PanelTest, BrowsesFactoriesCollectionsAndDesigns)
{
    auto panel = makePanel();
    EXPECT_EQ(rows(*panel), (Rows{"header:Фабрики", "vendor:Alfa", "vendor:Beta"}));
    EXPECT_EQ(panel->breadcrumb()->countText(), QString::fromUtf8("2 фабрики · 7 поз."));
    CatalogRow* alfa = rowOf(*panel, "Alfa");
    EXPECT_EQ(alfa->data(SubtitleRole).toString(), QString::fromUtf8("3 колл. · 6 поз."));
    EXPECT_EQ(alfa->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    panel->listView()->clicked(alfa->index());
    EXPECT_EQ(rows(*panel), (Rows{"vhead:Alfa", "node:Marble", "node:Stone", "node:Wood"}));
    EXPECT_TRUE(panel->chipBar()->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->breadcrumb()->countText(), QString::fromUtf8("3 коллекции"));
    EXPECT_EQ(rowOf(*panel, "Alfa")->data(FactsRole).toString(), QString::fromUtf8("Италия"));
    QApplication::processEvents();  // the click guard of the node opening runs out below
    panel->listView()->clicked(rowOf(*panel, "Stone")->index());
    EXPECT_EQ(rows(*panel).size(), 4u);  // the guard held the second click back
    QThread::msleep(QApplication::doubleClickInterval() + 20);
    panel->listView()->clicked(rowOf(*panel, "Stone")->index());
    EXPECT_EQ(rows(*panel), (Rows{"header:Форматы 30×60 — 60×60 · 2 цвета", "color:Белый", "color:Серый",
                                  "header:Мозаика и декоры · 1", "color:Декор"}));
    CatalogRow* white = rowOf(*panel, "Белый");
    EXPECT_EQ(white->data(VariantIdsRole).toStringList(), (QStringList{"a1", "a2"}));
    EXPECT_EQ(white->data(IdRole).toString(), QStringLiteral("a1"));
    EXPECT_EQ(panel->breadcrumb()->countText(), QString::fromUtf8("4 поз."));
    EXPECT_FALSE(panel->chipBar()->isVisibleTo(panel.get()));
    // Backspace climbs one level and is consumed; at the root it is passed on.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_TRUE(panel->eventFilter(panel->listView(), &back));
    EXPECT_EQ(rows(*panel).size(), 4u);
    EXPECT_TRUE(panel->eventFilter(panel->listView(), &back));
    EXPECT_FALSE(panel->eventFilter(panel->listView(), &back));
    EXPECT_EQ(rows(*panel).front(), "header:Фабрики");
}

TEST_F(PanelTest, SearchListsDesignsAndKeepsTheChosenSize)
{
    auto panel = makePanel();
    panel->searchField()->setText("   ");
    EXPECT_EQ(rows(*panel).front(), "header:Фабрики");
    panel->searchField()->setText("белый");
    EXPECT_EQ(rows(*panel), (Rows{"color:Белый"}));
    CatalogRow* white = rowOf(*panel, "Белый");
    // The texts a design row computes when the view first reads it.
    EXPECT_EQ(white->data(VariantSizesRole).toStringList(), (QStringList{"30×60", "60×60"}));
    EXPECT_EQ(white->data(VariantPricesRole).toStringList(), (QStringList{"1 500 ₽/м²", "1 500 ₽/м²"}));
    EXPECT_EQ(white->data(VariantFinishesRole).toStringList().size(), 2);
    EXPECT_FALSE(white->data(OwnTileRole).toBool());
    EXPECT_FALSE(white->data(AwaitingConsentRole).toBool());
    EXPECT_EQ(white->toolTip(), QString::fromUtf8("Белый 30x60"));
    EXPECT_FALSE(white->data(Qt::DecorationRole).value<QPixmap>().isNull());
    white->setData(1, VariantIndexRole);
    white->setData("a2", IdRole);
    panel->listView()->setCurrentIndex(white->index());
    panel->searchField()->setText("бел");
    white = rowOf(*panel, "Белый");
    EXPECT_EQ(white->data(VariantIndexRole).toInt(), 1);
    EXPECT_EQ(white->data(IdRole).toString(), QStringLiteral("a2"));
    panel->searchField()->setText("60x30");
    EXPECT_EQ(rows(*panel), (Rows{"color:Белый", "color:Серый", "header:Мозаика и декоры · 1", "color:Декор"}));
    panel->searchField()->setText("нет такого");
    EXPECT_TRUE(rows(*panel).empty());
    EXPECT_EQ(panel->hintLine()->toolTip(), QString::fromUtf8("Ничего не найдено — измените поиск или сбросьте фильтры"));
}

TEST_F(PanelTest, ListModeIsRememberedFromTheFirstStart)
{
    {
        auto panel = makePanel();
        EXPECT_FALSE(QSettings().value("catalog/list").toBool());
        EXPECT_TRUE(QSettings().contains("catalog/list"));
        auto buttons = panel->findChildren<QToolButton*>();
        for (QToolButton* button : buttons)
            if (button->toolTip() == QString::fromUtf8("Список")) button->click();
        EXPECT_TRUE(panel->listView()->property("listMode").toBool());
    }
    EXPECT_TRUE(QSettings().value("catalog/list").toBool());
    auto again = makePanel();
    EXPECT_TRUE(again->listView()->property("listMode").toBool());
}

TEST_F(PanelTest, ObjectsTabsAndPrices)
{
    model::Asset& custom = asset("cab", "Тумба конструктор", "furniture", 999900);
    custom.size = {800, 450, 850};
    asset("sofa", "Диван", "sofa", 0).category = "furniture.sofa";
    auto panel = makePanel();
    panel->tabBar()->setCurrent("asset");
    panel->tabBar()->changed("asset");
    panel->searchField()->setText("Унитаз Альфа");
    EXPECT_EQ(rowOf(*panel, "Унитаз Альфа")->data(SubtitleRole).toString(), QString::fromUtf8("30 ₽"));
    panel->searchField()->setText("Тумба конструктор");
    EXPECT_TRUE(rowOf(*panel, "Тумба конструктор")->data(SubtitleRole).toString().startsWith(QString::fromUtf8("от ")));
    panel->searchField()->clear();
    // The interior tab of one sofa walks down the lone levels to the item itself.
    panel->tabBar()->setCurrent("interior");
    panel->tabBar()->changed("interior");
    EXPECT_EQ(rows(*panel), (Rows{"asset:Диван"}));
    EXPECT_EQ(rowOf(*panel, "Диван")->data(SubtitleRole).toString(), QString::fromUtf8("цена не задана"));
    EXPECT_FALSE(rowOf(*panel, "Диван")->data(Qt::DecorationRole).value<QPixmap>().isNull());
}

// A category whose objects have no thumbnail yet (or none to render: no model) shows the placeholder
// of its first object as its cover, as the object's own row does, not an empty card.
TEST_F(PanelTest, CategoryCoversShowTheirFirstObjectsPlaceholderUntilItsThumbnail)
{
    auto panel = makePanel();
    panel->tabBar()->setCurrent("asset");
    panel->tabBar()->changed("asset");
    int nodes = 0;
    for (int i = 0; i < panel->listModel()->rowCount(); ++i) {
        const CatalogRow* row = panel->listModel()->item(i);
        if (row->data(KindRole).toString() != "node" || row->data(CoverAssetRole).toString().isEmpty()) continue;
        ++nodes;
        EXPECT_FALSE(row->data(Qt::DecorationRole).value<QPixmap>().isNull()) << row->text().toStdString();
    }
    EXPECT_GT(nodes, 0);
}

TEST_F(PanelTest, ClickTakesTheTileOnlyWithAProject)
{
    auto panel = makePanel();
    int taken = 0;
    QObject::connect(panel.get(), &CatalogPanel::taken, [&taken] { ++taken; });
    panel->searchField()->setText("белый");
    panel->listView()->clicked(rowOf(*panel, "Белый")->index());
    EXPECT_EQ(taken, 0);  // no project: a click does nothing
    // Taking on the brush without a project changes no brush, and the pick still closes the panel.
    panel->takeOnBrush("a1");
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(ws.brush.empty());
    openProject();
    ws.projectChanged();
    panel->searchField()->setText("белый");
    int brushes = 0;
    QObject::connect(&ws, &Workspace::brushChanged, [&brushes] { ++brushes; });
    panel->listView()->clicked(rowOf(*panel, "Белый")->index());
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(ws.brush, "a1");
    EXPECT_TRUE(ws.keepBrush);
    EXPECT_EQ(brushes, 2);  // set, then kept
    // An object starts placing.
    panel->tabBar()->setCurrent("asset");
    panel->tabBar()->changed("asset");
    panel->searchField()->setText("Унитаз");
    panel->listView()->clicked(rowOf(*panel, "Унитаз Альфа")->index());
    EXPECT_EQ(ws.placing, "wc");
    EXPECT_EQ(taken, 3);
}

TEST_F(PanelTest, TakingOnTheBrushAlwaysSaysTaken)
{
    // Every road of taking a tile (the menu's entry, the card's brush button) ends with `taken`,
    // whether the workspace's brush changed or not; the brush follows the workspace's own rules.
    struct Case {
        bool project;
        const char* before;  ///< the brush held when the tile is taken
        const char* sku;
        const char* after;
        bool kept;
    };
    const Case cases[] = {
        {false, "", "a1", "", false},   // no project: no brush
        {true, "", "a1", "a1", true},   // a fresh brush
        {true, "a1", "a1", "a1", true}, // the same tile again
        {true, "a1", "", "a1", true},   // no tile: the brush stays
    };
    for (const Case& c : cases) {
        if (c.project) {
            openProject();
        } else {
            session.closeProject();
        }
        ws.projectChanged();
        ws.brush.clear();
        ws.keepBrush = false;
        if (*c.before) ws.setBrush(c.before);
        auto panel = makePanel();
        int taken = 0;
        QObject::connect(panel.get(), &CatalogPanel::taken, [&taken] { ++taken; });
        panel->takeOnBrush(QString::fromUtf8(c.sku));
        EXPECT_EQ(taken, 1) << c.project << " " << c.before << " " << c.sku;
        EXPECT_EQ(ws.brush, c.after) << c.project << " " << c.before << " " << c.sku;
        EXPECT_EQ(ws.keepBrush, c.kept) << c.project << " " << c.before << " " << c.sku;
    }
}

TEST_F(PanelTest, LayTargetFollowsTheSelectionOnTheTilesTab)
{
    openProject();
    auto panel = makePanel();
    const std::string room = session.project.rooms.front().id;
    std::string r, key;
    EXPECT_FALSE(panel->layTarget(r, key));
    EXPECT_TRUE(panel->targetPhrase().isEmpty());
    struct Case {
        desktop::Selection pick;
        const char* phrase;
        const char* key;
    };
    const Case cases[] = {{{3, room, {}, {}, 1}, "на стену", "wall:1"},
                          {{2, room, "floor", {}, -1}, "на пол", "floor"},
                          {{2, room, "ceiling", {}, -1}, "на грань", "ceiling"},
                          {{3, room, {}, {}, -1}, "", ""},
                          {{2, "gone", "floor", {}, -1}, "", ""}};
    for (const Case& c : cases) {
        ws.select(c.pick);
        EXPECT_EQ(panel->targetPhrase(), QString::fromUtf8(c.phrase)) << c.key;
        EXPECT_EQ(panel->layTarget(r, key), *c.key != 0) << c.key;
        if (*c.key) {
            EXPECT_EQ(key, c.key);
        }
    }
    // Laying the second size on a wall marks the design and selects that size; only badges change.
    ws.select({3, room, {}, {}, 0});
    panel->searchField()->setText("белый");
    int reloads = 0;
    QObject::connect(panel->listModel(), &CatalogModel::modelReset, [&reloads] { ++reloads; });
    EXPECT_TRUE(panel->layOnTarget("a2", false));
    CatalogRow* white = rowOf(*panel, "Белый");
    EXPECT_EQ(white->data(BadgeRole).toString(), QString::fromUtf8("на стене"));
    EXPECT_EQ(white->data(IdRole).toString(), QStringLiteral("a2"));
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(panel->targetTileId(), "a2");
    // Other tabs have no target.
    panel->tabBar()->setCurrent("asset");
    panel->tabBar()->changed("asset");
    EXPECT_FALSE(panel->layTarget(r, key));
    EXPECT_TRUE(panel->targetTileId().empty());
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

// A press on a size chip switches the design to that size before the list handles the click.
TEST_F(PanelTest, SizeChipPressChoosesTheSize)
{
    auto panel = makePanel();
    panel->searchField()->setText("белый");
    CatalogRow* white = rowOf(*panel, "Белый");
    const QRect card = panel->listView()->visualRect(white->index());
    const int name = QFontMetrics(Theme::instance().font(13, 500)).height();
    const QFontMetrics small(Theme::instance().numberFont(12, 400));
    const QPoint second(card.left() + 5 + small.horizontalAdvance("30×60") + 12 + 4 + 4,
                        card.top() + (card.width() - 10) + 8 + name + 4 + 10);
    QMouseEvent press(QEvent::MouseButtonPress, second, panel->listView()->viewport()->mapToGlobal(second), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(panel->eventFilter(panel->listView()->viewport(), &press));
    EXPECT_EQ(white->data(VariantIndexRole).toInt(), 1);
    EXPECT_EQ(white->data(IdRole).toString(), QStringLiteral("a2"));
}

}  // namespace
}  // namespace qor::ui::testing
