#include "surface/object_cutouts.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "base/ids.h"
#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "room/wall_runs.h"
#include "surface/arc_wall_surface.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Cut-outs gathered per wall (wall coordinates) and for the floor (plan coordinates).
struct Cutouts {
    std::vector<std::vector<geom::Polygon>> walls;
    std::vector<geom::Polygon> floor;
};

// How far an object edge may run off a wall and still cut it, mm; −1 lets it overlap the wall.
constexpr double kNearWall = 30.0;

// Cuts the object's side along the edge A→B out of every wall it runs along, and on the floor the
// strip between that side and the wall.
void cutAlongWalls(const geom::Polygon& contour, Vec2 a, Vec2 b, double bottom, double top, bool onFloor,
                   Cutouts& cutouts)
{
    for (int j = 0; j < static_cast<int>(contour.size()); ++j) {
        const WallFrame wall = contourWallFrame(contour, j);
        if (wall.length < 1e-9) continue;
        const double ta = geom::dot(a - wall.origin, wall.inward);
        const double tb = geom::dot(b - wall.origin, wall.inward);
        if (ta < -1.0 || ta > kNearWall || tb < -1.0 || tb > kNearWall) continue;
        const double sa = geom::dot(a - wall.origin, wall.along);
        const double sb = geom::dot(b - wall.origin, wall.along);
        const double lo = std::max(std::min(sa, sb), 0.0);
        const double hi = std::min(std::max(sa, sb), wall.length);
        if (hi - lo <= 1.0) continue;
        cutouts.walls[j].push_back(geom::rect(lo, bottom, hi - lo, top - bottom));
        if (onFloor) cutouts.floor.push_back(geom::ccw({a, b, b - wall.inward * tb, a - wall.inward * ta}));
    }
}

// The cut-outs of one object marked "no tile under".
void cutObject(const geom::Polygon& contour, const Object& object, const Asset& asset, Cutouts& cutouts)
{
    const geom::Polygon footprint = objectFootprint(object, asset);
    if (footprint.size() < 3) return;
    const double z = object.pos[2];
    const bool onFloor = z < 1.0;
    if (onFloor) cutouts.floor.push_back(footprint);
    // The object's own height counts, as for its footprint: a resized object hides what it covers.
    const double top = z + objectSize(object, asset)[2];
    const double bottom = onFloor ? 0.0 : z;
    const std::size_t n = footprint.size();
    for (std::size_t i = 0; i < n; ++i)
        cutAlongWalls(contour, footprint[i], footprint[(i + 1) % n], bottom, top, onFloor, cutouts);
}

// The wall index of a plain wall face key ("wall:" and leading digits); -1 for any other key.
int wallIndexOfKey(const std::string& key)
{
    constexpr std::string_view prefix = "wall:";
    if (key.compare(0, prefix.size(), prefix) != 0) return -1;
    const char* first = key.data() + prefix.size();
    int index = -1;
    const auto [ptr, ec] = std::from_chars(first, key.data() + key.size(), index);
    if (ec != std::errc() || ptr == first) return -1;
    return index;
}

// The cut-outs a face takes: the floor list, its wall's list, or none. The one face of a curved wall
// is keyed by its first segment and takes the lists of all its segments, each moved to where that
// segment lies on the unrolled face.
std::vector<geom::Polygon> cutoutsOfFace(const Surface& face, const Cutouts& cutouts, const Room& room,
                                         std::optional<std::vector<WallRun>>& runs)
{
    if (face.key == floorKey()) return cutouts.floor;
    if (face.kind != SurfaceKind::Wall) return {};
    const int wall = wallIndexOfKey(face.key);
    if (wall < 0 || wall >= static_cast<int>(cutouts.walls.size())) return {};
    if (face.segments.empty()) return cutouts.walls[wall];
    if (!runs) runs = wallRuns(room);
    const WallRun* run = findWallRun(*runs, wall);
    if (!run || run->first != wall) return cutouts.walls[wall];
    return runCutouts(*run, cutouts.walls);
}

}  // namespace

void addObjectCutouts(std::vector<Surface>& faces, const Room& room, const Catalog& catalog)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    if (contour.size() < 3) return;
    Cutouts cutouts;
    cutouts.walls.resize(contour.size());
    for (const Object& object : room.objects) {
        if (!object.noTileUnder) continue;
        if (const Asset* asset = catalog.findAsset(object.asset)) cutObject(contour, object, *asset, cutouts);
    }
    // The room's curved walls, worked out at the first face of one.
    std::optional<std::vector<WallRun>> runs;
    for (Surface& face : faces) {
        const std::vector<geom::Polygon> taken = cutoutsOfFace(face, cutouts, room, runs);
        if (taken.empty()) continue;
        std::vector<geom::Polygon> all = face.holes;
        all.insert(all.end(), taken.begin(), taken.end());
        face.holes = clipHoles(face.outline, all);
    }
}

}  // namespace qor::model
