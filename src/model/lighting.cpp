/*
 * Converts light fittings, luminaire photometric blocks and scene lighting to and from JSON, and
 * holds the small rules those conversions share. Each writer takes its fallback values from a
 * default-constructed struct and leaves out some keys that equal the default; the matching reader
 * starts from the same defaults, so an absent key restores them. The struct defaults are therefore
 * part of the file format: changing one changes what existing files mean. Readers fill a local
 * object and move it out last, so a value of the wrong type throws before the caller's object is
 * touched.
 */
#include "model/lighting.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/name_table.h"

namespace qor::model {
namespace {

using nlohmann::json;

// Indexed by the numeric value of LightKind, so the order must follow the enumeration: "strip" is
// at index 3 and LightKind::Strip is 3. A new kind needs its name at the matching position.
constexpr std::array<const char*, 6> kLightKind{"spot", "surface", "pendant", "strip", "mirror", "sconce"};
// Must equal the default of LightEmitter::axis. The writer omits an axis equal to this one and the
// reader then keeps the struct default, so differing values would turn the light on reload.
constexpr std::array<double, 3> kDownAxis{0.0, 0.0, -1.0};

// Keys written only when they differ from their default. A non-finite value has no JSON number, so it
// is left out and reads back as the default.
bool isFinite(const std::array<double, 3>& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// "path" is walked as the library iterates a value (array elements, object member values, nothing for
// null, a plain value once); only elements that are arrays of two or more give points.
std::vector<geom::Vec2> readPath(const json& path)
{
    // Values after the second are ignored and shorter arrays are skipped: [[0,0],[5],[100,0,7]]
    // gives the points (0,0) and (100,0). A coordinate that is not a number throws.
    std::vector<geom::Vec2> points;
    for (const json& e : path)
        if (e.is_array() && e.size() >= 2) points.push_back({e[0].get<double>(), e[1].get<double>()});
    return points;
}

// A strip laid along a path keeps its path; a vertical strip and every other kind keep a point.
void writeLightPosition(json& j, const Light& l)
{
    // A laid strip returns early, so its x, y and length are not stored and read back as the
    // struct defaults.
    if (l.kind == LightKind::Strip && !l.vertical) {
        j["path"] = l.path;
        if (l.closed) j["closed"] = true;
        return;
    }
    j["x"] = finiteOr(l.x, 0.0);
    j["y"] = finiteOr(l.y, 0.0);
    // Only an upright strip can get here, as a laid one has already returned; that is why
    // "vertical" is written as a plain true.
    if (l.kind == LightKind::Strip) {
        j["vertical"] = true;
        j["length"] = finiteOr(l.length, 1000.0);
    }
}

}  // namespace

bool lightKindFromName(std::string_view name, LightKind& kind)
{
    for (std::size_t i = 0; i < kLightKind.size(); ++i) {
        if (name == kLightKind[i]) {
            kind = static_cast<LightKind>(i);
            return true;
        }
    }
    return false;
}

bool fitsOnWall(const Light& light)
{
    return light.vertical || light.kind == LightKind::Sconce || light.kind == LightKind::Mirror;
}

const char* lightKindName(LightKind kind)
{
    return nameOf(kLightKind, kind, LightKind::Spot);
}

double clampExposure(double ev)
{
    // Must come before the range tests: NaN compares false with both bounds and would be returned
    // unchanged. Infinity also ends here, so it gives 0 while 4.5 gives 3.
    if (!std::isfinite(ev)) return 0.0;
    if (ev < -3.0) return -3.0;
    if (ev > 3.0) return 3.0;
    return ev;
}

json vec3Json(const std::array<double, 3>& v)
{
    return json::array({finiteOr(v[0], 0.0), finiteOr(v[1], 0.0), finiteOr(v[2], 0.0)});
}

std::array<double, 3> vec3FromJson(const json& j, const std::array<double, 3>& def)
{
    // The size is checked first because indexing a const array past its end is undefined in the
    // JSON library.
    if (!j.is_array() || j.size() != 3) return def;
    return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>()};
}

void to_json(json& j, const Light& l)
{
    const Light d;
    // Replaces whatever j held, so it has to precede every key added below.
    j = {{"id", l.id}, {"kind", lightKindName(l.kind)}};
    putText(j, "name", l.name);
    writeLightPosition(j, l);
    j["z"] = finiteOr(l.z, d.z);
    // This flag, "profile" and "on" default to true in Light, so only false needs a key.
    if (!l.fromCeiling) j["fromCeiling"] = false;
    j["lumens"] = finiteOr(l.lumens, d.lumens);
    j["kelvin"] = finiteOr(l.kelvin, d.kelvin);
    j["beam"] = finiteOr(l.beam, d.beam);
    putUnlessDefault(j, "tilt", l.tilt, d.tilt);
    putUnlessDefault(j, "rotation", l.rotation, d.rotation);
    j["size"] = finiteOr(l.size, d.size);
    if (l.kind == LightKind::Strip && !l.profile) j["profile"] = false;
    putText(j, "ies", l.ies);
    putUnlessDefault(j, "dimmer", l.dimmer, d.dimmer);
    if (!l.on) j["on"] = false;
    // The two bindings are tested separately for lights not fitted on a wall: a spot with wall 2
    // and no object writes "wall" but no "hostObject".
    if (fitsOnWall(l) || !l.hostObject.empty()) j["hostObject"] = l.hostObject;
    if (fitsOnWall(l) || l.wall >= 0) j["wall"] = l.wall;
}

void from_json(const json& j, Light& out)
{
    Light l;
    l.id = j.value("id", l.id);
    l.name = j.value("name", l.name);
    // An unknown kind name leaves the default spot.
    lightKindFromName(j.value("kind", std::string("spot")), l.kind);
    l.x = j.value("x", l.x);
    l.y = j.value("y", l.y);
    l.z = j.value("z", l.z);
    l.fromCeiling = j.value("fromCeiling", l.fromCeiling);
    l.lumens = j.value("lumens", l.lumens);
    l.kelvin = j.value("kelvin", l.kelvin);
    l.beam = j.value("beam", l.beam);
    l.tilt = j.value("tilt", l.tilt);
    l.rotation = j.value("rotation", l.rotation);
    l.size = j.value("size", l.size);
    // Read whatever the kind is; without the key the path stays empty.
    if (const auto it = j.find("path"); it != j.end()) l.path = readPath(*it);
    l.closed = j.value("closed", l.closed);
    l.profile = j.value("profile", l.profile);
    l.vertical = j.value("vertical", l.vertical);
    l.length = j.value("length", l.length);
    l.ies = j.value("ies", l.ies);
    l.dimmer = j.value("dimmer", l.dimmer);
    l.on = j.value("on", l.on);
    l.hostObject = j.value("hostObject", l.hostObject);
    l.wall = readInt(j, "wall", l.wall);
    out = std::move(l);
}

void to_json(json& j, const LightEmitter& e)
{
    const LightEmitter d;
    j = {{"mount", e.mount},
         {"lumens", finiteOr(e.lumens, d.lumens)},
         {"kelvin", finiteOr(e.kelvin, d.kelvin)},
         {"emitter", vec3Json(e.emitter)}};
    putUnlessDefault(j, "beamDeg", e.beamDeg, d.beamDeg);
    putPositive(j, "watts", e.watts);
    putText(j, "ies", e.ies);
    // One non-finite component drops the whole axis. Passing it to vec3Json would put 0 in its
    // place and store a different direction: (1, NaN, 0) would become (1, 0, 0).
    if (isFinite(e.axis) && e.axis != kDownAxis) j["axis"] = vec3Json(e.axis);
    putUnlessDefault(j, "emitterSize", e.emitterSize, d.emitterSize);
    putUnlessDefault(j, "emitterLength", e.emitterLength, d.emitterLength);
    putText(j, "system", e.system);
}

void from_json(const json& j, LightEmitter& out)
{
    LightEmitter e;
    e.mount = j.value("mount", e.mount);
    e.lumens = j.value("lumens", e.lumens);
    e.kelvin = j.value("kelvin", e.kelvin);
    e.beamDeg = j.value("beamDeg", e.beamDeg);
    e.watts = j.value("watts", e.watts);
    e.ies = j.value("ies", e.ies);
    if (const auto it = j.find("emitter"); it != j.end()) e.emitter = vec3FromJson(*it, e.emitter);
    if (const auto it = j.find("axis"); it != j.end()) e.axis = vec3FromJson(*it, e.axis);
    e.emitterSize = j.value("emitterSize", e.emitterSize);
    e.emitterLength = j.value("emitterLength", e.emitterLength);
    e.system = j.value("system", e.system);
    out = std::move(e);
}

void to_json(json& j, const SceneLighting& s)
{
    const SceneLighting d;
    j = {{"sun", s.sun},
         {"hour", finiteOr(s.hour, d.hour)},
         {"day", s.day},
         {"latitude", finiteOr(s.latitude, d.latitude)},
         {"north", finiteOr(s.north, d.north)},
         {"sky", s.sky},
         {"skyIntensity", finiteOr(s.skyIntensity, d.skyIntensity)},
         {"autoExposure", s.autoExposure},
         {"ev", finiteOr(s.ev, d.ev)}};
    putUnlessDefault(j, "exposureComp", s.exposureComp, d.exposureComp);
    // The angles may be written only for a manual sun, because the reader takes the presence of
    // "sunAzimuth" as the switch. Angles held while manualSun is false are not saved.
    if (s.manualSun) {
        j["sunAzimuth"] = finiteOr(s.sunAzimuth, d.sunAzimuth);
        j["sunElevation"] = finiteOr(s.sunElevation, d.sunElevation);
    }
    if (!s.lampsOn) j["lampsOn"] = false;
    putText(j, "preset", s.preset);
    putText(j, "landscape", s.landscape);
    // Without an image its rotation and intensity are dropped and come back as 0 and 1.
    if (!s.hdri.empty()) {
        j["hdri"] = s.hdri;
        j["hdriRotation"] = finiteOr(s.hdriRotation, d.hdriRotation);
        j["hdriIntensity"] = finiteOr(s.hdriIntensity, d.hdriIntensity);
    }
}

void from_json(const json& j, SceneLighting& out)
{
    SceneLighting s;
    s.sun = j.value("sun", s.sun);
    s.hour = j.value("hour", s.hour);
    s.day = readInt(j, "day", s.day);
    s.latitude = j.value("latitude", s.latitude);
    s.north = j.value("north", s.north);
    s.sky = j.value("sky", s.sky);
    // Presence alone switches to the manual sun; the value is still read as a number below.
    s.manualSun = j.contains("sunAzimuth");
    s.sunAzimuth = j.value("sunAzimuth", s.sunAzimuth);
    s.sunElevation = j.value("sunElevation", s.sunElevation);
    s.skyIntensity = j.value("skyIntensity", s.skyIntensity);
    s.autoExposure = j.value("autoExposure", s.autoExposure);
    s.ev = j.value("ev", s.ev);
    // The limit is applied on reading, so a stored 5 loads as 3; the writer does not clamp.
    s.exposureComp = clampExposure(j.value("exposureComp", s.exposureComp));
    s.lampsOn = j.value("lampsOn", s.lampsOn);
    s.preset = j.value("preset", s.preset);
    s.landscape = j.value("landscape", s.landscape);
    s.hdri = j.value("hdri", s.hdri);
    s.hdriRotation = j.value("hdriRotation", s.hdriRotation);
    s.hdriIntensity = j.value("hdriIntensity", s.hdriIntensity);
    out = std::move(s);
}

}  // namespace qor::model
