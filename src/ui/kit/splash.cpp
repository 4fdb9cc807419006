/*
 * Shows a frameless start-up window and repaints it from elapsed time. The constructor starts the
 * clock and, with motion on, a frame timer that requests repaints; `paintEvent` turns the clock
 * into one time value and passes it to the helpers that draw the brand line and the progress
 * stripe. No animation state is stored between frames. `finish` holds the window for its minimum
 * time and then closes it, which also deletes it.
 */
#include "ui/kit/splash.h"

#include <cmath>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "ui/kit/brand.h"
#include "ui/kit/soft_shadow.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

constexpr int kShadowMargin = 18;
constexpr int kMinimumShowMs = 900;
constexpr double kFinalMs = 10000;  // a time at which every part of the picture has come to rest

// Relies on the caller having switched the pen off for the fill, and switches it off again after
// drawing the border.
void paintCard(QPainter& painter, const QRectF& card)
{
    const Theme& theme = Theme::instance();
    const double radius = theme.metrics().radiusL;
    painter.setBrush(theme.palette().raised);
    painter.drawRoundedRect(card, radius, radius);
    painter.setPen(QPen(theme.palette().border, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1 px pen on the outermost pixels of the card instead of
    // straddling its edge.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.setPen(Qt::NoPen);
}

// The mark, then the word and "3D" fading in while they slide 6 px to the left.
void paintBrandLine(QPainter& painter, const QRectF& card, double t)
{
    const Theme& theme = Theme::instance();
    const double markSide = theme.metrics().splashMarkSize;
    const double gap = 1.5 * theme.metrics().spaceL;
    const QFont font = theme.font(32, 400);
    const QFontMetricsF metrics(font);
    const double capHeight = std::round(metrics.capHeight());
    const QString suffix = QStringLiteral("3D");
    const double suffixGap = 0.55 * capHeight;
    // Measured for the finished line, so the mark stands still at its final place while the words
    // fade in.
    const double lineWidth = markSide + gap + brand::wordWidth(capHeight) + suffixGap + metrics.horizontalAdvance(suffix);
    const QRectF mark(card.center().x() - lineWidth / 2, card.top() + (card.height() - 64 - markSide) / 2, markSide,
                      markSide);
    brand::drawMark(painter, mark, brand::introState(t), 1);

    // The argument reaches 0 at 600 ms and 1 at 820 ms.
    const double fade = brand::easeOutCubic((t - 600) / 220);
    const double upper = 14 * markSide / 24;  // the word is centred on the mark's upper rows
    // Equal space is left above and below the capitals: with `upper` 28 and a cap height of 22 the
    // baseline lies 25 px below the mark's top, which leaves 3 px on either side.
    const double baseline = std::round(mark.top() + upper - (upper - capHeight) / 2);
    const double x = mark.right() + gap + (1 - fade) * 6;
    painter.setOpacity(fade);
    brand::drawWord(painter, QPointF(x, baseline), capHeight, theme.palette().text);
    painter.setFont(font);
    painter.setPen(theme.palette().muted);
    painter.drawText(QPointF(x + brand::wordWidth(capHeight) + suffixGap, baseline), suffix);
    // The painter is shared with `paintProgress`, which would otherwise inherit the fade.
    painter.setOpacity(1);
}

// A 2 px track with a bar that sweeps across it once every 1400 ms, slowing down; the captions below it.
void paintProgress(QPainter& painter, const QRectF& card, double t)
{
    const Theme& theme = Theme::instance();
    const double inset = 2.5 * theme.metrics().spaceL;
    const QRectF track(card.left() + inset, card.bottom() - 52, card.width() - 2 * inset, 2);
    painter.fillRect(track, theme.palette().border);
    const double barWidth = 0.28 * track.width();
    const double sweep = brand::easeOutCubic(std::fmod(t, 1400.0) / 1400);
    // The bar starts just outside the left end and leaves just past the right one. On a track 100
    // px wide the bar is 28 px, and its left edge runs from -28 to 100; the intersection below
    // cuts off what lies outside the track.
    const double barLeft = track.left() + sweep * (track.width() + barWidth) - barWidth;
    painter.fillRect(QRectF(barLeft, track.top(), barWidth, track.height()).intersected(track), theme.palette().text);

    const QRectF captions(track.left(), track.bottom() + 10, track.width(), 18);
    painter.setFont(theme.font(12, 400));
    painter.setPen(theme.palette().muted);
    painter.drawText(captions, Qt::AlignLeft | Qt::AlignVCenter, trq("Открываем каталог и проект…"));
    painter.drawText(captions, Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::applicationVersion());
}

}  // namespace

Splash::Splash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      frameTimer_(new QTimer(this))
{
    // Closing deletes the object, so it has to be created with `new` and not touched after the
    // fade.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    const Theme::Metrics& metrics = Theme::instance().metrics();
    // The card keeps its nominal size; the margin on every side is room for the shadow.
    setFixedSize(metrics.splashWidth + 2 * kShadowMargin, metrics.splashHeight + 2 * kShadowMargin);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    frameTimer_->setInterval(16);
    connect(frameTimer_, &QTimer::timeout, this, [this] { update(); });
    // With motion off no frames are requested, and `paintEvent` draws the resting picture instead.
    if (Theme::instance().motion()) frameTimer_->start();
    clock_.start();
}

void Splash::finish()
{
    raise();
    const bool motion = Theme::instance().motion();
    // A quick start still shows the intro for a moment; events keep the animation running meanwhile.
    while (motion && clock_.elapsed() < kMinimumShowMs) {
        // The frame timer fires only while events are processed. Other windows' events are
        // delivered here too, so their handlers can run before `finish` returns.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
        QThread::msleep(8);
    }
    if (!motion) {
        close();
        return;
    }
    // `finish` returns while the fade is still running. The animation is a child of the splash and
    // goes away with it once `finished` has triggered the close.
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(Theme::instance().metrics().slideMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
    fade->start();
}

void Splash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The fixed time also freezes the progress bar: 10000 modulo 1400 leaves it 200 ms into a
    // sweep.
    const double t = Theme::instance().motion() ? static_cast<double>(clock_.elapsed()) : kFinalMs;
    const QRectF card = QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
    // The shadow goes first because its layers are filled and extend under the card.
    paintSoftShadow(painter, card, kShadowMargin, 5, Theme::instance().metrics().radiusL, 0.22);
    paintCard(painter, card);
    paintBrandLine(painter, card, t);
    paintProgress(painter, card, t);
}

}  // namespace qor::ui
