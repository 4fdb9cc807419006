// The arrow handles and the turn ring around a layout's anchor: a click on an arrow shifts the layout
// by half a tile, the ring turns it in steps, and Alt with an arrow key shifts it with a preview that
// one call commits 600 ms after the last press.
#include <cmath>
#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "desktop/interact/selection_helpers.h"
#include "desktop/interact/start_targets.h"
#include "desktop/present/fixed_text.h"
#include "desktop/session/session.h"
#include "surface/face_counts.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"
#include "ui/kit/theme.h"
#include "ui/plan/kept_drawing.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Right, up, left, down with y upwards, so y is negated wherever a point on the screen is made.
// The index is the handle number that layoutHandleAt returns, and layoutRingHint lists its words
// in the same order.
constexpr std::array<QPointF, 4> kArrows{QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0), QPointF(0, -1)};
// Radius in pixels. The arrows' hit circles end at 27 + 9 = 36 and the ring's band begins at 46 -
// 6 = 40, so the two never overlap; keep that gap when changing a size.
constexpr double kRing = 46.0;

// Degrees anticlockwise from the right, with screen y flipped: a pointer straight above the centre
// gives 90.
double pointerAngle(QPointF from, QPointF to) { return std::atan2(from.y() - to.y(), to.x() - from.x()) * 180.0 / M_PI; }

