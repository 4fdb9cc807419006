// What the canvas commits is what the user meant: a drag brought back to where it began commits
// nothing, a second button during a drag cancels it with its preview, typed sizes with units stay
// away from the window's one-letter shortcuts, and a light takes its place in the stacked items.
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class DragIntentTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        openFurnished();
    }
    /// A press of `button` while the buttons already held stay down.
    void pressWith(geom::Vec2 mm, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(QEvent::MouseButtonPress, at(mm), view->mapToGlobal(at(mm)), button, held | button, {});
        QApplication::sendEvent(view, &e);
    }
    void releaseWith(geom::Vec2 mm, Qt::MouseButton button, Qt::MouseButtons stillHeld)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, at(mm), view->mapToGlobal(at(mm)), button, stillHeld, {});
        QApplication::sendEvent(view, &e);
    }
    /// A drag from the handle out to `away`, each step previewed, and back to the handle.
    void dragAwayAndBack(geom::Vec2 handle, geom::Vec2 away)
    {
        press(handle);
        move((handle + away) * 0.5);
        QApplication::processEvents();
        move(away);
        QApplication::processEvents();
        ASSERT_TRUE(view->previewProject.has_value());
        ASSERT_FALSE(view->dragScript.calls.empty());
        move(handle);
        QApplication::processEvents();
        release(handle);
    }
    /// Whether the view keeps the key with this text from the window's shortcuts.
    bool claimed(const QString& text)
    {
        const int code = text[0].isDigit() ? Qt::Key_0 + text[0].digitValue() : Qt::Key_unknown;
        QKeyEvent e(QEvent::ShortcutOverride, code, Qt::NoModifier, text);
        QApplication::sendEvent(view, &e);
        return e.isAccepted();
    }
    /// Types the text as a user would: each key is first offered to the window's shortcuts.
    bool typeClaimed(const QString& text)
    {
        bool all = true;
        for (QChar c : text) {
            all = claimed(QString(c)) && all;
            key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, true, false, QString(c));
        }
        return all;
    }
};

TEST_F(DragIntentTest, AHandleDraggedAwayAndBackCommitsNothing)
{
    struct Case {
        const char* what;
        desktop::Selection pick;
        geom::Vec2 handle, away;
    };
    const Case cases[] = {
        {"cabinet width", {5, "bath", "", "o1", -1}, {1550, 1000}, {1700, 1000}},
        {"shower zone side", {6, "bath", "", "S", -1}, {900, 2550}, {600, 2550}},
        {"shower drain", {6, "bath", "", "S", -1}, {450, 2550}, {600, 2350}},
        {"block corner", {7, "bath", "", "B1", -1}, {250, 1500}, {400, 1700}},
    };
    const model::Project before = session.project;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ws.select(c.pick);
        view->rebuildGeometry();
        const std::size_t steps = undoSteps();
        dragAwayAndBack(c.handle, c.away);
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_FALSE(view->previewProject.has_value());
        EXPECT_TRUE(view->dragScript.calls.empty());
    }
    EXPECT_EQ(session.project.rooms[0].objects, before.rooms[0].objects);
    EXPECT_EQ(session.project.rooms[0].showerZones, before.rooms[0].showerZones);
    EXPECT_EQ(session.project.rooms[0].solids, before.rooms[0].solids);
}

