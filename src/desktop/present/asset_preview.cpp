// Building a catalogue object alone for its picture, its coloured triangles, and the camera framing
// of the studio.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "base/content_files.h"
#include "desktop/present/asset_studio.h"
#include "geom/double_pair.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "scene/build/colour.h"
#include "scene/build/scene_entry.h"
#include "scene/build/scene_options.h"

namespace qor::desktop {
namespace {

// Four floats worked on at once (the compiler's vector extension: one SSE register).
using Lanes = float __attribute__((vector_size(16)));

// The lowest and highest x and y of the corners as the camera projects them (in units of the view's
// half-height at distance one), four corners at a time in single precision: one thread doing this
// beats handing chunks to workers that a busy machine schedules late.
std::array<double, 4> projectedSpan(const std::vector<std::span<const float>>& corners, geom::Vec3 eye, geom::Vec3 fwd,
                                    geom::Vec3 right, geom::Vec3 up, double t)
{
    std::array<double, 4> span{1e9, -1e9, 1e9, -1e9};
    auto f = [](double v) { return static_cast<float>(v); };
    const float fx = f(fwd.x), fy = f(fwd.y), fz = f(fwd.z), rx = f(right.x), ry = f(right.y), rz = f(right.z);
    const float ux = f(up.x), uy = f(up.y), uz = f(up.z), tf = f(t), ex = f(eye.x), ey = f(eye.y), ez = f(eye.z);
    const Lanes nearest = Lanes{} + 0.001F;
    Lanes xlo = Lanes{} + 1e9F, xhi = Lanes{} - 1e9F, ylo = xlo, yhi = xhi;
    auto take = [&](const float* a, const float* b, const float* c, const float* d) {
        const Lanes dx = Lanes{a[0], b[0], c[0], d[0]} - ex;
        const Lanes dy = Lanes{a[1], b[1], c[1], d[1]} - ey;
        const Lanes dz = Lanes{a[2], b[2], c[2], d[2]} - ez;
        const Lanes depth = dx * fx + dy * fy + dz * fz;
        const Lanes inverse = 1.0F / ((depth > nearest ? depth : nearest) * tf);
        const Lanes x = (dx * rx + dy * ry + dz * rz) * inverse;
        const Lanes y = (dx * ux + dy * uy + dz * uz) * inverse;
        xlo = x < xlo ? x : xlo, xhi = x > xhi ? x : xhi, ylo = y < ylo ? y : ylo, yhi = y > yhi ? y : yhi;
    };
    for (const std::span<const float> list : corners) {
        const std::size_t n = list.size() / 3, whole = n / 4 * 4;
        if (n == 0) continue;
        const float* p = list.data();
        for (std::size_t i = 0; i < whole; i += 4) take(p + 3 * i, p + 3 * i + 3, p + 3 * i + 6, p + 3 * i + 9);
        // The short last block repeats the last corner, which leaves the extremes as they are.
        if (whole < n)
            take(p + 3 * whole, p + 3 * std::min(whole + 1, n - 1), p + 3 * std::min(whole + 2, n - 1), p + 3 * (n - 1));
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

// The unit face normals of two triangles side by side, by the steps of the cross product, std::hypot
// and the division to the bit; of the first `count` (1 or 2), each triangle with a normal is appended.
void faceNormals(PreviewTriangle (&two)[2], std::vector<PreviewTriangle>& out, int count = 2)
{
    using geom::DoublePair;
    auto lanes = [&](int corner, int axis) {
        auto at = [&](const PreviewTriangle& t) { return double((corner == 0 ? t.p0 : corner == 1 ? t.p1 : t.p2)[axis]); };
        return DoublePair{at(two[0]), at(two[1])};
    };
    const DoublePair ux = lanes(1, 0) - lanes(0, 0), uy = lanes(1, 1) - lanes(0, 1), uz = lanes(1, 2) - lanes(0, 2);
    const DoublePair vx = lanes(2, 0) - lanes(0, 0), vy = lanes(2, 1) - lanes(0, 1), vz = lanes(2, 2) - lanes(0, 2);
    const DoublePair nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const DoublePair len = geom::hypotPair(nx, ny, nz);
    const DoublePair x = nx / len, y = ny / len, z = nz / len;
    for (int k = 0; k < count; ++k) {
        // Below the threshold a face is too small to have a direction; a NaN length passes, as the
        // comparison lets it pass for one triangle.
        if (len[k] < 1e-12) continue;
        two[k].normal = {static_cast<float>(x[k]), static_cast<float>(y[k]), static_cast<float>(z[k])};
        out.push_back(two[k]);
    }
}

}  // namespace

bool modelReadable(const std::string& model, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        // A rooted model path replaces the folder, as the path join does.
        const std::string candidate = utf8Text(utf8Path(folder) / utf8Path(model));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(utf8Path(candidate), ec)) continue;
        // Whether the whole-file read opens the file; asking that reads no byte.
        return wholeFileReadable(candidate);
    }
    return true;
}

scene::Scene assetPreviewScene(const model::Asset& asset, const model::Catalog& catalog,
                               const std::vector<std::string>& folders, std::shared_ptr<scene::ModelCache> models,
                               bool meshHashes)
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
    options.meshHashes = meshHashes;
    return scene::buildRoomScene(room, &catalog, options);
}

