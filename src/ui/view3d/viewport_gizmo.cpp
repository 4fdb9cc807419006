// The selection's outline, its gizmo and the placing tool's dimension lines painted over the 3D
// view, and the gizmo drags: a handle, the rotation ring, the item itself or the inside of the gizmo
// pressed, every move reported in plan millimetres (or degrees, or a strip's length) since the press.

#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "geom/screen_projection.h"
#include "scene/build/scene.h"
#include "ui/tr_qt.h"
#include "ui/view3d/key_card.h"
#include "ui/view3d/viewport_widget.h"

namespace qor::viewport {

namespace {

// Paints the selection over the rendered picture and turns pointer positions into handle numbers
// and rays. The setters store scene points and ask for a repaint; the paint methods project those
// points through onPicture and drop a segment when either end is not visible. Handle numbers tie
// hovering, hints and dragging together: 1 to 3 are the axis arrows, 4 to 6 the plane squares, 7
// and 8 the strip ends, and 0 means none. gizmoInteractive is the common condition for handles to
// be drawn, hovered or grabbed.
constexpr double kNear = 0.02;
constexpr int kRingSegments = 72;
// Corners 0 to 3 go round one face, 4 to 7 round the opposite one, and the last four pairs join
// corner i to i + 4, so gizmo_.corners has to be filled in that order.
constexpr std::array<std::array<int, 2>, 12> kBoxEdges{{{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7},
                                                         {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};

QPointF pointOf(const ScreenPoint& p)
{
    return {p.x, p.y};
}

}  // namespace

// Any number without a hint, 0 included, gives an empty string, which paintObjectOverlay takes as
// no caption.
QString dragHint(int handle)
{
    switch (handle) {
    case 1:
    case 2: return ui::trq("Тяните вдоль стрелки");
    case 3: return ui::trq("Тяните вверх или вниз");
    case 4: return ui::trq("Тяните по полу");
    case 5:
    case 6: return ui::trq("Тяните в плоскости: в сторону и по высоте");
    case 7:
    case 8: return ui::trq("Тяните конец ленты — длина");
    default: return {};
    }
}

void ViewportWidget::setGizmo(const Gizmo& gizmo)
{
    gizmo_ = gizmo;
    update();
}

void ViewportWidget::setSelectionOutline(std::vector<std::vector<Vec3>> loops, const QString& caption)
{
    selectionOutline_ = std::move(loops);
    selectionOutlineLabel_ = caption;
    update();
}

void ViewportWidget::setDimensionLines(std::vector<Vec3> pairs)
{
    dimensionLines_ = std::move(pairs);
    update();
}

// Runs draw twice, so it must produce the same lines both times and leave the pen alone. The first
// pass is 2.0 wider, which leaves a rim of one pixel on each side of the accent line.
void ViewportWidget::strokeWithHalo(QPainter& painter, double width, const std::function<void()>& draw) const
{
    painter.setPen(QPen(paper_, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw();
    painter.setPen(QPen(accent_, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw();
}

// The point is the wanted top left corner of the box, which may still be moved. The painter keeps
// the changed font, pen and brush afterwards.
void ViewportWidget::drawLabel(QPainter& painter, QPointF at, const QString& text) const
{
    QFont font = painter.font();
    font.setPointSizeF(9.5);
    painter.setFont(font);
    // Above a wall that reaches past the top of the view the label comes down into it.
    QRectF box = keptInView(QRectF(at, QSizeF(painter.fontMetrics().horizontalAdvance(text) + 14, 20)), size());
    // The key card over the top left corner would cover it: the label goes below the card.
    if (keyCard_->isVisible()) box = clearOfCard(box, keyCard_->geometry(), size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink_);
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(white_);
    painter.drawText(box, Qt::AlignCenter, text);
}

void ViewportWidget::paintObjectOverlay()
{
    if (!gizmo_.valid && selectionOutline_.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto proj = [&](Vec3 p) { return onPicture(p, kNear); };
    const auto segment = [&](Vec3 a, Vec3 b) {
        const ScreenPoint pa = proj(a);
        const ScreenPoint pb = proj(b);
        if (pa.visible && pb.visible) painter.drawLine(pointOf(pa), pointOf(pb));
    };
    if (!selectionOutline_.empty()) {
        std::optional<QPointF> anchor;
        strokeWithHalo(painter, 2.0, [&] {
            for (const std::vector<Vec3>& loop : selectionOutline_)
                for (std::size_t i = 0; i < loop.size(); ++i) {
                    const ScreenPoint a = proj(loop[i]);
                    // The modulo closes the loop: with 4 points the last segment runs from point 3
                    // back to point 0.
                    const ScreenPoint b = proj(loop[(i + 1) % loop.size()]);
                    if (!a.visible || !b.visible) continue;
                    painter.drawLine(pointOf(a), pointOf(b));
                    // Keeps the highest drawn start point, as y grows downwards. The halo's second
                    // pass meets the same points, and the strict comparison then changes nothing.
                    if (!anchor || a.y < anchor->y()) anchor = pointOf(a);
                }
        });
        if (anchor && !selectionOutlineLabel_.isEmpty())
            drawLabel(painter, *anchor + QPointF(8, -26), selectionOutlineLabel_);
    }
    if (!gizmo_.valid) return;
    strokeWithHalo(painter, 1.6, [&] {
        for (const auto& [a, b] : kBoxEdges) segment(gizmo_.corners[a], gizmo_.corners[b]);
    });
    // Once a drag has really moved, the ring stays only if that drag is the rotation.
    const bool ringShown = !objectDrag_.active || !dragged_ || objectDrag_.rotating;
    if (!gizmo_.isLight && ringShown) {
        const std::vector<Vec3> ring = circlePoints(gizmo_.base, gizmo_.ringRadius, kRingSegments);
        strokeWithHalo(painter, objectDrag_.active && objectDrag_.rotating ? 3.0 : 2.0, [&] {
            for (std::size_t i = 0; i + 1 < ring.size(); ++i) segment(ring[i], ring[i + 1]);
        });
    }
    paintGizmoHandles(painter);
    QString caption = QString::fromStdString(gizmo_.label);
    // The gizmo's own label wins; the hint for the hovered handle fills in only while nothing is
    // being dragged.
    if (caption.isEmpty() && !objectDrag_.active) caption = dragHint(hoveredHandle_);
    const ScreenPoint corner = proj(gizmo_.corners[4]);
    if (!caption.isEmpty() && corner.visible) drawLabel(painter, pointOf(corner) + QPointF(8, -26), caption);
}

void ViewportWidget::paintDimensionLines()
{
    if (dimensionLines_.size() < 2) return;
    QPainterPath path;
    // Points are taken two by two, so 4 points give the segments 0-1 and 2-3 with no line between
    // 1 and 2. An odd last point is ignored.
    for (std::size_t i = 0; i + 1 < dimensionLines_.size(); i += 2) {
        const ScreenPoint a = onPicture(dimensionLines_[i], kNear);
        const ScreenPoint b = onPicture(dimensionLines_[i + 1], kNear);
        if (!a.visible || !b.visible) continue;
        path.moveTo(pointOf(a));
        path.lineTo(pointOf(b));
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both strokes use the one path, the wide paper-coloured one first, so that the accent line
    // lies on top of every halo even where dimension lines cross.
    painter.strokePath(path, QPen(paper_, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(accent_, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

bool ViewportWidget::gizmoInteractive() const
{
    return gizmo_.valid && !brushMode_ && navMode_ == 0;
}

// Without interaction the result is a default MoveGizmo; hovering, painting and pressing all take
// their axes from here, so they agree on where the handles are.
scene::MoveGizmo ViewportWidget::currentMoveAxes() const
{
    if (!gizmoInteractive()) return {};
    return scene::makeMoveGizmo(pictureCamera(), gizmo_.centre, gizmo_.rotation, height());
}

// Maps the middle of the pixel to the range -1 to 1 with y pointing up. In a view 800 wide, pixel
// 0 gives 0.5 / 800 * 2 - 1 = -0.99875. The size is raised to at least 1 to avoid dividing by
// zero.
scene::Ray ViewportWidget::pickRay(QPoint pos) const
{
    const double w = std::max(1, width());
    const double h = std::max(1, height());
    const Ray ray = camera_.rayAt((pos.x() + 0.5) / w * 2.0 - 1.0, 1.0 - (pos.y() + 0.5) / h * 2.0, aspect());
    return {{ray.origin.x, ray.origin.y, ray.origin.z}, {ray.direction.x, ray.direction.y, ray.direction.z}};
}

void ViewportWidget::hoverGizmo(QPoint pos)
{
    // When the gizmo stops being interactive the handle becomes 0, so an old highlight and its
    // cursor are cleared on the next call.
    const int handle = gizmoInteractive()
                           ? scene::moveGizmoHandleAt(pictureCamera(), currentMoveAxes(), gizmo_.handles, width(), height(),
                                                      pos.x() + 0.5, pos.y() + 0.5)
                           : 0;
    if (handle == hoveredHandle_) return;
    hoveredHandle_ = handle;
    // Over a button the cursor is left as it is, since unsetting it here would take away the one
    // shown for the button.
    if (handle != 0) setCursor(Qt::SizeAllCursor);
    else if (!overButton_) unsetCursor();
    update();
}

}  // namespace qor::viewport
