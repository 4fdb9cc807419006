/*
 * Fills a CommandPalette with numbered entries, sends keys to its search field and checks which
 * rows are listed and which action runs. The Palette helper sets the entries, connects the signal
 * and opens the popup in its constructor, so a test starts with the palette open. A run is
 * recorded twice, by the action in `runs` and by the signal in `executed`, which shows whether the
 * two agree.
 */
#include "ui/kit/command_palette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"

namespace qor::ui {
namespace {

using CommandPalettes = LightThemeTest;

// Entries "Команда 1" … "Команда n" of the section "Команда", each action counting its runs.
struct Palette {
    // Declared before `palette`, which is built with its address, so the anchor is constructed
    // first and destroyed last.
    QWidget anchor;
    CommandPalette palette{&anchor};
    std::vector<int> runs;
    QStringList executed;

    explicit Palette(int count, int anchorWidth = 1200)
    {
        anchor.resize(anchorWidth, 800);
        std::vector<desktop::PaletteEntry> entries;
        std::vector<std::function<void()>> actions;
        runs.assign(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            entries.push_back({"action:" + std::to_string(i + 1), "Команда " + std::to_string(i + 1), "Команда", "", ""});
            // Actions are matched to entries by position, so both lists grow together; action i
            // counts in runs[i], and its entry's id ends in i + 1.
            actions.push_back([this, i] { ++runs[static_cast<std::size_t>(i)]; });
        }
        palette.setEntries(std::move(entries), std::move(actions));
        QObject::connect(&palette, &CommandPalette::executed, [this](const QString& id) { executed << id; });
        anchor.show();
        palette.popup();
    }
    void press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(palette.searchField(), &event);
    }
};

TEST_F(CommandPalettes, EmptyQueryListsTheFirstFortyInOrder)
{
    Palette p(50);
    EXPECT_EQ(p.palette.rowCount(), 40);
    EXPECT_EQ(p.palette.rowText(0), "Команда 1");
    EXPECT_EQ(p.palette.rowText(39), "Команда 40");
    EXPECT_EQ(p.palette.rowSection(0), "Команда");
    EXPECT_EQ(p.palette.rowText(40), "");
    // The list shows at most 11 rows of 34 px plus 4 px, 378 px in all, and the other 29 rows are
    // scrolled to.
    EXPECT_EQ(p.palette.list()->height(), 11 * 34 + 4);
    EXPECT_EQ(p.palette.width(), 620);
}

TEST_F(CommandPalettes, HeightsFollowTheRowsClampedToOneAndEleven)
{
    Palette p(3, 600);
    EXPECT_EQ(p.palette.width(), 520);
    p.palette.setQuery("Команда 2");
    ASSERT_EQ(p.palette.rowCount(), 1);
    // One row gives 34 + 4 = 38 px, and the rest of the palette takes the other 56 of its 94 px.
    EXPECT_EQ(p.palette.list()->height(), 38);
    EXPECT_EQ(p.palette.height(), 94);
}

TEST_F(CommandPalettes, KeysWrapAndEnterRunsTheCurrentEntry)
{
    Palette p(3);
    // Up wraps to the last of three rows and Down wraps back to row 0. One more Down selects row
    // 1, which is why "action:2" runs.
    p.press(Qt::Key_Up);
    EXPECT_EQ(p.palette.list()->currentRow(), 2);
    p.press(Qt::Key_Down);
    EXPECT_EQ(p.palette.list()->currentRow(), 0);
    p.press(Qt::Key_Down);
    p.press(Qt::Key_Return);
    EXPECT_FALSE(p.palette.isVisible());
    EXPECT_EQ(p.executed, QStringList{"action:2"});
    EXPECT_EQ(p.runs, (std::vector<int>{0, 1, 0}));
    p.palette.popup();
    EXPECT_EQ(p.palette.searchField()->text(), "");
    p.press(Qt::Key_Escape);
    EXPECT_FALSE(p.palette.isVisible());
}

TEST_F(CommandPalettes, NoMatchShowsOneDisabledRowThatRunsNothing)
{
    Palette p(3);
    p.palette.setQuery("шшшщщщ");
    ASSERT_EQ(p.palette.rowCount(), 1);
    EXPECT_EQ(p.palette.rowText(0), "Ничего не найдено — попробуйте другое слово");
    // The message takes an ordinary row, so rowCount is 1 even with no match; only its missing
    // flags set it apart from an entry.
    EXPECT_EQ(p.palette.list()->item(0)->flags(), Qt::NoItemFlags);
    p.press(Qt::Key_Return);
    EXPECT_TRUE(p.palette.isVisible());
    p.press(Qt::Key_Down);
    p.press(Qt::Key_Return);
    // After an arrow key, Return closes the palette even on the message row, but nothing runs.
    EXPECT_FALSE(p.palette.isVisible());
    EXPECT_TRUE(p.executed.isEmpty());
}

TEST_F(CommandPalettes, EnterRunsTheFirstEntryOnlyWhenItPlainlyAnswersTheQuery)
{
    struct Case {
        const char* query;
        bool runs;
    };
    // "Команда 2" answers "ком 2" and "команда" word by word; "мнд" and "ада" find its letters only
    // scattered or inside a word, so the entry is listed but Enter waits for the arrows.
    for (const Case& c : {Case{"ком 2", true}, Case{"команда", true}, Case{"мнд", false}, Case{"ада", false}}) {
        SCOPED_TRACE(c.query);
        Palette p(3);
        p.palette.setQuery(QString::fromUtf8(c.query));
        ASSERT_GE(p.palette.rowCount(), 1);
        // Guards against the "nothing found" row, which would also satisfy the count above.
        EXPECT_NE(p.palette.list()->item(0)->flags(), Qt::NoItemFlags) << "listed";
        p.press(Qt::Key_Return);
        EXPECT_EQ(p.palette.isVisible(), !c.runs);
        EXPECT_EQ(p.executed.size(), c.runs ? 1 : 0);
        // A query that is plainly answered has already run its entry and closed the palette, so
        // the arrow steps apply only to the others.
        if (c.runs) continue;
        EXPECT_EQ(p.palette.list()->currentRow(), -1) << "no row looks chosen";
        p.press(Qt::Key_Down);
        p.press(Qt::Key_Return);
        EXPECT_EQ(p.executed.size(), 1) << "an entry chosen with the arrows runs";
    }
}

}  // namespace
}  // namespace qor::ui
