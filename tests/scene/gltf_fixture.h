#pragma once
// Small glTF documents made in the tests: accessors over one buffer written as a base64 "data:" URI
// (or as the binary chunk of a GLB), meshes, nodes and materials given as JSON.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qor::scene::test {

/// The positions of one triangle in the z = 0 plane, the smallest mesh a fixture holds.
inline const std::vector<float> kTriangle{0, 0, 0, 1, 0, 0, 0, 1, 0};

/// Base64 of the bytes, with padding.
inline std::string base64(const std::vector<std::uint8_t>& bytes)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16 |
                                (i + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0U) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0U);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

/// A glTF document under construction.
struct GltfFixture {
    nlohmann::json doc = {{"asset", {{"version", "2.0"}}}};
    std::vector<std::uint8_t> bin;

    /// Appends raw bytes as a buffer view (4-byte aligned); its index.
    int view(const void* data, std::size_t size)
    {
        while (bin.size() % 4) bin.push_back(0);
        const std::size_t offset = bin.size();
        bin.resize(offset + size);
        if (size) std::memcpy(bin.data() + offset, data, size);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return static_cast<int>(doc["bufferViews"].size()) - 1;
    }
    /// A float accessor of "SCALAR", "VEC2", "VEC3" or "VEC4" elements; its index.
    int floats(const std::vector<float>& values, const std::string& type)
    {
        const std::size_t n = type == "SCALAR" ? 1 : static_cast<std::size_t>(type[3] - '0');
        return accessor(view(values.data(), values.size() * 4), 5126, values.size() / n, type);
    }
    /// An unsigned int index accessor; its index.
    int indices(const std::vector<std::uint32_t>& values)
    {
        return accessor(view(values.data(), values.size() * 4), 5125, values.size(), "SCALAR");
    }
    int accessor(int bufferView, int componentType, std::size_t count, const std::string& type)
    {
        doc["accessors"].push_back(
            {{"bufferView", bufferView}, {"componentType", componentType}, {"count", count}, {"type", type}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }
    /// A primitive over positions (three floats per corner) with optional normals and indices.
    nlohmann::json primitive(const std::vector<float>& positions, const std::vector<std::uint32_t>& index = {},
                             const std::vector<float>& normals = {}, int material = -1, int mode = 4)
    {
        nlohmann::json p = {{"attributes", {{"POSITION", floats(positions, "VEC3")}}}, {"mode", mode}};
        if (!normals.empty()) p["attributes"]["NORMAL"] = floats(normals, "VEC3");
        if (!index.empty()) p["indices"] = indices(index);
        if (material >= 0) p["material"] = material;
        return p;
    }
    /// A mesh of the primitives; one primitive given alone (a braced single value) is listed too.
    int mesh(const nlohmann::json& primitives)
    {
        const nlohmann::json list = primitives.is_array() ? primitives : nlohmann::json::array({primitives});
        return add("meshes", {{"primitives", list}});
    }
    int node(const nlohmann::json& node) { return add("nodes", node); }
    int material(const nlohmann::json& material) { return add("materials", material); }
    int add(const char* list, const nlohmann::json& item)
    {
        doc[list].push_back(item);
        return static_cast<int>(doc[list].size()) - 1;
    }
    /// A mesh of the primitives on one node with the given extra node fields; the node's index.
    int meshNode(const nlohmann::json& primitives, nlohmann::json node = nlohmann::json::object())
    {
        node["mesh"] = mesh(primitives);
        return this->node(node);
    }

    /// The document as .gltf text with its buffer as a data URI.
    std::vector<std::uint8_t> gltf() const
    {
        nlohmann::json out = doc;
        if (!bin.empty())
            out["buffers"] = {{{"byteLength", bin.size()},
                               {"uri", "data:application/octet-stream;base64," + base64(bin)}}};
        const std::string text = out.dump();
        return {text.begin(), text.end()};
    }
    /// The document as GLB with its buffer in the binary chunk.
    std::vector<std::uint8_t> glb() const
    {
        nlohmann::json out = doc;
        if (!bin.empty()) out["buffers"] = {{{"byteLength", bin.size()}}};
        std::string json = out.dump();
        while (json.size() % 4) json += ' ';
        std::vector<std::uint8_t> data = bin;
        while (data.size() % 4) data.push_back(0);
        std::vector<std::uint8_t> file;
        const auto word = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        word(0x46546C67);
        word(2);
        word(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + data.size()));
        word(static_cast<std::uint32_t>(json.size()));
        word(0x4E4F534A);
        file.insert(file.end(), json.begin(), json.end());
        word(static_cast<std::uint32_t>(data.size()));
        word(0x004E4942);
        file.insert(file.end(), data.begin(), data.end());
        return file;
    }
};

/// A GLB model of one square per material, side by side, each of the given side length.
inline std::vector<std::uint8_t> squaresGlb(const std::vector<nlohmann::json>& materials, const std::vector<float>& sides)
{
    GltfFixture f;
    nlohmann::json primitives = nlohmann::json::array();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        f.material(materials[i]);
        const float s = sides[i], x = 10.0F * static_cast<float>(i);
        primitives.push_back(f.primitive({x, 0, 0, x + s, 0, 0, x + s, s, 0, x, 0, 0, x + s, s, 0, x, s, 0}, {}, {},
                                         static_cast<int>(i)));
    }
    f.meshNode(primitives);
    return f.glb();
}

}  // namespace qor::scene::test
