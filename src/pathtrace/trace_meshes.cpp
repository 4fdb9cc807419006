// The triangles of the trace scene: every usable mesh triangle with its shading data, split until
// no edge is longer than 0.35 m, and the hierarchy over them.

#include <algorithm>
#include <cmath>

#include "pathtrace/trace_prepare.h"
#include "scene/build/scene.h"

namespace qor::pathtrace {
namespace {

// Flattens the scene's meshes into one triangle list with matching shading data and builds the
// hierarchy over it. convertMeshes passes each usable mesh to addMesh, which drops broken
// triangles and hands the others to splitTriangle; that halves them until they are small enough
// and appends the pieces. The positions and the attributes go into two separate lists that are
// tied only by their order, so both must grow together.
constexpr float kMaxEdge = 0.35F;
// Bounds the work to 2^12 = 4096 pieces per mesh triangle. A piece still too long at this depth is
// stored as it is.
constexpr int kMaxDepth = 12;

// Read access to one mesh, with flags for the optional arrays it really has. It holds a reference,
// so the mesh must outlive it, and indices are not checked here: addMesh compares them with the
// vertex count first.
struct MeshView {
    const scene::Mesh& mesh;
    std::size_t vertices;
    bool normals;
    bool uvs;
    bool tangents;

    V3 at(const std::vector<float>& v, std::uint32_t i) const { return {v[3 * i], v[3 * i + 1], v[3 * i + 2]}; }

    TraceVertex vertex(std::uint32_t i, V3 ng) const
    {
        TraceVertex t;
        t.p = at(mesh.positions, i);
        const V3 n = normals ? at(mesh.normals, i) : V3{};
        // A missing normal, or one shorter than about 0.71, gives way to the face normal.
        t.n = normals && dot(n, n) > 0.5F ? n / length(n) : ng;
        if (uvs) {
            t.uv[0] = mesh.uvs[2 * i];
            t.uv[1] = mesh.uvs[2 * i + 1];
        }
        if (tangents) {
            t.tangent = {mesh.tangents[4 * i], mesh.tangents[4 * i + 1], mesh.tangents[4 * i + 2]};
            t.sign = mesh.tangents[4 * i + 3];
        }
        return t;
    }
};

// Besides a valid material and at least one triangle, this asks that the material belongs to no
// light, so lamp surfaces never become triangles.
bool usable(const scene::Scene& scene, const scene::Mesh& mesh)
{
    if (mesh.material < 0 || static_cast<std::size_t>(mesh.material) >= scene.materials.size()) return false;
    return scene.materials[static_cast<std::size_t>(mesh.material)].light < 0 && mesh.indices.size() >= 3;
}

void addMesh(const scene::Mesh& mesh, TraceScene& out, Box& box)
{
    const std::size_t v = mesh.positions.size() / 3;
    // An optional array counts only if its length fits the vertex count exactly; otherwise the
    // mesh is treated as having none.
    const MeshView view{mesh, v, mesh.normals.size() == 3 * v, mesh.uvs.size() == 2 * v, mesh.tangents.size() == 4 * v};
    for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        const std::uint32_t i0 = mesh.indices[k], i1 = mesh.indices[k + 1], i2 = mesh.indices[k + 2];
        if (i0 >= v || i1 >= v || i2 >= v) continue;
        const V3 p0 = view.at(mesh.positions, i0), p1 = view.at(mesh.positions, i1), p2 = view.at(mesh.positions, i2);
        const V3 c = cross(p1 - p0, p2 - p0);
        // The cross product's length is twice the area. Slivers below 1e-10 are skipped, as the
        // next line divides by that length.
        if (dot(c, c) < 1e-20F) continue;
        const V3 ng = c / length(c);
        float density = 0.0F;
        if (view.uvs) {
            const float du1 = mesh.uvs[2 * i1] - mesh.uvs[2 * i0], dv1 = mesh.uvs[2 * i1 + 1] - mesh.uvs[2 * i0 + 1];
            const float du2 = mesh.uvs[2 * i2] - mesh.uvs[2 * i0], dv2 = mesh.uvs[2 * i2 + 1] - mesh.uvs[2 * i0 + 1];
            const float d = std::fabs(du1 * dv2 - dv1 * du2);
            // Texture units per metre. Both areas are doubled, so the factor cancels: d = 1 over a
            // length of 4 gives 0.5. Splitting does not change the ratio, so one value serves all
            // the pieces.
            if (d > 0.0F) density = std::sqrt(d / length(c));
        }
        splitTriangle(view.vertex(i0, ng), view.vertex(i1, ng), view.vertex(i2, ng), ng, mesh.material, density, out, 0);
        // The original corners are enough, since split points lie between them.
        box.grow(p0);
        box.grow(p1);
        box.grow(p2);
    }
}

}  // namespace

