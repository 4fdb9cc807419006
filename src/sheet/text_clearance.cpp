// Settling the placed texts of a finished sheet: each is tested, as the rectangle of its strokes,
// against the other texts and the sheet's lines, side by side; one that touches either tries spots on rings
// around its place, nearest first, and one that may be led out tries further rings, joined to
// what it tells of by a leader; texts standing on tile joints get a white ground.
#include "sheet/text_clearance.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "geom/polygon.h"
#include "sheet/sheet_grid.h"
#include "sheet/text_quad.h"

namespace qor::sheet {

namespace {

// Room kept between a placed text and the texts and the edges of the lines around it, and how far
// past its middle the widest line reaches.
constexpr double kTextGap = 0.5;
constexpr double kStrokeReach = 0.3;
// Room a text's own drawing (a slope value's arrow, the frame of a level or position label) keeps
// from the other texts and lines, past the edges of both lines.
constexpr double kDrawingGap = 0.3;
// The width of the leaders the settling draws.
constexpr double kLeaderWidth = 0.18;
// How far the white ground under a text reaches past its strokes.
constexpr double kGroundMargin = 0.3;
// A text that moves further than this away from what it tells of is joined to it by a leader.
constexpr double kLeaderSlack = 1.0;
// In choosing among clear spots, how many mm further off a spot may lie to spare a new leader, and
// to spare a line that a leader crosses.
constexpr double kNewLeader = 2.0;
constexpr double kLeaderCrossing = 6.0;
// How much further than the nearest clear spot a better one is looked for.
constexpr double kLookFurther = 8.0;
constexpr int kUncounted = 1 << 30;

// Rings of offsets from `from` to `to` mm, `step` apart, each with points about `spacing` apart
// along it (at least 8), starting to the right.
std::vector<geom::Vec2> rings(double from, double to, double step, double spacing)
{
    std::vector<geom::Vec2> out;
    for (double r = from; r <= to + 1e-9; r += step) {
        const int n = std::max(8, static_cast<int>(std::ceil(2 * std::numbers::pi * r / spacing)));
        for (int k = 0; k < n; ++k) {
            const double a = 2 * std::numbers::pi * k / n;
            out.push_back({r * std::cos(a), r * std::sin(a)});
        }
    }
    return out;
}

// The spots a placed text tries, nearest first: close around its place, then, for a text that may
// be led out, as far as 30 mm.
const std::vector<geom::Vec2>& nearOffsets()
{
    static const std::vector<geom::Vec2> offsets = rings(0.5, 8.0, 0.5, 0.75);
    return offsets;
}

const std::vector<geom::Vec2>& farOffsets()
{
    static const std::vector<geom::Vec2> offsets = rings(8.5, 30.0, 0.5, 0.75);
    return offsets;
}

template <typename F>
void forEachSegment(const Path& path, F&& f)
{
    for (const auto& ring : path.rings) {
        const std::size_t n = ring.size();
        const std::size_t count = n < 2 ? 0 : path.closed ? n : n - 1;
        for (std::size_t s = 0; s < count; ++s) f(ring[s], ring[(s + 1) % n]);
    }
}

geom::Box pathBox(const Path& path)
{
    geom::Box box;
    for (const auto& ring : path.rings)
        for (const geom::Vec2 p : ring) box.expand(p);
    return box;
}

geom::Box movedBox(const geom::Box& b, geom::Vec2 offset)
{
    return {b.minX + offset.x, b.minY + offset.y, b.maxX + offset.x, b.maxY + offset.y};
}

geom::Box grownBox(const geom::Box& b, double by) { return {b.minX - by, b.minY - by, b.maxX + by, b.maxY + by}; }

// Whether a side of the path moved by the offset comes nearer than `reach` to the segment.
bool pathNearSegment(const Path& path, geom::Vec2 offset, geom::Vec2 a, geom::Vec2 b, double reach)
{
    bool near = false;
    forEachSegment(path, [&](geom::Vec2 p, geom::Vec2 q) {
        p = p + offset, q = q + offset;
        near = near || geom::segmentsCross(p, q, a, b) ||
               std::min({geom::segmentDistance(p, a, b), geom::segmentDistance(q, a, b), geom::segmentDistance(a, p, q),
                         geom::segmentDistance(b, p, q)}) < reach;
    });
    return near;
}

bool pathCrossesQuad(const Path& path, const geom::Box& box, const Quad& quad, geom::Vec2 offset = {})
{
    if (!boxesTouch(movedBox(box, offset), quad.box)) return false;
    bool crossed = false;
    forEachSegment(path, [&](geom::Vec2 a, geom::Vec2 b) {
        crossed = crossed || segmentCrossesQuad(a + offset, b + offset, quad);
    });
    return crossed;
}

bool insideRing(const std::vector<geom::Vec2>& ring, geom::Vec2 p)
{
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
            p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
            in = !in;
    return in;
}

// Whether a filled ring of the path holds the whole rectangle, so that what lies under it is hidden.
bool pathCovers(const Path& path, const Quad& quad)
{
    if (!path.fill.on) return false;
    return std::any_of(path.rings.begin(), path.rings.end(), [&](const std::vector<geom::Vec2>& ring) {
        return ring.size() >= 3 &&
               std::all_of(quad.c.begin(), quad.c.end(), [&](geom::Vec2 p) { return insideRing(ring, p); });
    });
}

geom::Vec2 clampInto(const geom::Box& box, geom::Vec2 p)
{
    return {std::clamp(p.x, box.minX, box.maxX), std::clamp(p.y, box.minY, box.maxY)};
}

// How far apart two boxes lie; 0 where they touch. For the upright texts that take leaders the
// box of a text is its rectangle.
double boxDistance(const geom::Box& a, const geom::Box& b)
{
    const double dx = std::max({0.0, a.minX - b.maxX, b.minX - a.maxX});
    const double dy = std::max({0.0, a.minY - b.maxY, b.minY - a.maxY});
    return std::sqrt(dx * dx + dy * dy);
}

bool isLine(const Path& path) { return path.stroked && !isGroundLine(path); }

class Settling {
public:
    explicit Settling(Sheet& sheet)
        : sheet_(sheet), lines_(sheet.width, sheet.height), paths_(sheet.width, sheet.height),
          texts_(sheet.width, sheet.height), moving_(!sheet.placed.empty())
    {
        for (std::size_t k = 0; k < sheet.paths.size(); ++k) filePath(k);
        labelDrawing_.assign(sheet.paths.size(), false);
        for (const PlacedText& placed : sheet.placed) {
            if (placed.leaderPath >= 0 && static_cast<std::size_t>(placed.leaderPath) < leaders_.size())
                leaders_[static_cast<std::size_t>(placed.leaderPath)] = true;
            for (int k = std::max(placed.firstPath, 0); k < placed.firstPath + placed.pathCount; ++k)
                if (static_cast<std::size_t>(k) < labelDrawing_.size())
                    labelDrawing_[static_cast<std::size_t>(k)] = true;
        }
        for (std::size_t i = 0; i < sheet.texts.size(); ++i) {
            inks_.push_back(textQuad(sheet.texts[i]));
            texts_.file(i, inks_.back().box);
        }
        placedInks_ = inks_;
        unsettled_.assign(sheet.texts.size(), false);
        for (const PlacedText& placed : sheet.placed)
            if (placed.leader && placed.text >= 0 && static_cast<std::size_t>(placed.text) < unsettled_.size())
                unsettled_[static_cast<std::size_t>(placed.text)] = true;
        offsets_.assign(sheet.texts.size(), {});
        drawnEnds_.resize(sheet.placed.size());
        for (std::size_t r = 0; r < sheet.placed.size(); ++r) {
            const int leader = sheet.placed[r].leaderPath;
            if (leader < 0 || static_cast<std::size_t>(leader) >= sheet.paths.size()) continue;
            const Path& path = sheet.paths[static_cast<std::size_t>(leader)];
            if (!path.rings.empty() && !path.rings.front().empty()) drawnEnds_[r] = path.rings.front().back();
        }
    }

