// An undo from the top bar while a field of the property panel keeps the focus: the field shows the
// value back in force and leaving it sends nothing, so the step stays ready to be redone. The undo and
// redo keys in a field whose value was just taken are the window's; while a value is being typed,
// the field's own.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include "ui/kit/value_field.h"
#include "ui/properties/property_panel.h"
#include "ui/synthetic_input.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

class WindowUndoFieldTest : public WindowTest {
protected:
    ValueField* field(const char* arg) const
    {
        for (ValueField* f : window->inspector->page->findChildren<ValueField*>())
            if (f->argName == arg) return f;
        return nullptr;
    }
    ValueField* thickness() const { return field("thickness"); }
    /// A room open, its first wall's page shown, the window active.
    void openFirstWallsPage()
    {
        make();
        openRoom();
        window->activateWindow();
        window->workspace->select({3, session.project.rooms.at(0).id, "", "", 0});
        processPending();
    }
    /// Types the text as keys into the field that has the focus, its text selected first.
    static void typeOver(ValueField* into, const QString& text)
    {
        into->editor()->setFocus();
        into->editor()->selectAll();
        for (const QChar c : text) key(c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, QString(c));
    }
    /// A press and release of the left button at the middle of the widget, as a click gives them.
    static void click(QWidget* widget, QPoint at = QPoint(-1, -1))
    {
        const QPointF point = at.x() < 0 ? QPointF(widget->rect().center()) : QPointF(at);
        const QPointF global = widget->mapToGlobal(point);
        QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
};

TEST_F(WindowUndoFieldTest, AnUndoFromTheTopBarIsNotPutBackByTheFocusedField)
{
    openFirstWallsPage();
    ValueField* field = thickness();
    ASSERT_NE(field, nullptr);
    const double before = session.project.rooms[0].wallThicknessAt(0);
    field->editor()->setFocus();
    field->editor()->selectAll();
    for (const QChar c : QStringLiteral("120,5")) key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Comma, QString(c));
    key(Qt::Key_Return);
    processPending();
    ASSERT_NEAR(session.project.rooms[0].wallThicknessAt(0), 120.5, 1e-9);
    click(window->undoButton);
    processPending();
    EXPECT_NEAR(session.project.rooms[0].wallThicknessAt(0), before, 1e-9);
    ASSERT_NE(thickness(), nullptr);
    EXPECT_EQ(thickness()->text().toStdString(), "100");
    // A click on the panel's empty space below the rows.
    click(window->inspector->viewport(), QPoint(20, window->inspector->viewport()->height() - 10));
    processPending();
    EXPECT_NEAR(session.project.rooms[0].wallThicknessAt(0), before, 1e-9);
    EXPECT_TRUE(session.history->canRedo());
}

TEST_F(WindowUndoFieldTest, AnUndoOfAPlanWallIsNotPutBackByTheFocusedField)
{
    make();
    window->newProject(QStringLiteral("План"));
    window->workspace->reset();
    const cmd::api::ScriptResult added = window->workspace->run(
        cmd::api::Call{"wall.add", {{"points", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}}}, {"thickness", 100}}},
        QString(), true);
    ASSERT_TRUE(added.ok) << added.error.message;
    const std::string wall = session.project.floorPlan.walls.at(0).id;
    window->activateWindow();
    window->workspace->select({8, "", "", wall, -1});
    processPending();
    ValueField* field = thickness();
    ASSERT_NE(field, nullptr);
    field->editor()->setFocus();
    field->editor()->selectAll();
    for (const QChar c : QStringLiteral("120,5")) key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Comma, QString(c));
    key(Qt::Key_Return);
    processPending();
    ASSERT_NEAR(session.project.floorPlan.walls.at(0).thickness, 120.5, 1e-9);
    click(window->undoButton);
    processPending();
    EXPECT_NEAR(session.project.floorPlan.walls.at(0).thickness, 100, 1e-9);
    ASSERT_NE(thickness(), nullptr);
    EXPECT_EQ(thickness()->text().toStdString(), "100");
    click(window->inspector->viewport(), QPoint(20, window->inspector->viewport()->height() - 10));
    processPending();
    EXPECT_NEAR(session.project.floorPlan.walls.at(0).thickness, 100, 1e-9);
    EXPECT_TRUE(session.history->canRedo());
}

