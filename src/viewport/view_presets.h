#pragma once
// The five standard views of the shown scene: eye level from the door, top, isometric, front, side.

#include "geom/orbit_camera.h"
#include "viewport/door_view.h"

namespace qor::viewport {

/// The camera of preset 0 (door), 1 (top), 2 (isometric), 3 (front) or 4 (side) framing the bounds at
/// the aspect; any other number gives the default camera. Invalid bounds frame a 4 × 2.5 × 4 m box.
OrbitCamera presetCamera(int preset, const Box3& bounds, double aspect, const DoorView& door);

}  // namespace qor::viewport
