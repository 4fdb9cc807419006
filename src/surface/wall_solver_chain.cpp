// The wall joint solver's chains: consecutive walls w, w − 1, … unrolled into one strip, a global
// shift chosen per wall by a dynamic programme over the walls' trial scores (breaking the joints at
// a corner where that is cheaper), then each unbroken run refined to the millimetre.

#include <cmath>
#include <cstdint>
#include <vector>

#include "layout/parallel_map.h"
#include "layout/visibility.h"
#include "surface/room_jobs.h"
#include "surface/wall_solver_internal.h"

namespace qor::model::wallsolver {

namespace {

const Job& jobAt(const WallSolver& solver, std::int32_t wall)
{
    return *solver.jobs[static_cast<std::size_t>(solver.wallJobs[static_cast<std::size_t>(wall)])];
}

const ShiftPlan& planAt(const WallSolver& solver, std::int32_t wall)
{
    return solver.plans[static_cast<std::size_t>(solver.wallJobs[static_cast<std::size_t>(wall)])];
}

// The index of the lowest value, the lowest index among equal ones.
std::size_t firstMin(const std::vector<double>& values)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] < values[best]) best = i;
    return best;
}

// The cost of the k-th wall of a chain at global shift g. An automatic wall reads its own trial
// list with its own step, so a wall whose period differs slightly from the chain's stays inside it;
// a fixed wall admits only the shift of its own origin.
double wallCost(const WallSolver& solver, std::int32_t wall, double local, double period, double step,
                std::int32_t count)
{
    const Job& job = jobAt(solver, wall);
    const ShiftPlan& own = planAt(solver, wall);
    if (job.autoStart) {
        if (own.count <= 0 || own.scores.empty()) return 0.0;
        const long e = std::lround(local / own.step) % own.count;
        return own.scores[static_cast<std::size_t>(e)];
    }
    const long e = std::lround(local / step) % count;
    const long fixed = std::lround(wrapPeriod(job.origin.x, period) / step) % count;
    return e == fixed ? 0.0 : 1e18;
}

// The summed cost of a run's walls with the run's unrolled origin at l.
double runCost(const WallSolver& solver, const std::vector<std::int32_t>& chain, const std::vector<double>& cum,
               std::size_t first, std::size_t last, double l)
{
    double sum = 0.0;
    for (std::size_t k = first; k <= last; ++k) {
        const std::int32_t job = solver.wallJobs[static_cast<std::size_t>(chain[k])];
        sum += shiftCost(solver, job, {l - cum[k], solver.plans[static_cast<std::size_t>(job)].level});
    }
    return sum;
}

// The best unrolled origin of a run of automatic walls near l: every millimetre within one step,
// then the shifts that put a tile edge on a joint line of one of its walls.
double refineRun(const WallSolver& solver, const std::vector<std::int32_t>& chain, const std::vector<double>& cum,
                 std::size_t first, std::size_t last, double l, double period, double step)
{
    std::vector<double> trials;
    const int reach = static_cast<int>(std::floor(step));
    for (int h = -reach; h <= reach; ++h) trials.push_back(h + l);
    for (std::size_t j = first; j <= last; ++j) {
        for (double t : planAt(solver, chain[j]).lineShifts) {
            const double at = std::round((l - t - cum[j]) / period) * period + cum[j] + t;
            if (std::abs(at - l) <= step + 1.0) trials.push_back(at);
        }
    }
    const std::vector<double> costs = parallelMap<double>(
        trials.size(), [&](std::uint64_t i) { return runCost(solver, chain, cum, first, last, trials[i]); });
    double best = 1e300;
    double f = l;
    // A later trial must be cheaper by more than 1e-9, so a line shift must beat the search.
    for (std::size_t i = 0; i < trials.size(); ++i) {
        if (costs[i] < best - 1e-9) {
            best = costs[i];
            f = trials[i];
        }
    }
    return f;
}

}  // namespace

