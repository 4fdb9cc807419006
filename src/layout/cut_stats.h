#pragma once
// Cut statistics of a laid face (whole, cut and narrow pieces, the narrowest cut, the cuts at each
// side), the marks of narrow cuts, and the search for the lattice origin with the best cuts.

#include <cstdint>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/layout_result.h"

namespace qor::layout {

/// The cut figures of one layout; lengths in mm, face coordinates.
struct CutStats {
    std::int32_t whole = 0;
    std::int32_t cut = 0;
    std::int32_t narrow = 0;
    double minCut = 0.0;      ///< narrowest width among the cut pieces; 0 without cuts
    double minCutUsed = 0.0;  ///< the minimal cut the layout was judged with
    double left = 0.0;        ///< narrowest laid width of the pieces cut at the low-x side; 0 for none
    double right = 0.0;
    double bottom = 0.0;      ///< narrowest laid height of the pieces cut at the low-y side; 0 for none
    double top = 0.0;

    friend bool operator==(const CutStats&, const CutStats&) = default;
};

/// One narrow cut piece to mark on the views.
struct NarrowCutMark {
    geom::Vec2 centre;  ///< centre of the piece's bounds
    double width = 0.0;
    geom::Box bounds;
};

/// Which ways the origin may move and which sides should get equal cuts.
struct AlignOptions {
    bool moveX = false;
    bool moveY = false;
    bool symmetricX = false;
    bool symmetricY = false;
};

/// One origin tried by the search with its score (lower is better, 1e300 for a failed layout).
struct AlignCandidate {
    geom::Vec2 origin;
    double score = 1e300;
    CutStats stats;
};

/// The outcome of the search: the origin to use and the figures before and after.
struct AlignReport {
    geom::Vec2 origin;
    CutStats before;
    CutStats after;
    bool improved = false;
};

/// The cut figures of the face laid with the params; `laid`, when given, is that layout already made.
CutStats cutStatsOf(const geom::Shape& face, const LayoutParams& params, const LayoutResult* laid = nullptr);
/// One mark per narrow piece, in the order of the pieces.
std::vector<NarrowCutMark> narrowCutMarks(const LayoutResult& result);
/// Searches the origin shift with no narrow cut, the widest narrowest cut and, optionally, symmetry.
AlignReport alignCuts(const geom::Shape& face, const LayoutParams& params, const AlignOptions& options);
/// The pattern's lattice vectors for the params' tile size and joint, before rotation.
bool latticeVectors(const LayoutParams& params, geom::Vec2& a, geom::Vec2& b);
/// The score of a candidate layout against the target width; lower is better.
double alignScore(const CutStats& stats, const LayoutResult& result, const AlignOptions& options, double target);

}  // namespace qor::layout
