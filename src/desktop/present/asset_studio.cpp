// The studio scene of a catalogue object: its parts copied with vertices of their own, a backdrop of
// one shared material, the studio environment and the camera framing.
#include "desktop/present/asset_studio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "base/append_made.h"
#include "model/asset.h"
#include "scene/build/colour.h"

namespace qor::desktop {
namespace {

constexpr float kBackingHalf = 200.0F;  ///< m: half the side of the backdrop quads
constexpr float kBackingGap = 0.0005F;  ///< m: the backdrop lies half a millimetre off the object

// Studio surfaces look cleaner than the model's: nearly opaque becomes opaque, metals lose a fifth
// of their saturation so that reflections of the grey studio read as metal.
void adjustForStudio(scene::Material& m)
{
    if (m.color[3] >= 0.85F && m.transmission < 0.5F) m.color[3] = 1.0F;
    if (m.metallic >= 0.5F) {
        const float l = 0.2126F * m.color[0] + 0.7152F * m.color[1] + 0.0722F * m.color[2];
        for (int c = 0; c < 3; ++c) m.color[c] = (m.color[c] - l) * 0.8F + l;
    }
}

// Appends, for each listed source vertex, its `N` floats of the attribute where the source array
// holds that vertex. The listed vertices are below `count`, the source mesh's vertex count: when
// the array holds that many, every vertex has its floats and they are written in place.
template <std::size_t N>
void copyAttribute(const std::vector<float>& from, std::span<const std::uint32_t> vertices, std::size_t count,
                   std::vector<float>& to)
{
    if (from.size() >= N * count) {
        const std::size_t at = to.size();
        to.resize(at + N * vertices.size());
        float* out = to.data() + at;
        const float* in = from.data();
        for (const std::uint32_t v : vertices) {
            for (std::size_t k = 0; k < N; ++k) out[k] = in[N * v + k];
            out += N;
        }
        return;
    }
    for (const std::uint32_t v : vertices)
        if (from.size() >= (v + 1) * N) to.insert(to.end(), from.begin() + v * N, from.begin() + (v + 1) * N);
}

void copyVertices(const scene::Mesh& from, std::span<const std::uint32_t> vertices, scene::Mesh& to)
{
    const std::size_t count = from.positions.size() / 3;
    copyAttribute<3>(from.positions, vertices, count, to.positions);
    copyAttribute<3>(from.normals, vertices, count, to.normals);
    copyAttribute<2>(from.uvs, vertices, count, to.uvs);
    copyAttribute<4>(from.tangents, vertices, count, to.tangents);
}

bool countsAsPreview(const scene::ScenePart& part, const scene::Scene& preview)
{
    return part.id == "preview" && part.mesh >= 0 && part.mesh < static_cast<int>(preview.meshes.size());
}

// Empty studio meshes by source mesh with room for their copies, so that large models copy without
// regrowing: a mesh's copies hold at most its parts' indices and, for one part, at most its vertices.
std::map<int, scene::Mesh> reserveCopies(const scene::Scene& preview, AssetStudio& studio)
{
    std::map<int, std::size_t> indices;
    for (const scene::ScenePart& part : preview.objectParts)
        if (countsAsPreview(part, preview))
            indices[part.mesh] += std::min<std::size_t>(part.indexCount, preview.meshes[part.mesh].indices.size());
    std::size_t all = 0;
    for (const auto& [mesh, count] : indices) all += count;
    studio.points.reserve(all);
    studio.scene.meshes.reserve(indices.size() + 2);
    std::map<int, scene::Mesh> meshes;
    for (const auto& [mesh, count] : indices) {
        const scene::Mesh& source = preview.meshes[mesh];
        const std::size_t vertices = std::min(count, source.positions.size() / 3);
        scene::Mesh& made = meshes[mesh];
        made.name = source.name;
        made.material = source.material;
        made.indices.reserve(count);
        made.positions.reserve(3 * vertices);
        if (!source.normals.empty()) made.normals.reserve(3 * vertices);
        if (!source.uvs.empty()) made.uvs.reserve(2 * vertices);
        if (!source.tangents.empty()) made.tangents.reserve(4 * vertices);
    }
    return meshes;
}

// Copies the preview parts into the studio; true when every vertex copied is one of the points
// (no part ends in a partial triangle), so that the copies hold exactly the points' corners.
bool copyPreviewParts(const scene::Scene& preview, AssetStudio& studio)
{
    studio.scene.materials = preview.materials;
    studio.scene.textures = preview.textures;
    for (scene::Material& m : studio.scene.materials) adjustForStudio(m);
    std::map<int, scene::Mesh> reserved = reserveCopies(preview, studio);
    std::map<int, std::size_t> studioMesh;
    // Vertices are shared within one part only: a vertex's copy is remembered under the number of
    // the part that made it, so the table needs no clearing between parts.
    // `fresh` lists a part's source vertices in the order of their copies.
    std::vector<std::uint32_t> madeBy, copyOf;
    std::unique_ptr<std::uint32_t[]> fresh;  // left unset: each part writes before it reads
    std::size_t freshRoom = 0;
    std::uint32_t partNumber = 0;
    bool wholeTriangles = true;
    for (const scene::ScenePart& part : preview.objectParts) {
        if (!countsAsPreview(part, preview)) continue;
        const scene::Mesh& source = preview.meshes[part.mesh];
        const std::size_t vertices = source.positions.size() / 3;
        const std::size_t first = std::min<std::size_t>(part.firstIndex, source.indices.size());
        const std::size_t end = std::min(first + part.indexCount, source.indices.size());
        // A part whose indices leave its mesh is left out whole, keeping the triangles aligned.
        if (std::any_of(source.indices.begin() + first, source.indices.begin() + end,
                        [vertices](std::uint32_t v) { return v >= vertices; }))
            continue;
        auto [it, met] = studioMesh.try_emplace(part.mesh, studio.scene.meshes.size());
        if (met) studio.scene.meshes.push_back(std::move(reserved[part.mesh]));
        scene::Mesh& target = studio.scene.meshes[it->second];
        ++partNumber;
        if (madeBy.size() < vertices) madeBy.resize(vertices, 0), copyOf.resize(vertices, 0);
        const auto base = static_cast<std::uint32_t>(target.positions.size() / 3);
        // Without a branch on whether a vertex is new (which no predictor guesses): every index
        // writes its vertex as a candidate copy and keeps it only when new.
        if (freshRoom < end - first) fresh.reset(new std::uint32_t[end - first]), freshRoom = end - first;
        const std::size_t at = target.indices.size();
        target.indices.resize(at + (end - first));
        std::uint32_t* mapped = target.indices.data() + at;
        std::size_t made = 0;
        for (std::size_t i = first; i < end; ++i) {
            const std::uint32_t v = source.indices[i];
            const bool isNew = madeBy[v] != partNumber;
            madeBy[v] = partNumber;
            fresh[made] = v;
            const std::uint32_t copy = isNew ? base + static_cast<std::uint32_t>(made) : copyOf[v];
            copyOf[v] = copy;
            *mapped++ = copy;
            made += isNew ? 1 : 0;
        }
        copyVertices(source, {fresh.get(), made}, target);
        const std::size_t corners = (end - first) / 3 * 3;
        wholeTriangles = wholeTriangles && corners == end - first;
        const float* xyz = source.positions.data();
        const std::uint32_t* named = source.indices.data() + first;
        appendMade(studio.points, corners, [xyz, named](std::size_t k) {
            const float* p = xyz + 3 * std::size_t{named[k]};
            return std::array<float, 3>{p[0], p[1], p[2]};
        });
    }
    for (scene::Mesh& mesh : studio.scene.meshes) {
        const std::size_t n = mesh.positions.size() / 3;
        if (mesh.normals.size() != 3 * n) mesh.normals.clear();
        if (mesh.uvs.size() != 2 * n) mesh.uvs.clear();
        if (mesh.tangents.size() != 4 * n) mesh.tangents.clear();
    }
    return wholeTriangles;
}

void addBackingQuad(scene::Scene& scene, const std::array<scene::Float3, 4>& corners, scene::Float3 normal)
{
    scene::Mesh& mesh = scene.meshes.emplace_back();
    mesh.name = "studio-backing";
    mesh.material = static_cast<int>(scene.materials.size()) - 1;
    for (const scene::Float3& c : corners) {
        mesh.positions.insert(mesh.positions.end(), c.begin(), c.end());
        mesh.normals.insert(mesh.normals.end(), normal.begin(), normal.end());
    }
    mesh.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    mesh.indices = {0, 2, 1, 0, 3, 2};
}

void addStudioBacking(scene::Scene& scene, StudioBackdrop flags, geom::Vec3 lo)
{
    scene::Material& backing = scene.materials.emplace_back();
    backing.name = "studio-backing";
    const float grey = scene::linearToSrgb(0.6F);
    backing.color = {grey, grey, grey, 1.0F};
    backing.roughness = 0.95F;
    backing.firstHitMask = true;
    const float y = static_cast<float>(lo.y) - kBackingGap;
    const float z = static_cast<float>(lo.z) - kBackingGap;
    const float h = kBackingHalf;
    if (flags.floor) {
        const float z0 = flags.wall ? z : -h;
        addBackingQuad(scene, {{{-h, y, z0}, {h, y, z0}, {h, y, h}, {-h, y, h}}}, {0, 1, 0});
    }
    if (flags.wall) {
        const float y0 = flags.floor ? y : -h;
        addBackingQuad(scene, {{{-h, y0, z}, {-h, h, z}, {h, h, z}, {h, y0, z}}}, {0, 0, 1});
    }
}

void setStudioEnvironment(scene::Environment& env)
{
    env = scene::Environment{};
    env.sun = false;
    env.sky = false;
    env.hdri = "qor:studio.hdr";
    env.hdriRotation = 0;
    env.hdriIntensity = 1;
    env.skyIntensity = 1;
    env.autoExposure = false;
    env.ev = 0;
    env.exposureComp = 0;
}

}  // namespace

std::span<const float> pointFloats(const std::vector<std::array<float, 3>>& points)
{
    static_assert(sizeof(std::array<float, 3>) == 3 * sizeof(float), "points lie as x, y, z floats one after another");
    return points.empty() ? std::span<const float>() : std::span<const float>(points.front().data(), 3 * points.size());
}

std::array<geom::Vec3, 2> pointBounds(const std::vector<std::array<float, 3>>& points)
{
    return pointBounds(std::vector<std::span<const float>>{pointFloats(points)});
}

std::array<geom::Vec3, 2> pointBounds(const std::vector<std::span<const float>>& corners)
{
    // In single precision: widening is exact and keeps the order, and ±1e9 are floats too, so the
    // extremes come out as the double comparison would find them.
    float x0 = 1e9F, y0 = 1e9F, z0 = 1e9F, x1 = -1e9F, y1 = -1e9F, z1 = -1e9F;
    for (const std::span<const float> list : corners)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const float* p = list.data() + i;
            x0 = std::min(x0, p[0]), y0 = std::min(y0, p[1]), z0 = std::min(z0, p[2]);
            x1 = std::max(x1, p[0]), y1 = std::max(y1, p[1]), z1 = std::max(z1, p[2]);
        }
    return {geom::Vec3{x0, y0, z0}, geom::Vec3{x1, y1, z1}};
}

