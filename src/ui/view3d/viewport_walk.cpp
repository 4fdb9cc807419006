// Walk mode of the 3D view: the walker placed on the first entry and kept afterwards, movement on
// a 16 ms timer in both modes, mouse look ended, and the navigation aids: the key card of the mode
// for its first seconds and the walk speed toast.

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>

#include "base/number_format.h"
#include "ui/tr_qt.h"
#include "ui/view3d/key_card.h"
#include "ui/view3d/viewport_widget.h"

namespace qor::viewport {

namespace {

// Includes the fade, which takes up the last 800 ms.
constexpr qint64 kHintMs = 7000;
constexpr qint64 kToastMs = 1500;

// updateNavigationCard() passes the row counts of both tables as plain numbers, 7 here and 6 for
// walking; change them together with the rows.
const char* const kOrbitKeys[][2] = {
    {"Левая кнопка", "вращать вокруг точки"}, {"Shift + левая, средняя", "сдвиг"},
    {"Колесо", "к точке под курсором"},      {"F", "показать выбранное"},
    {"W A S D  Q E", "перемещение"},          {"← ↑ → ↓", "перемещение"},
    {"Home", "весь проект"},
};
const char* const kWalkKeys[][2] = {
    {"W A S D  ← ↑ → ↓", "ходьба"}, {"Q  E", "вниз / вверх"},          {"Shift", "быстрее"},
    {"Правая кнопка мыши", "осмотреться"}, {"Колесо", "скорость шага"}, {"V", "вернуться к орбите"},
};

bool hintShowing(const QElapsedTimer& clock)
{
    return clock.isValid() && clock.elapsed() < kHintMs;
}

}  // namespace

// Used when there is no door view to start from. prepareWalker() then moves it to the middle of
// the scene and replaces its height limit and field of view.
WalkCamera defaultWalker()
{
    WalkCamera walker{OrbitCamera{}};
    walker.eye = Vec3{0.0, 1.6, 0.0};
    walker.yaw = 0.0;
    walker.pitch = 0.0;
    walker.fov = 60.0;
    walker.minHeight = 0.3;
    walker.maxHeight = 2.6;
    walker.speed = 1.0;
    walker.velocity = Vec3{};
    return walker;
}

void ViewportWidget::setWalking(int mode)
{
    // A repeated call must not restart the clocks or move the camera; homeView() relies on this
    // when already in orbit mode.
    if (mode == navMode_) return;
    navMode_ = mode;
    animating_ = false;
    endWalkLook();
    // Keys held during the switch do not carry over into the other mode.
    pressedWalkKeys_ = 0;
    if (mode == 1) {
        prepareWalker();
        camera_ = walker_.toOrbit();
        // The offset described the old framing; kept, it would make a later orbit turn about a
        // point unrelated to where the walker stopped.
        turnOffset_ = Vec3{};
        walkHintClock_.start();
        walkStepClock_.start();
        walkTimer_.start(16);
        setFocus(Qt::OtherFocusReason);
    } else {
        walkTimer_.stop();
        // The orbit continues from the walker's eye, with its target 3 units ahead, so the picture
        // does not jump and the camera turns about something near.
        camera_.lookAt(walker_.eye, walker_.eye + walker_.forward() * 3.0);
        camera_.fov = walker_.fov;
    }
    Q_EMIT navModeChanged(mode == 1);
    updateNavigationCard();
    update();
}

// The starting place is chosen once, so a later walk resumes where the last one ended. The field
// of view and height limits are renewed on each entry, because the scene may have changed in
// between.
void ViewportWidget::prepareWalker()
{
    if (!walkerPrepared_) {
        if (doorView_.valid) {
            OrbitCamera door;
            door.lookAt(doorView_.eye, doorView_.target);
            walker_ = WalkCamera(door);
            // Levels the gaze, whatever tilt the door view had.
            walker_.pitch = 0.0;
        } else {
            walker_ = defaultWalker();
            if (sceneBounds_.valid()) {
                walker_.eye.x = sceneBounds_.centre().x;
                walker_.eye.z = sceneBounds_.centre().z;
            }
        }
        walker_.eye.y = 1.6;
        walkerPrepared_ = true;
    }
    walker_.fov = std::clamp(camera_.fov, 50.0, 75.0);
    // Keeps the eye 0.1 below the top of the scene, but never sets the limit under 1.0: a top of
    // 2.7 gives 2.6, a top of 0.8 gives 1.0.
    walker_.maxHeight = sceneBounds_.valid() ? std::max(sceneBounds_.max.y - 0.1, 1.0) : 2.6;
    if (walker_.eye.y > walker_.maxHeight) walker_.eye.y = walker_.maxHeight;
    else if (walker_.eye.y < walker_.minHeight) walker_.eye.y = walker_.minHeight;
    walker_.velocity = Vec3{};
}

// Serves both modes from one timer: walking runs it until the mode is left, while orbit mode stops
// it once there is nothing to move.
void ViewportWidget::walkTick()
{
    // Capped so that a stall does not end in a leap: after a full second only 0.25 s of movement
    // is made up.
    const double dt = std::min(static_cast<double>(walkStepClock_.nsecsElapsed()) * 1e-9, 0.25);
    walkStepClock_.restart();
    // Bits 1 to 6 hold the keys in opposing pairs, so forward and back together give 1 - 1 = 0.
    const auto held = [&](int k) { return (pressedWalkKeys_ >> k) & 1 ? 1.0 : 0.0; };
    WalkInput input;
    input.forward = held(1) - held(2);
    input.right = held(4) - held(3);
    input.up = held(6) - held(5);
    input.run = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    const bool still = input.forward == 0.0 && input.right == 0.0 && input.up == 0.0;
    if (navMode_ == 1) {
        // Read before the step, so the tick in which the walker comes to rest is still painted.
        // The velocity counts because movement can outlast the keys.
        const bool moving = !still || length(walker_.velocity) >= 0.001;
        walker_.step(dt, input, walkWalls_);
        camera_ = walker_.toOrbit();
        updateNavigationCard();
        if (moving || (speedToastClock_.isValid() && speedToastClock_.elapsed() < kToastMs)) update();
        return;
    }
    // With the focus gone, key releases may never arrive here; dropping the bits prevents the
    // camera from flying on by itself.
    if (still || !hasFocus()) {
        pressedWalkKeys_ = 0;
        walkTimer_.stop();
        return;
    }
    camera_ = flyCamera(camera_, input, dt);
    update();
}

void ViewportWidget::updateNavigationCard()
{
    const QElapsedTimer& clock = navMode_ == 1 ? walkHintClock_ : orbitHintClock_;
    if (!hintShowing(clock)) {
        keyCard_->showKeys(QString(), nullptr, 0, 0.0);
        return;
    }
    // Full until 6200 ms, then falling: at 6600 ms it is 400 / 800 = 0.5.
    const double opacity = std::clamp(static_cast<double>(kHintMs - clock.elapsed()) / 800.0, 0.0, 1.0);
    if (navMode_ == 1) keyCard_->showKeys(ui::trq("Прогулка"), kWalkKeys, 6, opacity);
    else keyCard_->showKeys(ui::trq("Орбита"), kOrbitKeys, 7, opacity);
}

void ViewportWidget::pokeNavigation()
{
    // Restarted before the card is updated, since the card reads its visibility and opacity from
    // this clock.
    orbitHintClock_.restart();
    hintTimer_.start();
    updateNavigationCard();
}

void ViewportWidget::homeView()
{
    // Must come first: leaving walk mode sets the camera from the walker and would overwrite the
    // preset.
    setWalking(0);
    setViewPreset(2, true);
}

void ViewportWidget::setOverlayColors(const QColor& background, const QColor& text, const QColor& secondary)
{
    cardBackground_ = background;
    cardText_ = text;
    cardSecondary_ = secondary;
    keyCard_->setColors(background, text, secondary);
}

// Only stores the colours; they appear with the next paint.
void ViewportWidget::setThemeColors(const QColor& accent, const QColor& paper, const QColor& ink, const QColor& white,
                                    const std::array<QColor, 3>& axes)
{
    accent_ = accent;
    paper_ = paper;
    ink_ = ink;
    white_ = white;
    axisColors_ = axes;
}

void ViewportWidget::paintSpeedToast()
{
    if (navMode_ != 1 || !speedToastClock_.isValid() || speedToastClock_.elapsed() >= kToastMs) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    // Two decimals below 1 keep small speeds distinguishable: 0.75, but 1.5.
    const QString text = ui::trq1("Скорость ×%1", QString::fromStdString(formatDecimal(
                                                      walker_.speed, walker_.speed < 1.0 ? 2U : 1U)));
    const int advance = painter.fontMetrics().horizontalAdvance(text);
    // Centred, with 12 px beside the text on each side and 20 px left below the box.
    const QRectF box((width() - advance - 24) / 2.0, height() - 48, advance + 24, 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cardBackground_);
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(cardText_);
    painter.drawText(box, Qt::AlignCenter, text);
}

void ViewportWidget::endWalkLook()
{
    // setWalking() calls this on each change of mode; without a look in progress the pointer must
    // not be moved to an old position.
    if (!walkLook_) return;
    walkLook_ = false;
    unsetCursor();
    // unsetCursor() also drops the brush's cursor, so brush mode is given a cross again.
    if (brushMode_) setCursor(Qt::CrossCursor);
    QCursor::setPos(savedCursorPos_);
}

}  // namespace qor::viewport
