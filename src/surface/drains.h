#pragma once
// The drain of a shower zone: checks that the drain and its grate lie in the zone, stores the grate
// outline and solves the zone's slopes with the scheme the drain calls for (the envelope around a
// point drain, the envelope under a linear grate, or one or two slopes across it). Also the display
// title of a drain kind, the slope label of the shower sheet and the shower tray test of an asset.

#include <string>

#include "model/asset.h"
#include "model/shower_zone.h"
#include "surface/shower_slopes.h"

namespace qor::model {

/// Solves the envelope around a point drain into the geometry, whose outline must be set; false with
/// a translated message in `error`.
bool solvePointDrain(const ShowerZone& zone, ShowerGeometry& geometry, double edgeHeight, double slope);
/// Solves the floor of a linear drain into the geometry, whose outline must be set; false with a
/// translated message in `error` (the grate stays stored once it has length).
bool solveLinearDrain(const ShowerZone& zone, ShowerGeometry& geometry, double edgeHeight, double slope);
/// "Линейный трап" for kind 1, "Точечный трап" for any other, translated.
std::string drainKindTitle(int kind);
/// The slope label of the shower sheet: "i=" and the percentage with at most one decimal, "%".
std::string slopeValueText(double percent);
/// Whether the asset is a shower tray: its kind is exactly "shower_tray".
bool isShowerTrayAsset(const Asset& asset);

}  // namespace qor::model
