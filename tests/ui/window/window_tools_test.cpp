// The drawing-tool actions and their start, a niche tool left with Esc after the assistant's bar, the
// layout rotation keys, the underlay commands and the 3D seam grid key.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include "ui/plan/plan_view.h"
#include "fixtures/tiled_rooms.h"
#include "ui/kit/form_widgets.h"
#include "ui/workspace/assistant.h"
#include "ui/views/estimate_view.h"
#include "ui/qt_print.h"
#include "window_fixture.h"
#include "ui/synthetic_input.h"

namespace qor::ui::testing {
namespace {

// Types the text key by key as the window system delivers keys: the focus widget may claim a key in
// its shortcut override; a key it leaves goes to the window's action with that key, if any, and
// else to the focus widget.
void toolsTestType(MainWindow& w, const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const QKeySequence sequence{QString(c)};
        const int key = sequence[0].key();
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier, QString(c));
        override.ignore();
        QApplication::sendEvent(focus, &override);
        QAction* taker = nullptr;
        if (!override.isAccepted())
            for (QAction* action : w.findChildren<QAction*>())
                if (action->isEnabled() && action->shortcuts().contains(sequence)) taker = action;
        if (taker) {
            taker->trigger();
            continue;
        }
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focus, &event);
        }
    }
}

TEST_F(WindowTest, ToolActionsCarryTheirKeysInOneExclusiveGroup)
{
    MainWindow& w = make();
    const std::map<int, QString> keys = {{0, "V"},  {1, "W"}, {2, "D"},       {3, "O"}, {4, "B"},       {5, "C"},
                                         {6, "N"},  {7, "Shift+S"}, {8, "A"}, {10, "Shift+D"}, {11, "L"}};
    ASSERT_EQ(w.toolActions.size(), keys.size());
    for (const auto& [id, key] : keys) {
        QAction* action = w.toolAction(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action->shortcut().toString(), key);
        EXPECT_EQ(action->actionGroup(), w.toolGroup);
        EXPECT_EQ(action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    }
    EXPECT_EQ(w.toolAction(9), nullptr);
    EXPECT_TRUE(w.toolAction(0)->isChecked());
    EXPECT_EQ(w.doorToolAction, w.toolAction(2));
    EXPECT_EQ(w.showerToolAction, w.toolAction(7));
}

TEST_F(WindowTest, WithoutAProjectToolKeysChangeNothing)
{
    MainWindow& w = make();
    w.toolAction(4)->trigger();
    EXPECT_EQ(w.workspace->tool, 0);
}

TEST_F(WindowTest, TheWallToolIsRefusedInATemplateRoomAndTheOldToolStaysChecked)
{
    MainWindow& w = make();
    openRoom();
    w.toolAction(6)->trigger();
    ASSERT_EQ(w.workspace->tool, 6);
    w.toolAction(1)->trigger();
    EXPECT_EQ(w.workspace->tool, 6);
    EXPECT_TRUE(w.toolAction(6)->isChecked());
    EXPECT_FALSE(w.toolAction(1)->isChecked());
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("Помещение из шаблона задаётся размерами."));
}

TEST_F(WindowTest, ATriggeredToolBecomesTheWorkspaceToolWithThePlanFocused)
{
    MainWindow& w = make();
    openRoom();
    w.toolAction(10)->trigger();
    EXPECT_EQ(w.workspace->tool, 10);
    EXPECT_TRUE(w.toolAction(10)->isChecked());
    EXPECT_EQ(w.focusWidget(), w.planView);
}

// A left click at a point of the widget, as the window system delivers it: marked as coming from
// the user, so that the press gives the focus as the widget's policy says (a posted or sent click
// leaves the focus where it was).
void toolsTestClick(QWidget* target, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(target, &event);
    }
}

// A key given to the focus widget as the window system gives it: its shortcut override first.
void toolsTestKey(int key)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
    override.ignore();
    QSpontaneKeyEvent::setSpontaneous(&override);
    QApplication::instance()->notify(focus, &override);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(focus, &event);
    }
}

