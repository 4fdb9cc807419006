// The estimate page over a real session: the lazy refresh, the rows and their texts and roles, the
// narrow-window pass, the swatches drawn to one scale and the totals handed to the stamp.
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "base/translation.h"
#include "ui/qt_print.h"
#include "ui/catalog/variant_pixmap.h"
#include "ui/kit/form_widgets.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"
#include "views_fixture.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

using R = EstimateView::Role;

// Builds the page but leaves showing it to each test, because the page fills its model when it is
// shown; before show() the model has no rows to look for.
class EstimateViewTest : public ViewsFixture {
protected:
    // Owned here and created without a parent. As a member of the derived fixture it is destroyed
    // before the members of ViewsFixture.
    std::unique_ptr<EstimateView> view;

    // May be called again within a test: the new page is built first and only then is the old one
    // destroyed, so pointers into the old page or its model must not be kept across calls.
    void make(int width = 1300)
    {
        view = std::make_unique<EstimateView>(ws, nullptr);
        view->resize(width, 800);
    }
    // The first row whose NameRole equals the name exactly, or -1. Group titles are found this way
    // as well as tiles, so a name that repeats gives the upper row.
    int findRow(const QString& name) const
    {
        for (int r = 0; r < view->model->rowCount(); ++r)
            if (view->model->index(r, 0).data(R::NameRole).toString() == name) return r;
        return -1;
    }
};

TEST_F(EstimateViewTest, FillsWhenShownAndFollowsChangesOnlyWhileVisible)
{
    openRooms(1);
    make();
    Q_EMIT ws.documentChanged();
    EXPECT_EQ(view->model->rowCount(), 0) << "a hidden page does not refresh";
    EXPECT_TRUE(view->dirty);
    view->show();
    EXPECT_FALSE(view->dirty);
    ASSERT_GT(view->model->rowCount(), 2);
    EXPECT_EQ(view->title->fullText(), QString("Смета — Ванная"));
    EXPECT_EQ(view->title->textFormat(), Qt::PlainText);
    // A mark that only a rebuild can wipe out: if the theme change merely repainted the table, "X"
    // would still stand in the cell.
    view->model->item(0, 0)->setText("X");
    Theme::instance().apply(2);
    EXPECT_EQ(view->model->item(0, 0)->text(), QString("Плитка")) << "a theme change rebuilds the shown page at once";
    Theme::instance().apply(1);
    view->hide();
    // The project is changed directly, past any command of the session, so the test raises
    // documentVersion and emits the signal itself.
    session.project.rooms.clear();
    ++session.documentVersion;
    Q_EMIT ws.documentChanged();
    EXPECT_NE(findRow("Плитка"), -1) << "hidden: the old rows stay until the page is shown";
    view->show();
    EXPECT_EQ(findRow("Плитка"), -1);
}

// BarRole holds two shapes: the legend's strings in a group row and four values in a tile row, as
// many as the bar has segments. Code that reads it has to know the row's kind first.
TEST_F(EstimateViewTest, GroupAndTileRowsCarryTheirRolesAndHeights)
{
    openRooms(1);
    make();
    view->show();
    const int tiles = findRow("Плитка");
    ASSERT_EQ(tiles, 0);
    QAbstractItemModel* m = view->model;
    EXPECT_TRUE(m->index(tiles, 3).data(R::GroupRole).toBool());
    EXPECT_EQ(m->index(tiles, 2).data().toString(), QString("Заказать"));
    EXPECT_EQ(m->index(tiles, 3).data().toString(), QString("Цена"));
    EXPECT_EQ(m->index(tiles, 1).data(R::BarRole).toStringList(), tileBarLegend());
    EXPECT_EQ(view->table->rowHeight(tiles), 52);
    const int tile = tiles + 1;
    const desktop::EstimateRow* row = view->rowAt(tile);
    ASSERT_TRUE(row);
    EXPECT_EQ(m->index(tile, 0).data(R::KeyRole).toString().toStdString(), row->key);
    // rowAt answers for a group title too, with a row of kind 0, and gives null only outside the
    // model. A caller that wants an item must check the kind as well as the pointer.
    EXPECT_EQ(view->rowAt(tiles)->kind, 0u);
    EXPECT_EQ(view->rowAt(-1), nullptr);
    EXPECT_EQ(view->rowAt(m->rowCount()), nullptr);
    EXPECT_EQ(view->table->rowHeight(tile), 72);
    EXPECT_EQ(m->index(tile, 1).data(R::BarRole).toList().size(), 4);
    EXPECT_EQ(m->columnCount(), 5);
    EXPECT_EQ(view->table->horizontalHeader()->sectionSize(1), 340);
}

