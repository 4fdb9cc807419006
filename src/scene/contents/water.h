#pragma once
// Water in baths, basins, vanities and shower trays: where the surface lies in the fixture and how
// its normals ripple. The Builder writes the surface itself (Builder::addWater).

#include <array>
#include <optional>

namespace qor::model {
struct Asset;
}

namespace qor::scene::detail {

/// A water surface in the object's local frame (mm): a superellipse around its centre at a level
/// above the object's base.
struct WaterBody {
    double centreX = 0.0;
    double centreY = 0.0;
    double a = 0.0;         ///< half extent along x
    double b = 0.0;         ///< half extent along y
    double exponent = 2.0;  ///< 2 an ellipse, larger values squarer
    double level = 0.0;     ///< height above the object's base
};

/// The water of an asset of this size (width, depth, height; mm) by its kind; none when the
/// fixture holds no water or is too small for it.
std::optional<WaterBody> waterBodyOf(const model::Asset& asset, const std::array<double, 3>& size);
/// The rippled unit normal (plan axes, z up) of a water surface at a room point (mm).
std::array<double, 3> waterNormal(double x, double y);

}  // namespace qor::scene::detail
