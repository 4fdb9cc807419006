/*
 * Passes the estimate's warnings on with the narrow cut count, which becomes a line of its own
 * only when there are no other warnings.
 */
#include "ui/views/estimate_warnings.h"

#include "base/translation.h"

namespace qor::ui {

EstimateWarnings buildEstimateWarnings(const std::vector<std::string>& warnings, std::int32_t narrowCuts)
{
    EstimateWarnings result{warnings, narrowCuts};
    // No warnings and 3 cuts give one line; two warnings and 3 cuts stay two lines.
    if (result.lines.empty() && narrowCuts > 0)
        result.lines.push_back(qor::fillArgs(qor::tr("Узких подрезок: %1. Сдвиньте старт раскладки на гранях, где они есть"),
                                              {std::to_string(narrowCuts)}));
    return result;
}

}  // namespace qor::ui
