#include "desktop/present/grouped_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/number_format.h"

namespace qor::desktop {

std::string groupedNumber(double value)
{
    constexpr double kLargest = 9.0e18;  // beyond it llround has no answer; captions never get there
    if (!std::isfinite(value)) return "0";
    const std::int64_t rounded = std::llround(std::clamp(value, -kLargest, kLargest));
    const auto magnitude = rounded < 0 ? 0 - static_cast<std::uint64_t>(rounded)
                                       : static_cast<std::uint64_t>(rounded);
    const std::string digits = groupDigits(unsignedText(magnitude), "\u2009");
    return rounded < 0 ? "\u2212" + digits : digits;
}

}  // namespace qor::desktop
