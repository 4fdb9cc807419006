#include "base/length_format.h"

#include <charconv>
#include <cmath>

namespace qor::model {
namespace {

// The digits of a non-negative value rounded half away from zero. C formatting would round exact
// ties to even and could follow the C locale; to_chars of an already whole value prints it exactly.
std::string wholeDigits(double magnitude)
{
    char buf[400];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::round(magnitude), std::chars_format::fixed, 0).ptr;
    return std::string(buf, end);
}

bool allDigits(const std::string& text)
{
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string formatMm(double mm) { return wholeDigits(std::fabs(mm)); }

std::string formatTenths(double value)
{
    std::string digits = wholeDigits(std::fabs(value) * 10.0);
    if (!allDigits(digits)) return digits;  // "inf" or "nan" stay as they are
    if (digits.size() < 2) digits.insert(0, 1, '0');
    digits.insert(digits.size() - 1, 1, ',');
    // A value that rounds to zero prints without a sign, as "0,0".
    const bool negative = value < 0 && digits.find_first_not_of("0,") != std::string::npos;
    return negative ? "-" + digits : digits;
}

}  // namespace qor::model
