#pragma once
// Light fitting kinds and the project's lighting of the 3D view and the photos.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::model {

/// The kind of a light fitting. Stored by name; the name of an unknown value is "spot".
enum class LightKind : std::int32_t { Spot = 0, Surface = 1, Pendant = 2, Strip = 3, Mirror = 4, Sconce = 5 };

/// Sets kind to the kind with exactly this name and returns true; an unknown name leaves it unchanged.
bool lightKindFromName(std::string_view name, LightKind& kind);
/// The name of a light kind; values outside the enumeration give "spot".
const char* lightKindName(LightKind kind);
/// An exposure compensation limited to -3 … +3 EV; NaN and infinities give 0.
double clampExposure(double ev);

/// The project's lighting: sun, sky, environment image, landscape, exposure and lamps.
struct SceneLighting {
    bool sun = true;              ///< the sun shines through the windows
    double hour = 13.0;           ///< local solar time, hours
    int day = 172;                ///< day of the year, 1 to 365
    double latitude = 55.75;      ///< latitude of the site, degrees
    double north = 90.0;          ///< north on the plan, degrees counter-clockwise from +X
    bool manualSun = false;       ///< the sun stands at sunAzimuth/sunElevation, not by time and place
    double sunAzimuth = 225.0;    ///< manual sun azimuth, degrees clockwise from north
    double sunElevation = 35.0;   ///< manual sun height above the horizon, degrees
    bool sky = true;              ///< daylight from the sky; false is night
    double skyIntensity = 1.0;    ///< multiplier of sky and sun
    std::string hdri;             ///< environment image replacing the sky; empty: none
    double hdriRotation = 0.0;    ///< rotation of the environment image, degrees
    double hdriIntensity = 1.0;   ///< multiplier of the environment image
    std::string landscape;        ///< landscape behind the windows; empty: only the sky
    bool autoExposure = true;     ///< exposure measured from the frame
    double ev = 7.0;              ///< exposure value (EV100) when autoExposure is off
    double exposureComp = 0.0;    ///< exposure compensation, EV stops, -3 to +3
    bool lampsOn = true;          ///< master switch of the room's lights
    std::string preset;           ///< id of the preset the lighting was set from; empty: none

    /// Member-by-member equality; doubles compare exactly, so a NaN equals nothing.
    bool operator==(const SceneLighting&) const = default;
};

}  // namespace qor::model
