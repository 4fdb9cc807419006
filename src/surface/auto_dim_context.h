#pragma once
// What the automatic dimensions of a view are built from besides the room and the view: which
// groups of dimensions are switched on, the catalogue, the laid layout of the shown wall and the
// asset order that numbers product marks.

#include <string>
#include <vector>

namespace qor::layout {
struct LayoutResult;
}

namespace qor::model {

struct Catalog;

/// The groups of automatic dimensions that are switched on; all of them by default.
struct AutoDimOptions {
    bool planOverall = true;    ///< the two overall dimensions of the plan
    bool planOpenings = true;   ///< chains through the openings of plan walls
    bool planWalls = true;      ///< wall-thickness mode: chains along every wall, outer overall sizes
    bool planMarks = true;      ///< the product marks of the plan
    bool wallSize = true;       ///< length and height of the shown wall
    bool wallOpenings = true;   ///< opening levels and openings in the opening chain
    bool wallNiches = true;     ///< width and height of every niche
    bool wallCuts = true;       ///< the first and last cut tile of the bottom row
    bool wallTies = true;       ///< ties to the far end and the floor, niches in the opening chain
    bool surfaceSize = true;    ///< the overall size of the shown face
};

/// The input of the automatic dimensions besides room and view; null pointers stand for none.
struct AutoDimContext {
    const Catalog* catalog = nullptr;
    const layout::LayoutResult* wallLayout = nullptr;  ///< main layout of the shown wall's face
    const std::vector<std::string>* assetIds = nullptr;  ///< ordered asset ids numbering the marks
    AutoDimOptions options;
};

}  // namespace qor::model