TEST_F(DragIntentTest, ASecondButtonCancelsTheDragAndItsPreview)
{
    for (Qt::MouseButton second : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(second == Qt::RightButton ? "right" : "middle");
        const geom::Vec2 from = cabinetCentre();
        const geom::Vec2 to = from + geom::Vec2{300, 0};
        const std::array<double, 3> pos = cabinet().pos;
        const std::size_t steps = undoSteps();
        ws.select({});
        press(from);
        move(from + geom::Vec2{150, 0});
        QApplication::processEvents();
        move(to);
        QApplication::processEvents();
        ASSERT_TRUE(view->previewProject.has_value());
        pressWith(to, second, Qt::LeftButton);
        EXPECT_EQ(view->dragKind, PlanView::None);
        EXPECT_FALSE(view->previewProject.has_value());
        // What the canvas picks and draws is the project again: the cabinet is where it stands.
        EXPECT_EQ(view->pickAt(at(from)).itemId, "o1");
        move(to + geom::Vec2{100, 0}, Qt::LeftButton | second);
        QApplication::processEvents();
        releaseWith(to, second, Qt::LeftButton);
        releaseWith(to, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(cabinet().pos, pos);
        EXPECT_FALSE(view->previewProject.has_value());
        EXPECT_EQ(view->dragKind, PlanView::None);
    }
}

TEST_F(DragIntentTest, TypedBoxSizesWithUnitsStayAwayFromTheWindowShortcuts)
{
    ws.setTool(Tool::Box);
    EXPECT_FALSE(claimed(QStringLiteral("c")));  // nothing drawn yet: the letter is the window's
    move({500, 500}, Qt::NoButton);
    press({500, 500});
    release({500, 500});
    ASSERT_EQ(view->blockDraft.points.size(), 1u);
    for (const char* typed : {"45cm", "4,5dm", "45см", "4,5дм", "1,2м;30 mm"}) {
        const QString text = QString::fromUtf8(typed);
        SCOPED_TRACE(typed);
        EXPECT_TRUE(typeClaimed(text));
        EXPECT_EQ(view->typedEntry, text);
        EXPECT_EQ(ws.tool, Tool::Box);
        EXPECT_EQ(view->blockDraft.points.size(), 1u);
        key(Qt::Key_Escape);
        EXPECT_TRUE(view->typedEntry.isEmpty());
    }
}

TEST_F(DragIntentTest, TypedLightDistancesWithUnitsStayAwayFromTheWindowShortcuts)
{
    ws.setTool(Tool::Light);
    EXPECT_FALSE(claimed(QStringLiteral("1")));  // no lamp to measure from yet
    move({600, 2500}, Qt::NoButton, Qt::AltModifier);
    press({600, 2500}, Qt::LeftButton, Qt::AltModifier);
    ASSERT_TRUE(view->lightReference().has_value());
    EXPECT_FALSE(claimed(QStringLiteral("м")));  // a letter cannot start a distance
    for (const char* typed : {"45см", "1,2 м", "45cm"}) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromUtf8(typed);
        EXPECT_TRUE(typeClaimed(text));
        EXPECT_EQ(view->typedEntry, text);
        EXPECT_EQ(ws.tool, Tool::Light);
        key(Qt::Key_Escape);
    }
}

TEST_F(DragIntentTest, ALightOverOtherItemsIsPartOfTheStack)
{
    model::Light lamp;
    lamp.id = "lamp";
    lamp.x = cabinetCentre().x;
    lamp.y = cabinetCentre().y;
    session.project.rooms[0].lights.push_back(lamp);
    view->rebuildGeometry();
    const QPointF p = at(cabinetCentre());
    const PlanView::PickList list = view->itemsAt(p);
    ASSERT_GE(list.entries.size(), 3u);
    EXPECT_EQ(list.entries.front().selection, desktop::Selection({11, "bath", {}, "lamp", -1}));
    EXPECT_EQ(list.entries.front().name, "Светильник");
    EXPECT_EQ(list.entries[1].selection.itemId, "o1");
    auto clickAt = [this, p] {
        QMouseEvent down(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(view, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(view, &up);
    };
    clickAt();
    EXPECT_EQ(ws.selection, list.entries[0].selection);
    EXPECT_EQ(view->hoverCaption, QString::fromUtf8("Под курсором ещё %1: щёлкните снова или правой кнопкой")
                                      .arg(list.entries.size() - 1));
    for (std::size_t i = 1; i <= list.entries.size(); ++i) {
        clickAt();
        EXPECT_EQ(ws.selection, list.entries[i % list.entries.size()].selection) << i;
    }
    // The context press offers the light with the rest.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p.toPoint(), view->mapToGlobal(p.toPoint()));
    QApplication::sendEvent(view, &menu);
    ASSERT_FALSE(view->contextPickList.entries.empty());
    EXPECT_EQ(view->contextPickList.entries.front().selection.itemId, "lamp");
    EXPECT_EQ(undoSteps(), 0u);
}

}  // namespace
}  // namespace qor::ui::testing
