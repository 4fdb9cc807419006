#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/parallel_map.h"
#include "layout/visibility.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/room_jobs.h"
#include "surface/surface.h"
#include "surface/wall_solver_internal.h"

using namespace qor::model;
using namespace qor::model::wallsolver;
using qor::geom::Vec2;
using qor::layout::LayoutParams;

namespace {

constexpr double kPeriod = 602.0;  // 600 × 300 tiles with a 2 mm joint, laid lengthwise

LayoutParams tiles(const std::string& pattern = "straight", double angle = 0.0, double joint = 2.0)
{
    LayoutParams p;
    p.patternId = pattern;
    p.tileL = 600.0;
    p.tileW = 300.0;
    p.joint = joint;
    p.angle = angle;
    return p;
}

// Equal texts for equal tiles, as the room solver's tile keys are.
std::string tileKeyOf(const LayoutParams& p)
{
    return "|" + p.patternId + "|" + std::to_string(std::llround(p.tileL * 100)) + "|" +
           std::to_string(std::llround(p.tileW * 100)) + "|" + std::to_string(std::llround(p.joint * 100)) + "|" +
           std::to_string(std::llround(p.angle * 100));
}

Opening opening(OpeningKind kind, int wall, double x, double y, double w, double h)
{
    Opening o;
    o.kind = kind;
    o.wall = wall;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
}

// A room with its faces and one job per wall; the jobs point into `faces`, which never changes
// after build().
struct RoomCase {
    Room room;
    Catalog catalog;
    std::vector<Surface> faces;
    std::vector<Job> jobs;
    Job floor;

    explicit RoomCase(qor::geom::Polygon contour) { room.contour = std::move(contour); }

    void build(const LayoutParams& params = tiles())
    {
        faces = surfacesOf(room);
        for (const Surface& face : faces) {
            const int wall = qor::layout::wallIndexOfKey(face.key);
            if (face.kind == SurfaceKind::Floor) {
                floor.key = face.key;
                floor.surface = &face;
                floor.params = params;
                floor.autoStart = false;
                floor.visibility = visibilityOf(room, catalog, face);
            }
            if (face.kind != SurfaceKind::Wall || wall < 0) continue;
            Job job;
            job.key = face.key;
            job.surface = &face;
            job.params = params;
            job.autoStart = true;
            job.tileKey = tileKeyOf(params);
            job.visibility = visibilityOf(room, catalog, face);
            job.wall = wall;
            jobs.push_back(job);
        }
    }

    Job& wall(int i) { return jobs.at(static_cast<std::size_t>(i)); }

    void setParams(int i, const LayoutParams& p)
    {
        wall(i).params = p;
        wall(i).tileKey = tileKeyOf(p);
    }

    std::vector<const Job*> list() const
    {
        std::vector<const Job*> out;
        for (const Job& j : jobs) out.push_back(&j);
        return out;
    }

    StartOrigins solve(bool withFloor = false, Vec2 floorOrigin = {}) const
    {
        StartOrigins out;
        solveWalls(list(), room, withFloor ? &floor : nullptr, floorOrigin, out);
        return out;
    }

    double length(int i) const { return qor::layout::contourWall(qor::geom::ccw(room.contour), i).length; }

    // How far the joints of wall i − 1 miss those of wall i across the corner between them.
    double cornerMiss(const StartOrigins& out, int i) const
    {
        const int n = static_cast<int>(room.contour.size());
        const int b = (i - 1 + n) % n;
        const double xa = out.at("wall:" + std::to_string(i)).x;
        const double xb = out.at("wall:" + std::to_string(b)).x;
        return std::abs(wrapPeriod(xa - length(i) - xb + kPeriod / 2.0, kPeriod) - kPeriod / 2.0);
    }
};

RoomCase rectangle()
{
    return RoomCase({{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}});
}

// Whether some piece of the wall laid at the origin has a vertical tile edge within tol of x.
bool tileEdgeAt(const Job& job, Vec2 origin, double x, double tol)
{
    LayoutParams p = job.params;
    p.origin = origin;
    const auto result = qor::layout::layPattern(shapeOf(job), p);
    for (const auto& piece : result.pieces) {
        const auto b = qor::geom::bounds(piece.outline);
        if (std::abs(b.minX - x) <= tol || std::abs(b.maxX - x) <= tol) return true;
    }
    return false;
}

}  // namespace

