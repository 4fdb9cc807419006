// The key hint card: opacity clamped and hiding, repaints only on a visible alpha step, layout from
// the rows, and mouse input passing through.

#include <QPaintEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/event_wait.h"
#include "ui/view3d/key_card.h"

using namespace qor::viewport;
using qor::ui::testing::spin;

namespace {

// Each row pairs a key with its action. The array reaches showKeys without its length, so the row
// count passed beside it must match: 1 here, 2 for kLong.
const char* const kShort[][2] = {{"W", "вперёд"}};
const char* const kLong[][2] = {{"Колесо", "скорость ходьбы"}, {"ПКМ", "осмотреться"}};

// Counts the paint events of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counting only observes: returning false lets the event go on to the card, which still
        // paints itself.
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

TEST(KeyCard, OpacityIsClampedAndZeroHides)
{
    QWidget parent;
    parent.resize(400, 300);
    KeyCard card(&parent);
    parent.show();
    // Qt shows a parent's children with it unless they were explicitly hidden, so this holds only
    // if the card hides itself when made.
    EXPECT_TRUE(card.isHidden());
    card.showKeys(QStringLiteral("Орбита"), kShort, 1, 1.3);
    EXPECT_TRUE(card.isVisible());
    EXPECT_DOUBLE_EQ(card.opacity(), 1.0);
    card.showKeys(QStringLiteral("Орбита"), kShort, 1, -0.2);
    EXPECT_TRUE(card.isHidden());
    // No rows, or a null table, hides the card even at full opacity.
    card.showKeys(QStringLiteral("Орбита"), kShort, 0, 1.0);
    EXPECT_TRUE(card.isHidden());
    card.showKeys(QStringLiteral("Орбита"), nullptr, 1, 1.0);
    EXPECT_TRUE(card.isHidden());
    EXPECT_TRUE(card.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(KeyCard, RepaintsOnlyOnAVisibleAlphaStep)
{
    QWidget parent;
    parent.resize(400, 300);
    KeyCard card(&parent);
    parent.show();
    card.showKeys(QStringLiteral("Орбита"), kShort, 1, 0.5);
    // Lets the first paint happen before the counter is installed, or it would be counted below.
    spin(50);
    PaintCounter counter;
    card.installEventFilter(&counter);
    // On a 0 to 255 alpha scale, 0.5 gives 127.5 and 0.503 gives 128.3, both rounding to 128,
    // while 0.504 gives 128.5, which rounds to 129.
    card.showKeys(QStringLiteral("Орбита"), kShort, 1, 0.503);
    spin(50);
    EXPECT_EQ(counter.paints, 0);
    card.showKeys(QStringLiteral("Орбита"), kShort, 1, 0.504);
    spin(50);
    EXPECT_EQ(counter.paints, 1);
}

TEST(KeyCard, LaysItselfOutFromTheRows)
{
    QWidget parent;
    parent.resize(600, 300);
    KeyCard card(&parent);
    card.showKeys(QStringLiteral("Орбита"), kShort, 1, 1.0);
    EXPECT_EQ(card.geometry().topLeft(), QPoint(16, 16));
    // One row of 22 pixels plus a fixed 40 makes 62; two rows make 84. The parent is never shown,
    // so showKeys itself must set the geometry.
    EXPECT_EQ(card.height(), 22 + 40);
    const int shortWidth = card.width();
    card.showKeys(QStringLiteral("Орбита"), kLong, 2, 1.0);
    EXPECT_EQ(card.height(), 2 * 22 + 40);
    EXPECT_GT(card.width(), shortWidth);
    // A title wider than the columns does not widen the card.
    const int width = card.width();
    card.showKeys(QStringLiteral("Очень длинный заголовок карточки клавиш прогулки"), kLong, 2, 1.0);
    EXPECT_EQ(card.width(), width);
}
