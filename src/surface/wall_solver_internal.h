#pragma once
// Internal to the wall joint solver: its working state and the steps that solveWalls runs. Jobs are
// referred to by their index in the solver's job list, so every map iterates in the callers' order.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/layout_result.h"
#include "layout/scoring.h"
#include "layout/visibility.h"
#include "surface/room_jobs.h"

namespace qor::model::wallsolver {

/// The trial shifts of one wall along its length and their costs.
struct ShiftPlan {
    double period = 0.0;            ///< lattice period along the wall, mm; 0 when the pattern has none
    double step = 0.0;              ///< spacing of the trial shifts, at most 4 mm
    std::int32_t count = 0;         ///< number of trial shifts: period = count × step
    std::vector<double> scores;     ///< automatic walls: cost of trial shift i (origin x = i × step)
    std::vector<double> lineShifts;  ///< shifts in [0, period) putting a tile edge on a joint line
    double level = 0.0;             ///< y of the wall's origin, shared by its tile group
};

/// How an automatic wall's vertical joints meet the floor's joints along its base.
struct FloorLink {
    double phase = 0.0;               ///< first vertical joint of the wall laid with origin x 0
    double period = 0.0;              ///< lattice period along the wall
    std::vector<double> floorJoints;  ///< ascending positions along the wall of the floor's joints
    double length = 0.0;              ///< the wall's length
};

/// Position of the first vertical joint of a wall's bottom row and the period along the wall.
struct JointPhase {
    double phase = 0.0;
    double period = 0.0;
};

/// The working state of one solve.
struct WallSolver {
    layout::AutoWeights weights;
    std::map<std::int32_t, FloorLink> floorLinks;  ///< by job index
    geom::Polygon contour;                         ///< counter-clockwise
    std::int32_t wallCount = 0;
    std::vector<std::int32_t> wallJobs;   ///< job index of wall i, −1 for none
    std::vector<std::int32_t> doorWalls;  ///< wall of every door
    std::vector<ShiftPlan> plans;         ///< by job index
    std::vector<const Job*> jobs;         ///< the wall jobs in the caller's order
};

/// Chosen global shift per chain position and, per position k ≥ 1 and shift, whether the joints
/// break at the corner before position k.
struct ChainChoice {
    std::vector<std::int32_t> idx;
    std::vector<std::vector<char>> broke;
};

/// v reduced into [0, p).
double wrapPeriod(double v, double p);
/// The face of a job with its holes.
geom::Shape shapeOf(const Job& job);
/// Period, step and count of the trial shifts along a wall; all zero without a period.
ShiftPlan shiftPlan(const layout::LayoutParams& params);
/// The cost of a wall job at an origin, plus 3.5 × its mean distance to the floor's joints.
double shiftCost(const WallSolver& solver, std::int32_t job, geom::Vec2 origin);
/// Adds the exact shifts that put a tile edge on a vertical joint line to a plan's trial scores.
void addLineShifts(const WallSolver& solver, std::int32_t job, ShiftPlan& plan);
/// The shifts in [0, period) that bring a tile edge onto a vertical joint line of the visibility.
std::vector<double> lineShiftsOf(const layout::LayoutResult& result, const layout::Visibility& visibility,
                                 double period);
/// The shortest non-zero height of a lattice translation of the params; 0 without a pattern.
double verticalPeriod(const layout::LayoutParams& params);

/// The automatic walls whose tiles continue the floor's, with how their joints meet it.
std::map<std::int32_t, FloorLink> linkWallsToFloor(const WallSolver& solver, const Job* floorJob,
                                                   geom::Vec2 floorOrigin,
                                                   const std::map<std::string, double>& level);
/// Where the joints of the laid floor meet a wall, ascending along the wall.
std::vector<double> floorJointsOnWall(const layout::LayoutResult& floor, double joint,
                                      const layout::ContourWall& wall);
/// The first vertical joint of the wall's bottom row laid with origin (0, level), and the period.
JointPhase wallJointPhase(const geom::Shape& outline, const layout::LayoutParams& params, double level);
/// Mean distance from the wall's vertical joints at origin x to the nearest floor joint; −1 for none.
double meanJointGap(const FloorLink& link, double x);

/// Whether wall i and wall i − 1 share a tile key and at least one of them starts automatically.
bool joinsNext(const WallSolver& solver, std::int32_t i);
/// Cost of breaking the joints at the corner where wall w begins: less next to a door.
double cornerPenalty(const WallSolver& solver, std::int32_t w);
/// Solves the closed ring of all walls, trying every start corner, and writes the cheapest.
void solveRing(const WallSolver& solver, StartOrigins& out);
/// The cost of a solved ring cut before `start`: penalties of its breaks and its walls' costs.
double ringCost(const WallSolver& solver, const std::vector<std::int32_t>& chain, std::int32_t start,
                const StartOrigins& map);
/// Solves one chain of walls w, w − 1, … and writes the origins of its automatic walls.
void solveChain(const WallSolver& solver, const std::vector<std::int32_t>& chain, StartOrigins& out);
/// The global shift per chain position from a dynamic programme over the per-wall scores.
ChainChoice chainShifts(const WallSolver& solver, const std::vector<std::int32_t>& chain,
                        const std::vector<double>& cum, double period, double step, std::int32_t count);
/// Refines each unbroken run of the chain to the millimetre and writes its walls' origins.
void refineChain(const WallSolver& solver, const std::vector<std::int32_t>& chain, const std::vector<double>& cum,
                 double period, double step, const ChainChoice& choice, StartOrigins& out);

}  // namespace qor::model::wallsolver