TEST(WallSolverHelpers, WrapPeriodReducesIntoOnePeriod)
{
    const struct {
        double v, p, want;
    } cases[] = {{0, 602, 0}, {700, 602, 98}, {-1, 602, 601}, {-602, 602, 0}, {1204.5, 602, 0.5}};
    for (const auto& c : cases) EXPECT_NEAR(wrapPeriod(c.v, c.p), c.want, 1e-9) << c.v;
}

TEST(WallSolverHelpers, ShiftPlanAndVerticalPeriodFollowTheLattice)
{
    const ShiftPlan plan = shiftPlan(tiles());
    EXPECT_NEAR(plan.period, kPeriod, 1e-9);
    EXPECT_EQ(plan.count, 151);
    EXPECT_NEAR(plan.step * plan.count, plan.period, 1e-9);
    EXPECT_LE(plan.step, 4.0);
    EXPECT_NEAR(verticalPeriod(tiles()), 302.0, 1e-9);
    // Turned a quarter, the short side runs along the wall and the long one up it.
    EXPECT_NEAR(shiftPlan(tiles("straight", 90.0)).period, 302.0, 1e-9);
    EXPECT_NEAR(verticalPeriod(tiles("straight", 90.0)), 602.0, 1e-9);
    // Half bond: rows shifted by half a tile still repeat every row height.
    EXPECT_NEAR(verticalPeriod(tiles("bond_1_2")), 302.0, 1e-9);

    const ShiftPlan none = shiftPlan(tiles("no-such-pattern"));
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.period, 0.0);
    EXPECT_EQ(verticalPeriod(tiles("no-such-pattern")), 0.0);
}

TEST(WallSolverHelpers, MeanJointGapAveragesTheDistanceToTheNearestFloorJoint)
{
    const FloorLink link{10.0, kPeriod, {300.0, 900.0}, 1300.0};
    // Joints at 10, 612 and 1214: 290, 288 and 314 from the nearest floor joint.
    EXPECT_NEAR(meanJointGap(link, 0.0), (290.0 + 288.0 + 314.0) / 3.0, 1e-9);
    // Origin −10 puts the first joint on the wall's end, where it does not count.
    EXPECT_NEAR(meanJointGap(link, -10.0), (298.0 + 304.0) / 2.0, 1e-9);
    EXPECT_EQ(meanJointGap({10.0, kPeriod, {}, 1300.0}, 0.0), -1.0);
    EXPECT_EQ(meanJointGap({10.0, 0.0, {300.0}, 1300.0}, 0.0), -1.0);
    EXPECT_EQ(meanJointGap({10.0, kPeriod, {300.0}, 1.5}, 0.0), -1.0);
}

TEST(WallSolverHelpers, LineShiftsPutATileEdgeOnEachSide)
{
    RoomCase c = rectangle();
    c.room.openings.push_back(opening(OpeningKind::Window, 1, 1000, 900, 900, 1200));
    c.build();
    const Job& job = c.wall(1);
    LayoutParams p = job.params;
    p.origin = {0, 0};
    const auto shifts = lineShiftsOf(qor::layout::layPattern(shapeOf(job), p), job.visibility, kPeriod);
    ASSERT_FALSE(shifts.empty());
    for (std::size_t i = 0; i < shifts.size(); ++i) {
        EXPECT_GE(shifts[i], 0.0);
        EXPECT_LT(shifts[i], kPeriod);
        if (i > 0) {
            EXPECT_GE(shifts[i] - shifts[i - 1], 0.05);
        }
        const bool left = tileEdgeAt(job, {shifts[i], 0}, 1000.0, 1e-6);
        const bool right = tileEdgeAt(job, {shifts[i], 0}, 1900.0, 1e-6);
        EXPECT_TRUE(left || right) << shifts[i];
    }
    EXPECT_TRUE(lineShiftsOf(qor::layout::layPattern(shapeOf(job), p), job.visibility, 0.0).empty());
}

