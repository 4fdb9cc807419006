#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "panel_fixture.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/catalog/tile_card.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "../kit/dialog_steps.h"

namespace qor::ui::testing {
namespace {

// The texts of the menu the panel shows at the row, separators as "-"; the menu is closed.
std::vector<std::string> menuAt(CatalogPanel& panel, CatalogRow* row)
{
    std::vector<std::string> texts;
    bool shown = false;
    whenMenuShown([&](QMenu& menu) {
        shown = true;
        for (QAction* action : menu.actions()) texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        menu.close();
    });
    const QPoint at = row ? panel.listView()->visualRect(row->index()).center() : QPoint(5, 700);
    panel.listView()->customContextMenuRequested(at);
    if (!shown) QApplication::processEvents();  // no menu: drop the pending check
    return texts;
}

TEST_F(PanelTest, MenusByKind)
{
    openProject();
    session.catalog.skus["a1"].source = "user";
    auto panel = makePanel();
    panel->searchField()->setText("белый");
    CatalogRow* white = rowOf(*panel, "Белый");
    // No face selected: no lay entry; the design's collection can be tried on the room.
    EXPECT_EQ(menuAt(*panel, white),
              (std::vector<std::string>{"Взять кистью", "Подробнее", "Примерить коллекцию «Stone» на Ванная", "Указать цену…",
                                        "-", "Дублировать как свою…"}));
    ws.select({3, session.project.rooms.front().id, {}, {}, 0});
    EXPECT_EQ(menuAt(*panel, rowOf(*panel, "Белый")).front(), "Положить на стену");
    // A tile without a collection has no fitting entry.
    session.catalog.skus["b1"].collection.clear();
    panel->searchField()->setText("Синий");
    const auto blue = menuAt(*panel, rowOf(*panel, "Синий"));
    EXPECT_EQ(std::count_if(blue.begin(), blue.end(), [](const std::string& t) { return t.starts_with("Примерить"); }), 0);
    // Anywhere else on the tiles tab: a new own tile.
    int asked = 0;
    QObject::connect(panel.get(), &CatalogPanel::newTile, [&asked] { ++asked; });
    whenMenuShown([](QMenu& menu) { menu.actions().front()->trigger(); menu.close(); });
    panel->listView()->customContextMenuRequested(QPoint(5, 700));
    EXPECT_EQ(asked, 1);
}

// The hint's last words say how to open a tile's card: at the panel's default width, and at the
// narrow width a small window leaves it, the line wraps instead of being cut.
TEST_F(PanelTest, TheHintIsWholeAtThePanelsWidth)
{
    openProject();
    auto panel = makePanel();
    panel->searchField()->setText("белый");
    for (const int width : {Theme::instance().metrics().panelWidth, 300}) {
        panel->resize(width, 800);
        QApplication::processEvents();
        QLabel* hint = panel->hintLine();
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), hint->toolTip()) << width;
        EXPECT_TRUE(hint->text().endsWith(QString::fromUtf8("— подробнее"))) << hint->text().toStdString();
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << width;
    }
}

// A click takes the tile on the brush and so closes the panel, which leaves no second click for a
// double one: the hint names the row's menu, by the right button or the menu key, and its
// «Подробнее» opens the card either way, the brush and the panel left as they were.
TEST_F(PanelTest, TheHintNamesTheWayToTheCardThatOpensIt)
{
    openProject();
    auto panel = makePanel();
    int taken = 0;
    QObject::connect(panel.get(), &CatalogPanel::taken, [&taken] { ++taken; });
    panel->searchField()->setText("белый");
    const QString hint = panel->hintLine()->toolTip();
    EXPECT_FALSE(hint.contains(QString::fromUtf8("двойной"))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QString::fromUtf8("правая кнопка или клавиша меню — подробнее"))) << hint.toStdString();
    QListView* list = panel->listView();
    const QModelIndex white = rowOf(*panel, "Белый")->index();
    const QString sku = white.data(IdRole).toString();
    // The menu as the window delivers it: a right press on the row, or the menu key on the current
    // row, where the list puts its cursor rectangle.
    for (const QContextMenuEvent::Reason reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        SCOPED_TRACE(reason);
        Q_EMIT panel->tileCard()->back();
        ASSERT_EQ(panel->pageStack()->currentIndex(), 0);
        list->setCurrentIndex(white);
        QWidget* target = reason == QContextMenuEvent::Mouse ? list->viewport() : static_cast<QWidget*>(list);
        const QPoint at = reason == QContextMenuEvent::Mouse
                              ? list->visualRect(white).center()
                              : list->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        bool offered = false;
        whenMenuShown([&offered](QMenu& menu) {
            for (QAction* action : menu.actions())
                if (action->text() == QString::fromUtf8("Подробнее")) {
                    offered = true;
                    action->trigger();
                }
            menu.close();
        });
        QContextMenuEvent event(reason, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        EXPECT_TRUE(offered);
        EXPECT_EQ(panel->pageStack()->currentIndex(), 1) << "the card is shown";
        EXPECT_EQ(panel->tileCard()->sku(), sku);
    }
    EXPECT_TRUE(ws.brush.empty());
    EXPECT_EQ(taken, 0) << "the panel stays open";
}

