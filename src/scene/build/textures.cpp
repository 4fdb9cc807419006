/*
 * Tells picture formats by their leading bytes, compares a picture's width with its height, and
 * gives the derived map settings of a finish.
 */
#include "scene/build/textures.h"

#include <algorithm>

#include "store/image_sniff.h"

namespace qor::scene::detail {

bool imageMime(const std::vector<std::uint8_t>& bytes, std::string& mime)
{
    static constexpr std::uint8_t kPng[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() > 8 && std::equal(kPng, kPng + 8, bytes.begin())) {
        mime = "image/png";
        return true;
    }
    if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        mime = "image/jpeg";
        return true;
    }
    // The caller's mime keeps its earlier value here.
    return false;
}

bool isPortraitPicture(const std::vector<std::uint8_t>& bytes)
{
    store::ImageInfo info;
    std::string error;
    // A square picture is not portrait.
    return store::sniffImage(bytes, info, error) && info.width < info.height;
}

DerivedMapParams derivedMapParams(const std::string& finish)
{
    // The default result has enabled false, which makes skuMaterial skip the derived maps.
    if (finish != "structured") return {};
    return {0.3, 0.68, 0.92, true};
}

}  // namespace qor::scene::detail
