// Checking a parsed glTF document before anything reads it, and reading its accessors and node
// transforms.
#include <algorithm>
#include <cstring>

#include "scene/model/gltf_document.h"

namespace qor::scene::detail {
namespace {

// Gives 0 for a type outside the six listed, which makes the element size in accessorInside 0, so
// that an accessor of an unknown type is refused there.
std::size_t componentSize(int type)
{
    switch (type) {
    case 5120:
    case 5121: return 1;
    case 5122:
    case 5123: return 2;
    case 5125:
    case 5126: return 4;
    default: return 0;
    }
}

// A negative index is out of range here. Callers for which a negative reference means "none" test
// the sign themselves before they ask.
template <typename T>
bool inRange(int index, const std::vector<T>& list)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

bool viewInside(const GltfDocument& doc, const GltfBufferView& view)
{
    if (!inRange(view.buffer, doc.buffers)) return false;
    const std::size_t size = doc.buffers[static_cast<std::size_t>(view.buffer)].size();
    // Compared by subtraction, since byteOffset + byteLength could wrap around; the first test
    // keeps size - byteOffset from going below zero. With a buffer of 100 bytes and an offset of
    // 60, a length of up to 40 passes.
    return view.byteOffset <= size && view.byteLength <= size - view.byteOffset;
}

// Measures the accessor against its view only; it takes viewInside as well to keep the elements
// within the buffer.
bool accessorInside(const GltfDocument& doc, const GltfAccessor& accessor)
{
    const std::size_t element = componentSize(accessor.componentType) * static_cast<std::size_t>(accessor.components);
    if (element == 0 || accessor.components < 1 || accessor.components > 16) return false;
    // The view and the offset are checked even for an empty accessor: its readers look the view up
    // and form the first element's address before they look at the count.
    if (accessor.bufferView < 0) return true;
    if (!inRange(accessor.bufferView, doc.bufferViews)) return false;
    const GltfBufferView& view = doc.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (accessor.byteOffset > view.byteLength) return false;
    if (accessor.count == 0) return true;
    // A stride of 0 means tightly packed elements, one right after the other.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    if (element > view.byteLength - accessor.byteOffset) return false;
    // The last element needs only its own size, not a whole stride, and dividing avoids an
    // overflow of count * stride. For a view of 40 bytes, an offset of 4 and packed elements of
    // 12, (40 - 4 - 12) / 12 = 2, so a count of 3 still fits.
    return (accessor.count - 1) <= (view.byteLength - accessor.byteOffset - element) / stride;
}

bool primitiveValid(const GltfDocument& doc, const GltfPrimitive& p)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < p.attributes.size(); ++i) {
        if (!inRange(p.attributes[i], doc.accessors)) return false;
        const std::size_t n = doc.accessors[static_cast<std::size_t>(p.attributes[i])].count;
        // All attributes must have as many elements as the first, so that one vertex index serves
        // them all.
        if (i > 0 && n != count) return false;
        count = n;
    }
    if (p.material >= 0 && !inRange(p.material, doc.materials)) return false;
    if (p.indices < 0) return true;
    if (!inRange(p.indices, doc.accessors)) return false;
    const GltfAccessor& indices = doc.accessors[static_cast<std::size_t>(p.indices)];
    // Indices must be single unsigned integers of 8, 16 or 32 bits.
    return indices.components == 1 &&
           (indices.componentType == 5121 || indices.componentType == 5123 || indices.componentType == 5125);
}

bool textureRefValid(const GltfDocument& doc, int texture) { return texture < 0 || inRange(texture, doc.textures); }

// Checks the mesh references and that each walk up the parents ends, which nodeWorldTransform
// relies on. Two nodes that are each other's parent give n = 2, and the third step refuses them.
// Parents are used as indexes unchecked: linkParents sets them only to positions in the node list.
bool nodesValid(const GltfDocument& doc)
{
    const std::size_t n = doc.nodes.size();
    for (const GltfNode& node : doc.nodes) {
        if (node.mesh >= 0 && !inRange(node.mesh, doc.meshes)) return false;
        // Each node has one parent at most, so a chain longer than the node count is a cycle.
        std::size_t steps = 0;
        for (int up = node.parent; up >= 0; up = doc.nodes[static_cast<std::size_t>(up)].parent)
            if (++steps > n) return false;
    }
    return true;
}

// Values are copied out with memcpy because an element may start at an address not aligned for its
// type. A double holds each of these types exactly, 32-bit integers included.
double readComponent(const std::uint8_t* at, int type, bool normalized)
{
    switch (type) {
    // The signed range has one more value below zero than above: -128 / 127 is about -1.008, so it
    // is clamped to -1.
    case 5120: { std::int8_t v; std::memcpy(&v, at, 1); return normalized ? std::max(v / 127.0, -1.0) : v; }
    case 5121: return normalized ? *at / 255.0 : *at;
    case 5122: { std::int16_t v; std::memcpy(&v, at, 2); return normalized ? std::max(v / 32767.0, -1.0) : v; }
    case 5123: { std::uint16_t v; std::memcpy(&v, at, 2); return normalized ? v / 65535.0 : v; }
    case 5125: { std::uint32_t v; std::memcpy(&v, at, 4); return v; }
    default: { float v; std::memcpy(&v, at, 4); return v; }
    }
}