// The steps of a twin niche: a niche by a click inside wall 4, «Не сейчас» on the assistant's
// shelves proposal, Esc, which leaves the tool although the click on the bar came last, and a click
// on the niche, which picks rather than makes: the saved project holds one niche. The same click with
// the niche tool taken again is refused with the reason.
TEST_F(WindowTest, ANicheClickedAgainIsNotMadeTwice)
{
    MainWindow& w = make();
    openRoom();
    QApplication::processEvents();
    w.toolAction(6)->trigger();
    ASSERT_EQ(w.workspace->tool, 6);
    PlanView* plan = w.planView;
    const QPoint inside = plan->toScreen({60, 750}).toPoint();
    toolsTestClick(plan, inside);
    const auto niches = [this] { return session.project.rooms.at(0).niches; };
    ASSERT_EQ(niches().size(), 1u);
    EXPECT_EQ(niches()[0].wall, 3);
    ASSERT_TRUE(w.assistant->isShowing());
    QPushButton* later = nullptr;
    for (QPushButton* button : w.assistant->findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8("Не сейчас")) later = button;
    ASSERT_NE(later, nullptr);
    toolsTestClick(later, later->rect().center());
    EXPECT_FALSE(w.assistant->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), plan)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");

    toolsTestKey(Qt::Key_Escape);
    EXPECT_EQ(w.workspace->tool, 0);
    // On the niche, in the wall's thickness: the select tool picks, it makes nothing.
    toolsTestClick(plan, plan->toScreen({-40, 750}).toPoint());
    EXPECT_EQ(niches().size(), 1u);
    EXPECT_EQ(w.workspace->selection.kind, 3u);
    EXPECT_EQ(w.workspace->selection.index, 3);

    answer = file("одна ниша.qor");
    ASSERT_TRUE(w.saveProject(false));
    TempFolder other;
    desktop::Session reader{desktop::testSessionConfig(other)};
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(reader.openFile(answer.toStdString(), notices, error)) << error;
    EXPECT_EQ(reader.project.rooms.at(0).niches.size(), 1u);

    QString refusal;
    QObject::connect(w.workspace, &Workspace::message, [&refusal](const QString& text, int level) {
        if (level == 2) refusal = text;
    });
    w.toolAction(6)->trigger();
    toolsTestClick(plan, inside);
    EXPECT_EQ(niches().size(), 1u);
    EXPECT_TRUE(refusal.contains(QString::fromUtf8("Ниша и Ниша на стене 4 пересекаются — разведите их")))
        << refusal.toStdString();
}

// The room's floor laid at `angle`, with one region of angle `regionAngle`.
void layFloor(desktop::Session& session, double angle, double regionAngle)
{
    model::SurfaceFinish& floor = session.project.rooms.at(0).finishes["floor"];
    floor.params.angle = angle;
    model::Region region;
    region.id = "r1";
    region.polygon = {{100, 100}, {600, 100}, {600, 600}, {100, 600}};
    region.params.angle = regionAngle;
    floor.regions = {region};
}

desktop::Selection floorPick(const desktop::Session& session, const std::string& region)
{
    desktop::Selection pick;
    pick.kind = 2;
    pick.roomId = session.project.rooms.at(0).id;
    pick.surface = "floor";
    pick.itemId = region;
    return pick;
}

TEST_F(WindowTest, RotationKeysTurnTheFaceWithTheSignOfTheSum)
{
    struct Case {
        double angle;
        double step;
        double expected;
    };
    for (const Case& c : {Case{315, 90, 45}, Case{300, 90, 30}, Case{-90, 90, 0}, Case{-90, 45, -45},
                          Case{-30, 45, 15}, Case{350, 45, 35}}) {
        MainWindow& w = make();
        openRoom();
        layFloor(session, c.angle, 0);
        w.workspace->select(floorPick(session, ""));
        w.turnLayout(c.step);
        EXPECT_DOUBLE_EQ(session.project.rooms.at(0).finishes.at("floor").params.angle, c.expected)
            << c.angle << " + " << c.step;
    }
}

