#pragma once
// One step of a gizmo drag in the 3D view turned into a preview: the item's gizmo where it would
// land, with a label that states the move, and the one tool call that commits it at the release.
// Pure: the project is read as stored, and every step is computed from the stored item.

#include <string>
#include <utility>
#include <vector>

#include "cmd/api/tool.h"
#include "geom/geometry.h"
#include "viewport/gizmo.h"

namespace qor::desktop {
struct Selection;
}
namespace qor::model {
struct Room;
}

namespace qor::ui {

/// The displacement of a drag since its press, as the widget reports it.
struct GizmoDrag {
    std::string roomId;
    std::string itemId;     ///< the object or light
    double dxMm = 0.0;      ///< plan x
    double dyMm = 0.0;      ///< plan y
    double dzMm = 0.0;      ///< up
    double dRotDeg = 0.0;   ///< objects: a value other than 0 means the ring is dragged
    double stretchMm = 0.0; ///< lights: along a strip's end handle
    int part = 0;           ///< 0 body, 1-2 axis arrows, 3 vertical, 4-6 plane squares, 7-8 strip ends
    bool free = false;      ///< fine steps (Shift or Alt held)
    bool ring = false;      ///< objects: the rotation ring is dragged, whatever the angle so far

    /// The displacement snapped along each axis, keeping what the part moves: dx, dy, dz.
    geom::Vec3 planDelta(geom::Vec2 a, geom::Vec2 b) const;
};

/// The item's gizmo after the step and the call that commits it; no tool when nothing changes.
struct DragPreview {
    bool valid = false;  ///< false when the room, the item or an object's asset is missing, or a strip declined
    viewport::Gizmo gizmo;
    cmd::api::Call call{"", nlohmann::json::object()};
};

/// The preview of dragging an object of the project.
DragPreview objectDrag(const model::Project& project, const model::Catalog& catalog, const GizmoDrag& drag);
/// The preview of dragging a light of the project.
DragPreview lightDrag(const model::Project& project, const GizmoDrag& drag);
/// The gizmo of a selected light; an empty gizmo for any other selection or a light not found.
viewport::Gizmo selectedLightGizmo(const model::Project& project, const desktop::Selection& selection);

/// The value rounded to 10 mm, or to 1 mm when free, halves away from zero.
double snapMm(double value, bool free);
/// The caption of a move along the part's handle: the distance, and the height where it moves up.
std::string dragLabel(int part, double distance, double height);
/// Whole millimetres, a true minus (U+2212) in front of negative values.
std::string mmText(double value);
/// mmText with "+" in front of positive values.
std::string signedMmText(double value);
/// The first room of the id and its index; null and the room count when there is none.
std::pair<const model::Room*, std::size_t> roomById(const model::Project& project, const std::string& id);
/// Whether both paths have as many points and no coordinate differs by more than 1e-9.
bool samePath(const std::vector<geom::Vec2>& a, const std::vector<geom::Vec2>& b);

}  // namespace qor::ui
