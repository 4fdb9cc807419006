/*
 * Turns a project's rooms into segments on the floor plane and moves a walker's point among them.
 * walkWalls collects each room's wall and solid edges through a RoomFrame, which converts room
 * coordinates to scene metres. collideWalls cuts a movement into short steps and lets
 * pushOutOfSegment correct the point after each one.
 */
#include "viewport/walk_walls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geom/polygon.h"
#include "geom/view_matrix.h"
#include "model/project.h"
#include "scene/build/room_origin.h"

namespace qor::viewport {

namespace {

// Holds a reference to the caller's segment list, so a frame must not outlive that list.
struct RoomFrame {
    geom::Vec2 origin;
    std::vector<WalkSegment>& out;

    void add(geom::Vec2 a, geom::Vec2 b) const
    {
        const Vec3 p = toScene(a, 0.0, origin), q = toScene(b, 0.0, origin);
        out.push_back({p.x, p.z, q.x, q.z});
    }
};

// Wall i from C(i + 1) towards C(i), with a gap at every door standing on the floor.
void addWall(const model::Room& room, const geom::Polygon& c, std::size_t i, const RoomFrame& frame)
{
    // A door's x is measured from start, not from C(i): on a 4000 long wall, a door at x 1000 with
    // w 900 leaves the pieces 0..1000 and 1900..4000.
    const geom::Vec2 end = c[i], start = c[(i + 1) % c.size()];
    const double len = geom::distance(start, end);
    // This also keeps the division by len in `at` away from zero.
    if (len < 1.0) return;
    std::vector<std::pair<double, double>> gaps;
    for (const model::Opening& o : room.openings) {
        if (o.wall != static_cast<int>(i) || o.kind != model::OpeningKind::Door || !(o.y < 300.0)) continue;
        gaps.emplace_back(std::clamp(o.x, 0.0, len), std::clamp(o.x + o.w, 0.0, len));
    }
    // The sweep below goes along the wall once, so the gaps must come in order of their start.
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double s) { return start + (end - start) * (s / len); };
    double s = 0.0;
    for (const auto& [a, b] : gaps) {
        if (s < a) frame.add(at(s), at(a));
        // With overlapping gaps 500..1500 and 800..1000, s stays at 1500; taking b alone would
        // bring it back to 1000 and wall up part of the first door.
        s = std::max(s, b);
    }
    if (s < len) frame.add(at(s), end);
}

}  // namespace

WalkWalls walkWalls(const model::Project& project)
{
    WalkWalls walls;
    for (std::size_t n = 0; n < project.rooms.size(); ++n) {
        const model::Room& room = project.rooms[n];
        const RoomFrame frame{scene::roomOrigin(project, n, scene::SceneOptions{}), walls.segments};
        // Openings are matched by wall index against this counter-clockwise contour, so the index
        // passed to addWall must come from c, not from room.contour.
        const geom::Polygon c = geom::ccw(room.contour);
        for (std::size_t i = 0; i < c.size(); ++i) addWall(room, c, i, frame);
        for (const model::Solid& solid : room.solids) {
            const geom::Polygon& f = solid.footprint;
            if (solid.elevation > 400.0 || f.size() < 2) continue;
            for (std::size_t j = 0; j < f.size(); ++j) frame.add(f[j], f[(j + 1) % f.size()]);
        }
    }
    return walls;
}

bool pushOutOfSegment(double& x, double& z, const WalkSegment& segment, double radius)
{
    const double dx = segment.x2 - segment.x1, dz = segment.z2 - segment.z1;
    const double l2 = dx * dx + dz * dz;
    // Clamping keeps the nearest point between the ends. For a segment (0,0)-(2,0), a point
    // (1,0.1) and radius 0.25, t is 0.5 and the point moves to (1,0.25).
    const double t = l2 > 0.0 ? std::clamp(((x - segment.x1) * dx + (z - segment.z1) * dz) / l2, 0.0, 1.0) : 0.0;
    const double cx = segment.x1 + t * dx, cz = segment.z1 + t * dz;
    double ex = x - cx, ez = z - cz;
    // Most segments of a walk lie far away: the squared distance settles them without a root.
    if (ex * ex + ez * ez >= radius * radius) return false;
    double h = std::hypot(ex, ez);
    if (h >= radius) return false;
    if (h < 1e-9) {
        // On the segment itself: out along its left normal.
        h = std::hypot(dx, dz);
        // A segment without length has no normal to leave by, so the point stays.
        if (h < 1e-9) return false;
        ex = -dz;
        ez = dx;
    }
    x = cx + ex / h * radius;
    z = cz + ez / h * radius;
    return true;
}

void collideWalls(double x0, double z0, double& x, double& z, const WalkWalls& walls)
{
    // With radius 0.25, a movement of 0.6 gives ceil(0.6 / 0.125) = 5 steps of 0.12.
    const double dist = std::hypot(x - x0, z - z0);
    // A radius of 0 or a point far off (not finite) would give no usable count: one step then.
    const double count = std::ceil(dist / (walls.radius * 0.5));
    const int steps = count >= 2.0 && count <= 1e6 ? static_cast<int>(count) : 1;
    const double dx = (x - x0) / steps, dz = (z - z0) / steps;
    double px = x0, pz = z0;
    for (int i = 0; i < steps; ++i) {
        px += dx;
        pz += dz;
        // Leaving one wall can bring the point too close to another, as in a corner, so the walls
        // are gone through again; the limit ends the loop where two walls keep pushing it back and
        // forth.
        for (int pass = 0; pass < 3; ++pass) {
            bool moved = false;
            // The call stands left of || so that it runs for every segment, even once moved is
            // true.
            for (const WalkSegment& s : walls.segments) moved = pushOutOfSegment(px, pz, s, walls.radius) || moved;
            if (!moved) break;
        }
    }
    x = px;
    z = pz;
}

}  // namespace qor::viewport