// A consistent priced row that the cases bend one field at a time: 3 pieces at 40000 kopecks make
// 120000, and net equals amount because there is no discount.
desktop::EstimateRow baseRow()
{
    desktop::EstimateRow row;
    row.kind = 1;
    row.title = "Позиция";
    row.key = "k";
    row.group = "group:materials";
    row.unit = "шт";
    row.pieces = 3;
    row.amount = row.net = 120000;
    row.price = 40000;
    row.priceUnit = "шт";
    return row;
}

// One cell of one edited row: edit changes a fresh baseRow, then the text under the role in the
// column is compared. It is a std::function so that a case can capture and extend a shared edit.
struct CellCase {
    const char* what;
    std::function<void(desktop::EstimateRow&)> edit;
    int column;
    int role;
    QString expected;
};

TEST_F(EstimateViewTest, ItemCellsWriteTheirTexts)
{
    openRooms(1);
    // The numbers agree with each other: 11 packs of 12 are 132 pieces, and 15.84 m² is 0.12 m²
    // for each of them.
    const auto tile = [](desktop::EstimateRow& r) {
        r.pieces = 132;
        r.packs = 11;
        r.pack.bought = 132;
        r.pack.perPack = 12;
        r.area = 15.84;
    };
    // Leaves packKg unset, so on its own it gives "4 упаковки"; a case that sets packKg to 25 gets
    // "4 × 25 кг".
    const auto kg = [](desktop::EstimateRow& r) {
        r.unit = "кг";
        r.packs = 4;
        r.kg = 100;
    };
    // The cases that capture by reference use tile and kg above, so the table must not outlive
    // this scope. A sum of 0 reads in different ways: "нет цены" when the price is 0 too, but
    // "0,00 ₽" for a priced row with nothing ordered and for an own line.
    const std::vector<CellCase> cases = {
        {"tile pieces", tile, 2, Qt::DisplayRole, "132"},
        {"tile unit", tile, 2, R::UnitRole, "шт"},
        {"tile detail", tile, 2, R::DetailRole, "11 упаковок · 15,84 м²"},
        {"single pieces", [&](desktop::EstimateRow& r) { tile(r); r.pack.perPack = 1; }, 2, R::DetailRole, "15,84 м²"},
        {"mosaic", [&](desktop::EstimateRow& r) { tile(r); r.pack.mosaic = true; }, 2, R::UnitRole, "листов"},
        {"hand quantity", [&](desktop::EstimateRow& r) { tile(r); r.pieces = 140; r.manualQty = true; }, 2, Qt::DisplayRole, "✎ 140"},
        {"counts past 32 bits, grouped", [&](desktop::EstimateRow& r) { tile(r); r.pieces = 12'000'000'000; }, 2,
         Qt::DisplayRole, "12 000 000 000"},
        {"packs past 32 bits, grouped", [&](desktop::EstimateRow& r) { tile(r); r.packs = 3'000'000'000; r.area = 1.44e9; },
         2, R::DetailRole, "3 000 000 000 упаковок · 1 440 000 000,00 м²"},
        {"packs of weight, grouped", [&](desktop::EstimateRow& r) { kg(r); r.packs = 12'000; r.packKg = 25; }, 2,
         Qt::DisplayRole, "12 000 × 25 кг"},
        {"hand price", [](desktop::EstimateRow& r) { r.price = 185000; r.priceUnit = "м²"; r.manualPrice = true; }, 3,
         Qt::DisplayRole, "✎ 1 850,00 ₽/м²"},
        {"no price", [](desktop::EstimateRow& r) { r.price = 0; }, 3, Qt::DisplayRole, "—"},
        {"packs of 25 kg", [&](desktop::EstimateRow& r) { kg(r); r.packKg = 25; }, 2, Qt::DisplayRole, "4 × 25 кг"},
        {"packs of 12.5 kg", [&](desktop::EstimateRow& r) { kg(r); r.packKg = 12.5; }, 2, Qt::DisplayRole, "4 × 12,5 кг"},
        {"packs without weight", kg, 2, Qt::DisplayRole, "4 упаковки"},
        {"loose kg", [](desktop::EstimateRow& r) { r.unit = "кг"; r.kg = 37.5; }, 2, Qt::DisplayRole, "37,5 кг"},
        {"consumption", [](desktop::EstimateRow& r) { r.unit = "кг"; r.kg = 37.5; }, 1, Qt::DisplayRole, "расход 37,5 кг"},
        {"own service", [](desktop::EstimateRow& r) { r.custom = true; r.qty = 2; r.unit = "услуга"; }, 2, Qt::DisplayRole, "2 услуга"},
        {"own area", [](desktop::EstimateRow& r) { r.custom = true; r.qty = 2.5; r.unit = "м²"; }, 2, Qt::DisplayRole, "2,50 м²"},
        {"own line of three decimals", [](desktop::EstimateRow& r) { r.custom = true; r.qty = 2.455; r.unit = "пог. м"; },
         2, Qt::DisplayRole, "2,455 пог. м"},
        {"mitre work in running metres",
         [](desktop::EstimateRow& r) {
             r.group = "group:works";
             // The unit stays "шт" while lineUnit says running metres; the expected text shows
             // that lineUnit and qty win.
             r.unit = "шт";
             r.lineUnit = r.priceUnit = "пог. м";
             r.qty = 3.45;
             // Clears the 3 pieces of baseRow, so that the printed 3,45 can come only from qty.
             r.pieces = 0;
         },
         2, Qt::DisplayRole, "3,45 пог. м"},
        {"left out", [](desktop::EstimateRow& r) { r.excluded = true; }, 4, Qt::DisplayRole, "не входит"},
        {"unpriced", [](desktop::EstimateRow& r) { r.amount = r.net = r.price = 0; }, 4, Qt::DisplayRole, "нет цены"},
        {"priced, nothing ordered", [](desktop::EstimateRow& r) { r.amount = r.net = 0; r.qty = r.pieces = 0; }, 4,
         Qt::DisplayRole, "0,00 ₽"},
        {"nothing ordered detail", [](desktop::EstimateRow& r) { r.amount = r.net = 0; r.qty = r.pieces = 0; }, 4,
         R::DetailRole, "ничего не заказано"},
        {"own line at zero", [](desktop::EstimateRow& r) { r.amount = r.net = 0; r.custom = true; }, 4, Qt::DisplayRole, "0,00 ₽"},
        {"discounted", [](desktop::EstimateRow& r) { r.discount = 12000; r.net = 108000; }, 4, Qt::DisplayRole, "1 080,00 ₽"},
        {"discount detail", [](desktop::EstimateRow& r) { r.discount = 12000; r.net = 108000; }, 4, R::DetailRole,
         "скидка −120,00 ₽"},
        {"discount tip", [](desktop::EstimateRow& r) { r.discount = 12000; r.net = 108000; }, 4, Qt::ToolTipRole,
         "До скидки 1 200,00 ₽"},
    };
    for (const CellCase& c : cases) {
        desktop::EstimateRow row = baseRow();
        c.edit(row);
        // The items are not put into a model, so nothing else owns them and the test deletes them
        // after reading.
        const QList<QStandardItem*> items = itemRowItems(session, row, 0);
        EXPECT_EQ(items[c.column]->data(c.role).toString(), c.expected) << c.what;
        qDeleteAll(items);
    }
}

TEST_F(EstimateViewTest, TooMuchWasteAndUnpricedRowsAskForAttention)
{
    openRooms(1);
    struct Case {
        double waste, reserve;
        bool attention;
    };
    // The reserve raises the waste a row may have before it asks for attention: with none, 18
    // passes and 21 does not; with a reserve of 25, 35 still passes and 36 does not.
    for (const Case& c : std::vector<Case>{{18, 0, false}, {21, 0, true}, {35, 25, false}, {36, 25, true}}) {
        desktop::EstimateRow row = baseRow();
        row.pack.bought = 10;
        row.cutWastePct = c.waste;
        row.reservePct = c.reserve;
        const QList<QStandardItem*> items = itemRowItems(session, row, 0);
        EXPECT_EQ(items[1]->data(R::AttentionRole).toBool(), c.attention) << c.waste << " / " << c.reserve;
        qDeleteAll(items);
    }
    desktop::EstimateRow left = baseRow();
    left.excluded = true;
    const QList<QStandardItem*> items = itemRowItems(session, left, 0);
    // The row keeps its amount of 120000, but once left out it counts as 0 in SumRole.
    EXPECT_EQ(items[0]->data(R::SumRole).toLongLong(), 0);
    EXPECT_TRUE(items[3]->data(R::ExcludedRole).toBool());
    qDeleteAll(items);
    desktop::EstimateRow unpriced = baseRow();
    unpriced.amount = unpriced.net = unpriced.price = 0;
    const QList<QStandardItem*> none = itemRowItems(session, unpriced, 0);
    EXPECT_TRUE(none[4]->data(R::AttentionRole).toBool());
    qDeleteAll(none);
}

// Starts narrow, widens, then narrows again, so the pass is tested on the first show and in both
// directions. Nothing turns the event loop after resize, so the page must adapt within the resize
// itself.
TEST_F(EstimateViewTest, NarrowWindowHidesTheBarAndShrinksTheSearchAndSwatches)
{
    openRooms(1);
    make(1000);
    view->show();
    EXPECT_TRUE(view->table->isColumnHidden(1));
    EXPECT_EQ(view->search->width(), 150);
    EXPECT_EQ(view->search->placeholderText(), QString("Поиск"));
    EXPECT_EQ(view->thumbWidth, 56);
    EXPECT_TRUE(view->stamp->isCompact());
    view->resize(1300, 800);
    EXPECT_FALSE(view->table->isColumnHidden(1));
    EXPECT_EQ(view->search->width(), 240);
    EXPECT_EQ(view->search->placeholderText(), QString("Поиск: название или артикул"));
    EXPECT_EQ(view->thumbWidth, 96);
    view->resize(1000, 800);
    EXPECT_TRUE(view->table->isColumnHidden(1));
}

// The largest tile sets the scale for all of them. At 1300 a side of 600 is drawn 80 wide, so 300
// becomes 40; at 1000 it is drawn 56 wide and 300 becomes 28. In the last case 1200 takes the 80,
// and 50 would shrink to 3.3, so the floor of 8 applies.
TEST_F(EstimateViewTest, SwatchesShareOneScaleWithAnEightPixelFloor)
{
    struct Case {
        std::array<double, 2> floor, wall;
        int width;
        QSize floorSwatch, wallSwatch;
    };
    const std::vector<Case> cases = {{{600, 300}, {300, 300}, 1300, {80, 40}, {40, 40}},
                                     {{600, 300}, {300, 300}, 1000, {56, 28}, {28, 28}},
                                     {{1200, 600}, {50, 50}, 1300, {80, 40}, {8, 8}}};
    for (const Case& c : cases) {
        openRooms(1);
        session.catalog.skus[fixtures::bathroom::kFloorTile].size = c.floor;
        session.catalog.skus[fixtures::bathroom::kWallTile].size = c.wall;
        // The sizes were written straight into the catalog, so both versions are raised by hand
        // before the page is built from them.
        ++session.catalogVersion;
        ++session.documentVersion;
        make(c.width);
        view->show();
        for (const auto& [key, want] : {std::pair{fixtures::bathroom::kFloorTile, c.floorSwatch},
                                        std::pair{fixtures::bathroom::kWallTile, c.wallSwatch}}) {
            const int r = findRow(QString::fromLatin1(key));
            ASSERT_NE(r, -1) << key;
            const QPixmap swatch = variantPixmap(view->model->index(r, 0).data(R::ThumbRole));
            // The size is compared in device-independent pixels, so the expected numbers hold on a
            // screen with a higher pixel ratio too.
            EXPECT_EQ(swatch.deviceIndependentSize().toSize(), want) << key << " at " << c.width;
            EXPECT_FALSE(view->model->index(r, 0).data(R::SizeTextRole).toString().isEmpty());
        }
    }
}

TEST_F(EstimateViewTest, TotalsNoteAndStampCells)
{
    openRooms(1, false);
    // Built by hand in kopecks: 123450 prints as 1 234,50 ₽. vatIncluded chooses between the two
    // wordings of the tax, while a discount of 0 and a count of 0 add no part to the note.
    desktop::EstimateTotals totals;
    totals.vatIncluded = true;
    totals.vat = 123450;
    EXPECT_EQ(estimateTotalsNote(session, totals), QString("в том числе НДС 1 234,50 ₽"));
    totals.vatIncluded = false;
    totals.discount = 50000;
    totals.unpricedCount = 2;
    EXPECT_EQ(estimateTotalsNote(session, totals), QString("НДС сверху 1 234,50 ₽ · скидка −500,00 ₽ · без цены: 2"));
    make();
    view->show();
    // The salon's works are on: "Работы" joins the three that are always shown.
    ASSERT_EQ(view->stamp->cells.size(), 4u);
    EXPECT_EQ(view->stamp->cells[0].title, QString("Плитка"));
    EXPECT_EQ(view->stamp->cells[1].amount, QString("—")) << "no materials: a dash";
    EXPECT_EQ(view->stamp->cells[3].title, QString("Работы"));
    EXPECT_EQ(view->stamp->label, QString("К оплате"));
    EXPECT_TRUE(view->stamp->note.contains("без цены: 1")) << view->stamp->note.toStdString();
}

TEST_F(EstimateViewTest, TheRoomsPresentationHidesTheTable)
{
    openRooms(1);
    make();
    view->show();
    // The switch's signal is emitted in place of a click, so this covers the page's answer to the
    // mode and not the switch's own handling of the mouse.
    Q_EMIT view->modeSwitch->changed("rooms");
    EXPECT_FALSE(view->table->isVisible());
    Q_EMIT view->modeSwitch->changed("lines");
    EXPECT_TRUE(view->table->isVisible());
}

// The pictures are for looking at: the test compares no pixels and fails only on an empty grab. It
// writes one file per theme and width, such as estimate-light-1300.png.
TEST_F(EstimateViewTest, ScreenshotsInBothThemesAndWidths)
{
    openRooms(2, false);
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        for (const int width : {1300, 1000}) {
            make(width);
            view->show();
            QCoreApplication::processEvents();
            const QImage shot = view->grab().toImage();
            EXPECT_FALSE(shot.isNull());
            shot.save(QString::fromStdString(shotFolder()) + QString("/estimate-%1-%2.png").arg(theme == 1 ? "light" : "dark").arg(width));
        }
    }
    // The theme is a single object shared by the whole process, so the light one is put back for
    // the tests that run after this.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
