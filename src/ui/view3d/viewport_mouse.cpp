// Mouse and wheel over the 3D view: orbit about the point under the press, pan at its depth, zoom
// towards the cursor, clicks reported as picks, and the hover of the brush and placing modes.

#include <cmath>

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "geom/screen_projection.h"
#include "ui/view3d/viewport_widget.h"

namespace qor::viewport {

namespace {

// Both orbit calls take this factor with the pixel deltas, so a drag turns the camera at one rate
// whether or not the press hit something.
constexpr double kOrbitSpeed = 0.3;
// Compared with the Manhattan distance from the press: a move of (2, 1) sums to 3 and is still a
// click, (2, 2) sums to 4 and becomes a drag.
constexpr int kClickSlop = 3;

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// Takes normalised coordinates from -1 to 1 with y pointing up. It does not check for a scene
// itself; both callers test shownScene_ first.
scene::RayHit ViewportWidget::hitAt(double ndcX, double ndcY) const
{
    const Ray ray = camera_.rayAt(ndcX, ndcY, aspect());
    scene::Ray cast;
    cast.origin = {ray.origin.x, ray.origin.y, ray.origin.z};
    cast.direction = {ray.direction.x, ray.direction.y, ray.direction.z};
    return raycastIndex_.raycastMeshes(cast, true, true);
}

scene::RayHit ViewportWidget::hitAtPixel(QPoint point) const
{
    // A zero size would divide by zero below. Callers recognise a miss by a negative mesh index.
    if (width() <= 0 || height() <= 0 || !shownScene_) return {};
    // The half samples the pixel's centre, and y is flipped because widget rows grow downwards. In
    // a view of 800 by 600, pixel (0, 0) gives about (-0.999, 0.998).
    return hitAt((point.x() + 0.5) / width() * 2.0 - 1.0, 1.0 - (point.y() + 0.5) / height() * 2.0);
}

void ViewportWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    pressPos_ = lastPos_ = p;
    pressedButton_ = event->button();
    dragged_ = false;
    // An invalid clock counts as an expired hint, so the call below takes the orbit card away at
    // the first press. In walk mode the card follows its own clock and stays.
    orbitHintClock_.invalidate();
    updateNavigationCard();
    takePictureCamera();
    // Cleared before the branches, so a press on the button or with another mouse button cannot
    // continue an earlier object drag.
    objectDrag_.active = false;
    if (event->button() == Qt::LeftButton && showSelectedRect_.contains(event->position())) {
        pressedOnButton_ = true;
        showSelected();
    } else {
        pressedOnButton_ = false;
        // Tried before the pivot is set, because a press that takes hold of an object must not
        // also prepare an orbit.
        if (event->button() == Qt::LeftButton && !brushMode_) beginObjectDrag(p);
        if (navMode_ == 0 && !objectDrag_.active) setOrbitPivot(p);
        if (navMode_ == 1 && event->button() == Qt::RightButton) beginWalkLook(event->globalPosition());
    }
    event->accept();
}

// The pointer is hidden and parked at the centre of the view. Each move is then measured from
// there and the pointer put back, so looking around is not stopped by the edge of the screen.
// endWalkLook() returns it to the position saved here.
void ViewportWidget::beginWalkLook(QPointF global)
{
    walkLook_ = true;
    savedCursorPos_ = global.toPoint();
    lockCentre_ = mapToGlobal(QPoint(width() / 2, height() / 2));
    setCursor(Qt::BlankCursor);
    QCursor::setPos(lockCentre_);
    setFocus(Qt::OtherFocusReason);
}

// Runs at press time, so one drag keeps one pivot even though the surface under the cursor changes
// as the camera turns. On a miss pivotValid_ stays false and panning uses the camera's own
// distance as its depth.
void ViewportWidget::setOrbitPivot(QPoint press)
{
    pivotValid_ = false;
    orbiting_ = false;
    pivot_ = Vec3{};
    pivotDepth_ = camera_.distance;
    const scene::RayHit hit = hitAtPixel(press);
    if (hit.mesh < 0) return;
    pivotValid_ = true;
    pivot_ = Vec3{hit.point[0], hit.point[1], hit.point[2]};
    // Depth along the view direction, not the straight distance: a point 4 ahead and 3 to the side
    // has depth 4, not 5. The lower bound keeps it positive for a hit right at the eye.
    pivotDepth_ = std::max(0.05, dot(pivot_ - camera_.eye(), camera_.forward()));
}

// Stores the point relative to the camera's axes and in units of its distance, so that turnPoint()
// can follow later pans and zooms. A point 2 to the right at distance 4 is kept as 0.5; after
// zooming to distance 2 it lies 1 to the right.
void ViewportWidget::noteTurnPoint(const OrbitCamera& framed, Vec3 point)
{
    const Vec3 d = (point - framed.target) * (1.0 / std::max(framed.distance, 1e-9));
    turnOffset_ = Vec3{dot(d, framed.right()), dot(d, framed.up()), dot(d, framed.levelForward())};
}

Vec3 ViewportWidget::turnPoint() const
{
    return camera_.target + (camera_.right() * turnOffset_.x + camera_.up() * turnOffset_.y +
                             camera_.levelForward() * turnOffset_.z) *
                                camera_.distance;
}

void ViewportWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (walkLook_) {
        const QPoint g = event->globalPosition().toPoint();
        // Putting the pointer back raises a move event of its own, which arrives at exactly this
        // position. Without the test each warp would be answered by another.
        if (g == lockCentre_) return;
        const QPoint d = g - lockCentre_;
        walker_.look(d.x(), d.y(), 0.15);
        camera_ = walker_.toOrbit();
        QCursor::setPos(lockCentre_);
        update();
        return;
    }
    const QPoint p = event->position().toPoint();
    // Hover counts only with no button held, so dragging across the button does not light it up.
    const bool over = event->buttons() == Qt::NoButton && showSelectedRect_.contains(event->position());
    if (over != overButton_) {
        overButton_ = over;
        // In brush mode the cursor belongs to the brush, so only the button's hover state changes.
        if (!brushMode_) {
            if (over) setCursor(Qt::PointingHandCursor);
            else unsetCursor();
        }
        update();
    }
    const QPoint d = p - lastPos_;
    // Updated even while the move is within the slop, so a drag that crosses it starts with the
    // latest step and not with a jump over the whole distance.
    lastPos_ = p;
    // Stays set until the next press: moving out and back to the starting point is not a click.
    if ((p - pressPos_).manhattanLength() > kClickSlop) dragged_ = true;
    if (event->buttons() == Qt::NoButton) {
        if (brushMode_) hoverSurfaceAt(p);
        else hoverGizmo(p);
    }
    if (!dragged_ || event->buttons() == Qt::NoButton) return;
    // Tested before panning, so Shift during an object drag is passed to dragObject() and does not
    // move the camera.
    if (objectDrag_.active && (event->buttons() & Qt::LeftButton)) {
        dragObject(p, event->modifiers(), false);
        update();
        return;
    }
    if (navMode_ == 1) return;
    const bool pan = (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) ||
                     ((event->buttons() & Qt::LeftButton) && (event->modifiers() & Qt::ShiftModifier));
    if (pan) {
        camera_.pan(d.x(), d.y(), height(), pivotDepth_);
    } else if (event->buttons() & Qt::LeftButton) {
        // Nothing under the press: the camera turns about the middle of what it was framed on, where
        // the picture shows it, so a framing beside a panel never swings the room out of view.
        const bool framedOff = turnOffset_.x != 0.0 || turnOffset_.y != 0.0 || turnOffset_.z != 0.0;
        if (pivotValid_ || framedOff) camera_.orbitAround(pivotValid_ ? pivot_ : turnPoint(), d.x(), d.y(), kOrbitSpeed);
        else camera_.orbit(d.x(), d.y(), kOrbitSpeed);
        orbiting_ = true;
    }
    update();
}

void ViewportWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // update() only schedules a paint, so the flag cleared on the next line is already down when
    // it runs, and the pivot mark disappears.
    if (orbiting_) update();
    orbiting_ = false;
    // The press was spent on the button; its release must not also pick what lies behind it.
    if (pressedOnButton_) {
        pressedOnButton_ = false;
        pressedButton_ = 0;
        return;
    }
    if (walkLook_ && event->button() == Qt::RightButton) {
        endWalkLook();
        pressedButton_ = 0;
        return;
    }
    const QPoint p = event->position().toPoint();
    if (objectDrag_.active && event->button() == Qt::LeftButton) {
        pressedButton_ = 0;
        // The last argument is true only here, at the end of the drag. Without movement, the press
        // counts as a pick of the held object or light if part is 0, and emits nothing for other
        // parts.
        if (dragged_) dragObject(p, event->modifiers(), true);
        else if (objectDrag_.part == 0 && objectDrag_.isLight) Q_EMIT lightPicked(objectDrag_.roomId, objectDrag_.itemId);
        else if (objectDrag_.part == 0) Q_EMIT objectPicked(objectDrag_.roomId, objectDrag_.itemId);
        objectDrag_.active = false;
        update();
        return;
    }
    const bool click = pressedButton_ == Qt::LeftButton && event->button() == Qt::LeftButton && !dragged_;
    pressedButton_ = 0;
    if (!click) return;
    if (placingMode_) {
        Q_EMIT placeClicked(p, event->modifiers());
    } else if (brushMode_) {
        QString room;
        QString key;
        brushTargetAt(p, room, key);
        // Sent on a miss too, with empty room and key.
        Q_EMIT surfaceClicked(room, key, event->modifiers());
    } else {
        pickClick(p, event->modifiers());
    }
}