// The length of a room's wall typed and taken with Enter: Ctrl+Z with the field still holding the
// focus undoes it, and the redo keys redo it, as from the top bar. While a new length is being typed
// the keys undo the typing in the field and leave the project's history alone; once the field is back
// at the value in force, or Enter took the value in force typed again, the next Ctrl+Z is the
// window's again.
TEST_F(WindowUndoFieldTest, TheUndoKeysInAFieldWhoseValueWasTakenAreTheWindows)
{
    openFirstWallsPage();
    const auto length = [&] {
        const model::Room& r = session.project.rooms.at(0);
        return geom::distance(r.contour[0], r.contour[1]);
    };
    const double before = length();
    ASSERT_NE(field("length"), nullptr);
    typeOver(field("length"), QStringLiteral("2400"));
    key(Qt::Key_Return);
    processPending();
    ASSERT_NEAR(length(), 2400, 1e-6);
    ASSERT_NE(field("length"), nullptr);
    ASSERT_TRUE(field("length")->editor()->hasFocus()) << "the field keeps the focus after Enter";

    sendWindowKey(window.get(), Qt::Key_Z, Qt::ControlModifier);
    processPending();
    EXPECT_NEAR(length(), before, 1e-6) << "Ctrl+Z in the field undid the length just taken";
    ASSERT_NE(field("length"), nullptr);
    EXPECT_EQ(plainNumberOf(field("length")->text()), before);
    for (const QKeySequence& redo :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        SCOPED_TRACE(redo.toString().toStdString());
        ASSERT_TRUE(field("length")->editor()->hasFocus());
        sendWindowKey(window.get(), redo[0].key(), redo[0].keyboardModifiers());
        processPending();
        EXPECT_NEAR(length(), 2400, 1e-6) << "the redo keys in the field redid it";
        window->workspace->undo();
        processPending();
        ASSERT_NEAR(length(), before, 1e-6);
    }

    // Typing: the keys undo the typed text, not a step of the project.
    window->workspace->redo();
    processPending();
    ASSERT_NEAR(length(), 2400, 1e-6);
    ASSERT_NE(field("length"), nullptr);
    typeOver(field("length"), QStringLiteral("2600"));
    ASSERT_EQ(plainNumberOf(field("length")->text()), 2600);
    sendWindowKey(window.get(), Qt::Key_Z, Qt::ControlModifier);
    processPending();
    EXPECT_NEAR(length(), 2400, 1e-6) << "the typing was undone, not the length taken";
    EXPECT_FALSE(session.history->canRedo());
    ASSERT_NE(field("length"), nullptr);
    EXPECT_EQ(plainNumberOf(field("length")->text()), 2400) << "the typed text undone";
    sendWindowKey(window.get(), Qt::Key_Z, Qt::ControlModifier);
    processPending();
    EXPECT_NEAR(length(), before, 1e-6) << "the field at the value in force: the window's undo again";

    // The value in force typed again and Enter: nothing to send, and the edit is over all the same.
    window->workspace->redo();
    processPending();
    ASSERT_NE(field("length"), nullptr);
    const std::size_t steps = session.history->undoCount();
    typeOver(field("length"), field("length")->text());
    ASSERT_TRUE(field("length")->editor()->isModified());
    key(Qt::Key_Return);
    processPending();
    ASSERT_EQ(session.history->undoCount(), steps) << "nothing was sent";
    ASSERT_NEAR(length(), 2400, 1e-6);
    sendWindowKey(window.get(), Qt::Key_Z, Qt::ControlModifier);
    processPending();
    EXPECT_NEAR(length(), before, 1e-6) << "Ctrl+Z after Enter undid the length taken before";
}

}  // namespace
}  // namespace qor::ui::testing
