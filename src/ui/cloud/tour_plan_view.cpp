/*
 * Draws the tour's rooms scaled to fit the widget and lets the mouse move the shot points and turn
 * their first view. Painting, hit testing and dragging all take their mapping from viewTransform,
 * which is worked out anew from the rooms and the widget size, so what is drawn and what is picked
 * agree. The points live in the caller's vector: a drag writes straight into it, and onChanged
 * reports at the release. A current index of 0 or more, given through setProgress, keeps a new
 * drag from starting.
 */
#include "ui/cloud/tour_plan_view.h"

#include <algorithm>
#include <numbers>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "geom/polygon.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// Used as screen pixels, not plan millimetres, so the nose is equally long at every plan scale.
double noseLength() { return Theme::sizes().patternHandle; }

}  // namespace

// Example: one 4000 × 3000 room at the plan's zero in a 640 × 480 widget with margin 20. The scale
// is min(400 / 3000, 560 / 4000) = 0.1333, so the height limits; ox is 53.3 and oy is 440. Plan y
// = 0 then lands on screen y 440 and y = 3000 on 40, which leaves 40 pixels above and below.
TourPlanTransform tourPlanTransform(const std::vector<geom::Polygon>& rooms, const std::vector<geom::Vec2>& origins,
                                    double width, double height, double margin)
{
    geom::Box box;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const geom::Vec2 o = i < origins.size() ? origins[i] : geom::Vec2{};
        for (const geom::Vec2 p : rooms[i]) box.expand(p + o);
    }
    // Without an extent in both directions the scale would divide by zero, so the default
    // transform (scale 1, no offset) comes back; toPlan can still divide by it.
    if (box.maxX <= box.minX || box.maxY <= box.minY) return {};
    const double dx = box.maxX - box.minX, dy = box.maxY - box.minY;
    const double s = std::min((height - 4 * margin) / dy, (width - 4 * margin) / dx);
    // Screen y grows downwards and plan y upwards, so oy puts box.minY at the lower edge of the
    // drawing.
    return {s, (width - s * dx) / 2 - s * box.minX, (height + s * dy) / 2 + s * box.minY};
}

TourPlanView::TourPlanView(QWidget* parent) : QWidget(parent)
{
    const int side = Theme::sizes().tourMinHeight;
    setMinimumSize(side, side * 3 / 4);
    // Without tracking, Qt sends moves only while a button is held, and the hover cursor and
    // tooltip would not appear.
    setMouseTracking(true);
}

void TourPlanView::setRooms(std::vector<geom::Polygon> contours, std::vector<geom::Vec2> roomOrigins)
{
    rooms = std::move(contours);
    origins = std::move(roomOrigins);
    update();
}

// The vector stays the caller's and must live as long as it is set here; null shows the rooms
// alone.
void TourPlanView::setPoints(std::vector<TourPoint>* tourPoints)
{
    points = tourPoints;
    update();
}

void TourPlanView::setProgress(int currentIndex, std::vector<bool> capturedFlags)
{
    current = currentIndex;
    captured = std::move(capturedFlags);
    update();
}

TourPlanTransform TourPlanView::viewTransform() const
{
    return tourPlanTransform(rooms, origins, width(), height(), Theme::sizes().spaceL);
}

// The point's own x and y are relative to its room. A room index outside the origins adds no
// offset.
geom::Vec2 TourPlanView::pointPosition(const TourPoint& point) const
{
    const bool known = point.room >= 0 && point.room < static_cast<int>(origins.size());
    return (known ? origins[static_cast<std::size_t>(point.room)] : geom::Vec2{}) + geom::Vec2{point.x, point.y};
}

QPointF TourPlanView::nosePosition(const TourPoint& point) const
{
    const QPointF centre = viewTransform().toScreen(pointPosition(point));
    const double h = point.heading * std::numbers::pi / 180.0;
    // Heading 0 points up the screen and 90 to the right; the cosine is negated because screen y
    // grows downwards.
    return centre + QPointF(std::sin(h) * noseLength(), -std::cos(h) * noseLength());
}

int TourPlanView::hitTest(QPointF at, bool& nose) const
{
    nose = false;
    if (!points) return -1;
    const TourPlanTransform t = viewTransform();
    const double reach = Theme::sizes().pickRadius;
    for (std::size_t i = 0; i < points->size(); ++i) {
        const TourPoint& p = (*points)[i];
        if (QLineF(at, nosePosition(p)).length() <= reach) {
            nose = true;
            return static_cast<int>(i);
        }
        // The nose was tried first, so a grab where both circles overlap turns the view. The dot
        // gets 2 pixels more reach. Among overlapping points the lower index wins.
        if (QLineF(at, t.toScreen(pointPosition(p))).length() <= reach + 2) return static_cast<int>(i);
    }
    return -1;
}

