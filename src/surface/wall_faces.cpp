// The faces of the room's walls: one per straight wall, one per curved wall.

#include "surface/wall_faces.h"

#include "base/ids.h"
#include "base/translation.h"
#include "room/room_walls.h"
#include "room/wall_runs.h"
#include "surface/arc_wall_surface.h"
#include "surface/niche_faces.h"

namespace qor::model {
namespace {

const std::vector<geom::Polygon>& cutoutsOf(const std::vector<std::vector<geom::Polygon>>& cutouts, int wall)
{
    static const std::vector<geom::Polygon> none;
    return wall < static_cast<int>(cutouts.size()) ? cutouts[wall] : none;
}

// The face of straight wall i: up from the floor to the wall's top profile, which follows the
// ceiling's slopes and corner heights.
Surface straightWallFace(const Room& room, const geom::Polygon& contour, int wall,
                         const std::vector<geom::Polygon>& cutouts)
{
    const WallFrame axis = contourWallFrame(contour, wall);
    Surface face;
    face.key = wallKey(wall);
    face.name = trArgs("Стена %1 (%2 мм)", room.wallNumber(wall), mmText(axis.length));
    face.kind = SurfaceKind::Wall;
    face.outline = {{0.0, 0.0}, {axis.length, 0.0}};
    const std::vector<geom::Vec2> top = wallTopProfile(room, wall);
    face.outline.insert(face.outline.end(), top.rbegin(), top.rend());
    face.holes = clipHoles(face.outline, cutouts);
    face.origin = pointOnFace(axis.origin, 0.0);
    face.axisU = {axis.along.x, axis.along.y, 0.0};
    face.axisV = {0.0, 0.0, 1.0};
    return face;
}

}  // namespace

void nicheFacesOf(const Room& room, const geom::Polygon& contour, const std::vector<std::vector<geom::Polygon>>& cutouts,
                  std::vector<Surface>& walls, std::vector<Surface>& recesses)
{
    const std::vector<WallRun> runs = wallRuns(room);
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
        if (const WallRun* run = findWallRun(runs, i)) {
            // A curved wall is one face, built at its first segment; it hosts no recess faces.
            if (run->first != i) continue;
            Surface face = arcWallSurface(room, *run, cutouts);
            face.holes = clipHoles(face.outline, face.holes);
            walls.push_back(std::move(face));
            continue;
        }
        walls.push_back(straightWallFace(room, contour, i, cutoutsOf(cutouts, i)));
        wallRecessFaces(room, contour, i, recesses);
    }
}

}  // namespace qor::model
