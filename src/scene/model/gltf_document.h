#pragma once
// Our own read-only view of a parsed glTF 2.0 document: the parts of nodes, meshes, accessors,
// materials and pictures that the scene builder reads. Parsing (and the glTF library) stays in one
// source file; everything else reads this view.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qor::scene::detail {

/// Typed elements in a buffer view.
struct GltfAccessor {
    int bufferView = -1;  ///< −1: every element reads as zeros
    std::size_t byteOffset = 0;
    int componentType = 5126;  ///< glTF code: 5120 byte … 5125 unsigned int, 5126 float
    int components = 1;        ///< 1 scalar, 2, 3, 4 vectors, 4, 9, 16 matrices
    bool normalized = false;
    std::size_t count = 0;
};

/// A byte range of a buffer.
struct GltfBufferView {
    int buffer = -1;
    std::size_t byteOffset = 0;
    std::size_t byteLength = 0;
    std::size_t byteStride = 0;  ///< 0: elements are packed
};

/// One primitive of a mesh: accessor numbers of its attributes (−1 when absent).
struct GltfPrimitive {
    int mode = 4;  ///< 4 triangles; lines, points, strips and fans otherwise
    int position = -1;
    int normal = -1;
    int texcoord = -1;  ///< TEXCOORD_0
    int indices = -1;
    int material = -1;
    std::vector<int> attributes;  ///< every attribute accessor, for the equal-count check
};

/// A node: its mesh, its parent and its own transform (column-major 4 × 4).
struct GltfNode {
    int mesh = -1;
    int parent = -1;
    std::array<double, 16> local{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

/// A metallic-roughness material with the extensions the scene reads.
struct GltfMaterial {
    std::string name;
    bool hasPbr = false;  ///< the metallic-roughness block is given
    std::array<float, 4> baseColor{1.0F, 1.0F, 1.0F, 1.0F};
    float metallic = 1.0F;
    float roughness = 1.0F;
    int baseColorTexture = -1;
    int normalTexture = -1;
    std::string alphaMode = "OPAQUE";
    std::array<float, 3> emissive{0.0F, 0.0F, 0.0F};
    bool hasAnisotropy = false;
    float anisotropyStrength = 0.0F;
    bool hasSheen = false;
    std::array<float, 3> sheenColor{0.0F, 0.0F, 0.0F};
    float sheenRoughness = 0.0F;
    bool hasTransmission = false;
    float transmission = 0.0F;
    bool hasIor = false;
    float ior = 1.5F;
};

/// A texture: the picture it shows.
struct GltfTexture {
    int image = -1;
};

/// A picture: embedded through a buffer view, or named by a URI (unused).
struct GltfImage {
    int bufferView = -1;
};

/// The parsed document with its buffers resolved and checked.
struct GltfDocument {
    std::string generator;   ///< empty when absent
    bool hasAssetExtras = false;
    std::string assetExtras;  ///< JSON text of the asset extras
    std::vector<std::vector<std::uint8_t>> buffers;
    std::vector<GltfBufferView> bufferViews;
    std::vector<GltfAccessor> accessors;
    std::vector<std::vector<GltfPrimitive>> meshes;
    std::vector<GltfNode> nodes;
    std::vector<GltfMaterial> materials;
    std::vector<GltfTexture> textures;
    std::vector<GltfImage> images;
};

/// Parses a self-contained glTF (JSON or GLB) from memory: no file is ever opened, so only the GLB
/// binary chunk and base64 "data:" buffers resolve; external buffers fail, external pictures stay
/// unused. Then checks accessors and views against their buffers, equal attribute counts, index
/// types and the node tree. Null on any failure.
std::unique_ptr<const GltfDocument> parseGltf(const std::vector<std::uint8_t>& bytes);

/// Whether every reference is in range, every accessor and view lies inside its buffer, the
/// attributes of each primitive have one count, indices are unsigned integers and the nodes form trees.
bool gltfIsConsistent(const GltfDocument& document);
/// Reads element `index` of the accessor as up to 16 floats (normalised integers scaled to 0..1 or
/// −1..1); false when the index is past the count.
bool readFloats(const GltfDocument& document, const GltfAccessor& accessor, std::size_t index, float* out,
                int size);
/// Reads element `index` of an index accessor; 0 when it cannot be read.
std::uint32_t readIndex(const GltfDocument& document, const GltfAccessor& accessor, std::size_t index);

/// The element reads of one accessor of a checked document, with its view found once: the same
/// values as readFloats and readIndex, the common layouts read in place.
class AccessorReader {
public:
    AccessorReader(const GltfDocument& document, const GltfAccessor& accessor);

    /// As readFloats.
    bool floats(std::size_t index, float* out, int size) const
    {
        if (index >= accessor_->count) return false;
        if (!plainFloats_ || size > accessor_->components) return readFloats(*document_, *accessor_, index, out, size);
        std::memcpy(out, first_ + stride_ * index, 4 * static_cast<std::size_t>(size));
        return true;
    }
    /// As readIndex.
    std::uint32_t index(std::size_t index) const
    {
        if (index >= accessor_->count || !first_) return 0;
        const std::uint8_t* at = first_ + stride_ * index;
        switch (accessor_->componentType) {
        case 5121: return *at;
        case 5123: { std::uint16_t v; std::memcpy(&v, at, 2); return v; }
        case 5125: { std::uint32_t v; std::memcpy(&v, at, 4); return v; }
        default: return readIndex(*document_, *accessor_, index);
        }
    }

private:
    const GltfDocument* document_;
    const GltfAccessor* accessor_;
    const std::uint8_t* first_ = nullptr;  ///< the first element; null for an accessor without a view
    std::size_t stride_ = 0;
    bool plainFloats_ = false;  ///< float components in a view
};
/// The bytes of a buffer view, null (and size 0) when it does not lie inside its buffer.
const std::uint8_t* viewData(const GltfDocument& document, int view, std::size_t& size);
/// The world transform of a node: the parents' transforms applied in turn (column-major 4 × 4).
std::array<double, 16> nodeWorldTransform(const GltfDocument& document, int node);

}  // namespace qor::scene::detail
