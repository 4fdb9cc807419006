#pragma once
// Lights of light-emitting catalogue objects: a lamp that shines every way becomes a sphere light
// that makes its model's glowing parts shine; one with a narrower beam becomes a spot with its own
// glowing disc or strip in front of the emitter.

#include <string>
#include <vector>

#include "geom/geometry.h"
#include "geom/vec3.h"
#include "model/catalog.h"
#include "model/room.h"
#include "scene/build/scene.h"
#include "scene/build/scene_options.h"

namespace qor::scene {

/// Adds the lights of the room's objects whose asset emits light; nothing while the lamps are off.
/// The catalogue may be null: then no object is a lamp.
void addObjectLights(const model::Room& room, geom::Vec2 origin, const model::Catalog* catalog, Scene& scene,
                     const detail::LightContext& context);

namespace detail {

/// The vector made unit; (0, −1, 0) when its length is at most 1e-12.
geom::Vec3 unitOrDown(geom::Vec3 v);
/// The emitter axis of the asset turned and mirrored with the object, as a unit scene direction.
geom::Vec3 emitterDirection(const model::Object& object, const std::array<double, 3>& axis);
/// The emitter's IES profile when the context reads and parses it (its name goes to iesName), else
/// the soft beam profile of its beam angle.
std::vector<float> emitterProfile(const model::LightEmitter& emitter, const LightContext& context,
                                  std::string& iesName);
/// Finishes a sphere light of the object, lighting the object's glowing materials, and appends it.
void addPointLight(Scene& scene, const model::Object& object, Light light);
/// The glowing disc (length ≤ 0) or rectangle of a spot at the centre (m), facing the direction.
void addGlowPanel(Scene& scene, const Light& light, int index, geom::Vec3 centre, geom::Vec3 direction,
                  geom::Vec3 axis, double size, double length);

}  // namespace detail
}  // namespace qor::scene
