#pragma once
// The automatic pick search: the start origin of a face (with the faces that continue its layout)
// that scores best under the visibility scoring, cached process-wide, and further good origins that
// differ visibly from it.
#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/scoring.h"
#include "layout/visibility.h"

namespace qor::model {
struct Catalog;
struct Room;
struct Surface;
}  // namespace qor::model

namespace qor::layout {

/// Which directions the origin may move in: both flags a lattice cell, one flag a line, none no search.
struct AutoSearch {
    bool alongX = false;
    bool alongY = false;
};

/// The best scoring origin of the face and its linked faces, served from the pick cache.
AutoPick autoPick(const geom::Shape& shape, const LayoutParams& params, const Visibility& visibility,
                  const std::vector<LinkedFace>& linkedFaces, const AutoWeights& weights, AutoSearch search);

/// The best pick followed by up to count − 1 good origins at least minSeparation (mm; 0 or less: the
/// default) apart modulo the lattice.
std::vector<AutoPick> autoVariants(const geom::Shape& shape, const LayoutParams& params, const Visibility& visibility,
                                   const std::vector<LinkedFace>& linkedFaces, const AutoWeights& weights,
                                   AutoSearch search, std::int32_t count, double minSeparation);

}  // namespace qor::layout

namespace qor::model {

/// One start variant of a face: its origin, its score and the piece counts of the face laid alone.
struct StartVariant {
    geom::Vec2 origin;
    layout::CutScore score;
    std::int32_t whole = 0;
    std::int32_t cuts = 0;
    std::int32_t narrow = 0;
    double minVisibleCut = 0.0;  ///< mm, copy of score.minVisibleCut
};

/// The faces of the list that take the host face's layout on both axes and have no finish of their
/// own, in list order, each with a default visibility.
std::vector<layout::LinkedFace> linkedFacesOf(const Room& room, const std::vector<Surface>& faces,
                                              const std::string& hostKey);
/// Up to count start variants of the room's face with this key; empty when the face has no plain
/// tiled finish or its pattern cannot be laid.
std::vector<StartVariant> startVariants(const Room& room, const Catalog& catalog, const std::string& surfaceKey,
                                        std::int32_t count);

}  // namespace qor::model
