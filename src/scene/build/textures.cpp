#include "scene/build/textures.h"

#include "store/image_sniff.h"

namespace qor::scene::detail {

bool imageMime(const std::vector<std::uint8_t>& bytes, std::string& mime)
{
    store::ImageInfo info;
    std::string error;
    if (!store::sniffImage(bytes, info, error)) return false;
    if (info.mime != "image/png" && info.mime != "image/jpeg") return false;
    mime = info.mime;
    return true;
}

bool isPortraitPicture(const std::vector<std::uint8_t>& bytes)
{
    store::ImageInfo info;
    std::string error;
    return store::sniffImage(bytes, info, error) && info.width < info.height;
}

DerivedMapParams derivedMapParams(const std::string& finish)
{
    if (finish != "structured") return {};
    return {0.3, 0.68, 0.92, true};
}

}  // namespace qor::scene::detail