    // Moves the text to the best spot; false when even that touches something. Every spot is an
    // offset from where the text was placed, so that a text settled again (once the others have
    // moved) still moves no further than its own offsets allow, and the leader drawn for it on an
    // earlier move is its own: redrawn to its new place, or taken away where it no longer needs one.
    bool settle(PlacedText& placed)
    {
        if (placed.text < 0 || static_cast<std::size_t>(placed.text) >= sheet_.texts.size()) return true;
        const std::size_t index = static_cast<std::size_t>(placed.text);
        unsettled_[index] = false;
        if (sheet_.texts[index].text.empty()) return true;
        homeDistance_ = boxDistance(placedInks_[index].box, placed.home);
        // A text clear where it stands stays there, whatever its drawn leader runs across.
        const geom::Vec2 now = offsets_[index];
        const Count here = crossings(placed, now, kUncounted);
        if (here.hard == 0) return true;
        // Of the clear spots up to kLookFurther beyond the nearest one, the one nearest, counting a
        // new leader and each line a leader crosses as further; else the nearest of those that touch
        // the fewest.
        geom::Vec2 best = now;
        int fewest = here.hard;
        double bestScore = 1e300;
        double firstClear = 1e300;
        const bool leads = placed.leader || placed.leaderPath >= 0;
        const bool own = !placed.spots.empty();
        // A text settled again may go back to where it was placed, now that the others have moved.
        static const std::vector<geom::Vec2> itsPlace{{0, 0}};
        const bool moved = geom::length(now) > 1e-12;
        for (const std::vector<geom::Vec2>* offsets :
             {&itsPlace, own ? &placed.spots : &nearOffsets(), &farOffsets()}) {
            if (offsets == &itsPlace && !moved) continue;
            if (offsets == &farOffsets() && (own || !leads)) break;
            for (const geom::Vec2 offset : *offsets) {
                const double length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
                if (length >= std::min(bestScore, firstClear + kLookFurther)) break;
                const Count n = crossings(placed, offset, std::max(fewest, 1));
                if (n.hard > 0) {
                    if (bestScore > 1e299 && n.hard < fewest) fewest = n.hard, best = offset;
                    continue;
                }
                const double newLeader = n.led && !drawnLeader(placed) ? kNewLeader : 0.0;
                const double score = length + newLeader + kLeaderCrossing * n.soft;
                firstClear = std::min(firstClear, length);
                if (score < bestScore) bestScore = score, best = offset, fewest = 0;
            }
        }
        move(placed, best);
        return fewest == 0;
    }

