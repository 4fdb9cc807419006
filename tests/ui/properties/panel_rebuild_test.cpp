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

// A value typed and committed with Enter, the focus left in the field, then an undo from the top bar:
// the field shows the value back in force, and leaving it commits nothing, so the redo stays.
TEST_F(PanelRebuildTest, AnUndoIsNotPutBackByTheFieldThatKeepsTheFocus)
{
    open();
    panel->activateWindow();
    ws.select({3, roomId(0), "", "", 0});
    settle();
    const double before = session.project.rooms[0].wallThicknessAt(0);
    argField("thickness")->editor()->setFocus();
    argField("thickness")->editor()->selectAll();
    typeKeys("120,5");
    pressKey(Qt::Key_Return);
    settle();
    ASSERT_NEAR(session.project.rooms[0].wallThicknessAt(0), 120.5, 1e-9);
    ASSERT_TRUE(argField("thickness")->editor()->hasFocus());
    ws.undo();
    settle();
    EXPECT_NEAR(session.project.rooms[0].wallThicknessAt(0), before, 1e-9);
    ValueField* field = argField("thickness");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "100");
    EXPECT_TRUE(field->editor()->hasFocus());
    // A click elsewhere in the panel: the focus leaves the field.
    scripts.clear();
    field->editor()->clearFocus();
    settle();
    EXPECT_TRUE(scripts.empty()) << callsJson().dump();
    EXPECT_NEAR(session.project.rooms[0].wallThicknessAt(0), before, 1e-9);
    EXPECT_TRUE(session.history->canRedo());
    // Redo, then Enter again in the still focused field: nothing is sent twice.
    argField("thickness")->editor()->setFocus();
    ws.redo();
    settle();
    EXPECT_EQ(argField("thickness")->text(), "120,5");
    pressKey(Qt::Key_Return);
    settle();
    EXPECT_TRUE(scripts.empty()) << callsJson().dump();
}

// A model change from elsewhere refreshes a field the user has not typed in since, even with the
// focus in it; a field with typed text keeps it.
TEST_F(PanelRebuildTest, AChangeFromElsewhereRefreshesEveryFieldNotTypedIn)
{
    open();
    panel->activateWindow();
    ws.select({3, roomId(0), "", "", 0});
    settle();
    argField("thickness")->editor()->setFocus();
    argField("thickness")->editor()->selectAll();
    typeKeys("120");
    pressKey(Qt::Key_Return);
    settle();
    // A script run from elsewhere.
    ws.run(cmd::api::Call{"room.setWall", {{"room", roomId(0)}, {"wall", 0}, {"thickness", "150"}}}, QString(), true);
    settle();
    EXPECT_EQ(argField("thickness")->text(), "150");
    EXPECT_TRUE(argField("thickness")->editor()->hasFocus());
    // Typed but not committed: the text stays through a change from elsewhere.
    argField("thickness")->editor()->end(false);
    typeKeys("7");
    ws.run(cmd::api::Call{"room.setWall", {{"room", roomId(0)}, {"wall", 0}, {"thickness", "160"}}}, QString(), true);
    settle();
    EXPECT_EQ(argField("thickness")->text(), "1507");
}

// A refused value that the user leaves goes back to the value the wall keeps, unmarked, and its
// refusal goes with it: for a text the field refuses and one the tool refuses.
TEST_F(PanelRebuildTest, ARefusedValueLeftBehindShowsTheValueInForce)
{
    open();
    panel->activateWindow();
    ws.select({3, roomId(0), "", "", 0});
    settle();
    for (const char* typed : {"abc", "-100"}) {
        SCOPED_TRACE(typed);
        ValueField* field = argField("thickness");
        ASSERT_NE(field, nullptr);
        field->editor()->setFocus();
        field->editor()->selectAll();
        typeKeys(QString::fromUtf8(typed));
        pressKey(Qt::Key_Return);
        settle();
        ASSERT_TRUE(field->editor()->property("error").toBool());
        const QString refusal = field->messageLabel()->text();
        EXPECT_FALSE(refusal.isEmpty());
        // The focus goes to another field of the page.
        for (ValueField* other : panel->page->findChildren<ValueField*>())
            if (other != field && other->isVisible()) {
                other->editor()->setFocus();
                break;
            }
        settle();
        ASSERT_FALSE(field->editor()->hasFocus());
        EXPECT_NEAR(session.project.rooms[0].wallThicknessAt(0), 100, 1e-9);
        EXPECT_EQ(field->text(), "100");
        EXPECT_FALSE(field->editor()->property("error").toBool());
        EXPECT_FALSE(field->messageLabel()->isVisible() && field->messageLabel()->text() == refusal);
        field->editor()->setText("100");
        field->editor()->setModified(false);
    }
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