// The dynamic programme over hand-made scores: walls whose lengths are whole periods, so every
// wall reads its scores at the global shift itself.
struct ChainCase {
    std::vector<Job> jobs;
    WallSolver solver;

    explicit ChainCase(const std::vector<std::vector<double>>& scores)
    {
        const int n = static_cast<int>(scores.size());
        jobs.resize(scores.size());
        for (int i = 0; i < n; ++i) {
            jobs[static_cast<std::size_t>(i)].key = "wall:" + std::to_string(i);
            jobs[static_cast<std::size_t>(i)].autoStart = true;
            jobs[static_cast<std::size_t>(i)].wall = i;
            solver.jobs.push_back(&jobs[static_cast<std::size_t>(i)]);
            solver.wallJobs.push_back(i);
            ShiftPlan plan{12.0, 4.0, 3, scores[static_cast<std::size_t>(i)], {}, 0.0};
            solver.plans.push_back(plan);
        }
        solver.wallCount = n;
    }

    ChainChoice run(const std::vector<std::int32_t>& chain) const
    {
        std::vector<double> cum(chain.size(), 0.0);
        for (std::size_t k = 1; k < chain.size(); ++k) cum[k] = cum[k - 1] + 1200.0;
        return chainShifts(solver, chain, cum, 12.0, 4.0, 3);
    }
};

TEST(WallSolverChain, BreaksAtACornerOnlyWhenThatSavesMoreThanItsPenalty)
{
    const struct {
        std::vector<std::vector<double>> scores;
        std::vector<std::int32_t> doors;
        std::vector<std::int32_t> idx;
        bool broke;
    } cases[] = {
        // Wall 1 would lose 300 at wall 0's best shift: cheaper than a 450 break.
        {{{0, 1000, 1000}, {300, 0, 300}, {0, 0, 0}}, {}, {0, 0, 0}, false},
        // It would lose 1000: the joints break at the corner.
        {{{0, 1000, 1000}, {1000, 0, 1000}, {0, 0, 0}}, {}, {0, 1, 1}, true},
        // Losing 300 beats a 180 break next to a door (wall 1 holds one).
        {{{0, 1000, 1000}, {300, 0, 300}, {0, 0, 0}}, {1}, {0, 1, 1}, true},
    };
    for (const auto& c : cases) {
        ChainCase chain(c.scores);
        chain.solver.doorWalls = c.doors;
        const ChainChoice choice = chain.run({2, 1, 0});
        // The chain runs 2, 1, 0: position k holds wall 2 − k.
        const std::vector<std::int32_t> want{c.idx[2], c.idx[1], c.idx[0]};
        EXPECT_EQ(choice.idx, want);
        const bool broke = choice.broke[1][static_cast<std::size_t>(choice.idx[1])] ||
                           choice.broke[2][static_cast<std::size_t>(choice.idx[2])];
        EXPECT_EQ(broke, c.broke);
    }
}

TEST(WallSolverChain, FixedWallAdmitsOnlyItsOwnShift)
{
    ChainCase chain({{0, 1000, 1000}, {0, 0, 0}, {0, 0, 0}});
    chain.jobs[1].autoStart = false;
    chain.jobs[1].origin = {8.0, 0.0};  // trial index 2
    const ChainChoice choice = chain.run({0, 1, 2});
    EXPECT_EQ(choice.idx[1], 2);
    // Wall 0 loses 1000 at shift 2, so the joints break before the fixed wall.
    EXPECT_EQ(choice.idx[0], 0);
    EXPECT_EQ(choice.idx[2], 2);
}

