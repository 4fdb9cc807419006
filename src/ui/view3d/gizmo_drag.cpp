#include "ui/view3d/gizmo_drag.h"

#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "desktop/interact/placement_snap.h"
#include "desktop/interact/selection.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/rounding.h"
#include "room/light_fixtures.h"
#include "room/object_turns.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

constexpr double kRoomGap = 1000.0;
constexpr double kSnapDistance = 40.0;
constexpr double kMaxElevation = 5000.0;

bool changed(double a, double b) { return std::abs(a - b) > 1e-9; }

// The angle with one decimal (free) or none, the language's decimal separator and a degree sign.
std::string degreeText(double degrees, bool free)
{
    return decimalQ(degrees, free ? 1 : 0).toStdString() + "°";
}

// Turning on the ring: absolute 15° steps, or tenths of a degree when free.
void rotateStep(const model::Object& object, const model::Asset& asset, const GizmoDrag& drag, model::Object& c,
                DragPreview& preview, std::string& label)
{
    const double v = model::normalizeAngle(object.rot + drag.dRotDeg);
    // Adding 0 turns a rounded -0 into 0, so that neither the call nor the label carries a minus.
    const double snapped = drag.free ? std::round(10.0 * v) / 10.0 : model::normalizeAngle(model::roundToStep(v, 15.0));
    const double w = snapped + 0.0;
    model::rotateObjectAboutCentre(object, asset, w - object.rot, c.pos[0], c.pos[1], c.rot);
    label = degreeText(w, drag.free);
    if (std::abs(model::normalizeAngle(w - object.rot)) > 1e-9) {
        preview.call = {"object.transform", {{"room", drag.roomId}, {"object", object.id}, {"rotation", w}}};
    }
}

// The body or the floor square: a free move in the plan through the placement snap.
void planStep(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
              const GizmoDrag& drag, model::Object& c, DragPreview& preview, std::string& label)
{
    const geom::Vec2 target{object.pos[0] + drag.dxMm, object.pos[1] + drag.dyMm};
    const desktop::PlacementSnapResult snap =
        desktop::placementSnap(room, catalog, object, target, kSnapDistance, drag.free);
    c.pos[0] = snap.point.x;
    c.pos[1] = snap.point.y;
    label = snap.label;
    if (changed(c.pos[0], object.pos[0]) || changed(c.pos[1], object.pos[1])) {
        preview.call = {"object.move",
                        {{"room", drag.roomId}, {"object", object.id}, {"x", c.pos[0]}, {"y", c.pos[1]}}};
    }
}

// An arrow or an upright square: along the object's own axes, the elevation within 0..5000 mm.
void axisStep(const model::Object& object, const GizmoDrag& drag, model::Object& c, DragPreview& preview,
              std::string& label)
{
    const double r = object.rot * std::numbers::pi / 180.0;
    const geom::Vec2 a{std::cos(r), std::sin(r)}, b{-std::sin(r), std::cos(r)};
    const geom::Vec3 d = drag.planDelta(a, b);
    c.pos = {object.pos[0] + d.x, object.pos[1] + d.y, std::clamp(object.pos[2] + d.z, 0.0, kMaxElevation)};
    const bool acrossB = drag.part == 2 || drag.part == 6;
    label = dragLabel(drag.part, acrossB ? d.x * b.x + d.y * b.y : d.x * a.x + d.y * a.y, c.pos[2]);
    if (!changed(c.pos[0], object.pos[0]) && !changed(c.pos[1], object.pos[1]) && !changed(c.pos[2], object.pos[2])) {
        return;
    }
    nlohmann::json params{
        {"room", drag.roomId}, {"object", object.id}, {"x", c.pos[0]}, {"y", c.pos[1]}, {"z", c.pos[2]}};
    // Along its wall or up and down a wall-mounted object stays on its wall; away from it, it does not.
    const bool alongWall = drag.part == 1 || drag.part == 3 || drag.part == 5;
    if (alongWall && object.wall >= 0) params["wall"] = object.wall;
    preview.call = {"object.transform", std::move(params)};
}

}  // namespace

DragPreview objectDrag(const model::Project& project, const model::Catalog& catalog, const GizmoDrag& drag)
{
    DragPreview preview;
    const auto [room, n] = roomById(project, drag.roomId);
    if (!room) return preview;
    // The first object of the id, as the selection's gizmo and the tools that commit the drag take it.
    const auto object = std::find_if(room->objects.begin(), room->objects.end(),
                                     [&](const model::Object& o) { return o.id == drag.itemId; });
    if (object == room->objects.end()) return preview;
    const model::Asset* asset = catalog.findAsset(object->asset);
    if (!asset) return preview;
    model::Object c = *object;
    std::string label;
    // A ring drag turns and never moves, also while its angle is exactly 0 (a placement snap of the
    // unmoved object would commit a move the user never made).
    if (drag.ring || drag.dRotDeg != 0.0) {
        rotateStep(*object, *asset, drag, c, preview, label);
    } else if (drag.part == 0 || drag.part == 4) {
        planStep(*room, catalog, *object, drag, c, preview, label);
    } else {
        axisStep(*object, drag, c, preview, label);
    }
    preview.gizmo = viewport::objectGizmo(project, n, c, catalog, kRoomGap);
    preview.gizmo.label = label;
    preview.gizmo.valid = true;
    preview.valid = true;
    return preview;
}

viewport::Gizmo selectedLightGizmo(const model::Project& project, const desktop::Selection& selection)
{
    if (selection.kind != 11) return {};
    for (std::size_t n = 0; n < project.rooms.size(); ++n) {
        const model::Room& room = project.rooms[n];
        if (room.id != selection.roomId) continue;
        for (const model::Light& light : room.lights) {
            if (light.id == selection.itemId) return viewport::lightGizmo(project, n, light, kRoomGap);
        }
    }
    return {};
}

}  // namespace qor::ui