std::uint32_t ViewportWidget::cpuPickId(QPoint point) const
{
    const scene::RayHit hit = hitAtPixel(point);
    return hit.mesh < 0 ? 0 : pickIndex_.idAt(hit.mesh, static_cast<std::uint32_t>(hit.triangle));
}

// Asks the backend's id buffer first and falls back to a ray cast when that gives 0 or cannot be
// used.
void ViewportWidget::pickClick(QPoint point, Qt::KeyboardModifiers mods)
{
    std::uint32_t id = 0;
    // The backend's id buffer is of the scene it drew, which a scene let go no longer is.
    if (glReady_ && !sceneDropped_) {
        makeBackendCurrent();
        // The backend counts device pixels while Qt reports logical ones: at a ratio of 1.5, x =
        // 100 becomes 150.
        const double ratio = devicePixelRatioF();
        id = backend_->pickAt(static_cast<int>(point.x() * ratio), static_cast<int>(point.y() * ratio));
        doneBackendCurrent();
    }
    if (id == 0) id = cpuPickId(point);
    const PickEntry& entry = pickIndex_.entry(id);
    viewOptions_.highlightMesh = -1;
    const QString room = text(entry.roomId);
    const QString key = text(entry.key);
    switch (entry.kind) {
    case PickKind::Surface:
        // Ctrl climbs from a surface to the block it belongs to; a surface without a block is
        // picked as usual.
        if ((mods & Qt::ControlModifier) && entry.blockId != 0) {
            const PickEntry& block = pickIndex_.entry(entry.blockId);
            Q_EMIT blockClicked(text(block.roomId), text(block.extra), text(block.key));
        } else {
            Q_EMIT surfacePicked(room, key);
        }
        break;
    case PickKind::Object: Q_EMIT objectPicked(room, key); break;
    case PickKind::Block: Q_EMIT blockClicked(room, text(entry.extra), key); break;
    case PickKind::Opening: Q_EMIT openingClicked(room, key, text(entry.extra)); break;
    case PickKind::Light: Q_EMIT lightPicked(room, key); break;
    default: Q_EMIT picked(QString()); break;
    }
    update();
}

// Uses the ray cast alone, so hovering needs no graphics context. On false the outputs are left
// untouched, which is why callers pass in empty strings. The "object:" prefix tells object keys
// from surface keys.
bool ViewportWidget::brushTargetAt(QPoint point, QString& roomId, QString& key) const
{
    const PickEntry& entry = pickIndex_.entry(cpuPickId(point));
    if (entry.kind == PickKind::Surface) {
        roomId = text(entry.roomId);
        key = text(entry.key);
        return true;
    }
    if (entry.kind == PickKind::Object) {
        roomId = text(entry.roomId);
        key = QStringLiteral("object:") + text(entry.key);
        return true;
    }
    return false;
}

