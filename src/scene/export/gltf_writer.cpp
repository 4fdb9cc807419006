// Assembles the GLB: the steps in a fixed order (pictures, materials, meshes, lights, camera) fix
// every index, then the document and the container.
#include "scene/export/gltf_writer.h"

#include <cstring>
#include <set>

#include "scene/export/gltf_build.h"
#include "scene/build/scene.h"

namespace qor::scene {
namespace detail {

std::size_t appendBlob(GltfBuild& build, const void* data, std::size_t size)
{
    const std::size_t offset = build.bin.size();
    build.bin.resize(offset + ((size + 3) & ~std::size_t{3}), 0);
    if (size > 0) std::memcpy(build.bin.data() + offset, data, size);
    return offset;
}

std::size_t addView(GltfBuild& build, const void* data, std::size_t size, int target)
{
    nlohmann::json view = {{"buffer", 0}, {"byteOffset", appendBlob(build, data, size)}, {"byteLength", size}};
    if (target != 0) view["target"] = target;
    build.bufferViews.push_back(std::move(view));
    return build.bufferViews.size() - 1;
}

}  // namespace detail

namespace {

// glTF allows no empty top-level array and no buffer of zero bytes, so a scene without meshes (or
// without anything) leaves those members out rather than writing a file readers may refuse.
void putArray(nlohmann::json& doc, const char* name, nlohmann::json&& array)
{
    if (!array.empty()) doc[name] = std::move(array);
}

// Readers that match lights to nodes by name (Assimp refuses a scene whose lights share one) need
// the names apart, while every room has its own "Потолочный светильник": in node order a name already
// taken gets " 2", " 3" and so on, and a light takes the name of its node.
void keepNamesApart(detail::GltfBuild& build)
{
    std::set<std::string> taken;
    for (nlohmann::json& node : build.nodes) {
        const std::string name = node["name"].get<std::string>();
        std::string unique = name;
        for (int n = 2; !taken.insert(unique).second; ++n) unique = name + " " + std::to_string(n);
        node["name"] = unique;
        if (const auto light = node.find("extensions"); light != node.end())
            build.lights[(*light)["KHR_lights_punctual"]["light"].get<std::size_t>()]["name"] = unique;
    }
}

nlohmann::json document(detail::GltfBuild& build, const std::string& generator)
{
    nlohmann::json doc = {
        {"asset", {{"version", "2.0"}, {"generator", generator}, {"extras", {{"colorSpace", "linear"}}}}},
        {"scene", 0},
    };
    nlohmann::json scene = {{"name", "QORVANE 3D"}};
    nlohmann::json roots = nlohmann::json::array();
    for (std::size_t i = 0; i < build.nodes.size(); ++i) roots.push_back(i);
    putArray(scene, "nodes", std::move(roots));
    doc["scenes"] = nlohmann::json::array({std::move(scene)});
    putArray(doc, "nodes", std::move(build.nodes));
    putArray(doc, "meshes", std::move(build.meshes));
    putArray(doc, "materials", std::move(build.materials));
    putArray(doc, "accessors", std::move(build.accessors));
    putArray(doc, "bufferViews", std::move(build.bufferViews));
    if (!build.bin.empty()) doc["buffers"] = nlohmann::json::array({{{"byteLength", build.bin.size()}}});
    putArray(doc, "cameras", std::move(build.cameras));
    if (!build.lights.empty()) doc["extensions"]["KHR_lights_punctual"]["lights"] = std::move(build.lights);
    // A std::set iterates in ascending byte order without duplicates.
    if (!build.extensionsUsed.empty()) doc["extensionsUsed"] = build.extensionsUsed;
    if (!build.images.empty()) {
        doc["images"] = std::move(build.images);
        doc["textures"] = std::move(build.textures);
        doc["samplers"] = nlohmann::json::array(
            {{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}});
    }
    return doc;
}

void appendLe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> packGlb(const std::string& json, const std::vector<std::uint8_t>& bin)
{
    const std::size_t jsonLength = (json.size() + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> out;
    out.reserve(28 + jsonLength + bin.size());
    appendLe32(out, 0x46546C67U);
    appendLe32(out, 2);
    appendLe32(out, static_cast<std::uint32_t>(28 + jsonLength + bin.size()));
    appendLe32(out, static_cast<std::uint32_t>(jsonLength));
    appendLe32(out, 0x4E4F534AU);
    out.insert(out.end(), json.begin(), json.end());
    out.resize(20 + jsonLength, 0x20);
    appendLe32(out, static_cast<std::uint32_t>(bin.size()));
    appendLe32(out, 0x004E4942U);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

std::vector<std::uint8_t> buildGltf(const Scene& scene, const std::string& generator, const GltfCamera* camera)
{
    detail::GltfBuild build;
    std::size_t bytes = 0;
    for (const Mesh& mesh : scene.meshes)
        bytes += 4 * (mesh.positions.size() * 2 + mesh.uvs.size() + mesh.tangents.size() + mesh.indices.size()) + 16;
    for (const Texture& texture : scene.textures) bytes += (texture.bytes ? texture.bytes->size() : 0) + 3;
    build.bin.reserve(bytes);
    detail::addPictures(build, scene);
    detail::addMaterials(build, scene);
    detail::addMeshes(build, scene);
    detail::addLights(build, scene);
    if (camera != nullptr) detail::addCamera(build, *camera);
    keepNamesApart(build);
    const std::string json =
        document(build, generator).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return packGlb(json, build.bin);
}

}  // namespace qor::scene
