// An undo from the top bar while a field of the property panel keeps the focus: the field shows the
// value back in force and leaving it sends nothing, so the step stays ready to be redone.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include "ui/kit/value_field.h"
#include "ui/properties/property_panel.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

class WindowUndoFieldTest : public WindowTest {
protected:
    ValueField* thickness() const
    {
        for (ValueField* f : window->inspector->page->findChildren<ValueField*>())
            if (f->argName == "thickness") return f;
        return nullptr;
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
    make();
    openRoom();
    window->activateWindow();
    const std::string room = session.project.rooms.at(0).id;
    window->workspace->select({3, room, "", "", 0});
    processPending();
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

}  // namespace
}  // namespace qor::ui::testing
