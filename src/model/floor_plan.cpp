#include "model/floor_plan.h"

#include <cmath>

namespace qor::model {

// 1e9 mm is a thousand kilometres: anything beyond comes from a corrupt or hostile file, and the
// bound keeps products and squares of plan numbers finite.
bool isValidCoordinate(double v) { return std::isfinite(v) && std::fabs(v) <= 1e9; }

}  // namespace qor::model
