#pragma once
// Which texts of a sheet cover one another or are crossed by a drawn line: each text as the
// rectangle its glyphs occupy (its width along its reading direction, its capital height across),
// turned by its rotation.

#include <algorithm>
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

/// The printed gap every text keeps from other texts and lines, and a label's own drawing (its
/// arrow, its frame, its shelf) from other lines, mm: closer is a touch, counted as a crossing.
constexpr double kPrintedGap = 0.3;

/// Whether two rectangles share more than a sliver of area (separating axes), or, with a gap
/// given, come nearer to one another than that gap along some axis that does not separate them.
inline bool cornersOverlap(const std::array<geom::Vec2, 4>& a, const std::array<geom::Vec2, 4>& b, double gap = -0.05)
{
    for (const auto* shape : {&a, &b})
        for (int k = 0; k < 2; ++k) {
            const geom::Vec2 e = (*shape)[k + 1] - (*shape)[k];
            const geom::Vec2 axis{-e.y, e.x};
            double aLo = 1e300, aHi = -1e300, bLo = 1e300, bHi = -1e300;
            for (const geom::Vec2 p : a) aLo = std::min(aLo, geom::dot(p, axis)), aHi = std::max(aHi, geom::dot(p, axis));
            for (const geom::Vec2 p : b) bLo = std::min(bLo, geom::dot(p, axis)), bHi = std::max(bHi, geom::dot(p, axis));
            const double slack = -gap * geom::length(axis);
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
/// every side (clipped in the text's own frame); a negative inset grows the rectangle.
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

/// Whether the filled path holds the whole rectangle of the text inside one of its rings.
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

/// Whether a stroked path is a tile joint, which a white ground may hide under a text: solid and
/// 0.15 mm or thinner, or the 0.18 mm grey seam of a sloped shower face.
inline bool isJoint(const Path& path)
{
    return path.stroke.dash == 0 &&
           (path.stroke.width <= 0.15 || (path.stroke.colour == 0x6B6B6B && path.stroke.width <= 0.18 + 1e-9));
}

/// How near two segments come (0 where they cross).
inline double segmentDistance(geom::Vec2 a, geom::Vec2 b, geom::Vec2 c, geom::Vec2 d)
{
    const auto toSegment = [](geom::Vec2 p, geom::Vec2 s, geom::Vec2 e) {
        const geom::Vec2 v = e - s;
        const double l = geom::dot(v, v);
        const double t = l <= 0 ? 0.0 : std::clamp(geom::dot(p - s, v) / l, 0.0, 1.0);
        return geom::distance(p, s + v * t);
    };
    const double ab = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double abd = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
    const double cd = (d.x - c.x) * (a.y - c.y) - (d.y - c.y) * (a.x - c.x);
    const double cdb = (d.x - c.x) * (b.y - c.y) - (d.y - c.y) * (b.x - c.x);
    if (((ab > 0) != (abd > 0)) && ((cd > 0) != (cdb > 0))) return 0.0;
    return std::min({toSegment(a, c, d), toSegment(b, c, d), toSegment(c, a, b), toSegment(d, a, b)});
}

/// Calls f(a, b) for every drawn side of the path.
template <typename F>
void forEachSide(const Path& path, F&& f)
{
    for (const auto& ring : path.rings) {
        const std::size_t n = ring.size();
        for (std::size_t s = 0; s + 1 < n + (path.closed ? 1 : 0); ++s) f(ring[s], ring[(s + 1) % n]);
    }
}

/// Every text of the sheet that another text overlaps or touches or a line runs through or
/// touches (each keeps the printed gap `gap`, past the line's half width), one entry per pair, as
/// "«text» × «other text»" or "«text» × line of path n"; and every label's own drawing (the arrow of
/// a slope value, the frame of a level or position label) that another line touches, as "«text»:
/// its path n × line of path m". Only tile joints may pass under a text, and only where a filled
/// path drawn after them holds the whole text: a dimension line, an outline, a section line or a
/// leader under a text is a fault whether or not a white ground hides it, as the reader loses the
/// line there.
inline std::vector<std::string> textCrossings(const Sheet& sheet, double gap = kPrintedGap)
{
    std::vector<std::string> out;
    // Names the text whose leader a path is.
    const auto leaderOf = [&](std::size_t k) {
        for (const PlacedText& placed : sheet.placed)
            if (placed.leaderPath == static_cast<int>(k) && placed.text >= 0)
                return ", the leader of «" + sheet.texts[static_cast<std::size_t>(placed.text)].text + "»";
        return std::string();
    };
    std::vector<std::array<geom::Vec2, 4>> corners;
    std::vector<geom::Box> textBoxes;
    for (const Text& t : sheet.texts) {
        corners.push_back(textCorners(t));
        geom::Box box;
        for (const geom::Vec2 p : corners.back()) box.expand(p);
        textBoxes.push_back(box);
    }
    std::vector<geom::Box> pathBoxes;
    for (const Path& path : sheet.paths) {
        geom::Box box;
        for (const auto& ring : path.rings)
            for (const geom::Vec2 p : ring) box.expand(p);
        pathBoxes.push_back(box);
    }
    const auto apart = [](const geom::Box& a, const geom::Box& b) {
        return a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY;
    };
    const auto grownBox = [](geom::Box box, double by) {
        return geom::Box{box.minX - by, box.minY - by, box.maxX + by, box.maxY + by};
    };
    for (std::size_t i = 0; i < sheet.texts.size(); ++i) {
        const Text& t = sheet.texts[i];
        if (t.text.empty()) continue;
        for (std::size_t j = i + 1; j < sheet.texts.size(); ++j) {
            const Text& o = sheet.texts[j];
            if (!o.text.empty() && !apart(grownBox(textBoxes[i], gap), textBoxes[j]) &&
                cornersOverlap(corners[i], corners[j], gap))
                out.push_back("«" + t.text + "» × «" + o.text + "»");
        }
        // The paths drawn for the text itself (its frame, its arrow) are its own, and so is the
        // leader that ends at it.
        int firstOwn = 0, ownCount = 0, leader = -1;
        for (const PlacedText& placed : sheet.placed)
            if (placed.text == static_cast<int>(i))
                firstOwn = placed.firstPath, ownCount = placed.pathCount, leader = placed.leaderPath;
        std::size_t covered = 0;
        for (std::size_t k = 0; k < sheet.paths.size(); ++k)
            if (!apart(pathBoxes[k], textBoxes[i]) && pathCoversText(sheet.paths[k], t)) covered = k + 1;
        for (std::size_t k = 0; k < sheet.paths.size(); ++k) {
            const Path& path = sheet.paths[k];
            const double reach = gap + path.stroke.width / 2;
            const bool own = static_cast<int>(k) == leader ||
                             (static_cast<int>(k) >= firstOwn && static_cast<int>(k) < firstOwn + ownCount);
            if (!path.stroked || own || apart(pathBoxes[k], grownBox(textBoxes[i], reach)) ||
                (k < covered && isJoint(path)))
                continue;
            bool crossed = false;
            forEachSide(path, [&](geom::Vec2 a, geom::Vec2 b) {
                crossed = crossed || segmentCrossesText(a, b, t, -reach);
            });
            if (crossed)
                out.push_back("«" + t.text + "» at " + std::to_string(t.position.x).substr(0, 6) + ", " +
                              std::to_string(t.position.y).substr(0, 6) + " × line of path " + std::to_string(k) + " (" +
                              std::to_string(path.stroke.width).substr(0, 4) + " mm, colour " +
                              std::to_string(path.stroke.colour) + (path.closed ? ", closed" : "") + leaderOf(k) + ")");
        }
    }
    // A label's own drawing keeps off the other lines but for the tile joints it stands on and the
    // leader that joins it to what it tells of.
    for (const PlacedText& placed : sheet.placed) {
        if (placed.text < 0 || static_cast<std::size_t>(placed.text) >= sheet.texts.size()) continue;
        const auto own = [&](std::size_t k) {
            return static_cast<int>(k) == placed.leaderPath ||
                   (static_cast<int>(k) >= placed.firstPath &&
                    static_cast<int>(k) < placed.firstPath + placed.pathCount);
        };
        for (int m = placed.firstPath; m < placed.firstPath + placed.pathCount; ++m) {
            const std::size_t mine = static_cast<std::size_t>(m);
            if (mine >= sheet.paths.size() || !sheet.paths[mine].stroked || isJoint(sheet.paths[mine])) continue;
            const Path& drawn = sheet.paths[mine];
            for (std::size_t k = 0; k < sheet.paths.size(); ++k) {
                const Path& path = sheet.paths[k];
                if (own(k) || !path.stroked || isJoint(path)) continue;
                const double reach = gap + (drawn.stroke.width + path.stroke.width) / 2;
                if (apart(grownBox(pathBoxes[mine], reach), pathBoxes[k])) continue;
                bool touched = false;
                forEachSide(drawn, [&](geom::Vec2 a, geom::Vec2 b) {
                    forEachSide(path, [&](geom::Vec2 c, geom::Vec2 d) {
                        touched = touched || segmentDistance(a, b, c, d) < reach - 1e-9;
                    });
                });
                if (touched)
                    out.push_back("«" + sheet.texts[static_cast<std::size_t>(placed.text)].text + "»: its path " +
                                  std::to_string(mine) + " × line of path " + std::to_string(k) + " (" +
                                  std::to_string(path.stroke.width).substr(0, 4) + " mm, colour " +
                                  std::to_string(path.stroke.colour) + (path.stroke.dash ? ", dashed" : "") +
                                  leaderOf(k) + ")");
            }
        }
    }
    return out;
}

/// How far the point lies from the rectangle of the text's glyphs (0 inside it).
inline double distanceToText(const Text& text, geom::Vec2 p)
{
    const std::array<geom::Vec2, 4> c = textCorners(text);
    const geom::Vec2 r = c[1] - c[0];
    const geom::Vec2 q = c[3] - c[0];
    const double w = geom::length(r), h = geom::length(q);
    if (w <= 0 || h <= 0) return geom::distance(p, c[0]);
    const double u = geom::dot(p - c[0], r * (1 / w)), v = geom::dot(p - c[0], q * (1 / h));
    const double du = std::max({0.0, -u, u - w}), dv = std::max({0.0, -v, v - h});
    return std::sqrt(du * du + dv * dv);
}

/// The faults of the sheet's settled texts: a leader of a text that does not end at it (a gap of
/// 1 mm at most short of its glyphs, or at the frame drawn around them), and a dimension value (a text that may only move by its own offsets) that
/// does not stand between the ticks of its segment, on either side of its line no further than its
/// own height and a gap of 1 mm.
inline std::vector<std::string> settledTextFaults(const Sheet& sheet)
{
    std::vector<std::string> out;
    for (const PlacedText& placed : sheet.placed) {
        if (placed.text < 0 || static_cast<std::size_t>(placed.text) >= sheet.texts.size()) continue;
        const Text& text = sheet.texts[static_cast<std::size_t>(placed.text)];
        if (text.text.empty()) continue;
        if (placed.leaderPath >= 0) {
            // The leader ends at the text's glyphs or at the frame drawn around them.
            const Path& leader = sheet.paths.at(static_cast<std::size_t>(placed.leaderPath));
            geom::Box frame;
            for (int k = placed.firstPath; k < placed.firstPath + placed.pathCount; ++k)
                for (const auto& ring : sheet.paths.at(static_cast<std::size_t>(k)).rings)
                    for (const geom::Vec2 p : ring) frame.expand(p);
            const bool ends = !leader.rings.empty() && !leader.rings.front().empty() && [&] {
                const geom::Vec2 end = leader.rings.front().back();
                const bool onFrame = placed.pathCount > 0 && end.x >= frame.minX - 1e-6 && end.x <= frame.maxX + 1e-6 &&
                                     end.y >= frame.minY - 1e-6 && end.y <= frame.maxY + 1e-6;
                return onFrame || distanceToText(text, end) <= 1.0 + 1e-6;
            }();
            if (!ends) out.push_back("«" + text.text + "»: its leader ends away from it");
        }
        if (placed.spots.empty()) continue;
        // The segment: the 0.6 mm ticks on the value's line nearest its middle on either side.
        const geom::Vec2 home{placed.home.minX, placed.home.minY};
        const std::array<geom::Vec2, 4> c = textCorners(text);
        const geom::Vec2 r = (c[1] - c[0]) * (1 / geom::length(c[1] - c[0]));
        const geom::Vec2 q{-r.y, r.x};
        double lo = -1e300, hi = 1e300;
        for (const Path& path : sheet.paths) {
            if (path.closed || path.rings.size() != 1 || path.rings[0].size() != 2 ||
                std::fabs(path.stroke.width - 0.6) > 1e-9)
                continue;
            const geom::Vec2 m = (path.rings[0][0] + path.rings[0][1]) * 0.5 - home;
            if (std::fabs(geom::dot(m, q)) > 0.01) continue;
            const double u = geom::dot(m, r);
            if (u < -1e-6) lo = std::max(lo, u);
            if (u > 1e-6) hi = std::min(hi, u);
        }
        double from = 1e300, to = -1e300, low = 1e300, high = -1e300;
        for (const geom::Vec2 p : c) {
            from = std::min(from, geom::dot(p - home, r)), to = std::max(to, geom::dot(p - home, r));
            low = std::min(low, geom::dot(p - home, q)), high = std::max(high, geom::dot(p - home, q));
        }
        if (from < lo - 1e-6 || to > hi + 1e-6)
            out.push_back("«" + text.text + "»: off its segment, " + std::to_string(from) + ".." + std::to_string(to) +
                          " of " + std::to_string(lo) + ".." + std::to_string(hi));
        if (low < -(text.size + 1.0) - 1e-6 || high > text.size + 1.0 + 1e-6)
            out.push_back("«" + text.text + "»: away from its line, " + std::to_string(low) + ".." + std::to_string(high));
    }
    return out;
}

}  // namespace qor::sheet::test
