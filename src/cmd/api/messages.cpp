#include "cmd/api/messages.h"

#include <charconv>
#include <cmath>

#include "base/number_format.h"
#include "base/translation.h"

namespace qor::cmd::api {

std::string joinLimited(const std::vector<std::string>& names, std::size_t limit)
{
    std::string out;
    const std::size_t shown = names.size() < limit ? names.size() : limit;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) out += ", ";
        out += "«" + names[i] + "»";
    }
    if (names.size() > limit) out += trArgs(" и ещё %1", names.size() - limit);
    return out;
}

std::string formatNumber(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "−∞";
    // Two fixed decimals as printf "%.2f" gives them in the C locale (an exact binary tie rounds to
    // even), whatever the process locale; 330 characters hold the largest double.
    char buf[330];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2).ptr;
    std::string text(buf, end);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") return "0";
    // Plain digits: a figure in a message is read back as typed, so it is never grouped.
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string formatRoubles(std::int64_t kopecks)
{
    // Unsigned, so that the most negative amount has a magnitude too.
    const auto magnitude = kopecks < 0 ? 0 - static_cast<std::uint64_t>(kopecks)
                                       : static_cast<std::uint64_t>(kopecks);
    std::string out = kopecks < 0 ? "−" : "";
    // Both parts fit a signed 64-bit value once the kopecks are divided off.
    out += groupDigits(integerText(static_cast<std::int64_t>(magnitude / 100)));
    out += ',';
    if (magnitude % 100 < 10) out += '0';
    out += integerText(static_cast<std::int64_t>(magnitude % 100));
    out += " ₽";
    return out;
}

}  // namespace qor::cmd::api