TEST_F(WindowTest, RotationKeysTurnTheSelectedRegionRatherThanTheFace)
{
    MainWindow& w = make();
    openRoom();
    layFloor(session, 10, 170);
    w.workspace->select(floorPick(session, "r1"));
    for (const MainWindow::ActionEntry& entry : w.registeredActions)
        if (entry.action->shortcut() == QKeySequence(QStringLiteral("Shift+R"))) entry.action->trigger();
    const model::SurfaceFinish& floor = session.project.rooms.at(0).finishes.at("floor");
    EXPECT_DOUBLE_EQ(floor.regions.at(0).params.angle, -145);
    EXPECT_DOUBLE_EQ(floor.params.angle, 10);
}

TEST_F(WindowTest, RotationWithoutALaidFaceOnlyHints)
{
    MainWindow& w = make();
    openRoom();
    w.workspace->setRoom(session.project.rooms.at(0).id);
    const std::size_t before = session.history->undoCount();
    w.turnLayout(90);
    EXPECT_EQ(w.statusLabel->fullText(), "Выберите пол или стену с плиткой — R поворачивает её раскладку");
    EXPECT_EQ(session.history->undoCount(), before);
}

TEST_F(WindowTest, UnderlayOpacityStepsRoundFromTheSecondEntry)
{
    const std::vector<double> expected = {0.7, 1.0, 0.25, 0.45, 0.7};
    for (double opacity : expected) EXPECT_DOUBLE_EQ(nextUnderlayOpacity(), opacity);
    // Back at the start for any later test in this process.
    for (int i = 0; i < 3; ++i) nextUnderlayOpacity();
}

TEST_F(WindowTest, CancellingTheUnderlayDialogChangesNothing)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(1);
    const int tab = w.currentTab();
    answer.clear();
    w.underlayAction->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Подложка — картинка плана");
    EXPECT_EQ(w.currentTab(), tab);
    EXPECT_EQ(w.workspace->tool, 0);
}

TEST_F(WindowTest, TheSeamGridKeyActsOnlyOnThe3DTab)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(0);
    w.seamGridAction->trigger();
    EXPECT_FALSE(w.seamGridAction->isChecked());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("view3d/seamGrid")));
}

// Digits and letters typed into an estimate cell's editor land in its field, whether the field or
// the popup around it holds the focus (the pointer passing over the popup and away leaves the focus
// on the popup): none of them switches the view or the drawing tool.
TEST_F(WindowTest, KeysTypedIntoAnEstimateCellEditorStayInItsField)
{
    MainWindow& w = make();
    openRoom();
    session.catalog = fixtures::colouredCatalog();
    ++session.catalogVersion;
    session.project.rooms = {fixtures::tiledRoom("r1", "Ванная")};
    ++session.documentVersion;
    w.workspace->reset();
    w.setTab(4);
    EstimateView& view = *w.estimateView;
    int row = -1;
    for (int r = 0; r < view.model->rowCount() && row < 0; ++r)
        if (const desktop::EstimateRow* found = view.rowAt(r); found && found->kind != 0 && !found->excluded) row = r;
    ASSERT_GE(row, 0);
    const int toolBefore = w.workspace->tool;
    QString typed;
    int tabWhileOpen = -1;
    int toolWhileOpen = -1;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        auto* edit = menu ? menu->findChild<QLineEdit*>() : nullptr;
        if (!edit) {
            if (menu) menu->close();
            return;
        }
        edit->setFocus();
        edit->clear();
        toolsTestType(w, "1W");
        menu->setFocus();
        toolsTestType(w, "2N5");
        typed = edit->text();
        tabWhileOpen = w.currentTab();
        toolWhileOpen = w.workspace->tool;
        menu->close();
    });
    const QRect cell = view.table->visualRect(view.model->index(row, 2));
    sendDoubleClick(view.table->viewport(), cell.center());
    EXPECT_EQ(typed, "1W2N5");
    EXPECT_EQ(tabWhileOpen, 4);
    EXPECT_EQ(toolWhileOpen, toolBefore);
    EXPECT_EQ(w.currentTab(), 4);
    EXPECT_EQ(w.workspace->tool, toolBefore);
}

}  // namespace
}  // namespace qor::ui::testing
