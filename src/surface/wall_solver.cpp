// The wall joint solver: chooses the start origins of a room's automatic walls together, so that
// walls with the same tiles read as one band whose joints run on around the corners, meet the
// floor's joints and the sides of windows, and break where a break is least seen.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "geom/polygon.h"
#include "layout/parallel_map.h"
#include "model/room.h"
#include "surface/room_jobs.h"
#include "surface/surface.h"
#include "surface/wall_solver_internal.h"

namespace qor::model {

namespace wallsolver {

double wrapPeriod(double v, double p)
{
    const double r = std::fmod(v, p);
    return r < 0.0 ? r + p : r;
}

geom::Shape shapeOf(const Job& job)
{
    return geom::Shape{job.surface->outline, job.surface->holes};
}

double shiftCost(const WallSolver& solver, std::int32_t job, geom::Vec2 origin)
{
    double cost = evaluateJob(*solver.jobs[static_cast<std::size_t>(job)], origin, solver.weights);
    const auto link = solver.floorLinks.find(job);
    if (link != solver.floorLinks.end()) {
        const double gap = meanJointGap(link->second, origin.x);
        if (gap > 0.0) cost += 3.5 * gap;
    }
    return cost;
}

bool joinsNext(const WallSolver& solver, std::int32_t i)
{
    const std::int32_t n = solver.wallCount;
    const std::int32_t a = solver.wallJobs[static_cast<std::size_t>(i)];
    const std::int32_t b = solver.wallJobs[static_cast<std::size_t>((i - 1 + n) % n)];
    if (a < 0 || b < 0) return false;
    const Job& ja = *solver.jobs[static_cast<std::size_t>(a)];
    const Job& jb = *solver.jobs[static_cast<std::size_t>(b)];
    return ja.tileKey == jb.tileKey && (ja.autoStart || jb.autoStart);
}

double cornerPenalty(const WallSolver& solver, std::int32_t w)
{
    const std::int32_t next = (w + 1) % solver.wallCount;
    const auto& doors = solver.doorWalls;
    const bool door = std::find(doors.begin(), doors.end(), w) != doors.end() ||
                      std::find(doors.begin(), doors.end(), next) != doors.end();
    return door ? 180.0 : 450.0;
}

namespace {

// The plan of one wall job; an automatic wall also gets the cost of every trial shift.
ShiftPlan planOf(const WallSolver& solver, std::int32_t job, double level)
{
    const Job& j = *solver.jobs[static_cast<std::size_t>(job)];
    ShiftPlan plan = shiftPlan(j.params);
    plan.level = level;
    if (!j.autoStart || plan.count <= 0) return plan;
    plan.scores = parallelMap<double>(static_cast<std::uint64_t>(plan.count), [&](std::uint64_t i) {
        return shiftCost(solver, job, {static_cast<double>(i) * plan.step, level});
    });
    addLineShifts(solver, job, plan);
    return plan;
}

// The level of every tile group, keyed by the group's tile key.
std::map<std::string, double> groupLevels(const std::vector<const Job*>& walls, const layout::AutoWeights& weights)
{
    std::map<std::string, std::vector<const Job*>> groups;
    for (const Job* job : walls) groups[job->tileKey].push_back(job);
    std::map<std::string, double> level;
    for (const auto& [key, group] : groups) level[key] = groupLevel(group, weights);
    return level;
}

// The open chains: each starts at a wall that does not continue the wall after it and runs on
// through the walls that continue it.
void solveChains(const WallSolver& solver, StartOrigins& out)
{
    const std::int32_t n = solver.wallCount;
    std::vector<char> visited(static_cast<std::size_t>(n), 0);
    for (std::int32_t v = 0; v < n; ++v) {
        if (visited[static_cast<std::size_t>(v)] || solver.wallJobs[static_cast<std::size_t>(v)] < 0 ||
            joinsNext(solver, (v + 1) % n))
            continue;
        std::vector<std::int32_t> chain{v};
        visited[static_cast<std::size_t>(v)] = 1;
        for (;;) {
            const std::int32_t w = chain.back();
            const std::int32_t prev = (w - 1 + n) % n;
            if (!joinsNext(solver, w) || visited[static_cast<std::size_t>(prev)]) break;
            chain.push_back(prev);
            visited[static_cast<std::size_t>(prev)] = 1;
        }
        solveChain(solver, chain, out);
    }
}

}  // namespace

}  // namespace wallsolver

double evaluateJob(const Job& job, geom::Vec2 origin, const layout::AutoWeights& weights)
{
    return layout::evaluatePick(wallsolver::shapeOf(job), job.params, job.visibility, job.linked, weights, origin)
        .score.cost;
}

void solveWalls(const std::vector<const Job*>& walls, const Room& room, const Job* floorJob, geom::Vec2 floorOrigin,
                StartOrigins& out)
{
    using namespace wallsolver;
    WallSolver solver;
    solver.contour = geom::ccw(room.contour);
    solver.wallCount = static_cast<std::int32_t>(solver.contour.size());
    if (solver.wallCount <= 2) return;
    solver.jobs = walls;

    // A later job for the same wall replaces an earlier one.
    solver.wallJobs.assign(static_cast<std::size_t>(solver.wallCount), -1);
    for (std::size_t j = 0; j < walls.size(); ++j)
        if (walls[j]->wall >= 0 && walls[j]->wall < solver.wallCount)
            solver.wallJobs[static_cast<std::size_t>(walls[j]->wall)] = static_cast<std::int32_t>(j);

    const std::map<std::string, double> level = groupLevels(walls, solver.weights);
    solver.floorLinks = linkWallsToFloor(solver, floorJob, floorOrigin, level);
    solver.doorWalls = layout::doorWalls(room);
    for (std::size_t j = 0; j < walls.size(); ++j)
        solver.plans.push_back(planOf(solver, static_cast<std::int32_t>(j), level.at(walls[j]->tileKey)));

    bool ring = true;
    for (std::int32_t i = 0; i < solver.wallCount && ring; ++i) ring = joinsNext(solver, i);
    if (ring) solveRing(solver, out);
    else solveChains(solver, out);
}

}  // namespace qor::model
