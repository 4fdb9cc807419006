/*
 * Turns an opening in a room or floor plan into a placement, a local frame with x along the
 * opening, y along the wall normal and z up from its bottom, and builds its joinery in that frame.
 * Options are normalised first, then the door or window builder derives its boxes from them, and
 * placementToWorld carries local points into the model. The size helpers hold the shared gaps and
 * jamb rules, so that leaves, hinges and frames agree. Nothing is kept between calls.
 */
#include "room/opening_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/floor_plan.h"
#include "model/room.h"
#include "room/door_swing.h"
#include "room/opening_options.h"
#include "room/opening_part_box.h"
#include "room/plan_walls.h"
#include "room/wall_runs.h"

namespace qor::model {

using geom::Vec2;
using geom::Vec3;

// ---- Placements ----

OpeningPlacement openingPlacement(const Room& room, const Opening& opening)
{
    // A door's frame starts at its hinge, whereas a window's starts at the start of its wall span,
    // so local x of a door may run against the wall.
    if (opening.kind == OpeningKind::Door) return placementFromSwing(doorSwing(room, opening));
    if (opening.wall < 0 || opening.wall >= static_cast<int>(room.contour.size()) || !(opening.w > 0.0)) return {};
    const WallSpan span = wallSpan(room, opening.wall, opening.x, opening.w);
    if (!span.valid) return {};
    return {.valid = true, .origin = span.start, .direction = span.direction, .normal = span.normal,
            .wallThickness = room.wallThicknessAt(opening.wall), .width = span.length, .height = opening.h,
            .elevation = opening.y};
}

OpeningPlacement placementFromSwing(const DoorSwing& swing)
{
    if (!swing.valid) return {};
    return {.valid = true, .origin = swing.hinge, .direction = leafDirection(swing), .normal = swing.normal,
            .wallThickness = swing.wallThickness, .width = swing.width, .height = swing.height,
            .elevation = swing.sill};
}

OpeningPlacement planOpeningPlacement(const FloorPlan& plan, const PlanOpening& opening, bool fromLeft)
{
    if (opening.kind == OpeningKind::Door) return placementFromSwing(planDoorSwing(plan, opening));
    const Wall* wall = plan.findWall(opening.wall);
    // A negative segment index names no segment either.
    if (!wall || opening.segment < 0 || opening.segment >= segmentCount(*wall) || !(opening.w > 0.0)) return {};

    // The jambs on the wall axis, cut to the segment and measured along it (arcs included).
    const WallSegment segment = wallSegment(*wall, opening.segment);
    const double len = segment.length();
    // Each jamb is clamped on its own, so an overhanging opening gets narrower instead of
    // shifting: 800 wide at 300 on a straight 2000 segment spans 0..700.
    const Vec2 p = segment.pointAt(std::clamp(opening.along - opening.w / 2, 0.0, len));
    const Vec2 q = segment.pointAt(std::clamp(opening.along + opening.w / 2, 0.0, len));
    // This is the chord between the jambs, so on an arc it is shorter than the distance along the
    // wall. When both jambs clamp to the same end it is 0 and the direction stays zero instead of
    // dividing by it; openingParts then yields nothing.
    const double width = std::hypot(q.x - p.x, q.y - p.y);
    const Vec2 d = width > 1e-12 ? (q - p) * (1.0 / width) : Vec2{};

    // Either way the origin is the left end seen from the chosen side, on that side's face.
    const double j = wall->justifyOffset();
    const double r = wall->innerOffset();
    OpeningPlacement out;
    out.valid = true;
    out.wallThickness = j + r;
    out.width = width;
    out.height = opening.h;
    out.elevation = opening.y;
    // The direction is reversed together with the normal, which keeps the local frame's handedness
    // the same from both sides.
    if (fromLeft) {
        out.normal = {-d.y, d.x};
        out.direction = d * -1.0;
        out.origin = q + out.normal * j;
    } else {
        out.normal = {d.y, -d.x};
        out.direction = d;
        out.origin = p + out.normal * r;
    }
    return out;
}

Vec3 placementToWorld(const OpeningPlacement& pl, Vec3 local)
{
    // Elevation is added only here; part coordinates keep z = 0 at the opening's bottom. Direction
    // and normal are applied unscaled, so they must be unit vectors for lengths to hold.
    const Vec2 p = pl.origin + pl.direction * local.x + pl.normal * local.y;
    return {p.x, p.y, pl.elevation + local.z};
}

// ---- Parts ----

std::vector<OpeningPart> openingParts(const OpeningPlacement& placement, OpeningKind kind, DoorType doorType,
                                      const OpeningOptions& options)
{
    if (!placement.valid || placement.width < 100.0 || placement.height < 100.0) return {};
    if (kind != OpeningKind::Door && kind != OpeningKind::Window) return {};
    // The caller's options stay as they are. Normalising must come before the builders:
    // addPanelField, for one, divides by the panel count, which is at least 1 only after this.
    OpeningOptions o = options;
    normalizeOptions(o, kind, doorType, placement.width, placement.height);
    return kind == OpeningKind::Door ? doorParts(placement, doorType, o) : windowParts(placement, o);
}

std::vector<OpeningPart> closedOpeningParts(const OpeningPlacement& placement, OpeningKind kind,
                                            DoorType doorType, const OpeningOptions& options)
{
    OpeningOptions closed = options;
    closed.openAngle = 0.0;
    return openingParts(placement, kind, doorType, closed);
}

// ---- Boxes ----

Vec3 rotatePartPoint(Vec3 p, const PartRotation& r)
{
    const double a = r.angle * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    if (r.axis == RotationAxis::Vertical) {
        const double dx = p.x - r.c1;
        const double dy = p.y - r.c2;
        return {r.c1 + dx * c - dy * s, r.c2 + dx * s + dy * c, p.z};
    }
    // A positive angle tips points above the axis towards +y: at 90 degrees a point 100 above it
    // ends 100 in front of it, at the axis height.
    const double dy = p.y - r.c1;
    const double dz = p.z - r.c2;
    return {p.x, r.c1 + dy * c + dz * s, r.c2 - dy * s + dz * c};
}

void addPartBox(std::vector<OpeningPart>& parts, OpeningPartKind kind, int group, double x0, double x1, double y0,
                double y1, double z0, double z1, const PartRotations& rotations)
{
    // Collapsed or inverted extents are dropped silently, so builders may pass sizes that shrink
    // to nothing in small openings.
    if (x1 - x0 < 1e-6 || y1 - y0 < 1e-6 || z1 - z0 < 1e-6) return;
    OpeningPart part{.kind = kind, .group = group};
    for (int i = 0; i < 8; ++i) {
        Vec3 p{(i & 1) ? x1 : x0, (i & 2) ? y1 : y0, (i & 4) ? z1 : z0};
        // Rotations apply in list order, each about a fixed axis in opening coordinates. A folding
        // door's second panel relies on this: it turns about the closed joint first, then about
        // the jamb.
        for (const PartRotation& r : rotations) p = rotatePartPoint(p, r);
        part.corners[static_cast<std::size_t>(i)] = p;
    }
    parts.push_back(part);
}

PartRotations verticalPartTurn(double angle, double cx, double cy)
{
    // The negated comparison also gives an angle that is not a number an empty list, which leaves
    // the part unturned.
    if (!(std::abs(angle) > 1e-9)) return {};
    return {PartRotation{.axis = RotationAxis::Vertical, .angle = angle, .c1 = cx, .c2 = cy}};
}

// ---- Shared sizes ----

DoorSizes doorSizes(const OpeningPlacement& pl, const OpeningOptions& o)
{
    DoorSizes d{.width = pl.width, .height = pl.height, .thickness = std::max(40.0, pl.wallThickness)};
    d.jamb = frameWidth(OpeningKind::Door, o, d.width);
    // A frame depth of 0 means automatic, 100 mm, and neither choice goes deeper than the wall: an
    // 80 mm wall gets 80.
    d.depth = std::max(20.0, std::min(o.frameD > 0.0 ? o.frameD : 100.0, d.thickness));
    d.clear = d.width - 2.0 * d.jamb;
    // The leaf stands 8 mm above the floor and ends 3 mm under the head.
    d.leafHeight = std::max(1.0, d.height - d.jamb - 3.0 - 8.0);
    return d;
}

SwingLeaves swingLeaves(const DoorSizes& door, LeafCount leaves)
{
    const double span = door.clear - 6.0;
    SwingLeaves s{.hinge1 = door.jamb + 3.0, .width1 = span};
    if (leaves != LeafCount::Double && leaves != LeafCount::Uneven) return s;
    const double pairSpan = span - 3.0;
    s.pair = true;
    // For a 900 door with 35 jambs pairSpan is 821: equal leaves take 410.5 each, uneven ones 547
    // and 274. The second width is the remainder, so rounding never changes the 3 mm gap between
    // the leaves.
    s.width1 = leaves == LeafCount::Double ? pairSpan / 2.0 : std::round(2.0 * pairSpan / 3.0);
    s.width2 = pairSpan - s.width1;
    s.hinge2 = door.width - door.jamb - 3.0;
    return s;
}

WindowSizes windowSizes(const OpeningPlacement& pl, const OpeningOptions& o)
{
    WindowSizes w{.width = pl.width, .height = pl.height, .thickness = std::max(40.0, pl.wallThickness)};
    w.jamb = frameWidth(OpeningKind::Window, o, w.width);
    w.depth = std::max(20.0, std::min(o.frameD > 0.0 ? o.frameD : 70.0, w.thickness));
    // In the middle of the wall, or flush with the far face when deeper than half the wall.
    w.setback = std::max(0.0, std::min(w.thickness / 2.0, w.thickness - w.depth));
    w.zones = o.sashes;
    w.mullion = 0.9 * w.jamb;
    // The sash count must be at least 1 here, as normalizeOptions ensures. A 1500 window with 60
    // jambs and three sashes has 54 mullions and zones of 424.
    w.zone = (w.width - 2.0 * w.jamb - (w.zones - 1) * w.mullion) / w.zones;
    return w;
}

// Zones count from 1; in that 1500 window they start at 60, 538 and 1016, and the last ends at
// 1440, against the right jamb.
double windowZoneStart(const WindowSizes& w, int zone) { return w.jamb + (zone - 1) * (w.zone + w.mullion); }

}  // namespace qor::model
