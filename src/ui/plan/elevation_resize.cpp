// Resizing a door, window or object by a handle of its rectangle on the wall elevation: the new
// rectangle, its size caption and gaps, and the calls the release runs.
#include <cmath>

#include <nlohmann/json.hpp>

#include "desktop/interact/block_calls.h"
#include "desktop/interact/elevation_edit.h"
#include "desktop/interact/elevation_objects.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/plan_walls.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

using desktop::roundTenth;

// Builds the resize call and, when the object's position must shift, a transform call after it.
// `m` is where that position falls along the wall now and `k` where it must fall for the resized
// object to fill `r`; their difference is the move. The resize call is put in first in every case,
// so the caller can take the first element unchecked.
std::vector<cmd::api::Call> objectResizeCalls(const model::Room& room, int wall, const model::Object& object,
                                              const model::Asset&, const geom::Box& r)
{
    const desktop::WallFrame f = desktop::wallFrameInside(room, wall);
    const geom::Vec2 o = f.origin, d = f.along;
    const double rot = object.rot * M_PI / 180.0;
    const double c = std::cos(rot), s = std::sin(rot);
    const double m = (object.pos[0] - o.x) * d.x + (object.pos[1] - o.y) * d.y;
    nlohmann::json resize{{"room", room.id}, {"object", object.id}};
    double k = m;
    const double l = c * d.y - s * d.x;
    // The dot product of the rotated width axis (c, s) with the wall's direction: beyond 0.999,
    // within about 2.6 degrees, the width lies along the wall and the position is its middle. With
    // a width from 700 to 1300 and the right edge pulled to 1500, the width becomes 800 and `k`
    // 1100, a move of 100. An object at an angle that fits neither case keeps `k` at `m` and is
    // resized in height alone.
    if (std::abs(s * d.y + c * d.x) > 0.999) {
        resize["width"] = roundTenth(r.maxX - r.minX);
        k = (r.minX + r.maxX) / 2.0;
    } else if (std::abs(l) > 0.999) {
        resize["depth"] = roundTenth(r.maxX - r.minX);
        // Along the depth the position lies at one end, not in the middle, and the sign of `l`
        // tells which. At 90 degrees on a wall running along +x, `l` is -1 and the position goes
        // to `r.minX`.
        k = l > 0 ? r.maxX : r.minX;
    }
    resize["height"] = roundTenth(r.maxY - r.minY);
    std::vector<cmd::api::Call> calls{{"object.resize", resize}};
    // The bottom is clamped to the floor before it is compared, as the move below clamps it: a
    // rectangle reaching under zero asks for no move of an object already at height 0.
    if (std::abs(k - m) <= 1e-6 && std::abs(std::max(r.minY, 0.0) - object.pos[2]) <= 1e-6) return calls;
    const double z = roundTenth(r.minY);
    // The shift is added along the wall's direction only, which keeps the object's distance from
    // the wall.
    nlohmann::json move{{"room", room.id},
                        {"object", object.id},
                        {"x", object.pos[0] + (k - m) * d.x},
                        {"y", object.pos[1] + (k - m) * d.y},
                        {"z", z > 0 ? z : 0.0}};
    if (object.wall >= 0) move["wall"] = object.wall;
    calls.push_back({"object.transform", move});
    return calls;
}

// Carries a distance along the room's wall over to the linked plan wall: it takes the point at
// that distance, held within the room wall's length, and projects it on the plan wall's segment,
// so the two walls need not share a start or a direction.
std::optional<double> planOpeningAlong(const model::Project& project, const model::Room& room,
                                       const model::Opening& opening, double along)
{
    const model::PlanOpening* linked = nullptr;
    for (const model::PlanOpening& p : project.floorPlan.openings)
        if (p.id == opening.planOpening) linked = &p;
    const model::Wall* planWall = linked ? project.floorPlan.findWall(linked->wall) : nullptr;
    const desktop::WallFrame f = desktop::wallFrameInside(room, opening.wall);
    // `planWall` is null whenever `linked` is, so this test also covers the use of
    // `linked->segment` below.
    if (!planWall || !f.valid) return std::nullopt;
    const geom::Vec2 p = f.origin + f.along * std::clamp(along, 0.0, f.length);
    return model::wallSegment(*planWall, linked->segment).project(p);
}

