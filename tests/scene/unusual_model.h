#pragma once
// A small glTF model that takes the model reader down its less common roads: indices of all three
// unsigned widths, an interleaved view, normalised short texture coordinates, a primitive without
// normals or indices, a mirrored child under a turned and moved parent, and three materials (a
// brushed metal, a nearly opaque glaze and a glass).

#include <cmath>
#include <cstdint>
#include <vector>

#include "scene/gltf_fixture.h"

namespace qor::scene::test {

/// The model as GLB; about 0.5 m in each direction, so that its numbers read as metres.
inline std::vector<std::uint8_t> unusualModelGlb()
{
    GltfFixture f;
    f.material({{"name", "chrome"},
                {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0.2, 0.1, 1}}, {"metallicFactor", 1}, {"roughnessFactor", 0.2}}},
                {"extensions", {{"KHR_materials_anisotropy", {{"anisotropyStrength", 0.6}}}}}});
    f.material({{"name", "glaze"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.9, 0.88, 0.8, 0.9}}, {"metallicFactor", 0}}}});
    f.material({{"name", "glass"},
                {"pbrMetallicRoughness", {{"baseColorFactor", {0.8, 0.9, 1.0, 0.25}}, {"metallicFactor", 0}}},
                {"alphaMode", "BLEND"}});

    // A bent strip: float positions, normals and texture coordinates, 32-bit indices.
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint32_t> strip;
    const int cols = 9, rows = 4;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            const float a = 2.0F * static_cast<float>(i) / cols;
            positions.insert(positions.end(), {0.25F * std::cos(a), 0.45F * static_cast<float>(j) / rows, 0.2F * std::sin(a)});
            normals.insert(normals.end(), {std::cos(a), 0.1F, std::sin(a)});
            uvs.insert(uvs.end(), {static_cast<float>(i) / cols, static_cast<float>(j) / rows});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const std::uint32_t v = j * (cols + 1) + i, w = v + cols + 1;
            strip.insert(strip.end(), {v, v + 1, w + 1, v, w + 1, w});
        }
    nlohmann::json a = f.primitive(positions, strip, normals, 0);
    a["attributes"]["TEXCOORD_0"] = f.floats(uvs, "VEC2");

    // A box of eight corners, position and normal interleaved in one view, 16-bit indices.
    std::vector<float> interleaved;
    for (int k = 0; k < 8; ++k) {
        const float x = k & 1 ? 0.2F : -0.2F, y = k & 2 ? 0.1F : 0.0F, z = k & 4 ? 0.15F : -0.15F;
        interleaved.insert(interleaved.end(), {x, y, z, x * 5, y * 3 - 0.1F, z * 4});
    }
    const int boxView = f.view(interleaved.data(), interleaved.size() * 4);
    f.doc["bufferViews"][boxView]["byteStride"] = 24;
    const int boxPositions = f.accessor(boxView, 5126, 8, "VEC3");
    const int boxNormals = f.accessor(boxView, 5126, 8, "VEC3");
    f.doc["accessors"][boxNormals]["byteOffset"] = 12;
    const std::vector<std::uint16_t> boxIndices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    const int boxIndexView = f.view(boxIndices.data(), boxIndices.size() * 2);
    nlohmann::json b = {{"attributes", {{"POSITION", boxPositions}, {"NORMAL", boxNormals}}},
                        {"indices", f.accessor(boxIndexView, 5123, boxIndices.size(), "SCALAR")},
                        {"material", 1}};
    f.meshNode(nlohmann::json::array({a, b}),
               {{"rotation", {0, 0.258819, 0, 0.965926}}, {"translation", {0.02, 0.01, -0.03}}, {"children", {1}}});

    // A soup without normals or indices (its normals are made), and a fan of 8-bit indices with
    // normalised short texture coordinates; on a child node mirrored in x.
    const std::vector<float> soup = {0.1F, 0.2F, 0.1F, 0.3F, 0.2F, 0.1F, 0.3F, 0.4F, 0.1F, 0.1F, 0.2F, 0.1F,
                                     0.3F, 0.4F, 0.1F, 0.1F, 0.4F, 0.12F, 0.3F, 0.2F, 0.1F, 0.3F, 0.2F, 0.3F,
                                     0.3F, 0.4F, 0.1F};
    const nlohmann::json c = f.primitive(soup, {}, {}, 0);
    const std::vector<float> fan = {0, 0.3F, 0, 0.1F, 0.3F, 0, 0.07F, 0.3F, 0.07F, 0, 0.3F, 0.1F, -0.07F, 0.3F, 0.07F};
    const std::vector<float> up = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    const std::vector<std::uint8_t> fanIndices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    const std::vector<std::int16_t> fanUvs = {0, 0, 32767, 0, 20000, 20000, 0, 32767, -20000, 20000};
    nlohmann::json d = f.primitive(fan, {}, up, 2);
    d["indices"] = f.accessor(f.view(fanIndices.data(), fanIndices.size()), 5121, fanIndices.size(), "SCALAR");
    d["attributes"]["TEXCOORD_0"] = f.accessor(f.view(fanUvs.data(), fanUvs.size() * 2), 5122, 5, "VEC2");
    f.doc["accessors"][d["attributes"]["TEXCOORD_0"].get<int>()]["normalized"] = true;
    f.node({{"mesh", f.mesh(nlohmann::json::array({c, d}))}, {"scale", {-1, 1, 1}}, {"translation", {0, 0.05, 0}}});
    return f.glb();
}

}  // namespace qor::scene::test
