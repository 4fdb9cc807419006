// The one place that uses the glTF library: parses bytes without touching the file system and copies
// what the scene reads into our own document view.
#include "scene/model/gltf_document.h"

#include <cmath>
#include <exception>
#include <string_view>

#include <tiny_gltf.h>

#include "base/json_io.h"

namespace qor::scene::detail {
namespace {

// File-system callbacks that refuse every file: a catalogue model never reaches the disk through a
// URI ("../x", an absolute path), so a model with an external buffer fails to load.
bool noFile(const std::string&, void*) { return false; }
std::string samePath(const std::string& path, void*) { return path; }
bool noRead(std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }
bool noWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Pictures stay encoded: the scene reads them from their buffer views and never decodes them here.
bool keepEncoded(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*)
{
    return true;
}

double number(const tinygltf::Value& object, const char* key, double fallback)
{
    if (!object.IsObject() || !object.Has(key)) return fallback;
    const tinygltf::Value& value = object.Get(key);
    return value.IsNumber() ? value.GetNumberAsDouble() : fallback;
}

const tinygltf::Value* extension(const tinygltf::Material& material, const char* name)
{
    const auto found = material.extensions.find(name);
    return found == material.extensions.end() ? nullptr : &found->second;
}

GltfMaterial material(const tinygltf::Material& source)
{
    GltfMaterial m;
    m.name = source.name;
    // The library fills the block with defaults; only given values tell that it was written.
    m.hasPbr = !source.values.empty();
    const tinygltf::PbrMetallicRoughness& pbr = source.pbrMetallicRoughness;
    for (std::size_t i = 0; i < 4 && i < pbr.baseColorFactor.size(); ++i)
        m.baseColor[i] = static_cast<float>(pbr.baseColorFactor[i]);
    m.metallic = static_cast<float>(pbr.metallicFactor);
    m.roughness = static_cast<float>(pbr.roughnessFactor);
    m.baseColorTexture = pbr.baseColorTexture.index;
    m.normalTexture = source.normalTexture.index;
    m.alphaMode = source.alphaMode;
    for (std::size_t i = 0; i < 3 && i < source.emissiveFactor.size(); ++i)
        m.emissive[i] = static_cast<float>(source.emissiveFactor[i]);
    if (const tinygltf::Value* e = extension(source, "KHR_materials_anisotropy")) {
        m.hasAnisotropy = true;
        m.anisotropyStrength = static_cast<float>(number(*e, "anisotropyStrength", 0.0));
    }
    if (const tinygltf::Value* e = extension(source, "KHR_materials_sheen")) {
        m.hasSheen = true;
        const tinygltf::Value color = e->IsObject() && e->Has("sheenColorFactor") ? e->Get("sheenColorFactor")
                                                                                  : tinygltf::Value();
        for (int i = 0; i < 3 && color.IsArray() && i < static_cast<int>(color.ArrayLen()); ++i)
            if (color.Get(i).IsNumber())
                m.sheenColor[static_cast<std::size_t>(i)] = static_cast<float>(color.Get(i).GetNumberAsDouble());
        m.sheenRoughness = static_cast<float>(number(*e, "sheenRoughnessFactor", 0.0));
    }
    if (const tinygltf::Value* e = extension(source, "KHR_materials_transmission")) {
        m.hasTransmission = true;
        m.transmission = static_cast<float>(number(*e, "transmissionFactor", 0.0));
    }
    if (const tinygltf::Value* e = extension(source, "KHR_materials_ior")) {
        m.hasIor = true;
        m.ior = static_cast<float>(number(*e, "ior", 1.5));
    }
    return m;
}

// The node's own transform: its matrix, or translation × rotation × scale.
std::array<double, 16> localTransform(const tinygltf::Node& node)
{
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (node.matrix.size() == 16) {
        for (std::size_t i = 0; i < 16; ++i) m[i] = node.matrix[i];
        return m;
    }
    double q[4] = {0, 0, 0, 1};
    if (node.rotation.size() == 4)
        for (std::size_t i = 0; i < 4; ++i) q[i] = node.rotation[i];
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
                         2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
                         2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
    for (int column = 0; column < 3; ++column) {
        const double s = node.scale.size() == 3 ? node.scale[static_cast<std::size_t>(column)] : 1.0;
        for (int row = 0; row < 3; ++row) m[static_cast<std::size_t>(4 * column + row)] = r[3 * column + row] * s;
    }
    if (node.translation.size() == 3)
        for (std::size_t i = 0; i < 3; ++i) m[12 + i] = node.translation[i];
    return m;
}

GltfPrimitive primitive(const tinygltf::Primitive& source)
{
    GltfPrimitive p;
    p.mode = source.mode;
    p.indices = source.indices;
    p.material = source.material;
    for (const auto& [name, accessor] : source.attributes) {
        p.attributes.push_back(accessor);
        if (name == "POSITION") p.position = accessor;
        if (name == "NORMAL") p.normal = accessor;
        if (name == "TEXCOORD_0") p.texcoord = accessor;
    }
    return p;
}

// Copies the parts the scene reads; the node parents come from the children lists.
void copyDocument(tinygltf::Model& model, GltfDocument& doc)
{
    doc.generator = model.asset.generator;
    doc.hasAssetExtras = !model.asset.extras_json_string.empty();
    doc.assetExtras = model.asset.extras_json_string;
    for (tinygltf::Buffer& buffer : model.buffers) doc.buffers.push_back(std::move(buffer.data));
    for (const tinygltf::BufferView& v : model.bufferViews)
        doc.bufferViews.push_back({v.buffer, v.byteOffset, v.byteLength, v.byteStride});
    for (const tinygltf::Accessor& a : model.accessors)
        doc.accessors.push_back({a.bufferView, a.byteOffset, a.componentType,
                                 tinygltf::GetNumComponentsInType(a.type), a.normalized, a.count});
    for (const tinygltf::Mesh& mesh : model.meshes) {
        std::vector<GltfPrimitive>& primitives = doc.meshes.emplace_back();
        for (const tinygltf::Primitive& p : mesh.primitives) primitives.push_back(primitive(p));
    }
    for (const tinygltf::Node& node : model.nodes) doc.nodes.push_back({node.mesh, -1, localTransform(node)});
    for (const tinygltf::Material& m : model.materials) doc.materials.push_back(material(m));
    for (const tinygltf::Texture& t : model.textures) doc.textures.push_back({t.source});
    for (const tinygltf::Image& image : model.images) doc.images.push_back({image.bufferView});
}

// Node parents from the children lists; false when a node has two parents or a child is out of range.
bool linkParents(const tinygltf::Model& model, GltfDocument& doc)
{
    const int count = static_cast<int>(doc.nodes.size());
    for (int i = 0; i < count; ++i) {
        for (const int child : model.nodes[static_cast<std::size_t>(i)].children) {
            if (child < 0 || child >= count) return false;
            GltfNode& node = doc.nodes[static_cast<std::size_t>(child)];
            if (node.parent >= 0) return false;
            node.parent = i;
        }
    }
    return true;
}

// The JSON of a glTF file: all of a text file, the first chunk of a binary one (its length at byte 12,
// its text from byte 20).
std::string_view jsonText(const std::vector<std::uint8_t>& bytes, bool binary)
{
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!binary) return all;
    if (bytes.size() < 20) return {};
    const std::size_t length = std::size_t{bytes[12]} | std::size_t{bytes[13]} << 8 | std::size_t{bytes[14]} << 16 |
                               std::size_t{bytes[15]} << 24;
    return all.substr(20, length);
}

bool parse(const std::vector<std::uint8_t>& bytes, tinygltf::Model& model)
{
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&noFile, &samePath, &noRead, &noWrite, nullptr});
    loader.SetImageLoader(&keepEncoded, nullptr);
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    std::string error;
    std::string warning;
    const bool binary = bytes.size() >= 4 && bytes[0] == 'g' && bytes[1] == 'l' && bytes[2] == 'T' && bytes[3] == 'F';
    // The reader converts extras and extensions level by level on the stack: a document nested
    // deeper than any model is refused before it.
    if (model::jsonNestsTooDeep(jsonText(bytes, binary))) return false;
    if (binary)
        return loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                           static_cast<unsigned int>(bytes.size()), "");
    return loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<unsigned int>(bytes.size()), "");
}

}  // namespace

std::unique_ptr<const GltfDocument> parseGltf(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty() || bytes.size() > 0xFFFFFFFFULL) return nullptr;
    try {
        tinygltf::Model model;
        if (!parse(bytes, model)) return nullptr;
        auto doc = std::make_unique<GltfDocument>();
        copyDocument(model, *doc);
        if (!linkParents(model, *doc) || !gltfIsConsistent(*doc)) return nullptr;
        return doc;
    } catch (const std::exception&) {
        // A hostile file may ask for absurd allocations; it is simply not a usable model.
        return nullptr;
    }
}

}  // namespace qor::scene::detail
