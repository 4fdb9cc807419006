/*
 * Fills a tile card through setTile and reads back what it shows, finding labels by their "role"
 * property and buttons by their caption; clicks are followed through the card's signals. The skus
 * come from the session's catalogue, so a test edits a sku there and shows the tile again to see
 * the change. After each fill through show(), pending deletions are delivered, so that widgets the
 * card has already discarded are not counted. The last test reaches the card through the catalogue
 * panel instead.
 */
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>

#include "panel_fixture.h"
#include "ui/catalog/tile_card.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/nav_widgets.h"

namespace qor::ui::testing {
namespace {

class TileCardTest : public PanelTest {
protected:
    // Built with the fixture, so every test gets a new card with no tile set.
    TileCard card{&ws, nullptr};

    void SetUp() override
    {
        PanelTest::SetUp();
        card.resize(360, 900);
    }
    // The defaults stand for a selection that offers nowhere to lay the tile: no target and no
    // button for all walls.
    void show(const char* sku, QStringList variants, int position, int count, const char* target = "", bool allWalls = false)
    {
        card.setTile({QString::fromUtf8(sku), variants, QStringLiteral("Stone › Белый"), position, count,
                      QString::fromUtf8(target), allWalls});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Texts come in the order of the child widgets. Swatches are found the same way, though for
    // them the tests look at the number alone.
    std::vector<std::string> labels(const char* role) const
    {
        std::vector<std::string> out;
        for (QLabel* l : card.findChildren<QLabel*>())
            if (l->property("role").toString() == QLatin1String(role)) out.push_back(l->text().toStdString());
        return out;
    }
    QPushButton* button(const char* text) const
    {
        for (QPushButton* b : card.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        return nullptr;
    }
    QLabel* priceLabel() const
    {
        // Relies on the price being the last row of the grid, with its value in column 1; with
        // that cell empty, itemAtPosition would return null and the call on it would crash.
        auto* grid = card.findChild<QGridLayout*>();
        return qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 1)->widget());
    }
};

TEST_F(TileCardTest, PositionHintAndFaceSwatches)
{
    show("a1", {"a1"}, 1, 1);
    // A tile that is 1 of 1 has no position worth telling, so the first hint is blank.
    EXPECT_EQ(labels("hint").front(), "");
    EXPECT_TRUE(labels("swatch").empty());
    model::Sku& sku = session.catalog.skus["a1"];
    sku.faces.resize(9);
    show("a1", {"a1"}, 3, 12);
    const std::vector<std::string> hints = labels("hint");
    EXPECT_NE(std::find(hints.begin(), hints.end(), "3 из 12"), hints.end());
    EXPECT_NE(std::find(hints.begin(), hints.end(), "9 лиц"), hints.end());
    // Nine faces give six swatches: the row is capped, while the hint still tells the full number.
    EXPECT_EQ(labels("swatch").size(), 6u);
    // An id the catalogue lacks changes nothing on screen.
    card.setTile({QStringLiteral("gone"), {QStringLiteral("gone")}, QStringLiteral("x"), 1, 5, {}, false});
    EXPECT_EQ(labels("swatch").size(), 6u);
    EXPECT_EQ(card.findChild<ElidedLabel*>()->fullText().toStdString(), "Stone › Белый");
}

TEST_F(TileCardTest, TexturePaneIsHalfAsHighAsWide)
{
    QWidget* pane = card.findChild<QWidget*>(QStringLiteral("TexturePane"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->hasHeightForWidth());
    EXPECT_EQ(pane->heightForWidth(300), 150);
    EXPECT_EQ(pane->sizeHint(), QSize(280, 140));
    // The picture's side follows the pane at width 300, but at width 100 it is 160, larger than
    // the pane.
    EXPECT_EQ(textureSide(300), 300);
    EXPECT_EQ(textureSide(100), 160);
}

TEST_F(TileCardTest, SizeChipsChooseTheirSku)
{
    show("a1", {"a1"}, 1, 1);
    EXPECT_TRUE(card.findChildren<NavChip*>().empty());
    // Four variants make three chips, because "gone" is not in the catalogue and is skipped.
    show("a2", {"a1", "a2", "gone", "a3"}, 2, 3);
    const QList<NavChip*> chips = card.findChildren<NavChip*>();
    ASSERT_EQ(chips.size(), 3);
    QStringList chosen;
    QObject::connect(&card, &TileCard::chooseSku, [&chosen](const QString& id) { chosen << id; });
    for (NavChip* chip : chips) {
        // Exactly the chip of the tile on show, a2, may be active; it is recognised by the name in
        // its tooltip. Clicking it reports its sku like the others, hence three choices below.
        EXPECT_EQ(chip->active, chip->toolTip() == QString::fromUtf8("Белый 60x60")) << chip->text().toStdString();
        chip->click();
    }
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen[0], QStringLiteral("a1"));
    EXPECT_EQ(chosen[2], QStringLiteral("a3"));
}

TEST_F(TileCardTest, ButtonsByTarget)
{
    std::vector<std::pair<QString, bool>> applied;
    QStringList brushed;
    QObject::connect(&card, &TileCard::apply, [&applied](const QString& id, bool all) { applied.emplace_back(id, all); });
    QObject::connect(&card, &TileCard::brush, [&brushed](const QString& id) { brushed << id; });
    // The target's words complete the caption of the main button, and the last argument brings out
    // the button for all walls.
    show("a1", {"a1"}, 1, 1, "на стену", true);
    QPushButton* primary = button("Положить на стену");
    ASSERT_NE(primary, nullptr);
    // isHidden() tells whether the button itself was hidden, so it works although the card is not
    // on screen, where isVisible() would be false for all.
    EXPECT_FALSE(button("Кисть")->isHidden());
    EXPECT_FALSE(button("На все стены")->isHidden());
    primary->click();
    button("На все стены")->click();
    button("Кисть")->click();
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(applied[0], std::pair(QStringLiteral("a1"), false));
    EXPECT_EQ(applied[1], std::pair(QStringLiteral("a1"), true));
    EXPECT_EQ(brushed.size(), 1);
    // With no target the main button takes the brush itself, and the separate brush button is
    // hidden so that the action is not offered twice.
    show("a2", {"a2"}, 1, 1);
    ASSERT_NE(button("Взять кистью"), nullptr);
    EXPECT_TRUE(button("Кисть")->isHidden());
    EXPECT_TRUE(button("На все стены")->isHidden());
    button("Взять кистью")->click();
    ASSERT_EQ(brushed.size(), 2);
    EXPECT_EQ(brushed[1], QStringLiteral("a2"));
}

TEST_F(TileCardTest, PropertiesLeaveHintLineFactsAndEndWithThePrice)
{
    model::Sku& sku = session.catalog.skus["a1"];
    sku.article = "ST-1";
    sku.material = "porcelain";
    sku.finish = "matte";
    sku.price.perPiece = 4000;
    show("a1", {"a1"}, 1, 1);
    // The comparison is exact and in order, so an extra row, or one placed after the price, fails.
    EXPECT_EQ(labels("muted"), (std::vector<std::string>{"Страна", "Артикул", "Формат, мм", "Поверхность", "Упаковка", "Цена"}));
    EXPECT_EQ(labels("title"), (std::vector<std::string>{"Белый 30x60"}));
    EXPECT_NE(std::find(labels("hint").begin(), labels("hint").end(), "Alfa · Stone · Керамогранит · Матовая"),
              labels("hint").end());
    EXPECT_TRUE(priceLabel()->text().contains(QStringLiteral("<a href='price'>изменить…</a>")));
    // Without a price: the warning colour's "не задана" and the own price link.
    sku.price = {};
    show("a1", {"a1"}, 1, 1);
    EXPECT_EQ(priceLabel()->text(), QStringLiteral("<span style='color:%1'>не задана</span> · <a href='price'>своя цена…</a>")
                                        .arg(QColor(0x8E, 0x5A, 0x05).name()));
    Theme::instance().apply(2);
    // The colour is written into the label's rich text, so the tile is shown again after the theme
    // changes.
    show("a1", {"a1"}, 1, 1);
    EXPECT_TRUE(priceLabel()->text().contains(QColor(0xD9, 0xA5, 0x5A).name()));
    // The theme is one object for the whole process; left dark, it would reach the tests that
    // follow.
    Theme::instance().apply(1);
    std::vector<std::pair<QString, QPoint>> asked;
    QObject::connect(&card, &TileCard::price, [&asked](const QString& id, const QPoint& at) { asked.emplace_back(id, at); });
    QLabel* label = priceLabel();
    Q_EMIT label->linkActivated(QStringLiteral("price"));
    ASSERT_EQ(asked.size(), 1);
    // The request carries the label's lower left corner in screen coordinates, the place just
    // under the price.
    EXPECT_EQ(asked[0], std::pair(QStringLiteral("a1"), label->mapToGlobal(QPoint(0, label->height()))));
}

// Runs on the panel's fixture, not on TileCardTest, so the card here is the one the panel made and
// fills. Page 0 of the stack is the list and page 1 the card.
TEST_F(PanelTest, CardOpensFromTheListWithItsPlaceAmongTheSizes)
{
    openProject();
    auto panel = makePanel();
    panel->searchField()->setText("италия");
    CatalogRow* white = rowOf(*panel, "Белый");
    // Emits the view's signal directly, so the row need not be painted or hit by a mouse.
    panel->listView()->doubleClicked(white->index());
    EXPECT_EQ(panel->pageStack()->currentIndex(), 1);
    EXPECT_EQ(panel->tileCard()->sku(), white->data(IdRole).toString());
    EXPECT_EQ(panel->tileCard()->findChild<ElidedLabel*>()->fullText().toStdString(), "Stone › Белый 30x60");
    // The card follows the selection: a wall offers laying and all walls.
    ws.select({3, session.project.rooms.front().id, {}, {}, 1});
    bool allWalls = false;
    for (QPushButton* b : panel->tileCard()->findChildren<QPushButton*>())
        allWalls = allWalls || (b->text() == QString::fromUtf8("На все стены") && !b->isHidden());
    EXPECT_TRUE(allWalls);
    // The back button returns to the list; a card of an unlisted tile has position 0.
    Q_EMIT panel->tileCard()->back();
    EXPECT_EQ(panel->pageStack()->currentIndex(), 0);
    panel->searchField()->setText("синий");
    panel->showCard("a6");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel->pageStack()->currentIndex(), 1);
    EXPECT_TRUE(panel->tileCard()->findChildren<NavChip*>().isEmpty());
}

}  // namespace
}  // namespace qor::ui::testing
