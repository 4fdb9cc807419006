#pragma once
// The widget-free geometry of the 3D move manipulator of a selected object or light: three arrows,
// three plane squares and extra handles of the caller. It places and sizes the gizmo for a camera,
// finds the handle under the mouse and turns mouse rays into a movement while a handle is dragged.
// Scene metres throughout; drawing and turning the offset into an edit belong to the 3D view.

#include <array>
#include <vector>

#include "geom/orbit_camera.h"
#include "scene/view/mesh_picker.h"

namespace qor::scene {

/// Handle kinds: 0 none; 1..3 the arrows of axes 0..2; 4..6 the squares of the axis pairs (0, 1),
/// (0, 2), (1, 2); 7 an extra handle at the start of a strip and 8 any other extra handle.
inline constexpr int kMoveHandleNone = 0;

/// The move gizmo as placed for one camera; the default one is not shown.
struct MoveGizmo {
    bool visible = false;
    geom::Vec3 origin;
    std::array<geom::Vec3, 3> axes{};  ///< two horizontal axes turned with the object, then +y
    double size = 0.0;                 ///< world length of 96 pixels at the gizmo's depth
    std::array<bool, 3> axisShown{};
    std::array<bool, 3> planeShown{};  ///< for the pairs (0, 1), (0, 2), (1, 2)
};

/// An extra handle of the caller: a point to grab and the line it moves along.
struct MoveHandle {
    geom::Vec3 position;
    geom::Vec3 direction;
    bool atStart = false;  ///< kind 7 when set (the start of a strip), 8 otherwise
};

/// The state of a drag from its press.
struct MoveDrag {
    int kind = kMoveHandleNone;
    geom::Vec3 origin;
    geom::Vec3 axis;       ///< unit line of an arrow or an extra handle
    geom::Vec3 normal;     ///< unit normal of a plane square
    double startParam = 0.0;
    geom::Vec3 startPoint;  ///< the press's point on the plane of a square
};

/// The gizmo at a point turned by `angle` degrees about the vertical, sized for a view of the height
/// in pixels; not shown when the point lies no more than 0.02 m in front of the eye.
MoveGizmo makeMoveGizmo(const viewport::OrbitCamera& camera, geom::Vec3 point, double angle, double viewHeight);
/// The four corners of plane square 0..2, in drawing order.
std::array<geom::Vec3, 4> moveGizmoPlaneCorners(const MoveGizmo& gizmo, int plane);
/// The handle kind under the mouse: extra handles first, then squares, then the nearest arrow.
int moveGizmoHandleAt(const viewport::OrbitCamera& camera, const MoveGizmo& gizmo,
                      const std::vector<MoveHandle>& extras, double width, double height, double mouseX,
                      double mouseY);
/// Starts dragging a handle with the mouse ray of the press; false when the handle cannot be dragged
/// along this ray.
bool beginMoveDrag(const MoveGizmo& gizmo, int kind, const std::vector<MoveHandle>& extras, const Ray& ray,
                   MoveDrag& drag);
/// The movement since the press for the current mouse ray, at most 50 m; false (offset untouched)
/// when this ray gives none, so the caller keeps the previous one.
bool moveDragOffset(const MoveDrag& drag, const Ray& ray, geom::Vec3& offset);

}  // namespace qor::scene