void solveChain(const WallSolver& solver, const std::vector<std::int32_t>& chain, StartOrigins& out)
{
    if (chain.empty()) return;
    const ShiftPlan& plan = planAt(solver, chain.front());
    if (plan.count <= 0) return;
    std::vector<double> cum(chain.size(), 0.0);
    for (std::size_t k = 1; k < chain.size(); ++k)
        cum[k] = cum[k - 1] + layout::contourWall(solver.contour, chain[k - 1]).length;
    const ChainChoice choice = chainShifts(solver, chain, cum, plan.period, plan.step, plan.count);
    refineChain(solver, chain, cum, plan.period, plan.step, choice, out);
}

ChainChoice chainShifts(const WallSolver& solver, const std::vector<std::int32_t>& chain,
                        const std::vector<double>& cum, double period, double step, std::int32_t count)
{
    const std::size_t len = chain.size();
    const std::size_t m = static_cast<std::size_t>(count);
    auto costOf = [&](std::size_t k, std::size_t g) {
        return wallCost(solver, chain[k], wrapPeriod(static_cast<double>(g) * step - cum[k], period), period, step,
                        count);
    };
    std::vector<std::vector<double>> cost(len, std::vector<double>(m, 0.0));
    ChainChoice choice;
    choice.broke.assign(len, std::vector<char>(m, 0));
    std::vector<std::size_t> bestPrev(len, 0);
    for (std::size_t g = 0; g < m; ++g) cost[0][g] = costOf(0, g);
    for (std::size_t k = 1; k < len; ++k) {
        // Either the joints run on with the same global shift, or they break at the corner and the
        // walls before take their best shift.
        const std::size_t b = firstMin(cost[k - 1]);
        bestPrev[k - 1] = b;
        const double jump = cornerPenalty(solver, chain[k]) + cost[k - 1][b];
        for (std::size_t g = 0; g < m; ++g) {
            const double keep = cost[k - 1][g];
            const bool broke = keep - 1e-9 > jump;
            choice.broke[k][g] = broke ? 1 : 0;
            cost[k][g] = (broke ? jump : keep) + costOf(k, g);
        }
    }
    choice.idx.assign(len, 0);
    choice.idx[len - 1] = static_cast<std::int32_t>(firstMin(cost[len - 1]));
    for (std::size_t k = len - 1; k >= 1; --k) {
        const std::size_t at = static_cast<std::size_t>(choice.idx[k]);
        choice.idx[k - 1] = choice.broke[k][at] ? static_cast<std::int32_t>(bestPrev[k - 1]) : choice.idx[k];
    }
    return choice;
}

void refineChain(const WallSolver& solver, const std::vector<std::int32_t>& chain, const std::vector<double>& cum,
                 double period, double step, const ChainChoice& choice, StartOrigins& out)
{
    std::size_t c = 0;
    while (c < chain.size()) {
        // The run c … i: same global shift and no break inside.
        const std::int32_t g = choice.idx[c];
        std::size_t i = c;
        while (i + 1 < chain.size() && choice.idx[i + 1] == g && !choice.broke[i + 1][static_cast<std::size_t>(g)])
            ++i;
        double l = g * step;
        // A fixed wall pins the run: the last one in it gives the unrolled origin.
        bool pinned = false;
        for (std::size_t k = c; k <= i; ++k) {
            const Job& job = jobAt(solver, chain[k]);
            if (!job.autoStart) {
                l = cum[k] + job.origin.x;
                pinned = true;
            }
        }
        if (!pinned) l = refineRun(solver, chain, cum, c, i, l, period, step);
        for (std::size_t k = c; k <= i; ++k) {
            const Job& job = jobAt(solver, chain[k]);
            if (job.autoStart) out[job.key] = {wrapPeriod(l - cum[k], period), planAt(solver, chain[k]).level};
        }
        c = i + 1;
    }
}

}  // namespace qor::model::wallsolver
