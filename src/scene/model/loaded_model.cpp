#include "scene/model/loaded_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geom/double_pair.h"

namespace qor::scene::detail {
namespace {

using Vec = std::array<double, 3>;

// The node matrix split for points and normals: M and the inverse transpose of its 3 × 3 part.
struct NodeTransform {
    std::array<double, 16> m{};
    std::array<double, 9> normal{};  ///< row-major
    double determinant = 0.0;
};

NodeTransform nodeTransform(const GltfDocument& doc, int node)
{
    NodeTransform t;
    t.m = nodeWorldTransform(doc, node);
    const auto a = [&](int row, int column) { return t.m[static_cast<std::size_t>(4 * column + row)]; };
    // Cofactors of the 3 × 3 part; divided by the determinant they are the inverse transpose.
    const double c[9] = {a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
                         a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0), a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2),
                         a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0), a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1),
                         a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
                         a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)};
    t.determinant = a(0, 0) * c[0] + a(0, 1) * c[1] + a(0, 2) * c[2];
    if (t.determinant != 0.0)
        for (std::size_t i = 0; i < 9; ++i) t.normal[i] = c[i] / t.determinant;
    return t;
}

// The attribute readers of one primitive: position always, normal and texture coordinates when given.
struct VertexReaders {
    AccessorReader position;
    std::optional<AccessorReader> normal, texcoord;

    VertexReaders(const GltfDocument& doc, const GltfPrimitive& p)
        : position(doc, doc.accessors[static_cast<std::size_t>(p.position)])
    {
        if (p.normal >= 0) normal.emplace(doc, doc.accessors[static_cast<std::size_t>(p.normal)]);
        if (p.texcoord >= 0) texcoord.emplace(doc, doc.accessors[static_cast<std::size_t>(p.texcoord)]);
    }
};

// The source normal of vertex i, (0, 1, 0) where the file gives none.
void sourceNormal(const VertexReaders& read, std::uint32_t i, float (&nrm)[3])
{
    nrm[0] = 0, nrm[1] = 1, nrm[2] = 0;
    if (read.normal) read.normal->floats(i, nrm, 3);
}

// The normal of vertex i under the node: the inverse transpose applied, unit length unless zero.
Vec transformedNormal(const VertexReaders& read, const NodeTransform& t, std::uint32_t i)
{
    float nrm[3];
    sourceNormal(read, i, nrm);
    Vec n;
    for (std::size_t r = 0; r < 3; ++r)
        n[r] = t.normal[3 * r] * nrm[0] + t.normal[3 * r + 1] * nrm[1] + t.normal[3 * r + 2] * nrm[2];
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len > 0.0)
        for (double& c : n) c /= len;
    return n;
}

// The normals of every source vertex under the node, unit length unless zero, two at a time by the
// same steps as makeVertex takes for one (each lane rounds as the scalar operation does).
std::vector<Vec> transformedNormals(const VertexReaders& read, const NodeTransform& t, std::size_t count)
{
    using geom::DoublePair;
    std::vector<Vec> out;
    out.reserve(count);
    float a[3], b[3];
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        sourceNormal(read, static_cast<std::uint32_t>(i), a);
        sourceNormal(read, static_cast<std::uint32_t>(i + 1), b);
        DoublePair n[3];
        for (std::size_t r = 0; r < 3; ++r)
            n[r] = t.normal[3 * r] * DoublePair{a[0], b[0]} + t.normal[3 * r + 1] * DoublePair{a[1], b[1]} +
                   t.normal[3 * r + 2] * DoublePair{a[2], b[2]};
        const DoublePair len = geom::sqrtPair(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const auto positive = len > 0.0;
        for (DoublePair& c : n) c = positive ? c / len : c;
        out.push_back({n[0][0], n[1][0], n[2][0]});
        out.push_back({n[0][1], n[1][1], n[2][1]});
    }
    if (count % 2) out.push_back(transformedNormal(read, t, static_cast<std::uint32_t>(count - 1)));
    return out;
}

// Reads one source vertex and moves it to scene axes: x, −z, y in millimetres; with its normal
// under the node taken from `normals` when they were made beforehand.
void makeVertex(const VertexReaders& read, const NodeTransform& t, std::uint32_t i, ModelVertex& v,
                const std::vector<Vec>& normals)
{
    float pos[3] = {0, 0, 0};
    float uv[2] = {0, 0};
    read.position.floats(i, pos, 3);
    if (read.texcoord) read.texcoord->floats(i, uv, 2);
    const auto& m = t.m;
    Vec w;
    for (std::size_t r = 0; r < 3; ++r) w[r] = m[r] * pos[0] + m[4 + r] * pos[1] + m[8 + r] * pos[2] + m[12 + r];
    const Vec n = normals.empty() ? transformedNormal(read, t, i) : normals[i];
    v.position = {1000.0 * w[0], -1000.0 * w[2], 1000.0 * w[1]};
    v.normal = {n[0], -n[2], n[1]};
    v.u = uv[0];
    v.v = uv[1];
}

// Whether an accessor reads from a buffer. One without a buffer view reads as zeros: as positions it
// makes only degenerate triangles, yet its count is whatever the file states.
bool hasData(const GltfDocument& doc, int accessor)
{
    return doc.accessors[static_cast<std::size_t>(accessor)].bufferView >= 0;
}

bool finite(const ModelVertex& v)
{
    return std::isfinite(v.position[0]) && std::isfinite(v.position[1]) && std::isfinite(v.position[2]);
}

