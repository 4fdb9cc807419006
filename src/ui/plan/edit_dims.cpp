// Sizes typed on their dimensions: a room wall's length on the plan, the width and depth of the
// selected block, and the distances of the selected wall item from the wall's ends and the floor.
#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/interact/elevation_edit.h"
#include "cmd/api/size_limits.h"
#include "desktop/interact/footprint_edit.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "surface/room_layout.h"
#include "surface/wall_items.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

std::function<void(double)> PlanView::roomWallEdit(const model::Room& room, std::size_t side)
{
    // A piece of an arc wall has no length of its own to set.
    if (side < room.wallSources.size() && !room.wallSources[side].arc.empty()) return {};
    const std::string roomId = room.id;
    return [this, roomId, side](double length) {
        workspace->run({"room.setWallLength", {{"room", roomId}, {"wall", side}, {"length", length}}}, {}, true);
    };
}

void PlanView::paintSolidSizeDims(QPainter& painter)
{
    const desktop::Selection& pick = workspace->selection;
    if (pick.kind != 7 || wall >= 0 || dragKind != None || !showDimensions || pick.itemId.rfind("plan:", 0) == 0) return;
    const model::Room* room = roomFor(pick.roomId);
    if (!room) return;
    const model::Solid* solid = nullptr;
    for (const model::Solid& s : room->solids)
        if (s.id == pick.itemId) solid = &s;
    if (!solid) return;
    const geom::Polygon footprint = geom::ccw(solid->footprint);
    const desktop::FootprintSides sides = desktop::solidFootprintSides(*room, footprint);
    if (!sides.valid) return;
    const std::string roomId = room->id, solidId = solid->id;
    auto resize = [this, roomId, solidId, footprint](bool depth) {
        return [this, roomId, solidId, footprint, depth](double length) {
            const model::Room* r = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(roomId) : nullptr;
            const std::optional<geom::Polygon> shape =
                r ? desktop::resizeSolidFootprint(*r, footprint, depth, length) : std::nullopt;
            if (!shape) {
                // Refused at the editor it was typed in, which stays open with it.
                workspace->refuse(cmd::api::blockSideRefusal(), 1);
                return;
            }
            workspace->run({"solid.edit", {{"room", roomId}, {"solid", solidId}, {"polygon", desktop::pointsJson(*shape)}}},
                           {}, true);
        };
    };
    // The width runs along the front side, the depth along the free end side.
    const int widthEdge = sides.frontSide, depthEdge = sides.endSide;
    // A side keeps no 0: one typed that rounds to it is told the block's smallest side.
    paintDimension(painter, footprint[widthEdge], footprint[(widthEdge + 1) % 4], 18, mmText(sides.width), true,
                   resize(false), sides.width, {}, false);
    paintDimension(painter, footprint[depthEdge], footprint[(depthEdge + 1) % 4], 18, mmText(sides.depth), true,
                   resize(true), sides.depth, {}, false);
}

void PlanView::paintWallItemDims(QPainter& painter, const model::Room& room)
{
    if (!showDimensions || wall < 0) return;
    const desktop::Selection& pick = dragKind == WallItemMove ? dragTarget : workspace->selection;
    const model::WallItem* item = pick.kind == 12 ? findWallItem(&room, pick.itemId) : nullptr;
    if (!item || item->wall != wall) return;
    const double length = model::wallLength(room, wall);
    const auto [x, y, w, h] = item->rect;
    const bool cabinet = model::isCabinetWallItemKind(item->kind);
    const double left = cabinet ? x : x + w / 2.0;
    const double right = cabinet ? x + w : x + w / 2.0;
    const double up = cabinet ? y : y + h / 2.0;
    const double mid = y + h / 2.0;
    const std::string roomId = room.id, itemId = item->id;
    auto edit = [this, roomId, itemId](const char* key, double offset, double sign) -> std::function<void(double)> {
        if (dragKind != None) return {};
        return [this, roomId, itemId, key, offset, sign](double typed) {
            workspace->run({"wallItem.edit", {{"room", roomId}, {"item", itemId}, {key, offset + sign * typed}}}, {}, true);
        };
    };
    paintDimension(painter, {0, mid}, {left, mid}, 0, mmText(left), true, edit("x", -(left - x), 1.0), left);
    paintDimension(painter, {right, mid}, {length, mid}, 0, mmText(length - right), true,
                   edit("x", length - (right - x), -1.0), length - right);
    if (up > 1.0)
        paintDimension(painter, {x + w / 2.0, 0}, {x + w / 2.0, up}, 0, mmText(up), true, edit("y", -(up - y), 1.0), up);
}

}  // namespace qor::ui
