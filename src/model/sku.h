#pragma once
// A catalogue article (a tile, a mosaic, or a material sold with the tiling work), its printed face
// variants and the image references they use, with their JSON form.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"

namespace qor::model {

/// A reference to one image file with its digest and sizes.
struct TextureRef {
    std::string file;  ///< empty: no image
    std::string sha256;
    std::array<int, 2> px{};    ///< width and height in pixels
    std::array<double, 2> mm{};  ///< width and height covered on the tile, mm

    friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

/// One printed variant of a tile.
struct SkuFace {
    std::string name;
    TextureRef albedo;
    TextureRef normal;
    TextureRef roughness;

    friend bool operator==(const SkuFace&, const SkuFace&) = default;
};

/// Packaging of an article.
struct SkuPack {
    int pcs = 1;      ///< pieces (or sheets) per pack
    double m2 = 0.0;  ///< area per pack, m²
    double kg = 0.0;  ///< weight of one pack

    friend bool operator==(const SkuPack&, const SkuPack&) = default;
};

/// Prices of an article in kopecks.
struct SkuPrice {
    std::int64_t perM2 = 0;
    std::int64_t perPiece = 0;
    std::int64_t perPack = 0;

    friend bool operator==(const SkuPrice&, const SkuPrice&) = default;
};

/// The chips of a mosaic: their size, the joint between them and the flip flag handed to the layout.
struct SkuChip {
    std::array<double, 2> size{};  ///< width and height, mm
    double joint = 0.0;            ///< mm
    bool flip = false;

    friend bool operator==(const SkuChip&, const SkuChip&) = default;
};

/// The chip outlines of a mosaic sheet whose chips are not a plain grid, and their repeat vectors.
struct SkuSheet {
    std::vector<geom::Polygon> chips;  ///< convex outlines within one repeat cell, mm
    geom::Vec2 a;                      ///< first repeat vector, mm
    geom::Vec2 b;                      ///< second repeat vector, mm

    friend bool operator==(const SkuSheet&, const SkuSheet&) = default;
};

/// One catalogue article.
struct Sku {
    std::string id;
    std::string name;
    std::string manufacturer;
    std::string collection;
    std::array<double, 2> size{};  ///< length and width of one piece (or sheet), mm
    SkuPack pack;
    SkuPrice price;
    std::string shape = "rect";  ///< "rect", "hexagon", "hexagon_long" or "other"
    double pieceM2 = 0.0;
    std::string kind = "tile";
    double thickness = 0.0;  ///< mm; 0: the salon rules' default
    double groutKgPerM2 = 0.0;
    double adhesiveKgPerM2 = 0.0;
    std::string groutSku;
    std::string adhesiveSku;
    double adhesiveLayerMm = 0.0;
    double kgPerM2 = 0.0;
    double density = 0.0;  ///< kg per litre, grouts
    std::string color;
    std::string material;
    std::string finish;
    bool rectified = false;
    double recommendedJoint = 0.0;  ///< mm
    std::vector<SkuFace> faces;
    std::string source;
    std::string article;
    std::string role;
    std::string country;
    std::string category;
    SkuChip chip;
    SkuSheet sheet;
    std::string pattern;
    std::string insertSku;

    /// Grout volume per m² of a mosaic sheet (l/m²) for grout depth and joint in mm.
    double mosaicGroutVolume(double depth, double joint) const;

    friend bool operator==(const Sku&, const Sku&) = default;
};

/// JSON form of a SKU: "id" is required; optional numbers are written only when positive.
void to_json(nlohmann::json& j, const Sku& s);
void from_json(const nlohmann::json& j, Sku& s);
/// JSON form of a face variant: "name" and "albedo" always, the other maps when they name a file.
void to_json(nlohmann::json& j, const SkuFace& f);
void from_json(const nlohmann::json& j, SkuFace& f);
/// JSON form of an image reference: "mm" only when its width is positive.
void to_json(nlohmann::json& j, const TextureRef& t);
void from_json(const nlohmann::json& j, TextureRef& t);

}  // namespace qor::model
