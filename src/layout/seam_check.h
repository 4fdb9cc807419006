#pragma once
// The seam check of a room: where a joint line of one laid face ends on an edge it shares with
// another laid face, whether the other face has a joint there too (aligned), a little off (shifted,
// with the move that fixes it) or none near (unmatched). Pure: reads resolved faces, returns marks.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "surface/resolve_surface.h"

namespace qor::model {

/// How a joint end meets the joints of the neighbouring face.
enum class SeamState : std::int32_t { Aligned = 0, Shifted = 1, Unmatched = 2 };

/// One joint end on an edge shared with another face.
struct SeamMark {
    std::string face;   ///< key of the face the joint belongs to
    std::string other;  ///< key of the face it was compared with
    geom::Vec2 at;         ///< where the joint meets the shared edge, face coordinates of `face`
    geom::Vec2 direction;  ///< unit direction of the joint line from `at` into `face`
    double length = 0.0;   ///< how far the joint runs into `face`, mm
    SeamState state = SeamState::Unmatched;
    double shift = 0.0;     ///< distance along the edge to the nearest joint of `other`; 0 when none
    geom::Vec2 correction;  ///< move of `face`'s layout along the edge onto that joint; zero when unmatched
};

/// The counts of one face's marks (or of all faces').
struct SeamSummary {
    std::int32_t aligned = 0;
    std::int32_t shifted = 0;
    double largestShift = 0.0;  ///< largest shift among the shifted marks, mm
};

/// Compares the joint ends of every laid face with those of every other face along their shared edges.
std::vector<SeamMark> seamMisalignments(const std::vector<ResolvedSurface>& faces, double tolerance);
/// Aligned and shifted counts and the largest shift of the marks of faceKey; of all faces when empty.
SeamSummary seamSummary(const std::vector<SeamMark>& marks, const std::string& faceKey);

}  // namespace qor::model
