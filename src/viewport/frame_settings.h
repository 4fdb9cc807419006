#pragma once
// The photo frame composed in the 3D view before a still is rendered: format, orientation, focal
// length, lens shift, upright verticals and the thirds grid, with the geometry everyone else needs
// (aspect, fields of view, the frame inside the view, the photo camera, pixel sizes), the JSON form
// the photo window stores and the built-in presets.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/orbit_camera.h"

namespace qor::viewport {

/// The photo frame's choices.
struct FrameSettings {
    bool enabled = false;
    int format = 0;  ///< 0 "3:2", 1 "4:3", 2 "16:9", 3 "5:4", 4 "1:1", 5 "a4"
    bool portrait = false;
    double focalMm = 20.0;  ///< of a 36 mm film frame; used within 12..85
    double shiftPct = 0.0;  ///< vertical lens shift; used within -30..30
    bool level = true;      ///< keep verticals upright
    bool thirds = false;    ///< draw the rule-of-thirds grid

    /// The lens shift in half view heights: ±30 % is ±0.6.
    double shift() const;
    /// Same format, orientation, level and (within 0.5) focal length and shift; `enabled` and
    /// `thirds` are not compared.
    bool sameAs(const FrameSettings& other) const;
};

/// A built-in frame and the eye height (m) the photo window places the camera at.
struct FramePreset {
    std::string id;
    FrameSettings settings;
    double cameraHeight = 1.25;
};

/// The frame inside the view (pixels), the vertical field of view the whole view needs for it to show
/// the lens's picture, and the lens shift in half view heights.
struct FrameRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double fov = 50.0;
    double shift = 0.0;
};

/// The part of a view the user sees beside the panels floating over it, where the frame is laid: its
/// edges as shares of the view's width and height from its top left corner.
struct ViewPart {
    double left = 0.0, top = 0.0, right = 1.0, bottom = 1.0;
};

/// The camera the photo window hands to the photo renderer.
struct FrameCamera {
    Vec3 eye;
    Vec3 target;
    double fov = 50.0;  ///< vertical, degrees
    double aspect = 1.5;
    double shift = 0.0;
    double shiftX = 0.0;  ///< horizontal lens shift in half picture widths: the frame's middle off the view's
    bool level = true;
};

/// Width over height of the format, inverted in portrait; 1.5 for an unknown code.
double frameAspect(const FrameSettings& settings);
/// The half-angle tangents of the lens on a frame of the aspect whose long side is 36 mm.
void frameTangents(double focalMm, double aspect, double& tanH, double& tanV);
/// Horizontal field of view of the lens, degrees.
double frameFieldOfView(double focalMm, double aspect);
/// Vertical field of view of the lens, degrees.
double frameVerticalFov(double focalMm, double aspect);
/// The frame centred in a view of width × height less the margin (a share of the smaller side,
/// 0..0.4) on every side.
FrameRect frameRect(const FrameSettings& settings, double width, double height, double margin);
/// The frame as the 3D view lays it: centred in the part of a view of width × height (pixels) the user
/// sees, less the margin of 0.07 on every side of the part; its field of view and shift are of the
/// whole view. An empty part is the whole view.
FrameRect laidFrame(const FrameSettings& settings, double width, double height, const ViewPart& part);
/// Gives an enabled frame's field of view, shift and level to the camera, the frame laid in the part
/// of the view; nothing when disabled.
void applyFrame(OrbitCamera& camera, const FrameSettings& settings, double width, double height,
                const ViewPart& part = {});
/// The vertical field of view (30 … 90°) of a horizontal one (10 … 150°) at the aspect (at least 0.1).
double verticalFieldOfView(double horizontalDeg, double aspect);
/// The photo camera of the eye, the target and the frame.
FrameCamera frameCamera(Vec3 eye, Vec3 target, const FrameSettings& settings);
/// The photo camera of the frame laid at its place in a view of width × height: the lens shifted so
/// that the photo takes what the view shows inside the frame, wherever the frame stands.
FrameCamera frameCamera(Vec3 eye, Vec3 target, const FrameSettings& settings, const FrameRect& laid, double width,
                        double height);
/// The even pixel size (each side at least 16) of a picture whose long side is the given one.
void framePixelSize(const FrameSettings& settings, int longSide, int& width, int& height);
/// Reads the JSON form; anything missing or of another type keeps its default, numbers are clamped.
FrameSettings frameSettingsFromJson(const nlohmann::json& j);
/// The JSON form with all seven members, numbers as floating point.
nlohmann::json frameSettingsToJson(const FrameSettings& settings);
/// The built-in presets in display order.
const std::vector<FramePreset>& framePresets();

}  // namespace qor::viewport
