// Finish variants through real tool calls on a small project: the bar's states, adding, switching,
// removing with undo, and the comparison's cards, difference texts, money texts and table.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "estimate/finish_variants.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/editors/variants.h"
#include "ui/kit/theme.h"
#include "ui/workspace/workspace.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// A room whose floor can be laid with a cheap or a dear article of the same size, so two variants
// differ in price alone. The workspace refers to the session, which is declared before it and so
// outlives it.
class VariantsTest : public ::testing::Test {
protected:
    VariantsTest()
    {
        Theme::instance().apply(1);
        session.newProject("Ванная", 2700);
        for (const auto& [id, price] : std::vector<std::pair<std::string, std::int64_t>>{{"cheap", 100000}, {"dear", 250000}}) {
            model::Sku sku;
            sku.id = id;
            sku.name = "Плитка " + id;
            sku.size = {600, 300};
            sku.price.perM2 = price;
            session.catalog.skus[id] = sku;
        }
        session.project.rooms.push_back(model::rectRoom("A", 2000, 1500, 2700));
        room = session.project.rooms[0].id;
        workspace.reset();
        // Comes after the reset and goes through the tool call, unlike the room and the articles
        // above, which are written in directly.
        setFloor("cheap");
    }
    // A failed ASSERT_TRUE leaves only this method; a test body that called it runs on.
    void setFloor(const char* sku)
    {
        ASSERT_TRUE(workspace.run({"surface.setTile", {{"room", room}, {"surface", "floor"}, {"sku", sku}}}, QString(), true).ok);
    }
    // The card's texts as copies: first its non-empty labels, then its buttons, with " (off)"
    // after a disabled one. The tests count on this order: index 0 is the variant's name, index 2
    // the line about the difference, the last entry the button. Call it again after a change,
    // since the cards are rebuilt.
    QStringList cardTexts(VariantCompare& compare, int card)
    {
        QStringList out;
        QWidget* frame = compare.cards->itemAtPosition(0, card)->widget();
        for (QLabel* l : frame->findChildren<QLabel*>())
            if (!l->text().isEmpty()) out << l->text();
        for (QPushButton* b : frame->findChildren<QPushButton*>()) out << b->text() + (b->isEnabled() ? "" : " (off)");
        return out;
    }

    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace workspace{session, nullptr};
    std::string room;
};

TEST_F(VariantsTest, TheBarAddsSwitchesAndRemovesThroughUndoableCalls)
{
    VariantBar bar(workspace, nullptr);
    // isVisible() is false for the children of a hidden window, so the bar has to be shown before
    // the checks.
    bar.show();
    EXPECT_TRUE(bar.addButton->isVisible());
    EXPECT_EQ(bar.addButton->text(), "Вариант");
    EXPECT_FALSE(bar.menuButton->isVisible());
    // The first click makes two variants: the present finishes become A, and their copy B becomes
    // the current one.
    bar.addButton->click();
    ASSERT_EQ(session.project.variants.size(), 2u);
    EXPECT_FALSE(bar.addButton->isVisible());
    EXPECT_EQ(bar.menuButton->text(), "Вариант B ▾");
    QStringList entries;
    for (QAction* a : bar.menu->actions())
        if (!a->isSeparator()) entries << a->text() + (a->isChecked() ? " ✓" : "");
    EXPECT_EQ(entries, QStringList({"Вариант A", "Вариант B ✓", "Новый вариант (копия текущего)", "Сравнить варианты…",
                                    "Переименовать…", "Удалить «Вариант B»"}));
    // Variants are switched by index, so 0 is A.
    bar.switchTo(0);
    EXPECT_EQ(bar.menuButton->text(), "Вариант A ▾");
    bar.setCompact(true);
    EXPECT_EQ(bar.addButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Removes A, the current one. B alone would be no choice, so the whole list goes and the bar
    // returns to its single button.
    bar.removeCurrent();
    EXPECT_TRUE(session.project.variants.empty()) << "one would remain: the list is cleared";
    EXPECT_TRUE(bar.addButton->isVisible());
    // One undo brings both variants back, so the removal and the clearing are a single step.
    workspace.undo();
    EXPECT_EQ(session.project.variants.size(), 2u);
    EXPECT_TRUE(bar.menuButton->isVisible()) << "an undo refreshes the bar by itself";
}

TEST_F(VariantsTest, TheComparisonShowsCardsDifferencesAndTheDifferingPositions)
{
    VariantBar bar(workspace, nullptr);
    bar.openCompare();
    ASSERT_EQ(session.project.variants.size(), 2u) << "opening on a project without variants adds them";
    VariantCompare& compare = *bar.compare;
    // Changes only the active variant; A keeps the cheap tile.
    setFloor("dear");  // variant B, active, is dearer
    ASSERT_EQ(compare.cards->count(), 2);
    // Taken after the floor was changed, so that the totals include the dear tile.
    const model::VariantComparison& c = *compare.comparison;
    ASSERT_EQ(c.totals.size(), 2u);
    // Totals stand in the order of the variants, so this is B minus A.
    const std::int64_t difference = c.totals[1] - c.totals[0];
    ASSERT_GT(difference, 0);
    QStringList a = cardTexts(compare, 0);
    EXPECT_EQ(a[0], "Вариант A");
    // The difference is told from the current variant's side: A costs less than B, so it gets a
    // minus, the sign U+2212 and not a hyphen.
    EXPECT_EQ(a[2], QString::fromUtf8("\u2212") + variantMoneyText(workspace, difference) + " к текущему");
    EXPECT_EQ(a.last(), "Выбрать");
    QStringList b = cardTexts(compare, 1);
    EXPECT_EQ(b[2], "Сейчас в проекте");
    EXPECT_EQ(b.last(), "Выбран (off)");
    // A whole sum is written without its zero fraction.
    EXPECT_FALSE(variantMoneyText(workspace, 150000).contains(",00"));

    ASSERT_GE(compare.table->rowCount(), 2) << "both tiles differ";
    EXPECT_EQ(compare.table->horizontalHeaderItem(0)->text(), "Позиция");
    QStringList names;
    for (int r = 0; r < compare.table->rowCount(); ++r) names << compare.table->item(r, 0)->text();
    EXPECT_TRUE(names.contains("Плитка cheap · 600×300")) << names.join("|").toStdString();
    const int cheapRow = int(names.indexOf("Плитка cheap · 600×300"));
    // Column 0 holds the position, 1 variant A and 2 variant B; a position a variant lacks shows a
    // dash.
    EXPECT_EQ(compare.table->item(cheapRow, 2)->text(), "—") << "not in the dear variant";
    const int shown = compare.table->rowCount();
    compare.differencesOnly->setChecked(false);
    // Lifting the filter can only add rows. Equality is allowed, since there may be no equal
    // positions to bring back.
    EXPECT_GE(compare.table->rowCount(), shown);

    compare.show();
    // Lets the layout and the first paint run before visibility is checked and the picture is
    // taken.
    QApplication::processEvents();
    EXPECT_TRUE(compare.cards->itemAtPosition(0, 0)->widget()->isVisible());
    compare.grab().save(QString::fromStdString(shotFile("variant-compare.png")));
    compare.choose(0);
    EXPECT_EQ(cardTexts(compare, 0)[2], "Сейчас в проекте") << "a switch rebuilds the visible window";
    compare.close();
}

}  // namespace
}  // namespace qor::ui::testing