TEST(WallSolver, NeedsAContourOfThreePoints)
{
    RoomCase c = rectangle();
    c.build();
    Room line;
    line.contour = {{0, 0}, {3000, 0}};
    StartOrigins out;
    solveWalls(c.list(), line, nullptr, {}, out);
    EXPECT_TRUE(out.empty());
}

namespace {

// The walls of the ring in the order the joints run (w, w − 1, …), as breaks between neighbours:
// each corner either continues the joints exactly or breaks them by more than half a millimetre.
int ringBreaks(const RoomCase& c, const StartOrigins& out)
{
    int breaks = 0;
    for (int i = 0; i < static_cast<int>(c.room.contour.size()); ++i) {
        const double miss = c.cornerMiss(out, i);
        EXPECT_TRUE(miss < 1e-6 || miss > 0.5) << "corner of wall " << i << " misses by " << miss;
        if (miss > 0.5) ++breaks;
    }
    return breaks;
}

}  // namespace

TEST(WallSolver, RingRunsTheJointsRoundTheCornersAndBreaksWhereItCostsLeast)
{
    RoomCase c = rectangle();
    c.build();
    const StartOrigins out = c.solve();
    ASSERT_EQ(out.size(), 4u);
    for (const auto& [key, origin] : out) {
        EXPECT_GE(origin.x, 0.0) << key;
        EXPECT_LT(origin.x, kPeriod) << key;
        EXPECT_EQ(origin.y, out.begin()->second.y) << key;
    }
    // 11 m of wall is no whole number of periods, so the ring breaks once.
    EXPECT_EQ(ringBreaks(c, out), 1);

    // A break next to the door costs less than half as much: every break lies at a corner of the
    // door wall (corner 0 between walls 0 and 3, corner 1 between walls 1 and 0).
    RoomCase door = rectangle();
    door.room.openings.push_back(opening(OpeningKind::Door, 0, 1100, 0, 800, 2100));
    door.build();
    const StartOrigins withDoor = door.solve();
    EXPECT_GE(ringBreaks(door, withDoor), 1);
    EXPECT_LT(door.cornerMiss(withDoor, 2), 1e-6);
    EXPECT_LT(door.cornerMiss(withDoor, 3), 1e-6);
}

TEST(WallSolver, WallWithOtherTilesIsAChainOfItsOwn)
{
    RoomCase c = rectangle();
    c.build();
    c.setParams(0, tiles("straight", 90.0));
    const StartOrigins out = c.solve();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_LT(out.at("wall:0").x, 302.0);
    // Walls 3, 2, 1 run on as one chain.
    EXPECT_LT(c.cornerMiss(out, 3), 1e-6);
    EXPECT_LT(c.cornerMiss(out, 2), 1e-6);
}

TEST(WallSolver, FixedWallPinsItsRunAndTheGroupLevel)
{
    RoomCase c = rectangle();
    c.build();
    c.wall(2).autoStart = false;
    c.wall(2).origin = {100.0, 37.0};
    const StartOrigins out = c.solve();
    EXPECT_EQ(out.count("wall:2"), 0u);
    ASSERT_EQ(out.size(), 3u);
    for (const auto& [key, origin] : out) EXPECT_EQ(origin.y, 37.0) << key;
    // The automatic walls next to it continue its joints: wall 3 ends where wall 2 begins.
    EXPECT_NEAR(out.at("wall:3").x, wrapPeriod(100.0 + c.length(3), kPeriod), 1e-6);
    EXPECT_NEAR(out.at("wall:1").x, wrapPeriod(100.0 - c.length(2), kPeriod), 1e-6);
}

TEST(WallSolver, WindowSideGetsATileEdge)
{
    RoomCase c = rectangle();
    c.room.openings.push_back(opening(OpeningKind::Window, 1, 1000, 900, 900, 1200));
    c.build();
    const StartOrigins out = c.solve();
    const Vec2 origin = out.at("wall:1");
    EXPECT_TRUE(tileEdgeAt(c.wall(1), origin, 1000.0, 1e-6) || tileEdgeAt(c.wall(1), origin, 1900.0, 1e-6))
        << origin.x;
}

