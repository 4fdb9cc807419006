#pragma once
// Rounding of lengths and angles to the steps the editors move in.

namespace qor::model {

/// The value rounded to a multiple of the step, halves away from zero; the value itself when the
/// step is not above 0.
double roundToStep(double value, double step);

}  // namespace qor::model
