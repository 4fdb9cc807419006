#pragma once
// The piece counts of a laid face, over its main area, its regions and its decor pieces: what the
// project difference and the reports read without walking the pieces themselves.

#include <cstdint>

namespace qor::model {

struct ResolvedSurface;

/// Whole pieces of the main area and the regions, plus one per decor piece.
std::int32_t wholeCount(const ResolvedSurface& face);
/// Cut pieces of the main area and the regions.
std::int32_t cutCount(const ResolvedSurface& face);
/// Narrow cut pieces of the main area and the regions.
std::int32_t narrowCutCount(const ResolvedSurface& face);
/// Laid area of the main area and the regions plus the area the decor pieces cover, mm².
double tiledArea(const ResolvedSurface& face);

}  // namespace qor::model
