// The edit handles of the selected block on the plan, and of the selected block, niche, door, window
// or object on the shown wall: what they work on, which handle lies under the pointer and the cursor
// that announces it.
#include <cmath>

#include <QCursor>

#include "desktop/interact/elevation_edit.h"
#include "desktop/interact/footprint_edit.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// An edge shorter than this on screen gets no handle of its own, which leaves room to grab its
// corners. The test is in pixels, so zooming in brings the handle back: at 0.1 px per mm the limit
// is 280 mm, at 0.2 it is 140 mm.
constexpr double kMinEdgePx = 28.0;

const desktop::HitShape* shapeOf(const std::vector<desktop::HitShape>& shapes, const std::string& id)
{
    for (const desktop::HitShape& shape : shapes)
        if (shape.selection.itemId == id) return &shape;
    return nullptr;
}

// In screen pixels, which is why blockHandleAt compares distances on screen and not in
// millimetres.
double pickRadius() { return static_cast<double>(Theme::instance().metrics().pickRadius); }

}  // namespace

// The early returns may hand back a target that is partly filled, with valid not set. Callers must
// test valid before they read the geometry.
PlanView::BlockTarget PlanView::blockEditTarget() const
{
    BlockTarget target;
    const desktop::Selection& pick = workspace->selection;
    // The choice of list below shows the kinds: 7 is a solid, 9 a niche, 4 an opening and 5 an
    // object.
    const bool kindEdited = pick.kind == 7 || pick.kind == 9 || pick.kind == 4 || pick.kind == 5;
    if (workspace->tool != Tool::Select || !workspace->session.projectOpen || !kindEdited) return target;
    const model::Room* room = roomFor(pick.roomId);
    if (!room) return target;
    target.roomId = pick.roomId;
    target.itemId = pick.itemId;
    if (wall < 0) {
        // A negative wall means the plan, where only solids have handles. Searching backwards from
        // position 0 can match only at the very start, so this turns away ids that begin with
        // "plan:".
        if (pick.kind != 7 || pick.itemId.rfind("plan:", 0) == 0) return target;
        for (const model::Solid& solid : room->solids)
            if (solid.id == pick.itemId) target.footprint = geom::ccw(solid.footprint);
        target.valid = target.footprint.size() >= 3;
        return target;
    }
    // The elevation geometry belongs to the current room, so a selection in another room has no
    // outline to look up in it.
    if (!elev.valid || pick.roomId != workspace->roomId) return target;
    const std::vector<desktop::HitShape>& list = pick.kind == 7   ? elev.solids
                                                 : pick.kind == 9 ? elev.niches
                                                 : pick.kind == 4 ? elev.openings
                                                                  : elevationObjects;
    const desktop::HitShape* shape = shapeOf(list, pick.itemId);
    if (!shape || shape->outline.empty()) return target;
    target.onElevation = true;
    // The largest coordinates serve as length and height because the face starts at 0, 0, the same
    // frame in which moveTargets places the wall's edges.
    target.wallLength = elev.bounds.maxX;
    target.wallHeight = elev.bounds.maxY;
    target.rect = geom::bounds(shape->outline);
    target.isNiche = pick.kind == 9;
    target.isOpening = pick.kind == 4;
    target.isObject = pick.kind == 5;
    target.valid = true;
    // Runs last because it branches on the two flags set just above.
    if (target.isOpening || target.isObject) elevationItemLimits(target, *room);
    return target;
}

void PlanView::elevationItemLimits(BlockTarget& target, const model::Room& room) const
{
    if (target.isOpening) {
        const model::Opening* opening = room.findOpening(target.itemId);
        // A door keeps its bottom edge, so its lower handles are withheld. An opening that cannot
        // be found counts as free.
        target.bottomFixed = opening && opening->kind == model::OpeningKind::Door;
        return;
    }
    if (!target.isObject) return;
    for (const model::Object& object : room.objects) {
        if (object.id != target.itemId) continue;
        // Up to half a millimetre above zero still counts as standing on the floor, so a rounding
        // remainder does not free the bottom edge.
        target.bottomFixed = object.pos[2] <= 0.5;
        const geom::Polygon contour = geom::ccw(room.contour);
        // The wall index counts edges of the counter-clockwise contour. An index outside it leaves
        // sidesFree as it was, with bottomFixed already decided.
        if (wall < 0 || static_cast<std::size_t>(wall) >= contour.size()) return;
        const geom::Vec2 d = contour[(wall + 1) % contour.size()] - contour[wall];
        const double turn = object.rot * M_PI / 180.0 - std::atan2(d.y, d.x);
        // The sides can be dragged only when the object stands along the wall or square to it,
        // within about 2.6°. With the wall running at 90° and the object at 0°, the turn is −90°
        // and the sine passes; at 45° to the wall both values are about 0.71 and the sides stay
        // fixed. At a slant the width seen on the wall mixes the object's width and depth, so no
        // single side matches it.
        target.sidesFree = std::abs(std::cos(turn)) > 0.999 || std::abs(std::sin(turn)) > 0.999;
        return;
    }
}

