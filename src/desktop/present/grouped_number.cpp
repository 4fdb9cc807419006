#include "desktop/present/grouped_number.h"

#include <charconv>
#include <cmath>

#include "base/number_format.h"

namespace qor::desktop {

std::string groupedNumber(double value)
{
    if (!std::isfinite(value)) return "0";
    // Every digit of the rounded value, however large: a caption never shows a capped figure.
    const double rounded = std::round(value);
    char buffer[330];  // the digits of the largest double
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(rounded), std::chars_format::fixed, 0).ptr;
    const std::string digits = groupDigits(std::string_view(buffer, std::size_t(end - buffer)), "\u2009");
    return rounded < 0 ? "\u2212" + digits : digits;
}

std::string groupedLength(double mm)
{
    if (!std::isfinite(mm) || std::abs(mm - std::round(mm)) < 0.05) return groupedNumber(mm);
    const std::string digits = formatDecimal(std::fabs(mm), 1, "\u2009");
    return mm < 0 ? "\u2212" + digits : digits;
}

}  // namespace qor::desktop
