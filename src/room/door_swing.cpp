#include "room/door_swing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/floor_plan.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "room/plan_walls.h"
#include "room/wall_runs.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The overlap counts only above 1 mm², so touching along an edge or rounding slivers are no hit.
bool entersSweep(const geom::Polygon& footprint, const geom::Polygon& sweep)
{
    return geom::overlapArea(geom::Shape{geom::ccw(footprint), {}}, sweep) > 1.0;
}

// The floor area a leaf sweeps, kept 5 mm off the wall face so that things touching the wall
// beside the leaf's path do not count.
geom::Polygon sweepPolygon(const DoorSwing& swing)
{
    const Vec2 lift = swing.normal * 5.0;
    geom::Polygon sweep{swing.hinge + lift};
    for (const Vec2& p : swingArc(swing, 16)) sweep.push_back(p + lift);
    return geom::ccw(std::move(sweep));
}

}  // namespace

bool Opening::isLeftHand() const { return swingOut == hingeAtEnd; }

void setDoorHand(Opening& opening, bool swingOut, bool leftHand)
{
    opening.swingOut = swingOut;
    opening.hingeAtEnd = leftHand ? swingOut : !swingOut;
}

std::string doorLabel(const Opening& opening)
{
    const std::string direction = opening.swingOut ? tr(", наружу") : tr(", внутрь");
    switch (opening.doorType) {
    case DoorType::Sliding: return tr("Раздвижная");
    case DoorType::Arch: return tr("Арка (без полотна)");
    case DoorType::Folding:
        return trArgs("Складная, %1%2", opening.isLeftHand() ? tr("левая") : tr("правая"), direction);
    case DoorType::Swing: break;
    }
    return (opening.isLeftHand() ? tr("Левая") : tr("Правая")) + direction;
}

Threshold PlanOpening::thresholdFor(bool sameDirection) const
{
    return sameDirection ? threshold : thresholdRight;
}

Threshold PlanOpening::doorToRoom(bool sameDirection, Opening& opening) const
{
    // The room on the segment's left sees the plan's right side as "out" and the segment end on its left.
    opening.doorType = doorType;
    opening.swingOut = sameDirection == swingRight;
    opening.hingeAtEnd = sameDirection ? !hingeAtEnd : hingeAtEnd;
    opening.threshold = thresholdFor(sameDirection);
    opening.style = style;
    return opening.threshold;
}

void copyDoorToPlan(const Opening& before, const Opening& after, PlanOpening& plan)
{
    const bool sameDirection = before.swingOut == plan.swingRight;
    plan.doorType = after.doorType;
    plan.style = after.style;
    if (after.swingOut != before.swingOut) plan.swingRight = !plan.swingRight;
    if (after.hingeAtEnd != before.hingeAtEnd) plan.hingeAtEnd = !plan.hingeAtEnd;
    if (after.threshold != before.threshold) setPlanThreshold(plan, sameDirection, after.threshold);
}

void turnDoorSides(PlanOpening& plan)
{
    plan.swingRight = !plan.swingRight;
    plan.hingeAtEnd = !plan.hingeAtEnd;
    std::swap(plan.threshold, plan.thresholdRight);
}

void setPlanThreshold(PlanOpening& plan, bool sameDirection, Threshold mode)
{
    Threshold& side = sameDirection ? plan.threshold : plan.thresholdRight;
    Threshold& other = sameDirection ? plan.thresholdRight : plan.threshold;
    side = mode;
    // The floor of only one room can run through the doorway up to the leaf on the far side.
    if (mode == Threshold::Wall)
        other = Threshold::None;
    else if (other == Threshold::Wall)
        other = Threshold::Leaf;
}

DoorSwing doorSwing(const Room& room, const Opening& opening)
{
    if (opening.kind != OpeningKind::Door || opening.wall < 0 ||
        opening.wall >= static_cast<int>(room.contour.size()) || !(opening.w > 0.0))
        return {};
    const WallSpan span = wallSpan(room, opening.wall, opening.x, opening.w);
    if (!span.valid) return {};
    const double thickness = room.wallThicknessAt(opening.wall);
    Vec2 a = span.start;
    Vec2 b = span.end;
    Vec2 n = span.normal;
    if (opening.swingOut) {
        // An outward leaf hangs on the wall's outer face and opens away from the room.
        a = a - n * thickness;
        b = b - n * thickness;
        n = n * -1.0;
    }
    return {.valid = true, .doorType = opening.doorType, .hinge = opening.hingeAtEnd ? b : a,
            .latch = opening.hingeAtEnd ? a : b, .normal = n, .width = span.length, .wallThickness = thickness,
            .height = opening.h, .sill = opening.y};
}

