// The lay target of the catalogue panel: the face selected in the workspace while the tiles tab is
// shown and a project is open; laying a pick on it, the tile already there and its short name.

#include "ui/catalog/catalog_panel.h"

#include <utility>

#include "base/ids.h"
#include "desktop/interact/plan_geometry.h"
#include "desktop/session/session.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

bool isWallKey(const std::string& key) { return key.size() >= 5 && key.starts_with("wall:"); }

}  // namespace

// The outputs are written only on success; on false they keep what the caller had in them.
bool CatalogPanel::layTarget(std::string& roomId, std::string& surfaceKey) const
{
    const desktop::Session& session = workspace->session;
    if (!tileMode || !session.projectOpen) return false;
    std::string room, key;
    if (!workspace->selection.surfaceKey(room, key)) return false;
    // The selection may name a room the project does not have. layOnTarget and targetTileId
    // dereference findRoom without a check and depend on this one.
    if (!session.project.findRoom(room)) return false;
    roomId = room;
    surfaceKey = key;
    return true;
}

bool CatalogPanel::layOnTarget(const QString& payload, bool allWalls)
{
    std::string roomId, key;
    if (payload.isEmpty() || !layTarget(roomId, key)) return false;
    const desktop::Session& session = workspace->session;
    desktop::PlanGeometry geometry;
    desktop::buildPlanGeometry(geometry, *session.project.findRoom(roomId), session.catalog);
    desktop::BrushTarget target = geometry.targetForKey(key);
    const desktop::Selection& pick = workspace->selection;
    // The target narrows to a region only when the picked item lies in the same room and on the
    // same face as the key.
    if (pick.kind == 2 && !pick.itemId.empty() && pick.roomId == roomId && pick.surface == key) target.regionId = pick.itemId;
    // allWalls counts only for a whole wall: with a region picked, or with the floor as target,
    // the brush goes to that target alone.
    const bool walls = allWalls && target.regionId.empty() && isWallKey(key);
    return workspace->applyBrush(target, payload.toStdString(), walls);
}

std::string CatalogPanel::targetTileId() const
{
    std::string roomId, key;
    if (!layTarget(roomId, key)) return {};
    const model::Room* room = std::as_const(workspace->session.project).findRoom(roomId);
    const auto finish = room->finishes.find(key);
    if (finish == room->finishes.end()) return {};
    // Returns the first filled slot: for the slots "", "A", "B" that is "A". A face without a
    // finish, or with empty slots only, gives an empty id.
    for (const std::string& sku : finish->second.skuSlots)
        if (!sku.empty()) return sku;
    return {};
}

QString CatalogPanel::targetPhrase() const
{
    std::string roomId, key;
    if (!layTarget(roomId, key)) return {};
    if (key == model::floorKey()) return trq("на пол");
    if (isWallKey(key)) return trq("на стену");
    return trq("на грань");
}

}  // namespace qor::ui
