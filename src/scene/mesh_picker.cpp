// Ray casting over a scene's meshes: boxes of whole meshes and of runs of their triangles are tested
// against the nearest hit so far before the triangles themselves (Möller–Trumbore).
#include "scene/mesh_picker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/cutaway.h"

namespace qor::scene {
namespace {

// Triangles per run box; runs follow the index order, in which the builder emits nearby faces.
constexpr std::size_t kRunTriangles = 32;
// Run boxes are widened by this much (metres) so that rounding never drops a hit on their faces.
constexpr double kRunMargin = 1e-6;

using Point = std::array<double, 3>;

// Positions are packed three floats to a vertex; they are widened to double so that the
// intersection arithmetic runs in double precision.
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
    // Starting at 0 rejects boxes wholly behind the origin and accepts an origin inside the box.
    double lo = 0.0;
    double hi = far;
    for (std::size_t a = 0; a < 3; ++a) {
        const double o = ray.origin[a];
        const double d = ray.direction[a];
        // A ray almost parallel to the slab would divide by nearly zero, so it passes only if its
        // origin already lies between the two planes.
        if (std::abs(d) < 1e-15) {
            if (o < box.min[a] || o > box.max[a]) return false;
            continue;
        }
        double t0 = (box.min[a] - o) / d;
        double t1 = (box.max[a] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        // The three axis intervals are intersected. With far = 5, an x interval of 2 to 4 and a y
        // interval of 6 to 7 give lo = 6 and hi = 4, a miss. Equal ends still count, which a box
        // of no thickness needs.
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
    // Rounded up, so 70 triangles take three boxes. Box c covers the triangles from c *
    // kRunTriangles on, and raycastMeshes relies on that numbering.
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

// The entry keeps pointers into the mesh rather than copies, so the mesh must outlive it and its
// vectors must not be replaced meanwhile.
MeshPicker::Entry makeEntry(const Mesh& mesh, const Material* material)
{
    MeshPicker::Entry entry;
    entry.positions = &mesh.positions;
    entry.indices = &mesh.indices;
    for (std::size_t at = 0; at + 2 < mesh.positions.size(); at += 3)
        entry.box.expand(mesh.positions[at], mesh.positions[at + 1], mesh.positions[at + 2]);
    // Back faces can be culled only where winding tells the sides apart: a double-sided material
    // rules that out, otherwise the mesh's own consistency decides.
    entry.oriented = material && material->doubleSided ? false : mesh.isConsistent();
    // The sizes match when there are two uv floats for every three position floats, as with 4
    // vertices: 8 * 3 = 12 * 2. cutAway then reads each pair as the x and z of the wall's normal,
    // so a mesh without full uvs must not count as a shell.
    entry.wallShell = material && material->wallShell && mesh.uvs.size() * 3 == mesh.positions.size() * 2;
    if (entry.wallShell) entry.shellNormals = &mesh.uvs;
    entry.overhead = material && material->overhead;
    entry.chunks = runBoxes(mesh);
    return entry;
}

// Whether the cutaway hides the entry's triangle at index position `at` from the ray's origin.
bool cutAway(const MeshPicker::Entry& entry, const Ray& ray, std::size_t at, const Point& p0)
{
    const Point& o = ray.origin;
    if (entry.wallShell) {
        const std::size_t v = 2 * static_cast<std::size_t>((*entry.indices)[at]);
        const double nx = (*entry.shellNormals)[v];
        const double nz = (*entry.shellNormals)[v + 1];
        // A wall triangle is hidden when the ray starts on the side its normal points to. With
        // normal (1, 0), p0 at x = 2 and the origin at x = 5, the product is 3 and the triangle is
        // skipped.
        if (nx * (o[0] - p0[0]) + nz * (o[2] - p0[2]) > 0.0) return true;
    }
    const auto position = static_cast<std::int64_t>(at);
    for (const CutRange& range : entry.cuts) {
        // The first range holding the index decides alone; later ranges are not consulted. The sum
        // is taken in 64 bits so that it cannot overflow.
        if (position < range.firstIndex || position >= std::int64_t{range.firstIndex} + range.indexCount) continue;
        return range.dirX * o[0] + range.dirZ * o[2] > range.offset || (range.above > 0.0F && o[1] > range.above);
    }
    return false;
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
    // This pointer shares ownership of the whole scene while pointing at its meshes, which keeps
    // the entries' raw pointers valid for as long as the picker holds it.
    meshes = scene ? std::shared_ptr<const std::vector<Mesh>>(scene, &scene->meshes) : nullptr;
    if (!scene) return;
    for (const Mesh& mesh : *meshes) {
        const bool known = mesh.material >= 0 && static_cast<std::size_t>(mesh.material) < scene->materials.size();
        // Even an empty mesh gets an entry, because cut ranges and hit.mesh use the mesh's
        // position in the scene as the entry index. A material number out of range is treated as
        // no material.
        entries.push_back(makeEntry(mesh, known ? &scene->materials[static_cast<std::size_t>(mesh.material)] : nullptr));
        const PickBox& box = entries.back().box;
        if (!box.empty()) {
            bounds.expand(box.min[0], box.min[1], box.min[2]);
            bounds.expand(box.max[0], box.max[1], box.max[2]);
        }
    }
    // Ranges are handed out after all entries exist; one that names no mesh is dropped.
    for (const CutRange& range : scene->cutRanges)
        if (range.mesh >= 0 && static_cast<std::size_t>(range.mesh) < entries.size())
            entries[static_cast<std::size_t>(range.mesh)].cuts.push_back(range);
}

void MeshPicker::setScene(const Scene& scene)
{
    // A scene holding only what the entries read: a copy of the meshes, the materials and the ranges.
    auto copy = std::make_shared<Scene>();
    // The picker shares ownership of this copy, so the caller's scene may change or go away
    // afterwards without affecting picks.
    copy->meshes = scene.meshes;
    copy->materials = scene.materials;
    copy->cutRanges = scene.cutRanges;
    setScene(std::shared_ptr<const Scene>(std::move(copy)));
}

RayHit MeshPicker::raycastMeshes(const Ray& ray, bool cullBackFaces, bool cutaway) const
{
    RayHit hit;
    // The best hit so far is a ray parameter, equal to a length only for a unit direction. As it
    // shrinks, hitsBox discards more meshes and runs.
    double best = std::numeric_limits<double>::max();
    const Point& d = ray.direction;
    for (std::size_t m = 0; m < entries.size(); ++m) {
        const Entry& entry = entries[m];
        const std::vector<std::uint32_t>& indices = *entry.indices;
        if (entry.box.empty() || indices.size() < 3 || !hitsBox(entry.box, ray, best)) continue;
        if (entry.overhead && d[1] < 0.0) continue;  // ceilings are seen through from above
        const std::size_t triangles = indices.size() / 3;
        for (std::size_t c = 0; c < entry.chunks.size(); ++c) {
            if (!hitsBox(entry.chunks[c], ray, best)) continue;
            // The last run may be short: with 70 triangles, run 2 covers 64 to 69.
            const std::size_t end = std::min(triangles, (c + 1) * kRunTriangles);
            for (std::size_t t = c * kRunTriangles; t < end; ++t) {
                const std::size_t at = 3 * t;
                const Point p0 = vertexAt(*entry.positions, indices[at]);
                const Point e1 = sub(vertexAt(*entry.positions, indices[at + 1]), p0);
                const Point e2 = sub(vertexAt(*entry.positions, indices[at + 2]), p0);
                const Point pv = cross(d, e2);
                const double det = dot(e1, pv);
                // A determinant near zero means the ray runs along the triangle's plane or the
                // triangle has no area; dividing by it would give meaningless coordinates.
                if (std::abs(det) < 1e-14) continue;
                const Point tv = sub(ray.origin, p0);
                const double u = dot(tv, pv) / det;
                if (u < 0.0 || u > 1.0) continue;
                const Point qv = cross(tv, e1);
                const double v = dot(d, qv) / det;
                if (v < 0.0 || u + v > 1.0) continue;
                const double distance = dot(e2, qv) / det;
                // Hits behind or practically at the origin are refused, and of two equally distant
                // triangles the first one tested stays.
                if (distance <= 1e-7 || distance >= best) continue;
                // det is the negated dot product of the ray direction and cross(e1, e2), so a
                // negative value means the triangle is met from behind.
                if (det < 0.0 && cullBackFaces && entry.oriented) continue;
                // Tested before best is updated, so a hidden triangle does not block what lies
                // behind it.
                if (cutaway && cutAway(entry, ray, at, p0)) continue;
                best = distance;
                hit.mesh = static_cast<int>(m);
                hit.triangle = t;
                hit.distance = distance;
                Point n = cross(e1, e2);
                const double length = std::sqrt(dot(n, n));
                if (length > 0.0) n = {n[0] / length, n[1] / length, n[2] / length};
                // The reported normal is turned against the ray, whichever side of the triangle
                // was hit.
                if (dot(n, d) > 0.0) n = {-n[0], -n[1], -n[2]};
                hit.normal = n;
                for (std::size_t a = 0; a < 3; ++a) hit.point[a] = ray.origin[a] + distance * d[a];
            }
        }
    }
    return hit;
}

}  // namespace qor::scene
