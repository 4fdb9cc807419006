#pragma once
// Fixed-point text of a double without the C locale, shared by the tile texts of the desktop layer.

#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

namespace qor::desktop {

/// The digits printf's "%.<precision>f" gives in the C locale, whatever the size of the number.
inline std::string fixedText(double x, int precision)
{
    // Ordinary sizes fit a small buffer; an absurd one gets room for the 309 integer digits of the
    // largest double, a sign, the point and the decimals.
    char small[64];
    if (const auto done = std::to_chars(small, small + sizeof small, x, std::chars_format::fixed, precision);
        done.ec == std::errc())
        return std::string(small, done.ptr);
    std::string buf(320 + static_cast<std::size_t>(precision), '\0');
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, precision).ptr;
    buf.resize(static_cast<std::size_t>(end - buf.data()));
    return buf;
}

}  // namespace qor::desktop
