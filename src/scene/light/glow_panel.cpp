// The glowing disc or rectangle drawn in front of a spot lamp's emitter, so that a lit lamp is seen
// to shine. Its luminance spreads the spot's intensity over the panel's area.

#include <cmath>
#include <numbers>

#include "scene/light/lamp_geometry.h"
#include "scene/light/object_lights.h"

namespace qor::scene::detail {

using geom::Vec3;

namespace {

/// Two unit vectors across the direction: u follows the axis unless the axis runs along the direction.
void panelFrame(Vec3 d, Vec3 axis, Vec3& u, Vec3& v)
{
    const double t = dot(axis, d);
    u = unitOrDown(axis - d * t);
    if (std::abs(t) > 0.99) u = unitOrDown(cross(d, std::abs(d.y) > 0.9 ? Vec3{1.0, 0.0, 0.0} : Vec3{0.0, 1.0, 0.0}));
    v = cross(d, u);
}

void pushVertex(Mesh& mesh, Vec3 p, Vec3 n)
{
    const Float3 position = toFloat3(p), normal = toFloat3(n);
    mesh.positions.insert(mesh.positions.end(), position.begin(), position.end());
    mesh.normals.insert(mesh.normals.end(), normal.begin(), normal.end());
    mesh.uvs.insert(mesh.uvs.end(), {0.5F, 0.5F});
}

}  // namespace

void addGlowPanel(Scene& scene, const Light& light, int index, Vec3 c, Vec3 d, Vec3 axis, double s, double length)
{
    const double area = length <= 0.0 ? std::numbers::pi * s * s / 4.0 : s * length;
    Material material;
    material.name = light.name + " · свечение";
    material.emission = light.color;
    material.luminance = area > 0.0 ? static_cast<float>(light.intensity / area) : 0.0F;
    material.light = index;
    scene.materials.push_back(material);

    Mesh mesh;
    mesh.name = material.name;
    mesh.material = static_cast<int>(scene.materials.size()) - 1;
    Vec3 u, v;
    panelFrame(d, axis, u, v);
    pushVertex(mesh, c, d);
    int rim = 4;
    if (length <= 0.0) {
        rim = 32;
        for (int i = 0; i <= rim; ++i) {
            const double phi = i * 2.0 * std::numbers::pi / rim;
            pushVertex(mesh, c + (u * std::cos(phi) + v * std::sin(phi)) * (s / 2.0), d);
        }
    } else {
        const double corners[5][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (const auto& k : corners) pushVertex(mesh, c + u * (k[0] * length / 2.0) + v * (k[1] * s / 2.0), d);
    }
    // The rim runs counter-clockwise about d, so (centre, i, i + 1) faces the way the panel shines.
    for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(rim); ++i)
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    scene.meshes.push_back(std::move(mesh));
}

}  // namespace qor::scene::detail
