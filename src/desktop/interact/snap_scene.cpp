// Snap scenes of one room, of the floor plan (plan walls with their face lines, arcs in pieces,
// columns, plan openings, then the rooms built from the plan without their own openings), of a wall
// elevation and of the room's lights.
#include "desktop/interact/snap_scene.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "model/project.h"
#include "room/plan_walls.h"
#include "room/room_walls.h"
#include "surface/surface.h"

namespace qor::desktop {

using geom::Vec2;

// Gathers the segments and points that cursor snapping searches, for the floor plan, a single
// room, a wall elevation and the room's lights. The builders only append, so the order of calls is
// the order of the entries, and that order settles ties. Outlines of every sort pass through
// addPolygonEdges, while arcs and straight plan walls have helpers of their own. An excluded id
// keeps that object from offering candidates.
void addPolygonEdges(SnapScene& scene, const geom::Polygon& polygon, bool closed, bool endpoints)
{
    const std::size_t n = polygon.size();
    // This also keeps n - 1 below from wrapping round for an empty open polygon.
    if (n < 2) return;
    const std::size_t edges = closed ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % n];
        // A repeated corner would otherwise give an edge without a direction and a midpoint on top
        // of the corner.
        if (geom::distance(a, b) <= 1e-6) continue;
        scene.segments.push_back({a, b, endpoints, true});
    }
}

namespace {

// The room as addRoomToScene appends it; the floor plan leaves the room's own openings out.
void addRoomParts(SnapScene& scene, const model::Room& room, bool withOuterOutline, const std::string& excluded,
                  bool withOpenings)
{
    // Opening wall numbers below index this counter-clockwise contour, not the stored one.
    const geom::Polygon c = geom::ccw(room.contour);
    const std::size_t n = c.size();
    if (n < 3) return;
    // The sides are not marked for endpoints, as the corners follow as RoomCorner points; marked,
    // each corner would be offered under two kinds.
    addPolygonEdges(scene, c, true, false);
    for (const Vec2& p : c) scene.points.push_back({p, SnapKind::RoomCorner});
    // The outer outline is used only when it has one corner per contour corner.
    if (withOuterOutline)
        if (const geom::Polygon outer = model::roomWallSegments(room); outer.size() == n)
            addPolygonEdges(scene, outer, true, true);
    // rfind with position 0 tests only the start of the id, so blocks whose id begins with "plan:"
    // are left out.
    for (const model::Solid& solid : room.solids)
        if (solid.id != excluded && solid.id.rfind("plan:", 0) != 0) addPolygonEdges(scene, solid.footprint, true, true);
    for (const model::ShowerZone& zone : room.showerZones) addPolygonEdges(scene, zone.polygon, true, true);
    if (!withOpenings) return;
    for (const model::Opening& o : room.openings) {
        // An opening whose wall number does not fit the contour is skipped, since it would index
        // past the corners.
        if (o.wall < 0 || static_cast<std::size_t>(o.wall) >= n) continue;
        // Positions along a wall count from its end corner p back to its start q. On a wall from
        // (0, 0) to (4000, 0), an opening with x 500 and w 900 has its centre at (3050, 0) and its
        // ends at (3500, 0) and (2600, 0).
        const Vec2 p = c[(static_cast<std::size_t>(o.wall) + 1) % n];
        const Vec2 q = c[static_cast<std::size_t>(o.wall)];
        const double len = geom::distance(p, q);
        if (len <= 0.0) continue;
        const Vec2 u = (q - p) * (1.0 / len);
        scene.points.push_back({p + (o.x + o.w / 2) * u, SnapKind::OpeningCentre});
        scene.points.push_back({p + o.x * u, SnapKind::Endpoint});
        scene.points.push_back({p + (o.x + o.w) * u, SnapKind::Endpoint});
    }
}

}  // namespace

