// What lies under the cursor in the plan and on a wall elevation.
#include <algorithm>
#include <cmath>

#include "base/ids.h"
#include "desktop/interact/plan_geometry.h"
#include "geom/polygon.h"

namespace qor::desktop {

namespace {

using geom::Vec2;

double distanceToBase(const model::Surface& face, Vec2 p)
{
    const OutlineSegment base = faceBaseSegment(face);
    return geom::segmentDistance(p, base.a, base.b);
}

// How deep the point lies in a reveal strip, measured from the opening edge the strip lines.
double stripDepth(const RevealStrip& strip, Vec2 p)
{
    const geom::Box box = geom::bounds(strip.polygon);
    const std::string side = keyTail(strip.key);
    if (side == "left") return p.x - box.minX;
    if (side == "right") return box.maxX - p.x;
    if (side == "bottom") return p.y - box.minY;
    return box.maxY - p.y;
}

// The face point over a plan point, solving origin + x·u + y·v = p on the plan; the plan point
// itself for a face standing edge-on.
Vec2 planToFace(const model::Surface& face, Vec2 p)
{
    const Vec2 u{face.axisU.x, face.axisU.y};
    const Vec2 v{face.axisV.x, face.axisV.y};
    const double det = geom::cross(u, v);
    if (std::abs(det) < 1e-12) return p;
    const Vec2 d = p - Vec2{face.origin.x, face.origin.y};
    return {geom::cross(d, v) / det, geom::cross(u, d) / det};
}

}  // namespace

BrushTarget PlanGeometry::pickInPlan(Vec2 p, double tolerance, bool walls) const
{
    // Box sides first: they are thin lines in the plan, hard to hit otherwise.
    const model::Surface* side = nullptr;
    double sideDistance = tolerance;
    for (const model::Surface& face : faces) {
        if (face.kind != model::SurfaceKind::Side) continue;
        const double d = distanceToBase(face, p);
        if (d <= sideDistance) {
            side = &face;
            sideDistance = d;
        }
    }
    if (side) return faceTarget(*side);

    // The highest face seen from above under the point, and its region there.
    const model::Surface* top = nullptr;
    for (const model::Surface& face : faces)
        if (isSeenFromAbove(face) && shapeContains(faceShapeInPlan(face, faceShape(face)), p) &&
            (!top || face.origin.z >= top->origin.z))
            top = &face;
    if (top) {
        const model::Region* region = nullptr;
        if (!top->key.starts_with("shower:")) region = regionUnder(top->key, planToFace(*top, p));
        return region ? regionTarget(*top, *region) : faceTarget(*top);
    }

    for (const HitShape& item : drawing.openings)
        if (geom::contains(item.outline, p)) return {};
    if (walls)
        for (const HitShape& item : drawing.walls)
            if (geom::contains(item.outline, p))
                if (const model::Surface* wall = findFace(model::wallKey(item.selection.index))) return faceTarget(*wall);

    for (const model::Solid& solid : room.solids) {
        if (solid.footprint.size() <= 2 || !geom::contains(solid.footprint, p)) continue;
        const std::string prefix = "solid:" + solid.id + ":side:";
        const model::Surface* nearest = nullptr;
        double best = 0.0;
        for (const model::Surface& face : faces) {
            if (!face.key.starts_with(prefix)) continue;
            const double d = distanceToBase(face, p);
            if (!nearest || d < best) {
                nearest = &face;
                best = d;
            }
        }
        if (nearest) return faceTarget(*nearest);
    }
    return {};
}

BrushTarget PlanGeometry::pickOnWall(int wall, Vec2 p, double margin) const
{
    const model::Surface* w = findFace(model::wallKey(wall));
    if (!w) return {};

    const model::Surface* reveal = nullptr;
    double depth = 0.0;
    for (const RevealStrip& strip : revealStrips(wall, std::max(25.0, 1.5 * margin))) {
        const model::Surface* face = findFace(strip.key);
        if (!face || !geom::contains(strip.polygon, p)) continue;
        const double d = stripDepth(strip, p);
        if (!reveal || d < depth) {
            reveal = face;
            depth = d;
        }
    }
    if (reveal) return faceTarget(*reveal);

    const std::vector<ElevationFace>& onWall = elevationFaces(wall);
    for (auto e = onWall.rbegin(); e != onWall.rend(); ++e) {
        const model::Surface* face = geom::contains(e->outline, p) ? findFace(e->key) : nullptr;
        if (!face) continue;
        const model::Region* region = regionUnder(face->key, p - Vec2{e->along, e->height});
        return region ? regionTarget(*face, *region) : faceTarget(*face);
    }

    if (!shapeContains(faceShape(*w), p)) return {};
    const model::Region* region = regionUnder(w->key, p);
    return region ? regionTarget(*w, *region) : faceTarget(*w);
}

}  // namespace qor::desktop
