// Bodies and lights of recessed spots, surface lights, pendants, sconces and mirror lights. Sizes
// in millimetres are turned into metres where they meet scene points.

#include <algorithm>
#include <numbers>

#include "room/light_fixtures.h"
#include "scene/light/lamp_geometry.h"
#include "scene/light/light_profile.h"
#include "scene/light/room_lights.h"

namespace qor::scene {

using geom::Vec3;

namespace {

constexpr double kMm = 0.001;
constexpr double kPi = std::numbers::pi;
const Vec3 kUp{0.0, 1.0, 0.0};
const Vec3 kDown{0.0, -1.0, 0.0};

/// A light whose candela spreads the flux over the fixture's soft profile.
Light profiledLight(const model::Light& fixture, const detail::LightContext& context)
{
    Light light = makeLight(fixture, model::lightFlux(fixture));
    light.profile = profileFor(fixture, context, true, light.profileName);
    // The flux in lumens that the profile would give at 1 cd. Dividing the fixture's flux by it
    // yields the candela where the profile is 1: an all-ones profile gives 4π, so 1000 lm becomes
    // about 79.6 cd. An empty or all-zero profile gives 0 and leaves the light dark.
    const double perUnit = profileFlux(light.profile);
    light.intensity = perUnit > 0.0 ? static_cast<float>(light.flux / perUnit) : 0.0F;
    return light;
}

/// A sphere light of the radius (m) shining equally in every direction.
Light pointLight(const model::Light& fixture, Vec3 position, double radius)
{
    Light light = makeLight(fixture, model::lightFlux(fixture));
    light.kind = 1;
    light.position = {static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(position.z)};
    light.radius = static_cast<float>(radius);
    // An even light spreads its flux over the 4π steradians of the full sphere: 800 lm gives about
    // 63.7 cd.
    light.intensity = static_cast<float>(light.flux / (4.0 * kPi));
    return light;
}

/// The glowing emitter disc of a spot or surface light, radius r (m), as bright as the light's candela.
void addEmitterGlow(Scene& scene, const Light& light, int index, Vec3 centre, Vec3 normal, double r)
{
    // Candela divided by the disc's area is luminance: 100 cd over a radius of 0.05 m gives about
    // 12,700 cd/m². The radius must be positive; the callers' size limits keep it at 4 mm or more.
    const auto strength = static_cast<float>(light.intensity / (kPi * r * r));
    addDisc(addGlow(scene, light.name + " · свечение", index, strength), centre, normal, 0.0, r, 40);
}

/// A surface light: a housing f mm tall below the ceiling point with its emitter at the bottom.
void addSurfaceLamp(const model::Light& fixture, const FixtureFrame& frame, Scene& scene,
                    const detail::LightContext& context)
{
    const double bigR = std::max(20.0, fixture.size) / 2.0;
    // The housing height follows the size between limits: 120 mm across gives 48 mm, sizes up to
    // 75 mm give 30 mm, and sizes from 200 mm give 80 mm. The emitter leaves a 6 mm border, so
    // here its radius is 54 mm.
    const double f = std::clamp(0.4 * fixture.size, 30.0, 80.0);
    const double r = bigR - 6.0;
    Light light = profiledLight(fixture, context);
    // The glowing disc hangs 1.5 mm below the housing, and the light sits 0.5 mm below that disc,
    // so its own emitter does not lie in front of it.
    light.position = toFloat3(frame.p + kDown * ((f + 1.5 + 0.5) * kMm));
    light.radius = static_cast<float>(r * kMm);
    // The light goes in before the bodies because the glow looks up its colour by this index.
    const int index = addLight(scene, light);

    // Both shapes are added to the body before addEmitterGlow appends another mesh, which would
    // end the reference's validity.
    Mesh& body = addPart(scene, light.name + " · корпус", 0xF1F0EC, 0.45F, 0.0F);
    addFrustum(body, frame.p, bigR * kMm, frame.p + kDown * (f * kMm), bigR * kMm, false, 40);
    addDisc(body, frame.p + kDown * (f * kMm), kDown, r * kMm, bigR * kMm, 40);
    addEmitterGlow(scene, light, index, frame.p + kDown * ((f + 1.5) * kMm), kDown, r * kMm);
}

}  // namespace

void addSpotLamp(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene,
                 const detail::LightContext& context)
{
    const FixtureFrame frame = fixtureFrame(fixture, room, offset);
    if (fixture.kind == model::LightKind::Surface) return addSurfaceLamp(fixture, frame, scene, context);

    const double bigR = std::max(20.0, fixture.size) / 2.0;
    // The opening takes 55% of the radius: a size of 90 mm gives 24.75 mm. The 8 mm floor applies
    // below a size of about 29 mm.
    const double r = std::max(8.0, 0.55 * bigR);
    const Vec3 direction = tiltDirection(fixture.tilt, fixture.rotation);
    Light light = profiledLight(fixture, context);
    light.direction = toFloat3(direction);
    // The last 0.5 mm runs along the beam rather than straight down, so the light stays in front
    // of the emitter disc when the lamp is tilted.
    light.position = toFloat3(frame.p + kDown * (1.5 * kMm) + direction * (0.5 * kMm));
    light.radius = static_cast<float>(r * kMm);
    const int index = addLight(scene, light);

    Mesh& trim = addPart(scene, light.name + " · рамка", 0xEDEDEA, 0.35F, 0.0F);
    const Vec3 face = frame.p + kDown * kMm;
    addDisc(trim, face, kDown, r * kMm, (bigR + 8.0) * kMm, 40);
    // The rim slopes inwards by 2 mm as it drops from 1 mm to 3.5 mm below the fixture point. It
    // stays level; only the emitter disc turns with the beam.
    addFrustum(trim, face, (bigR + 8.0) * kMm, frame.p + kDown * (3.5 * kMm), (bigR + 6.0) * kMm, false, 40);
    addEmitterGlow(scene, light, index, frame.p + kDown * (1.5 * kMm), direction, r * kMm);
}

void addPendantLamp(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene)
{
    const FixtureFrame frame = fixtureFrame(fixture, room, offset);
    const double d = std::max(80.0, fixture.size) * kMm;
    // The bulb's radius grows with the shade but stays within 20 … 45 mm: a 0.3 m shade gets 42
    // mm.
    const double bulb = std::clamp(0.14 * d, 0.020, 0.045);
    const Vec3 top = frame.p + kUp * (0.55 * d);
    // The shade is 0.55 d tall and the bulb hangs at 45% of that height. For d = 0.3 m the top is
    // 165 mm and the bulb's centre about 74 mm above the rim.
    const Vec3 lightPosition = frame.p + kUp * (0.45 * 0.55 * d);
    const Light light = pointLight(fixture, lightPosition, bulb);
    const int index = addLight(scene, light);

    Mesh& cord = addPart(scene, light.name + " · подвес", 0x1E1E1E, 0.5F, 0.0F);
    addFrustum(cord, top, 0.002, frame.q, 0.002, false, 8);
    addFrustum(cord, frame.q + kDown * 0.015, 0.045, frame.q, 0.045, false, 24);
    addDisc(cord, frame.q + kDown * 0.015, kDown, 0.0, 0.045, 24);
    Mesh& shade = addPart(scene, light.name + " · плафон", 0x2A2926, 0.4F, 0.6F);
    addFrustum(shade, frame.p, d / 2.0, top, 0.18 * d, false, 40);
    addDisc(shade, top, kUp, 0.0, 0.18 * d, 40);
    Mesh& inside = addPart(scene, light.name + " · плафон внутри", 0xF4F2EC, 0.6F, 0.0F);
    // The inner wall is a separate part with its own colour and inward normals. It is set in by 1
    // mm so that it does not coincide with the outer wall.
    addFrustum(inside, frame.p + kUp * 0.0005, d / 2.0 - kMm, top + kDown * kMm, 0.18 * d - kMm, true, 40);
    // This is the candela, flux / 4π, over the bulb's visible disc, πr². With 800 lm and r = 42 mm
    // it comes to about 11,500 cd/m².
    const float strength = static_cast<float>(light.flux / (4.0 * kPi * kPi * bulb * bulb));
    addSphere(addGlow(scene, light.name + " · лампа", index, strength), lightPosition, bulb, 20);
}

void addSconceLamp(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene)
{
    const FixtureFrame frame = fixtureFrame(fixture, room, offset);
    const double c = std::clamp(fixture.size / 2.0, 30.0, 200.0) * kMm;
    const Vec3 globe = frame.p + frame.facing * (c + 0.045);
    // The light's sphere is 8% smaller than the drawn globe, so it lies inside the glowing shell.
    // The luminance below uses this smaller radius too; change both together.
    Light light = pointLight(fixture, globe, 0.92 * c);
    light.direction = toFloat3(frame.facing);
    const int index = addLight(scene, light);

    Mesh& base = addPart(scene, light.name + " · основание", 0xB08D57, 0.3F, 1.0F);
    // The plate is 90 × 140 × 16 mm; its centre is moved out by half its depth, so its back lies
    // at the fixture point.
    addBox(base, frame.p + frame.facing * 0.008, frame.along, kUp, frame.facing, 0.045, 0.070, 0.008);
    // The arm starts at the plate's front and ends 0.1 c inside the globe, which hides its open
    // end.
    addFrustum(base, frame.p + frame.facing * 0.016, 0.006, globe - frame.facing * (0.9 * c), 0.006, false, 12);
    const float strength = static_cast<float>(light.flux / (4.0 * kPi * kPi * (0.92 * c) * (0.92 * c)));
    addSphere(addGlow(scene, light.name + " · плафон", index, strength), globe, c, 28);
}

void addMirrorLamp(const model::Light& fixture, const model::Room& room, geom::Vec2 offset, Scene& scene)
{
    const FixtureFrame frame = fixtureFrame(fixture, room, offset);
    // The 100 mm minimum also keeps the half length positive once 10 mm is cut from each end.
    const double bar = std::max(100.0, fixture.size) * kMm;
    const Vec3 centre = frame.p + frame.facing * 0.060;
    // The beam leans about 41° below the facing direction when that is horizontal.
    const Vec3 direction = unitVector(frame.facing * 0.75 - kUp * 0.65);
    // The body reaches 20 mm forward and 12.5 mm down from its centre, so this point lies just
    // outside its lower front edge, by 0.5 mm and 0.1 mm.
    const Vec3 position = centre + frame.facing * 0.0205 + kDown * 0.0126;
    Light light = makeLight(fixture, model::lightFlux(fixture));
    light.kind = 2;
    light.position = toFloat3(position);
    light.direction = toFloat3(direction);
    light.axis = toFloat3(frame.along);
    light.halfLength = static_cast<float>(bar / 2.0 - 0.010);
    light.halfWidth = 0.009F;
    // For this kind the field holds luminance, not candela: an evenly diffuse face emits π ×
    // luminance × area. A 600 mm bar has an area of 0.01044 m², so 1000 lm gives about 30,500
    // cd/m². The diffuser takes the same value unchanged.
    light.intensity = static_cast<float>(light.flux / (kPi * 4.0 * light.halfLength * light.halfWidth));
    const int index = addLight(scene, light);

    Mesh& body = addPart(scene, light.name + " · корпус", 0xC9CCCF, 0.12F, 1.0F);
    addBox(body, centre, frame.along, kUp, frame.facing, bar / 2.0, 0.0125, 0.020);
    // The bracket spans 0 … 40 mm from the fixture point and so just meets the back of the body.
    addBox(body, frame.p + frame.facing * 0.020, frame.along, kUp, frame.facing, 0.020, 0.010, 0.020);
    Mesh& diffuser = addGlow(scene, light.name + " · рассеиватель", index, light.intensity);
    // The glowing rectangle repeats the light's centre, half length and half width, so the visible
    // strip matches what emits. Its short side is perpendicular to both the bar and the beam.
    addRectangle(diffuser, position, frame.along, bar / 2.0 - 0.010, unitVector(cross(frame.along, direction)), 0.009,
                 direction);
}

}  // namespace qor::scene
