// Fixtures that fail validation are skipped silently; every other fixture gets its lights and its
// body even when off (then with no flux). The lamp bodies share one cutaway group per fixture.

#include "scene/light/room_lights.h"

#include <cmath>
#include <numbers>

#include "geom/view_matrix.h"
#include "model/catalog.h"
#include "room/light_fixtures.h"
#include "scene/build/builder.h"
#include "scene/light/color_temperature.h"
#include "scene/light/light_profile.h"
#include "surface/niche_fitting.h"

namespace qor::scene {

using geom::Vec3;

namespace {

using model::LightKind;

/// Builds the fixture's lights and body by its kind.
void buildFixture(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene,
                  const detail::LightContext& context)
{
    switch (fixture.kind) {
    case LightKind::Pendant: addPendantLamp(fixture, room, offset, scene); break;
    case LightKind::Strip: addStripLamp(fixture, room, offset, scene); break;
    case LightKind::Mirror: addMirrorLamp(fixture, room, offset, scene); break;
    case LightKind::Sconce: addSconceLamp(fixture, room, offset, scene); break;
    default: addSpotLamp(fixture, room, offset, scene, context); break;
    }
}

/// Whether the fixture hangs at the ceiling, so the cutaway hides it with the ceiling.
bool ceilingKind(LightKind kind)
{
    return kind != LightKind::Strip && kind != LightKind::Mirror && kind != LightKind::Sconce;
}

/// One cutaway range per new mesh, all in one group; ceiling fixtures and high strips hide with the
/// ceiling. A fixture fitted on a drawn object takes that object's group instead, or none when the
/// object stays drawn, so that it hides and stays with it rather than by where its own body stands.
void addCutRanges(const model::Light& fixture, const model::Room& room, std::size_t firstMesh, Scene& scene,
                  const std::map<std::string, int>& objectGroups)
{
    const auto host = fixture.hostObject.empty() ? objectGroups.end() : objectGroups.find(fixture.hostObject);
    if (host != objectGroups.end() && host->second == detail::kObjectStays) return;
    const bool hosted = host != objectGroups.end();
    const bool highStrip = fixture.kind == LightKind::Strip && fixture.height(room.height) > room.height - 100.0;
    const bool ceiling = !hosted && ceilingKind(fixture.kind);
    const int group = hosted ? host->second : static_cast<int>(scene.cutRanges.size());
    for (std::size_t m = firstMesh; m < scene.meshes.size(); ++m) {
        CutRange range;
        range.mesh = static_cast<int>(m);
        range.indexCount = static_cast<int>(scene.meshes[m].indices.size());
        range.above = !hosted && (ceiling || highStrip) ? static_cast<float>(room.height / 1000.0) : 0.0F;
        range.group = group;
        range.grouped = !ceiling;
        scene.cutRanges.push_back(range);
    }
}

/// Pick parts of the new meshes, so that clicking the lamp body selects the fixture.
void addPickParts(const model::Light& fixture, const model::Room& room, std::size_t firstMesh, Scene& scene)
{
    for (std::size_t m = firstMesh; m < scene.meshes.size(); ++m)
        scene.lightParts.push_back({room.id, fixture.id, static_cast<int>(m), 0,
                                    static_cast<int>(scene.meshes[m].indices.size())});
}

}  // namespace

void addRoomLights(const model::Room& room, geom::Vec2 offset, Scene& scene, const detail::LightContext& context,
                   const std::map<std::string, int>& objectGroups)
{
    std::vector<model::Light> fixtures = room.lights;
    const std::vector<model::Light> niche = model::nicheLights(room);
    fixtures.insert(fixtures.end(), niche.begin(), niche.end());
    for (const model::Light& original : fixtures) {
        if (!model::checkLight(original).empty()) continue;
        model::Light fixture = original;
        fixture.on = original.on && context.lampsOn;
        const std::size_t firstMesh = scene.meshes.size();
        buildFixture(fixture, room, offset, scene, context);
        addCutRanges(fixture, room, firstMesh, scene, objectGroups);
        if (model::findInById(room.lights, fixture.id)) addPickParts(fixture, room, firstMesh, scene);
    }
}

Light makeLight(const model::Light& fixture, double flux)
{
    Light light;
    light.id = fixture.id;
    light.name = lightName(fixture);
    light.kelvin = static_cast<float>(fixture.kelvin);
    light.color = kelvinToRgb(fixture.kelvin);
    light.flux = static_cast<float>(flux);
    light.beamAngle = static_cast<float>(fixture.beam);
    return light;
}

std::string lightName(const model::Light& fixture)
{
    return fixture.name.empty() ? model::lightKindLabel(fixture.kind) : fixture.name;
}

std::vector<float> profileFor(const model::Light& fixture, const detail::LightContext& context, bool soft,
                              std::string& iesName)
{
    return contentProfile(fixture.ies, fixture.beam, soft, context, iesName);
}

std::vector<float> contentProfile(const std::string& ies, double beamDeg, bool soft,
                                  const detail::LightContext& context, std::string& iesName)
{
    // Why a profile could not be read is not shown: the light falls back to its beam.
    std::string bytes, error;
    std::vector<float> profile;
    if (!ies.empty() && context.readContent && context.readContent(ies, bytes) && parseIes(bytes, profile, error)) {
        iesName = ies;
        return profile;
    }
    return beamProfile(beamDeg, soft);
}

int addLight(Scene& scene, const Light& light)
{
    scene.lights.push_back(light);
    return static_cast<int>(scene.lights.size()) - 1;
}

Vec3 scenePoint(geom::Vec2 plan, double height, geom::Vec2 offset)
{
    return viewport::toScene(plan, height, offset);
}

Vec3 tiltDirection(double tiltDeg, double azimuthDeg)
{
    const double t = tiltDeg * std::numbers::pi / 180.0, r = azimuthDeg * std::numbers::pi / 180.0;
    const double dx = std::sin(t) * std::cos(r), dy = std::sin(t) * std::sin(r), dz = -std::cos(t);
    return {dx, dz, -dy};
}

FixtureFrame fixtureFrame(const model::Light& fixture, const model::Room& room, geom::Vec2 offset)
{
    FixtureFrame frame;
    frame.p = scenePoint({fixture.x, fixture.y}, fixture.height(room.height), offset);
    frame.q = scenePoint({fixture.x, fixture.y}, room.height, offset);
    const double r = fixture.rotation * std::numbers::pi / 180.0;
    frame.facing = {std::cos(r), 0.0, -std::sin(r)};
    frame.along = cross(Vec3{0.0, 1.0, 0.0}, frame.facing);
    frame.ceiling = room.height / 1000.0;
    return frame;
}

}  // namespace qor::scene
