/*
 * Draws a round sun control and turns pointer input on it into azimuth and elevation. setSun and
 * the mouse handlers write the same fields, and update() then schedules a repaint from them, so
 * the picture follows a drag before the owner answers. sunToPoint and pointToSun are inverse
 * mappings within the 3..88 elevation range, and both depend on north_; a change to one needs the
 * same change in the other. A drag emits moved while it runs and committed once at its release,
 * whereas a wheel step emits committed alone.
 */
#include "ui/photo/sun_dial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWheelEvent>

#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The colour is taken by value, so the theme's palette entry keeps its own alpha.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

}  // namespace

SunDial::SunDial(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::OpenHandCursor);
    const int side = Theme::instance().metrics().sunDialSize;
    setFixedSize(side, side);
    setToolTip(trq("Перетащите солнце: по кругу — сторона света, к центру — выше. Колесо — высота. Двойной "
                   "щелчок — солнце снова по времени суток"));
}

// The values are stored as given: an elevation below zero is kept, and the painting code then
// shows the sun as down. A call during a drag overwrites the dragged position until the next mouse
// move.
void SunDial::setSun(double azimuth, double elevation, double north, bool sunOn)
{
    azimuth_ = azimuth;
    elevation_ = elevation;
    north_ = north;
    sunOn_ = sunOn;
    update();
}

void SunDial::setPath(std::vector<std::pair<double, double>> path)
{
    path_ = std::move(path);
    update();
}

QSize SunDial::sizeHint() const
{
    const int side = Theme::instance().metrics().sunDialSize;
    return {side, side};
}

QPointF SunDial::centre() const { return QRectF(rect()).center(); }

// The 12 px beyond the margin leave room for the compass letters, which paintCompass centres 9 px
// outside the rim.
double SunDial::radius() const
{
    return std::min(width(), height()) / 2.0 - Theme::instance().metrics().spaceM - 12.0;
}

QPointF SunDial::sunToPoint(double azimuth, double elevation) const
{
    const double el = std::clamp(elevation, 0.0, 90.0);
    // Azimuth grows clockwise and theta counter-clockwise from the right, hence the subtraction.
    // With north_ at 90, azimuth 0 gives theta 90, the top of the dial, and azimuth 90 gives theta
    // 0, the right side.
    const double theta = radians(north_ - azimuth);
    // Height maps linearly to the distance from the centre: elevation 0 lies on the rim, 45
    // halfway in and 90 at the centre.
    const double r = radius() * (1.0 - el / 90.0);
    const QPointF c = centre();
    return {c.x() + r * std::cos(theta), c.y() - r * std::sin(theta)};
}

std::pair<double, double> SunDial::pointToSun(QPointF point) const
{
    const QPointF c = centre();
    const double dx = point.x() - c.x(), dy = point.y() - c.y();
    // Screen y grows downwards, so dy is negated here just as sunToPoint subtracts the sine.
    const double theta = std::atan2(-dy, dx);
    // atan2 yields -180..180, and the added 720 keeps the fmod argument positive so that the
    // result lands in 0..360. With north_ at 90 and a point straight to the left, theta is 180 and
    // the azimuth 630 mod 360 = 270.
    const double azimuth = std::fmod(north_ - theta * 180.0 / std::numbers::pi + 720.0, 360.0);
    // A point outside the disc gives a negative height and is held at 3, so a drag may leave the
    // dial and still steer the azimuth. The exact centre would be 90 and is held at 88.
    const double elevation = std::clamp((1.0 - std::hypot(dx, dy) / radius()) * 90.0, 3.0, 88.0);
    return {azimuth, elevation};
}

void SunDial::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
    std::tie(azimuth_, elevation_) = pointToSun(event->position());
    // Taking hold of the sun switches it on in the dial at once; the owner learns of it only
    // through the signal.
    sunOn_ = true;
    update();
    Q_EMIT moved(azimuth_, elevation_);
}

void SunDial::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) return;
    std::tie(azimuth_, elevation_) = pointToSun(event->position());
    update();
    Q_EMIT moved(azimuth_, elevation_);
}

void SunDial::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a drag does not end it, and a release without a drag commits
    // nothing.
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    update();
    Q_EMIT committed(azimuth_, elevation_);
}

// Not calling the base handler matters: QWidget's would forward to mousePressEvent and start a new
// drag. With dragging_ false, the release that follows the double click emits no commit after the
// reset.
void SunDial::mouseDoubleClickEvent(QMouseEvent*)
{
    dragging_ = false;
    Q_EMIT resetRequested();
}

void SunDial::wheelEvent(QWheelEvent* event)
{
    // One event is one step of 2 degrees whatever the size of its delta. The limits match
    // pointToSun: from 87 a step up stops at 88, and a sun below the horizon comes up to 3.
    elevation_ = std::clamp(elevation_ + (event->angleDelta().y() > 0 ? 2.0 : -2.0), 3.0, 88.0);
    update();
    Q_EMIT committed(azimuth_, elevation_);
}

