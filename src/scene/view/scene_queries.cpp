// Which part a picked triangle belongs to, triangle counts, winding checks and cut attributes.
#include "scene/view/scene_queries.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qor::scene {
namespace {

// Parts cover half-open ranges of index positions, so triangle 12 is looked up at position 36. The
// first matching part in list order wins, and null means none holds the triangle. The result
// points into the list and is valid only as long as the list is unchanged.
template <typename Part>
const Part* findPart(const std::vector<Part>& list, int mesh, std::uint64_t triangle)
{
    const auto at = static_cast<std::int64_t>(3 * triangle);
    for (const Part& part : list)
        if (part.mesh == mesh && part.firstIndex <= at && at < std::int64_t{part.firstIndex} + part.indexCount)
            return &part;
    return nullptr;
}

// The vertex must lie within the list, as no bound is checked here.
std::array<double, 3> point(const std::vector<float>& list, std::uint32_t vertex)
{
    const std::size_t at = 3 * static_cast<std::size_t>(vertex);
    return {list[at], list[at + 1], list[at + 2]};
}

}  // namespace

// The point one `across` vector from the doorway's centre, on the side that outerSide names. Only
// when outerSide is 0 does the sun decide: with across (0, 0, 0.1) and a sun direction of (0, 0,
// 1) the product is positive, so the side is −1 and the point lies at z − 0.1.
Float3 doorwayFaceAwayFromSun(const Doorway& door, const Float3& sunDirection)
{
    const float towards = door.across[0] * sunDirection[0] + door.across[1] * sunDirection[1] +
                          door.across[2] * sunDirection[2];
    const float side = door.outerSide != 0.0F ? door.outerSide : towards > 0.0F ? -1.0F : 1.0F;
    return {door.center[0] + side * door.across[0], door.center[1] + side * door.across[1],
            door.center[2] + side * door.across[2]};
}

const ScenePart* Scene::partAt(std::vector<ScenePart> Scene::*list, int mesh, std::uint64_t triangle) const
{
    return findPart(this->*list, mesh, triangle);
}

const OpeningPart* Scene::partAt(std::vector<OpeningPart> Scene::*list, int mesh, std::uint64_t triangle) const
{
    return findPart(this->*list, mesh, triangle);
}

const HostPart* Scene::partAt(std::vector<HostPart> Scene::*list, int mesh, std::uint64_t triangle) const
{
    return findPart(this->*list, mesh, triangle);
}

std::uint64_t triangleCount(const Scene& scene)
{
    std::uint64_t count = 0;
    for (const Mesh& mesh : scene.meshes) count += mesh.indices.size() / 3;
    return count;
}

// Compares the normal that each triangle's winding gives with the stored normals of its corners,
// and accepts the mesh when at least 99 % of the usable triangles agree.
bool Mesh::isConsistent() const
{
    if (normals.size() != positions.size() || indices.size() < 3) return false;
    std::uint64_t counted = 0;
    std::uint64_t agreeing = 0;
    for (std::size_t at = 0; at + 2 < indices.size(); at += 3) {
        const auto p0 = point(positions, indices[at]);
        const auto p1 = point(positions, indices[at + 1]);
        const auto p2 = point(positions, indices[at + 2]);
        const std::array<double, 3> e1{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        const std::array<double, 3> e2{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        const std::array<double, 3> n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                      e1[0] * e2[1] - e1[1] * e2[0]};
        // The cross product's length is twice the area; a triangle this thin has no dependable
        // normal, so it counts neither for nor against the mesh.
        if (std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) < 1e-12) continue;
        ++counted;
        // Summing over the three corners lets the triangle's overall shading direction decide
        // rather than a single corner.
        double facing = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto vn = point(normals, indices[at + k]);
            facing += vn[0] * n[0] + vn[1] * n[1] + vn[2] * n[2];
        }
        if (facing > 0.0) ++agreeing;
    }
    // Whole numbers avoid rounding at the limit: 99 of 100 passes, but 98 of 99 fails (9800
    // against 9801). A mesh of nothing but degenerate triangles is not consistent.
    return counted > 0 && agreeing * 100 >= counted * 99;
}

std::vector<float> cutAttributes(const Scene& scene, int mesh)
{
    if (mesh < 0 || static_cast<std::size_t>(mesh) >= scene.meshes.size()) return {};
    const bool named = std::any_of(scene.cutRanges.begin(), scene.cutRanges.end(),
                                   [&](const CutRange& range) { return range.mesh == mesh; });
    // Checked before allocating, so an empty result means that the mesh has no cut at all, while
    // vertices outside every range of a cut mesh get four zeros.
    if (!named) return {};
    const Mesh& m = scene.meshes[static_cast<std::size_t>(mesh)];
    const std::size_t count = m.positions.size() / 3;
    std::vector<float> attributes(4 * count, 0.0F);
    for (const CutRange& range : scene.cutRanges) {
        if (range.mesh != mesh) continue;
        // The sum is formed in 64 bits and limited to the index list, so a range reaching past its
        // end is applied as far as indices exist.
        const std::int64_t end = std::min<std::int64_t>(std::int64_t{range.firstIndex} + range.indexCount,
                                                        static_cast<std::int64_t>(m.indices.size()));
        for (std::int64_t at = std::max(range.firstIndex, 0); at < end; ++at) {
            // Ranges address index positions but the attribute is stored per vertex, so a vertex
            // shared by two ranges takes the values of the later one.
            const std::size_t v = m.indices[static_cast<std::size_t>(at)];
            if (v >= count) continue;
            attributes[4 * v] = range.dirX;
            attributes[4 * v + 1] = range.dirZ;
            attributes[4 * v + 2] = range.offset;
            attributes[4 * v + 3] = range.above;
        }
    }
    return attributes;
}

}  // namespace qor::scene
