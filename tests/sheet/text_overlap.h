#pragma once
// Which texts of a sheet cover one another: each text as the rectangle its glyphs occupy (its width
// along its reading direction, its capital height across), turned by its rotation.

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "sheet/sheet.h"
#include "sheet/stroke_font.h"

namespace qor::sheet::test {

/// The four corners of the rectangle a text's glyphs occupy on the sheet.
inline std::array<geom::Vec2, 4> textCorners(const Text& text)
{
    const double w = textWidth(text.text, text.size);
    const double a = text.rotation * std::acos(-1.0) / 180.0;
    const geom::Vec2 r{std::cos(a), std::sin(a)};
    const geom::Vec2 q{-r.y, r.x};
    const double d = text.anchor == 1 ? -w / 2 : text.anchor == 2 ? -w : 0.0;
    const geom::Vec2 o = text.position + r * d;
    return {o, o + r * w, o + r * w + q * text.size, o + q * text.size};
}

/// Whether two rectangles share more than a sliver of area (separating axes).
inline bool cornersOverlap(const std::array<geom::Vec2, 4>& a, const std::array<geom::Vec2, 4>& b)
{
    for (const auto* shape : {&a, &b})
        for (int k = 0; k < 2; ++k) {
            const geom::Vec2 e = (*shape)[k + 1] - (*shape)[k];
            const geom::Vec2 axis{-e.y, e.x};
            double aLo = 1e300, aHi = -1e300, bLo = 1e300, bHi = -1e300;
            for (const geom::Vec2 p : a) aLo = std::min(aLo, geom::dot(p, axis)), aHi = std::max(aHi, geom::dot(p, axis));
            for (const geom::Vec2 p : b) bLo = std::min(bLo, geom::dot(p, axis)), bHi = std::max(bHi, geom::dot(p, axis));
            const double slack = 0.05 * geom::length(axis);
            if (aHi - slack <= bLo || bHi - slack <= aLo) return false;
        }
    return true;
}

/// The pairs of non-empty texts of the given colour whose rectangles overlap, as their texts.
inline std::vector<std::pair<std::string, std::string>> overlappingTexts(const Sheet& sheet, std::uint32_t colour)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < sheet.texts.size(); ++i)
        for (std::size_t j = i + 1; j < sheet.texts.size(); ++j) {
            const Text& a = sheet.texts[i];
            const Text& b = sheet.texts[j];
            if (a.colour != colour || b.colour != colour || a.text.empty() || b.text.empty()) continue;
            if (cornersOverlap(textCorners(a), textCorners(b))) out.emplace_back(a.text, b.text);
        }
    return out;
}

}  // namespace qor::sheet::test
