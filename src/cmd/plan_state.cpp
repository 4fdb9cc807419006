// The plan items compared bit for bit, so that a change kept for undo tells 0 from -0 as the plan's
// text does, and the change of a plan edit taken against the thread's last edited plan.

#include "cmd/plan_state.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace qor::cmd {
namespace {

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Lists of plain numbers (points, bulges) compare as their bytes.
template <typename T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

/// Plan items equal bit for bit in every number they keep; the opening style compares as values.
struct SameItem {
    bool operator()(const model::Wall& a, const model::Wall& b) const
    {
        static_assert(sizeof(model::Wall) == 2 * sizeof(std::string) + sizeof(std::vector<geom::Vec2>) +
                                                 sizeof(std::vector<double>) + 2 * sizeof(double) + 8,
                      "a new wall field must be compared here");
        return sameBits(a.points, b.points) && sameBits(a.bulges, b.bulges) && sameBits(a.thickness, b.thickness) &&
               sameBits(a.height, b.height) && a.justify == b.justify && a.material == b.material && a.id == b.id &&
               a.name == b.name;
    }
    bool operator()(const model::Column& a, const model::Column& b) const
    {
        return sameBits(a.polygon, b.polygon) && a.material == b.material && a.id == b.id && a.name == b.name;
    }
    bool operator()(const model::PlanOpening& a, const model::PlanOpening& b) const
    {
        return a == b && sameBits(a.along, b.along) && sameBits(a.w, b.w) && sameBits(a.h, b.h) &&
               sameBits(a.y, b.y) && sameBits(a.revealDepth, b.revealDepth);
    }
    bool operator()(const geom::Polygon& a, const geom::Polygon& b) const { return sameBits(a, b); }
};

}  // namespace

PlanChange PlanChange::take(model::FloorPlan& known, const model::FloorPlan& plan)
{
    static_assert(sizeof(model::FloorPlan) == 4 * sizeof(std::vector<int>) + 2 * sizeof(double),
                  "a new plan field must be carried over here");
    PlanChange change;
    change.walls = ListChange<model::Wall>::take(known.walls, plan.walls, SameItem{});
    change.columns = ListChange<model::Column>::take(known.columns, plan.columns, SameItem{});
    change.openings = ListChange<model::PlanOpening>::take(known.openings, plan.openings, SameItem{});
    change.voids = ListChange<geom::Polygon>::take(known.voids, plan.voids, SameItem{});
    change.heightBefore = std::exchange(known.height, plan.height);
    change.heightAfter = plan.height;
    change.toleranceBefore = std::exchange(known.joinTolerance, plan.joinTolerance);
    change.toleranceAfter = plan.joinTolerance;
    return change;
}

void PlanChange::forward(model::FloorPlan& plan) const
{
    walls.forward(plan.walls);
    columns.forward(plan.columns);
    openings.forward(plan.openings);
    voids.forward(plan.voids);
    plan.height = heightAfter;
    plan.joinTolerance = toleranceAfter;
}

void PlanChange::backward(model::FloorPlan& plan) const
{
    walls.backward(plan.walls);
    columns.backward(plan.columns);
    openings.backward(plan.openings);
    voids.backward(plan.voids);
    plan.height = heightBefore;
    plan.joinTolerance = toleranceBefore;
}

void matchPlan(model::FloorPlan& plan, const model::FloorPlan& target)
{
    matchList(plan.walls, target.walls, SameItem{});
    matchList(plan.columns, target.columns, SameItem{});
    matchList(plan.openings, target.openings, SameItem{});
    matchList(plan.voids, target.voids, SameItem{});
    plan.height = target.height;
    plan.joinTolerance = target.joinTolerance;
}

model::FloorPlan& lastEditedPlan()
{
    thread_local model::FloorPlan plan;
    return plan;
}

}  // namespace qor::cmd