TEST_F(PanelTest, FittingCallsForCollectionsAndProfiles)
{
    openProject();
    model::Sku profile = panelSku("p1", "Плинтус алюминиевый", "Alfa", "Stone", 2500, 10);
    profile.kind = "profile";
    profile.role = "skirting";
    session.catalog.skus[profile.id] = profile;
    auto panel = makePanel();
    std::vector<cmd::api::Call> calls;
    ws.scriptObserver = [&calls](const cmd::api::Script& script) { calls.insert(calls.end(), script.calls.begin(), script.calls.end()); };
    const std::string room = session.project.rooms.front().id;
    panel->searchField()->setText("белый");
    whenMenuShown([](QMenu& menu) {
        for (QAction* a : menu.actions())
            if (a->text().startsWith(QString::fromUtf8("Примерить"))) a->trigger();
        menu.close();
    });
    panel->listView()->customContextMenuRequested(panel->listView()->visualRect(rowOf(*panel, "Белый")->index()).center());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tool, "collection.apply");
    EXPECT_EQ(calls[0].params, (nlohmann::json{{"collection", "Stone"}, {"manufacturer", "Alfa"}, {"room", room}}));
}

TEST_F(PanelTest, ConsentRowsAndAssetsNeitherDragNorAct)
{
    openProject();
    session.vendors.push_back({"beta", "Beta", "", "", true});
    auto panel = makePanel();
    EXPECT_EQ(rowOf(*panel, "Beta")->data(SubtitleRole).toString(), QString::fromUtf8("ждём согласия фабрики"));
    EXPECT_TRUE(rowOf(*panel, "Beta")->toolTip().endsWith(QString::fromUtf8("1 колл. · 1 поз.")));
    panel->searchField()->setText("Синий");
    CatalogRow* blue = rowOf(*panel, "Синий");
    EXPECT_TRUE(blue->data(AwaitingConsentRole).toBool());
    EXPECT_TRUE(blue->data(DimmedRole).toBool());
    EXPECT_TRUE(blue->toolTip().endsWith(QString::fromUtf8("\nЖдём согласия фабрики — позиция пока недоступна")));
    EXPECT_EQ(panel->listModel()->mimeData({blue->index()}), nullptr);
    panel->listView()->clicked(blue->index());
    EXPECT_TRUE(ws.brush.empty());
}

TEST_F(PanelTest, CatalogueChangesRebuildAndEditsOnlyMoveBadges)
{
    openProject();
    auto panel = makePanel();
    panel->searchField()->setText("белый");
    int resets = 0;
    QObject::connect(panel->listModel(), &CatalogModel::modelReset, [&resets] { ++resets; });
    ws.documentChanged();
    EXPECT_EQ(resets, 0);
    ++session.catalogVersion;
    ws.documentChanged();
    EXPECT_EQ(resets, 1);
    ws.catalogChanged();
    EXPECT_EQ(resets, 2);
}

TEST_F(PanelTest, OwnCategoryDictionaryOrAWarning)
{
    const std::string path = session.config.dataDir + "/catalog/categories.json";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<std::string> messages;
    QObject::connect(&ws, &Workspace::message, [&messages](const QString& text, int level) {
        messages.push_back(std::to_string(level) + ":" + text.toStdString());
    });
    { std::ofstream(path) << R"({"format":"qor-categories","version":1,"categories":[{"key":"tile","name":"Плиточка","parent":""}]})"; }
    EXPECT_EQ(makePanel()->categoryList().size(), 2u);  // with "other" appended
    EXPECT_TRUE(messages.empty());
    { std::ofstream(path) << R"({"format":"other","version":1})"; }
    EXPECT_EQ(makePanel()->categoryList().size(), desktop::builtinCategories().size());
    EXPECT_EQ(messages, (std::vector<std::string>{"1:словарь категорий: ожидался qor-categories v1"}));
}

TEST_F(PanelTest, FactoryChipsFilterItsCollections)
{
    auto panel = makePanel();
    panel->listView()->clicked(rowOf(*panel, "Alfa")->index());
    QStringList chips;
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* chip : panel->chipBar()->findChildren<QAbstractButton*>()) {
        chips << chip->text();
        buttons << chip;
    }
    EXPECT_EQ(chips, (QStringList{"Все", "Мозаика", "30×60", "20×120"}));
    buttons[1]->click();  // mosaic and decor pieces: only Stone holds one
    EXPECT_EQ(rows(*panel), (std::vector<std::string>{"vhead:Alfa", "node:Stone"}));
    EXPECT_EQ(rowOf(*panel, "Stone")->data(SubtitleRole).toString(), QString::fromUtf8("1 поз."));  // the chip's items only
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

// A mosaic of the catalogue is a tile article of material "mosaic" with its chip size; laid from
// the panel on a wall it lands there like any tile. (An article of kind "mosaic" is no catalogue
// kind: the store refuses it, and the brush asks for a tile instead.)
TEST_F(PanelTest, MosaicGoesOnTheWallLikeAnyTile)
{
    openProject();
    model::Sku mosaic = panelSku("m1", "Мозаика белая", "Alfa", "Stone", 300, 300);
    mosaic.material = "mosaic";
    mosaic.chip.size = {25, 25};
    mosaic.chip.joint = 2;
    session.catalog.skus[mosaic.id] = mosaic;
    auto panel = makePanel();
    const std::string room = session.project.rooms.front().id;
    ws.select({3, room, {}, {}, 1});
    EXPECT_TRUE(panel->layOnTarget("m1", false));
    EXPECT_EQ(session.project.findRoom(room)->finishes.at("wall:1").skuSlots.front(), "m1");
    model::Sku wrongKind = mosaic;
    wrongKind.id = "m2";
    wrongKind.kind = "mosaic";
    session.catalog.skus[wrongKind.id] = wrongKind;
    EXPECT_FALSE(panel->layOnTarget("m2", false));
}

}  // namespace
}  // namespace qor::ui::testing