TEST(WallSolver, WallsWithTheFloorsTilesLinkToItsJoints)
{
    const struct {
        LayoutParams walls;
        LayoutParams floor;
        bool linked;
    } cases[] = {
        {tiles(), tiles(), true},
        {tiles("straight", 90.0), tiles(), true},  // 300 × 600 on the walls: the same tile crosswise
        {tiles(), tiles("straight", 45.0), false},
        {tiles(), tiles("straight", 0.0, 3.0), false},
        {tiles(), tiles("bond_1_2"), false},
    };
    for (const auto& k : cases) {
        RoomCase c = rectangle();
        c.build(k.walls);
        c.floor.params = k.floor;
        WallSolver solver;
        solver.contour = c.room.contour;
        solver.wallCount = 4;
        solver.jobs = c.list();
        // Level −1 stands the bottom row of whole tiles on the floor line.
        const auto links = linkWallsToFloor(solver, &c.floor, {137.0, 0.0}, {{c.wall(0).tileKey, -1.0}});
        EXPECT_EQ(links.size(), k.linked ? 4u : 0u) << k.floor.angle << " " << k.floor.joint;
        if (!k.linked) continue;
        // The floor's joints meet walls 0 and 2 every tile length and walls 1 and 3 every width.
        for (const auto& [job, link] : links) {
            const double spacing = c.wall(job).wall % 2 == 0 ? 602.0 : 302.0;
            ASSERT_GE(link.floorJoints.size(), 2u);
            for (std::size_t i = 1; i < link.floorJoints.size(); ++i)
                EXPECT_NEAR(link.floorJoints[i] - link.floorJoints[i - 1], spacing, 1e-6);
            EXPECT_EQ(link.length, c.length(c.wall(job).wall));
        }
    }
}

TEST(WallSolver, FloorLinkDrawsTheWallJointsTowardsTheFloors)
{
    RoomCase c = rectangle();
    c.build();
    WallSolver solver;
    solver.contour = c.room.contour;
    solver.wallCount = 4;
    solver.jobs = c.list();
    const Vec2 floorOrigin{137.0, 0.0};
    // The summed distance of the walls' joints from the floor's, solved without and with the floor.
    auto totalGap = [&](const StartOrigins& out) {
        const auto links = linkWallsToFloor(solver, &c.floor, floorOrigin, {{c.wall(0).tileKey, out.at("wall:0").y}});
        double sum = 0.0;
        for (const auto& [job, link] : links) sum += meanJointGap(link, out.at(c.wall(job).key).x);
        EXPECT_EQ(links.size(), 4u);
        return sum;
    };
    EXPECT_LT(totalGap(c.solve(true, floorOrigin)), 0.7 * totalGap(c.solve(false, floorOrigin)));
}

TEST(WallSolver, UnknownPatternLeavesItsChainUnsolved)
{
    RoomCase c = rectangle();
    c.build(tiles("no-such-pattern"));
    EXPECT_TRUE(c.solve().empty());

    c.setParams(0, tiles());
    c.setParams(1, tiles());
    const StartOrigins out = c.solve();
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(out.count("wall:0") + out.count("wall:1"), 2u);
}

TEST(WallSolver, ResultDoesNotDependOnTheThreadCount)
{
    RoomCase c = rectangle();
    c.room.openings.push_back(opening(OpeningKind::Door, 0, 1100, 0, 800, 2100));
    c.room.openings.push_back(opening(OpeningKind::Window, 1, 1000, 900, 900, 1200));
    c.build();
    const StartOrigins parallel = c.solve(true, {137.0, 0.0});
    // Inside a worker of a map of doubles every nested map of doubles runs serially.
    StartOrigins serial;
    qor::parallelMap<double>(8, [&](std::uint64_t i) {
        if (i == 0) serial = c.solve(true, {137.0, 0.0});
        return 0.0;
    });
    EXPECT_EQ(serial, parallel);
    EXPECT_EQ(c.solve(true, {137.0, 0.0}), parallel);
}