// The triangles of one primitive; vertices shared per source index when the file gives normals.
void collectPrimitive(const GltfDocument& doc, const GltfPrimitive& p, const NodeTransform& t, ModelPrimitive& out,
                      ModelBox& box)
{
    const std::size_t positions = doc.accessors[static_cast<std::size_t>(p.position)].count;
    const GltfAccessor* indices = p.indices >= 0 ? &doc.accessors[static_cast<std::size_t>(p.indices)] : nullptr;
    const std::optional<AccessorReader> index = indices ? std::optional<AccessorReader>(std::in_place, doc, *indices)
                                                        : std::nullopt;
    const VertexReaders read(doc, p);
    const std::size_t count = indices ? indices->count : positions;
    const bool share = p.normal >= 0 && positions > 0;
    std::vector<std::int64_t> made(share ? positions : 0, -1);
    // Shared vertices are each made once, so their normals can all be made beforehand, in pairs;
    // only where the primitive names at least as many corners as the accessor holds, so that
    // primitives sharing one large accessor do not each make all its normals.
    const std::vector<Vec> normals =
        share && positions <= count ? transformedNormals(read, t, positions) : std::vector<Vec>();
    // Counts are bounded by the checked buffers, so reserving up front is safe.
    out.indices.reserve(count - count % 3);
    out.vertices.reserve(share ? positions : count - count % 3);
    // Only corners made in this triangle are read from `v`, so it lives outside the loop.
    ModelVertex v[3];
    for (std::size_t k = 0; 3 * k + 2 < count; ++k) {
        // Three scalars first: swapping two of them in an array costs a stalled wide load.
        const auto at = [&](std::size_t i) { return index ? index->index(i) : static_cast<std::uint32_t>(i); };
        const std::uint32_t a = at(3 * k), b = at(3 * k + 1), c = at(3 * k + 2);
        const bool turned = t.determinant < 0.0;
        const std::uint32_t corner[3] = {a, turned ? c : b, turned ? b : c};
        if (std::max({corner[0], corner[1], corner[2]}) >= positions) continue;
        // Only corners not made before are read; a NaN or infinite one (a broken or hostile file)
        // drops the triangle, as it would later meet integer conversions.
        bool usable = true;
        for (std::size_t j = 0; j < 3 && usable; ++j) {
            const bool fresh = !share || made[corner[j]] < 0;
            if (fresh) makeVertex(read, t, corner[j], v[j], normals);
            usable = !fresh || finite(v[j]);
        }
        if (!usable) continue;
        for (std::size_t j = 0; j < 3; ++j) {
            if (share && made[corner[j]] >= 0) {
                out.indices.push_back(static_cast<std::uint32_t>(made[corner[j]]));
                continue;
            }
            box.expand(v[j].position);
            if (share) made[corner[j]] = static_cast<std::int64_t>(out.vertices.size());
            out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
            out.vertices.push_back(v[j]);
        }
    }
}

}  // namespace

void ModelBox::expand(const std::array<double, 3>& p)
{
    for (std::size_t i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], p[i]);
        max[i] = std::max(max[i], p[i]);
    }
}

void collectNodePrimitives(const GltfDocument& doc, int node, std::vector<ModelPrimitive>& primitives, ModelBox& box,
                           bool generateNormals)
{
    const GltfNode& record = doc.nodes[static_cast<std::size_t>(node)];
    if (record.mesh < 0) return;
    const NodeTransform t = nodeTransform(doc, node);
    if (std::abs(t.determinant) < 1e-12 || !std::isfinite(t.determinant)) return;
    for (const GltfPrimitive& p : doc.meshes[static_cast<std::size_t>(record.mesh)]) {
        if (p.mode != 4 || p.position < 0 || !hasData(doc, p.position)) continue;
        ModelPrimitive out;
        out.material = p.material;
        collectPrimitive(doc, p, t, out, box);
        if (p.normal < 0 && generateNormals) smoothNormals(out.vertices);
        if (!out.indices.empty()) primitives.push_back(std::move(out));
    }
}

std::shared_ptr<const LoadedModel> loadModel(std::vector<std::uint8_t> bytes)
{
    auto model = std::make_shared<LoadedModel>();
    model->bytes = std::move(bytes);
    model->data = parseGltf(model->bytes);
    if (!model->data) return nullptr;
    for (std::size_t node = 0; node < model->data->nodes.size(); ++node)
        collectNodePrimitives(*model->data, static_cast<int>(node), model->primitives, model->bounds, true);
    return model;
}

bool modelPoints(const model::Asset& asset, const std::vector<std::uint8_t>& bytes,
                 std::vector<std::array<double, 3>>& points)
{
    const std::unique_ptr<const GltfDocument> doc = parseGltf(bytes);
    if (!doc) return false;
    std::vector<ModelPrimitive> primitives;
    ModelBox box;
    for (std::size_t node = 0; node < doc->nodes.size(); ++node)
        collectNodePrimitives(*doc, static_cast<int>(node), primitives, box, false);
    const ModelFit fit = modelFit(box, asset);
    points.clear();
    for (const ModelPrimitive& p : primitives)
        for (const std::uint32_t i : p.indices) {
            const Vec& q = p.vertices[i].position;
            points.push_back({fit.scale[0] * q[0] + fit.offset[0], fit.scale[1] * q[1] + fit.offset[1],
                              fit.scale[2] * q[2] + fit.offset[2]});
        }
    return !points.empty();
}

}  // namespace qor::scene::detail
