#pragma once
// The shot points of a room tour: one per room, where the camera of its 360° panorama stands and
// which way the client looks first, and the photo camera of such a point.

#include <string>
#include <vector>

#include "geom/geometry.h"

namespace qor::model {
struct Catalog;
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::scene {
struct SceneOptions;
}

namespace qor::pathtrace {
struct PhotoCamera;
}

namespace qor::ui {

/// One shot point of the tour, in its room's plan millimetres.
struct TourPoint {
    std::string id;
    std::string name;    ///< the room's name
    int room = 0;        ///< room index in the project
    std::string roomId;  ///< the id of the room the point was made for
    double x = 0.0;
    double y = 0.0;
    double height = 0.0;   ///< camera eye height, mm
    double heading = 0.0;  ///< degrees clockwise from the plan's +y
};

/// The degrees of atan2(dx, dy) in [0, 360).
double headingOf(geom::Vec2 d);
/// The footprints of the floor-standing objects and the solids that start below the eye height.
std::vector<geom::Polygon> tourObstacles(const model::Room& room, const model::Catalog* catalog, double eyeHeight);
/// The free grid point of the contour farthest from walls and obstacles, near the middle.
geom::Vec2 tourSpot(const geom::Polygon& contour, const std::vector<geom::Polygon>& obstacles);
/// The shot point of one room.
TourPoint defaultTourPoint(const model::Room& room, const model::Catalog* catalog);
/// One point per room of three or more contour points, ids "p1", "p2", … in room order.
std::vector<TourPoint> defaultTourPoints(const model::Project& project, const model::Catalog* catalog);
/// Puts the camera's eye at the point (scene metres) looking level along its heading.
void tourCamera(const model::Project& project, const scene::SceneOptions& options, const TourPoint& point,
                pathtrace::PhotoCamera& camera);

}  // namespace qor::ui
