#pragma once
// The pattern record: two lattice vectors and a motif of tile outlines repeated at every lattice
// node. Lengths are linear expressions in the module length L and width W (tile size plus joint),
// so one pattern serves every tile size.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"

namespace qor::layout {

/// One linear length: l·L + w·W + mm.
struct SizeExpr {
    double l = 0.0;
    double w = 0.0;
    double mm = 0.0;

    friend bool operator==(const SizeExpr&, const SizeExpr&) = default;
};

/// A point of two size expressions.
struct ExprPoint {
    SizeExpr x;
    SizeExpr y;

    friend bool operator==(const ExprPoint&, const ExprPoint&) = default;
};

/// One tile of the motif: its slot (which article of the finish it takes) and its module outline.
struct MotifTile {
    std::int32_t slot = 0;
    std::vector<ExprPoint> polygon;

    friend bool operator==(const MotifTile&, const MotifTile&) = default;
};

/// A tile of a custom pattern as drawn, in millimetres without the joint.
struct DrawnTile {
    std::int32_t slot = 0;
    geom::Polygon polygon;

    friend bool operator==(const DrawnTile&, const DrawnTile&) = default;
};

/// A tile pattern of the pattern library.
struct Pattern {
    std::string id;
    std::string name;
    ExprPoint a;
    ExprPoint b;
    std::vector<MotifTile> motif;
    std::int32_t slotCount = 1;
    std::int32_t ratio = 0;  ///< when positive the pattern closes only for L ≈ ratio·W
    bool squareOnly = false;
    std::vector<std::string> slots;  ///< slot labels: empty or slotCount entries
    double defaultAngle = 0.0;
    std::int32_t order = 1000;
    std::string comment;
    bool custom = false;  ///< drawn in millimetres
    double joint = 0.0;   ///< custom patterns: the joint they were drawn with
    std::vector<std::string> slotSkus;
    std::vector<DrawnTile> tiles;

    friend bool operator==(const Pattern&, const Pattern&) = default;
};

/// The value of an expression point for module sizes L and W.
inline geom::Vec2 evalPoint(const ExprPoint& p, double L, double W)
{
    return {p.x.l * L + p.x.w * W + p.x.mm, p.y.l * L + p.y.w * W + p.y.mm};
}

/// A point of two constant lengths in millimetres (no L or W part).
inline ExprPoint constantPoint(geom::Vec2 p) { return {{0.0, 0.0, p.x}, {0.0, 0.0, p.y}}; }

/// The values of every vertex of an expression polygon, in order.
inline geom::Polygon evalPolygon(const std::vector<ExprPoint>& polygon, double L, double W)
{
    geom::Polygon out;
    out.reserve(polygon.size());
    for (const auto& p : polygon) out.push_back(evalPoint(p, L, W));
    return out;
}

}  // namespace qor::layout
