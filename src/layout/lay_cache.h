#pragma once
// The laid results of the faces a room resolution lays, kept across calls: resolving a room again
// with nothing changed lays every face once more with the same shape and parameters. A process-wide
// cache of the most recent results, keyed by every input of layPattern, shared by the GUI thread and
// the background refine tasks.

#include <cstddef>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/layout_result.h"

namespace qor::layout {

/// The number of results the lay cache keeps, and the most pieces they may hold together.
inline constexpr std::size_t kLayCacheEntries = 128;
inline constexpr std::size_t kLayCachePieces = 200000;

/// layPattern(face, params), from the cache when the same face was laid with the same parameters;
/// results with an error are not kept (their text follows the interface language).
LayoutResult layPatternCached(const geom::Shape& face, const LayoutParams& params);

/// Empties the lay cache.
void clearLayCache();

}  // namespace qor::layout
