#pragma once
// What an annotation measures and the texts it shows: its measuring direction, its measured values,
// the elevation of a level mark, and the number texts of dimensions, angles and level marks.

#include <string>
#include <string_view>
#include <vector>

#include "geom/geometry.h"
#include "model/anchor_ref.h"
#include "model/annotation.h"

namespace qor::model {

/// The unit direction the annotation measures along; (1, 0) with fewer than two points.
geom::Vec2 annotationDirection(const Annotation& annotation);
/// The measured values of a dimension kind (distances in mm, angles in degrees); none for the rest.
std::vector<double> annotationValues(const Annotation& annotation);
/// The elevation a level mark shows in a view of the given anchor kind, mm.
double levelMarkValue(const Annotation& annotation, AnchorKind viewKind);

/// Whether the value is finite and below 1e15 in magnitude, so that it prints as a number.
bool isFiniteValue(double value);
/// The magnitude in whole millimetres, halves away from zero; "?" for a value that is not finite.
std::string dimensionText(double value);
/// The value with one decimal ("%.1f"), a trailing ".0" dropped, in the language's decimal separator.
std::string formatDecimal1(double value);
/// A level mark in metres with three decimals and a comma: "+1,500", "−0,250" (U+2212), "±0,000".
std::string levelMarkText(double millimetres);
/// The text of one measured value: prefix, number and suffix, put in place of "<>" in `text`.
std::string annotationText(const Annotation& annotation, double value);

/// The text up to its first line feed.
std::string firstLine(std::string_view text);
/// The kind title of an annotation, with the first line of its text in «» when it has one.
std::string annotationLabel(const Annotation& annotation);

}  // namespace qor::model