    // Takes away the paths of the leaders drawn here that their texts no longer need; the records
    // of the others learn their new numbers.
    void dropUnusedLeaders()
    {
        std::vector<int> renumbered(sheet_.paths.size(), -1);
        std::size_t kept = 0;
        for (std::size_t k = 0; k < sheet_.paths.size(); ++k) {
            if (k < dropped_.size() && dropped_[k]) continue;
            renumbered[k] = static_cast<int>(kept);
            if (kept != k) sheet_.paths[kept] = std::move(sheet_.paths[k]);
            ++kept;
        }
        if (kept == sheet_.paths.size()) return;
        sheet_.paths.resize(kept);
        for (PlacedText& placed : sheet_.placed)
            if (placed.leaderPath >= 0) placed.leaderPath = renumbered[static_cast<std::size_t>(placed.leaderPath)];
    }

    void groundTexts()
    {
        const std::size_t drawn = sheet_.paths.size();
        for (std::size_t i = 0; i < sheet_.texts.size(); ++i) {
            const Text& text = sheet_.texts[i];
            if (text.text.empty()) continue;
            // Joints nearer to the glyphs than the printed gap are hidden as well.
            const Quad glyphs = grown(inks_[i], kDrawingGap + 0.1);
            std::vector<std::size_t> near;
            paths_.near(glyphs.box, [&](std::size_t k) {
                if (k < drawn && boxesTouch(boxes_[k], glyphs.box)) near.push_back(k);
            });
            std::sort(near.begin(), near.end());
            std::size_t first = 0;
            for (const std::size_t k : near)
                if (pathCovers(sheet_.paths[k], glyphs)) first = k + 1;
            const bool onJoints = std::any_of(near.begin(), near.end(), [&](std::size_t k) {
                const Path& path = sheet_.paths[k];
                return k >= first && isGroundLine(path) && pathCrossesQuad(path, boxes_[k], glyphs);
            });
            if (!onJoints) continue;
            const Quad ground = grown(inks_[i], kGroundMargin);
            sheet_.paths.push_back({{{ground.c.begin(), ground.c.end()}}, true, {}, false, {0xFFFFFF, true}});
        }
    }

private:
    struct Segment {
        geom::Vec2 a, b;
    };