// A linked opening is edited through the plan, placed by its centre; one without a link is placed
// by its left edge. A rectangle from 500 to 1400 gives a width of 900 with x 500, or with the plan
// position of its centre at 950.
cmd::api::Call openingResizeCall(const model::Project& project, const model::Room& room, const model::Opening& opening,
                                 const geom::Box& r)
{
    const bool door = opening.kind == model::OpeningKind::Door;
    nlohmann::json args;
    std::string tool = "opening.edit";
    if (!opening.planOpening.empty()) {
        tool = "planOpening.edit";
        args = {{"opening", opening.planOpening}};
    } else {
        args = {{"room", room.id}, {"opening", opening.id}, {"x", roundTenth(r.minX)}};
    }
    args["w"] = roundTenth(r.maxX - r.minX);
    args["h"] = roundTenth(r.maxY - r.minY);
    // When no plan position can be found, the call goes out without `along`.
    if (!opening.planOpening.empty())
        if (const std::optional<double> along = planOpeningAlong(project, room, opening, (r.minX + r.maxX) / 2.0))
            args["along"] = roundTenth(*along);
    if (!door) args["y"] = roundTenth(r.minY);
    return {tool, args};
}

// Reads the rectangle from the room as it is now, and falls back on the one stored in the target
// when the item is no longer found or has no outline.
geom::Box PlanView::elevationItemRect(const model::Room& room, const BlockTarget& target) const
{
    if (target.isOpening) {
        if (const model::Opening* o = room.findOpening(target.itemId)) return {o->x, o->y, o->x + o->w, o->y + o->h};
        return target.rect;
    }
    for (const desktop::HitShape& shape : desktop::wallElevationObjects(room, workspace->session.catalog, wall, 300.0))
        if (shape.selection.itemId == target.itemId && !shape.outline.empty()) return geom::bounds(shape.outline);
    return target.rect;
}

void PlanView::dragElevationItem(const BlockTarget& target, const model::Room& room, geom::Vec2 pointer)
{
    const geom::Box& from = target.rect;
    geom::Box r = desktop::resizeBoxByHandle(from, blockHandleKind != static_cast<int>(BlockHandle::Corner),
                                             blockHandleIndex, pointer, target.wallLength, target.wallHeight, cmd::api::kSmallestSide);
    // Fixed edges are put back after the resize, so a handle that pulls at one leaves it in place
    // while the free edges still follow.
    if (target.bottomFixed) r.minY = from.minY;
    if (!target.sidesFree) {
        r.minX = from.minX;
        r.maxX = from.maxX;
    }
    blockLabel = QString::fromStdString(desktop::groupedNumber(r.maxX - r.minX)) + QStringLiteral(" × ") +
                 QString::fromStdString(desktop::groupedNumber(r.maxY - r.minY));
    blockDims = desktop::faceEdgeDims(r, target.wallLength, target.wallHeight);
    // Absolute differences, so that shifts of two edges in opposite directions cannot cancel out.
    // The caption and gaps are set before the return below and so are refreshed even when the
    // rectangle has not changed.
    const double change = std::abs(r.minX - from.minX) + std::abs(r.minY - from.minY) + std::abs(r.maxX - from.maxX) +
                          std::abs(r.maxY - from.maxY);
    if (change < 1e-9) return;
    const desktop::Session& session = workspace->session;
    if (target.isOpening) {
        if (const model::Opening* opening = room.findOpening(target.itemId))
            blockCall = openingResizeCall(session.project, room, *opening, r);
        return;
    }
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = object.id == target.itemId ? session.catalog.findAsset(object.asset) : nullptr;
        if (!asset) continue;
        std::vector<cmd::api::Call> calls = objectResizeCalls(room, wall, object, *asset, r);
        blockCall = calls.front();
        // Replaces the extra calls of an earlier step; the list ends up empty when the resize
        // needs no move.
        blockExtraCalls.assign(calls.begin() + 1, calls.end());
    }
}

}  // namespace qor::ui
