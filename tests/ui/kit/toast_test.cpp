/*
 * Checks a toast laid over a parent widget: its place in the bottom right corner, the cut of a
 * long text, its one-shot action and the widgets it must stay clear of. The geometry is read back
 * with no event loop turn in between, so the toast has to place itself at once on a message, an
 * inset change, a parent resize and the hiding of a widget it avoids.
 */
#include "ui/kit/toast.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"

namespace qor::ui {
namespace {

using Toasts = LightThemeTest;

TEST_F(Toasts, SitsBottomRightAndFollowsTheParent)
{
    QWidget parent;
    parent.resize(800, 600);
    Toast toast(&parent);
    parent.show();
    toast.showMessage("Отменено: Стена", "", {});
    EXPECT_TRUE(toast.actionButton()->isHidden());
    EXPECT_EQ(toast.currentText(), "Отменено: Стена");
    // QRect::right() is left + width - 1, so the + 1 gives the true edge: 784 in a parent 800
    // wide.
    EXPECT_EQ(toast.geometry().right() + 1, 800 - 16);
    EXPECT_EQ(toast.geometry().bottom() + 1, 600 - 16);
    toast.setInsets(100, 340);
    EXPECT_EQ(toast.geometry().right() + 1, 800 - 16 - 340);
    parent.resize(1000, 700);
    EXPECT_EQ(toast.geometry().right() + 1, 1000 - 16 - 340);
    EXPECT_EQ(toast.geometry().bottom() + 1, 700 - 16);
}

// A text longer than the room between the side panels is cut at its end: the toast stays inside
// the room with its start, which says what happened, and its button whole.
TEST_F(Toasts, ALongTextIsCutAtItsEndWithinTheRoomLeft)
{
    QWidget parent;
    parent.resize(800, 600);
    Toast toast(&parent);
    parent.show();
    toast.setInsets(100, 200);
    const QString text = "Отменено: " + QString("Переименовать помещение ").repeated(20);
    toast.showMessage(text, "Вернуть", [] {});
    EXPECT_EQ(toast.currentText(), text);
    EXPECT_TRUE(toast.shownText().startsWith("Отменено: Переименовать"));
    EXPECT_TRUE(toast.shownText().endsWith(QChar(0x2026)));
    EXPECT_GE(toast.geometry().left(), 100 + 16);
    EXPECT_EQ(toast.geometry().right() + 1, 800 - 16 - 200);
    // The button's geometry is relative to the toast, so it is moved by the toast's position
    // before the two are compared in the parent's coordinates.
    EXPECT_TRUE(toast.geometry().contains(toast.actionButton()->geometry().translated(toast.pos())));
    parent.resize(1400, 600);
    EXPECT_GE(toast.geometry().left(), 100 + 16);
    EXPECT_GT(toast.shownText().size(), 40) << "a wider parent shows more of the text";
}

TEST_F(Toasts, ActionRunsOnceAndHidesTheToast)
{
    QWidget parent;
    parent.resize(800, 600);
    Toast toast(&parent);
    parent.show();
    int runs = 0;
    toast.showMessage("Отменено", "Вернуть", [&] { ++runs; });
    EXPECT_FALSE(toast.actionButton()->isHidden());
    toast.actionButton()->click();
    // click() works on a hidden button too, so this second click shows that the action itself was
    // dropped after its first run.
    toast.actionButton()->click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(toast.isVisible());
    EXPECT_EQ(toast.currentText(), "");
    // A replaced action is dropped without being called.
    toast.showMessage("Первое", "Вернуть", [&] { runs += 10; });
    toast.showMessage("Второе", "Вернуть", [&] { runs += 100; });
    toast.actionButton()->click();
    // 1 from the first action plus 100 from the second message; the replaced action would have
    // added 10.
    EXPECT_EQ(runs, 101);
}

TEST_F(Toasts, ClimbsAboveStackedKeptClearWidgetsAndSkipsHiddenOrGoneOnes)
{
    QWidget parent;
    parent.resize(800, 600);
    auto* lower = new QWidget(&parent);
    lower->setGeometry(500, 540, 300, 50);
    auto* upper = new QWidget(&parent);
    upper->setGeometry(500, 470, 300, 60);
    auto* gone = new QWidget(&parent);
    gone->setGeometry(0, 0, 800, 600);
    Toast toast(&parent);
    toast.keepClearOf(nullptr);
    toast.keepClearOf(gone);
    toast.keepClearOf(upper);
    // The upper widget is registered first on purpose. Clearing only the lower one puts the
    // toast's bottom at 532, still over the upper one at 470 to 529, so it must climb again
    // whatever the order of registration.
    toast.keepClearOf(lower);
    delete gone;
    parent.show();
    toast.showMessage("Сохранено", "", {});
    EXPECT_EQ(toast.geometry().bottom(), upper->geometry().top() - 8);
    upper->hide();
    EXPECT_EQ(toast.geometry().bottom(), lower->geometry().top() - 8);
    lower->hide();
    EXPECT_EQ(toast.geometry().bottom() + 1, 600 - 16);
}

}  // namespace
}  // namespace qor::ui
