// Object lights are placed from the asset's emitter point and axis, scaled, mirrored and turned with
// the object. Their flux is the product's own; only the project's lamp switch turns them off.

#include "scene/light/object_lights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "room/object_geometry.h"
#include "scene/light/color_temperature.h"
#include "scene/light/lamp_geometry.h"
#include "scene/light/light_profile.h"
#include "scene/light/room_lights.h"

namespace qor::scene {

using geom::Vec3;

namespace {


/// The emitter point of the object in scene metres.
Vec3 emitterPoint(const model::Object& object, const model::Asset& asset, geom::Vec2 origin)
{
    // Reads asset.light without a test, as addLampObject does too; addObjectLights lets no asset
    // without a light through.
    const std::array<double, 3> local = model::objectAnchor(object, asset, asset.light->emitter);
    const geom::Vec2 p = model::objectToRoom(object, {local[0], local[1]});
    // Plan millimetres become scene metres: height turns into y and plan y into −z. With a zero
    // origin, the room point (1000, 2000) at height 2500 gives (1, 2.5, −2).
    return {(p.x + origin.x) / 1000.0, (local[2] + object.pos[2]) / 1000.0, -(p.y + origin.y) / 1000.0};
}

/// The light of one lamp object, or nothing for an object that gives no light.
void addLampObject(const model::Object& object, const model::Asset& asset, geom::Vec2 origin, Scene& scene,
                   const detail::LightContext& context)
{
    const model::LightEmitter& e = *asset.light;
    const Vec3 point = emitterPoint(object, asset, origin);
    const Vec3 d = detail::emitterDirection(object, e.axis);
    // The 6 mm floor keeps the radius and half width above zero for an emitter of no size: a disc
    // then has a radius of 3 mm.
    const double s = std::max(6.0, e.emitterSize) / 1000.0;
    const double len = std::max(0.0, e.emitterLength) / 1000.0;
    const double rot = object.rot * std::numbers::pi / 180.0;
    // The object's own x axis after its turn, always horizontal: (1, 0, 0) at 0° and (0, 0, −1) at
    // 90°.
    const Vec3 across{std::cos(rot), 0.0, -std::sin(rot)};

    Light light;
    light.id = object.id;
    light.name = asset.name.empty() ? asset.article : asset.name;
    light.kind = 0;
    light.kelvin = static_cast<float>(e.kelvin);
    light.color = kelvinToRgb(e.kelvin);
    light.flux = static_cast<float>(e.lumens);
    light.beamAngle = static_cast<float>(e.beamDeg);
    light.direction = toFloat3(d);
    light.position = toFloat3(point + d * 0.001);
    // A linear emitter counts as the disc of the same area.
    light.radius = static_cast<float>(len > 0.0 ? std::sqrt(len * s / std::numbers::pi) : s / 2.0);
    // Leaves before the profile and the panel: addPointLight works out its own intensity and uses
    // the object's glowing materials.
    if (e.beamDeg >= 360.0) return detail::addPointLight(scene, object, light);

    light.profile = detail::emitterProfile(e, context, light.profileName);
    const double perUnit = profileFlux(light.profile);
    // Scales the profile so that the whole light gives the product's lumens: 800 lm over a profile
    // flux of 4 give an intensity of 200. A profile without flux gives 0 instead of a division by
    // zero.
    light.intensity = perUnit > 0.0 ? static_cast<float>(e.lumens / perUnit) : 0.0F;
    if (len > 0.0) {
        light.halfLength = static_cast<float>(len / 2.0);
        light.halfWidth = static_cast<float>(s / 2.0);
        light.axis = toFloat3(across);
    }
    // Must come before addGlowPanel, which is given the index of this light as the last in the
    // list.
    scene.lights.push_back(light);
    detail::addGlowPanel(scene, light, static_cast<int>(scene.lights.size()) - 1, point, d, across, s, len);
}

}  // namespace

void addObjectLights(const model::Room& room, geom::Vec2 origin, const model::Catalog* catalog, Scene& scene,
                     const detail::LightContext& context)
{
    if (!context.lampsOn || !catalog) return;
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog->findAsset(object.asset);
        // Written as a negated comparison so that a NaN flux is skipped along with zero and
        // negative ones.
        if (!asset || !asset->light || !(asset->light->lumens > 0.0)) continue;
        addLampObject(object, *asset, origin, scene, context);
    }
}

namespace detail {

Vec3 unitOrDown(Vec3 v)
{
    const double len = length(v);
    return len <= 1e-12 ? Vec3{0.0, -1.0, 0.0} : v * (1.0 / len);
}

Vec3 emitterDirection(const model::Object& object, const std::array<double, 3>& axis)
{
    // Mirroring flips the local x before the turn: the axis (1, 0, 0), mirrored and turned by 90°,
    // points along plan −y, which is scene +z.
    const double x = object.mirrored ? -axis[0] : axis[0], y = axis[1], z = axis[2];
    const double t = object.rot * std::numbers::pi / 180.0;
    return unitOrDown({std::cos(t) * x - std::sin(t) * y, z, -(std::cos(t) * y + std::sin(t) * x)});
}

std::vector<float> emitterProfile(const model::LightEmitter& emitter, const LightContext& context,
                                  std::string& iesName)
{
    return contentProfile(emitter.ies, emitter.beamDeg, true, context, iesName);
}

// The object's materials must already be in the scene, as only those present here are found and
// lit.
void addPointLight(Scene& scene, const model::Object& object, Light light)
{
    light.kind = 1;
    light.intensity = static_cast<float>(light.flux / (4.0 * std::numbers::pi));
    // The total area comes first, in a loop of its own, because each glowing part's luminance
    // depends on the sum.
    double area = 0.0;
    for (const Material& m : scene.materials)
        if (m.glowOwner == object.id) area += m.glowArea;
    light.glows = area > 0.0;
    for (Material& m : scene.materials) {
        if (!light.glows || m.glowOwner != object.id) continue;
        m.emission = light.color;
        // A surface that glows evenly in all directions gives π × luminance × area of flux, so 314
        // lm over an area of 0.1 come to a luminance of about 1000.
        m.luminance = static_cast<float>(light.flux / (area * std::numbers::pi));
    }
    // With no glowing part to stand for the lamp, the sphere gets a radius of at least 3 cm.
    if (!light.glows) light.radius = std::max(0.03F, light.radius);
    scene.lights.push_back(std::move(light));
}

}  // namespace detail
}  // namespace qor::scene
