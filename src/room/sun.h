#pragma once
// Where the sun stands for the project's lighting: by time of day, day of the year, latitude and
// the direction of north on the plan, or placed by hand.

#include "geom/vec3.h"
#include "model/lighting.h"

namespace qor::model {

/// The sun seen from the site.
struct SunPosition {
    double elevation = 0.0;  ///< degrees above the horizon, -90 … 90; negative below it
    double azimuth = 0.0;    ///< degrees from north, clockwise, 0 ≤ azimuth < 360
    geom::Vec3 direction;    ///< unit vector from the scene toward the sun: x, y on the plan, z up
};

/// The sun at the given azimuth (from north, clockwise) and elevation, with north at `north` degrees
/// counter-clockwise from the plan's X axis.
SunPosition sunFromAngles(double azimuth, double elevation, double north);
/// The sun of the lighting: its manual angles, or the position by hour, day and latitude.
SunPosition sunDirection(const SceneLighting& lighting);

}  // namespace qor::model
