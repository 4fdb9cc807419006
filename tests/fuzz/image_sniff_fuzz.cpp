// Catalogue and model pictures: type and size recognition, and the PNG channel reader that turns a
// roughness map into the glTF metallic-roughness picture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/picture/png_codec.h"
#include "scene/build/textures.h"
#include "store/image_sniff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    qor::store::ImageInfo info;
    std::string error;
    qor::store::sniffImage(bytes, info, error);
    std::string mime;
    qor::scene::detail::imageMime(bytes, mime);
    qor::scene::detail::isPortraitPicture(bytes);
    // Channel 3 asks for alpha, which pictures without one answer from their last channel.
    for (const int channel : {0, 3}) {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> out;
        qor::scene::readPngChannel(bytes, width, height, out, channel);
    }
    qor::scene::metallicRoughnessPng(bytes);
    return 0;
}
