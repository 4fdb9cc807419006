// The outer planes of the wall shell and the search for the plane a triangle stands against.
#include <cmath>

#include "scene/view/cutaway.h"

namespace qor::scene {
namespace {

// Planes within this distance (metres) behind a triangle count; the tolerance lets faces lying a
// little in front of their wall count too.
constexpr float kPlaneBehindLimit = 0.55F;
// The same slack is allowed at the ends of a plane's extent and at its top and bottom.
constexpr float kPlaneTolerance = 0.05F;

// The plane of a shell triangle facing (u, v) at this offset, appended when new.
WallPlane& planeFor(std::vector<WallPlane>& planes, float u, float v, float offset)
{
    // The first match wins and keeps the direction and offset of the triangle that created it:
    // with a plane at 3.000, an offset of 3.001 joins it and 3.003 starts a new one.
    for (WallPlane& plane : planes)
        if (std::abs(plane.normalX - u) < 0.001F && std::abs(plane.normalZ - v) < 0.001F &&
            std::abs(plane.offset - offset) < 0.002F)
            return plane;
    // The reference points into the vector, so it holds only until the next plane is appended; the
    // caller widens the plane at once.
    WallPlane& plane = planes.emplace_back();
    plane.normalX = u;
    plane.normalZ = v;
    plane.offset = offset;
    return plane;
}

// Grows the plane's extents by the triangle's three vertices.
void widen(WallPlane& plane, const Mesh& mesh, std::size_t at)
{
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t p = 3 * static_cast<std::size_t>(mesh.indices[at + k]);
        // Signed position along the wall, at right angles to the normal: for normal (1, 0) it is
        // z, for (0, 1) it is -x. The plane searches must use the same formula, as they compare
        // against these extents.
        const float along = plane.normalX * mesh.positions[p + 2] - plane.normalZ * mesh.positions[p];
        plane.minAlong = std::min(plane.minAlong, along);
        plane.maxAlong = std::max(plane.maxAlong, along);
        plane.minY = std::min(plane.minY, mesh.positions[p + 1]);
        plane.maxY = std::max(plane.maxY, mesh.positions[p + 1]);
    }
}

}  // namespace

namespace detail {

// The pointer goes into the scene's own list, so it lasts only while that list is unchanged; null
// means the mesh has no valid material.
const Material* materialOf(const Scene& scene, const Mesh& mesh)
{
    if (mesh.material < 0 || static_cast<std::size_t>(mesh.material) >= scene.materials.size()) return nullptr;
    return &scene.materials[static_cast<std::size_t>(mesh.material)];
}

// Two values for every three position floats, so 4 vertices need 8 for their 12. A vertex with a
// complete position can then be looked up in uvs without a further check.
bool hasShellUvs(const Mesh& mesh) { return mesh.uvs.size() * 3 == mesh.positions.size() * 2; }

}  // namespace detail

// On failure the frame keeps its former content, so callers that reuse one across triangles must
// test the result.
bool triangleFrame(const Mesh& mesh, std::size_t at, TriangleFrame& frame)
{
    if (at + 2 >= mesh.indices.size()) return false;
    std::array<std::array<double, 3>, 3> p{};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t v = 3 * static_cast<std::size_t>(mesh.indices[at + k]);
        if (v + 2 >= mesh.positions.size()) return false;
        p[k] = {mesh.positions[v], mesh.positions[v + 1], mesh.positions[v + 2]};
    }
    const std::array<double, 3> e1{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const std::array<double, 3> e2{p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    // The cross product follows the winding order, and its length is twice the area: perpendicular
    // edges of 2 and 3 give length 6 and area 3.
    const std::array<double, 3> n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                  e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Collapsed triangles have no direction, and dividing by their length would spoil the normal.
    if (length < 1e-10) return false;
    for (std::size_t a = 0; a < 3; ++a) {
        frame.centre[a] = static_cast<float>((p[0][a] + p[1][a] + p[2][a]) / 3.0);
        frame.normal[a] = static_cast<float>(n[a] / length);
    }
    frame.area = static_cast<float>(length / 2.0);
    return true;
}

std::vector<WallPlane> collectWallPlanes(const Scene& scene)
{
    std::vector<WallPlane> planes;
    for (const Mesh& mesh : scene.meshes) {
        const Material* material = detail::materialOf(scene, mesh);
        if (!material || !material->wallShell || !detail::hasShellUvs(mesh)) continue;
        TriangleFrame frame;
        for (std::size_t at = 0; at + 2 < mesh.indices.size(); at += 3) {
            if (!triangleFrame(mesh, at, frame)) continue;
            // On shell meshes the uvs hold the outward direction as x and z; the first vertex
            // speaks for the whole triangle.
            const std::size_t first = static_cast<std::size_t>(mesh.indices[at]);
            const float u = mesh.uvs[2 * first];
            const float v = mesh.uvs[2 * first + 1];
            // Only faces looking out along their own outward direction form an outer plane.
            if (u * u + v * v < 0.5F || u * frame.normal[0] + v * frame.normal[2] < 0.99F) continue;
            widen(planeFor(planes, u, v, u * frame.centre[0] + v * frame.centre[2]), mesh, at);
        }
    }
    return planes;
}

// Mode 0 takes planes the triangle faces away from, within about 45° of opposite, as a room's
// inner wall face does; mode 1 takes either side, and other modes ignore direction.
int findWallPlane(const std::vector<WallPlane>& planes, const TriangleFrame& frame, int mode)
{
    if (frame.normal[1] > 0.9F && frame.centre[1] < 0.03F) return -1;  // a floor face
    int found = -1;
    float best = kPlaneBehindLimit;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const WallPlane& plane = planes[i];
        // Positive on the inner side: with normal (1, 0) and offset 5, a centre at x = 4.7 is 0.3
        // behind, while 4.4 is out of reach.
        const float behind = plane.offset - (plane.normalX * frame.centre[0] + plane.normalZ * frame.centre[2]);
        const float along = plane.normalX * frame.centre[2] - plane.normalZ * frame.centre[0];
        if (behind < -kPlaneTolerance || behind > best) continue;
        if (along < plane.minAlong - kPlaneTolerance || along > plane.maxAlong + kPlaneTolerance) continue;
        if (frame.centre[1] < plane.minY - kPlaneTolerance || frame.centre[1] > plane.maxY + kPlaneTolerance) continue;
        const float facing = plane.normalX * frame.normal[0] + plane.normalZ * frame.normal[2];
        if (mode == 0 && facing > -0.7F) continue;
        if (mode == 1 && std::abs(facing) < 0.7F) continue;
        // Set only once every test has passed, so that a rejected plane never shortens the reach;
        // at equal distance the later plane wins.
        best = behind;
        found = static_cast<int>(i);
    }
    return found;
}

bool isOpeningPartMesh(const Scene& scene, int mesh)
{
    if (mesh < 0 || static_cast<std::size_t>(mesh) >= scene.meshes.size()) return false;
    const Material* material = detail::materialOf(scene, scene.meshes[static_cast<std::size_t>(mesh)]);
    // Reindexing drops the ranges of meshes with such a material and builds them anew from the
    // opening parts.
    return material && material->drawLast;
}

}  // namespace qor::scene
