#pragma once
// Validation of one annotation: its font height on the GOST 2.304 series, enough points for its
// kind, its baseline spacing kept in range, and an id for a new record.

#include <string>
#include <vector>

#include "model/annotation.h"

namespace qor::model {

/// The font heights of GOST 2.304 in mm: 2.5, 3.5, 5, 7, 10.
const std::vector<double>& gostFontHeights();
/// The series height nearest to h (the smaller one at halfway), 3.5 for a height that is not
/// positive and finite; a warning goes to *message when the height was changed and message is set.
double snapFontHeight(double height, std::string* message = nullptr);
/// Gives the annotation an id, snaps its font height, keeps its spacing within 7..10 mm and returns
/// the warnings: the font height changed, too few points for the kind.
std::vector<std::string> checkAnnotations(Annotation& annotation);

}  // namespace qor::model
