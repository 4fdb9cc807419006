/*
 * Turns one wall of a room, or its floor, into flat shapes in the face's own coordinates and
 * answers which of them lies under a point. elevationGeometryOf takes the face first and fills the
 * lists of shapes only if it exists; each rectangle carries the selection that a hit returns. The
 * pick functions then read these lists in a fixed order, two of them stopping at the first hit and
 * one gathering every hit. Rectangles on a wall are placed along the wall stored in the geometry,
 * so that index has to be set before the helpers that add blocks and niches run.
 */
#include "desktop/interact/elevation_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/ids.h"
#include "base/translation.h"
#include "desktop/interact/plan_drawing.h"
#include "desktop/present/grouped_number.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/bath_accessories.h"
#include "room/contour_walls.h"
#include "room/surface_kinds.h"
#include "surface/face_list.h"
#include "surface/niche_faces.h"

namespace qor::desktop {

namespace {

using geom::Vec2;

// How far a footprint side may stand off the wall line and still count as standing against it.
constexpr double kOnWallLine = 1.5;

HitShape rectShape(Selection selection, double x, double y, double w, double h, std::string label)
{
    return {std::move(selection), geom::rect(x, y, w, h), std::move(label), false, {}};
}

// The user's name wins; an unnamed block is labelled by its kind.
std::string solidTitle(const model::Solid& solid)
{
    return solid.name.empty() ? model::solidKindTitle(solid.kind) : solid.name;
}

// The stretch of the wall that the solid's footprint sides along the wall line cover, measured along
// the wall's frame; false when no side lies on the line or the stretch is under 1 mm.
bool solidSpanOnWall(const model::Solid& solid, const model::WallFrame& wall, double& lo, double& hi)
{
    const geom::Polygon footprint = geom::ccw(solid.footprint);
    const std::size_t n = footprint.size();
    // Start values beyond any real position, so the first end found replaces both. If none is
    // found, hi - lo is negative and the final test returns false.
    lo = 1e300;
    hi = -1e300;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = footprint[i];
        const Vec2 b = footprint[(i + 1) % n];
        // Both ends must be near the line; a side leaving the wall at a right angle has only one
        // there.
        if (std::abs(wall.depth(a)) > kOnWallLine || std::abs(wall.depth(b)) > kOnWallLine) continue;
        for (const Vec2 end : {a, b}) {
            const double along = wall.position(end);
            // Sides at 500 to 900 and 1200 to 1500 give one span from 500 to 1500, so a block with
            // a recess at the wall still yields a single rectangle.
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
    }
    return hi - lo >= 1.0;
}

void addSolids(ElevationGeometry& g, const model::Room& room)
{
    const model::WallFrame wall = model::contourWallFrame(geom::ccw(room.contour), g.wall);
    // A frame without length gives no direction to measure along, so no blocks are added.
    if (wall.length <= 0.0) return;
    for (const model::Solid& solid : room.solids) {
        double lo = 0.0;
        double hi = 0.0;
        if (solidSpanOnWall(solid, wall, lo, hi))
            g.solids.push_back(rectShape({7, room.id, {}, solid.id, -1}, lo, solid.elevation, hi - lo, solid.height,
                                         solidTitle(solid)));
    }
}

// Adds the single side faces of the blocks, whereas addSolids adds each block as a whole. Sides
// without a valid frame or without an offset on this wall are left out.
void addSolidFaces(ElevationGeometry& g, const model::Room& room)
{
    for (const model::Solid& solid : room.solids)
        for (int side = 0; side < static_cast<int>(solid.footprint.size()); ++side) {
            const model::FaceFrame frame = model::solidSideFrame(room, solid, side);
            if (!frame.valid) continue;
            const std::optional<double> offset = model::alongWallOffset(room, frame, g.wall);
            if (!offset) continue;
            // Uses the same selection kind as faceSelection and the frame's key, so a hit names
            // the face and not the block.
            g.solidFaces.push_back(rectShape({2, room.id, frame.key, {}, -1}, *offset, frame.bottom, frame.width,
                                             frame.top - frame.bottom, trArgs("%1 · грань", solidTitle(solid))));
        }
}

void addNiches(ElevationGeometry& g, const model::Room& room)
{
    for (const model::Niche& niche : room.niches) {
        const std::optional<double> offset = model::nicheOffsetOnWall(room, niche, g.wall);
        if (!offset) continue;
        const std::string label = model::nicheTitle(niche);
        // The same rectangle is stored twice with different selections: here for the niche itself,
        // read by pickBlockOnElevation, and below for its back face, read by pickOnElevation. The
        // niche's x is relative to its face, so an offset of 1200 and an x of 300 place it at
        // 1500.
        g.niches.push_back(rectShape({9, room.id, {}, niche.id, -1}, *offset + niche.x, niche.y, niche.w, niche.h, label));
        g.nicheBacks.push_back(rectShape({2, room.id, "niche:" + niche.id + ":back", {}, -1}, *offset + niche.x, niche.y,
                                         niche.w, niche.h, label));
    }
}

// Copies the face with the key out of the room's faces into the geometry and marks it valid; false
// when there is none.
bool takeFace(ElevationGeometry& g, std::vector<model::Surface>& faces, const std::string& key)
{
    for (model::Surface& face : faces)
        if (face.key == key) {
            // The face is moved, so its entry in faces no longer holds usable contents and a
            // second lookup of the same key cannot be relied on. The bounds are therefore read
            // from g.face.
            g.face = std::move(face);
            g.valid = true;
            g.bounds = geom::bounds(g.face.outline);
            return true;
        }
    return false;
}

// Whether the point lies inside the polygon and off its edges.
bool strictlyInside(const geom::Polygon& polygon, Vec2 point)
{
    // The edge test below is needed to tell points on the border from points within, so that a
    // hole's edge still picks the floor.
    if (!geom::contains(polygon, point)) return false;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i)
        if (geom::segmentDistance(point, polygon[i], polygon[(i + 1) % n]) <= 0.0) return false;
    return true;
}

// The floor's holes (shower zones and curbs, picked as faces of their own, and what stands on the
// floor) are not the floor, as on the plan; their edges are. A wall's holes are its openings,
// picked before it.
bool inFloorHole(const ElevationGeometry& g, Vec2 point)
{
    // For a wall the answer is false throughout: openings are tried earlier, and the rest of the
    // wall stays pickable.
    if (g.face.key != model::floorKey()) return false;
    for (const geom::Polygon& hole : g.face.holes)
        if (strictlyInside(hole, point)) return true;
    return false;
}

Selection faceSelection(const model::Room& room, const std::string& key) { return {2, room.id, key, {}, -1}; }

}  // namespace

