#pragma once
// Lengths and angles as they are printed inside messages: whole millimetres, and tenths with a
// decimal comma, independent of the C locale and of the interface language.

#include <string>

namespace qor::model {

/// The absolute value in whole millimetres, rounded half away from zero, without grouping ("3010").
std::string formatMm(double mm);
/// The value with one decimal, rounded half away from zero, with a decimal comma ("359,0").
std::string formatTenths(double value);

}  // namespace qor::model