StudioBackdrop studioBackdrop(const model::Asset& asset)
{
    const std::string& kind = asset.kind;
    if (kind == "toilet" || kind == "bidet") return {true, true};
    if (kind == "bath" || kind == "shower_tray" || kind == "washer" || kind == "dryer" || kind == "stack_kit")
        return {false, true};
    if (kind == "mixer" && asset.size[2] >= 900 && asset.mountHeight <= 0) return {false, true};
    return {true, false};
}

AssetStudio assetStudio(const model::Asset& asset, const model::Catalog& catalog, const std::vector<std::string>& folders,
                        std::shared_ptr<scene::ModelCache> models)
{
    AssetStudio studio;
    if (asset.model.empty() || !modelReadable(asset.model, folders)) return studio;
    // The preview scene is read once for its parts and dropped: its meshes need no content hash.
    const bool copiesAreCorners =
        copyPreviewParts(assetPreviewScene(asset, catalog, folders, std::move(models), false), studio);
    if (studio.points.empty()) return studio;
    // The box and the framing depend only on which corners there are: the copied vertices hold
    // each once, where the points repeat each shared corner (about six times on a closed mesh).
    std::vector<std::span<const float>> corners;
    if (copiesAreCorners)
        for (const scene::Mesh& mesh : studio.scene.meshes) corners.emplace_back(mesh.positions);
    else
        corners.push_back(pointFloats(studio.points));
    const auto [lo, hi] = pointBounds(corners);
    const StudioBackdrop flags = studioBackdrop(asset);
    studio.wall = flags.wall;
    studio.floor = flags.floor;
    // Framed before the backing meshes join the scene, while the lists still view the copies.
    studio.fitCamera(lo, hi, corners);
    addStudioBacking(studio.scene, flags, lo);
    addStudioBacking(studio.backdrop, flags, lo);
    setStudioEnvironment(studio.scene.environment);
    setStudioEnvironment(studio.backdrop.environment);
    return studio;
}

}  // namespace qor::desktop