// Index n, one past the last wall, stands for the floor: in a room with four corners 0 to 3 are
// walls and 4 is the floor. Any other index, or a face that cannot be found, returns a geometry
// whose valid flag was not set here.
ElevationGeometry elevationGeometryOf(const model::Room& room, int wall)
{
    ElevationGeometry g;
    const int n = static_cast<int>(room.contour.size());
    if (wall < 0 || wall > n) return g;
    std::vector<model::Surface> faces = model::surfacesOf(room);
    if (wall == n) {
        if (!takeFace(g, faces, model::floorKey())) return g;
        g.wall = n;
        // Shower faces seen from above get a list of their own, because the floor has holes where
        // they lie and would not answer there.
        for (model::Surface& face : faces)
            if (face.key.starts_with("shower:") && drawnFromAbove(face)) g.zoneFaces.push_back(std::move(face));
        return g;
    }
    // A wall within a run is replaced by the run's start, so every wall of one run leads to the
    // same elevation. Openings are matched against that index as well.
    const int first = room.wallRunStart(wall);
    if (!takeFace(g, faces, model::wallKey(first))) return g;
    g.wall = first;
    for (const model::Opening& opening : room.openings)
        if (opening.wall == first)
            g.openings.push_back(rectShape({4, room.id, {}, opening.id, -1}, opening.x, opening.y, opening.w, opening.h,
                                           model::openingKindTitle(opening.kind) + " " + groupedNumber(opening.w) + "×" +
                                               groupedNumber(opening.h)));
    addSolids(g, room);
    addSolidFaces(g, room);
    addNiches(g, room);
    return g;
}

// Goes from the smallest things to the largest: openings, niche backs, shower zones, then the
// face. Since the face covers the area of the others, testing it earlier would hide them. Blocks
// are not considered here; pickBlockOnElevation handles them.
Selection pickOnElevation(const ElevationGeometry& g, const model::Room& room, geom::Vec2 point, double tolerance)
{
    if (!g.valid) return {};
    if (const HitShape* hit = topmostHit(g.openings, point, tolerance)) return hit->selection;
    if (const HitShape* hit = topmostHit(g.nicheBacks, point, tolerance)) return hit->selection;
    if (const model::Surface* zone = faceOnPlanAt(g.zoneFaces, point, tolerance)) return faceSelection(room, zone->key);
    // The tolerance also accepts points just outside the outline: at 5, a point 3 off the edge
    // still picks the face. A point within a floor hole does not.
    if (model::distanceToPolygon(g.face.outline, point) <= tolerance && !inFloorHole(g, point))
        return faceSelection(room, g.face.key);
    return {};
}

// Blocks come before niches, and both need an exact hit because the tolerance is zero.
Selection pickBlockOnElevation(const ElevationGeometry& g, geom::Vec2 point)
{
    if (!g.valid) return {};
    if (const HitShape* hit = topmostHit(g.solids, point, 0.0)) return hit->selection;
    if (const HitShape* hit = topmostHit(g.niches, point, 0.0)) return hit->selection;
    return {};
}

// Gathers all candidates under the point, with the face itself last. A niche can appear twice, as
// itself and as its back face, and block sides are offered here though the two single picks do not
// try them.
std::vector<PickEntry> itemsOnElevation(const ElevationGeometry& g, const model::Room& room, geom::Vec2 point,
                                        double tolerance)
{
    std::vector<PickEntry> items;
    if (!g.valid) return items;
    // Openings, niche backs and zones use the caller's tolerance as in pickOnElevation; blocks,
    // their faces and niches must be hit exactly.
    collectHits(g.openings, point, tolerance, items);
    collectHits(g.solidFaces, point, 0.0, items);
    collectHits(g.solids, point, 0.0, items);
    collectHits(g.niches, point, 0.0, items);
    collectHits(g.nicheBacks, point, tolerance, items);
    collectFacesOnPlan(g.zoneFaces, room, point, tolerance, items);
    // Inside or on the outline: no tolerance for the face itself.
    if (model::distanceToPolygon(g.face.outline, point) <= 0.0 && !inFloorHole(g, point))
        items.push_back({faceSelection(room, g.face.key), g.face.name});
    return items;
}

}  // namespace qor::desktop
