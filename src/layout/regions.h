#pragma once
// A face finish split into parts: insets cut zones out of the tiling or hold a decor panel, regions
// (borders, carpets, aprons) lay their own pattern by priority, and the rest is the main area.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/layout_result.h"
#include "model/surface_finish.h"

namespace qor::layout {

/// One region to lay: its zone on the face, its parameters and its priority over contested area.
struct RegionSpec {
    std::string id;
    std::vector<geom::Shape> area;  ///< face coordinates
    LayoutParams params;
    std::int32_t priority = 0;  ///< higher priorities take contested area first
};

/// One inset of a finish: a decor panel, a zone left bare or an opening in the tiling.
struct InsetSpec {
    std::string id;
    model::InsetKind kind = model::InsetKind::Decor;
    geom::Polygon polygon;  ///< face coordinates
};

/// The part of the face a region obtained and its layout.
struct RegionLayout {
    std::string id;
    std::vector<geom::Shape> area;
    LayoutResult result;
};

/// A decor inset laid as one piece: its polygon unchanged and the face area it covers (mm²).
struct DecorPiece {
    std::string id;
    geom::Polygon polygon;
    double area = 0.0;
};

/// The laid finish of one face.
struct FaceLayout {
    LayoutResult main;                  ///< layout of the main area
    std::vector<geom::Shape> mainArea;  ///< what no inset and no region took
    std::vector<RegionLayout> regions;  ///< one per region spec, in the order of the specs
    std::vector<DecorPiece> decor;      ///< one per decor inset of three or more points
    double cutoutArea = 0.0;            ///< face area under empty and cutout insets, mm²
    std::string error;                  ///< first failure: a region's (prefixed), else the main area's
};

/// Shares the face between insets, regions (by priority) and the main area and lays each part.
FaceLayout layRegions(const geom::Shape& face, const LayoutParams& mainParams, const std::vector<RegionSpec>& regions,
                      const std::vector<InsetSpec>& insets);
/// One straight band region, one tile row wide, along every side of the field outline.
std::vector<RegionSpec> borderBandRegions(const geom::Polygon& outline, double gap, const LayoutParams& band,
                                          std::int32_t priority, const std::string& idPrefix);
/// The band regions of a carpet ("carpet-border:k") and its field ("carpet-field") one priority lower.
std::vector<RegionSpec> carpetLayoutRegions(const geom::Polygon& outline, double gap, const LayoutParams& band,
                                            const LayoutParams& field, std::int32_t priority);

}  // namespace qor::layout
