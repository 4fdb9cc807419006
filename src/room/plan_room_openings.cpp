#include "room/plan_room_openings.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "base/length_format.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "room/door_swing.h"
#include "room/plan_checks.h"
#include "room/plan_room_build.h"
#include "room/wall_runs.h"
#include "room/surface_kinds.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The room opening centred `centre` from the origin of room wall `wall`.
Opening roomOpening(const PlanOpening& plan, int wall, double centre, bool sameDirection)
{
    Opening o;
    o.kind = plan.kind;
    o.name = plan.name;
    o.wall = wall;
    o.x = centre - plan.w / 2.0;
    o.y = plan.y;
    o.w = plan.w;
    o.h = plan.h;
    o.revealDepth = plan.revealDepth;
    o.planOpening = plan.id;
    o.edgeJoint = EdgeJoint::Miter;
    plan.doorToRoom(sameDirection, o);
    return o;
}

double widerFaceOffset(const Wall& wall) { return std::max(wall.justifyOffset(), wall.innerOffset()); }

// The straight-segment case: the nearest parallel room edge that the opening centre lies on or
// just behind, within the wall's thickness.
std::optional<Opening> straightRoomOpening(const ResolvedOpening& r, const geom::Polygon& contour)
{
    const PlanOpening& opening = *r.opening;
    const double s = std::clamp(opening.along, 0.0, r.segment.length());
    const Vec2 P = r.segment.pointAt(s);
    const Vec2 T = r.segment.tangentAt(s);
    const double o = widerFaceOffset(*r.wall);
    double best = 1e300;
    int found = -1;
    bool same = false;
    double centre = 0.0;
    const std::size_t n = contour.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 a = contour[k];
        const double G = length(contour[(k + 1) % n] - a);
        if (G < 1e-6) continue;
        const Vec2 e = (contour[(k + 1) % n] - a) * (1.0 / G);
        if (std::fabs(T.y * e.x - T.x * e.y) > 0.02) continue;
        const Vec2 d = P - a;
        const double H = geom::cross(e, d);  // positive when the centre lies inside the room
        const double B = geom::dot(d, e);
        if (H > 0.5 || -H > o + 1.0 || B < -1.0 || B > G + 1.0 || !(std::fabs(H) < best)) continue;
        best = std::fabs(H);
        found = static_cast<int>(k);
        same = geom::dot(T, e) > 0.0;
        centre = G - B;
    }
    if (found < 0) return std::nullopt;
    return roomOpening(opening, found, centre, same);
}

// Below this area (mm², 10 × 10 cm) the walls enclose practically nothing.
constexpr double kEnclosedArea = 10000.0;

// The one wall not yet taken with an end at `p`; null when none or several end there, where the
// line cannot tell which way the room goes on.
const Wall* soleWallEndingAt(const FloorPlan& plan, const std::vector<const Wall*>& taken, Vec2 p, double e)
{
    const Wall* found = nullptr;
    for (const Wall& other : plan.walls) {
        if (other.points.size() < 2 || std::find(taken.begin(), taken.end(), &other) != taken.end()) continue;
        if (geom::distance(other.points.front(), p) > e && geom::distance(other.points.back(), p) > e) continue;
        if (found) return nullptr;
        found = &other;
    }
    return found;
}

// The plan walls joined end to end with this one, as one line along this wall's direction of
// travel: the outline of the room that closing them would make. The line stops where it closes
// and at an end where walls fork.
geom::Polygon joinedWallLine(const FloorPlan& plan, const Wall& wall)
{
    std::deque<Vec2> line(wall.points.begin(), wall.points.end());
    std::vector<const Wall*> taken{&wall};
    const double e = std::max(1.0, plan.joinTolerance);
    const auto meets = [e](Vec2 a, Vec2 b) { return geom::distance(a, b) <= e; };
    // Each pass takes one more wall, so the walls bound the passes.
    while (line.size() >= 2 && !(line.size() > 2 && meets(line.front(), line.back()))) {
        if (const Wall* next = soleWallEndingAt(plan, taken, line.back(), e)) {
            const std::vector<Vec2>& p = next->points;
            if (meets(line.back(), p.front()))
                line.insert(line.end(), p.begin() + 1, p.end());
            else
                line.insert(line.end(), p.rbegin() + 1, p.rend());
            taken.push_back(next);
        } else if (const Wall* before = soleWallEndingAt(plan, taken, line.front(), e)) {
            const std::vector<Vec2>& p = before->points;
            if (meets(line.front(), p.back()))
                line.insert(line.begin(), p.begin(), p.end() - 1);
            else
                line.insert(line.begin(), p.rbegin(), p.rend() - 1);
            taken.push_back(before);
        } else {
            break;
        }
    }
    return {line.begin(), line.end()};
}

}  // namespace

