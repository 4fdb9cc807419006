#pragma once
// Fixed-point text of a double without the C locale, shared by the tile texts of the desktop layer.

#include <charconv>
#include <cstddef>
#include <string>

namespace qor::desktop {

/// The digits printf's "%.<precision>f" gives in the C locale, whatever the size of the number.
inline std::string fixedText(double x, int precision)
{
    // Room for the 309 integer digits of the largest double, a sign, the point and the decimals.
    std::string buf(320 + static_cast<std::size_t>(precision), '\0');
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, precision).ptr;
    buf.resize(static_cast<std::size_t>(end - buf.data()));
    return buf;
}

}  // namespace qor::desktop
