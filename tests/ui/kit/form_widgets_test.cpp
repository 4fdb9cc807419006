/*
 * Checks the small form widgets by sending them synthetic mouse and key events and reading back
 * signals, geometry and style properties. Events are delivered synchronously, so a count can be
 * read right after the call. The segmented control gets the closest look: its thumb must match the
 * checked button's geometry, slide only for a user's change, and follow the button when the
 * segments wrap into rows.
 */
#include "ui/kit/form_widgets.h"

#include <set>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"
#include "ui/kit/spring.h"

namespace qor::ui {
namespace {

using FormWidgets = LightThemeTest;

void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // A release reports the button that changed but no button as still held, as Qt does for real
    // input.
    QMouseEvent event(type, at, w.mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void key(QWidget& w, int code)
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

TEST_F(FormWidgets, ClickCardClicksOnlyForALeftPressReleasedInsideOrAKey)
{
    ClickCard card(false);
    card.resize(100, 60);
    EXPECT_EQ(card.property("card").toString(), "true");
    EXPECT_EQ(ClickCard(true).property("card").toString(), "flat");
    int clicks = 0;
    QObject::connect(&card, &ClickCard::clicked, [&] { ++clicks; });
    mouse(card, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    // x = 150 lies outside the card's width of 100, so the press is dropped without a click.
    mouse(card, QEvent::MouseButtonRelease, {150, 10}, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    mouse(card, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    mouse(card, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton);
    EXPECT_EQ(clicks, 0);
    // This also shows that the earlier right press left nothing armed for a left release to
    // complete.
    mouse(card, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);  // no press before it
    EXPECT_EQ(clicks, 0);
    mouse(card, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    mouse(card, QEvent::MouseButtonRelease, {12, 11}, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Space, Return and Enter add one click each and A adds none, so the count goes from 1 to 4.
    for (int code : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A}) key(card, code);
    EXPECT_EQ(clicks, 4);
}

TEST_F(FormWidgets, ElidedLabelCutsToItsWidthAndKeepsTheWholeTextAsTooltip)
{
    ElidedLabel label;
    const QString text = "Керамогранит матовый 600 × 1200";
    label.setFullText(text);
    label.resize(60, 20);
    // Qt holds back the resize event of a hidden widget until it is shown, so the text is cut to
    // 60 pixels only from here on.
    label.show();
    EXPECT_EQ(label.toolTip(), text);
    EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), 60);
    // The hint is measured from the whole text, not the cut one, so a layout with room to spare
    // can show it in full again.
    EXPECT_EQ(label.sizeHint().width(), label.fontMetrics().horizontalAdvance(text) + 2);
    EXPECT_EQ(label.minimumSizeHint().width(), 40);
    label.resize(400, 20);
    EXPECT_EQ(label.text(), text);
}

TEST_F(FormWidgets, SegmentedChecksByIdAndSlidesOnlyAfterItWasPlaced)
{
    Theme::instance().setMotion(false);
    Segmented seg;
    QToolButton* a = seg.addSegment("a", "План", "");
    QToolButton* b = seg.addSegment("b", "3D", "");
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(b->property("segId").toString(), "b");
    seg.resize(200, 30);
    seg.show();
    // The first placing puts the thumb straight onto the checked segment, with no slide from an
    // empty rectangle.
    EXPECT_EQ(seg.thumb(), QRectF(a->geometry()));
    auto* spring = seg.findChild<SpringAnimator*>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FALSE(spring->isRunning());

    QStringList changed;
    QObject::connect(&seg, &Segmented::changed, [&](const QString& id) { changed << id; });
    // Clicking the segment already checked still reports its id, but the thumb has nowhere to go
    // and the spring stays at rest.
    a->click();
    EXPECT_EQ(changed, QStringList{"a"});
    EXPECT_FALSE(spring->isRunning());
    b->click();
    EXPECT_EQ(changed, (QStringList{"a", "b"}));
    EXPECT_TRUE(spring->isRunning());  // slides also with motion off

    // Setting the segment from code stops the slide under way, puts the thumb in place at once and
    // emits nothing, so the count stays at 2.
    seg.setCurrent("a");
    EXPECT_FALSE(spring->isRunning());
    EXPECT_EQ(seg.thumb(), QRectF(a->geometry()));
    EXPECT_EQ(changed.size(), 2);
    // An unknown id leaves no segment checked, rather than keeping the previous one.
    seg.setCurrent("nope");
    EXPECT_EQ(seg.current(), "");
    EXPECT_TRUE(seg.thumb().isEmpty());
}

// Segments that do not fit side by side go into rows of equal columns, each segment whole, and the
// thumb follows the checked one into its row.
TEST_F(FormWidgets, SegmentedWrapsIntoRowsRatherThanCutItsSegments)
{
    Segmented seg;
    seg.setWrapping(true);
    QList<QToolButton*> buttons;
    for (const char* text : {"Распашная", "Раздвижная", "Складная", "Арка"}) buttons << seg.addSegment(text, text, "");
    int row = 4;  // the margins
    for (QToolButton* b : buttons) row += b->sizeHint().width();
    seg.setCurrent("Складная");
    seg.show();
    struct Case {
        int width;
        int rows;
    };
    // The exact one-row width still holds one row, and a single pixel less forces a second. At the
    // minimum width the four segments stand one to a row.
    for (const Case c : {Case{row + 40, 1}, Case{row, 1}, Case{row - 1, 2}, Case{seg.minimumSizeHint().width(), 4}}) {
        seg.resize(c.width, seg.sizeHint().height());
        QApplication::processEvents();
        // The height passed to the first resize was computed for the previous width, so it is
        // asked for again now that the new width is in force.
        seg.resize(c.width, seg.sizeHint().height());  // the height the arrangement asks for
        std::set<int> tops;
        for (QToolButton* b : buttons) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << c.width << " " << b->text().toStdString();
            EXPECT_TRUE(seg.rect().contains(b->geometry())) << c.width << " " << b->text().toStdString();
            // Segments of one row share their y, so the number of distinct values is the number of
            // rows.
            tops.insert(b->y());
        }
        EXPECT_EQ(int(tops.size()), c.rows) << c.width;
        EXPECT_EQ(seg.thumb(), QRectF(buttons[2]->geometry())) << c.width;
        // The hint does not shrink with the wrapped width, so a layout that gains room can bring
        // the segments back into one row.
        EXPECT_EQ(seg.sizeHint().width(), row) << "it asks for one row";
    }
    // Without wrapping the segments stay in one row, at least as wide as they ask.
    Segmented plain;
    for (const char* text : {"Распашная", "Раздвижная", "Складная", "Арка"}) plain.addSegment(text, text, "");
    EXPECT_EQ(plain.minimumSizeHint().width(), row);
}

TEST_F(FormWidgets, HelpersSetTheStyleProperties)
{
    QWidget parent;
    QLabel* muted = mutedLabel("м", &parent);
    EXPECT_EQ(muted->property("role").toString(), "muted");
    EXPECT_TRUE(muted->wordWrap());
    EXPECT_EQ(captionLabel("к", &parent)->property("role").toString(), "caption");
    EXPECT_TRUE(hline(&parent)->property("hline").toBool());
    EXPECT_EQ(hline(&parent)->maximumHeight(), 1);
    EXPECT_EQ(vline(&parent)->maximumWidth(), 1);
    // The role is replaced on an existing label, as a field does when its hint turns into an
    // error.
    setRole(muted, "error");
    EXPECT_EQ(muted->property("role").toString(), "error");
}

}  // namespace
}  // namespace qor::ui