std::optional<ResolvedOpening> resolvePlanOpening(const FloorPlan& plan, const PlanOpening& opening,
                                                  const Wall* wall)
{
    if (!wall || !wall->isFullHeight(plan)) return std::nullopt;
    if (opening.segment < 0 || opening.segment >= segmentCount(*wall)) return std::nullopt;
    if (!checkPlanWall(*wall).empty() || !checkPlanOpening(opening).empty()) return std::nullopt;
    return ResolvedOpening{&opening, wall, wallSegment(*wall, opening.segment)};
}

std::optional<Opening> roomOpeningFromResolved(const ResolvedOpening& resolved, const geom::Polygon& contour,
                                               const std::vector<WallSource>& wallSources)
{
    if (!resolved.segment.arc) return straightRoomOpening(resolved, contour);
    Room room;
    room.contour = contour;
    room.wallSources = wallSources;
    return arcRoomOpeningFromPlan(*resolved.opening, *resolved.wall, resolved.segment, room);
}

std::optional<Opening> roomOpeningFromPlan(const FloorPlan& plan, const PlanOpening& opening,
                                           const geom::Polygon& contour,
                                           const std::vector<WallSource>& wallSources)
{
    const std::optional<ResolvedOpening> r = resolvePlanOpening(plan, opening, plan.findWall(opening.wall));
    if (!r) return std::nullopt;
    return roomOpeningFromResolved(*r, contour, wallSources);
}

std::optional<Opening> arcRoomOpeningFromPlan(const PlanOpening& opening, const Wall& wall,
                                              const WallSegment& segment, const Room& room)
{
    // The room's run of sampled edges along this arc segment; the last one when there are several.
    const std::string key = arcSourceKey(wall.id, opening.segment);
    const std::vector<WallRun> runs = wallRuns(room);
    const WallRun* run = nullptr;
    for (const WallRun& r : runs)
        if (room.wallSources[r.first].arc == key) run = &r;
    if (!run) return std::nullopt;

    // The run edge nearest to the opening centre on the axis.
    const double s = std::clamp(opening.along, 0.0, segment.length());
    const Vec2 P = segment.pointAt(s);
    const Vec2 T = segment.tangentAt(s);
    const geom::Polygon& contour = room.contour;
    const std::size_t n = contour.size();
    double best = 1e300;
    bool same = false;
    double centre = 0.0;
    for (std::size_t j = 0; j < run->segments.size(); ++j) {
        const int k = run->segments[j];
        const Vec2 a = contour[k];
        const double G = length(contour[(k + 1) % n] - a);
        if (G < 1e-6) continue;
        const Vec2 e = (contour[(k + 1) % n] - a) * (1.0 / G);
        const double t = std::clamp(geom::dot(P - a, e), 0.0, G);
        const double J = length(a + t * e - P);
        if (!(J < best)) continue;
        best = J;
        same = geom::dot(e, T) > 0.0;
        centre = (G - t) + run->offsets[j];
    }
    if (best > widerFaceOffset(wall) + 1.0) return std::nullopt;
    return roomOpening(opening, run->first, centre, same);
}

void openIntoRoom(PlanOpening& opening, const FloorPlan& plan, const SharedList<Room>& rooms)
{
    // The room on the wall's left sees the plan opening as it stands; one on its right, turned.
    double largest = -1.0;
    bool onLeft = true;
    for (const Room& room : rooms) {
        if (room.wallSources.empty()) continue;
        const std::optional<Opening> seen = roomOpeningFromPlan(plan, opening, room.contour, room.wallSources);
        const double area = geom::absArea(room.contour);
        if (!seen || !(area > largest)) continue;
        largest = area;
        onLeft = seen->swingOut == opening.swingRight;
    }
    // With no room there yet, the room is the one the walls joined to this one are drawn around:
    // on the wall's right when they turn clockwise.
    if (largest < 0.0) {
        const Wall* wall = plan.findWall(opening.wall);
        onLeft = !wall || geom::signedArea(joinedWallLine(plan, *wall)) > -kEnclosedArea;
    }
    if (!onLeft) turnDoorSides(opening);
}

std::string planOpeningLabel(const PlanOpening& opening)
{
    if (opening.kind == OpeningKind::Window) return titledText(opening.name, tr("Окно"), "Окно", "Окно «%1»");
    return titledText(opening.name, tr("Проём"), "Проём", "Проём «%1»");
}

std::string openingBeyondWallText(const Room& room, const Opening& opening, const PlanOpening& planOpening)
{
    const double R = room.runLength(opening.wall);
    if (!(opening.x < -0.5 || opening.x + opening.w > R + 0.5)) return {};
    return trArgs("%1 выходит за участок стены помещения (%2 мм) — рядом примыкает стена или колонна; "
                  "сдвиньте проём",
                  planOpeningLabel(planOpening), formatMm(R));
}

}  // namespace qor::model
