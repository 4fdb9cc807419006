// The plan items compared bit for bit, so that a change kept for undo tells 0 from -0 as the plan's
// text does, and the change of a plan edit taken against the thread's last edited plan.

#include "cmd/plan_state.h"

#include "geom/polygon_bits.h"

namespace qor::cmd {
namespace {

/// Plan items equal bit for bit in every number they keep; the opening style compares as values.
struct SameItem {
    bool operator()(const model::Wall& a, const model::Wall& b) const { return model::sameBits(a, b); }
    bool operator()(const model::Column& a, const model::Column& b) const { return model::sameBits(a, b); }
    bool operator()(const model::PlanOpening& a, const model::PlanOpening& b) const { return model::sameBits(a, b); }
    bool operator()(const geom::Polygon& a, const geom::Polygon& b) const { return geom::sameBits(a, b); }
};

}  // namespace

PlanChange PlanChange::take(model::FloorPlan& known, const model::FloorPlan& plan)
{
    static_assert(sizeof(model::FloorPlan) == 3 * sizeof(model::WallList) + sizeof(std::vector<int>) + 2 * sizeof(double),
                  "a new plan field must be carried over here");
    PlanChange change;
    change.walls = ListChange<model::Wall, model::WallList>::take(known.walls, plan.walls, SameItem{});
    change.columns = ListChange<model::Column, model::ColumnList>::take(known.columns, plan.columns, SameItem{});
    change.openings = ListChange<model::PlanOpening, model::PlanOpeningList>::take(known.openings, plan.openings, SameItem{});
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
