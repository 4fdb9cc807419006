// Plan openings keep their places when an edit moves the wall they sit in. An opening's `along`
// counts from the first point of its segment, which is only the way the wall was drawn; what holds
// still for the user is the end of the wall that stays. So an opening keeps its distance from that
// end, whichever it is.

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "room/plan_edits.h"
#include "room/plan_walls.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Below this an end point has not moved: an edit writes moved points anew and leaves the others be.
constexpr double kStill = 1e-6;

bool still(Vec2 from, Vec2 to) { return distance(from, to) < kStill; }

// The distance from the new segment's start of the point at `along` on the old one. A segment that
// moved whole keeps every point at its distances to both ends; one whose start stayed keeps the
// distance from the start, one whose end stayed the distance from the end; one whose ends both
// stayed or both moved apart keeps the point's place along the wall's line.
double carriedAlong(const WallSegment& before, const WallSegment& after, double along)
{
    const bool startStill = still(before.start, after.start);
    const bool endStill = still(before.end, after.end);
    if (startStill != endStill) return startStill ? along : after.length() - (before.length() - along);
    const Vec2 startMove = after.start - before.start;
    const bool movedWhole = still(startMove, after.end - before.end) && before.arc == after.arc &&
                            std::abs(before.length() - after.length()) < kStill;
    if (movedWhole && !startStill) return along;
    const Vec2 centre = before.pointAt(along);
    if (after.arc) return after.project(centre);
    return geom::dot(centre - after.start, unitOrZero(after.end - after.start));
}

// Whether the edit left the wall's axis as it was.
bool sameAxis(const Wall& before, const Wall& after)
{
    return before.points == after.points && before.bulges == after.bulges;
}

}  // namespace

void keepOpeningPlaces(const FloorPlan& before, FloorPlan& after)
{
    // The walls whose axis the edit changed, and the openings as they were before it.
    std::unordered_map<std::string_view, std::pair<const Wall*, const Wall*>> moved;
    for (const Wall& wall : std::as_const(after.walls)) {
        const Wall* old = before.findWall(wall.id);
        if (old && !sameAxis(*old, wall)) moved.emplace(wall.id, std::pair{old, &wall});
    }
    if (moved.empty()) return;
    std::unordered_map<std::string_view, const PlanOpening*> openingsBefore;
    for (const PlanOpening& o : before.openings) openingsBefore.emplace(o.id, &o);

    // An opening the edit placed itself (a split, an arc, a join) stays where the edit put it.
    const auto carried = [&](const PlanOpening& o, WallSegment& from, WallSegment& to) {
        const auto wall = moved.find(o.wall);
        const auto old = openingsBefore.find(o.id);
        if (wall == moved.end() || old == openingsBefore.end()) return false;
        const PlanOpening& was = *old->second;
        if (was.wall != o.wall || was.segment != o.segment || was.along != o.along) return false;
        const auto [oldWall, newWall] = wall->second;
        if (o.segment < 0 || o.segment >= segmentCount(*oldWall) || o.segment >= segmentCount(*newWall)) return false;
        from = wallSegment(*oldWall, o.segment);
        to = wallSegment(*newWall, o.segment);
        return !(from == to);
    };
    for (std::size_t i = 0; i < after.openings.size(); ++i) {
        WallSegment from, to;
        if (!carried(std::as_const(after.openings)[i], from, to)) continue;
        PlanOpening& o = after.openings.edit(i);
        o.along = carriedAlong(from, to, o.along);
    }
}

}  // namespace qor::model