std::vector<PreviewTriangle> assetPreviewTriangles(const model::Asset& asset, const model::Catalog& catalog,
                                                   const std::vector<std::string>& folders,
                                                   std::shared_ptr<scene::ModelCache> models)
{
    if (asset.model.empty() || !modelReadable(asset.model, folders)) return {};
    // Read once for its triangles and dropped: its meshes need no content hash.
    return previewSceneTriangles(assetPreviewScene(asset, catalog, folders, std::move(models), false));
}

std::vector<PreviewTriangle> previewSceneTriangles(const scene::Scene& preview)
{
    std::vector<PreviewTriangle> out;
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
        const std::size_t vertices = mesh.positions.size() / 3;
        const std::size_t first = std::min<std::size_t>(part.firstIndex, mesh.indices.size());
        const std::size_t end = std::min<std::size_t>(first + part.indexCount, mesh.indices.size());
        // A part whose indices leave its mesh is left out whole, as the studio leaves it out.
        if (std::any_of(mesh.indices.begin() + static_cast<std::ptrdiff_t>(first),
                        mesh.indices.begin() + static_cast<std::ptrdiff_t>(end),
                        [vertices](std::uint32_t v) { return v >= vertices; }))
            continue;
        PreviewTriangle two[2];
        for (PreviewTriangle& t : two) t.color = colour, t.metallic = base.metallic;
        std::size_t i = first;
        for (; i + 5 < end; i += 6) {
            for (std::size_t k = 0; k < 2; ++k) {
                two[k].p0 = cornerOf(mesh, mesh.indices[i + 3 * k]);
                two[k].p1 = cornerOf(mesh, mesh.indices[i + 3 * k + 1]);
                two[k].p2 = cornerOf(mesh, mesh.indices[i + 3 * k + 2]);
            }
            faceNormals(two, out);
        }
        if (i + 2 < end) {
            two[0].p0 = cornerOf(mesh, mesh.indices[i]);
            two[0].p1 = cornerOf(mesh, mesh.indices[i + 1]);
            two[0].p2 = cornerOf(mesh, mesh.indices[i + 2]);
            two[1] = two[0];
            faceNormals(two, out, 1);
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

void AssetStudio::fitCamera(geom::Vec3 lo, geom::Vec3 hi) { fitCamera(lo, hi, {pointFloats(points)}); }

void AssetStudio::fitCamera(geom::Vec3 lo, geom::Vec3 hi, const std::vector<std::span<const float>>& corners)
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
        const auto [xlo, xhi, ylo, yhi] = projectedSpan(corners, eye, fwd, right, up, t);
        target = target + up * ((yhi + ylo) / 2 * d * t) + right * ((xhi + xlo) / 2 * d * t);
        const double big = std::max(yhi - ylo, xhi - xlo);
        const double small = std::min(yhi - ylo, xhi - xlo);
        const double margin = big / std::max(small, 1e-6) >= 3 ? 0.08 : 0.12;
        d = d * (big / 2) / (1 - 2 * margin);
    }
    eye = target + dir * d;
}

}  // namespace qor::desktop
