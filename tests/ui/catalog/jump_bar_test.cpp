/*
 * Checks how the jump bar lays out its chips, folds those that do not fit into a menu and reports
 * clicks. The tests build a Bar, which measures the chips with the bar's own font, set a width in
 * terms of those measurements, and probe the widget with hitTest or with mouse events sent
 * straight to it. Activated sections come back through onJump into a list that the test compares.
 */
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "ui/catalog/jump_bar.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

/// A bar with sections "A", "BB", "CCC", "DDDD" and the width of each chip and of "Ещё ▾".
struct Bar {
    JumpBar bar{nullptr};
    std::vector<int> jumps;
    std::vector<int> w;
    int more = 0;

    Bar()
    {
        // The theme comes first, so that the widths below are measured with it in force. Measuring
        // keeps the tests independent of the installed font.
        Theme::instance().apply(1);
        std::vector<JumpBar::Section> sections;
        for (const char* label : {"A", "BB", "CCC", "DDDD"}) sections.push_back({label, QString("tip ") + label});
        bar.setSections(std::move(sections));
        bar.onJump = [this](int index) { jumps.push_back(index); };
        const QFontMetrics m(bar.font());
        for (const char* label : {"A", "BB", "CCC", "DDDD"}) w.push_back(m.horizontalAdvance(label) + 16);
        more = m.horizontalAdvance("Ещё ▾") + 16;
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // sendEvent delivers the event before it returns and does not take ownership, so a stack
        // event will do.
        QMouseEvent e(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(&bar, &e);
    }
    void move(QPoint at)
    {
        QMouseEvent e(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &e);
    }
};

TEST(JumpBar, OverflowChipTakesThePlaceOfTheFirstChipThatDoesNotFit)
{
    Bar b;
    // Four chips have three gaps of 4 between them, hence 12.
    const int all = b.w[0] + b.w[1] + b.w[2] + b.w[3] + 12;
    struct Case { int width; int overflowAt; };  // overflowAt: x of "Ещё ▾", -1 when all fit
    // The fourth case is one pixel short of A, gap, BB, gap and the overflow chip, so BB gives way
    // and the overflow chip starts at w[0] + 4.
    for (const Case c : {Case{all, -1},
                         Case{all - 1, b.w[0] + b.w[1] + b.w[2] + 12},  // the last chip alone no longer fits
                         Case{b.w[0] + 4 + b.more - 1, 0},              // chip A would leave no room
                         Case{b.w[0] + 4 + b.more + b.w[1] + 3, b.w[0] + 4},
                         Case{b.more + 2, 0}}) {
        b.bar.resize(c.width, 24);
        const int x = c.overflowAt < 0 ? all - 1 : c.overflowAt + 1;
        // hitTest answers 3 for the last chip and -2 for the overflow chip. The probe is the last
        // pixel of the former or one pixel into the latter.
        EXPECT_EQ(b.bar.hitTest(QPoint(x, 12)), c.overflowAt < 0 ? 3 : -2) << c.width;
    }
    EXPECT_EQ(b.bar.sizeHint(), QSize(0, 24));
    EXPECT_EQ(b.bar.minimumSizeHint(), QSize(0, 24));
}

TEST(JumpBar, ChipClicksWithAnyButtonActivateAndBesideDoNothing)
{
    Bar b;
    b.bar.resize(1000, 24);
    b.press(QPoint(b.w[0] + 4 + 2, 12), Qt::RightButton);
    b.press(QPoint(999, 12));
    b.press(QPoint(1, 12), Qt::MiddleButton);
    EXPECT_EQ(b.jumps, (std::vector<int>{1, 0}));
}

TEST(JumpBar, MenuPickActivatesAHiddenSection)
{
    Bar b;
    b.bar.resize(b.w[0] + 4 + b.more - 1, 24);
    b.bar.show();
    std::vector<QString> entries;
    whenMenuShown([&](QMenu& menu) {
        for (QAction* a : menu.actions()) entries.push_back(a->text() + "|" + a->toolTip());
        menu.actions().at(1)->trigger();
        menu.close();
    });
    b.press(QPoint(1, 12));  // every section is in the menu
    EXPECT_EQ(entries, (std::vector<QString>{"A|tip A", "BB|tip BB", "CCC|tip CCC", "DDDD|tip DDDD"}));
    EXPECT_EQ(b.jumps, std::vector<int>{1});
    // The overflow chip now looks active.
    const QImage shot = b.bar.grab().toImage();
    // The grabbed image is in device pixels, so the logical point (3, 12) is scaled by its ratio.
    EXPECT_EQ(shot.pixelColor(3 * shot.devicePixelRatio(), 12 * shot.devicePixelRatio()),
              Theme::instance().palette().secondary);
}

TEST(JumpBar, HoverTooltipsAndLeave)
{
    Bar b;
    b.bar.setSections({{"A", "tip A"}, {"BB", "tip BB"}});  // both fit: B is last
    b.bar.resize(b.w[0] + 4 + b.w[1] + 4 + b.more, 24);
    b.move(QPoint(1, 12));
    EXPECT_EQ(b.bar.toolTip(), "tip A");
    b.bar.setSections({{"A", "tip A"}, {"BB", "tip BB"}, {"CCC", "tip CCC"}, {"DDDD", "tip DDDD"}});
    // The width has room for exactly A, BB and the overflow chip, whose left edge is at w[0] + 4 +
    // w[1] + 4.
    b.move(QPoint(b.w[0] + 4 + b.w[1] + 4 + 2, 12));
    EXPECT_EQ(b.bar.toolTip(), "Остальные разделы");
    b.bar.resize(1000, 24);
    b.move(QPoint(999, 12));
    EXPECT_EQ(b.bar.toolTip(), "");
    EXPECT_EQ(b.bar.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace qor::ui
