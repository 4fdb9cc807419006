#pragma once
// The manipulation overlay of the selected light or placed object in the 3D view: a box of eight
// corners, a base point with a rotation ring for objects and the end handles of an open strip light.
// Pure functions of the project model; everything is in scene space.

#include <array>
#include <string>
#include <vector>

#include "geom/orbit_camera.h"
#include "scene/view/move_gizmo.h"

namespace qor::model {
struct Catalog;
struct Light;
struct Object;
struct Project;
}  // namespace qor::model

namespace qor::viewport {

/// A stretch handle of a strip light: where it sits, the outward direction of stretching and whether
/// it is the strip's start (the first path point, or the bottom of a vertical strip).
using GizmoHandle = scene::MoveHandle;

/// The gizmo of a light or an object; the default one is not valid.
struct Gizmo {
    bool valid = false;
    std::string roomId;
    std::string itemId;
    std::array<Vec3, 8> corners{};  ///< 0-3 the bottom face, 4-7 the top face, corner k + 4 above k
    Vec3 base;                      ///< centre of the bottom of the box, the pivot of the ring
    double ringRadius = 0.0;        ///< metres; 0 for lights
    std::string label;              ///< caption at corner 4, set by the caller
    Vec3 centre;
    double rotation = 0.0;  ///< the object's rotation in degrees; 0 for lights
    bool isLight = false;
    std::vector<GizmoHandle> handles;  ///< strip lights only
};

/// The gizmo of a light of room n, the room laid out with the given gap (mm); invalid for a room
/// index past the end or a path strip without points.
Gizmo lightGizmo(const model::Project& project, std::size_t n, const model::Light& light, double roomGap);
/// The gizmo of an object of room n; invalid for a room index past the end or a missing asset.
Gizmo objectGizmo(const model::Project& project, std::size_t n, const model::Object& object,
                  const model::Catalog& catalog, double roomGap);
/// Whether the pixel lies on the projected box of the gizmo (its edges included); false for an
/// invalid gizmo or one with a corner behind the near limit of 0.02 m.
bool insideGizmo(const OrbitCamera& camera, const Gizmo& gizmo, double width, double height, double px, double py);

}  // namespace qor::viewport
