#pragma once
// Recognising the pictures a scene carries and the parameters of maps derived from them.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::scene::detail {

/// Parameters of a derived normal or roughness map.
struct DerivedMapParams {
    double normalStrength = 0.0;
    double roughRaised = 0.0;    ///< roughness at the raised detail
    double roughRecessed = 0.0;  ///< roughness at the recessed detail
    bool enabled = false;
};

/// "image/png" or "image/jpeg" by the leading bytes alone (the PNG signature and at least one byte
/// more, or FF D8 FF and at least one byte more); false for anything else. Whether the picture then
/// decodes is the renderers' affair.
bool imageMime(const std::vector<std::uint8_t>& bytes, std::string& mime);
/// Whether the picture is taller than wide; false when its size cannot be read.
bool isPortraitPicture(const std::vector<std::uint8_t>& bytes);
/// The derived maps of a tile finish: only "structured" has them.
DerivedMapParams derivedMapParams(const std::string& finish);

}  // namespace qor::scene::detail