void ViewportWidget::hoverSurfaceAt(QPoint point)
{
    hoverPos_ = point;
    // Placing reports each move, since the position itself matters; the brush below signals only
    // when its target changes.
    if (placingMode_) {
        Q_EMIT placeHover(point, QGuiApplication::keyboardModifiers());
        update();
        return;
    }
    QString room;
    QString key;
    brushTargetAt(point, room, key);
    if (room != hoveredRoom_ || key != hoveredKey_) {
        hoveredRoom_ = room;
        hoveredKey_ = key;
        Q_EMIT surfaceHovered(room, key);
    }
    update();
}

void ViewportWidget::leaveEvent(QEvent* event)
{
    // The position (-1, -1) lies outside the widget and tells listeners that the pointer has gone.
    if (placingMode_) Q_EMIT placeHover(QPoint(-1, -1), Qt::NoModifier);
    if (brushMode_ && !hoveredKey_.isEmpty()) {
        hoveredRoom_.clear();
        hoveredKey_.clear();
        Q_EMIT surfaceHovered(QString(), QString());
    }
    hoverPos_ = QPoint(-1, -1);
    QOpenGLWidget::leaveEvent(event);
}

void ViewportWidget::wheelEvent(QWheelEvent* event)
{
    takePictureCamera();
    // Qt gives 120 for a usual wheel notch, so one notch is 1.0 and finer wheels yield fractions.
    const double power = event->angleDelta().y() / 120.0;
    if (navMode_ == 1) {
        walker_.adjustSpeed(power);
        speedToastClock_.restart();
        update();
        event->accept();
        return;
    }
    // The farthest zoom grows with the scene but is at least 50: radius 3 gives 50, radius 12
    // gives 120.
    const double limit = std::max(50.0, 10.0 * sceneBounds_.radius());
    const double w = width() > 0 ? width() : 1.0;
    const double h = height() > 0 ? height() : 1.0;
    const double x = event->position().x() / w * 2.0 - 1.0;
    const double y = 1.0 - event->position().y() / h * 2.0;
    const scene::RayHit hit = shownScene_ ? hitAt(x, y) : scene::RayHit{};
    if (hit.mesh >= 0) camera_.zoomAt(power, Vec3{hit.point[0], hit.point[1], hit.point[2]}, 0.15, limit);
    else camera_.zoomAtPlane(power, x, y, aspect(), 0.05, limit);
    update();
    event->accept();
}

// Leaving the mode clears the hover state without emitting surfaceHovered.
void ViewportWidget::setSurfaceMode(bool on, const QCursor& cursor)
{
    brushMode_ = on;
    if (on) {
        setCursor(cursor);
    } else {
        unsetCursor();
        highlightOutlines_.clear();
        hoveredRoom_.clear();
        hoveredKey_.clear();
    }
    update();
}

int ViewportWidget::meshIndexAt(QPoint point) const
{
    return hitAtPixel(point).mesh;
}

QString ViewportWidget::nodeNameAt(QPoint point) const
{
    const int mesh = meshIndexAt(point);
    return mesh >= 0 && mesh < meshNames_.size() ? meshNames_[mesh] : QString();
}

void ViewportWidget::paintOrbitPivot()
{
    if (!orbiting_ || !pivotValid_) return;
    const ScreenPoint at = onPicture(pivot_, 0.02);
    if (!at.visible) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QPointF centre(at.x, at.y);
    // The wide paper ring goes first and the narrower accent ring over it, leaving a 1 px rim on
    // either side that sets the mark off from the picture.
    for (const auto& [colour, widthPx] : {std::pair{paper_, 4.0}, std::pair{accent_, 2.0}}) {
        painter.setPen(QPen(colour, widthPx, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawEllipse(centre, 6.0, 6.0);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent_);
    painter.drawEllipse(centre, 1.6, 1.6);
}

}  // namespace qor::viewport