void TourPlanView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || current >= 0) return;
    dragIndex = hitTest(event->position(), dragNose);
}

void TourPlanView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragIndex >= 0 && points) {
        drag(event->position());
        return;
    }
    bool nose = false;
    const int hit = current < 0 ? hitTest(event->position(), nose) : -1;
    setCursor(hit < 0 ? Qt::ArrowCursor : nose ? Qt::CrossCursor : Qt::SizeAllCursor);
    setToolTip(hit < 0  ? QString()
               : nose ? trq("Тяните, чтобы повернуть первый взгляд клиента")
                      : trq("Тяните, чтобы переставить точку съёмки"));
}

void TourPlanView::drag(QPointF at)
{
    TourPoint& p = (*points)[static_cast<std::size_t>(dragIndex)];
    // Taking the point's own x and y off again leaves just the room's offset, with the same
    // fallback as pointPosition.
    const geom::Vec2 origin = pointPosition(p) - geom::Vec2{p.x, p.y};
    const geom::Vec2 local = viewTransform().toPlan(at) - origin;
    if (dragNose) {
        const geom::Vec2 d = local - geom::Vec2{p.x, p.y};
        // Within 1 mm of the dot the direction means nothing, so the old heading stays.
        if (geom::length(d) > 1.0) p.heading = headingOf(d);
    } else if (p.room >= 0 && p.room < static_cast<int>(rooms.size()) &&
               geom::contains(rooms[static_cast<std::size_t>(p.room)], local)) {
        // A position outside the room's contour is ignored: the dot waits at its last place inside
        // until the mouse returns.
        p.x = local.x;
        p.y = local.y;
    }
    update();
}

void TourPlanView::mouseReleaseEvent(QMouseEvent*)
{
    // This also runs after a click that moved nothing, so onChanged does not prove that a point
    // differs.
    if (dragIndex >= 0 && onChanged) onChanged();
    dragIndex = -1;
}

void TourPlanView::paintEvent(QPaintEvent*)
{
    const Theme::Palette& colours = Theme::instance().palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), colours.canvas);
    const TourPlanTransform t = viewTransform();
    painter.setPen(QPen(colours.wallFill, 1.5));
    painter.setBrush(colours.roomFill);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i].empty()) continue;
        const geom::Vec2 o = i < origins.size() ? origins[i] : geom::Vec2{};
        QPolygonF outline;
        for (const geom::Vec2 p : rooms[i]) outline << t.toScreen(p + o);
        painter.drawPolygon(outline);
    }
    if (!points) return;
    for (std::size_t i = 0; i < points->size(); ++i) paintPoint(painter, t, i);
}

void TourPlanView::paintPoint(QPainter& painter, const TourPlanTransform& t, std::size_t index) const
{
    const Theme::Palette& colours = Theme::instance().palette();
    const TourPoint& p = (*points)[index];
    const QColor colour = static_cast<int>(index) == current ? colours.accent : colours.text;
    // The flags may be fewer than the points; a point without one counts as not captured.
    const bool done = index < captured.size() && captured[index];
    const QPointF c = t.toScreen(pointPosition(p)), nose = nosePosition(p);
    // The view wedge around the direction of the nose.
    const double r = 1.6 * noseLength(), a = std::atan2(-(nose.y() - c.y()), nose.x() - c.x()) * 180.0 / std::numbers::pi;
    const double half = 0.55 * 180.0 / std::numbers::pi;
    QColor wedge = colour;
    wedge.setAlphaF(0.12F);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wedge);
    // Qt measures pie angles in sixteenths of a degree, counterclockwise from three o'clock, hence
    // the negated y in the angle above. For heading 0 the angle is 90 and the half-width 31.5, so
    // the pie starts at 936 and spans 1008.
    painter.drawPie(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(std::lround((a - half) * 16)),
                    static_cast<int>(std::lround(2 * half * 16)));
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(c, nose);
    const double dot = Theme::sizes().tourPointRadius;
    painter.setBrush(done ? colour : colours.paper);
    painter.drawEllipse(c, dot, dot);
    painter.setBrush(colour);
    painter.drawEllipse(nose, 3.5, 3.5);
    if (done) {
        painter.setPen(QPen(colours.paper, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF{{c.x() - 4, c.y()}, {c.x() - 1, c.y() + 3}, {c.x() + 4.5, c.y() - 3.5}});
    }
    painter.setPen(colours.muted);
    painter.drawText(QRectF(c.x() - 120, c.y() + dot + 4, 240, 20), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(p.name));
}

}  // namespace qor::ui