// The first byte of an element; null for an accessor without a view.
const std::uint8_t* elementAt(const GltfDocument& doc, const GltfAccessor& accessor, std::size_t index)
{
    if (accessor.bufferView < 0) return nullptr;
    const GltfBufferView& view = doc.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const std::size_t element = componentSize(accessor.componentType) * static_cast<std::size_t>(accessor.components);
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    // No bounds are tested here: the document must have passed gltfIsConsistent, and the callers
    // compare the index with the count.
    return doc.buffers[static_cast<std::size_t>(view.buffer)].data() + view.byteOffset + accessor.byteOffset +
           stride * index;
}

// Matrices are stored column by column, so the element at a row and column is at 4 * column + row,
// and the translation at 12 to 14. The result applies b first, then a.
std::array<double, 16> multiply(const std::array<double, 16>& a, const std::array<double, 16>& b)
{
    std::array<double, 16> r{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[static_cast<std::size_t>(4 * k + row)] * b[static_cast<std::size_t>(4 * column + k)];
            r[static_cast<std::size_t>(4 * column + row)] = sum;
        }
    return r;
}

}  // namespace

bool gltfIsConsistent(const GltfDocument& doc)
{
    for (const GltfBufferView& view : doc.bufferViews)
        if (!viewInside(doc, view)) return false;
    // Needed together with the view check above: this one keeps elements within their view, that
    // one keeps the view within its buffer.
    for (const GltfAccessor& accessor : doc.accessors)
        if (!accessorInside(doc, accessor)) return false;
    for (const std::vector<GltfPrimitive>& mesh : doc.meshes)
        for (const GltfPrimitive& p : mesh)
            if (!primitiveValid(doc, p)) return false;
    for (const GltfMaterial& m : doc.materials)
        if (!textureRefValid(doc, m.baseColorTexture) || !textureRefValid(doc, m.normalTexture)) return false;
    for (const GltfTexture& t : doc.textures)
        if (t.image >= 0 && !inRange(t.image, doc.images)) return false;
    for (const GltfImage& image : doc.images)
        if (image.bufferView >= 0 && !inRange(image.bufferView, doc.bufferViews)) return false;
    return nodesValid(doc);
}

// An index past the end gives false and leaves out untouched. Otherwise size floats are written,
// with 0 for components the accessor lacks: three components read with a size of 4 end in 0. An
// accessor without a view reads as all zeros and still gives true.
bool readFloats(const GltfDocument& doc, const GltfAccessor& accessor, std::size_t index, float* out, int size)
{
    if (index >= accessor.count) return false;
    const std::uint8_t* at = elementAt(doc, accessor, index);
    if (at && accessor.componentType == 5126 && size <= accessor.components) {
        // Plain floats, the common case: copied as they are.
        std::memcpy(out, at, 4 * static_cast<std::size_t>(size));
        return true;
    }
    const std::size_t step = componentSize(accessor.componentType);
    for (int i = 0; i < size; ++i)
        out[i] = at && i < accessor.components
                     ? static_cast<float>(readComponent(at + step * static_cast<std::size_t>(i), accessor.componentType,
                                                        accessor.normalized))
                     : 0.0F;
    return true;
}

std::uint32_t readIndex(const GltfDocument& doc, const GltfAccessor& accessor, std::size_t index)
{
    if (index >= accessor.count) return 0;
    const std::uint8_t* at = elementAt(doc, accessor, index);
    // Read without normalizing, as an index of 255 stored in a byte must stay 255 and not become
    // 1.
    return at ? static_cast<std::uint32_t>(readComponent(at, accessor.componentType, false)) : 0;
}

// Works out the stride and first element once for repeated reads. It keeps pointers to both
// arguments, so they must outlive the reader.
AccessorReader::AccessorReader(const GltfDocument& document, const GltfAccessor& accessor)
    : document_(&document), accessor_(&accessor)
{
    if (accessor.bufferView < 0) return;
    const GltfBufferView& view = document.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const std::size_t element = componentSize(accessor.componentType) * static_cast<std::size_t>(accessor.components);
    stride_ = view.byteStride ? view.byteStride : element;
    first_ = elementAt(document, accessor, 0);
    plainFloats_ = accessor.componentType == 5126;
}

const std::uint8_t* viewData(const GltfDocument& doc, int view, std::size_t& size)
{
    // Set first, so that a refused view leaves a size of 0 beside the null pointer.
    size = 0;
    if (!inRange(view, doc.bufferViews)) return nullptr;
    const GltfBufferView& v = doc.bufferViews[static_cast<std::size_t>(view)];
    if (!viewInside(doc, v)) return nullptr;
    size = v.byteLength;
    return doc.buffers[static_cast<std::size_t>(v.buffer)].data() + v.byteOffset;
}

std::array<double, 16> nodeWorldTransform(const GltfDocument& doc, int node)
{
    std::array<double, 16> world = doc.nodes[static_cast<std::size_t>(node)].local;
    for (int up = doc.nodes[static_cast<std::size_t>(node)].parent; up >= 0;
         up = doc.nodes[static_cast<std::size_t>(up)].parent)
        world = multiply(doc.nodes[static_cast<std::size_t>(up)].local, world);
    return world;
}

}  // namespace qor::scene::detail
