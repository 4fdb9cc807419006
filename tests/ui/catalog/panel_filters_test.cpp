/*
 * Exercises the filter section of the catalog panel: the grid of boxes and buttons, the choices
 * with their tile counts, the designs the list then shows, and the number on the button that opens
 * the section. The tests change session.catalog before the panel is built, or later with
 * ws.catalogChanged() sent afterwards, since the panel does not watch the data itself. They set
 * boxes by index and read the result from the list model, currentFilter() or the button. Index 0
 * of a box means no restriction, or the default order for the sort, and is what a reset returns
 * to.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "panel_fixture.h"
#include "ui/kit/form_widgets.h"

namespace qor::ui::testing {
namespace {

// The filter box with this tooltip.
QComboBox* box(CatalogPanel& panel, const char* tooltip)
{
    for (QComboBox* b : panel.filterPane()->findChildren<QComboBox*>())
        if (b->toolTip() == QString::fromUtf8(tooltip)) return b;
    // An ASSERT needs a function that returns void, so the failure is recorded here and the caller
    // gets nullptr.
    ADD_FAILURE() << "no box " << tooltip;
    return nullptr;
}

// The design rows of the list, in order.
std::vector<std::string> designs(const CatalogPanel& panel)
{
    std::vector<std::string> out;
    const CatalogModel& m = *panel.listModel();
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.item(r)->data(KindRole).toString() == QLatin1String("color")) out.push_back(m.item(r)->text().toStdString());
    return out;
}

std::vector<std::string> entries(const QComboBox* b)
{
    std::vector<std::string> out;
    for (int i = 0; i < b->count(); ++i) out.push_back(b->itemText(i).toStdString());
    return out;
}

TEST_F(PanelTest, FilterGridHoldsTheBoxesInTheirCells)
{
    auto panel = makePanel();
    auto* grid = panel->filterPane()->findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    const auto cell = [&](int row, int column) {
        QWidget* w = grid->itemAtPosition(row, column)->widget();
        // A box is named by its tooltip, since its text is the current choice. A check box is a
        // QAbstractButton too and answers with its text; what remains is taken for a label.
        if (auto* b = qobject_cast<QComboBox*>(w)) return b->toolTip().toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
        return qobject_cast<QLabel*>(w)->text().toStdString();
    };
    const std::vector<std::string> cells{cell(0, 0), cell(0, 1), cell(1, 0), cell(1, 1), cell(2, 0), cell(2, 1),
                                         cell(3, 0), cell(3, 1), cell(4, 0), cell(4, 1), cell(5, 0), cell(5, 1)};
    EXPECT_EQ(cells, (std::vector<std::string>{"Сортировка", "Сортировка", "Фабрика", "Формат (номинал)", "Материал",
                                               "Поверхность", "Цвет", "Цена за м²", "Только своя плитка", "Сбросить",
                                               "Своя плитка…", "Папки и пакеты…"}));
    EXPECT_EQ(grid->itemAtPosition(4, 1)->alignment(), Qt::AlignRight);
    EXPECT_EQ(entries(box(*panel, "Сортировка")),
              (std::vector<std::string>{"Коллекции", "Название", "Дешевле", "Дороже", "Формат"}));
    EXPECT_EQ(entries(box(*panel, "Цена за м²")),
              (std::vector<std::string>{"Любая цена", "до 1 500 ₽/м²", "1 500–3 000 ₽/м²", "3 000–5 000 ₽/м²", "от 5 000 ₽/м²"}));
    // The section follows the button; the other tabs hide both and close the section.
    EXPECT_TRUE(panel->filterPane()->isHidden());
    panel->filterToggle()->click();
    // isHidden() tells whether the section itself was hidden, so it works without the panel being
    // on screen; isVisible() would need its parents shown as well.
    EXPECT_FALSE(panel->filterPane()->isHidden());
    panel->tabBar()->setCurrent("asset");
    panel->tabBar()->changed("asset");
    EXPECT_FALSE(panel->filterToggle()->isChecked());
    EXPECT_TRUE(panel->filterPane()->isHidden());
    EXPECT_TRUE(panel->filterToggle()->isHidden());
}

TEST_F(PanelTest, ChoiceBoxesCountAndKeepTheirKeys)
{
    // Sizes close to a nominal one are grouped under it: 597×297 counts among the four of 600×300,
    // while 590×300 is too far off and gets its own line.
    session.catalog.skus["a5"].size = {597, 297};
    session.catalog.skus["a6"].size = {590, 300};
    auto panel = makePanel();
    QComboBox* factory = box(*panel, "Фабрика");
    EXPECT_EQ(entries(factory), (std::vector<std::string>{"Все фабрики", "Alfa  (6)", "Beta  (1)"}));
    const std::vector<std::string> formats = entries(box(*panel, "Формат (номинал)"));
    EXPECT_NE(std::find(formats.begin(), formats.end(), "600×300  (4)"), formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), "590×300  (1)"), formats.end());
    factory->setCurrentIndex(2);
    EXPECT_EQ(panel->currentFilter("").manufacturer, "Beta");
    // A refill keeps a key that still exists; once its tiles are gone the box falls back to "any".
    session.catalog.skus["a7"] = panelSku("a7", "Новый", "Alfa", "Stone", 300, 300);
    // The choice is carried over by key because the texts hold counts and change with them: the
    // new tile raises the count of Alfa, and Beta must stay selected.
    Q_EMIT ws.catalogChanged();
    EXPECT_EQ(factory->currentText().toStdString(), "Beta  (1)");
    session.catalog.skus.erase("b1");
    // Beta had one tile, so its key disappears with b1. The filter has to go with it, or the list
    // would stay restricted to a factory that the box no longer offers.
    Q_EMIT ws.catalogChanged();
    EXPECT_EQ(factory->currentIndex(), 0);
    EXPECT_EQ(panel->activeFilterCount(), 0);
}

TEST_F(PanelTest, PriceBandsIncludeTheirBoundaries)
{
    // Prices are in hundredths of a rouble: 500000 is the 5 000 ₽ limit and 300000 the 3 000 ₽
    // one. A price on a limit belongs to the bands on both sides, so "Беж" appears in the last two
    // and "Мрамор" in the third and fourth choices. A tile with price 0 shows only under "Любая
    // цена".
    session.catalog.skus["a5"].price.perM2 = 500000;
    session.catalog.skus["a6"].price.perM2 = 300000;
    session.catalog.skus["b1"].price.perM2 = 0;
    auto panel = makePanel();
    panel->searchField()->setText("италия");
    QComboBox* price = box(*panel, "Цена за м²");
    const std::vector<std::vector<std::string>> expected{
        {"Белый", "Серый", "Беж", "Мрамор", "Синий", "Декор"},
        {"Белый", "Серый", "Декор"},
        {"Белый", "Серый", "Мрамор", "Декор"},
        {"Мрамор", "Беж"},
        {"Беж"},
    };
    for (int band = 0; band < 5; ++band) {
        price->setCurrentIndex(band);
        std::vector<std::string> shown = designs(*panel);
        std::vector<std::string> want = expected[band];
        // Both sides are sorted because membership, not order, is checked here.
        std::sort(shown.begin(), shown.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(shown, want) << band;
    }
    // "Дешевле" puts the unpriced tile first.
    price->setCurrentIndex(0);
    box(*panel, "Сортировка")->setCurrentIndex(2);
    EXPECT_EQ(designs(*panel).front(), "Синий");
}

TEST_F(PanelTest, ActiveCountShowsOnTheButtonAndResetClearsAll)
{
    session.catalog.skus["a1"].source = "user";
    auto panel = makePanel();
    QToolButton* button = panel->filterToggle();
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_EQ(button->toolTip().toStdString(), "Фильтры: фабрика, формат, материал, поверхность, цвет, цена, своя плитка");
    // The sort away from "Коллекции" counts as a filter.
    box(*panel, "Сортировка")->setCurrentIndex(1);
    EXPECT_EQ(button->text().toStdString(), "1");
    box(*panel, "Фабрика")->setCurrentIndex(1);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(button->text().toStdString(), "2");
    EXPECT_EQ(button->toolTip().toStdString(),
              "Фильтры: фабрика, формат, материал, поверхность, цвет, цена, своя плитка · включено 2");
    auto* own = panel->filterPane()->findChild<QCheckBox*>();
    own->setChecked(true);
    EXPECT_EQ(panel->activeFilterCount(), 3);
    int resets = 0;
    // Counts rebuilds of the list, to show that the reset reaches the rows and not just the boxes.
    // How many rebuilds it takes is left open.
    QObject::connect(panel->listModel(), &CatalogModel::modelReset, [&resets] { ++resets; });
    for (QPushButton* b : panel->filterPane()->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8("Сбросить")) b->click();
    EXPECT_GE(resets, 1);
    EXPECT_FALSE(own->isChecked());
    EXPECT_EQ(panel->activeFilterCount(), 0);
    for (QComboBox* b : panel->filterPane()->findChildren<QComboBox*>()) EXPECT_EQ(b->currentIndex(), 0);
    EXPECT_TRUE(button->text().isEmpty());
}

TEST_F(PanelTest, ShortcutButtonsAskForANewTileAndTheSettings)
{
    auto panel = makePanel();
    int newTiles = 0, settings = 0;
    QObject::connect(panel.get(), &CatalogPanel::newTile, [&newTiles] { ++newTiles; });
    QObject::connect(panel.get(), &CatalogPanel::openSettings, [&settings] { ++settings; });
    // Both buttons are clicked in one pass; counts of exactly 1 show that neither sets off the
    // other's signal or sends its own twice.
    for (QPushButton* b : panel->filterPane()->findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8("Своя плитка…")) b->click();
        if (b->text() == QString::fromUtf8("Папки и пакеты…")) b->click();
    }
    EXPECT_EQ(newTiles, 1);
    EXPECT_EQ(settings, 1);
}

}  // namespace
}  // namespace qor::ui::testing
