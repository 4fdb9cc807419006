#pragma once
// The plan symbol of a placed object: a few strokes that say what it is (a toilet's cistern, bowl
// and seat, a bath's rim and drain, a wall cabinet's cross), in room coordinates. The plan view and
// the floor plan sheet draw them; the stroke widths and fills are theirs.

#include <string_view>
#include <vector>

#include "geom/geometry.h"
#include "model/asset.h"
#include "model/object.h"

namespace qor::model {

/// One stroke of a plan symbol, in room coordinates (mm).
struct SymbolStroke {
    std::vector<geom::Vec2> points;
    bool closed = false;   ///< the last point joins the first
    bool outline = false;  ///< the product's contour, drawn heavier and filled when closed; else a thin inner line

    friend bool operator==(const SymbolStroke&, const SymbolStroke&) = default;
};

/// Collects strokes given in the object's local frame (x across the width from −w/2 to w/2, y from
/// −d at the front to 0 at the back), mapping every point into the room.
struct SymbolBuilder {
    const Object& object;
    std::vector<SymbolStroke> strokes;

    /// Appends the local points as one stroke.
    void polyline(const std::vector<geom::Vec2>& points, bool closed, bool outline);
    /// Appends the closed stroke (x0, y0), (x1, y0), (x1, y1), (x0, y1).
    void rect(double x0, double y0, double x1, double y1, bool outline);
    /// Appends a closed ellipse of 48 points.
    void ellipse(geom::Vec2 centre, double rx, double ry, bool outline);
    /// Appends a closed rectangle with quarter-circle corners of 7 points each, counter-clockwise from
    /// the corner at (x1, y0); the radius is kept between 0 and half of either side.
    void roundedRect(double x0, double y0, double x1, double y1, double radius, bool outline);
    /// Appends an open thin stroke from a to b.
    void line(geom::Vec2 a, geom::Vec2 b);
};

/// The strokes of the object's plan symbol in drawing order; empty when it has no width or depth.
std::vector<SymbolStroke> objectPlanSymbol(const Object& object, const Asset& asset);
/// Whether the asset kind has a symbol of its own; other kinds get a box and their name written in it.
bool hasOwnPlanSymbol(std::string_view kind);

}  // namespace qor::model
