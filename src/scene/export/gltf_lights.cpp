// The lights of a GLB as KHR_lights_punctual lights (a linear strip as a row of points sharing its
// flux) and the photo camera, each on a node of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "geom/vec3.h"
#include "scene/export/gltf_build.h"
#include "scene/export/gltf_writer.h"
#include "scene/build/scene.h"

namespace qor::scene::detail {
namespace {

using geom::Vec3;

Vec3 widen(const Float3& v) { return {v[0], v[1], v[2]}; }

nlohmann::json array(const Vec3& v) { return {v.x, v.y, v.z}; }

Vec3 normalised(const Vec3& v)
{
    const double length = geom::length(v);
    return length > 0.0 ? v * (1.0 / length) : v;
}

// The shortest-arc rotation of −Z (where a glTF light shines) onto d, as x, y, z, w.
std::array<double, 4> lightRotation(const Vec3& d)
{
    const double c = -d.z;
    if (c < -0.999999) return {1.0, 0.0, 0.0, 0.0};
    const Vec3 axis = geom::cross({0.0, 0.0, -1.0}, d);
    const double length = std::sqrt(geom::dot(axis, axis) + (1 + c) * (1 + c));
    return {axis.x / length, axis.y / length, axis.z / length, (1 + c) / length};
}

struct Punctual {
    std::string name;
    Vec3 position;
    double intensity = 0.0;
    bool spot = false;
};

void addLight(GltfBuild& build, const Light& light, const Punctual& p)
{
    // The extension takes colour components within 0…1 while a scene colour has luminance 1: the
    // colour is scaled to its largest component and the intensity by that component, so the light
    // emitted stays the same.
    Vec3 color = widen(light.color);
    double intensity = p.intensity;
    if (const double largest = std::max({color.x, color.y, color.z}); largest > 0.0) {
        color = {color.x / largest, color.y / largest, color.z / largest};
        intensity *= largest;
    }
    nlohmann::json out = {{"name", p.name}, {"color", array(color)}, {"intensity", intensity},
                          {"type", p.spot ? "spot" : "point"}};
    if (p.spot) {
        const double h = std::clamp(static_cast<double>(light.beamAngle) / 2.0, 1.0, 89.0) * std::numbers::pi / 180.0;
        out["spot"] = {{"innerConeAngle", 0.5 * h}, {"outerConeAngle", std::min(1.6 * h, std::numbers::pi / 2.0)}};
    }
    build.nodes.push_back({{"name", p.name},
                           {"translation", array(p.position)},
                           {"rotation", lightRotation(widen(light.direction))},
                           {"extensions", {{"KHR_lights_punctual", {{"light", build.lights.size()}}}}}});
    build.lights.push_back(std::move(out));
}

// A strip: w points along its axis, each a cosine emitter with an equal share of the flux.
void addStrip(GltfBuild& build, const Light& light)
{
    const int w = std::max(1, static_cast<int>(std::ceil(2.0 * light.halfLength * 4.0)));
    for (int i = 0; i < w; ++i) {
        const double t = light.halfLength * ((i + 0.5) / w * 2.0 - 1.0);
        Punctual p{light.name + " \u00B7 " + std::to_string(i + 1), widen(light.position),
                   light.flux / std::numbers::pi / w, false};
        p.position = p.position + widen(light.axis) * t;
        addLight(build, light, p);
    }
}

// The unit quaternion (x, y, z, w) of a rotation matrix m[row][column], by the trace method.
std::array<double, 4> matrixRotation(const double (&m)[3][3])
{
    const double trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0) {
        const double s = std::sqrt(1.0 + trace) * 2.0;
        return {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, s / 4.0};
    }
    if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
        const double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
        return {s / 4.0, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    }
    if (m[1][1] >= m[2][2]) {
        const double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
        return {(m[0][1] + m[1][0]) / s, s / 4.0, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    }
    const double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
    return {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, s / 4.0, (m[1][0] - m[0][1]) / s};
}

}  // namespace

void addLights(GltfBuild& build, const Scene& scene)
{
    if (scene.lights.empty()) return;
    for (const Light& light : scene.lights) {
        if (light.kind == 0 || light.kind == 1)
            addLight(build, light, {light.name, widen(light.position), light.intensity,
                                    light.kind == 0 && light.beamAngle < 170.0F});
        else
            addStrip(build, light);
    }
    build.extensionsUsed.insert("KHR_lights_punctual");
}

void addCamera(GltfBuild& build, const GltfCamera& camera)
{
    const Vec3 f = normalised({camera.target[0] - camera.eye[0], camera.target[1] - camera.eye[1],
                               camera.target[2] - camera.eye[2]});
    // Looking straight up or down, any horizontal right vector will do.
    const Vec3 right = std::abs(f.x) + std::abs(f.z) < 1e-9 ? Vec3{1.0, 0.0, 0.0} : normalised({-f.z, 0.0, f.x});
    const Vec3 up = geom::cross(right, f);
    const double m[3][3] = {{right.x, up.x, -f.x}, {right.y, up.y, -f.y}, {right.z, up.z, -f.z}};
    build.cameras.push_back({{"name", "Кадр"},
                             {"type", "perspective"},
                             {"perspective", {{"yfov", camera.fovY * std::numbers::pi / 180.0},
                                              {"aspectRatio", camera.aspect},
                                              {"znear", 0.02},
                                              {"zfar", 200}}}});
    build.nodes.push_back(
        {{"name", "Кадр"}, {"camera", 0}, {"translation", camera.eye}, {"rotation", matrixRotation(m)}});
}

}  // namespace qor::scene::detail
