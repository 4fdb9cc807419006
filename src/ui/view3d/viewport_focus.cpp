// Finding the selection in the 3D view: the picture darkened outside its screen outline with a
// show-selected button, camera flights to the selection or to a box, and the visibility probe that
// reads the id buffer at nine points inside the selection's screen rectangle.

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "geom/screen_projection.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport_widget.h"
#include "viewport/view_presets.h"

namespace qor::viewport {

// The centre comes first and the samples stay in the middle half of each side, off the edges: a
// 100 by 40 rectangle at the origin gives (50, 20), (50, 10), (50, 30), then x = 25 and x = 75
// with the same heights.
std::vector<QPointF> probeSamplePoints(const QRectF& rect)
{
    std::vector<QPointF> points;
    for (const double fx : {0.5, 0.25, 0.75})
        for (const double fy : {0.5, 0.25, 0.75})
            points.emplace_back(rect.left() + rect.width() * fx, rect.top() + rect.height() * fy);
    return points;
}

void ViewportWidget::flyTo(const OrbitCamera& target)
{
    setWalking(0);
    // paintGL writes each blended step into camera_, so a flight begun during another one starts
    // from where the view is now, without a jump.
    animationStart_ = camera_;
    animationEnd_ = target;
    animating_ = true;
    animationClock_.restart();
    update();
}

void ViewportWidget::showSelected()
{
    if (!selectionBounds_.valid()) {
        homeView();
        return;
    }
    // The size is held at 1 or more so that a widget without an area still gives the fit a usable
    // width and height.
    const OrbitCamera fitted =
        fitCameraInPart(camera_, selectionBounds_, framingArea(), std::max(1, width()), std::max(1, height()));
    noteTurnPoint(fitted, selectionBounds_.centre());
    flyTo(fitted);
}

void ViewportWidget::focusBounds(const Box3& box, double yaw)
{
    if (!box.valid()) return;
    OrbitCamera turned = camera_;
    // A NaN yaw means the current heading is kept; any other value turns the camera before the box
    // is fitted.
    if (!std::isnan(yaw)) turned.yaw = yaw;
    const OrbitCamera fitted = fitCameraInPart(turned, box, framingArea(), std::max(1, width()), std::max(1, height()));
    noteTurnPoint(fitted, box.centre());
    flyTo(fitted);
}

void ViewportWidget::paintSelectionFocus()
{
    // Cleared before the early return, so that no button area from an earlier frame remains when
    // no button is drawn.
    showSelectedRect_ = QRectF();
    if (navMode_ == 1 || brushMode_ || !selectionBounds_.valid()) return;
    std::vector<QPointF> points;
    const auto add = [&](Vec3 p) {
        // Projected with the camera of the picture on screen, which may lag behind camera_, so the
        // outline sits on the pixels shown. Points that are not visible are left out of the hull.
        const ScreenPoint s = onPicture(p, 0.02);
        if (s.visible) points.emplace_back(s.x, s.y);
    };
    for (const std::vector<Vec3>& loop : selectionOutline_)
        for (const Vec3& p : loop) add(p);
    if (gizmo_.valid)
        for (const Vec3& p : gizmo_.corners) add(p);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // While an object is being dragged the picture is not darkened, but the button below is still
    // drawn.
    if (!(objectDrag_.active && dragged_)) {
        const QPolygonF hull = convexHull(points);
        if (hull.size() > 2) {
            QPainterPath outside;
            outside.addRect(QRectF(rect()));
            QPainterPath inside;
            inside.addPolygon(hull);
            QColor dim = cardBackground_;
            dim.setAlpha(70);
            painter.fillPath(outside.subtracted(inside), dim);
        }
    }
    const QString text = ui::trq("Показать выбранное (F)");
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    // The text gets 12 pixels of room on either side. In a view 800 wide, a text of 150 makes a
    // button 174 wide with its left edge at 610, 16 short of the right border.
    const int w = painter.fontMetrics().horizontalAdvance(text) + 24;
    const QRectF button(width() - 16 - w, 16, w, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(overButton_ ? accent_ : cardBackground_);
    painter.drawRoundedRect(button, 12, 12);
    painter.setPen(overButton_ ? white_ : cardText_);
    painter.drawText(button, Qt::AlignCenter, text);
    showSelectedRect_ = button;
}

bool ViewportWidget::selectionProbeTarget(const OrbitCamera& camera, QRectF& target, std::vector<std::uint32_t>& ids) const
{
    // Without a backend there is nothing to probe, but the warm-up draws the frame the view will.
    if (navMode_ == 1 || brushMode_ || (!glReady_ && !shaderWarmup_)) return false;
    std::vector<Vec3> points;
    // The closest shape available is used: the outline loops, else the gizmo's corners, else the
    // eight corners of the bounds.
    for (const std::vector<Vec3>& loop : selectionOutline_) points.insert(points.end(), loop.begin(), loop.end());
    if (points.empty() && gizmo_.valid) points.assign(gizmo_.corners.begin(), gizmo_.corners.end());
    if (points.empty() && selectionBounds_.valid())
        for (int i = 0; i < 8; ++i) points.push_back(selectionBounds_.corner(i));
    if (points.empty()) return false;
    QRectF bounds;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ScreenPoint s = project(camera, points[i], width(), height(), 0.02);
        // One point that cannot be projected rejects the whole target, because a rectangle around
        // the rest would not cover the selection.
        if (!s.visible) return false;
        // The first point starts the rectangle; growing the default one would pull in the view's
        // origin.
        if (i == 0) bounds = QRectF(QPointF(s.x, s.y), QSizeF(0, 0));
        else bounds = QRectF(QPointF(std::min(bounds.left(), s.x), std::min(bounds.top(), s.y)),
                             QPointF(std::max(bounds.right(), s.x), std::max(bounds.bottom(), s.y)));
    }
    // The rectangle must reach at least 8 pixels into the view. It is not clipped, and one without
    // width or height counts as not intersecting.
    if (!bounds.intersects(QRectF(rect().adjusted(8, 8, -8, -8)))) return false;
    target = bounds;
    ids = viewOptions_.selectedIds;
    // A selected object is known by its gizmo, so its pick id is added to the selected ids; 0
    // means the index has no such object.
    if (gizmo_.valid)
        if (const std::uint32_t id = pickIndex_.find(PickKind::Object, gizmo_.roomId, gizmo_.itemId); id != 0)
            ids.push_back(id);
    return true;
}

std::vector<std::array<std::int32_t, 2>> ViewportWidget::devicePoints(const QRectF& rect) const
{
    const double ratio = devicePixelRatioF();
    std::vector<std::array<std::int32_t, 2>> out;
    // Widget coordinates become device pixels, cut to whole numbers: at a ratio of 1.5, x = 101
    // becomes 151.
    for (const QPointF& p : probeSamplePoints(rect))
        out.push_back({static_cast<std::int32_t>(p.x() * ratio), static_cast<std::int32_t>(p.y() * ratio)});
    return out;
}

void ViewportWidget::requestProbePicks(FrameInput& input)
{
    // A null probeRect_ records that this frame asked for no picks; otherwise it names the
    // rectangle they belong to, which probeVisibility compares with its own.
    probeRect_ = QRectF();
    QRectF target;
    std::vector<std::uint32_t> ids;
    if (!cameraMoving_ && selectionProbeTarget(input.camera, target, ids) && !ids.empty()) probeRect_ = target;
    if (probeRect_.isNull()) return;
    const auto points = devicePoints(probeRect_);
    input.probePoints.insert(input.probePoints.end(), points.begin(), points.end());
}

VisibilityProbe ViewportWidget::probeVisibility()
{
    VisibilityProbe probe;
    std::vector<std::uint32_t> ids;
    if (!glReady_ || !selectionProbeTarget(camera_, probe.rect, ids)) return {};
    probe.visible = true;
    // With no ids to look for, the projected rectangle alone decides.
    if (ids.empty()) return probe;
    makeBackendCurrent();
    std::vector<std::uint32_t> seen;
    // The picks asked for with the frame serve only if the selection still covers the same
    // rectangle. Otherwise, or when they cannot be read, each point is read singly, after dropping
    // whatever readPick left in the list.
    const bool sameRect = probe.rect.topLeft() == probeRect_.topLeft() && probe.rect.size() == probeRect_.size();
    if (!sameRect || !backend_->readPick(seen)) {
        seen.clear();
        for (const auto& p : devicePoints(probe.rect)) seen.push_back(backend_->pickAt(p[0], p[1]));
    }
    doneBackendCurrent();
    // One sample showing a selected id is enough; 0 is never a match. If all samples show
    // something else, the selection counts as hidden and the rectangle is withheld too.
    const bool shown = std::any_of(seen.begin(), seen.end(), [&](std::uint32_t id) {
        return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
    });
    if (!shown) return {};
    return probe;
}

}  // namespace qor::viewport