void addRoomToScene(SnapScene& scene, const model::Room& room, bool withOuterOutline, const std::string& excludedItemId)
{
    addRoomParts(scene, room, withOuterOutline, excludedItemId, true);
}

SnapScene elevationSnapScene(const ElevationGeometry& e, const std::string& excludedItemId)
{
    SnapScene scene;
    if (!e.valid) return scene;
    addPolygonEdges(scene, e.face.outline, true, true);
    for (const geom::Polygon& hole : e.face.holes) addPolygonEdges(scene, hole, true, true);
    for (const HitShape& shape : e.openings) {
        addPolygonEdges(scene, shape.outline, true, true);
        const geom::Box b = geom::bounds(shape.outline);
        const double mx = (b.minX + b.maxX) / 2;
        // Each opening gives two centres: the middle of its bottom edge, as y runs up, and the
        // middle of its bounding box.
        scene.points.push_back({{mx, b.minY}, SnapKind::OpeningCentre});
        scene.points.push_back({{mx, (b.minY + b.maxY) / 2}, SnapKind::OpeningCentre});
    }
    // The niche's back is recognised by its surface key, whereas solids below are compared by item
    // id.
    const std::string ownBack = "niche:" + excludedItemId + ":back";
    for (const HitShape& shape : e.nicheBacks)
        if (shape.selection.surface != ownBack) addPolygonEdges(scene, shape.outline, true, true);
    for (const HitShape& shape : e.solids)
        if (shape.selection.itemId != excludedItemId) addPolygonEdges(scene, shape.outline, true, true);
    return scene;
}

void addLightCentres(SnapScene& scene, const model::Room& room, const std::string& excludedLightId)
{
    for (const model::Light& light : room.lights)
        if (light.kind != model::LightKind::Strip && light.id != excludedLightId)
            scene.points.push_back({{light.x, light.y}, SnapKind::LightCentre});
}

void appendShifted(SnapScene& scene, const SnapScene& other, Vec2 offset)
{
    // The other scene must be a separate object: appending to the vector being walked could move
    // its storage during the loop.
    for (const SnapSegment& s : other.segments) scene.segments.push_back({s.a + offset, s.b + offset, s.endpoints, s.midpoint});
    for (const SnapPoint& p : other.points) scene.points.push_back({p.point + offset, p.kind});
}

