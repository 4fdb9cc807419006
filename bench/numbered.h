#pragma once
// Names of generated benchmark records: a prefix and a number.

#include <string>
#include <string_view>

#include "base/number_format.h"

/// The prefix followed by the number in decimal digits.
inline std::string numbered(std::string_view prefix, int n) { return std::string(prefix) + qor::integerText(n); }