    // A side of a line: its path, ring and first point.
    struct Side {
        std::size_t path, ring, index;
    };

    // A spot's crossings. Of the spots that are not clear, the one where only the leader runs
    // through other texts is taken sooner than one where the text itself touches something: those
    // texts may still move off the leader, and its home may lie under one of them.
    struct Count {
        /// 2 per text it overlaps, line through it, text or line its paths come near; 1 per text or
        /// label drawing its leader comes near
        int hard = 0;
        int soft = 0;  ///< the lines its leader runs across, a leader counted as three
        bool led = false;
    };

    // Files the path, and each side of it when it is a line, under the cells it covers now; the
    // sides of a path filed before keep their numbers.
    void filePath(std::size_t k)
    {
        if (boxes_.size() <= k)
            boxes_.resize(k + 1), leaders_.resize(k + 1, false), labelDrawing_.resize(k + 1, false),
                firstSide_.resize(k + 1, -1);
        const Path& path = sheet_.paths[k];
        boxes_[k] = pathBox(path);
        paths_.file(k, boxes_[k]);
        if (!moving_ || !isLine(path)) return;
        const bool known = firstSide_[k] >= 0;
        if (!known) firstSide_[k] = static_cast<int>(sides_.size());
        std::size_t side = static_cast<std::size_t>(firstSide_[k]);
        for (std::size_t r = 0; r < path.rings.size(); ++r) {
            const std::size_t n = path.rings[r].size();
            const std::size_t count = n < 2 ? 0 : path.closed ? n : n - 1;
            for (std::size_t i = 0; i < count; ++i, ++side) {
                if (!known) sides_.push_back({k, r, i});
                geom::Box box;
                box.expand(path.rings[r][i]);
                box.expand(path.rings[r][(i + 1) % n]);
                lines_.file(side, box);
            }
        }
    }

    // The ends of a side of a line, where its path stands now.
    Segment sideOf(std::size_t side) const
    {
        const Side& s = sides_[side];
        const std::vector<geom::Vec2>& ring = sheet_.paths[s.path].rings[s.ring];
        return {ring[s.index], ring[(s.index + 1) % ring.size()]};
    }

    bool own(const PlacedText& placed, std::size_t path) const
    {
        return static_cast<int>(path) == placed.leaderPath ||
               (path >= static_cast<std::size_t>(placed.firstPath) &&
                path < static_cast<std::size_t>(placed.firstPath + placed.pathCount));
    }

    // Where the leader its builder drew for the text ended when it was placed; null for a text
    // without one.
    const geom::Vec2* drawnEnd(const PlacedText& placed) const
    {
        const std::size_t r = static_cast<std::size_t>(&placed - sheet_.placed.data());
        return r < drawnEnds_.size() && drawnEnds_[r] ? &*drawnEnds_[r] : nullptr;
    }

