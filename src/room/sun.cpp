#include "room/sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geom/geometry.h"

namespace qor::model {
namespace {


}  // namespace

SunPosition sunFromAngles(double azimuth, double elevation, double north)
{
    SunPosition sun;
    sun.elevation = std::clamp(elevation, -90.0, 90.0);
    sun.azimuth = std::fmod(std::fmod(azimuth, 360.0) + 360.0, 360.0);
    // Azimuth turns clockwise from north, plan angles counter-clockwise from X.
    const double theta = (north - sun.azimuth) * geom::kDegree;
    const double e = sun.elevation * geom::kDegree;
    sun.direction = {std::cos(theta) * std::cos(e), std::sin(theta) * std::cos(e), std::sin(e)};
    return sun;
}

SunPosition sunDirection(const SceneLighting& lighting)
{
    if (lighting.manualSun) return sunFromAngles(lighting.sunAzimuth, lighting.sunElevation, lighting.north);

    // Declination of the day, hour angle of the solar time, and the latitude kept off the poles.
    const double delta = 23.44 * geom::kDegree * std::sin((lighting.day + 284) * 2.0 * std::numbers::pi / 365.0);
    const double h = (lighting.hour - 12.0) * 15.0 * geom::kDegree;
    const double phi = std::clamp(lighting.latitude, -89.9, 89.9) * geom::kDegree;

    // Height from the spherical triangle of pole, zenith and sun; azimuth measured from north.
    const double s = std::clamp(
        std::cos(delta) * std::cos(phi) * std::cos(h) + std::sin(delta) * std::sin(phi), -1.0, 1.0);
    const double elevation = std::asin(s) / geom::kDegree;
    const double south =
        std::atan2(std::sin(h), std::cos(h) * std::sin(phi) - std::tan(delta) * std::cos(phi)) / geom::kDegree;
    const double azimuth = std::fmod(south + 180.0 + 360.0, 360.0);
    return sunFromAngles(azimuth, elevation, lighting.north);
}

}  // namespace qor::model
