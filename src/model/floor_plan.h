#pragma once
// The floor plan of a project.

namespace qor::model {

/// Whether a plan number is usable: finite and at most 1e9 mm in magnitude.
bool isValidCoordinate(double v);

}  // namespace qor::model
