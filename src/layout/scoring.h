#pragma once
// Scoring of trial layouts for the automatic searches: one weighted cost per laid face that grows
// with narrow and short cuts, waste, tiles straddling edges, joints missing the symmetry axes and
// joint lines, and tiles crossing the base line, each scaled by how visible the piece is. Also the
// lattice helpers the searches use to size their candidate grids.

#include <cstdint>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/layout_result.h"
#include "layout/visibility.h"

namespace qor::layout {

/// Weights of the scoring terms; the field order is part of the search cache keys.
struct AutoWeights {
    double narrow = 1000.0;
    double cut = 6.0;
    double shortCut = 1.5;
    double waste = 8.0;
    double edgeCrossing = 300.0;
    double axisOffset = 0.6;
    double baseLineDepth = 2.0;
    double jointLineOffset = 4.0;
};

/// The score of one laid face; `cost` is 1e300 for a layout that failed.
struct CutScore {
    double cost = 0.0;
    std::int32_t narrowVisible = 0;
    std::int32_t narrowHidden = 0;
    std::int32_t cuts = 0;
    double minVisibleCut = 0.0;  ///< smallest width of a visible cut piece, 0 when there is none
    double axisOffset = 0.0;
    double edgeCrossing = 0.0;
    double baseLineDepth = 0.0;
    double jointLineOffset = 0.0;
    double waste = 0.0;
};

/// A face that continues this face's layout, laid with origin = trial origin − offset.
struct LinkedFace {
    geom::Shape shape;
    geom::Vec2 offset;
    Visibility visibility;
};

/// One evaluated trial origin with the summed score of the face and its linked faces.
struct AutoPick {
    geom::Vec2 origin;
    CutScore score;
    bool valid = false;
};

/// The weighted cost of a laid face under its visibility.
CutScore scoreLayout(const LayoutResult& result, const LayoutParams& params, const Visibility& visibility,
                     const AutoWeights& weights);
/// Lays the face and its linked faces for one trial origin and sums their scores.
AutoPick evaluatePick(const geom::Shape& shape, const LayoutParams& params, const Visibility& visibility,
                      const std::vector<LinkedFace>& linkedFaces, const AutoWeights& weights, geom::Vec2 origin);
/// The two lattice vectors of the params' pattern in face coordinates; false when there is none.
bool latticeOf(const LayoutParams& params, geom::Vec2& a, geom::Vec2& b);
/// The shortest positive lattice translation along a unit direction; 0 when there is none.
double latticePeriodAlong(const LayoutParams& params, geom::Vec2 direction);
/// The distance from a vector to the nearest lattice point of a and b.
double latticeDistance(geom::Vec2 delta, geom::Vec2 a, geom::Vec2 b);
/// Whether an angle in degrees is a multiple of 90°.
bool isAxisAligned(double angle);
/// Mean distance from a symmetry axis to the nearest joint middle or tile centre of the pieces it
/// crosses; -1 when it crosses none.
double axisDistance(const LayoutResult& result, double at, bool vertical, double joint, bool aligned);
/// Mean distance from a joint line to the nearest tile edge of the pieces along it; -1 when none.
double jointLineDistance(const LayoutResult& result, const JointLine& line, double joint);

}  // namespace qor::layout