bool PlanView::elevationHandleAllowed(const BlockTarget& target, BlockHit hit) const
{
    if (!target.isOpening && !target.isObject) return true;
    const bool corner = hit.kind == BlockHandle::Corner;
    const bool edge = hit.kind == BlockHandle::Edge;
    // Corners 0 and 1 and edge 0 lie at the bottom of the box. A door thus keeps its two upper
    // corners, its sides and its top.
    if (target.bottomFixed && ((corner && (hit.index == 0 || hit.index == 1)) || (edge && hit.index == 0))) return false;
    // Edges 1 and 3 are the sides. Corners go too, since dragging one would move a side along with
    // the top or bottom.
    if (!target.sidesFree && (corner || (edge && (hit.index == 1 || hit.index == 3)))) return false;
    return true;
}

// Both the hit test and the painter take their handles from here, so what is drawn is what can be
// grabbed. A rule about which handles exist belongs here, not in one of the two callers.
std::vector<PlanView::PlacedHandle> PlanView::blockHandles(const BlockTarget& target) const
{
    std::vector<PlacedHandle> handles;
    if (!target.valid) return handles;
    if (target.onElevation) {
        const geom::Box& r = target.rect;
        for (const desktop::EditHandle& handle : desktop::boxHandlePoints(r)) {
            const BlockHit hit{handle.kind == 0 ? BlockHandle::Corner : BlockHandle::Edge, handle.index};
            if (!elevationHandleAllowed(target, hit)) continue;
            // Even edges run along the width and odd ones along the height. At 0.1 px per mm a box
            // 200 mm wide and 2000 mm high loses its top and bottom handles (20 px) but keeps
            // those on its sides (200 px).
            const double edge = handle.index % 2 == 0 ? r.maxX - r.minX : r.maxY - r.minY;
            if (handle.kind == 1 && edge * scale < kMinEdgePx) continue;
            handles.push_back({hit, handle.point});
        }
        return handles;
    }
    const geom::Polygon& f = target.footprint;
    for (const desktop::EditHandle& handle : desktop::polygonHandlePoints(f)) {
        if (handle.kind == 1) {
            const geom::Vec2 a = f[handle.index];
            // Edge i runs from corner i to the next one, and the remainder joins the last corner
            // to the first.
            const geom::Vec2 b = f[(handle.index + 1) % f.size()];
            if (geom::length(b - a) * scale < kMinEdgePx) continue;
        }
        handles.push_back({{handle.kind == 0 ? BlockHandle::Corner : BlockHandle::Edge, handle.index}, handle.point});
    }
    return handles;
}

// The first hit wins: the knob, then corners and edges, then the body. Were the body tested
// earlier, it would swallow the inner half of each handle.
PlanView::BlockHit PlanView::blockHandleAt(const BlockTarget& target, QPointF point) const
{
    if (!target.valid) return {};
    const double radius = pickRadius();
    auto near = [&](geom::Vec2 p, double reach) {
        const QPointF d = toScreen(p) - point;
        return std::hypot(d.x(), d.y()) <= reach;
    };
    if (!target.onElevation) {
        // The offset of 26 pixels must match the one in paintRotationKnob, or the knob would be
        // drawn in one place and grabbed in another.
        const desktop::RotateHandle knob = desktop::rotateHandleOf(target.footprint, 26.0 / scale);
        if (near(knob.handle, radius + 1.0)) return {BlockHandle::Rotate, 0};
    }
    for (const PlacedHandle& handle : blockHandles(target))
        if (near(handle.point, radius)) return handle.hit;
    const geom::Vec2 w = toWorld(point);
    if (!target.onElevation) return geom::contains(target.footprint, w) ? BlockHit{BlockHandle::Body, 0} : BlockHit{};
    const geom::Box& r = target.rect;
    const bool inside = w.x >= r.minX && w.x <= r.maxX && w.y >= r.minY && w.y <= r.maxY;
    // Inside a door, window or object the answer is no handle, so pressBlockHandle returns false
    // and leaves the press to its caller.
    if (inside && !target.isOpening && !target.isObject) return {BlockHandle::Body, 0};
    return {};
}

QCursor PlanView::handleCursor(const BlockTarget& target, BlockHit hit) const
{
    if (hit.kind == BlockHandle::Rotate) return rotateCursor();
    if (hit.kind != BlockHandle::Corner && hit.kind != BlockHandle::Edge) return Qt::SizeAllCursor;
    const int wanted = hit.kind == BlockHandle::Corner ? 0 : 1;
    // The arrow points from the middle of the bounding box to the handle, so it follows the
    // handle's real place and needs no table of directions by index.
    const geom::Box box = target.onElevation ? target.rect : geom::bounds(target.footprint);
    const geom::Vec2 centre{(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
    const std::vector<desktop::EditHandle> handles =
        target.onElevation ? desktop::boxHandlePoints(target.rect) : desktop::polygonHandlePoints(target.footprint);
    for (const desktop::EditHandle& handle : handles)
        if (handle.kind == wanted && handle.index == hit.index)
            return directionCursor({scale * (handle.point.x - centre.x), -scale * (handle.point.y - centre.y)});
    return Qt::SizeAllCursor;
}

}  // namespace qor::ui
