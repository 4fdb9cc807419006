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
