#pragma once
// Which texts of a sheet cover one another or are crossed by a drawn line: each text as the
// rectangle its glyphs occupy (its width along its reading direction, its capital height across),
// turned by its rotation.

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

/// Whether the segment runs through the inside of the text's glyph rectangle shrunk by `inset` on
/// every side (clipped in the text's own frame).
inline bool segmentCrossesText(geom::Vec2 a, geom::Vec2 b, const Text& text, double inset)
{
    const std::array<geom::Vec2, 4> c = textCorners(text);
    const geom::Vec2 r = c[1] - c[0];
    const geom::Vec2 q = c[3] - c[0];
    const double w = geom::length(r);
    const double h = geom::length(q);
    if (w <= 2 * inset || h <= 2 * inset) return false;
    const geom::Vec2 ru = r * (1 / w);
    const geom::Vec2 qu = q * (1 / h);
    const geom::Vec2 from{geom::dot(a - c[0], ru), geom::dot(a - c[0], qu)};
    const geom::Vec2 step = geom::Vec2{geom::dot(b - c[0], ru), geom::dot(b - c[0], qu)} - from;
    double t0 = 0.0, t1 = 1.0;
    const double lo[2] = {inset, inset}, hi[2] = {w - inset, h - inset};
    const double p0[2] = {from.x, from.y}, dp[2] = {step.x, step.y};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(dp[k]) < 1e-12) {
            if (p0[k] <= lo[k] || p0[k] >= hi[k]) return false;
            continue;
        }
        double e0 = (lo[k] - p0[k]) / dp[k], e1 = (hi[k] - p0[k]) / dp[k];
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        if (t0 >= t1) return false;
    }
    return t1 - t0 > 1e-9;
}

/// Whether the filled path holds the whole rectangle of the text inside one of its rings, so that
/// the lines drawn before it do not show under the text.
inline bool pathCoversText(const Path& path, const Text& text)
{
    if (!path.fill.on) return false;
    for (const auto& ring : path.rings) {
        bool inside = ring.size() >= 3;
        for (const geom::Vec2 p : textCorners(text)) {
            bool in = false;
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
                if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
                    p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
                    in = !in;
            inside = inside && in;
        }
        if (inside) return true;
    }
    return false;
}

/// Every text of the sheet that another text overlaps or a visible stroked line runs through (a
/// line under a filled box that holds the text is hidden by it), one entry per pair, as
/// "«text» × «other text»" or "«text» × line of path n".
inline std::vector<std::string> textCrossings(const Sheet& sheet, double inset = 0.1)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sheet.texts.size(); ++i) {
        const Text& t = sheet.texts[i];
        if (t.text.empty()) continue;
        for (std::size_t j = i + 1; j < sheet.texts.size(); ++j) {
            const Text& o = sheet.texts[j];
            if (!o.text.empty() && cornersOverlap(textCorners(t), textCorners(o)))
                out.push_back("«" + t.text + "» × «" + o.text + "»");
        }
        std::size_t first = 0;
        for (std::size_t k = 0; k < sheet.paths.size(); ++k)
            if (pathCoversText(sheet.paths[k], t)) first = k + 1;
        for (std::size_t k = first; k < sheet.paths.size(); ++k) {
            const Path& path = sheet.paths[k];
            if (!path.stroked) continue;
            bool crossed = false;
            for (const auto& ring : path.rings) {
                const std::size_t n = ring.size();
                for (std::size_t s = 0; s + 1 < n + (path.closed ? 1 : 0) && !crossed; ++s)
                    crossed = segmentCrossesText(ring[s], ring[(s + 1) % n], t, inset);
            }
            if (crossed)
                out.push_back("«" + t.text + "» × line of path " + std::to_string(k) + " (" +
                              std::to_string(path.stroke.width).substr(0, 4) + " mm, colour " +
                              std::to_string(path.stroke.colour) + (path.closed ? ", closed" : "") + ")");
        }
    }
    return out;
}

}  // namespace qor::sheet::test
