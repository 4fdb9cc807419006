// The first bounces of lamp light that the probes gather: rays from each lamp over its emission
// cone, each hit leaving a virtual point light coloured by the surface it met.

#include <cmath>

#include "pathtrace/bounce_probes.h"

namespace qor::pathtrace::detail {
namespace {

constexpr float kGoldenAngle = 2.3999631F;

void emitLightVpls(const BakeScene& scene, const BounceLight& light, int n, std::vector<BounceVpl>& out)
{
    // 1.–2. The lamp's frame and the solid angle of its cone.
    const V3 N = light.direction;
    const V3 T = std::fabs(N.y) < 0.9F ? safeNormalize(cross(N, {0, 1, 0})) : safeNormalize(cross(N, {1, 0, 0}));
    const V3 B = cross(N, T);
    const float cosMax = lightConeCos(light);
    const float omega = 2.0F * kPi * (1.0F - cosMax);
    for (int i = 0; i < n; ++i) {
        // 3.–5. A spiral of directions over the cone, start points spread along a long lamp.
        const float fi = static_cast<float>(i) + 0.5F;
        const float u = 1.0F - (fi / static_cast<float>(n)) * (1.0F - cosMax);
        const float s = std::sqrt(std::max(0.0F, 1.0F - u * u));
        const float phi = static_cast<float>(i) * kGoldenAngle;
        const V3 d = N * u + T * (std::cos(phi) * s) + B * (std::sin(phi) * s);
        const float w = lightProfileWeight(light, u);
        if (w <= 0.0F) continue;
        const float f = fi * 0.618034F;
        const V3 o = light.position + light.axis * (2.0F * (f - std::floor(f)) - 1.0F);
        // 6.–8. The surface met, seen from the lit side.
        Hit hit;
        hit.t = scene.maxDistance;
        if (!scene.bvh.intersect(o, d, 0.03F, hit)) continue;
        V3 nt = scene.triNormals[static_cast<std::size_t>(hit.prim)];
        const int m = scene.triMaterials[static_cast<std::size_t>(hit.prim)];
        if (dot(d, nt) > 0.0F) {
            if (scene.doubleSided[static_cast<std::size_t>(m)] == 0) continue;
            nt = -nt;
        }
        const float k = w * light.power.x * omega / static_cast<float>(n);
        out.push_back({o + d * hit.t + nt * 0.002F, nt, scene.materialAlbedo[static_cast<std::size_t>(m)] * k, light.room});
    }
}

}  // namespace

float lightConeCos(const BounceLight& light)
{
    if (light.type == 2) return 0.0F;
    if (light.type != 0 || light.profile.empty()) return -1.0F;
    int k = 0;
    for (std::size_t i = 0; i < light.profile.size(); ++i)
        if (light.profile[i] > 0.0F) k = static_cast<int>(i);
    return std::cos(static_cast<float>(std::min(k + 1, 180)) * 0.01745329F);
}

float lightProfileWeight(const BounceLight& light, float u)
{
    if (light.type == 2) return std::max(0.0F, u);
    if (light.type != 0 || light.profile.empty()) return 1.0F;
    const int k = static_cast<int>(std::acos(std::clamp(u, -1.0F, 1.0F)) * 57.29578F + 0.5F);
    return light.profile[static_cast<std::size_t>(std::min(k, static_cast<int>(light.profile.size()) - 1))];
}

std::vector<BounceVpl> emitVpls(const BakeScene& scene)
{
    std::vector<BounceVpl> vpls;
    if (scene.lights.empty()) return vpls;
    const int n = std::clamp(1024 / static_cast<int>(scene.lights.size()), 32, 256);
    for (const BounceLight& light : scene.lights) emitLightVpls(scene, light, n, vpls);
    return vpls;
}

}  // namespace qor::pathtrace::detail
