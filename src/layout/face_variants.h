#pragma once
// The face image of every laid piece: one image per picture sheet, otherwise images that differ
// from the neighbouring tiles of the same slot, chosen reproducibly from a seed.

#include <cstdint>
#include <utility>
#include <vector>

#include "layout/layout_result.h"

namespace qor::layout {

/// One neighbour of a piece: its index in the pieces and whether the two share a stretch of edge.
struct TileNeighbour {
    std::int32_t index = 0;
    bool edge = false;
};

/// Fills every piece's variant from the face image counts per slot, the seed and the joint tolerance.
void assignFaces(LayoutResult& result, const std::vector<std::int32_t>& faceCounts, std::uint32_t seed,
                 double tolerance);
/// The neighbours of every piece (same slot, outlines within the tolerance), each pair in both lists.
std::vector<std::vector<TileNeighbour>> tileNeighbours(const LayoutResult& result, double tolerance);
/// Neighbouring pairs showing the same variant: edge pairs first, then corner pairs.
std::pair<std::int32_t, std::int32_t> sameFacePairs(const LayoutResult& result, double tolerance);

}  // namespace qor::layout
