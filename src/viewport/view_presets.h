#pragma once
// The five standard views of the shown scene: eye level from the door, top, isometric, front, side;
// and the framing of a view in the part of it the panels floating over it leave.

#include "geom/orbit_camera.h"
#include "viewport/door_view.h"
#include "viewport/frame_settings.h"

namespace qor::viewport {

/// The camera of preset 0 (door), 1 (top), 2 (isometric), 3 (front) or 4 (side) framing the bounds at
/// the aspect; any other number gives the default camera. Invalid bounds frame a 4 × 2.5 × 4 m box.
OrbitCamera presetCamera(int preset, const Box3& bounds, double aspect, const DoorView& door);

/// Where a view of width × height frames what it shows: the part of it the panels leave; with the
/// frame on, the whole view shrunk about the middle of the frame laid in the part until the frame laid
/// in it is that frame, so that the frame holds what it holds with no panel open. Its edges may lie
/// beyond the view's.
ViewPart framingPart(const FrameSettings& frame, double width, double height, const ViewPart& part);
/// Width over height of the part of a view of width × height; the whole view's for an empty part.
double partAspect(const ViewPart& part, double width, double height);
/// The camera aimed at the part of a view of width × height as it is at the whole view: the box's
/// screen rectangle (its target's pixel when a corner lies behind the eye) stands off the part's
/// middle by the shares of the part it stood off the view's. The camera turns about its eye (turn),
/// and so sees the room from where it stood, or slides sideways, eye and target together, and so
/// keeps a view along the room's axes. The whole view (or an empty part) leaves it as it is.
OrbitCamera aimAtPart(const OrbitCamera& camera, const Box3& box, const ViewPart& part, double width, double height,
                      bool turn);
/// `fitCamera` of the box into the part of a view of width × height, turned to the part's middle. A
/// camera that framing made (to within a ten-thousandth of its distance) is returned as it is.
OrbitCamera fitCameraInPart(const OrbitCamera& camera, const Box3& bounds, const ViewPart& part, double width,
                            double height);

}  // namespace qor::viewport
