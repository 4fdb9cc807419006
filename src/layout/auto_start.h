#pragma once
// The automatic start search: samples one lattice cell of the face's pattern for the origin with the
// cheapest start cost, refines the best distinct samples on finer integer grids and remembers the
// result in the process-wide start cache.
#include <cstdint>
#include <optional>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/start_cost.h"

namespace qor::layout {

/// Up to count distinct start origins of the face, cheapest first, served from the start cache.
std::vector<AutoStartCandidate> autoStart(const geom::Shape& shape, LayoutParams params, const CostWeights& weights,
                                          std::int32_t count, double step);

/// What autoStart would return when the start cache holds it, without searching; empty otherwise.
std::optional<std::vector<AutoStartCandidate>> cachedAutoStart(const geom::Shape& shape, const LayoutParams& params,
                                                              const CostWeights& weights, std::int32_t count,
                                                              double step);

}  // namespace qor::layout
