/*
 * Loads pictures into scene.textures and hands out their indices, one entry per key. texture and
 * derivedTexture build the key and a function that fills in the details, and loadTexture does the
 * lookup, reading and storing for both. An index of -1 means no picture throughout, and materials
 * carry it on as such.
 */
#include "scene/build/builder.h"

#include <functional>

namespace qor::scene::detail {
namespace {

}  // namespace

bool Builder::texturePath(const model::TextureRef& ref, std::filesystem::path& path)
{
    // The name is tested first, so a rejected one never reaches the folder search.
    return isSafeRelativePath(ref.file) && findContentFile(options.contentFolders, ref.file, path);
}

bool Builder::textureBytes(const model::TextureRef& ref, std::shared_ptr<const ByteList>& bytes)
{
    std::filesystem::path path;
    if (!texturePath(ref, path)) return false;
    bytes = models->bytes(path);
    return bytes && !bytes->empty();
}

int Builder::texture(const model::TextureRef& ref, std::int64_t recolor)
{
    if (ref.file.empty()) return -1;
    // Each recolouring is an entry of its own. Black is 0 and counts as a colour; only negative
    // values mean none.
    const std::string key = recolor >= 0 ? ref.file + "|" + std::to_string(recolor) : ref.file;
    return loadTexture(key, ref, [&](Texture& texture) {
        texture.name = ref.file;
        if (recolor < 0) return;
        texture.recolor = true;
        // The colour is packed as 0xRRGGBB: 0x336699 gives 51, 102, 153.
        texture.recolorRgb = {static_cast<std::uint8_t>(recolor >> 16 & 0xFF),
                              static_cast<std::uint8_t>(recolor >> 8 & 0xFF), static_cast<std::uint8_t>(recolor & 0xFF)};
    });
}

int Builder::derivedTexture(const model::TextureRef& ref, int mode, const DerivedMapParams& params)
{
    // The parameters are not part of the key, so the first call for a picture and mode fixes them
    // for later calls.
    const std::string key = ref.file + (mode == 1 ? "|n" : "|r");
    return loadTexture(key, ref, [&](Texture& texture) {
        texture.name = key;
        texture.derived = static_cast<std::uint8_t>(mode);
        texture.derivedParams = {static_cast<float>(params.normalStrength), static_cast<float>(params.roughRaised),
                                 static_cast<float>(params.roughRecessed)};
    });
}

int Builder::loadTexture(const std::string& key, const model::TextureRef& ref,
                         const std::function<void(Texture&)>& describe)
{
    const auto found = textureIndex.find(key);
    if (found != textureIndex.end()) return found->second;
    int index = -1;
    std::shared_ptr<const ByteList> bytes;
    std::string mime;
    if (textureBytes(ref, bytes) && imageMime(*bytes, mime)) {
        Texture texture;
        texture.mime = mime;
        texture.bytes = bytes;
        // Runs only for a new picture that was read and recognised, before it joins the list.
        describe(texture);
        index = static_cast<int>(scene.textures.size());
        scene.textures.push_back(std::move(texture));
    }
    // A failure is remembered too, so a broken picture is read once per build.
    textureIndex.emplace(key, index);
    return index;
}

bool Builder::isPortraitTexture(int material)
{
    if (material < 0 || static_cast<std::size_t>(material) >= scene.materials.size()) return false;
    const int tex = scene.materials[static_cast<std::size_t>(material)].tex;
    if (tex < 0 || static_cast<std::size_t>(tex) >= scene.textures.size()) return false;
    const Texture& texture = scene.textures[static_cast<std::size_t>(tex)];
    // A material without a picture has already returned false, so only the albedo's shape counts,
    // not that of its maps.
    return texture.bytes && isPortraitPicture(*texture.bytes);
}

}  // namespace qor::scene::detail
