#pragma once
// Internal to the hand-made lines and deal edits: rounding of counts and money, halves away from
// zero and held inside the integer's range, and the comparison of a line's unit with a unit text.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/translation.h"

namespace qor::model {

/// A count rounded to the nearest whole, held within int64; 0 for NaN.
inline std::int64_t roundCount(double x)
{
    if (std::isnan(x)) return 0;
    if (x >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
    if (x <= -0x1p63) return std::numeric_limits<std::int64_t>::min();
    return std::llround(x);
}

/// Kopecks rounded to the nearest whole, held within int64; 0 for NaN.
inline std::int64_t roundKopecks(double x) { return roundCount(x); }

/// Whether a unit text is the unit, as written in the source or as translated.
inline bool isUnit(std::string_view text, std::string_view unit) { return isTextOfKey(unit, text); }

}  // namespace qor::model