    // Whether the text has a leader drawn by its builder, which it keeps wherever it stands.
    bool drawnLeader(const PlacedText& placed) const { return placed.leaderPath >= 0 && drawnEnd(placed); }

    // Whether the text moved by the offset from where it was placed stands on a leader: the one its
    // builder drew, or one of the settling's once it has gone further from what it tells of than
    // it was placed.
    bool led(const PlacedText& placed, geom::Vec2 offset) const
    {
        if (drawnLeader(placed)) return true;
        if (!placed.leader || (offset.x == 0 && offset.y == 0)) return false;
        return boxDistance(movedBox(placedInks_[static_cast<std::size_t>(placed.text)].box, offset), placed.home) >
               homeDistance_ + kLeaderSlack;
    }

    Segment leader(const PlacedText& placed, geom::Vec2 offset) const
    {
        if (const geom::Vec2* end = drawnLeader(placed) ? drawnEnd(placed) : nullptr) {
            const Path& drawn = sheet_.paths[static_cast<std::size_t>(placed.leaderPath)];
            return {drawn.rings.front().front(), *end + offset};
        }
        const Quad ink = moved(placedInks_[static_cast<std::size_t>(placed.text)], offset);
        const geom::Vec2 middle = (ink.c[0] + ink.c[2]) * 0.5;
        const geom::Vec2 end = leaderEnd(ink, clampInto(placed.home, middle));
        return {clampInto(placed.home, end), end};
    }

    // The room the text keeps from a line of the width: the gap past the line's edge; kept for the
    // width last asked for in one count.
    const Quad& clearOf(const Quad& ink, double width)
    {
        if (width != clearWidth_) {
            clear_ = grown(ink, kTextGap + width / 2);
            clearWidth_ = width;
        }
        return clear_;
    }

