// Dragging a light's gizmo: moving it, or stretching a strip at one of its ends.
#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "model/project.h"
#include "room/light_fixtures.h"
#include "ui/view3d/gizmo_drag.h"

namespace qor::ui {

namespace {

bool isPathStrip(const model::Light& light) { return light.kind == model::LightKind::Strip && !light.vertical; }

// Moving in the plan and up and down; a light never goes below the floor, nor above the ceiling
// it is measured from.
std::string moveStep(const GizmoDrag& drag, double roomHeight, model::Light& t)
{
    const geom::Vec3 d = drag.planDelta({1, 0}, {0, 1});
    model::moveLight(t, d.x, d.y, d.z);
    t.z = std::max(0.0, t.z);
    const bool acrossB = drag.part == 2 || drag.part == 6;
    if (drag.part != 0 && drag.part != 4) return dragLabel(drag.part, acrossB ? d.y : d.x, t.height(roomHeight));
    const geom::Vec2 at = isPathStrip(t) && !t.path.empty() ? t.path.front() : geom::Vec2{t.x, t.y};
    return trArgs("X %1 · Y %2", mmText(at.x), mmText(at.y));
}

// The params of "light.set": only what differs from the stored light.
nlohmann::json changedParams(const std::string& roomId, const model::Light& stored, const model::Light& t)
{
    nlohmann::json params = nlohmann::json::object();
    if (std::abs(t.z - stored.z) > 1e-9) params["z"] = t.z;
    if (std::abs(t.length - stored.length) > 1e-9) params["length"] = t.length;
    if (!isPathStrip(t)) {
        if (std::abs(t.x - stored.x) > 1e-9 || std::abs(t.y - stored.y) > 1e-9) params["at"] = {t.x, t.y};
    } else if (!samePath(t.path, stored.path)) {
        nlohmann::json path = nlohmann::json::array();
        for (geom::Vec2 p : t.path) path.push_back({p.x, p.y});
        params["path"] = std::move(path);
    }
    if (params.empty()) return params;
    params["room"] = roomId;
    params["light"] = stored.id;
    return params;
}

}  // namespace

DragPreview lightDrag(const model::Project& project, const GizmoDrag& drag)
{
    DragPreview preview;
    const auto [room, n] = roomById(project, drag.roomId);
    if (!room) return preview;
    // The first light of the id, as the selection's gizmo and the tools that commit the drag take it.
    const auto light = std::find_if(room->lights.begin(), room->lights.end(),
                                    [&](const model::Light& l) { return l.id == drag.itemId; });
    if (light == room->lights.end()) return preview;
    model::Light t = *light;
    std::string label;
    if (drag.part == 7 || drag.part == 8) {
        if (!model::extendStrip(t, snapMm(drag.stretchMm, drag.free), drag.part == 7)) return preview;
        label = trArgs("Длина %1 мм", mmText(model::stripLength(t)));
    } else {
        label = moveStep(drag, room->height, t);
    }
    nlohmann::json params = changedParams(room->id, *light, t);
    if (!params.empty()) preview.call = {"light.set", std::move(params)};
    preview.gizmo = viewport::lightGizmo(project, n, t, 1000.0);
    preview.gizmo.label = label;
    preview.gizmo.valid = true;
    preview.valid = true;
    return preview;
}

}  // namespace qor::ui
