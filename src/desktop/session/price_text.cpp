// Rouble amounts as the user types them in the price popover, and back.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/expression.h"
#include "desktop/session/user_prices.h"

namespace qor::desktop {
namespace {

/// Kopecks beyond this do not fit a signed 64-bit amount.
constexpr double kLargestKopecks = 9.2e18;

}  // namespace

bool parsePriceText(const std::string& text, std::int64_t& amount)
{
    // Digits and the minus sign (either way it is written) stay, both decimal marks become ".",
    // everything else (blanks, no-break spaces, the rouble sign, letters) is dropped.
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (const std::size_t minus = minusSignLength(std::string_view(text).substr(i))) {
            kept += '-';
            i += minus - 1;
        } else if (c >= '0' && c <= '9') {
            kept += c;
        } else if (c == ',' || c == '.') {
            kept += '.';
        }
    }
    if (kept.empty() || std::count(kept.begin(), kept.end(), '.') > 1) return false;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
    if (ec != std::errc() || end != kept.data() + kept.size() || value < 0.0) return false;
    const double kopecks = std::round(value * 100.0);
    if (!(kopecks <= kLargestKopecks)) return false;
    amount = static_cast<std::int64_t>(kopecks);
    return true;
}

std::string formatPriceText(std::int64_t amount)
{
    const std::uint64_t magnitude = amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : amount;
    std::string text = amount < 0 ? "-" : "";
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, magnitude / 100).ptr);
    if (const std::uint64_t kopecks = magnitude % 100; kopecks != 0) {
        text += ',';
        text += static_cast<char>('0' + kopecks / 10);
        text += static_cast<char>('0' + kopecks % 10);
    }
    return text;
}

}  // namespace qor::desktop
