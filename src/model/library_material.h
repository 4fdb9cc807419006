#pragma once
// A finish material that is not laid as tiles (paint, coating, metal, glass, stone ...), as kept in
// the material library, the card "material.json" of a material folder and the project file.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qor::model {

/// A library material: colour, shading parameters, texture maps, relief, price and texts. The record
/// holds whatever it is given; the material library checks the ranges.
struct LibraryMaterial {
    std::string id;
    std::string name;
    std::string category = "paint";
    std::string color = "#FFFFFF";  ///< "#RRGGBB"
    double roughness = 0.5;
    double metallic = 0.0;
    double transmission = 0.0;
    double opacity = 1.0;
    double ior = 1.5;
    double anisotropy = 0.0;
    double reliefStrength = 0.0;  ///< 0: no procedural relief
    double reliefSizeMm = 2.0;    ///< grain size of the relief
    std::string albedoTexture;    ///< image files; relative paths start at the materials folder itself
    std::string normalTexture;
    std::string roughnessTexture;
    double textureSizeMm = 1000.0;  ///< length covered by one repeat of the texture images
    bool tintable = false;          ///< a face using the material may give its own colour
    std::string priceUnit = "m2";   ///< "m2" or "piece"
    std::int64_t priceAmount = 0;   ///< kopecks per unit
    double thickness = 0.0;         ///< mm; 0: not given
    std::string description;
    std::string license;

    friend bool operator==(const LibraryMaterial&, const LibraryMaterial&) = default;
};

/// JSON form of a material; the "textures", "relief" and "price" blocks are read only when they are
/// objects, and optional keys are written only when they carry information.
void to_json(nlohmann::json& j, const LibraryMaterial& m);
void from_json(const nlohmann::json& j, LibraryMaterial& m);

}  // namespace qor::model
