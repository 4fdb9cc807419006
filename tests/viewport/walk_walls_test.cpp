#include <gtest/gtest.h>

#include <cmath>

#include "geom/polygon.h"
#include "model/project.h"
#include "viewport/walk_walls.h"

using namespace qor;
using namespace qor::viewport;

namespace {

model::Opening opening(model::OpeningKind kind, int wall, double x, double w, double y = 0.0)
{
    model::Opening o;
    o.kind = kind;
    o.wall = wall;
    o.x = x;
    o.w = w;
    o.y = y;
    o.h = 2000;
    return o;
}

// One room of 3000 × 2000 mm; wall 0 runs along y = 0, its positions measured from (3000, 0).
model::Project roomWith(std::vector<model::Opening> openings)
{
    model::Room room;
    room.id = "r";
    room.contour = geom::rect(0, 0, 3000, 2000);
    room.openings = std::move(openings);
    model::Project project;
    project.rooms.push_back(room);
    return project;
}

// The segments on wall 0 as positions along it, in mm.
std::vector<std::pair<double, double>> wallZero(const WalkWalls& walls)
{
    std::vector<std::pair<double, double>> out;
    for (const WalkSegment& s : walls.segments) {
        if (std::abs(s.z1) < 1e-12 && std::abs(s.z2) < 1e-12) out.emplace_back(3000 - s.x1 * 1000, 3000 - s.x2 * 1000);
    }
    return out;
}

}  // namespace

TEST(WalkWalls, DoorGapsOnAWall)
{
    using Kind = model::OpeningKind;
    using Gaps = std::vector<std::pair<double, double>>;
    struct Case {
        std::vector<model::Opening> openings;
        Gaps segments;
    };
    const Case cases[] = {
        {{}, {{0, 3000}}},
        {{opening(Kind::Door, 0, 1000, 800)}, {{0, 1000}, {1800, 3000}}},
        {{opening(Kind::Door, 0, -100, 900)}, {{800, 3000}}},
        {{opening(Kind::Door, 0, 2500, 900)}, {{0, 2500}}},
        {{opening(Kind::Door, 0, 1000, 800, 300)}, {{0, 3000}}},
        {{opening(Kind::Door, 0, 1000, 800, 299)}, {{0, 1000}, {1800, 3000}}},
        {{opening(Kind::Window, 0, 1000, 800)}, {{0, 3000}}},
        {{opening(Kind::Door, 0, 1500, 800), opening(Kind::Door, 0, 1000, 800)}, {{0, 1000}, {2300, 3000}}},
        {{opening(Kind::Door, 0, 0, 3000)}, {}},
        {{opening(Kind::Door, 1, 1000, 800)}, {{0, 3000}}},
    };
    for (const Case& c : cases) {
        const WalkWalls walls = walkWalls(roomWith(c.openings));
        EXPECT_EQ(walls.radius, 0.25);
        const Gaps got = wallZero(walls);
        ASSERT_EQ(got.size(), c.segments.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.segments[i].first, 1e-9);
            EXPECT_NEAR(got[i].second, c.segments[i].second, 1e-9);
        }
    }
    EXPECT_TRUE(walkWalls(model::Project{}).segments.empty());
    EXPECT_EQ(walkWalls(model::Project{}).radius, 0.25);
}

TEST(WalkWalls, ShortEdgesSolidsAndRoomOrigins)
{
    model::Project project = roomWith({});
    // A clockwise contour with a doubled point: made counter-clockwise, the 0.5 mm edge gives nothing.
    project.rooms[0].contour = {{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0.5}, {3000, 0}};
    EXPECT_EQ(walkWalls(project).segments.size(), 4u);

    project.rooms[0].contour = geom::rect(0, 0, 3000, 2000);
    model::Solid low, high, line;
    low.footprint = geom::rect(100, 100, 500, 400);
    low.elevation = 400;
    high = low;
    high.elevation = 401;
    line.footprint = {{1000, 1000}, {1500, 1000}};
    project.rooms[0].solids = {low, high, line};
    const WalkWalls walls = walkWalls(project);
    ASSERT_EQ(walls.segments.size(), 4u + 4u + 2u);
    const WalkSegment& first = walls.segments[4];
    EXPECT_NEAR(first.x1, 0.1, 1e-12);
    EXPECT_NEAR(first.z1, -0.1, 1e-12);
    EXPECT_NEAR(first.x2, 0.6, 1e-12);
    const WalkSegment &there = walls.segments[8], &back = walls.segments[9];
    EXPECT_EQ(there.x1, back.x2);
    EXPECT_EQ(there.x2, back.x1);

    // Rooms without plan walls lie side by side, the second after the first and the 1000 mm gap.
    project.rooms[0].solids.clear();
    project.rooms.push_back(project.rooms[0]);
    const WalkWalls two = walkWalls(project);
    ASSERT_EQ(two.segments.size(), 8u);
    double minX = 1e9;
    for (std::size_t i = 4; i < 8; ++i) minX = std::min({minX, two.segments[i].x1, two.segments[i].x2});
    EXPECT_NEAR(minX, 4.0, 1e-12);
}

TEST(WalkWalls, PushOutOfASegment)
{
    const WalkSegment wall{0, 0, 2, 0};
    double x = 1, z = 0.1;
    EXPECT_TRUE(pushOutOfSegment(x, z, wall, 0.25));
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(z, 0.25, 1e-12);
    x = 1;
    z = -0.3;
    EXPECT_FALSE(pushOutOfSegment(x, z, wall, 0.25));
    // Exactly on the segment: out along its left normal (-dz, dx).
    x = 1;
    z = 0;
    EXPECT_TRUE(pushOutOfSegment(x, z, wall, 0.25));
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(z, 0.25, 1e-12);
    // Past an end the end itself is the nearest point.
    x = 2.1;
    z = 0.1;
    EXPECT_TRUE(pushOutOfSegment(x, z, wall, 0.25));
    EXPECT_NEAR(std::hypot(x - 2, z), 0.25, 1e-12);
    // On a segment of zero length the point stays.
    x = 1;
    z = 1;
    EXPECT_FALSE(pushOutOfSegment(x, z, WalkSegment{1, 1, 1, 1}, 0.25));
    EXPECT_EQ(x, 1.0);
}

TEST(WalkWalls, CollisionSlidesAlongWallsInSubSteps)
{
    WalkWalls walls;
    walls.segments = {{-5, 0, 5, 0}};
    // Walking diagonally into the wall keeps the part along it and ends a radius away.
    double x = 1, z = 0;
    collideWalls(0, 1, x, z, walls);
    EXPECT_NEAR(z, 0.25, 1e-12);
    EXPECT_GT(x, 0.7);
    EXPECT_LT(x, 1.0 + 1e-12);
    // A move of 0 is one sub-step that only pushes out.
    x = 0;
    z = 0.1;
    collideWalls(0, 0.1, x, z, walls);
    EXPECT_NEAR(z, 0.25, 1e-12);
    // Sub-steps of half the radius stop a fast move at a thin wall instead of passing it.
    walls.segments = {{0.5, -5, 0.5, 5}};
    x = 1;
    z = 0;
    collideWalls(0, 0, x, z, walls);
    EXPECT_NEAR(x, 0.25, 1e-12);
    // Without walls the target is reached.
    walls.segments.clear();
    x = 3;
    z = -4;
    collideWalls(0, 0, x, z, walls);
    EXPECT_NEAR(x, 3, 1e-12);
    EXPECT_NEAR(z, -4, 1e-12);
}