DoorSwing planDoorSwing(const FloorPlan& plan, const PlanOpening& opening)
{
    const Wall* wall = plan.findWall(opening.wall);
    if (opening.kind != OpeningKind::Door || !wall || opening.segment < 0 ||
        opening.segment >= segmentCount(*wall) || !(opening.w > 0.0))
        return {};

    // The two jambs on the axis, cut to the segment, measured along it (arcs included).
    const WallSegment segment = wallSegment(*wall, opening.segment);
    const double len = segment.length();
    const Vec2 s = segment.pointAt(std::min(std::max(opening.along - opening.w / 2, 0.0), len));
    const Vec2 e = segment.pointAt(std::min(std::max(opening.along + opening.w / 2, 0.0), len));
    const double width = length(e - s);
    const Vec2 u = width > 1e-12 ? (e - s) * (1.0 / width) : Vec2{};
    const Vec2 left{-u.y, u.x};

    // The leaf hangs on the wall face of the side it opens to.
    const double face = opening.swingRight ? -wall->innerOffset() : wall->justifyOffset();
    const Vec2 sf = s + left * face;
    const Vec2 ef = e + left * face;
    return {.valid = true, .doorType = opening.doorType, .hinge = opening.hingeAtEnd ? ef : sf,
            .latch = opening.hingeAtEnd ? sf : ef, .normal = opening.swingRight ? left * -1.0 : left,
            .width = width, .wallThickness = wall->thickness, .height = opening.h, .sill = opening.y};
}

Vec2 leafDirection(const DoorSwing& swing)
{
    const Vec2 d = swing.latch - swing.hinge;
    const double len = length(d);
    return len > 1e-12 ? d * (1.0 / len) : Vec2{};
}

Vec2 swingPoint(const DoorSwing& swing, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return swing.hinge + (leafDirection(swing) * std::cos(a) + swing.normal * std::sin(a)) * swing.width;
}

std::vector<Vec2> swingArc(const DoorSwing& swing, int count)
{
    const int c = std::max(count, 1);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(c) + 1);
    for (int i = 0; i <= c; ++i) points.push_back(swingPoint(swing, i * 90.0 / c));
    return points;
}

std::vector<geom::Polygon> doorSwings(const Room& room)
{
    std::vector<geom::Polygon> sweeps;
    for (const Opening& door : room.openings) {
        if (door.doorType != DoorType::Swing) continue;
        const DoorSwing swing = doorSwing(room, door);
        if (!swing.valid) continue;
        geom::Polygon sweep{swing.hinge};
        for (const Vec2& p : swingArc(swing, 16)) sweep.push_back(p);
        sweeps.push_back(geom::ccw(std::move(sweep)));
    }
    return sweeps;
}

std::vector<ObjectIssue> doorCollisions(const Room& room, const Catalog& catalog)
{
    std::vector<ObjectIssue> issues;
    for (const Opening& door : room.openings) {
        // Only leaves that swing into this room can hit what stands in it.
        if (door.doorType != DoorType::Swing || door.swingOut) continue;
        const DoorSwing swing = doorSwing(room, door);
        if (!swing.valid) continue;
        const geom::Polygon sweep = sweepPolygon(swing);
        const std::string label = door.name.empty() ? tr("Дверь") : trArgs("Дверь «%1»", door.name);
        const double top = door.y + door.h;

        for (const Object& object : room.objects) {
            const Asset* asset = catalog.findAsset(object.asset);
            if (!asset || !(object.pos[2] < top) || !entersSweep(objectFootprint(object, *asset), sweep)) continue;
            issues.push_back({object.id,
                              trArgs("%1 при открывании задевает «%2» — разверните дверь или сдвиньте изделие",
                                     label, asset->name),
                              false});
        }
        for (const Solid& solid : room.solids) {
            // Columns and walls copied from the floor plan frame the doorway; they are not in the way.
            if (!(solid.elevation < top) || solid.footprint.size() < 3 || solid.id.starts_with("plan:") ||
                !entersSweep(solid.footprint, sweep))
                continue;
            issues.push_back({solid.id,
                              trArgs("%1 при открывании задевает «%2»", label,
                                     solid.name.empty() ? tr("короб") : solid.name),
                              false});
        }
    }
    return issues;
}

}  // namespace qor::model