// Wraps into (-180, 180]: 190 becomes -170, and -180 becomes 180, so a half turn has a single
// value. fmod keeps the sign of x, hence a correction on both sides.
double wrapAngle180(double x)
{
    double a = std::fmod(x, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

/// A shift as the caption shows it: up to six significant digits, a point for the decimals.
QString shiftNumber(double mm)
{
    const QString text = QString::fromStdString(desktop::fixedText(mm, 6));
    // The added point stops the trimming of zeros: "100" becomes "100." and ends as "100", where
    // without the point it would shrink to "1".
    QString trimmed = text.contains('.') ? text : text + '.';
    while (trimmed.endsWith('0')) trimmed.chop(1);
    if (trimmed.endsWith('.')) trimmed.chop(1);
    // A tiny negative shift can round to "-0", which would read as a direction.
    return trimmed == QStringLiteral("-0") ? QStringLiteral("0") : trimmed;
}

}  // namespace

// Decides whether handles exist, what they act on and where they stand; hit test, press and
// painting all ask it, so they agree. A region's start marker goes before the face's start point,
// and during a preview there are no handles.
PlanView::LayoutHandles PlanView::layoutHandles()
{
    LayoutHandles h;
    if (previewProject) return h;
    if (const std::optional<RegionStartMarker> region = regionStartMarker()) {
        h = {true, region->sel, toScreen(region->origin), region->angle, region->params};
        return h;
    }
    std::string key;
    std::string roomId;
    const std::optional<geom::Vec2> at = startPointTarget(&key, &roomId);
    const model::Room* room = roomFor(roomId);
    // A start point alone is not enough: its face must be selected too, or the handles would act
    // on something the user did not pick.
    if (!at || !room || !isStartFaceSelected(roomId, key)) return h;
    h.shown = true;
    h.target = {2, roomId, key, "", -1};
    h.centre = toScreen(*at);
    h.angle = layoutStartAt(roomId, key).angle;
    // h.params gives the tile size for the arrow step; it keeps its default when the face is not
    // among the resolved ones.
    for (const model::ResolvedSurface& face : surfacesFor(*room))
        if (face.surface.key == key) h.params = face.params;
    return h;
}

// Returns 0 to 3 for the arrows in the order of kArrows, 4 for the ring and -1 for neither. During
// a drag it is -1, so no second handle can be taken.
int PlanView::layoutHandleAt(QPointF point)
{
    if (dragKind != None) return -1;
    const LayoutHandles h = layoutHandles();
    if (!h.shown) return -1;
    for (int i = 0; i < 4; ++i) {
        const QPointF arrow(h.centre.x() + 27 * kArrows[i].x(), h.centre.y() - 27 * kArrows[i].y());
        if (std::hypot(arrow.x() - point.x(), arrow.y() - point.y()) <= 9.0) return i;
    }
    const double r = std::hypot(point.x() - h.centre.x(), point.y() - h.centre.y());
    // The small addition keeps a point exactly 6 px off the ring inside, whatever the rounding of
    // hypot.
    return std::abs(r - kRing) <= 6.0 + 1e-9 ? 4 : -1;
}

QString PlanView::layoutRingHint(int handle)
{
    if (handle == 4) return trq("Кольцо — повернуть раскладку (шаг 15°, Alt — 1°)");
    static const std::array<QString, 4> words{trq("вправо"), trq("вверх"), trq("влево"), trq("вниз")};
    if (handle < 0 || handle > 3) return {};
    return trq1("Сдвинуть раскладку %1 на ½ плитки (Shift — 10 мм, Alt — 1 мм)", words[handle]);
}

// An arrow commits its shift at once; the ring only records the start of a turn, which
// dragLayoutRing then follows. Returns false when no handle was hit, leaving the press to the
// caller.
bool PlanView::pressLayoutHandle(QMouseEvent* event)
{
    const int handle = layoutHandleAt(pressPos);
    if (handle < 0) return false;
    const LayoutHandles h = layoutHandles();
    if (handle < 4) {
        const Qt::KeyboardModifiers mods = event->modifiers();
        const bool shift = mods & Qt::ShiftModifier;
        const bool alt = mods & Qt::AltModifier;
        // The last argument asks for the half tile and holds only without modifiers. With Shift
        // and Alt together the arguments equal those of Shift alone, so Shift wins.
        const double step = desktop::layoutShiftStep(h.params, kArrows[handle].y() != 0, shift, !shift && !alt);
        workspace->run(layoutShiftCall(h.target, kArrows[handle].x() * step, kArrows[handle].y() * step),
                       trq("Сдвиг раскладки стрелкой"), true);
        workspace->select(h.target);
        rebuildGeometry();
        return true;
    }
    dragKind = LayoutRotate;
    dragTarget = h.target;
    startAnchor = layoutStartAt(h.target.roomId, h.target.surface);
    // The centre is fixed for the whole turn, so the pointer's angle is measured about one point.
    ringCentre = h.centre;
    dragAngle = h.angle;
    // The offset between pointer and layout keeps the ring from jumping on the press: grabbed at
    // 100° with the layout at 30°, it is 70.
    ringGrab = pointerAngle(h.centre, pressPos) - h.angle;
    hoverCaption.clear();
    setCursor(Qt::ClosedHandCursor);
    return true;
}

// With a grab offset of 70 a pointer at 138° means 68°, which snaps to 75° in steps of 15 and
// stays 68° with Alt.
void PlanView::dragLayoutRing(QPointF point, Qt::KeyboardModifiers modifiers)
{
    const double step = modifiers & Qt::AltModifier ? 1.0 : 15.0;
    const double a = wrapAngle180(pointerAngle(ringCentre, point) - ringGrab);
    // Wrapped again because rounding can leave the range: -176 snaps to -180, which becomes 180.
    dragAngle = wrapAngle180(std::round(a / step) * step);
}

// Returns false for a key it does not use, so the caller can handle it otherwise. A used press
// adds to keyShift, shows the sum as a preview and restarts the timer; the session's project stays
// unchanged until endDragPreview.
bool PlanView::shiftLayoutByKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!arrow || !(event->modifiers() & Qt::AltModifier) || workspace->tool != Tool::Select) return false;
    std::string roomId;
    std::string surfaceKey;
    if (!workspace->selection.surfaceKey(roomId, surfaceKey) || surfaceKey.empty()) return false;
    const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(roomId) : nullptr;
    if (!room) return false;
    const auto finish = room->finishes.find(surfaceKey);
    if (finish == room->finishes.end()) return false;
    const desktop::Selection& pick = workspace->selection;
    const desktop::Selection target =
        pick.kind == 2 && !pick.itemId.empty() ? pick : desktop::Selection{2, roomId, surfaceKey, "", -1};
    // Three sources, each overriding the one before: the finish's stored parameters, those of the
    // resolved face, and the region's own when a region is selected. The step must come from the
    // layout that will move.
    layout::LayoutParams params = finish->second.params;
    if (const model::Room* shown = roomFor(roomId))
        for (const model::ResolvedSurface& face : surfacesFor(*shown))
            if (face.surface.key == surfaceKey) {
                params = face.params;
                if (!target.itemId.empty())
                    if (const std::optional<layout::LayoutParams> region = desktop::regionLayoutOf(face, target.itemId))
                        params = *region;
            }
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Alt is already needed to get here, so Ctrl asks for the half tile. With neither Shift nor
    // Ctrl the arguments are those of an Alt click on an arrow.
    const double step = desktop::layoutShiftStep(params, vertical, mods & Qt::ShiftModifier, mods & Qt::ControlModifier);
    // The pending shift belongs to the old target, and endDragPreview reads keyShiftTarget to
    // commit it, so it must run before the target is replaced.
    if (!(target == keyShiftTarget)) {
        endDragPreview();
        keyShiftTarget = target;
    }
    if (key == Qt::Key_Left) keyShift.x -= step;
    if (key == Qt::Key_Right) keyShift.x += step;
    if (key == Qt::Key_Up) keyShift.y += step;
    if (key == Qt::Key_Down) keyShift.y -= step;
    previewKeyShift();
    previewEndTimer.start();
    return true;
}