// Swapping a and b gives the same position, so two triangles sharing an edge get the same split
// point on it.
TraceVertex midVertex(const TraceVertex& a, const TraceVertex& b)
{
    TraceVertex m;
    m.p = (a.p + b.p) * 0.5F;
    m.uv[0] = 0.5F * (a.uv[0] + b.uv[0]);
    m.uv[1] = 0.5F * (a.uv[1] + b.uv[1]);
    m.n = safeNormalize(a.n + b.n);
    if (a.sign != 0.0F) m.tangent = safeNormalize(a.tangent + b.tangent);
    m.sign = a.sign;
    return m;
}

// Cuts the longest edge at its middle and recurses into both halves, keeping the winding. Sides
// 0.3, 0.4 and 0.5 split at the 0.5 into (0.25, 0.25, 0.3), which is stored, and (0.25, 0.25,
// 0.4), which is cut once more: three pieces in all.
void splitTriangle(const TraceVertex& a, const TraceVertex& b, const TraceVertex& c, V3 ng, int material,
                   float density, TraceScene& out, int depth)
{
    const float ab = length(a.p - b.p), bc = length(b.p - c.p), ca = length(c.p - a.p);
    if (std::max(ab, std::max(bc, ca)) > kMaxEdge && depth < kMaxDepth) {
        if (ab >= bc && ab >= ca) {
            const TraceVertex m = midVertex(a, b);
            splitTriangle(a, m, c, ng, material, density, out, depth + 1);
            splitTriangle(m, b, c, ng, material, density, out, depth + 1);
        } else if (bc >= ca) {
            const TraceVertex m = midVertex(b, c);
            splitTriangle(a, b, m, ng, material, density, out, depth + 1);
            splitTriangle(a, m, c, ng, material, density, out, depth + 1);
        } else {
            const TraceVertex m = midVertex(c, a);
            splitTriangle(a, b, m, ng, material, density, out, depth + 1);
            splitTriangle(m, b, c, ng, material, density, out, depth + 1);
        }
        return;
    }
    TriAttr t;
    t.normal0 = a.n;
    t.normal1 = b.n;
    t.normal2 = c.n;
    std::copy(a.uv, a.uv + 2, t.uv0);
    std::copy(b.uv, b.uv + 2, t.uv1);
    std::copy(c.uv, c.uv + 2, t.uv2);
    t.geoNormal = ng;
    t.material = material;
    t.tangent0 = a.tangent;
    t.tangent1 = b.tangent;
    t.tangent2 = c.tangent;
    t.sign0 = a.sign;
    t.sign1 = b.sign;
    t.sign2 = c.sign;
    t.uvDensity = density;
    out.triAttr.push_back(t);
    // Stored as one corner and two edge vectors, not as three points.
    out.bvh.tris.push_back({a.p, b.p - a.p, c.p - a.p});
}

// Starts by emptying both lists, so it can be called again on the same scene. It has to run before
// addStudioLights and lightSections, which read the radius and the triangle materials set here.
void convertMeshes(const scene::Scene& scene, TraceScene& out)
{
    out.triAttr.clear();
    out.bvh.tris.clear();
    Box box;
    for (const scene::Mesh& mesh : scene.meshes)
        if (usable(scene, mesh)) addMesh(mesh, out, box);
    // The split triangles wait in the hierarchy's own list until the build takes them over.
    std::vector<TriGeo> tris = std::move(out.bvh.tris);
    out.bvh.build(tris);
    // Half the diagonal of the bounding box: 6 by 8 by 0 m gives 5. With no triangles the box was
    // never grown, so a fixed 10 stands in.
    out.sceneRadius = tris.empty() ? 10.0F : 0.5F * length(box.hi - box.lo);
}

}  // namespace qor::pathtrace
