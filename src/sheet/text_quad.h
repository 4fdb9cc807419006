#pragma once
// The rectangles texts take on a sheet and the tests the settling of the texts makes with them:
// overlaps of two rectangles, lines running into one, and where a leader meets one.

#include <array>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::sheet {

/// A rectangle by its corners (start, end, end top, start top), with its box and its own frame.
struct Quad {
    std::array<geom::Vec2, 4> c;
    geom::Box box;
    geom::Vec2 ru, qu;  ///< unit vectors along its reading direction and across it
    double w = 0.0, h = 0.0;
};

/// The rectangle the text's strokes take (the slant of its tall letters, its descenders and
/// accents, at least its measured width and capital height), grown (or shrunk, for a negative
/// amount) by `by` on every side.
Quad textQuad(const Text& text, double by = 0.0);
/// The rectangle grown by `by` on every side.
Quad grown(const Quad& q, double by);
Quad moved(Quad q, geom::Vec2 offset);
bool boxesTouch(const geom::Box& a, const geom::Box& b);
/// Whether the two rectangles share some area.
bool quadsOverlap(const Quad& a, const Quad& b);
/// Whether some part of the segment ab lies inside the rectangle.
bool segmentCrossesQuad(geom::Vec2 a, geom::Vec2 b, const Quad& quad);
/// Where a leader from p meets the rectangle: the nearest of its corners and edge middles.
geom::Vec2 leaderEnd(const Quad& quad, geom::Vec2 p);

}  // namespace qor::sheet
