#pragma once
// Recognising a picture and its pixel size from its first bytes, without decoding it.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::store {

/// What picture recognition found: the type and the size in pixels.
struct ImageInfo {
    std::string mime;  ///< "image/png", "image/jpeg" or "image/webp"; empty when nothing was recognised
    std::int32_t width = 0;
    std::int32_t height = 0;
};

/// Recognises a PNG, JPEG or WebP picture and reads its size; false when the type is unknown
/// ("Формат изображения не распознан (нужен PNG или JPEG)"), a JPEG has no frame header ("JPEG
/// повреждён: не найден размер изображения") or the size reads as less than one pixel (no message).
bool sniffImage(const std::vector<std::uint8_t>& bytes, ImageInfo& info, std::string& error);

}  // namespace qor::store
