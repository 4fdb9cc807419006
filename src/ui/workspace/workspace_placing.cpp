// Placing catalogue products: the asset being placed, the placing call of a click, and the fit of
// made-to-measure furniture to its installation block or to the free run of its wall.

#include <algorithm>
#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/interact/object_placement.h"
#include "desktop/session/session.h"
#include "model/catalog.h"
#include "room/furniture.h"
#include "room/object_geometry.h"
#include "room/wall_fit.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

constexpr double kWallEndMargin = 12.0;

bool hasInstallation(const model::Room& room)
{
    return std::any_of(room.solids.begin(), room.solids.end(),
                       [](const model::Solid& s) { return s.kind == model::SolidKind::Installation; });
}

// The fit mode the object asks for: "solid" onto an installation, "width" into a narrower wall run.
std::string fitMode(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
                    const model::Asset& asset)
{
    // An effective type of "box" in a room that has an installation takes "solid" at once, so the
    // wall gap is not tried for it.
    if (model::effectiveFurniture(object, asset).type == "box" && hasInstallation(room)) return "solid";
    // The fit is tried on a copy, which leaves the room's own object untouched; only the resulting
    // width is compared. A piece 900 wide that comes back as 840 gives "width", while one that
    // comes back at 900 or wider gives an empty mode and no further call.
    model::Object copy = object;
    if (!model::fitToWallGap(copy, room, catalog, kWallEndMargin)) return {};
    return model::objectSize(copy, asset)[0] < model::objectSize(object, asset)[0] ? "width" : "";
}

}  // namespace

void Workspace::startPlacing(const std::string& assetId)
{
    // Choosing the asset already being placed changes nothing and emits nothing.
    if (assetId.empty() || !session.projectOpen || assetId == placing) return;
    if (!session.catalog.findAsset(assetId)) return;
    clearBrush();
    // The tool is put down together with its pick handler before placing is set, so listeners of
    // toolChanged still see the former placing value.
    if (tool != 0) {
        tool = 0;
        toolSettings.pickHandler = {};
        Q_EMIT toolChanged();
    }
    placing = assetId;
    Q_EMIT placingChanged();
}

bool Workspace::placeObject(const model::Room& room, const desktop::Placement& placement)
{
    if (!placement.ok) return false;
    // The id is copied before the run, because the room reference may point into the project that
    // the run edits.
    const std::string roomId = room.id;
    const cmd::api::ScriptResult result = run(desktop::placeObjectCall(room, placement), {}, true);
    if (!result.ok || result.calls.empty()) return false;
    const nlohmann::json& answer = result.calls.front().result;
    if (!answer.is_object() || !answer.contains("objectId") || !answer["objectId"].is_string()) return false;
    const std::string objectId = answer["objectId"].get<std::string>();
    // The fit is a run of its own and its outcome is not checked here: a refused fit is reported,
    // but the object stays placed and is still selected.
    fitFurniture(roomId, objectId);
    select({5, roomId, {}, objectId, -1});
    return true;
}

void Workspace::fitFurniture(const std::string& roomId, const std::string& objectId)
{
    // Room and object are looked up afresh by id, since the placing call has just changed the
    // project.
    const model::Room* room = std::as_const(session.project).findRoom(roomId);
    if (!room) return;
    const model::Object* object = model::findInById(room->objects, objectId);
    const model::Asset* asset = object ? session.catalog.findAsset(object->asset) : nullptr;
    if (!asset || asset->kind != "furniture") return;
    const std::string mode = fitMode(*room, session.catalog, *object, *asset);
    if (mode.empty()) return;
    run({"furniture.fit", {{"room", roomId}, {"object", objectId}, {"mode", mode}}}, {}, true);
}

}  // namespace qor::ui
