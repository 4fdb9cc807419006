#pragma once
// Where the photo's camera stands: the 3D view's camera widened to the photo's aspect, the room its
// line of sight enters first, and that room's outline as the renderer wants it. Scene metres, y up.

#include <vector>

#include "geom/vec3.h"

namespace qor::model {
struct Project;
}

namespace qor::scene {
struct SceneOptions;
}

namespace qor::ui {

/// The 3D view's camera taken into a room.
struct ShotCamera {
    geom::Vec3 eye;
    geom::Vec3 target;
    double fovDeg = 55.0;  ///< vertical
    int room = -1;
    bool cut = false;  ///< the eye stands outside the room: near walls are cut away
};

/// The 3D view's camera as the user sees it: its lens over the whole widget and the part of the widget
/// left uncovered by floating panels.
struct ViewLens {
    double fovDeg = 55.0;  ///< vertical, over the whole widget
    double aspect = 16.0 / 9.0;
    /// The uncovered part as shares of the widget's width and height, from its top left corner.
    double left = 0.0, top = 0.0, right = 1.0, bottom = 1.0;
};

/// The photo's lens that holds the view's uncovered part, centred on it: the vertical field of view
/// and the two lens shifts, each in half picture sides.
struct ShotLens {
    double fovDeg = 55.0;
    double shift = 0.0;  ///< as the renderer takes it: the shift a level camera adds comes on top
    double shiftX = 0.0;
    bool level = false;  ///< the camera is levelled: verticals upright
};

/// The lens of a photo of the aspect from the eye looking at the target as the view does. It holds
/// the whole uncovered part centred on its middle: the part's width where the photo is relatively
/// narrower than the part, its full height otherwise (the photo then shows more at the sides). Level
/// asks for upright verticals, given where the renderer levels (below 35° of pitch) and a lens within
/// the widest (100° vertical) holds the room, else the view's tilt is kept; levelled, what the part
/// shows of the room (its corners given, or the whole part) takes the place the part held whole gives
/// it, and stays wholly inside the photo.
ShotLens shotLens(geom::Vec3 eye, geom::Vec3 target, const ViewLens& view, double photoAspect, bool level,
                  const std::vector<geom::Vec3>& roomCorners = {});

/// The photo's vertical field of view for the view's: never narrower, wider when the photo is
/// relatively narrower than the view.
double photoFieldOfView(double viewFovDeg, double viewAspect, double photoAspect);
/// The first room that holds the scene point 100 mm clear of its walls, floor and ceiling; -1 if none.
int roomAtPoint(const model::Project& project, const scene::SceneOptions& options, geom::Vec3 point);
/// Walks the line of sight from the eye up to 40 m until it enters a room; false when it enters none.
bool cameraInRoom(const model::Project& project, const scene::SceneOptions& options, geom::Vec3 eye,
                  geom::Vec3 target, double viewFovDeg, double viewAspect, double photoAspect, ShotCamera& out);
/// The room's counter-clockwise outline as x, z pairs in scene metres; empty for a bad index.
std::vector<double> roomOutlineForShot(const model::Project& project, const scene::SceneOptions& options, int room);

}  // namespace qor::ui