    // What the text moved by the offset from where it was placed (with its paths and its leader)
    // touches, the hard part counted up to `limit` and the soft part only where the hard part is none.
    Count crossings(const PlacedText& placed, geom::Vec2 offset, int limit)
    {
        const std::size_t index = static_cast<std::size_t>(placed.text);
        const Quad ink = moved(placedInks_[index], offset);
        const geom::Vec2 step = offset - offsets_[index];
        const Quad clear = grown(ink, kTextGap);
        clearWidth_ = -1.0;
        Count n;
        texts_.near(clear.box, [&](std::size_t i) {
            if (n.hard < limit && i != index && !sheet_.texts[i].text.empty() && quadsOverlap(clear, inks_[i]))
                n.hard += 2;
        });
        if (n.hard < limit)
            lines_.near(grown(ink, kTextGap + kStrokeReach).box, [&](std::size_t side) {
                const std::size_t k = sides_[side].path;
                if (n.hard >= limit || own(placed, k) || droppedPath(k)) return;
                const Segment line = sideOf(side);
                if (segmentCrossesQuad(line.a, line.b, clearOf(ink, sheet_.paths[k].stroke.width))) n.hard += 2;
            });
        for (int k = placed.firstPath; k < placed.firstPath + placed.pathCount && n.hard < limit; ++k) {
            const std::size_t path = static_cast<std::size_t>(k);
            const Path& drawn = sheet_.paths[path];
            if (!drawn.stroked) continue;
            const double textReach = kDrawingGap + drawn.stroke.width / 2;
            texts_.near(grownBox(movedBox(boxes_[path], step), textReach), [&](std::size_t i) {
                if (n.hard < limit && i != index && !sheet_.texts[i].text.empty() &&
                    pathCrossesQuad(drawn, boxes_[path], grown(inks_[i], textReach), step))
                    n.hard += 2;
            });
            if (!isLine(drawn)) continue;
            lines_.near(grownBox(movedBox(boxes_[path], step), textReach + kStrokeReach), [&](std::size_t side) {
                const std::size_t other = sides_[side].path;
                if (n.hard >= limit || own(placed, other) || droppedPath(other)) return;
                const Segment line = sideOf(side);
                if (pathNearSegment(drawn, step, line.a, line.b, textReach + sheet_.paths[other].stroke.width / 2))
                    n.hard += 2;
            });
        }
        if (n.hard >= limit) return n;
        n.led = led(placed, offset);
        if (!n.led) return n;
        const Segment lead = leader(placed, offset);
        // The leader its builder drew ends at the text's frame, where it was placed to face what it
        // tells of; moved, the text must not stand across it.
        if (drawnLeader(placed) && segmentCrossesQuad(lead.a, lead.b, ink)) n.hard += 2;
        if (n.hard >= limit) return n;
        geom::Box span;
        span.expand(lead.a);
        span.expand(lead.b);
        // The leader keeps the texts' gap from the other texts and from the drawings of the other
        // labels (their frames and arrows); the other lines it may cross.
        const double leaderReach = kDrawingGap + kLeaderWidth / 2;
        // A text still to be settled that may be led out itself may move off the leader yet: the
        // leader across it only weighs.
        texts_.near(grownBox(span, leaderReach), [&](std::size_t i) {
            if (n.hard < limit && i != index && !sheet_.texts[i].text.empty() &&
                segmentCrossesQuad(lead.a, lead.b, grown(inks_[i], leaderReach))) {
                if (unsettled_[i])
                    n.soft += 3;
                else
                    ++n.hard;
            }
        });
        if (n.hard > 0) return n;
        lines_.near(grownBox(span, leaderReach + kStrokeReach), [&](std::size_t side) {
            const std::size_t k = sides_[side].path;
            if (own(placed, k) || droppedPath(k)) return;
            const Segment line = sideOf(side);
            const double reach = leaderReach + sheet_.paths[k].stroke.width / 2;
            if (labelDrawing_[k] && pathNearSegment(sheet_.paths[k], {}, lead.a, lead.b, reach))
                ++n.hard;
            else if (geom::segmentsCross(line.a, line.b, lead.a, lead.b))
                n.soft += leaders_[k] ? 3 : 1;
        });
        return n;
    }

    bool droppedPath(std::size_t k) const { return k < dropped_.size() && dropped_[k]; }

    // Moves the text (with its paths) to the offset from where it was placed. A leader its builder
    // drew follows it; one the settling drew is redrawn to its new place or, where it stands near
    // enough to what it tells of, taken away; the record holds the leader it stands on.
    void move(PlacedText& placed, geom::Vec2 offset)
    {
        const std::size_t index = static_cast<std::size_t>(placed.text);
        const geom::Vec2 step = offset - offsets_[index];
        if (geom::length(step) < 1e-12) return;
        const bool withLeader = led(placed, offset);
        const Segment lead = withLeader ? leader(placed, offset) : Segment{};
        Text& text = sheet_.texts[index];
        text.position = text.position + step;
        offsets_[index] = offset;
        inks_[index] = moved(placedInks_[index], offset);
        texts_.file(index, inks_[index].box);
        for (int k = placed.firstPath; k < placed.firstPath + placed.pathCount; ++k) {
            for (auto& ring : sheet_.paths[static_cast<std::size_t>(k)].rings)
                for (geom::Vec2& p : ring) p = p + step;
            filePath(static_cast<std::size_t>(k));
        }
        if (drawnLeader(placed)) {
            sheet_.paths[static_cast<std::size_t>(placed.leaderPath)].rings.front().back() = lead.b;
            filePath(static_cast<std::size_t>(placed.leaderPath));
        } else if (placed.leaderPath >= 0) {
            const std::size_t k = static_cast<std::size_t>(placed.leaderPath);
            if (withLeader) {
                sheet_.paths[k].rings.front() = {lead.a, lead.b};
                filePath(k);
            } else {
                if (dropped_.size() <= k) dropped_.resize(k + 1, false);
                dropped_[k] = true;
                placed.leaderPath = -1;
            }
        } else if (withLeader) {
            sheet_.paths.push_back({{{lead.a, lead.b}}, false, {text.colour, kLeaderWidth, 0}, true, {}});
            filePath(sheet_.paths.size() - 1);
            leaders_[sheet_.paths.size() - 1] = true;
            placed.leaderPath = static_cast<int>(sheet_.paths.size() - 1);
        }
    }

