/*
 * Chooses where the panorama camera of each room stands and which way it looks, then turns such a
 * point into a photo camera. The eye height comes first, since it decides which objects and solids
 * count as obstacles; a grid search over the contour then finds the spot, and the heading goes to
 * the corner farthest from it. Points stay in millimetres relative to their room, and tourCamera
 * alone adds the room's origin and changes to scene metres.
 */
#include "ui/cloud/tour_points.h"

#include <algorithm>
#include <numbers>
#include <cmath>
#include <limits>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "pathtrace/photo_records.h"
#include "room/object_geometry.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_options.h"

namespace qor::ui {

namespace {

// The distance from the point to the nearest edge of the closed polygon.
double edgeDistance(const geom::Polygon& polygon, geom::Vec2 p)
{
    // An empty polygon keeps infinity, which leaves the minimum taken in tourSpot unchanged.
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < polygon.size(); ++i)
        best = std::min(best, geom::segmentDistance(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    return best;
}

geom::Vec2 meanPoint(const geom::Polygon& polygon)
{
    geom::Vec2 sum;
    for (const geom::Vec2 p : polygon) sum = sum + p;
    return polygon.empty() ? sum : sum * (1.0 / static_cast<double>(polygon.size()));
}

}  // namespace

double headingOf(geom::Vec2 d)
{
    // The arguments are swapped against the usual atan2(y, x), so the angle starts at +y and runs
    // clockwise: (1, 0) gives 90, and (-1, 0) gives -90, returned as 270.
    const double deg = std::atan2(d.x, d.y) * 180.0 / std::numbers::pi;
    return deg < 0.0 ? deg + 360.0 : deg;
}

std::vector<geom::Polygon> tourObstacles(const model::Room& room, const model::Catalog* catalog, double eyeHeight)
{
    std::vector<geom::Polygon> out;
    for (const model::Object& object : room.objects) {
        // Without a catalog, or with an asset it does not hold, the object has no known footprint
        // and is left out; solids still count.
        const model::Asset* asset = catalog ? catalog->findAsset(object.asset) : nullptr;
        if (asset && model::standsOnFloor(object, *asset) && object.pos[2] < eyeHeight)
            out.push_back(model::objectFootprint(object, *asset));
    }
    for (const model::Solid& solid : room.solids)
        if (solid.elevation < eyeHeight && solid.footprint.size() >= 3) out.push_back(solid.footprint);
    return out;
}

geom::Vec2 tourSpot(const geom::Polygon& contour, const std::vector<geom::Polygon>& obstacles)
{
    const geom::Box box = geom::bounds(contour);
    const geom::Vec2 middle = meanPoint(contour);
    // If no grid point qualifies, the mean of the corners is the answer, whether or not it is
    // free.
    geom::Vec2 best = middle;
    double bestScore = -std::numeric_limits<double>::infinity();
    for (double y = box.minY + 25.0; y <= box.maxY; y += 50.0) {
        for (double x = box.minX + 25.0; x <= box.maxX; x += 50.0) {
            const geom::Vec2 p{x, y};
            if (!geom::contains(contour, p)) continue;
            double clearance = edgeDistance(contour, p);
            bool blocked = false;
            for (const geom::Polygon& o : obstacles) {
                if (geom::contains(o, p)) blocked = true;
                clearance = std::min(clearance, edgeDistance(o, p));
            }
            if (blocked) continue;
            // Clearance above 900 mm earns nothing more, so in open space the middle wins: 1500 mm
            // clear but 1000 mm off the middle scores 850, while 950 mm clear and 200 mm off
            // scores 890.
            const double score = std::min(900.0, clearance) - 0.05 * geom::distance(p, middle);
            if (score > bestScore) {
                bestScore = score;
                best = p;
            }
        }
    }
    return best;
}

TourPoint defaultTourPoint(const model::Room& room, const model::Catalog* catalog)
{
    TourPoint point;
    point.name = room.name;
    point.roomId = room.id;
    // A 2400 mm room gives 1440; from about 2583 mm up the 1550 limit holds.
    point.height = std::min(0.6 * room.height, 1550.0);
    const geom::Vec2 at = tourSpot(room.contour, tourObstacles(room, catalog, point.height));
    point.x = at.x;
    point.y = at.y;
    geom::Vec2 far = at;
    for (const geom::Vec2 p : room.contour)
        if (geom::distance(p, at) > geom::distance(far, at)) far = p;
    point.heading = geom::distance(far, at) > 1.0 ? headingOf(far - at) : 0.0;
    return point;
}

std::vector<TourPoint> defaultTourPoints(const model::Project& project, const model::Catalog* catalog)
{
    std::vector<TourPoint> points;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        if (project.rooms[i].contour.size() < 3) continue;
        TourPoint point = defaultTourPoint(project.rooms[i], catalog);
        // Ids count the points while room keeps the project index: if the second of three rooms is
        // skipped, the third gets "p2" with room 2.
        point.id = "p" + std::to_string(points.size() + 1);
        point.room = static_cast<int>(i);
        points.push_back(std::move(point));
    }
    return points;
}

void tourCamera(const model::Project& project, const scene::SceneOptions& options, const TourPoint& point,
                pathtrace::PhotoCamera& camera)
{
    const geom::Vec2 o = scene::roomOrigin(project, static_cast<std::size_t>(std::max(point.room, 0)), options);
    const double h = point.heading * std::numbers::pi / 180.0;
    camera.eye[0] = (point.x + o.x) / 1000.0;
    camera.eye[1] = point.height / 1000.0;
    // The scene's y is up and plan y runs along -z. A point at (2000, 3000), height 1550, in a
    // room with zero origin has its eye at (2, 1.55, -3); heading 90 puts the target at (3, 1.55,
    // -3).
    camera.eye[2] = -(point.y + o.y) / 1000.0;
    camera.target[0] = camera.eye[0] + std::sin(h);
    camera.target[1] = camera.eye[1];
    camera.target[2] = camera.eye[2] - std::cos(h);
}

}  // namespace qor::ui
