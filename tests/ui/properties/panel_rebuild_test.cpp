// A rebuild of the panel never commits what the user has not finished: typing in a field goes on
// in the new page with its text and cursor, and a menu opened from the page outlives a rebuild
// that retires the page while the menu is open.
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "panel_fixture.h"

namespace qor::ui::testing {
namespace {

class PanelRebuildTest : public InspectorTest {
protected:
    /// Each character as a key press and release on the widget with the focus.
    static void typeKeys(const QString& text)
    {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            const int code = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown;
            QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &down);
            QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &up);
        }
    }
    static void pressKey(int code)
    {
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
    }
    QPushButton* pageButton(const QString& text) const
    {
        for (QPushButton* b : panel->page->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
};

TEST_F(PanelRebuildTest, TypingGoesOnThroughARebuildAndCommitsOnceWhole)
{
    open();
    panel->activateWindow();
    ws.select({3, roomId(0), "", "", 0});
    settle();
    ValueField* field = argField("thickness");
    ASSERT_NE(field, nullptr);
    field->editor()->setFocus();
    field->editor()->selectAll();
    typeKeys("1");
    scripts.clear();
    // Two rebuilds in a row while the user types (a refine delivery, then a theme change).
    for (int i = 0; i < 2; ++i) {
        Q_EMIT ws.documentChanged();
        settle();
    }
    EXPECT_TRUE(scripts.empty()) << callsJson().dump();
    ValueField* again = argField("thickness");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), "1");
    EXPECT_EQ(again->editor()->cursorPosition(), 1);
    EXPECT_TRUE(again->editor()->hasFocus());
    typeKeys("20");
    pressKey(Qt::Key_Return);
    ASSERT_EQ(scripts.size(), 1u) << callsJson().dump();
    EXPECT_EQ(scripts[0].calls.at(0).tool, "room.setWall");
    EXPECT_EQ(scripts[0].calls.at(0).params.at("thickness"), "120");
    EXPECT_NEAR(session.project.rooms[0].wallThicknessAt(0), 120, 1e-9);
}

TEST_F(PanelRebuildTest, TypingIsNotCarriedToTheSameFieldOfAnotherPick)
{
    session.project.rooms[0].wallThickness = {100, 250, 100, 100};
    open();
    panel->activateWindow();
    ws.select({3, roomId(0), "", "", 0});
    settle();
    ValueField* field = argField("thickness");
    ASSERT_NE(field, nullptr);
    field->editor()->setFocus();
    field->editor()->selectAll();
    typeKeys("1");
    scripts.clear();
    ws.select({3, roomId(0), "", "", 1});  // another wall picked while the field still has the focus
    settle();
    EXPECT_TRUE(scripts.empty()) << callsJson().dump();
    ValueField* other = argField("thickness");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->text(), "250");
    EXPECT_FALSE(other->editor()->isModified());
    EXPECT_DOUBLE_EQ(session.project.rooms[0].wallThicknessAt(0), 100);
}

TEST_F(PanelRebuildTest, AFieldWithoutAnEditTakesTheNewValueOnARebuild)
{
    open();
    panel->activateWindow();
    ws.select({3, roomId(0), "", "", 0});
    settle();
    argField("thickness")->editor()->setFocus();
    const double thickness = session.project.rooms[0].wallThicknessAt(0);
    session.project.rooms[0].wallThickness = {thickness + 50};
    Q_EMIT ws.documentChanged();
    settle();
    EXPECT_TRUE(scripts.empty());
    ValueField* again = argField("thickness");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), QString::number(thickness + 50));
    EXPECT_FALSE(again->editor()->isModified());
}

TEST_F(PanelRebuildTest, TheAddMenuOutlivesARebuildWhileItIsOpen)
{
    open();
    ws.select({2, roomId(0), "wall:1", "", -1});
    settle();
    QPushButton* add = pageButton("Добавить на стену");
    ASSERT_NE(add, nullptr);
    const std::size_t items = session.project.rooms[0].wallItems.size();
    bool answered = false;
    QTimer::singleShot(0, [this, &answered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return ADD_FAILURE() << "no menu";
        panel->rebuild();  // as a refine delivery or a theme change would, with the menu open
        // The next turns of the menu's loop run the deletions the rebuild left behind.
        QTimer::singleShot(0, [&answered] {
            QTimer::singleShot(0, [&answered] {
                auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!open) return ADD_FAILURE() << "the menu went with the page";
                for (QAction* a : open->actions())
                    if (a->text() == "Розетка") a->trigger();
                open->close();
                answered = true;
            });
        });
    });
    add->click();
    settle();
    EXPECT_TRUE(answered);
    ASSERT_EQ(session.project.rooms[0].wallItems.size(), items + 1);
    EXPECT_EQ(session.project.rooms[0].wallItems.back().wall, 1);
}

// The pages the panel had built when its window got each repaint request.
struct RepaintPages : QObject {
    PageCounter& counter;
    std::vector<int> pages;
    explicit RepaintPages(PageCounter& watched) : counter(watched) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) pages.push_back(counter.pages);
        return false;
    }
};

TEST_F(PanelRebuildTest, AThemeSwitchBuildsThePageAnewAfterTheWindowsRepaintInTheNewTheme)
{
    open();
    ws.select({2, roomId(0), "floor", "", -1});
    settle();
    rebuilds();
    RepaintPages repaints(counter);
    panel->installEventFilter(&repaints);
    Theme::instance().apply(2);
    EXPECT_EQ(counter.pages, 0) << "the switch itself builds nothing";
    settle();
    panel->removeEventFilter(&repaints);
    EXPECT_EQ(rebuilds(), 1);
    ASSERT_FALSE(repaints.pages.empty());
    EXPECT_EQ(repaints.pages.front(), 0) << "the repaint in the new theme comes before the new page";
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
