// Step rounding shared by the placement, drag and edit helpers.
#include "model/rounding.h"

#include <cmath>

namespace qor::model {

double roundToStep(double value, double step)
{
    if (!(step > 0.0)) return value;
    return std::round(value / step) * step;
}

}  // namespace qor::model
