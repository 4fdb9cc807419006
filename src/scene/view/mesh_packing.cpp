// Packing a mesh into the interleaved vertex records the renderer uploads, welding the identical
// vertices of triangle soups through one open-addressing table.
#include <algorithm>
#include <cstring>

#include "scene/view/scene_queries.h"

namespace qor::scene {
namespace {

constexpr std::size_t kExtraFloats = 4;
constexpr std::size_t kRecordFloats = kPackedVertexFloats + kExtraFloats;

// Reads the vertex records of one mesh; lists whose size does not fit the vertex count give defaults.
struct RecordSource {
    const Mesh& mesh;
    std::size_t count;
    const float* extra;  ///< four floats per vertex, or null
    bool normals = mesh.normals.size() == 3 * count;
    bool uvs = mesh.uvs.size() == 2 * count;
    bool tangents = mesh.tangents.size() == 4 * count;

    // Writes vertex v's record, followed by its extra record when there is one.
    void write(std::size_t v, float* out) const
    {
        std::memcpy(out, mesh.positions.data() + 3 * v, 3 * sizeof(float));
        if (normals) {
            std::memcpy(out + 3, mesh.normals.data() + 3 * v, 3 * sizeof(float));
        } else {
            out[3] = 0.0F;
            out[4] = 1.0F;
            out[5] = 0.0F;
        }
        if (uvs) {
            std::memcpy(out + 6, mesh.uvs.data() + 2 * v, 2 * sizeof(float));
        } else {
            out[6] = out[7] = 0.0F;
        }
        if (tangents)
            std::memcpy(out + 8, mesh.tangents.data() + 4 * v, 4 * sizeof(float));
        else
            std::memset(out + 8, 0, 4 * sizeof(float));
        if (extra) std::memcpy(out + kPackedVertexFloats, extra + kExtraFloats * v, kExtraFloats * sizeof(float));
    }
};

bool isSequence(const std::vector<std::uint32_t>& indices, std::size_t count)
{
    if (indices.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (indices[i] != i) return false;
    return true;
}

// Every vertex as it is; indices past the last vertex are dropped.
void packPlain(const RecordSource& source, std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
               std::vector<float>* packedExtra)
{
    float record[kRecordFloats];
    vertices.resize(source.count * kPackedVertexFloats);
    if (source.extra) packedExtra->resize(source.count * kExtraFloats);
    for (std::size_t v = 0; v < source.count; ++v) {
        source.write(v, record);
        std::memcpy(vertices.data() + v * kPackedVertexFloats, record, sizeof(float) * kPackedVertexFloats);
        if (source.extra)
            std::memcpy(packedExtra->data() + v * kExtraFloats, record + kPackedVertexFloats,
                        sizeof(float) * kExtraFloats);
    }
    indices.reserve(source.mesh.indices.size());
    for (const std::uint32_t index : source.mesh.indices)
        if (index < source.count) indices.push_back(index);
}

// The welding table: slots hold vertex numbers of the output, −1 when free; probed linearly.
struct WeldTable {
    std::vector<std::int32_t> slots;
    std::size_t mask;

    explicit WeldTable(std::size_t count)
    {
        std::size_t size = 16;
        while (size < 2 * count) size <<= 1;
        slots.assign(size, -1);
        mask = size - 1;
    }
};

// Vertices are hashed in batches and their slots fetched ahead: the table is far larger than the
// processor's caches for big soups, and the probes of one batch then wait for memory together.
constexpr std::size_t kBatch = 16;

// Identical vertices (record and extra record, byte for byte) share one number.
void packWelded(const RecordSource& source, std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                std::vector<float>* packedExtra)
{
    WeldTable table(source.count);
    const std::size_t recordBytes = sizeof(float) * (kPackedVertexFloats + (source.extra ? kExtraFloats : 0));
    float records[kBatch][kRecordFloats];
    std::size_t starts[kBatch];
    vertices.reserve(source.count * kPackedVertexFloats);
    indices.resize(source.count);
    std::uint32_t stored = 0;
    for (std::size_t base = 0; base < source.count; base += kBatch) {
        const std::size_t n = std::min(kBatch, source.count - base);
        // Written first, hashed afterwards: reading a record straight after its pieces were stored
        // stalls on every word that spans two of them.
        for (std::size_t i = 0; i < n; ++i) source.write(base + i, records[i]);
        for (std::size_t i = 0; i < n; ++i) {
            starts[i] = hashBytes(records[i], recordBytes, 0) & table.mask;
            __builtin_prefetch(table.slots.data() + starts[i]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const float* record = records[i];
            std::size_t slot = starts[i];
            for (;; slot = (slot + 1) & table.mask) {
                const std::int32_t other = table.slots[slot];
                if (other < 0) break;
                const auto o = static_cast<std::size_t>(other);
                if (std::memcmp(vertices.data() + o * kPackedVertexFloats, record,
                                sizeof(float) * kPackedVertexFloats) == 0 &&
                    (!source.extra || std::memcmp(packedExtra->data() + o * kExtraFloats, record + kPackedVertexFloats,
                                                  sizeof(float) * kExtraFloats) == 0))
                    break;
            }
            if (table.slots[slot] < 0) {
                table.slots[slot] = static_cast<std::int32_t>(stored++);
                vertices.insert(vertices.end(), record, record + kPackedVertexFloats);
                if (source.extra)
                    packedExtra->insert(packedExtra->end(), record + kPackedVertexFloats, record + kRecordFloats);
            }
            indices[base + i] = static_cast<std::uint32_t>(table.slots[slot]);
        }
    }
}

}  // namespace

void packMeshVertices(const Mesh& mesh, std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                      const std::vector<float>* extra, std::vector<float>* packedExtra)
{
    const std::size_t count = mesh.positions.size() / 3;
    vertices.clear();
    indices.clear();
    if (packedExtra) packedExtra->clear();
    const bool withExtra = extra && packedExtra && extra->size() == kExtraFloats * count;
    const RecordSource source{mesh, count, withExtra ? extra->data() : nullptr};
    if (isSequence(mesh.indices, count))
        packWelded(source, vertices, indices, packedExtra);
    else
        packPlain(source, vertices, indices, packedExtra);
}

}  // namespace qor::scene
