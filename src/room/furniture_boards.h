#pragma once
// Internal to the furniture files: the board sizes and limits that the parts list, the price and the
// laundry niches share, so the three agree on one carcass.

#include "room/furniture.h"

namespace qor::model {

inline constexpr double kFrontThick = 18.0;    // fronts, mm
inline constexpr double kCountertop = 20.0;    // countertop of a vanity or base unit, mm
inline constexpr double kLaundryPanel = 18.0;  // sides and panels around appliance niches, mm
inline constexpr double kCounterTop = 38.0;    // countertop of a laundry counter, mm
inline constexpr int kMaxShelves = 12;

/// Board depth of the carcass behind the fronts.
inline double carcassDepth(const Furniture& f, double depth) { return f.fronts == "open" ? depth : depth - kFrontThick; }

}  // namespace qor::model