    Sheet& sheet_;
    SheetGrid lines_;  ///< the sides of the stroked paths that are not ground, by their number in sides_
    SheetGrid paths_;  ///< every path
    SheetGrid texts_;
    std::vector<geom::Box> boxes_;
    std::vector<bool> leaders_;  ///< whether a path is a leader drawn for a text
    std::vector<bool> labelDrawing_;  ///< whether a path was drawn by a builder for its label (a frame, an arrow)
    std::vector<Side> sides_;
    std::vector<int> firstSide_;  ///< each line's first side in sides_; -1 for a path that is no line
    std::vector<Quad> inks_;  ///< the rectangle each text's strokes take
    std::vector<Quad> placedInks_;     ///< the same where the texts were placed
    std::vector<bool> unsettled_;      ///< whether a text that may be led out is not settled yet
    std::vector<geom::Vec2> offsets_;  ///< how far each text has moved from there
    std::vector<std::optional<geom::Vec2>> drawnEnds_;  ///< by record: where its builder's leader ended
    std::vector<bool> dropped_;  ///< the leaders drawn here and taken away again
    bool moving_;             ///< whether any text may move, so that the lines are needed
    double homeDistance_ = 0.0;  ///< how far from it the text was placed
    Quad clear_;                 ///< the room kept from lines of clearWidth_ in the count under way
    double clearWidth_ = -1.0;
};

}  // namespace

bool isGroundLine(const Path& path)
{
    // The seams of a shower zone's sloped faces are the lines its tiles are cut along.
    constexpr std::uint32_t kSeamGrey = 0x6B6B6B;
    return path.stroked && path.stroke.dash == 0 &&
           (path.stroke.width <= 0.15 || (path.stroke.colour == kSeamGrey && path.stroke.width <= 0.18 + 1e-9));
}

void notePlacedText(Sheet& sheet, std::size_t firstPath, const geom::Box& home, bool leader, int leaderPath)
{
    if (sheet.texts.empty()) return;
    const std::size_t first = std::min(firstPath, sheet.paths.size());
    sheet.placed.push_back({static_cast<int>(sheet.texts.size()) - 1, static_cast<int>(first),
                            static_cast<int>(sheet.paths.size() - first), home, leader, leaderPath, {}});
}

void notePlacedText(Sheet& sheet, std::size_t firstPath, geom::Vec2 anchor, bool leader, int leaderPath)
{
    notePlacedText(sheet, firstPath, geom::Box{anchor.x, anchor.y, anchor.x, anchor.y}, leader, leaderPath);
}

void settleTexts(Sheet& sheet)
{
    // A sheet without placed texts and without joints (a table) keeps what it has.
    if (sheet.placed.empty() && std::none_of(sheet.paths.begin(), sheet.paths.end(), isGroundLine)) return;
    Settling settling(sheet);
    // The last placed first: labels laid over the drawing give way to the numbers under them. A
    // text that found no clear spot tries once more when the others have moved.
    std::vector<PlacedText*> blocked;
    for (auto it = sheet.placed.rbegin(); it != sheet.placed.rend(); ++it)
        if (!settling.settle(*it)) blocked.push_back(&*it);
    for (PlacedText* placed : blocked) settling.settle(*placed);
    settling.groundTexts();
    settling.dropUnusedLeaders();
}

}  // namespace qor::sheet
