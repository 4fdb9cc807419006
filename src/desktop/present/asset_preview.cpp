// Building a catalogue object alone for its picture, its coloured triangles, and the camera framing
// of the studio.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>

#include <xmmintrin.h>

#include "base/content_files.h"
#include "desktop/present/asset_studio.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "scene/build/colour.h"
#include "scene/build/scene_entry.h"
#include "scene/build/scene_options.h"

namespace qor::desktop {
namespace {

geom::Vec3 vec(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }

// Four floats worked on at once (the compiler's vector extension: one SSE register), and the lane
// numbers that pick from two of them.
using Lanes = float __attribute__((vector_size(16)));
using Picks = int __attribute__((vector_size(16)));
static_assert(sizeof(std::array<float, 3>) == 12, "points lie twelve bytes apart");
constexpr float kMargin = 1.0F / 512;

// The lowest and highest x and y of the points' perspective projection (in units of the view's
// half-height at distance one), four points at a time in single precision: one thread doing this
// beats handing chunks to workers that a busy machine schedules late.
std::array<double, 4> projectedSpan(const std::vector<std::array<float, 3>>& points, geom::Vec3 eye, geom::Vec3 fwd,
                                    geom::Vec3 right, geom::Vec3 up, double t)
{
    std::array<double, 4> span{1e9, -1e9, 1e9, -1e9};
    if (points.empty()) return span;
    auto f = [](double v) { return static_cast<float>(v); };
    const float fx = f(fwd.x), fy = f(fwd.y), fz = f(fwd.z), rx = f(right.x), ry = f(right.y), rz = f(right.z);
    const float ux = f(up.x), uy = f(up.y), uz = f(up.z), tf = f(t), ex = f(eye.x), ey = f(eye.y), ez = f(eye.z);
    const Lanes nearest = Lanes{} + 0.001F;
    Lanes xlo = Lanes{} + 1e9F, xhi = Lanes{} - 1e9F, ylo = xlo, yhi = xhi;
    auto take = [&](Lanes px, Lanes py, Lanes pz) {
        const Lanes dx = px - ex;
        const Lanes dy = py - ey;
        const Lanes dz = pz - ez;
        const Lanes depth = dx * fx + dy * fy + dz * fz;
        const Lanes scale = (depth > nearest ? depth : nearest) * tf;
        const Lanes across = dx * rx + dy * ry + dz * rz;
        const Lanes upward = dx * ux + dy * uy + dz * uz;
        // The division is most of the work, and most points move no extreme: the quick reciprocal
        // (relative error below 2^-11) tells, with a margin of 2^-9, which lanes might; only
        // then are the exact values taken, so every lane ends exactly as if all were.
        const auto quick = reinterpret_cast<Lanes>(_mm_rcp_ps(reinterpret_cast<__m128>(scale)));
        const Lanes qx = across * quick, qy = upward * quick;
        const Lanes mx = (qx < 0 ? -qx : qx) * kMargin, my = (qy < 0 ? -qy : qy) * kMargin;
        const Picks might = (qx - mx < xlo) | (qx + mx > xhi) | (qy - my < ylo) | (qy + my > yhi);
        if (_mm_movemask_ps(reinterpret_cast<__m128>(might)) == 0) return;
        const Lanes inverse = 1.0F / scale;
        const Lanes x = across * inverse;
        const Lanes y = upward * inverse;
        xlo = x < xlo ? x : xlo, xhi = x > xhi ? x : xhi, ylo = y < ylo ? y : ylo, yhi = y > yhi ? y : yhi;
    };
    const std::size_t n = points.size(), whole = n / 4 * 4;
    const auto* bytes = reinterpret_cast<const unsigned char*>(points.data());
    for (std::size_t i = 0; i < whole; i += 4) {
        // Four points are twelve floats in a row: three loads, then one lane per coordinate.
        Lanes a, b, c;
        std::memcpy(&a, bytes + 12 * i, 16);
        std::memcpy(&b, bytes + 12 * i + 16, 16);
        std::memcpy(&c, bytes + 12 * i + 32, 16);
        const Lanes x = __builtin_shuffle(__builtin_shuffle(a, b, Picks{0, 3, 6, 7}), c, Picks{0, 1, 2, 5});
        const Lanes y = __builtin_shuffle(__builtin_shuffle(a, b, Picks{1, 4, 7, 0}), c, Picks{0, 1, 2, 6});
        const Lanes z = __builtin_shuffle(__builtin_shuffle(a, b, Picks{2, 5, 0, 0}), c, Picks{0, 1, 4, 7});
        take(x, y, z);
    }
    // The short last block repeats the last point, which leaves the extremes as they are.
    if (whole < n) {
        const auto& p = points[whole];
        const auto& q = points[std::min(whole + 1, n - 1)];
        const auto& r = points[std::min(whole + 2, n - 1)];
        const auto& t = points[n - 1];
        take(Lanes{p[0], q[0], r[0], t[0]}, Lanes{p[1], q[1], r[1], t[1]}, Lanes{p[2], q[2], r[2], t[2]});
    }
    for (int k = 0; k < 4; ++k)
        span = {std::min<double>(span[0], xlo[k]), std::max<double>(span[1], xhi[k]), std::min<double>(span[2], ylo[k]),
                std::max<double>(span[3], yhi[k])};
    return span;
}

std::array<float, 3> cornerOf(const scene::Mesh& mesh, std::uint32_t v)
{
    return {mesh.positions[3 * v], mesh.positions[3 * v + 1], mesh.positions[3 * v + 2]};
}

}  // namespace

bool modelReadable(const std::string& model, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        // A rooted model path replaces the folder, as the path join does.
        const std::string candidate = utf8Text(utf8Path(folder) / utf8Path(model));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(utf8Path(candidate), ec)) continue;
        // The whole-file read succeeds exactly when the file opens; asking that reads no byte.
        return wholeFileReadable(candidate);
    }
    return true;
}

