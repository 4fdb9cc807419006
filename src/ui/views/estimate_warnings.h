#pragma once
// The warnings of an estimate as the estimate view's banner and the window's warnings button
// list them.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::ui {

/// The warning texts (UTF-8) and the number of narrow cuts they were built with.
struct EstimateWarnings {
    std::vector<std::string> lines;
    std::int32_t narrowCuts = 0;
};

/// The estimate's own warnings; when it has none and there are narrow cuts, one line about them.
EstimateWarnings buildEstimateWarnings(const std::vector<std::string>& warnings, std::int32_t narrowCuts);

}  // namespace qor::ui
