#pragma once
// Light fittings placed in a room, the photometric block of a catalogue luminaire and the project's
// lighting of the 3D view and the photos, with their JSON form.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"

namespace qor::model {

/// The kind of a light fitting. Stored by name; the name of an unknown value is "spot".
enum class LightKind : std::int32_t { Spot = 0, Surface = 1, Pendant = 2, Strip = 3, Mirror = 4, Sconce = 5 };

/// Sets kind to the kind with exactly this name and returns true; an unknown name leaves it unchanged.
bool lightKindFromName(std::string_view name, LightKind& kind);
/// The name of a light kind; values outside the enumeration give "spot".
const char* lightKindName(LightKind kind);
/// An exposure compensation limited to -3 … +3 EV; NaN and infinities give 0.
double clampExposure(double ev);

/// A light fitting placed in a room: a spot, a ceiling, pendant, wall or mirror light, or an LED strip.
struct Light {
    std::string id;
    std::string name;
    LightKind kind = LightKind::Spot;
    double x = 0.0;  ///< plan position, mm (all kinds but a strip laid along a path)
    double y = 0.0;
    double z = 0.0;            ///< mm down from the ceiling when fromCeiling, else up from the floor
    bool fromCeiling = true;
    double lumens = 400.0;     ///< for a strip: lumens per metre
    double kelvin = 3000.0;
    double beam = 36.0;        ///< full beam angle, degrees
    double tilt = 0.0;         ///< from straight down, degrees: 90 horizontal, 180 up
    double rotation = 0.0;     ///< azimuth of the tilt and turn of the body, degrees
    double size = 60.0;        ///< emitter or shade diameter, mm; a mirror light's length
    std::vector<geom::Vec2> path;  ///< a strip's polyline on the plan
    bool closed = false;       ///< the strip's polyline is a loop
    bool profile = true;       ///< the strip lies in an aluminium profile
    bool vertical = false;     ///< a strip upright on a wall from (x, y) at height z
    double length = 1000.0;    ///< length of a vertical strip, mm
    std::string ies;           ///< IES distribution file; empty: none
    double dimmer = 1.0;       ///< 0 to 1
    bool on = true;
    /// Room object a light fitted on a wall is fitted on (a mirror light on the mirror it was put on),
    /// set by the tool that places it; it goes wherever that object goes. Empty: on no object.
    std::string hostObject;
    /// Wall (counter-clockwise contour index) a light fitted on a wall and on no object hangs on, set
    /// when it is placed; it goes where that wall goes. -1: on none, or on its object.
    int wall = -1;

    /// Height of the mounting point above the floor under a ceiling of the given height, mm.
    double height(double ceiling) const;

    friend bool operator==(const Light&, const Light&) = default;
};

/// Whether the light hangs on a wall (a sconce, a mirror light, an upright strip) rather than from the
/// ceiling or along a path, however close to a wall it is.
bool fitsOnWall(const Light& light);

/// The photometric block of a catalogue luminaire, in the asset's own frame.
struct LightEmitter {
    std::string mount = "ceiling";  ///< "track" marks a light that hangs on a busbar
    double lumens = 0.0;            ///< 0 or less: the product gives no light
    double kelvin = 3000.0;
    double beamDeg = 36.0;          ///< 360 or more shines in all directions
    double watts = 0.0;
    std::string ies;
    std::array<double, 3> emitter{};                ///< light source position, mm
    std::array<double, 3> axis{0.0, 0.0, -1.0};     ///< light direction; straight down by default
    double emitterSize = 30.0;                      ///< diameter (width of a linear emitter), mm
    double emitterLength = 0.0;                     ///< length of a linear emitter; 0 for a round one
    std::string system;

    friend bool operator==(const LightEmitter&, const LightEmitter&) = default;
};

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

/// A 3D vector as [x, y, z]; a non-finite component is written as 0.
nlohmann::json vec3Json(const std::array<double, 3>& v);
/// An array of exactly three numbers as a vector; any other value gives def. A non-number fails.
std::array<double, 3> vec3FromJson(const nlohmann::json& j, const std::array<double, 3>& def);

/// JSON form of a light: the position keys written depend on the kind (path for a laid strip). A
/// light fitted on a wall always writes "hostObject", empty when it is on no object, and "wall", -1
/// when it hangs on none, so that a light read without either key is known to come from a file older
/// than that binding.
void to_json(nlohmann::json& j, const Light& l);
void from_json(const nlohmann::json& j, Light& l);
/// JSON form of a luminaire's photometric block: keys equal to their defaults are left out.
void to_json(nlohmann::json& j, const LightEmitter& e);
void from_json(const nlohmann::json& j, LightEmitter& e);
/// JSON form of the scene lighting; "sunAzimuth" present means the sun is placed by hand.
void to_json(nlohmann::json& j, const SceneLighting& s);
void from_json(const nlohmann::json& j, SceneLighting& s);

}  // namespace qor::model