void SunDial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Back to front: the sun and its ray have to lie over the box and its shadow.
    paintDisc(painter);
    paintCaster(painter);
    paintSun(painter);
}

void SunDial::paintDisc(QPainter& painter) const
{
    const Theme::Palette& p = Theme::instance().palette();
    const QPointF c = centre();
    const double r = radius();
    QRadialGradient fill(c, r);
    fill.setColorAt(0, p.raised);
    fill.setColorAt(1, p.container);
    painter.setPen(QPen(p.border, 1));
    painter.setBrush(fill);
    painter.drawEllipse(c, r, r);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(p.border, 1, Qt::DotLine));
    // The rings use the scale of sunToPoint, so 30 degrees lies at two thirds of the radius and 60
    // at one third.
    for (double ring : {30.0, 60.0}) painter.drawEllipse(c, r * (1 - ring / 90), r * (1 - ring / 90));
    paintCompass(painter);
    paintPath(painter);
}

void SunDial::paintCompass(QPainter& painter) const
{
    const Theme::Palette& p = Theme::instance().palette();
    const QPointF c = centre();
    const double r = radius();
    const double tick = Theme::instance().metrics().spaceXs;
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const char* letters[] = {"{компас}С", "{компас}В", "{компас}Ю", "{компас}З"};
    for (int i = 0; i < 4; ++i) {
        // The letters run clockwise in steps of 90 degrees from north, by the same angle formula
        // as the sun, so both turn together with north_.
        const double theta = radians(north_ - 90.0 * i);
        const QPointF u(std::cos(theta), -std::sin(theta));
        painter.setPen(QPen(p.border, 1));
        painter.drawLine(c + (r - tick) * u, c + r * u);
        const QPointF at = c + (r + 9) * u;
        painter.setPen(i == 0 ? p.accent : p.muted);
        painter.drawText(QRectF(at.x() - 12, at.y() - 12, 24, 24), Qt::AlignCenter, trq(letters[i]));
    }
}

void SunDial::paintPath(QPainter& painter) const
{
    if (path_.size() < 2) return;
    QPainterPath line;
    bool drawing = false;
    for (const auto& [azimuth, elevation] : path_) {
        // Points below the horizon break the line. The next visible one starts a new piece,
        // otherwise a chord would join sunset to sunrise across the disc.
        if (elevation < 0) {
            drawing = false;
            continue;
        }
        const QPointF point = sunToPoint(azimuth, elevation);
        if (drawing)
            line.lineTo(point);
        else
            line.moveTo(point);
        drawing = true;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::instance().palette().sun, 1.5, Qt::DashLine));
    painter.drawPath(line);
}

void SunDial::paintCaster(QPainter& painter) const
{
    const Theme::Palette& p = Theme::instance().palette();
    const QPointF c = centre();
    const double a = Theme::instance().metrics().spaceM;
    if (sunOn_ && elevation_ > 0) {
        const double theta = radians(north_ - azimuth_);
        // The shadow of a box of height a is a / tan(elevation): at 45 degrees exactly a. The
        // floor of 8 degrees keeps the tangent off zero, and the cap of 3.5 a takes over below
        // about 16 degrees.
        const double length = std::min(a / std::tan(radians(std::max(8.0, elevation_))), 3.5 * a);
        // side is perpendicular to the sun's direction on screen and away points opposite to it;
        // the shadow is a strip of width a between them, starting at the centre.
        const QPointF side(std::sin(theta), std::cos(theta));
        const QPointF away(-std::cos(theta), std::sin(theta));
        const QPointF left = c - side * (a / 2), right = c + side * (a / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(p.text, 0.14));
        painter.drawPolygon(QPolygonF({left, left + away * length, right + away * length, right}));
    }
    painter.setPen(QPen(p.borderStrong, 1));
    painter.setBrush(p.raised);
    // Drawn after the shadow to cover its near end. The box stays upright and does not turn with
    // north_.
    painter.drawRect(QRectF(c.x() - a / 2, c.y() - a / 2, a, a));
}

void SunDial::paintSun(QPainter& painter) const
{
    const Theme::Palette& p = Theme::instance().palette();
    const QPointF s = sunToPoint(azimuth_, std::max(0.0, elevation_));
    const double b = Theme::instance().metrics().spaceS;
    // A sun that is off or down is a hollow ring without ray or glow; below the horizon it sits on
    // the rim at its azimuth.
    if (!sunOn_ || elevation_ <= 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(p.faint, 1.5));
        painter.drawEllipse(s, 0.8 * b, 0.8 * b);
        return;
    }
    const QColor k = p.sun;
    painter.setPen(QPen(withAlpha(k, 0.5), 1.5));
    painter.drawLine(centre(), s);
    QRadialGradient glow(s, 2.6 * b);
    glow.setColorAt(0, withAlpha(k, dragging_ ? 0.55 : 0.4));
    glow.setColorAt(1, withAlpha(k, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(s, 2.6 * b, 2.6 * b);
    painter.setPen(QPen(k.darker(130), 1));
    painter.setBrush(k);
    painter.drawEllipse(s, b, b);
}

}  // namespace qor::ui