namespace {

void addArc(SnapScene& scene, const model::WallSegment& seg)
{
    const double len = seg.length();
    // No piece spans more than 7.5 degrees and there are at least four: a sweep of 100 degrees
    // gives 14 pieces, one of 20 degrees gives 4. The absolute value covers arcs that turn the
    // other way.
    const int n = std::max(4, static_cast<int>(std::ceil(std::abs(seg.sweep) / (7.5 * geom::kDegree))));
    for (int j = 0; j < n; ++j)
        scene.segments.push_back({seg.pointAt(len * j / n), seg.pointAt(len * (j + 1) / n), false, false});
    // The chords carry no endpoint or midpoint flags, or every joint between pieces would attract
    // the cursor; the true ends and middle of the arc are added as points instead.
    scene.points.push_back({seg.start, SnapKind::Endpoint});
    scene.points.push_back({seg.end, SnapKind::Endpoint});
    scene.points.push_back({seg.pointAt(len / 2), SnapKind::Midpoint});
}

void addStraight(SnapScene& scene, const model::Wall& wall, Vec2 a, Vec2 b)
{
    scene.segments.push_back({a, b, true, true});
    const Vec2 u = model::unitOrZero(b - a);
    // The two offsets go to opposite sides of the line from a to b: for a wall running along +x,
    // an offset o of 50 shifts by (0, 50) and an m of 50 by (0, -50). Offsets up to 0.5 add no
    // line, as it would all but cover the first one. The shifted lines offer midpoints but no
    // endpoints.
    if (const double o = wall.justifyOffset(); o > 0.5) {
        const Vec2 shift = Vec2{-u.y, u.x} * o;
        scene.segments.push_back({a + shift, b + shift, false, true});
    }
    if (const double m = wall.innerOffset(); m > 0.5) {
        const Vec2 shift = Vec2{u.y, -u.x} * m;
        scene.segments.push_back({a + shift, b + shift, false, true});
    }
}

void addPlanOpening(SnapScene& scene, const model::PlanOpening& o, const model::Wall& wall)
{
    // The segment number is checked first because the opening may name one that the wall does not
    // have.
    if (o.segment < 0 || o.segment >= model::segmentCount(wall)) return;
    const model::WallSegment seg = model::wallSegment(wall, o.segment);
    scene.points.push_back({seg.pointAt(o.along), SnapKind::OpeningCentre});
    // The ends are kept on the segment: with along 300, w 900 and a length of 1000, the start
    // would be at -150 and is moved to 0, while the end stays at 750.
    scene.points.push_back({seg.pointAt(std::max(0.0, o.along - o.w / 2)), SnapKind::Endpoint});
    scene.points.push_back({seg.pointAt(std::min(o.along + o.w / 2, seg.length())), SnapKind::Endpoint});
}

// Room for the usual floor plan in one allocation each, as the scene is rebuilt on every mouse move:
// three lines per wall segment, a square per column, three points per opening, the rooms' sides and
// corners.
void reserveForPlan(SnapScene& scene, const model::Project& project)
{
    // These counts are estimates and need not be exact: arcs in many pieces or blocks with more
    // than four sides can exceed them, and the vectors then simply grow.
    std::size_t segments = 0, points = 3 * project.floorPlan.openings.size();
    for (const model::Wall& wall : project.floorPlan.walls) segments += 3 * wall.points.size();
    segments += 4 * project.floorPlan.columns.size();
    for (const model::Room& room : project.rooms) {
        segments += room.contour.size() + 4 * (room.solids.size() + room.showerZones.size());
        points += room.contour.size();
    }
    scene.segments.reserve(segments);
    scene.points.reserve(points);
}

}  // namespace

SnapScene planSnapScene(const model::Project& project, bool planMode, const std::string& roomId,
                        const std::string& excludedWallId, const std::string& excludedItemId)
{
    SnapScene scene;
    if (!planMode) {
        // The search stops at the first room with the id; an unknown id gives an empty scene. The
        // excluded wall plays no part outside plan mode.
        for (const model::Room& room : project.rooms)
            if (room.id == roomId) {
                addRoomToScene(scene, room, true, excludedItemId);
                break;
            }
        return scene;
    }
    reserveForPlan(scene, project);
    const model::FloorPlan& plan = project.floorPlan;
    for (const model::Wall& wall : plan.walls) {
        // Openings of the excluded wall are dropped as well, by the test in the opening loop
        // below.
        if (wall.id == excludedWallId) continue;
        for (int i = 0, n = model::segmentCount(wall); i < n; ++i) {
            const model::WallSegment seg = model::wallSegment(wall, i);
            if (seg.arc)
                addArc(scene, seg);
            else
                addStraight(scene, wall, seg.start, seg.end);
        }
    }
    for (const model::Column& column : plan.columns) addPolygonEdges(scene, column.polygon, true, true);
    for (const model::PlanOpening& o : plan.openings) {
        const model::Wall* wall = plan.findWall(o.wall);
        // An opening whose wall is not found is skipped, since its position is known only along
        // that wall.
        if (wall && wall->id != excludedWallId) addPlanOpening(scene, o, *wall);
    }
    // Rooms without wall sources are left out. The others come without outer outline and openings,
    // as the plan's own walls and openings are already in the scene, and being last they lose ties
    // to them.
    for (const model::Room& room : project.rooms)
        if (!room.wallSources.empty()) addRoomParts(scene, room, false, excludedItemId, false);
    return scene;
}

}  // namespace qor::desktop
