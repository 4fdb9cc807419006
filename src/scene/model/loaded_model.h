#pragma once
// A catalogue glTF model read once and shared: its document, its triangle primitives in millimetres
// with z up and normals given, and its box; how a model is fitted into its asset's size.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "scene/model/gltf_document.h"

namespace qor::model {
struct Asset;
}

namespace qor::scene::detail {

/// One vertex of a model primitive: millimetres and a unit normal in scene axes (z up), TEXCOORD_0.
struct ModelVertex {
    std::array<double, 3> position{};
    std::array<double, 3> normal{};
    float u = 0.0F;
    float v = 0.0F;
};

/// The triangles of one glTF primitive; material −1 when the primitive names none.
struct ModelPrimitive {
    int material = -1;
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// An axis-aligned box in mm; empty while max is below min.
struct ModelBox {
    std::array<double, 3> min{1e300, 1e300, 1e300};
    std::array<double, 3> max{-1e300, -1e300, -1e300};

    void expand(const std::array<double, 3>& p);
    bool empty() const { return max[0] < min[0]; }
};

/// A parsed model; never changed after it is made.
struct LoadedModel {
    std::vector<std::uint8_t> bytes;  ///< the file as read
    std::unique_ptr<const GltfDocument> data;
    std::vector<ModelPrimitive> primitives;  ///< in node order, then primitive order
    ModelBox bounds;
};

/// How a model sits in its asset's frame: a fitted point is scale · p + offset per axis.
struct ModelFit {
    std::array<double, 3> scale{1.0, 1.0, 1.0};
    std::array<double, 3> offset{0.0, 0.0, 0.0};
    double unit = 1.0;  ///< the uniform unit factor the scale started from

    /// A normal under the fit: divided by the scale (a zero factor leaves it), then normalised.
    std::array<double, 3> normal(const std::array<double, 3>& n) const;
};

// Inline: every vertex of a placed model goes through it.
inline std::array<double, 3> ModelFit::normal(const std::array<double, 3>& n) const
{
    // A factor of one divides nothing (the result is the same to the bit) and is passed by.
    std::array<double, 3> r = n;
    for (std::size_t i = 0; i < 3; ++i)
        if (scale[i] != 0.0 && scale[i] != 1.0) r[i] /= scale[i];
    const double len = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    if (len == 0.0) return n;
    return {r[0] / len, r[1] / len, r[2] / len};
}

/// The model in the bytes; null when they are not a usable self-contained glTF.
std::shared_ptr<const LoadedModel> loadModel(std::vector<std::uint8_t> bytes);
/// Appends the triangle primitives of one node, transformed to scene axes in mm, growing the box.
void collectNodePrimitives(const GltfDocument& document, int node, std::vector<ModelPrimitive>& primitives,
                           ModelBox& box, bool generateNormals);
/// Smooth normals of a triangle soup: coincident corners (0.1 mm grid) share the area-weighted
/// normals of their triangles that lie within 40° of their own.
void smoothNormals(std::vector<ModelVertex>& vertices);
/// The unit of a model's numbers: the asset's "modelScale", else a guess from the size ratio.
double modelUnitScale(const ModelBox& box, const model::Asset& asset);
/// The unit and, with the asset's "modelFit", the stretch and offset into its size.
ModelFit modelFit(const ModelBox& box, const model::Asset& asset);
/// The fitted triangle corners of the model in the bytes, three per triangle; false when none.
bool modelPoints(const model::Asset& asset, const std::vector<std::uint8_t>& bytes,
                 std::vector<std::array<double, 3>>& points);

}  // namespace qor::scene::detail
