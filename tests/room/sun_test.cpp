/*
 * Checks the sun's elevation, azimuth and unit direction, worked out from hour, day and latitude
 * or from angles set by hand. The north angle turns the compass into plan axes: 90 puts north
 * along +Y and east along +X, and azimuth grows clockwise from north. The direction points from
 * the scene toward the sun, so a negative z means the sun is below the horizon.
 */
#include <gtest/gtest.h>

#include "room/sun.h"

using namespace qor::model;

namespace {

SceneLighting at(double hour, int day, double latitude, double north)
{
    SceneLighting l;
    l.hour = hour;
    l.day = day;
    l.latitude = latitude;
    l.north = north;
    return l;
}

void expectSun(const SunPosition& sun, double elevation, double azimuth, qor::geom::Vec3 direction)
{
    EXPECT_NEAR(sun.elevation, elevation, 1e-6);
    EXPECT_NEAR(sun.azimuth, azimuth, 1e-6);
    EXPECT_NEAR(sun.direction.x, direction.x, 1e-6);
    EXPECT_NEAR(sun.direction.y, direction.y, 1e-6);
    EXPECT_NEAR(sun.direction.z, direction.z, 1e-6);
    EXPECT_NEAR(qor::geom::length(sun.direction), 1.0, 1e-12);
}

}  // namespace

TEST(Sun, ByTimeDayAndLatitude)
{
    // Default Moscow summer afternoon.
    expectSun(sunDirection(SceneLighting{}), 55.8501196, 205.0247895, {-0.2374609, -0.5086620, 0.8275719});
    // Noon: due south, at 90 - latitude + declination (23.4398° on day 172).
    expectSun(sunDirection(at(12, 172, 55.75, 90)), 57.6897829, 180, {0, -0.5345031, 0.8451665});
    // Midnight: due north, below the horizon by 90 - latitude - declination.
    expectSun(sunDirection(at(0, 172, 55.75, 90)), -10.8102171, 0, {0, 0.9822538, -0.1875565});
    // A winter morning with north along the plan's X axis.
    expectSun(sunDirection(at(8, 355, 55.75, 0)), -4.0498444, 127.1982098, {-0.6030646, -0.7945598, -0.0706243});
}

TEST(Sun, LatitudeKeptOffThePoles)
{
    // Latitudes beyond 89.9 are brought back to it before the calculation, so the results match
    // exactly. At 0.1° from the pole the elevation is close to the declination: 23.4398 + 0.1 ·
    // cos 15° ≈ 23.5364.
    const SunPosition beyond = sunDirection(at(13, 172, 95, 90));
    const SunPosition limit = sunDirection(at(13, 172, 89.9, 90));
    EXPECT_EQ(beyond.elevation, limit.elevation);
    EXPECT_EQ(beyond.azimuth, limit.azimuth);
    EXPECT_NEAR(limit.elevation, 23.5363730, 1e-6);
}

TEST(Sun, PlacedByHand)
{
    // By the clock the sun at hour 0 on the equator would be below the horizon, so an elevation of
    // 35 can only come from the manual angles.
    SceneLighting manual = at(0, 1, 0, 90);
    manual.manualSun = true;
    expectSun(sunDirection(manual), 35, 225, {-0.5792280, -0.5792280, 0.5735764});

    // Azimuth wraps into one turn (−90 becomes 270, 720 becomes 0), while elevation is clamped to
    // ±90 (120 becomes 90). Straight up or down the horizontal part vanishes, whatever the
    // azimuth.
    const struct {
        double azimuth, elevation, north;
        SunPosition sun;
    } cases[] = {
        {-90, 120, 90, {90, 270, {0, 0, 1}}},
        {-90, 10, 90, {10, 270, {-0.9848078, 0, 0.1736482}}},
        {720, -100, 0, {-90, 0, {0, 0, -1}}},
        {90, 0, 90, {0, 90, {1, 0, 0}}},
    };
    for (const auto& c : cases) expectSun(sunFromAngles(c.azimuth, c.elevation, c.north), c.sun.elevation,
                                          c.sun.azimuth, c.sun.direction);
}
