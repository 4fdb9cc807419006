#pragma once
// The cost of one start candidate (a lattice origin) of the automatic start search: few narrow cuts,
// few pieces, cut rows of equal width on opposite sides, little cut off the bottom row and a layout
// close to the parameters' anchor. Also the two candidate bodies the search runs in parallel, the
// order of candidates and the helpers that build the binary keys of the search caches.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/lay_pattern.h"
#include "layout/layout_params.h"
#include "layout/layout_result.h"

namespace qor::layout {

/// Weights of the terms of a start cost.
struct CostWeights {
    double narrow = 0.0;     ///< per narrow cut
    double balanceX = 0.0;   ///< per mm of difference between the left and right cut columns
    double anchor = 0.0;     ///< per mm of distance between the layout and the anchor point
    double pieces = 0.0;     ///< per piece, or per sheet of a mosaic sheet pattern
    double balanceY = 0.0;   ///< per mm of difference between the bottom and top cut rows
    double bottomCut = 0.0;  ///< per mm cut off the bottom row on average
};

/// The score of one start candidate; cost 1e300 when it cannot be laid.
struct StartCost {
    double cost = 0.0;
    std::int32_t narrow = 0;
    double balanceX = 0.0;        ///< mm
    double balanceY = 0.0;        ///< mm
    double bottomCut = 0.0;       ///< mm
    double anchorDistance = 0.0;  ///< mm
    std::int32_t pieces = 0;
};

/// A trial lattice origin (face coordinates) with the score of its layout.
struct AutoStartCandidate {
    geom::Vec2 origin;
    double cost = 0.0;
    std::int32_t narrow = 0;
    double balanceX = 0.0;
    double balanceY = 0.0;
    double bottomCut = 0.0;
    double anchorDistance = 0.0;
    std::int32_t pieces = 0;
};

/// What listCandidate reads: the face, the base parameters, the weights and the origins to try.
struct StartListContext {
    geom::Shape face;
    LayoutParams params;
    CostWeights weights;
    std::vector<geom::Vec2> origins;
};

/// What gridCandidate reads: the face, the base parameters, the weights, their lattice and the
/// number of samples along its b (nx) and a (ny) vectors.
struct StartGridContext {
    geom::Shape face;
    LayoutParams params;
    CostWeights weights;
    Lattice lattice;
    std::int32_t nx = 1;
    std::int32_t ny = 1;
};

/// Scores the layout of the params on the face; lays it first unless `laid` is given.
StartCost startCost(const geom::Shape& face, const LayoutParams& params, const CostWeights& weights,
                    const LayoutResult* laid = nullptr);
/// The k-th origin of the list, scored; an index past the list answers an unlayable candidate.
AutoStartCandidate listCandidate(const StartListContext& context, std::uint64_t k);
/// The k-th point of the nx × ny grid inside one lattice cell, as an origin, scored.
AutoStartCandidate gridCandidate(const StartGridContext& context, std::uint64_t k);
/// Whether the first candidate is cheaper, costs compared to a millionth.
bool candidateBefore(const AutoStartCandidate& first, const AutoStartCandidate& second);

/// Appends the four little-endian bytes of the number to a binary cache key.
std::string& appendKeyInt(std::string& key, std::int32_t value);
/// Appends the eight little-endian bytes of the IEEE double to a binary cache key.
std::string& appendKeyDouble(std::string& key, double value);

}  // namespace qor::layout