scene::Scene assetPreviewScene(const model::Asset& asset, const model::Catalog& catalog,
                               const std::vector<std::string>& folders, std::shared_ptr<scene::ModelCache> models)
{
    const double width = std::max(asset.size[0], 100.0) + 1000;
    const double depth = std::max(asset.size[1], 100.0) + 1000;
    const double height = std::max(std::max(asset.size[2], 100.0) + 500, 2700.0);
    model::Room room = model::rectRoom("preview", width, depth, height);
    model::Object& object = room.objects.emplace_back();
    object.id = "preview";
    object.asset = asset.id;
    object.pos = {width / 2, depth / 2, asset.mountHeight};
    scene::SceneOptions options;
    options.contentFolders = folders;
    options.structure = false;
    options.slabThickness = 0;
    options.lights = false;
    options.modelCache = std::move(models);
    return scene::buildRoomScene(room, &catalog, options);
}

std::vector<PreviewTriangle> assetPreviewTriangles(const model::Asset& asset, const model::Catalog& catalog,
                                                   const std::vector<std::string>& folders,
                                                   std::shared_ptr<scene::ModelCache> models)
{
    std::vector<PreviewTriangle> out;
    if (asset.model.empty() || !modelReadable(asset.model, folders)) return out;
    const scene::Scene preview = assetPreviewScene(asset, catalog, folders, std::move(models));
    std::size_t indices = 0;
    for (const scene::ScenePart& part : preview.objectParts)
        if (part.mesh >= 0 && part.mesh < static_cast<int>(preview.meshes.size()))
            indices += std::min<std::size_t>(part.indexCount, preview.meshes[part.mesh].indices.size());
    out.reserve(indices / 3);
    for (const scene::ScenePart& part : preview.objectParts) {
        if (part.id != "preview" || part.mesh < 0 || part.mesh >= static_cast<int>(preview.meshes.size())) continue;
        const scene::Mesh& mesh = preview.meshes[part.mesh];
        const scene::Material* material =
            mesh.material >= 0 && mesh.material < static_cast<int>(preview.materials.size()) ? &preview.materials[mesh.material]
                                                                                           : nullptr;
        // One colour per part: the material's base colour as built, in linear light.
        const scene::Material base = material ? *material : scene::Material{};
        const std::array<float, 3> colour{scene::srgbToLinear(base.color[0]), scene::srgbToLinear(base.color[1]),
                                          scene::srgbToLinear(base.color[2])};
        const std::size_t end = std::min<std::size_t>(part.firstIndex + part.indexCount, mesh.indices.size());
        for (std::size_t i = part.firstIndex; i + 2 < end; i += 3) {
            PreviewTriangle t;
            t.p0 = cornerOf(mesh, mesh.indices[i]);
            t.p1 = cornerOf(mesh, mesh.indices[i + 1]);
            t.p2 = cornerOf(mesh, mesh.indices[i + 2]);
            const geom::Vec3 n = geom::cross(vec(t.p1) - vec(t.p0), vec(t.p2) - vec(t.p0));
            const double len = geom::length(n);
            if (len < 1e-12) continue;
            t.normal = {static_cast<float>(n.x / len), static_cast<float>(n.y / len), static_cast<float>(n.z / len)};
            t.color = colour;
            t.metallic = base.metallic;
            out.push_back(t);
        }
    }
    return out;
}

std::array<geom::Vec3, 3> lookAtBasis(geom::Vec3 eye, geom::Vec3 target)
{
    const geom::Vec3 fwd = geom::normalise(target - eye);
    const geom::Vec3 right = geom::normalise(geom::cross(fwd, {0, 1, 0}));
    return {fwd, right, geom::cross(right, fwd)};
}

void AssetStudio::fitCamera(geom::Vec3 lo, geom::Vec3 hi)
{
    // The eye looks down 18° from above, 32° round from +Z towards +X.
    const double elevation = std::numbers::pi / 10;
    const double azimuth = 32.0 * std::numbers::pi / 180;
    const geom::Vec3 dir{std::sin(azimuth) * std::cos(elevation), std::sin(elevation), std::cos(azimuth) * std::cos(elevation)};
    const double t = std::tan(fovDeg * std::numbers::pi / 360);
    target = (lo + hi) * 0.5;
    double d = std::max(0.05, geom::length(hi - lo) / 2) / t;
    for (int pass = 0; pass < 3; ++pass) {
        // Project every point, centre the projection, then set the distance from its span.
        eye = target + dir * d;
        const auto [fwd, right, up] = lookAtBasis(eye, target);
        const auto [xlo, xhi, ylo, yhi] = projectedSpan(points, eye, fwd, right, up, t);
        target = target + up * ((yhi + ylo) / 2 * d * t) + right * ((xhi + xlo) / 2 * d * t);
        const double big = std::max(yhi - ylo, xhi - xlo);
        const double small = std::min(yhi - ylo, xhi - xlo);
        const double margin = big / std::max(small, 1e-6) >= 3 ? 0.08 : 0.12;
        d = d * (big / 2) / (1 - 2 * margin);
    }
    eye = target + dir * d;
}

}  // namespace qor::desktop
