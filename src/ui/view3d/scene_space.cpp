/*
 * Turns strips of wall and room contours from plan millimetres into scene points, as outlines to
 * draw or as boxes. A strip given by contour treats one straight side, while a strip given by room
 * first looks for a curved run and falls back to the straight case. The points end up in
 * scenePoint, so the origin passed in has to be that of the same room. A strip that cannot be
 * built comes back empty, and then neither the outline list nor the box is changed.
 */
#include "ui/view3d/scene_space.h"

#include <algorithm>

#include <QColor>

#include "geom/polygon.h"
#include "model/project.h"
#include "room/wall_runs.h"
#include "scene/build/room_origin.h"

namespace qor::desktop {

namespace {

// The strip's corners (start, low), (end, low), (end, high), (start, high); none for a bad wall.
std::vector<Vec3> stripCorners(const geom::Polygon& contour, geom::Vec2 origin, int wall, double low, double high,
                               double start, double end)
{
    if (wall < 0 || wall >= static_cast<int>(contour.size())) return {};
    const model::WallFrame frame = model::ccwWallFrame(geom::ccw(contour), wall);
    // Sides shorter than 1 mm give no strip. On longer ones wallPoint clamps the distances, so a
    // start of -50 becomes 0.
    if (!frame.valid || frame.length < 1.0) return {};
    return {wallPoint(frame, origin, start, low), wallPoint(frame, origin, end, low),
            wallPoint(frame, origin, end, high), wallPoint(frame, origin, start, high)};
}

// The corners of the strip of a room's wall: along every side of a curve from its first side.
std::vector<Vec3> roomStripCorners(const model::Room& room, geom::Vec2 origin, int wall, double low, double high,
                                   double start, double end)
{
    const std::vector<model::WallRun> runs = model::wallRuns(room);
    const model::WallRun* run = model::findWallRun(runs, wall);
    // Only the first side of a run stands for the whole curve; any other side index gets the
    // outline of that one straight side, with distances measured along it.
    if (run == nullptr || run->first != wall) return stripCorners(room.contour, origin, wall, low, high, start, end);
    const geom::Polygon contour = geom::ccw(room.contour);
    const double from = std::clamp(start, 0.0, run->length);
    const double to = std::clamp(end, 0.0, run->length);
    // Written as a negation so that NaN distances are refused too; a strip wholly beyond either
    // end collapses to zero length after the clamping and also ends here.
    if (!(to > from)) return {};
    // The plan points of the lower edge: where the strip starts, every corner inside it, where it ends.
    std::vector<geom::Vec2> edge;
    // With offsets 0, 300, 600, a length of 900 and a strip from 200 to 700, the edge gets the
    // points at 200, 300, 600 and 700, and the ring has eight corners.
    for (std::size_t i = 0; i < run->segments.size(); ++i) {
        const double left = run->offsets[i];
        const double right = i + 1 < run->offsets.size() ? run->offsets[i + 1] : run->length;
        const double a = std::max(from, left), b = std::min(to, right);
        if (b < a) continue;
        // Only the first side reached adds its start point; later sides start where the previous
        // one ended. If the strip begins exactly on a corner, the side before it has a equal to b
        // and adds that corner once.
        if (edge.empty()) edge.push_back(model::segmentPoint(contour, run->segments[i], a - left).point);
        if (b > a) edge.push_back(model::segmentPoint(contour, run->segments[i], b - left).point);
    }
    std::vector<Vec3> ring;
    for (const geom::Vec2& p : edge) ring.push_back(scenePoint(p, origin, low));
    // The upper edge is walked backwards so that the ring closes without crossing itself.
    for (auto p = edge.rbegin(); p != edge.rend(); ++p) ring.push_back(scenePoint(*p, origin, high));
    return ring;
}

}  // namespace

void wallStripOutline(const model::Room& room, geom::Vec2 roomOrigin, int wall, double low, double high, double start,
                      double end, std::vector<std::vector<Vec3>>& outlines)
{
    std::vector<Vec3> corners = roomStripCorners(room, roomOrigin, wall, low, high, start, end);
    if (!corners.empty()) outlines.push_back(std::move(corners));
}

Vec3 wallPoint(const model::WallFrame& wall, geom::Vec2 roomOrigin, double along, double height)
{
    return scenePoint(wall.origin + wall.along * std::clamp(along, 0.0, wall.length), roomOrigin, height);
}

Vec3 wallDepthPoint(geom::Vec2 start, geom::Vec2 direction, geom::Vec2 normal, geom::Vec2 roomOrigin, double a,
                    double b, double c)
{
    return scenePoint(start + direction * a - normal * c, roomOrigin, b);
}

void wallStripOutline(const geom::Polygon& contour, geom::Vec2 roomOrigin, int wall, double low, double high,
                      double start, double end, std::vector<std::vector<Vec3>>& outlines)
{
    std::vector<Vec3> corners = stripCorners(contour, roomOrigin, wall, low, high, start, end);
    if (!corners.empty()) outlines.push_back(std::move(corners));
}

void wallStripBounds(const model::Room& room, geom::Vec2 roomOrigin, Box3& box, int wall, double low, double high,
                     double start, double end)
{
    // A strip without corners leaves the box as it was.
    for (Vec3 p : roomStripCorners(room, roomOrigin, wall, low, high, start, end)) box.extend(p);
}

Box3 roomPrismBounds(const model::Project& project, std::size_t n, double low, double high)
{
    Box3 box;
    if (n >= project.rooms.size()) return box;
    const geom::Vec2 origin = scene::roomOrigin(project, n, scene::SceneOptions{});
    // The extremes of a prism lie at its corners, so the contour points at both heights are
    // enough, for a concave room too.
    for (geom::Vec2 p : project.rooms[n].contour) {
        box.extend(scenePoint(p, origin, low));
        box.extend(scenePoint(p, origin, high));
    }
    return box;
}

std::array<float, 3> colorTriple(const QColor& color)
{
    return {static_cast<float>(color.redF()), static_cast<float>(color.greenF()), static_cast<float>(color.blueF())};
}

}  // namespace qor::desktop
