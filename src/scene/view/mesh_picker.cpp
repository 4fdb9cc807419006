// Ray casting over a scene's meshes: boxes of whole meshes and of runs of their triangles are tested
// against the nearest hit so far before the triangles themselves (Möller–Trumbore).
#include "scene/view/mesh_picker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/view/cutaway.h"

namespace qor::scene {
namespace {

// Triangles per run box; runs follow the index order, in which the builder emits nearby faces.
constexpr std::size_t kRunTriangles = 32;
// Run boxes are widened by this much (metres) so that rounding never drops a hit on their faces.
constexpr double kRunMargin = 1e-6;

using Point = std::array<double, 3>;

Point vertexAt(const std::vector<float>& positions, std::uint32_t vertex)
{
    const std::size_t at = 3 * static_cast<std::size_t>(vertex);
    return {positions[at], positions[at + 1], positions[at + 2]};
}

Point sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Whether the ray passes through the box at a parameter within [0, far] (slab test per axis).
bool hitsBox(const PickBox& box, const Ray& ray, double far)
{
    double lo = 0.0;
    double hi = far;
    for (std::size_t a = 0; a < 3; ++a) {
        const double o = ray.origin[a];
        const double d = ray.direction[a];
        if (std::abs(d) < 1e-15) {
            if (o < box.min[a] || o > box.max[a]) return false;
            continue;
        }
        double t0 = (box.min[a] - o) / d;
        double t1 = (box.max[a] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    return true;
}

// The boxes of the mesh's runs of kRunTriangles triangles.
std::vector<PickBox> runBoxes(const Mesh& mesh)
{
    std::vector<PickBox> boxes;
    const std::size_t triangles = mesh.indices.size() / 3;
    boxes.reserve((triangles + kRunTriangles - 1) / kRunTriangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        if (t % kRunTriangles == 0) boxes.emplace_back();
        for (std::size_t k = 0; k < 3; ++k) {
            const Point p = vertexAt(mesh.positions, mesh.indices[3 * t + k]);
            boxes.back().expand(p[0], p[1], p[2]);
        }
    }
    for (PickBox& box : boxes)
        for (std::size_t a = 0; a < 3; ++a) {
            box.min[a] -= kRunMargin;
            box.max[a] += kRunMargin;
        }
    return boxes;
}

MeshPicker::Entry makeEntry(const Mesh& mesh, const Material* material)
{
    MeshPicker::Entry entry;
    entry.positions = &mesh.positions;
    entry.indices = &mesh.indices;
    for (std::size_t at = 0; at + 2 < mesh.positions.size(); at += 3)
        entry.box.expand(mesh.positions[at], mesh.positions[at + 1], mesh.positions[at + 2]);
    entry.oriented = material && material->doubleSided ? false : mesh.isConsistent();
    entry.wallShell = material && material->wallShell && detail::hasShellUvs(mesh);
    if (entry.wallShell) entry.shellNormals = &mesh.uvs;
    entry.overhead = material && material->overhead;
    entry.chunks = runBoxes(mesh);
    return entry;
}

// A ray's crossing of one triangle (Möller–Trumbore).
struct TriangleHit {
    bool hit = false;
    bool backFacing = false;
    double distance = 0.0;
    Point p0{};
    Point e1{};
    Point e2{};
};

TriangleHit intersect(const MeshPicker::Entry& entry, const Ray& ray, std::size_t at)
{
    TriangleHit out;
    const std::vector<std::uint32_t>& indices = *entry.indices;
    const Point& d = ray.direction;
    out.p0 = vertexAt(*entry.positions, indices[at]);
    out.e1 = sub(vertexAt(*entry.positions, indices[at + 1]), out.p0);
    out.e2 = sub(vertexAt(*entry.positions, indices[at + 2]), out.p0);
    const Point pv = cross(d, out.e2);
    const double det = dot(out.e1, pv);
    if (std::abs(det) < 1e-14) return out;
    // The barycentric tests on u·det and v·det, so that missed triangles cost no division.
    const Point tv = sub(ray.origin, out.p0);
    const double u = dot(tv, pv);
    if (det > 0.0 ? (u < 0.0 || u > det) : (u > 0.0 || u < det)) return out;
    const Point qv = cross(tv, out.e1);
    const double v = dot(d, qv);
    if (det > 0.0 ? (v < 0.0 || u + v > det) : (v > 0.0 || u + v < det)) return out;
    out.distance = dot(out.e2, qv) / det;
    out.hit = out.distance > 1e-7;
    out.backFacing = det < 0.0;
    return out;
}

// Fills the hit record: the point and the unit face normal turned towards the ray's origin.
void record(RayHit& hit, const TriangleHit& found, const Ray& ray, int mesh, std::size_t triangle)
{
    hit.mesh = mesh;
    hit.triangle = triangle;
    hit.distance = found.distance;
    Point n = cross(found.e1, found.e2);
    const double length = std::sqrt(dot(n, n));
    if (length > 0.0) n = {n[0] / length, n[1] / length, n[2] / length};
    if (dot(n, ray.direction) > 0.0) n = {-n[0], -n[1], -n[2]};
    hit.normal = n;
    for (std::size_t a = 0; a < 3; ++a) hit.point[a] = ray.origin[a] + found.distance * ray.direction[a];
}

// Whether the cutaway hides the entry's triangle at index position `at` from the ray's origin.
bool cutAway(const MeshPicker::Entry& entry, const Ray& ray, std::size_t at, const Point& p0)
{
    const Point& o = ray.origin;
    if (entry.wallShell) {
        const std::size_t v = 2 * static_cast<std::size_t>((*entry.indices)[at]);
        const double nx = (*entry.shellNormals)[v];
        const double nz = (*entry.shellNormals)[v + 1];
        if (nx * (o[0] - p0[0]) + nz * (o[2] - p0[2]) > 0.0) return true;
    }
    const std::int32_t cut = entry.cutOf.empty() ? -1 : entry.cutOf[at / 3];
    if (cut < 0) return false;
    const CutRange& range = entry.cuts[static_cast<std::size_t>(cut)];
    return range.dirX * o[0] + range.dirZ * o[2] > range.offset || (range.above > 0.0F && o[1] > range.above);
}

// For every triangle the first of the entry's cut ranges whose span holds its first index position.
void indexCuts(MeshPicker::Entry& entry)
{
    if (entry.cuts.empty()) return;
    const std::int64_t triangles = static_cast<std::int64_t>(entry.indices->size() / 3);
    entry.cutOf.assign(static_cast<std::size_t>(triangles), -1);
    // Later ranges first, so that the first holding a triangle is written last.
    for (std::size_t c = entry.cuts.size(); c-- > 0;) {
        const std::int64_t first = entry.cuts[c].firstIndex;
        const std::int64_t end = first + entry.cuts[c].indexCount;
        for (std::int64_t t = std::max<std::int64_t>(0, (first + 2) / 3); t < triangles && 3 * t < end; ++t)
            entry.cutOf[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(c);
    }
}

}  // namespace

void PickBox::expand(double x, double y, double z)
{
    const Point p{x, y, z};
    for (std::size_t a = 0; a < 3; ++a) {
        min[a] = std::min(min[a], p[a]);
        max[a] = std::max(max[a], p[a]);
    }
}

void MeshPicker::setScene(const std::shared_ptr<const Scene>& scene)
{
    entries.clear();
    bounds = PickBox{};
    meshes = scene ? std::shared_ptr<const std::vector<Mesh>>(scene, &scene->meshes) : nullptr;
    if (!scene) return;
    for (const Mesh& mesh : *meshes) {
        entries.push_back(makeEntry(mesh, detail::materialOf(*scene, mesh)));
        const PickBox& box = entries.back().box;
        if (!box.empty()) {
            bounds.expand(box.min[0], box.min[1], box.min[2]);
            bounds.expand(box.max[0], box.max[1], box.max[2]);
        }
    }
    for (const CutRange& range : scene->cutRanges)
        if (range.mesh >= 0 && static_cast<std::size_t>(range.mesh) < entries.size())
            entries[static_cast<std::size_t>(range.mesh)].cuts.push_back(range);
    for (Entry& entry : entries) indexCuts(entry);
}

void MeshPicker::setScene(const Scene& scene)
{
    // A scene holding only what the entries read: a copy of the meshes, the materials and the ranges.
    auto copy = std::make_shared<Scene>();
    copy->meshes = scene.meshes;
    copy->materials = scene.materials;
    copy->cutRanges = scene.cutRanges;
    setScene(std::shared_ptr<const Scene>(std::move(copy)));
}

RayHit MeshPicker::raycastMeshes(const Ray& ray, bool cullBackFaces, bool cutaway) const
{
    RayHit hit;
    double best = std::numeric_limits<double>::max();
    for (std::size_t m = 0; m < entries.size(); ++m) {
        const Entry& entry = entries[m];
        if (entry.box.empty() || entry.indices->size() < 3 || !hitsBox(entry.box, ray, best)) continue;
        if (entry.overhead && ray.direction[1] < 0.0) continue;  // ceilings are seen through from above
        const std::size_t triangles = entry.indices->size() / 3;
        for (std::size_t c = 0; c < entry.chunks.size(); ++c) {
            if (!hitsBox(entry.chunks[c], ray, best)) continue;
            const std::size_t end = std::min(triangles, (c + 1) * kRunTriangles);
            for (std::size_t t = c * kRunTriangles; t < end; ++t) {
                const TriangleHit found = intersect(entry, ray, 3 * t);
                if (!found.hit || found.distance >= best) continue;
                if (found.backFacing && cullBackFaces && entry.oriented) continue;
                if (cutaway && cutAway(entry, ray, 3 * t, found.p0)) continue;
                best = found.distance;
                record(hit, found, ray, static_cast<int>(m), t);
            }
        }
    }
    return hit;
}

}  // namespace qor::scene
