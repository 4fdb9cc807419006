// Plan openings keep their places when an edit moves the wall they sit in. An opening's `along`
// counts from the first point of its segment, which is only the way the wall was drawn; what holds
// still for the user is the end of the wall that stays. So an opening keeps its distance from that
// end, whichever it is.

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "model/floor_plan.h"
#include "room/contour_walls.h"
#include "room/plan_walls.h"
#include "room/wall_carry.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Below this an end point has not moved: an edit writes moved points anew and leaves the others be.
constexpr double kStill = 1e-6;

// The distance from the new segment's start of the point at `along` on the old one, by the rule of
// the room walls' carry (heldEnds): a segment that moved whole keeps every point at its distances to
// both ends; one whose start stayed keeps the distance from the start, one whose end stayed the
// distance from the end; one reshaped between ends that stayed, or whose ends moved unlike each
// other, keeps the point as near to its place as the new segment allows.
double carriedAlong(const WallSegment& before, const WallSegment& after, double along)
{
    switch (heldEnds(before.start, before.end, after.start, after.end)) {
    case HeldEnds::Start: return along;
    case HeldEnds::End: return after.length() - (before.length() - along);
    case HeldEnds::Whole:
        // Moved whole it keeps the point's distances; held at both ends it may have been reshaped
        // between them, and the point keeps its place.
        if (distance(before.start, after.start) >= kStill && before.arc == after.arc &&
            std::abs(before.length() - after.length()) < kStill)
            return along;
        break;
    case HeldEnds::Neither: break;
    }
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
    // The walls whose axis the edit changed.
    std::unordered_map<std::string_view, std::pair<const Wall*, const Wall*>> moved;
    for (const Wall& wall : std::as_const(after.walls)) {
        const Wall* old = before.findWall(wall.id);
        if (old && !sameAxis(*old, wall)) moved.emplace(wall.id, std::pair{old, &wall});
    }
    if (moved.empty()) return;
    // The opening as it was: at the same index unless the edit inserted or removed some; the others
    // are looked up by id, indexed on first need.
    std::unordered_map<std::string_view, const PlanOpening*> openingsBefore;
    const auto previous = [&](std::size_t i, const PlanOpening& o) -> const PlanOpening* {
        if (i < before.openings.size() && before.openings[i].id == o.id) return &before.openings[i];
        if (openingsBefore.empty())
            for (const PlanOpening& each : before.openings) openingsBefore.emplace(each.id, &each);
        const auto found = openingsBefore.find(o.id);
        return found == openingsBefore.end() ? nullptr : found->second;
    };
    for (std::size_t i = 0; i < after.openings.size(); ++i) {
        const PlanOpening& o = std::as_const(after.openings)[i];
        const auto wall = moved.find(o.wall);
        const PlanOpening* was = previous(i, o);
        // An opening the edit placed itself (a split, an arc, a join) stays where the edit put it.
        if (wall == moved.end() || !was || was->wall != o.wall || was->segment != o.segment || was->along != o.along)
            continue;
        const auto [oldWall, newWall] = wall->second;
        if (o.segment < 0 || o.segment >= segmentCount(*oldWall) || o.segment >= segmentCount(*newWall)) continue;
        const double along = carriedAlong(wallSegment(*oldWall, o.segment), wallSegment(*newWall, o.segment), o.along);
        // Only an opening that moves is taken for change, so the others keep their shared records.
        if (along != o.along) after.openings.edit(i).along = along;
    }
}

}  // namespace qor::model
