// The wall joint solver's trial grids: the shifts tried along each wall, the exact shifts that put a
// tile edge on a window or niche side, and the joint height shared by a group of walls.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/parallel_map.h"
#include "layout/start_anchor.h"
#include "surface/room_jobs.h"
#include "surface/surface.h"
#include "surface/wall_solver_internal.h"

namespace qor::model {

namespace wallsolver {

namespace {

// Sorted values with every value less than `gap` above the last kept one dropped.
std::vector<double> sortedDistinct(std::vector<double> values, double gap)
{
    std::sort(values.begin(), values.end());
    std::vector<double> kept;
    for (double v : values)
        if (kept.empty() || v - kept.back() >= gap) kept.push_back(v);
    return kept;
}

// The lattice origin that stands a whole tile on the floor line below the middle of the job's face.
geom::Vec2 floorStandingOrigin(const Job& job)
{
    const geom::Box b = geom::bounds(job.surface->outline);
    const StartPoint start{{(b.minX + b.maxX) / 2.0, 0.0}, layout::AnchorMode::Center, layout::AnchorMode::Min};
    return layout::originForAnchor(job.params, start);
}

}  // namespace

ShiftPlan shiftPlan(const layout::LayoutParams& params)
{
    ShiftPlan plan;
    const double period = layout::latticePeriodAlong(params, {1.0, 0.0});
    if (!(period > 0.0)) return plan;
    plan.period = period;
    plan.count = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::ceil(period / 4.0)));
    plan.step = period / plan.count;
    return plan;
}

double verticalPeriod(const layout::LayoutParams& params)
{
    geom::Vec2 a;
    geom::Vec2 b;
    if (!layout::latticeOf(params, a, b)) return 0.0;
    double best = 0.0;
    for (int i = -4; i <= 4; ++i) {
        for (int j = -4; j <= 4; ++j) {
            const double h = std::abs(i * a.y + j * b.y);
            if (h > 1e-6 && (best == 0.0 || h < best)) best = h;
        }
    }
    return best;
}

std::vector<double> lineShiftsOf(const layout::LayoutResult& result, const layout::Visibility& visibility,
                                 double period)
{
    std::vector<double> shifts;
    if (!(period > 0.0)) return shifts;
    for (const auto& line : visibility.jointLines) {
        if (!line.vertical) continue;
        for (const auto& piece : result.pieces) {
            const geom::Box tile = geom::bounds(piece.outline);
            if (!(tile.maxY > line.from && tile.minY < line.to)) continue;
            for (double edge : {tile.minX, tile.maxX}) {
                const double d = line.at - edge;
                shifts.push_back(d - std::floor(d / period) * period);
            }
        }
    }
    return sortedDistinct(std::move(shifts), 0.05);
}

void addLineShifts(const WallSolver& solver, std::int32_t job, ShiftPlan& plan)
{
    const Job& j = *solver.jobs[static_cast<std::size_t>(job)];
    if (j.visibility.jointLines.empty()) return;
    layout::LayoutParams params = j.params;
    params.origin = {0.0, plan.level};
    plan.lineShifts = lineShiftsOf(layout::layPattern(shapeOf(j), params), j.visibility, plan.period);
    const std::vector<double> costs =
        parallelMap<double>(plan.lineShifts.size(), [&](std::uint64_t k) {
            return shiftCost(solver, job, {plan.lineShifts[k], plan.level});
        });
    for (std::size_t k = 0; k < costs.size(); ++k) {
        const long i = std::lround(plan.lineShifts[k] / plan.step) % plan.count;
        double& score = plan.scores[static_cast<std::size_t>(i)];
        score = std::min(score, costs[k]);
    }
}

}  // namespace wallsolver

double groupLevel(const std::vector<const Job*>& jobs, const layout::AutoWeights& weights)
{
    if (jobs.empty()) return 0.0;
    for (const Job* job : jobs)
        if (!job->autoStart) return job->origin.y;

    // Trial levels every 2 mm or less over one vertical period below the floor-standing height.
    const double period = wallsolver::verticalPeriod(jobs.front()->params);
    const double base = wallsolver::floorStandingOrigin(*jobs.front()).y;
    if (!(period > 0.0)) return base;
    const std::int32_t m = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::ceil(period / 2.0)));
    const double s = period / m;
    std::vector<double> total(static_cast<std::size_t>(m), 0.0);
    for (const Job* job : jobs) {
        const double ox = wallsolver::floorStandingOrigin(*job).x;
        const std::vector<double> c = parallelMap<double>(static_cast<std::uint64_t>(m), [&](std::uint64_t i) {
            return evaluateJob(*job, {ox, base - static_cast<double>(i) * s}, weights);
        });
        for (std::size_t i = 0; i < c.size(); ++i) total[i] += c[i];
    }
    std::size_t g = 0;
    for (std::size_t i = 1; i < total.size(); ++i)
        if (total[i] < total[g] - 1e-6) g = i;
    return base - static_cast<double>(g) * s;
}

}  // namespace qor::model
