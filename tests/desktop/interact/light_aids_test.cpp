/*
 * Checks three aids for placing lights on a plan: pulling a snapped point to a whole number of
 * steps from its origin, collecting points to track against, and measuring to the walls along both
 * axes. The cases share no state, and each builds its own snap result or room.
 */
#include <gtest/gtest.h>

#include "desktop/interact/light_aids.h"
#include "model/catalog.h"

namespace qor::desktop {
namespace {

using geom::Vec2;

SnapResult polarAt(Vec2 p, SnapType type = kSnapPolar)
{
    SnapResult r;
    r.point = p;
    r.type = type;
    r.label = "Полярное 0°";
    r.guides = {{Vec2{0, 0}, p}};
    return r;
}

TEST(LightAids, StepHint)
{
    SnapResult r = polarAt({745, 2});
    // The point is about 745 mm out and the nearest multiple is 3 × 250 = 750. The gap of 5 is
    // within the tolerance of 16, but not within the 4 used below, where the label stays as it
    // was.
    ASSERT_TRUE(applyStepHint(r, {0, 0}, 250, 16));
    EXPECT_EQ(r.point.x, 750);
    EXPECT_EQ(r.point.y, 2);
    EXPECT_EQ(r.type, kSnapPolar);
    EXPECT_EQ(r.label, "Шаг 250 мм ×3");
    // The guide's end has to move with the point, or the drawn line would stop short of it.
    EXPECT_EQ(r.guides[0][1], r.point);
    r = polarAt({745, 2});
    EXPECT_FALSE(applyStepHint(r, {0, 0}, 250, 4));
    EXPECT_EQ(r.label, "Полярное 0°");
    r = polarAt({252, 0}, kSnapOrtho);
    ASSERT_TRUE(applyStepHint(r, {0, 0}, 250, 16));
    // A single step is labelled without a multiplier.
    EXPECT_EQ(r.label, "Шаг 250 мм");
    r = polarAt({1255, 0});
    ASSERT_TRUE(applyStepHint(r, {0, 0}, 1250, 16));
    EXPECT_EQ(r.label, "Шаг 1\u2009250 мм");
    r = polarAt({200, 0});
    EXPECT_FALSE(applyStepHint(r, {0, 0}, 600, 16));  // no whole step yet
    // A step of 0.5 is refused even though the tolerance is huge and 200 is a whole multiple of
    // it.
    EXPECT_FALSE(applyStepHint(r, {0, 0}, 0.5, 1000));
    // These snap types are left alone even when the point lies exactly on a step.
    for (const SnapType t : {2, 1, kSnapTracking}) {
        r = polarAt({250, 0}, t);
        EXPECT_FALSE(applyStepHint(r, {0, 0}, 250, 16)) << t;
    }
}

TEST(LightAids, TrackedPointsAndCentroid)
{
    model::Room room = model::rectRoom("R", 3001, 2000, 2700);
    room.lights.resize(3);
    room.lights[0].id = "a";
    room.lights[0].x = 100;
    room.lights[1].id = "b";
    room.lights[2].id = "s";
    room.lights[2].kind = model::LightKind::Strip;
    // Light "b" is excluded by id and the strip by kind. The room's centre, (1500.5, 1000), is
    // added rounded to (1501, 1000).
    EXPECT_EQ(lightTrackPoints(room, "b"), (std::vector<Vec2>{{100, 0}, {1501, 1000}}));
    room.contour = {{0, 0}, {1000, 0}, {2000, 0}};
    // The contour is now a straight line with no area, so no centre is added; (0, 0) is light "b",
    // no longer excluded.
    EXPECT_EQ(lightTrackPoints(room, ""), (std::vector<Vec2>{{100, 0}, {0, 0}}));
    const geom::Polygon square = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    EXPECT_EQ(polygonCentroid(square), (Vec2{2, 1}));
    // The same rectangle in the opposite winding gives the same centroid.
    EXPECT_EQ(polygonCentroid({{0, 2}, {4, 2}, {4, 0}, {0, 0}}), (Vec2{2, 1}));
    EXPECT_FALSE(polygonCentroid({}).has_value());
}

TEST(LightAids, WallDistances)
{
    const model::Room room = model::rectRoom("R", 4000, 3000, 2700);
    std::vector<WallDistance> d = wallDistances(room, {2000, 1500});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].to, (Vec2{0, 1500}));  // equal distances: the wall in the negative direction
    EXPECT_EQ(d[0].distance, 2000);
    EXPECT_EQ(d[1].to, (Vec2{2000, 0}));
    EXPECT_EQ(d[1].distance, 1500);
    // On a wall that wall is ignored and the one across is measured.
    d = wallDistances(room, {0, 1000});
    EXPECT_EQ(d[0].distance, 4000);
    EXPECT_EQ(d[1].distance, 1000);
    // Outside the room the axis rays still meet walls.
    d = wallDistances(room, {-500, 1000});
    // Only the ray towards positive x meets a wall, at x 0; vertical rays at x -500 miss the room,
    // so the y entry is absent.
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].distance, 500);
}

}  // namespace
}  // namespace qor::desktop
