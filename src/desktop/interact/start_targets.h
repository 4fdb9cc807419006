#pragma once
// The snap targets offered while placing a face's layout start point (the face's own anchors and
// references taken from the room: openings, niches, fixtures, boxes, drains), and the helpers around
// the start point: the start shown for a face, the keyboard shift step, a start at a typed distance
// from an edge, and the narrowest cut pieces the plan marks.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/cut_stats.h"
#include "layout/regions.h"
#include "layout/start_anchor.h"
#include "model/surface_finish.h"

namespace qor::model {
struct Catalog;
struct ResolvedSurface;
struct Room;
struct Surface;
}  // namespace qor::model

namespace qor::desktop {

/// One narrow cut piece of a laid face: the centre of its bounds, its narrow width and its bounds.
using NarrowCut = layout::NarrowCutMark;

/// The start of one face's layout as shown and edited.
struct LayoutStart {
    bool valid = false;  ///< false for a face without a layout of its own or with an empty outline
    std::string surfaceKey;
    geom::Vec2 point;
    model::StartPoint start;  ///< stored, or computed with joint alignment on both axes
    bool autoStart = false;
    double angle = 0.0;  ///< the laid angle, degrees
};

/// A start target along a line: vertical (x = value) or horizontal (y = value), labelled, weighted.
layout::AnchorPoint startLine(bool vertical, double value, std::string label, int weight);
/// The labelled snap targets of a face's start point, in a fixed order.
std::vector<layout::AnchorPoint> startTargetsOf(const model::Room& room, const model::Surface& face,
                                                const model::Catalog& catalog);
/// Appends the targets that openings, niches, fixtures and boxes give on wall i of the contour.
void wallStartTargets(std::vector<layout::AnchorPoint>& out, const model::Room& room, const model::Catalog& catalog,
                      const geom::Polygon& ccwContour, int wall);
/// Appends the targets that doors, fixtures, boxes and point drains give on the floor.
void floorStartTargets(std::vector<layout::AnchorPoint>& out, const model::Room& room, const model::Catalog& catalog,
                       const geom::Polygon& ccwContour);
/// The label of a fixture's axis by its asset kind.
std::string fixtureAxisLabel(const std::string& assetKind);
/// The start of a laid face's layout.
LayoutStart layoutStartOf(const model::ResolvedSurface& face);
/// The step of a keyboard or shift-pad move: half a tile, else 10 mm coarse or 1 mm.
double layoutShiftStep(const layout::LayoutParams& params, bool vertical, bool coarse, bool halfTile);
/// The point moved to lie `distance` from the known edge of the side (0 left, 1 right, 2 bottom, 3 top).
geom::Vec2 startAtEdgeDistance(const std::array<std::optional<geom::Vec2>, 4>& edges, geom::Vec2 point, int side,
                               double distance);
/// The `count` narrowest cut pieces of the main area and the regions, narrowest first.
std::vector<NarrowCut> narrowCutsOf(const layout::FaceLayout& layout, std::size_t count);

}  // namespace qor::desktop
