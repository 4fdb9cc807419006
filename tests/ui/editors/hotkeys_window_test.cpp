#include "ui/editors/hotkeys_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

ShortcutRow row(const char* keys, const char* text, const char* group = "Правка")
{
    return {keys, text, group, ""};
}

/// The texts of the labels the window shows, in the order they were made, once deferred deletions ran.
std::vector<std::string> labelTexts(HotkeysWindow& window)
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::string> texts;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window)) texts.push_back(label->text().toStdString());
    return texts;
}

bool shows(HotkeysWindow& window, const std::string& text)
{
    const std::vector<std::string> texts = labelTexts(window);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// One action's several keys join in one row separated by two blanks, a key already listed adds
// nothing, and keys that only contain another row's keys (R in Ctrl+R, + in Ctrl++) are kept.
TEST(ShortcutMerge, JoinsKeysOfOneActionAndComparesWholeKeys)
{
    const std::vector<ShortcutRow> merged = mergeShortcutRows({
        row("Ctrl+Y", "Повторить"), row("Ctrl+Shift+Z", "Повторить"), row("Ctrl+Y", "Повторить"),
        row("Ctrl+R", "Отразить"), row("R", "Отразить"), row("Ctrl++", "Крупнее"), row("+", "Крупнее"),
        row("Ctrl+C", "Копировать", "Правка"), row("Ctrl+C", "Копировать", "Изделия"), row("", "Без клавиш"),
    });
    ASSERT_EQ(merged.size(), 5u);
    EXPECT_EQ(merged[0].keys, "Ctrl+Y  Ctrl+Shift+Z");
    EXPECT_EQ(merged[1].keys, "Ctrl+R  R");
    EXPECT_EQ(merged[2].keys, "Ctrl++  +");
    EXPECT_EQ(merged[3].group, "Правка");
    EXPECT_EQ(merged[4].group, "Изделия") << "the same text in another group stays its own row";
}

TEST(ShortcutMerge, GroupOrderAndColumns)
{
    EXPECT_EQ(shortcutGroupIndex("Файл"), 0);
    EXPECT_EQ(shortcutGroupIndex("3D"), 8);
    EXPECT_EQ(shortcutGroupIndex("Справка"), 11);
    EXPECT_EQ(shortcutGroupIndex("файл"), 99) << "compared exactly";
    // Sizes 10, 4, 4, 6: half is 12; the sums before them are 0, 10, 14 and 18.
    EXPECT_EQ(shortcutColumns({10, 4, 4, 6}), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(shortcutColumns({3}), (std::vector<int>{0}));
}

TEST(ShortcutTables, AreBuiltOnceInTheirOrder)
{
    const std::vector<ShortcutRow>& plan = planShortcutRows();
    EXPECT_EQ(&plan, &planShortcutRows());
    ASSERT_EQ(plan.size(), 30u);
    EXPECT_EQ(plan[0].keys, "Пробел");
    EXPECT_EQ(plan[0].context, "canvas");
    EXPECT_EQ(plan[7].context, "");
    EXPECT_EQ(plan[29].text, "Дверь: открывание в другую сторону");
    EXPECT_EQ(plan[29].context, "door");
    EXPECT_EQ(std::count_if(plan.begin(), plan.end(), [](const ShortcutRow& r) { return r.keys == "Alt+Стрелки"; }), 2);
    const std::vector<ShortcutRow>& view = viewShortcutRows();
    ASSERT_EQ(view.size(), 14u);
    for (const ShortcutRow& r : view) {
        EXPECT_EQ(r.group, "3D");
        EXPECT_EQ(r.context, "3d");
    }
    EXPECT_EQ(view.back().keys, "G");
}

class HotkeysWindowTest : public ::testing::Test {
protected:
    HotkeysWindow window{nullptr};
};

// The filter searches text and keys in any letter case, never the group; nothing found says so.
TEST_F(HotkeysWindowTest, SearchFiltersByTextOrKeys)
{
    window.setShortcuts({row("Ctrl+R", "Изделие: отразить", "Изделия"), row("M", "Дверь: отразить петли", "Проёмы"),
                         row("Ctrl+S", "Сохранить", "Файл")});
    EXPECT_TRUE(shows(window, "Сохранить"));
    window.searchField()->setText(QStringLiteral("ctrl+r"));
    EXPECT_TRUE(shows(window, "Изделие: отразить"));
    EXPECT_FALSE(shows(window, "Сохранить"));
    window.searchField()->setText(QStringLiteral("Изделия"));
    EXPECT_FALSE(shows(window, "Изделие: отразить")) << "group titles are not searched";
    EXPECT_TRUE(shows(window, "Ничего не найдено"));
    window.searchField()->setText(QStringLiteral("  отразить "));
    EXPECT_TRUE(shows(window, "Дверь: отразить петли"));
    EXPECT_FALSE(shows(window, "Ничего не найдено"));
}

// Groups come in their fixed order; unknown titles after "Справка", in title order; the group
// caption precedes its rows, and a row without keys never shows.
TEST_F(HotkeysWindowTest, GroupsInOrderUnknownOnesLast)
{
    window.setShortcuts({row("F1", "Справка по клавишам", "Справка"), row("X", "Ещё", "Яблоко"),
                         row("Y", "Другое", "Арбуз"), row("Ctrl+S", "Сохранить", "Файл"), row("", "Пусто", "Файл")});
    const std::vector<std::string> texts = labelTexts(window);
    auto at = [&texts](const char* text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
    EXPECT_LT(at("Файл"), at("Справка"));
    EXPECT_LT(at("Справка"), at("Арбуз"));
    EXPECT_LT(at("Арбуз"), at("Яблоко"));
    EXPECT_LT(at("Файл"), at("Сохранить"));
    EXPECT_EQ(at("Пусто"), static_cast<std::ptrdiff_t>(texts.size()));
}

TEST_F(HotkeysWindowTest, EscapeHidesAndTheSearchStays)
{
    window.show();
    window.searchField()->setText(QStringLiteral("ctrl"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    EXPECT_FALSE(window.isVisible());
    window.setShortcuts({row("Ctrl+S", "Сохранить", "Файл"), row("Del", "Удалить", "Правка")});
    EXPECT_EQ(window.searchField()->text(), "ctrl");
    EXPECT_TRUE(shows(window, "Сохранить"));
    EXPECT_FALSE(shows(window, "Удалить"));
}

}  // namespace
}  // namespace qor::ui
