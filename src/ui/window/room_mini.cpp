/*
 * Draws the current room as a small map and turns pointer positions back into walls. Painting and
 * picking both go through toWidget(), so a wall is hit where it is drawn. The room is read from
 * the workspace at each paint or mouse event, and the view at each paint. toWidget() and
 * wallPath() dereference the room unchecked, so hasRoom() has to hold first; paintEvent() tests it
 * directly, the mouse handlers through wallAt().
 */
#include "ui/window/room_mini.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "desktop/interact/plan_drawing.h"
#include "base/ids.h"
#include "model/room.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

constexpr double kInset = 5.0;
constexpr double kPickPx = 7.0;

double segmentDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    // t is the foot of the perpendicular along the segment, clamped to its ends. For a = (0,0), b
    // = (10,0), p = (13,4) it is 1.3, clamped to 1, and the distance is hypot(3,4) = 5. The 1e-9
    // floor keeps a zero-length side from dividing by zero; the distance is then the one to a.
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / std::max(QPointF::dotProduct(ab, ab), 1e-9), 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

}  // namespace

RoomMini::RoomMini(Workspace* workspace, ViewProvider view, QWidget* parent)
    : QWidget(parent), workspace_(workspace), view_(std::move(view))
{
    setFixedSize(sizeHint());
    // Without tracking, moves would arrive only with a button held, and the cursor and wall tip
    // would not follow the pointer.
    setAttribute(Qt::WA_MouseTracking);
    setToolTip(trq("Схема помещения: активная стена подсвечена"));
    connect(workspace_, &Workspace::roomChanged, this, qOverload<>(&QWidget::update));
    connect(workspace_, &Workspace::documentChanged, this, qOverload<>(&QWidget::update));
}

QSize RoomMini::sizeHint() const
{
    const int side = Theme::instance().metrics().roomMiniSize;
    return {side, side};
}

bool RoomMini::hasRoom() const
{
    const model::Room* room = workspace_->room();
    return room && room->contour.size() >= 3;
}

QPointF RoomMini::toWidget(double x, double y) const
{
    geom::Box box;
    for (geom::Vec2 p : workspace_->room()->contour) box.expand(p);
    const double w = width();
    const double bw = box.maxX - box.minX;
    const double bh = box.maxY - box.minY;
    // The longer side of the room fills the width less both insets; the floor of 1.0 avoids
    // dividing by zero. At 100 px, a 3000 x 2000 room gives s = 90 / 3000 = 0.03 and measures 90 x
    // 60 px, so it starts 5 px from the left and 20 px from the top. The width serves both axes
    // because the widget is a fixed square. Plan y grows upwards, hence maxY - y.
    const double s = (w - 2 * kInset) / std::max({bw, bh, 1.0});
    return {(w - 2 * kInset - bw * s) / 2 + kInset + (x - box.minX) * s,
            (w - 2 * kInset - bh * s) / 2 + kInset + (box.maxY - y) * s};
}

QPainterPath RoomMini::wallPath(int i) const
{
    const geom::Polygon& c = workspace_->room()->contour;
    const geom::Vec2 a = c[static_cast<std::size_t>(i)];
    // The modulo joins the last point to the first, closing the contour.
    const geom::Vec2 b = c[(static_cast<std::size_t>(i) + 1) % c.size()];
    QPainterPath path(toWidget(a.x, a.y));
    path.lineTo(toWidget(b.x, b.y));
    return path;
}

int RoomMini::wallAt(QPointF point) const
{
    if (!hasRoom()) return -1;
    const geom::Polygon& c = workspace_->room()->contour;
    int best = -1;
    double nearest = kPickPx;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const geom::Vec2 a = c[i];
        const geom::Vec2 b = c[(i + 1) % c.size()];
        const double d = segmentDistance(point, toWidget(a.x, a.y), toWidget(b.x, b.y));
        // The strict comparison keeps the lower index on a tie and leaves out a side exactly
        // kPickPx away.
        if (d < nearest) {
            nearest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void RoomMini::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& c = theme.palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c.high);
    p.drawRoundedRect(QRectF(rect()), theme.metrics().radiusS, theme.metrics().radiusS);
    if (!hasRoom()) return;

    // What the elevation view shows.
    const PlanView* view = view_ ? view_() : nullptr;
    const bool line = view && view->lineMode;
    const bool floor = view && view->isFloorView();
    // -1 means no single wall is lit: there is no view, or it shows the floor.
    const int active = !view || floor ? -1 : view->wall;

    const geom::Polygon& contour = workspace_->room()->contour;
    QPainterPath room;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const QPointF q = toWidget(contour[i].x, contour[i].y);
        i == 0 ? room.moveTo(q) : room.lineTo(q);
    }
    room.closeSubpath();
    p.setBrush(floor ? c.brandSoft : c.canvas);
    p.setPen(QPen(floor ? c.brand : c.muted, floor ? 2.0 : 1.4, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    p.drawPath(room);

    const int walls = static_cast<int>(contour.size());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.brand, line ? 2.4 : 3.6, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // A curved wall is lit along all its sides.
    const model::Room& shown = *workspace_->room();
    // The view's wall index is checked against this contour before use. Sides with the same run
    // start belong together: if sides 3 to 6 form one curve, an active side 5 gives 3, and all
    // four are lit.
    const int activeWall = active >= 0 && active < walls ? shown.wallRunStart(active) : -1;
    for (int i = 0; i < walls; ++i)
        if (line || (activeWall >= 0 && shown.wallRunStart(i) == activeWall)) p.drawPath(wallPath(i));
    if (line || active < 0 || active >= walls) return;

    // The number of the active wall, 6 px outside its midpoint as seen from the room's centre.
    const QPainterPath wall = wallPath(active);
    // wallPath() has exactly two elements, the start and the end of the side.
    const QPointF m = (wall.elementAt(0) + QPointF(wall.elementAt(1))) / 2;
    QPointF d = m - room.boundingRect().center();
    // The floor avoids dividing by zero when the midpoint falls on the centre; d then stays zero
    // and the number sits on the midpoint itself.
    d /= std::max(std::hypot(d.x(), d.y()), 1e-6);
    const QPointF at = m + 6 * d;
    p.setFont(theme.numberFont(12, 500));
    p.setPen(c.brand);
    p.drawText(QRectF(at.x() - 6, at.y() - 6, 12, 12), Qt::AlignCenter, QString::number(shown.wallNumber(active)));
}

void RoomMini::mouseMoveEvent(QMouseEvent* event)
{
    const int i = wallAt(event->position());
    setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Past this point a room exists, since wallAt() gives -1 without one.
    if (i < 0) return;
    const model::Room& room = *workspace_->room();
    // The length is that of the whole run, so each side of a curve shows the same figure, rounded
    // to whole millimetres.
    const QString text = trq2("Стена %1 · %2 мм", QString::number(room.wallNumber(i)),
                              QString::number(std::llround(room.runLength(room.wallRunStart(i)))));
    QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void RoomMini::mousePressEvent(QMouseEvent* event)
{
    const int i = wallAt(event->position());
    // A side of a curved wall picks the curve's face, which its first side names.
    if (i >= 0 && workspace_->room())
        workspace_->select({2, workspace_->roomId, model::wallKey(workspace_->room()->wallRunStart(i)), {}, -1});
    // Accepted even when no wall was hit, so the press does not go on to the parent widget.
    event->accept();
}

}  // namespace qor::ui
