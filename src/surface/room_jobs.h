#pragma once
// Internal to the room layout solver and the wall joint solver: one face taking part in the solve
// of a room's start origins, and the wall solver's entry points.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/scoring.h"
#include "layout/visibility.h"
#include "surface/room_layout.h"

namespace qor::model {

struct Room;
struct Surface;

/// One face taking part in a room solve.
struct Job {
    std::string key;                  ///< face key ("floor", "wall:2", …)
    const Surface* surface = nullptr;  ///< owned by the caller's face list
    layout::LayoutParams params;      ///< the finish's parameters with its tiles applied
    bool autoStart = false;
    geom::Vec2 origin;                ///< the face's own lattice origin (used for a fixed start)
    std::string tileKey;              ///< walls only: article, pattern, sizes, joint, angle, minimal cut
    layout::Visibility visibility;
    std::vector<layout::LinkedFace> linked;
    std::int32_t wall = -1;           ///< wall index, −1 for other faces
    std::string article;              ///< the finish's first SKU id, empty without a slot
};

/// Fills `out` with the start origins of the automatic walls among `walls`, solved together so that
/// their joints run on around corners and meet the floor's; floorJob may be null.
void solveWalls(const std::vector<const Job*>& walls, const Room& room, const Job* floorJob, geom::Vec2 floorOrigin,
                StartOrigins& out);
/// The lattice height shared by a group of wall jobs with one tile key.
double groupLevel(const std::vector<const Job*>& jobs, const layout::AutoWeights& weights);
/// The cost of one job laid with one origin, its linked faces included.
double evaluateJob(const Job& job, geom::Vec2 origin, const layout::AutoWeights& weights);

/// A number of a key text: two decimals and a comma ("600.00,"), independent of the C locale.
std::string keyNumber(double value);
/// The key text of a shape: its outer points, then each hole after a "|", in brackets.
std::string shapeKeyText(const geom::Shape& shape);
/// The key text of a visibility: hidden and dimmed areas, edges, viewpoint, axes, joint lines, weights.
std::string visibilityKeyText(const layout::Visibility& visibility);
/// The tile key of a wall: article, pattern, tile sizes, joint, angle and minimal cut.
std::string wallTileKey(const std::string& article, const layout::LayoutParams& params);
/// The text of a job holding every input its solve depends on, ending in a line break.
std::string jobKey(const Job& job);

}  // namespace qor::model
