#pragma once
// Sizes and counts as the interface shows them in captions, hover labels and outlines.

#include <string>

namespace qor::desktop {

/// A value rounded half away from zero to a whole number, thousands parted by thin spaces
/// (U+2009) and a true minus sign (U+2212) in front of negative numbers.
std::string groupedNumber(double value);

}  // namespace qor::desktop
