// Dragging an edit handle of a block, niche, door, window or object: the press that starts it and
// each drag step, which snaps the pointer, reshapes, moves or turns the target and keeps its gaps,
// caption and the pending call the release commits.
#include <cmath>

#include <QCursor>

#include "cmd/api/size_limits.h"
#include "desktop/interact/elevation_edit.h"
#include "desktop/interact/footprint_edit.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// In millimetres. The reshape and the move branch of dragPlanBlock both pass it, so the two kinds
// of drag measure gaps under one limit.
constexpr double kGapLimit = 6000.0;

// The result points into the given vector, so it holds only while that vector stays unchanged. An
// unknown id gives null, and of duplicate ids the first wins.
template <typename T>
const T* findById(const std::vector<T>& items, const std::string& id)
{
    for (const T& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

// Sides of an upright box: 100 … 700 by 0 … 2000 gives 600 × 2000. For a footprint standing askew
// this is the size of its bounding box, not the lengths of its own sides.
QString sizeText(const geom::Box& box)
{
    return QString::fromStdString(desktop::groupedNumber(box.maxX - box.minX)) + QStringLiteral(" × ") +
           QString::fromStdString(desktop::groupedNumber(box.maxY - box.minY));
}

/// Whether the two outlines have the same corners within 0.05 mm, as a drag that came back leaves them.
bool sameOutline(const geom::Polygon& a, const geom::Polygon& b)
{
    if (a.size() != b.size()) return false;
    // Corners are compared index by index, so the same outline begun at another corner counts as
    // different.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (geom::length(a[i] - b[i]) >= 0.05) return false;
    return true;
}

/// The orientation after the turn, 0 … 180°, whole degrees (one decimal when `decimal`).
QString turnText(double degrees, bool decimal)
{
    return decimalQ(degrees, decimal ? 1 : 0) + QStringLiteral("°");
}

/// The edges of the other doors, windows, blocks and niches of the shown wall, and of the wall itself.
void moveTargets(const desktop::ElevationGeometry& elevation, const std::string& skipId, double length, double height,
                 std::vector<double>& xs, std::vector<double>& ys)
{
    // Assigning drops whatever the lists held. The wall's own edges come first, with the face
    // starting at 0, 0.
    xs = {0.0, length};
    ys = {0.0, height};
    for (const std::vector<desktop::HitShape>* list : {&elevation.openings, &elevation.solids, &elevation.niches})
        for (const desktop::HitShape& shape : *list) {
            // The dragged item must not be among its own targets, or its own edges would compete
            // with those of its neighbours. A shape with no outline has no edges to offer.
            if (shape.selection.itemId == skipId || shape.outline.empty()) continue;
            const geom::Box b = geom::bounds(shape.outline);
            xs.insert(xs.end(), {b.minX, b.maxX});
            ys.insert(ys.end(), {b.minY, b.maxY});
        }
}

}  // namespace

// Reads pressPos, so the press position must be stored before the call. A press that hits no
// handle returns false with the drag state untouched, and the caller can treat it as some other
// press.
bool PlanView::pressBlockHandle()
{
    const BlockTarget target = blockEditTarget();
    const BlockHit hit = blockHandleAt(target, pressPos);
    if (hit.kind == BlockHandle::None) return false;
    blockHandleKind = static_cast<int>(hit.kind);
    blockHandleIndex = hit.index;
    // The target is kept as it was at the press. Each step works from this copy and the whole
    // pointer travel, so steps do not add up rounding and a pointer brought back gives the
    // starting shape again.
    blockTarget = target;
    blockDims.clear();
    blockLabel.clear();
    dragKind = Block;
    dragTarget = workspace->selection;
    // Starts empty, so a release before the first step finds no edit to commit.
    blockCall = {};
    blockExtraCalls.clear();
    hoverCaption.clear();
    setCursor(handleCursor(target, hit));
    return true;
}

void PlanView::blockDragMove(geom::Vec2 pointer, Qt::KeyboardModifiers modifiers)
{
    // The pending calls go first, so that a step whose room has gone leaves nothing to commit.
    blockDims.clear();
    blockLabel.clear();
    blockCall = {};
    blockExtraCalls.clear();
    toolSnapShown = false;
    dragLabel.clear();
    const desktop::Session& session = workspace->session;
    // The room and the item are looked up anew on each step because pointers into the project may
    // not outlive a change to it; the target holds only their ids.
    const model::Room* room = session.projectOpen ? session.project.findRoom(blockTarget.roomId) : nullptr;
    if (!room) return;
    const bool free = modifiers & Qt::AltModifier;
    const model::Solid* solid = findById(room->solids, blockTarget.itemId);
    const model::Niche* niche = findById(room->niches, blockTarget.itemId);
    if (!solid && !niche && !blockTarget.isOpening && !blockTarget.isObject) return;
    // Set only while the helpers below run. Both early returns stand above this line, so they
    // cannot leave it set.
    blockDragId = blockTarget.itemId;
    // Snapping also records the point and switches its mark on. Moving a body and turning do not
    // call it, so those drags show no snap mark.
    auto snap = [this, modifiers](geom::Vec2 p) {
        toolSnap = snapToolPoint(p, modifiers, std::nullopt, {}, std::nullopt, {}, nullptr, {});
        toolSnapShown = true;
        return toolSnap.point;
    };
    // On the plan only a solid can be reshaped; blockEditTarget gives no plan target for the other
    // kinds.
    if (!blockTarget.onElevation) {
        if (solid) dragPlanBlock(blockTarget, *room, *solid, pointer, modifiers, free, snap);
    } else if (blockTarget.isOpening || blockTarget.isObject) {
        // Doors, windows and objects are dragged here by corners and edges alone, since
        // blockHandleAt reports no body for them. The pointer can therefore be snapped before the
        // call.
        dragElevationItem(blockTarget, *room, snap(pointer));
    } else {
        dragElevationBlock(*room, solid, niche, pointer, free, snap);
    }
    blockDragId.clear();
}

void PlanView::dragElevationBlock(const model::Room& room, const model::Solid* solid, const model::Niche* niche,
                                  geom::Vec2 pointer, bool free, const std::function<geom::Vec2(geom::Vec2)>& snap)
{
    const BlockTarget& t = blockTarget;
    geom::Box r = t.rect;
    if (blockHandleKind == static_cast<int>(BlockHandle::Body)) {
        std::vector<double> xs, ys;
        moveTargets(elev, t.itemId, t.wallLength, t.wallHeight, xs, ys);
        // Eight screen pixels turned into millimetres, so the pull feels the same at any zoom: at
        // 0.1 px per mm it reaches 80 mm.
        const geom::Vec2 d = desktop::snapBoxMove(r, pointer - pressWorld, xs, ys, 8.0 / scale, free);
        // Clamping follows snapping, so the limits of the face have the last word over a snap
        // target.
        r = desktop::clampMoveToFace(r, d.x, d.y, t.wallLength, t.wallHeight);
    } else {
        r = desktop::resizeBoxByHandle(r, blockHandleKind == static_cast<int>(BlockHandle::Edge), blockHandleIndex,
                                       snap(pointer), t.wallLength, t.wallHeight, cmd::api::kSmallestSide);
        // Only a resize gets a size caption. A move leaves the size as it was, and the label stays
        // empty.
        blockLabel = sizeText(r);
    }
    blockDims = desktop::faceEdgeDims(r, t.wallLength, t.wallHeight);
    // Sum of the shifts of all four sides: a move of 10 mm to the right gives 10 + 0 + 10 + 0 =
    // 20. When it is practically zero the call stays empty, as blockDragMove cleared it, while the
    // gaps set above are still shown.
    const double change = std::abs(r.minX - t.rect.minX) + std::abs(r.minY - t.rect.minY) +
                          std::abs(r.maxX - t.rect.maxX) + std::abs(r.maxY - t.rect.maxY);
    if (change < 1e-9) return;
    if (niche)
        blockCall = desktop::nicheEditCall(room, *niche, r, wall);
    else if (solid)
        blockCall = desktop::solidElevationEditCall(room, *solid, wall, r);
}

void PlanView::dragPlanBlock(const BlockTarget& target, const model::Room& room, const model::Solid& solid,
                             geom::Vec2 pointer, Qt::KeyboardModifiers modifiers, bool free,
                             const std::function<geom::Vec2(geom::Vec2)>& snap)
{
    const BlockHandle kind = static_cast<BlockHandle>(blockHandleKind);
    if (kind == BlockHandle::Corner || kind == BlockHandle::Edge) {
        // The handle index counts the corners of target.footprint, which blockEditTarget passed
        // through geom::ccw. Using solid.footprint here could move a different corner.
        const geom::Polygon shape =
            desktop::reshapeFootprintByHandle(target.footprint, kind == BlockHandle::Edge, blockHandleIndex, snap(pointer));
        if (!sameOutline(shape, target.footprint)) blockCall = desktop::solidPolygonEditCall(room, solid, shape);
        blockDims = desktop::solidClearanceDims(room, shape, solid.id, kGapLimit);
        blockLabel = sizeText(geom::bounds(shape));
    } else if (kind == BlockHandle::Body) {
        // The raw pointer travel goes in, not a snapped point: snapSolidMove does the snapping for
        // the solid as a whole.
        const geom::Vec2 raw = pointer - pressWorld;
        const desktop::SnappedMove move = desktop::snapSolidMove(room, solid, raw, 8.0 / scale, free);
        if (std::hypot(move.dx, move.dy) > 1e-9) blockCall = desktop::solidTransformCall(room, solid, move.dx, move.dy, 0.0);
        // This shifted copy serves only to measure the gaps. The call itself carries the offset,
        // not the corners.
        geom::Polygon moved = target.footprint;
        for (geom::Vec2& p : moved) p = p + geom::Vec2{move.dx, move.dy};
        blockDims = desktop::solidClearanceDims(room, moved, solid.id, kGapLimit);
        dragLabel = blockLabel = QString::fromStdString(move.label);
    } else if (kind == BlockHandle::Rotate) {
        // Shift or Alt asks for the fine turn, but only Alt adds the decimal to the caption below.
        const bool fine = free || (modifiers & Qt::ShiftModifier);
        const double turn = desktop::rotationFromDrag(target.footprint, pressWorld, pointer, fine);
        if (std::abs(turn) > 1e-9) blockCall = desktop::solidTransformCall(room, solid, 0.0, 0.0, turn);
        const double orientation = desktop::principalAngle(target.footprint);
        // An outline looks the same after half a turn, so the angle is taken modulo 180: 170 + 30
        // + 360 = 560 gives 20. Adding 360 keeps the sum positive for a backward turn, as fmod
        // keeps the sign of its dividend: 10 − 30 + 360 = 340 gives 160.
        blockLabel = turnText(std::fmod(orientation + turn + 360.0, 180.0), free);
    }
}

}  // namespace qor::ui
