// The wall joint solver's ring: when every wall continues the next, the ring is cut at each corner
// in turn, solved as a chain from there, and the cut whose walls and breaks cost least is kept.

#include <cmath>
#include <cstdint>
#include <vector>

#include "layout/visibility.h"
#include "surface/room_jobs.h"
#include "surface/wall_solver_internal.h"

namespace qor::model::wallsolver {

namespace {

// The origin of a chain wall: its solved entry when automatic, its own origin when fixed; false for
// an automatic wall without an entry.
bool originOf(const Job& job, const StartOrigins& map, geom::Vec2& origin)
{
    if (!job.autoStart) {
        origin = job.origin;
        return true;
    }
    const auto it = map.find(job.key);
    if (it == map.end()) return false;
    origin = it->second;
    return true;
}

}  // namespace

void solveRing(const WallSolver& solver, StartOrigins& out)
{
    const std::int32_t n = solver.wallCount;
    double best = 1e300;
    StartOrigins bestMap;
    bool kept = false;
    for (std::int32_t i = 0; i < n; ++i) {
        std::vector<std::int32_t> chain;
        for (std::int32_t k = 0; k < n; ++k) chain.push_back(((i - k) % n + n) % n);
        StartOrigins trial = out;
        solveChain(solver, chain, trial);
        const double c = ringCost(solver, chain, i, trial);
        if (c < best - 1e-6) {
            best = c;
            bestMap = std::move(trial);
            kept = true;
        }
    }
    if (!kept) return;
    for (const auto& [key, origin] : bestMap) out[key] = origin;
}

double ringCost(const WallSolver& solver, const std::vector<std::int32_t>& chain, std::int32_t start,
                const StartOrigins& map)
{
    // The ring is cut at the corner before its start.
    double total = cornerPenalty(solver, start);
    for (std::int32_t wall : chain) {
        const std::int32_t job = solver.wallJobs[static_cast<std::size_t>(wall)];
        const Job& j = *solver.jobs[static_cast<std::size_t>(job)];
        const auto it = map.find(j.key);
        if (j.autoStart && it != map.end()) total += shiftCost(solver, job, it->second);
    }
    // Every other corner whose joints do not run on within half a millimetre is a break.
    for (std::size_t k = 1; k < chain.size(); ++k) {
        const std::int32_t ja = solver.wallJobs[static_cast<std::size_t>(chain[k - 1])];
        const std::int32_t jb = solver.wallJobs[static_cast<std::size_t>(chain[k])];
        geom::Vec2 a;
        geom::Vec2 b;
        if (!originOf(*solver.jobs[static_cast<std::size_t>(ja)], map, a) ||
            !originOf(*solver.jobs[static_cast<std::size_t>(jb)], map, b))
            continue;
        const double p = solver.plans[static_cast<std::size_t>(ja)].period;
        if (!(p > 0.0)) continue;
        const double length = layout::contourWall(solver.contour, chain[k - 1]).length;
        if (std::abs(wrapPeriod(a.x - length - b.x + p / 2.0, p) - p / 2.0) > 0.5)
            total += cornerPenalty(solver, chain[k]);
    }
    return total;
}

}  // namespace qor::model::wallsolver
