// The pictures of a GLB: every scene texture as stored (a derived map as a flat placeholder, since
// the viewport derives it while decoding), then one metallic-roughness picture per roughness map.
#include <string>

#include "scene/export/gltf_build.h"
#include "scene/picture/png_codec.h"
#include "scene/build/scene.h"

namespace qor::scene::detail {
namespace {

const std::vector<std::uint8_t> noBytes;

const std::vector<std::uint8_t>& bytesOf(const Texture& texture)
{
    return texture.bytes ? *texture.bytes : noBytes;
}

// Adds an image with its buffer view; returns the image's index.
std::size_t addImage(GltfBuild& build, const std::string& name, const std::string& mime,
                     const std::vector<std::uint8_t>& blob)
{
    build.images.push_back({{"name", name}, {"mimeType", mime}, {"bufferView", build.bufferViews.size()}});
    addView(build, blob.data(), blob.size(), 0);
    return build.images.size() - 1;
}

void addMetalRough(GltfBuild& build, const Texture& texture, std::size_t index)
{
    const std::vector<std::uint8_t> converted = metallicRoughnessPng(bytesOf(texture));
    const std::size_t image = converted.empty() ? addImage(build, texture.name, texture.mime, bytesOf(texture))
                                                : addImage(build, texture.name + "#mr", "image/png", converted);
    build.metalRoughTexture[index] = static_cast<int>(build.textures.size());
    build.textures.push_back({{"source", image}, {"sampler", 0}});
}

}  // namespace

void addPictures(GltfBuild& build, const Scene& scene)
{
    std::vector<std::uint8_t> placeholder;
    std::string ignored;  // one pixel is always written
    writePng(1, 1, {128, 128, 255}, placeholder, ignored);
    for (std::size_t i = 0; i < scene.textures.size(); ++i) {
        const Texture& texture = scene.textures[i];
        if (texture.derived != 0)
            addImage(build, texture.name, "image/png", placeholder);
        else
            addImage(build, texture.name, texture.mime, bytesOf(texture));
        build.textures.push_back({{"source", i}, {"sampler", 0}});
    }
    build.metalRoughTexture.assign(scene.textures.size(), -1);
    for (const Material& material : scene.materials) {
        const int r = material.roughTex;
        if (r < 0 || static_cast<std::size_t>(r) >= scene.textures.size()) continue;
        const auto index = static_cast<std::size_t>(r);
        if (scene.textures[index].derived != 0 || build.metalRoughTexture[index] >= 0) continue;
        addMetalRough(build, scene.textures[index], index);
    }
}

}  // namespace qor::scene::detail
