// Keys of the 3D view on a fake backend: movement keys on both layouts, the walk toggle with its
// auto-repeat and its Russian key, Ctrl+V passing on, keypad views, orbit movement while a key is
// held, focus loss and the brush modifiers.

#include <QApplication>
#include <QKeyEvent>

#include "ui/view3d/widget/widget_fixture.h"
#include "viewport/view_presets.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
using ui::testing::spin;
using ui::testing::waitUntil;

namespace {

// Sends key events straight to the widget and reads back whether it accepted them. Delivery is
// synchronous, so modes and signals can be checked right after a call, while movement by a held
// key needs the event loop to run for a while. The helpers stand for the two stages of a key in
// Qt: claimed() sends the ShortcutOverride that asks whether the widget wants the key before
// shortcuts get it, and press() and release() send the key itself. A key meant for the window's
// shortcuts must be refused at both stages.
struct ViewportKeys : WidgetFixture {
    bool press(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, mods, text, repeat);
        // Qt events start out accepted, so the flag is cleared first. A true result then means
        // that a handler took the key.
        event.ignore();
        QApplication::sendEvent(widget.get(), &event);
        return event.isAccepted();
    }
    bool release(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyRelease, key, mods, text);
        event.ignore();
        QApplication::sendEvent(widget.get(), &event);
        return event.isAccepted();
    }
    bool claimed(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::ShortcutOverride, key, mods, text);
        event.ignore();
        QApplication::sendEvent(widget.get(), &event);
        return event.isAccepted();
    }
};

}  // namespace

TEST(ViewportKeyMap, MovementKeysOnBothLayouts)
{
    struct Case {
        int key;
        const char* text;
        Qt::KeyboardModifiers mods;
        int index;
    };
    // Index 0 means no movement key; 1 to 6 stand for W, S, A, D, Q and E. On the Russian layout
    // the key code is that of the Cyrillic letter, so 0x0426 in the place of W must also give 1.
    // Ctrl+W gives 0 although its key code is that of W, an arrow counts with the keypad modifier
    // too, and E is known by its code even without text.
    const Case cases[] = {
        {Qt::Key_W, "w", Qt::NoModifier, 1},    {Qt::Key_W, "W", Qt::ShiftModifier, 1},
        {Qt::Key_W, "\x17", Qt::ControlModifier, 0},
        {0x0426, "ц", Qt::NoModifier, 1},        {0x0424, "ф", Qt::NoModifier, 3},
        {0x042B, "ы", Qt::NoModifier, 2},        {0x0412, "в", Qt::NoModifier, 4},
        {0x0419, "й", Qt::NoModifier, 5},        {0x0423, "у", Qt::NoModifier, 6},
        {Qt::Key_Up, "", Qt::NoModifier, 1},     {Qt::Key_Left, "", Qt::KeypadModifier, 3},
        {Qt::Key_E, "", Qt::NoModifier, 6},      {Qt::Key_7, "7", Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
        EXPECT_EQ(walkKeyOf(&event), c.index) << c.key;
    }
}

TEST_F(ViewportKeys, VTogglesWalkOnceOnEitherLayoutAndCtrlVPassesOn)
{
    make(false);
    QSignalSpy changed(widget.get(), &ViewportWidget::navModeChanged);
    EXPECT_TRUE(claimed(Qt::Key_V, QStringLiteral("v")));
    EXPECT_TRUE(press(Qt::Key_V, QStringLiteral("v")));
    // The auto-repeat is accepted, so it goes no further, but does not toggle. Otherwise holding
    // the key would flip the mode back and forth.
    EXPECT_TRUE(press(Qt::Key_V, QStringLiteral("v"), Qt::NoModifier, true));
    EXPECT_TRUE(widget->walking());
    EXPECT_TRUE(claimed(0x041C, QString::fromUtf8("м")));
    EXPECT_TRUE(press(0x041C, QString::fromUtf8("м")));
    EXPECT_FALSE(widget->walking());
    // Three presses, two changes: on with the first V, none for the repeat, off with the Russian
    // key.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(claimed(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier));
    EXPECT_FALSE(press(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier));
    EXPECT_FALSE(claimed(Qt::Key_W, QStringLiteral("\x17"), Qt::ControlModifier));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ViewportKeys, KeypadSevenLeavesWalkForTheTopView)
{
    make(false);
    widget->setScene(boxScene(2.7));
    widget->setWalking(1);
    // The digit in the top row is left alone and walking goes on; only the keypad modifier makes
    // the same key code a view key.
    EXPECT_FALSE(press(Qt::Key_7, QStringLiteral("7")));
    EXPECT_TRUE(widget->walking());
    EXPECT_TRUE(claimed(Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier));
    EXPECT_TRUE(press(Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier));
    EXPECT_FALSE(widget->walking());
    // The blend runs with the frames; a snapshot shows where it ends.
    const OrbitCamera before = widget->camera();
    // The camera must not be at the preset yet: leaving walk starts a blend towards it, and a jump
    // straight there would make the two equal.
    EXPECT_FALSE(sameCamera(before, presetCamera(1, widget->sceneBounds(), double(widget->width()) / widget->height(), {})));
}

TEST_F(ViewportKeys, HeldKeyMovesTheOrbitCameraUntilReleasedOrFocusIsLost)
{
    make();
    widget->activateWindow();
    widget->setFocus();
    // Activation by the window system takes time, and clearFocus() further down would lose nothing
    // if focus had never arrived.
    ASSERT_TRUE(waitUntil([&] { return widget->hasFocus(); }));
    const Vec3 start = widget->camera().target;
    EXPECT_TRUE(press(Qt::Key_W, QStringLiteral("w")));
    spin(120);
    EXPECT_GT(length(widget->camera().target - start), 0.01);
    EXPECT_TRUE(release(Qt::Key_W, QStringLiteral("w")));
    // A frame under way at the release may still move the camera, so the resting position is read
    // after a short pause and compared after a longer one.
    spin(60);
    const Vec3 stopped = widget->camera().target;
    spin(100);
    EXPECT_NEAR(length(widget->camera().target - stopped), 0.0, 1e-12);
    // A key held while the focus goes never sticks.
    EXPECT_TRUE(press(Qt::Key_D, QStringLiteral("d")));
    // No release is sent for D, as happens when another window takes the keyboard, so the loss of
    // focus alone has to end the movement.
    widget->clearFocus();
    spin(60);
    const Vec3 unfocused = widget->camera().target;
    spin(100);
    EXPECT_NEAR(length(widget->camera().target - unfocused), 0.0, 1e-12);
}

TEST_F(ViewportKeys, BrushModeReportsShiftOnPressAndRelease)
{
    make(false);
    widget->setSurfaceMode(true, Qt::CrossCursor);
    QSignalSpy mods(widget.get(), &ViewportWidget::brushModifiersChanged);
    // As X delivers them: the state before the key, which Qt turns into the state after it.
    press(Qt::Key_Shift, {}, Qt::NoModifier);
    release(Qt::Key_Shift, {}, Qt::ShiftModifier);
    // Meta is no brush modifier: its press must not add a third report.
    press(Qt::Key_Meta, {}, Qt::MetaModifier);
    ASSERT_EQ(mods.count(), 2);
    EXPECT_EQ(mods.at(0).at(0).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(mods.at(1).at(0).value<Qt::KeyboardModifiers>(), Qt::NoModifier);
}
