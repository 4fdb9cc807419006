/*
 * Builds and queries the geometry shared by the plan and the wall elevations. buildPlanGeometry
 * copies the room, keeps the drawable faces, builds the plan drawing and then fills one elevation
 * per contour side. The elevations come last, because fillElevation finds the wall through the
 * stored faces and checks solids and niches against the stored room. The free functions below
 * convert single faces between their own coordinates and the plan, or decide whether a face is
 * kept or seen from above.
 */
#include "desktop/interact/plan_geometry.h"

#include <cmath>

#include "base/ids.h"
#include "geom/polygon.h"
#include "surface/face_links.h"
#include "surface/face_list.h"

namespace qor::desktop {

namespace {

using geom::Vec2;
using geom::Vec3;

// Whether at least two footprint points of the solid stand on the wall line within 1 mm, and
// within the wall's length plus 1 mm at either end.
bool solidStandsOnWall(const model::Solid& solid, Vec3 origin, Vec3 u, Vec3 normal, double length)
{
    // Two points are needed because a box turned at an angle may touch the wall with one corner
    // only. On a 3000 mm wall, points at 500 and 1300 along and 0 across make the solid count;
    // heights play no part.
    int count = 0;
    for (const Vec2 p : solid.footprint) {
        const double dx = p.x - origin.x;
        const double dy = p.y - origin.y;
        const double across = dx * normal.x + dy * normal.y;
        const double along = dx * u.x + dy * u.y;
        if (std::abs(across) <= 1.0 && along >= -1.0 && along <= length + 1.0) ++count;
    }
    return count >= 2;
}

// Box sides that lean on the wall and niche backs of the wall may be drawn on its elevation.
bool belongsOnWall(const PlanGeometry& g, const model::Surface& face, int wall, Vec3 origin, Vec3 u, Vec3 normal,
                   double length)
{
    // This accepts all sides of a solid that stands on the wall, whichever way they face;
    // fillElevation then sorts them by direction.
    if (face.kind == model::SurfaceKind::Side && face.key.starts_with("solid:")) {
        const std::string id = model::keyPart(face.key, "solid:", ":");
        const model::Solid* solid = nullptr;
        for (const model::Solid& s : g.room.solids)
            if (s.id == id) solid = &s;  // the last of equal ids counts
        return solid && solidStandsOnWall(*solid, origin, u, normal, length);
    }
    if (face.kind == model::SurfaceKind::NicheBack) {
        const std::string id = model::keyPart(face.key, "niche:", ":");
        for (const model::Niche& niche : g.room.niches)
            if (niche.id == id && niche.wall == wall) return true;
    }
    return false;
}

void fillElevation(PlanGeometry& g, int wall)
{
    const model::Surface* w = g.findFace(model::wallKey(wall));
    // A wall whose own face was not kept has no axes to project on, so its elevation stays empty.
    if (!w) return;
    const Vec3 o = w->origin;
    const Vec3 u = w->axisU;
    const Vec3 n = model::faceNormal(*w);
    const double length = geom::bounds(w->outline).maxX;
    // Drops the distance across the wall, so box fronts and niche backs are laid flat onto the
    // wall's plane.
    const auto toWall = [&](Vec3 q) { return Vec2{(q.x - o.x) * u.x + (q.y - o.y) * u.y, q.z - o.z}; };
    for (const model::Surface& f : g.faces) {
        if (!belongsOnWall(g, f, wall, o, u, n, length)) continue;
        // Lets through faces turned within about 2.6 degrees of the wall's direction. A box's back
        // against the wall gives -1 and its ends about 0, so the front remains.
        if (geom::dot(model::faceNormal(f), n) < 0.999) continue;
        ElevationFace e{f.key, {}, 0.0, 0.0};
        // Goes from face coordinates through room space to the wall: for a face starting 500 along
        // the wall with parallel axes, the point (800, 600) lands at (1300, 600).
        for (const Vec2 p : f.outline) e.outline.push_back(toWall(f.origin + f.axisU * p.x + f.axisV * p.y));
        const Vec2 at = toWall(f.origin);
        e.along = at.x;
        e.height = at.y;
        if (geom::absArea(e.outline) >= 100.0) g.elevations[wall].push_back(std::move(e));
    }
}

}  // namespace

void buildPlanGeometry(PlanGeometry& g, const model::Room& room, const model::Catalog& catalog)
{
    g.room = room;
    g.faces.clear();
    for (model::Surface& face : model::finishableSurfaces(room, catalog))
        if (keepsFace(face)) g.faces.push_back(std::move(face));
    g.drawing = buildPlanDrawing(room, catalog);
    // Sized before the loop, since fillElevation appends to elevations[wall] directly; assigning
    // also clears the lists of an earlier build.
    g.elevations.assign(room.contour.size(), {});
    for (int wall = 0; wall < static_cast<int>(g.elevations.size()); ++wall) fillElevation(g, wall);
}

// The pointer leads into the faces list, so it must not be kept across a rebuild.
const model::Surface* PlanGeometry::findFace(const std::string& key) const
{
    for (const model::Surface& face : faces)
        if (face.key == key) return &face;
    return nullptr;
}

const std::vector<ElevationFace>& PlanGeometry::elevationFaces(int wall) const
{
    // Static, so that the returned reference outlives the call.
    static const std::vector<ElevationFace> none;
    if (wall < 0 || wall >= static_cast<int>(elevations.size())) return none;
    return elevations[wall];
}

double faceArea(const model::Surface& face) { return geom::area(faceShape(face)) / 1e6; }

OutlineSegment faceBaseSegment(const model::Surface& face)
{
    const Vec2 a{face.origin.x, face.origin.y};
    // Measured from the face's origin, not from the outline's least x: origin (100, 200), axis (0,
    // 1) and a largest x of 900 end at (100, 1100).
    const double length = geom::bounds(face.outline).maxX;
    return {a, a + Vec2{face.axisU.x, face.axisU.y} * length};
}

// Leaving out z shortens a sloped face: with a v axis of (0, 0.6, 0.8), 1000 mm up the slope
// become 600 in the plan. An upright face would collapse to a line, which is why planOutline uses
// faceBaseSegment for those.
geom::Shape faceShapeInPlan(const model::Surface& face, const geom::Shape& shape)
{
    const auto toPlan = [&](const geom::Polygon& poly) {
        geom::Polygon out;
        out.reserve(poly.size());
        for (const Vec2 p : poly)
            out.push_back({face.origin.x + p.x * face.axisU.x + p.y * face.axisV.x,
                           face.origin.y + p.x * face.axisU.y + p.y * face.axisV.y});
        return out;
    };
    geom::Shape plan{toPlan(shape.outer), {}};
    for (const geom::Polygon& hole : shape.holes) plan.holes.push_back(toPlan(hole));
    return plan;
}

bool isSeenFromAbove(const model::Surface& face)
{
    // The absolute value accepts normals pointing up or down, so undersides have to be ruled out
    // by their key. Tilts of 60 degrees or more from the horizontal fail.
    return face.kind != model::SurfaceKind::Ceiling && std::abs(model::faceNormal(face).z) > 0.5 &&
           !face.key.ends_with(":bottom");
}

bool keepsFace(const model::Surface& face)
{
    // The limit is in square metres: 1e-4 is a patch of 10 by 10 mm.
    return face.outline.size() >= 3 && !face.key.ends_with(":grate") && faceArea(face) >= 1e-4;
}

geom::Shape faceShape(const model::Surface& face) { return {face.outline, face.holes}; }

bool shapeContains(const geom::Shape& shape, Vec2 point)
{
    if (!geom::contains(shape.outer, point)) return false;
    for (const geom::Polygon& hole : shape.holes)
        if (geom::contains(hole, point)) return false;
    return true;
}

Vec2 boundsCentre(const geom::Polygon& polygon)
{
    // The middle of the box, not of the area, so for an L-shaped polygon it may lie outside the
    // polygon.
    const geom::Box box = geom::bounds(polygon);
    return {(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
}

}  // namespace qor::desktop
