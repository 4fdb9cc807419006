#pragma once
// Lengths typed while drawing on the plan: a length with an optional direction for the next point of
// a polyline, and a width with an optional height for a rectangle grown from its first corner.

#include <optional>
#include <string>
#include <string_view>

#include "geom/geometry.h"

namespace qor::desktop {

/// A typed length (mm, above 0 once read) and, when the user typed one, an absolute direction in
/// degrees counter-clockwise from the plan's +x axis, kept as typed.
struct LengthEntry {
    double length = 0.0;
    std::optional<double> angle;
};

/// Reads "length", "length;angle", "length<angle" or "length angle°"; false with the error filled
/// when a part does not evaluate or the length is not above 0.
bool parseLengthEntry(std::string_view text, LengthEntry& entry, std::string& error);
/// The point the entry reaches from the start: along the typed angle, else towards the cursor (along
/// +x when the cursor is on the start), each coordinate rounded to 1e-6 mm.
geom::Vec2 entryTarget(geom::Vec2 start, geom::Vec2 cursor, const LengthEntry& entry);
/// The corner opposite the first one for "width", "width;height" or "width×height", grown towards the
/// cursor's quadrant; without a typed height the cursor's height (at least 20 mm) is taken. Nothing,
/// with the error filled, when a part does not evaluate or is not above 0.
std::optional<geom::Vec2> rectangleSizeEntry(geom::Vec2 first, geom::Vec2 cursor, std::string_view text,
                                             std::string& error);

}  // namespace qor::desktop
