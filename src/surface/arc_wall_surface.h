#pragma once
// The single face of a curved wall: its contour segments unrolled side by side into one flat face
// coordinate system, with one flat piece per segment, and the cutting of anything laid on such a
// face back into those flat pieces for the 3D scene.

#include <vector>

#include "geom/geometry.h"
#include "model/room.h"
#include "room/wall_runs.h"
#include "surface/surface.h"

namespace qor::model {

/// One part of a shape laid on a face, and the frame of the flat piece of the face it lies on.
struct FacetPart {
    geom::Shape shape;
    SurfaceFrame frame;
};

/// The unrolled wall face of a run; `holesBySegment[k]` holds the cut-outs of contour segment k in
/// that segment's wall coordinates.
Surface arcWallSurface(const Room& room, const WallRun& run,
                       const std::vector<std::vector<geom::Polygon>>& holesBySegment);
/// The cut-outs of a run's segments, `bySegment[k]` in contour segment k's wall coordinates, moved to
/// where each segment lies on the run's unrolled face.
std::vector<geom::Polygon> runCutouts(const WallRun& run, const std::vector<std::vector<geom::Polygon>>& bySegment);
/// The shape, placed on the face with its point (0, 0) at `origin`, cut along the face's segments.
std::vector<FacetPart> splitAlongFacets(const Surface& face, const geom::Shape& shape, geom::Vec2 origin);

}  // namespace qor::model
