#pragma once
// Laying a pattern on a face: the lattice of a pattern for concrete tile sizes, the face mapped into
// the layout frame, the motif tiles ready to place, and the placing, cutting and classification of
// every piece. All functions are re-entrant; they touch shared state only through the pattern
// library.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "geom/grid_face.h"
#include "layout/layout_params.h"
#include "layout/layout_result.h"
#include "layout/pattern.h"

namespace qor::layout {

/// Most pieces one lay may produce; finer tilings are refused before the lattice loop.
inline constexpr std::int64_t kMaxLaidPieces = 300000;

/// The lattice of a pattern evaluated for module sizes (tile size plus joint).
struct Lattice {
    double moduleL = 0.0;
    double moduleW = 0.0;
    geom::Vec2 a;
    geom::Vec2 b;
    double det = 0.0;  ///< a.x·b.y − b.x·a.y
};

/// Lattice coordinates (u, v) of a frame point p, so that p = u·a + v·b.
geom::Vec2 coordsOf(const Lattice& lattice, geom::Vec2 p);

/// The mapping between face coordinates and the layout frame: q′ = R(−angle)·(q − origin).
struct LayoutFrame {
    geom::Vec2 origin;
    double cosA = 1.0;
    double sinA = 0.0;
};

/// The frame of the parameters' angle and origin.
LayoutFrame frameOf(const LayoutParams& params);
/// A face point in the layout frame.
geom::Vec2 toFrame(const LayoutFrame& frame, geom::Vec2 q);
/// A frame point in face coordinates.
geom::Vec2 toFace(const LayoutFrame& frame, geom::Vec2 p);

/// The face prepared for clipping, all in the layout frame, with the frame it was mapped by.
struct ClipFace {
    geom::Shape shape;
    geom::Box bounds;  ///< box of the outer contour
    bool convex = false;
    bool outerIsBox = false;  ///< the outer contour is an axis rectangle in the frame
    std::vector<geom::Box> holeBounds;
    std::vector<std::uint8_t> holeConvex;  ///< per hole: whether it is convex
    LayoutFrame frame;
    /// The face on the polygon library's grid, for cutting tiles around the openings of a convex face:
    /// worked out at the first such cut, since many lays never make one (a lay runs on one thread).
    mutable std::optional<geom::GridFace> grid;
};

/// One motif tile ready to place: frame coordinates relative to the lattice node, without joint.
struct TileTemplate {
    std::int32_t slot = 0;
    geom::Polygon polygon;  ///< counter-clockwise
    geom::Box bounds;
    double area = 0.0;
};

/// Lays the pattern of the parameters over the face, measuring its cuts as asked; a search that only
/// counts narrow cuts asks for NarrowFlags, which spares most of the width bisections.
LayoutResult layPattern(const geom::Shape& face, const LayoutParams& params, CutMeasure measure);
/// Lays the pattern of the parameters over the face.
inline LayoutResult layPattern(const geom::Shape& face, const LayoutParams& params)
{
    return layPattern(face, params, CutMeasure::Widths);
}
/// Lays the same parameters over several shapes and merges the results in order.
LayoutResult layWithPattern(const std::vector<geom::Shape>& shapes, const LayoutParams& params);
/// The pattern the parameters lay; a derived (mosaic sheet) pattern is built into the storage.
const Pattern* resolvePattern(const LayoutParams& params, Pattern& storage);
/// Checks tile sizes, joint, ratio, lattice and the motif's size limits; fills the lattice, or the
/// error text on failure.
bool checkLayoutParams(const Pattern& pattern, const LayoutParams& params, Lattice& lattice,
                       std::string& error);
/// Refuses sizes at which motif tiles, after the joint, cross themselves or overlap their
/// neighbours; the error names the tile width that fits the length and joint where there is one.
bool checkMotifSizes(const Pattern& pattern, const LayoutParams& params, const Lattice& lattice,
                     std::string& error);
/// Takes joint and tile sizes from a custom pattern drawn in millimetres.
void applyPatternSizes(LayoutParams& params);
/// The face mapped into the layout frame of the parameters.
ClipFace faceClipper(const geom::Shape& face, const LayoutParams& params);
/// The motif tiles of the pattern shrunk by half a joint; raises reach to the farthest module vertex.
std::vector<TileTemplate> motifTilesOf(const Pattern& pattern, const Lattice& lattice,
                                       const LayoutParams& params, double& reach);
/// Places one template translated by t (frame) on the face; cuts are judged with result.minCut and
/// measured as result.measured says.
void addClippedTile(LayoutResult& result, const ClipFace& face, const TileTemplate& tile, geom::Vec2 t);
/// Cuts the placed tile polygon (frame) to the face and fills the piece; false when nothing remains.
bool cutPiece(LaidTile& piece, const ClipFace& face, geom::Polygon polygon, const geom::Box& placedBox,
              const geom::Box& tileBox, double minCut, CutMeasure measure);
/// The lattice node nearest to a face point, in face coordinates; the origin when the params fail.
geom::Vec2 wrapToLattice(const LayoutParams& params, geom::Vec2 point);

}  // namespace qor::layout
