#pragma once
// Sizes and counts as the interface shows them in captions, hover labels and outlines.

#include <string>

namespace qor::desktop {

/// A value rounded half away from zero to a whole number, thousands parted by thin spaces
/// (U+2009) and a true minus sign (U+2212) in front of negative numbers.
std::string groupedNumber(double value);

/// A length in millimetres as a field shows it: whole when within 0.05 mm of a whole number, else to
/// the tenth with the language's decimal separator; grouped and signed as groupedNumber.
std::string groupedLength(double mm);

}  // namespace qor::desktop