// Simulates the whole sum on the session's project, not the last step on the last preview: three
// presses of 10 mm are simulated as one shift of 30. If the simulation fails, the preview shown
// before stays.
void PlanView::previewKeyShift()
{
    desktop::Session& session = workspace->session;
    cmd::api::Error error;
    std::optional<model::Project> result =
        session.simulate({{}, 0, {layoutShiftCall(keyShiftTarget, keyShift.x, keyShift.y)}}, error);
    if (!result) return;
    previewProject = std::move(result);
    // These faces were resolved from the previous preview and would no longer match the new
    // project.
    previewSurfaces.clear();
    if (const model::Room* room = std::as_const(*previewProject).findRoom(keyShiftTarget.roomId)) {
        auto surfaces = std::make_shared<const std::vector<model::ResolvedSurface>>(
            model::resolvedSurfacesOf(*room, session.catalog));
        for (const model::ResolvedSurface& face : *surfaces)
            if (face.surface.key == keyShiftTarget.surface)
                cutStatsText = trq("сдвиг %1; %2 мм · целых %3 · подрезок %4 · узких %5")
                                   .arg(shiftNumber(keyShift.x), shiftNumber(keyShift.y))
                                   .arg(model::wholeCount(face))
                                   .arg(model::cutCount(face))
                                   .arg(model::narrowCutCount(face));
        // The faces resolved for the counts are kept for the room, so the caption and the stored
        // faces come from the same list.
        previewSurfaces[room->id] = std::move(surfaces);
    }
    rebuildGeometry();
}

// Commits the summed shift as one call and leaves the preview. With nothing pending it only stops
// the timer.
void PlanView::endDragPreview()
{
    previewEndTimer.stop();
    if (keyShift.x == 0.0 && keyShift.y == 0.0) return;
    // Emptied before the commit: a further call while run or select is at work finds zero and
    // returns, so the shift cannot be committed twice.
    const geom::Vec2 shift = std::exchange(keyShift, geom::Vec2{});
    // The preview goes first, so what run and select trigger no longer meets the simulated project
    // beside the committed one.
    previewProject.reset();
    previewSurfaces.clear();
    cutStatsText.clear();
    workspace->run(layoutShiftCall(keyShiftTarget, shift.x, shift.y), {}, true);
    workspace->select(keyShiftTarget);
    rebuildGeometry();
}

// Has two looks: during a turn a stronger ring at dragAngle without arrows, at rest the ring with
// arrows at the layout's angle. Other drags draw nothing. The centre comes from the caller in
// widget pixels.
void PlanView::paintLayoutHandles(QPainter& painter, QPointF centre)
{
    const bool rotating = dragKind == LayoutRotate;
    double angle = dragAngle;
    if (!rotating) {
        if (dragKind != None) return;
        const LayoutHandles h = layoutHandles();
        if (!h.shown) return;
        angle = h.angle;
    }
    const Theme::Palette& palette = Theme::instance().palette();
    QColor ring = palette.brand;
    ring.setAlphaF(rotating ? 0.8f : 0.35f);
    // Draws through q, not painter, because the helpers below may pass another painter. What it
    // draws at rest depends on the angle, two colours and the centre, which make up the key;
    // anything new that varies must join the key, or an outdated picture could be copied.
    const auto draw = [&](QPainter& q) {
        q.setPen(QPen(ring, rotating ? 1.5 : 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(centre, kRing, kRing);
        const double a = angle * M_PI / 180.0;
        const QPointF knob = centre + kRing * QPointF(std::cos(a), -std::sin(a));
        q.setBrush(palette.brand);
        // The wider halo goes first, so the brand line on top keeps a rim against the plan.
        for (const auto& [colour, width] : {std::pair{palette.handleHalo, 3.0}, std::pair{palette.brand, 1.5}}) {
            q.setPen(QPen(colour, width));
            q.drawEllipse(knob, 5, 5);
        }
        if (rotating) return;
        q.setBrush(Qt::NoBrush);
        for (const QPointF d : kArrows) {
            const double ux = d.x(), uy = -d.y();
            // For the right arrow the points are (24, 5), (31, 0) and (24, -5) from the centre;
            // the others are the same shape turned by quarter turns.
            const QPolygonF chevron{centre + QPointF(24 * ux - 5 * uy, 24 * uy + 5 * ux), centre + QPointF(31 * ux, 31 * uy),
                                    centre + QPointF(24 * ux + 5 * uy, 24 * uy - 5 * ux)};
            for (const auto& [colour, width] : {std::pair{palette.handleHalo, 4.0}, std::pair{palette.brand, 1.8}}) {
                q.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                q.drawPolyline(chevron);
            }
        }
    };
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // While a zoom settles the handles keep their size and turn on every frame: they are copied as a
    // picture placed on the nearest whole device pixel. Else they are kept like the plan's other
    // drawings, copied while a pan moves them by whole device pixels. A turning ring changes on every
    // move of the pointer.
    const KeptDrawingKey key{{angle, colourHigh(palette.brand), colourLow(palette.brand), colourHigh(palette.handleHalo),
                              colourLow(palette.handleHalo)},
                             {},
                             {},
                             {centre}};
    // Must cover all that is drawn: the knob reaches 46 + 5 plus half its 3 px pen, 52.5 in all,
    // within the 54 given here.
    const double reach = kRing + 8;
    const QRectF bounds =
        painter.combinedTransform().mapRect(QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)));
    if (rotating)
        draw(painter);
    else if (repaintTimer.isActive())
        paintPlaced(painter, key, bounds, draw);
    else
        paintKept(painter, key, bounds, draw);
    painter.restore();
    if (rotating) paintTip(painter, cursorPos + QPointF(18, -34), QString::number(std::lround(angle)) + QChar(0x00B0), true);
}

}  // namespace qor::ui
