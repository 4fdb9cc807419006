/*
 * Turns a placed object into the strokes of its plan symbol. objectPlanSymbol takes the strokes
 * from the model's outline when there is one, and otherwise passes a builder and the object's size
 * to kindSymbol, which picks a drawing routine by the asset's kind. Those routines work in the
 * local frame, with the back edge at y = 0 and the front at y = -d, and every shape they draw ends
 * in SymbolBuilder::polyline, the one place where points are mapped into the room. Strokes keep
 * the order they are added in, so filled contours come before the thin lines that lie over them.
 */
#include "surface/plan_symbols.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "geom/geometry.h"
#include "room/asset_outline.h"
#include "room/furniture.h"
#include "room/object_geometry.h"

namespace qor::model {

using geom::Vec2;

namespace {

constexpr int kEllipsePoints = 48;
constexpr int kArcSteps = 6;  // 15° steps over a quarter circle: 7 points per corner

// The kinds drawn by their own symbol; every other kind is a plain box with its name written in it.
constexpr std::array<std::string_view, 12> kOwnSymbolKinds{
    "toilet", "bidet", "basin", "vanity", "bath", "shower_tray", "washer", "dryer", "radiator", "drain", "mixer",
    "furniture"};

// The object's width w and depth d with the local frame of its symbol.
struct Frame {
    double w = 0.0;
    double d = 0.0;
    void box(SymbolBuilder& b) const { b.rect(-w / 2.0, -d, w / 2.0, 0.0, true); }
};

void circle(SymbolBuilder& b, Vec2 centre, double r) { b.ellipse(centre, r, r, false); }

void toilet(SymbolBuilder& b, const Frame& f)
{
    // The cistern and the bowl share the depth exactly. With d = 600, c is 132 and the bowl 468,
    // so the bowl's ellipse is centred at y = -366 and runs from -132 to the front edge at -600.
    const double c = std::clamp(0.22 * f.d, 60.0, 180.0);  // the cistern's depth
    const double bowl = f.d - c;
    b.rect(-0.45 * f.w, -c, 0.45 * f.w, 0.0, true);
    b.ellipse({0.0, -c - bowl / 2.0}, 0.42 * f.w, bowl / 2.0, true);
    b.ellipse({0.0, -c - 0.55 * bowl}, 0.27 * f.w, 0.33 * bowl, false);
}

void bidet(SymbolBuilder& b, const Frame& f)
{
    // No box is drawn here: the strip of depth c at the back stays empty and the body's ellipse
    // fills the rest. With d = 560, c is 56 and the body runs from y = -56 to -560.
    const double c = std::clamp(0.1 * f.d, 30.0, 80.0);
    const double e = f.d - c;
    b.ellipse({0.0, -c - 0.5 * e}, 0.45 * f.w, 0.5 * e, true);
    b.ellipse({0.0, -c - 0.55 * e}, 0.28 * f.w, 0.32 * e, false);
    circle(b, {0.0, -c - 0.12 * e}, 22.0);
}

void basin(SymbolBuilder& b, const Frame& f)
{
    f.box(b);
    // The bowl spans y from -0.89 d to -0.21 d, which leaves a strip at the back for the second
    // small circle.
    b.ellipse({0.0, -0.55 * f.d}, 0.38 * f.w, 0.34 * f.d, false);
    circle(b, {0.0, -0.55 * f.d}, 18.0);
    circle(b, {0.0, -0.12 * f.d}, 22.0);
}

void bath(SymbolBuilder& b, const Frame& f)
{
    f.box(b);
    const double small = std::min(f.w, f.d);
    const double c = std::clamp(0.08 * small, 40.0, 80.0);  // the rim
    // For a bath of 1700 × 700 the rim is 56 and the radius is the least of 210, 794 and 294, that
    // is 210.
    const double r = std::min({0.3 * small, f.w / 2.0 - c, f.d / 2.0 - c});
    b.roundedRect(c - f.w / 2.0, -f.d + c, f.w / 2.0 - c, -c, r, false);
    circle(b, {c - f.w / 2.0 + 120.0, -f.d / 2.0}, 22.0);
}

void showerTray(SymbolBuilder& b, const Frame& f)
{
    const double c = std::clamp(0.05 * std::min(f.w, f.d), 25.0, 50.0);
    f.box(b);
    b.rect(c - f.w / 2.0, -f.d + c, f.w / 2.0 - c, -c, false);
    const Vec2 centre{0.0, -f.d / 2.0};
    const std::array<Vec2, 4> corners{
        Vec2{c - f.w / 2.0, -f.d + c}, Vec2{f.w / 2.0 - c, -f.d + c}, Vec2{f.w / 2.0 - c, -c}, Vec2{c - f.w / 2.0, -c}};
    for (const Vec2 corner : corners) {
        // Each line runs from an inner corner towards the centre and stops 35 mm short of it, on
        // the edge of the circle drawn last.
        const Vec2 toward = corner - centre;
        const double length = std::hypot(toward.x, toward.y);
        // A corner on the centre itself leaves the line without a direction; it ends at the centre.
        const Vec2 end = length > 1e-9 ? centre + toward * (35.0 / length) : centre;
        b.line(corner, end);
    }
    circle(b, centre, 35.0);
}

void furniture(SymbolBuilder& b, const Frame& f, const Furniture& options)
{
    f.box(b);
    // The doors' line, 18 mm behind the front.
    if (options.fronts != "open") b.polyline({{-f.w / 2.0, 18.0 - f.d}, {f.w / 2.0, 18.0 - f.d}}, false, true);
    // Cabinets carry a cross, tall columns a single diagonal.
    const bool cross = options.type == "wall" || options.type == "box";
    // Local y grows towards the back, so this diagonal goes from the front left to the back right
    // corner.
    if (cross || options.type == "tall" || options.type == "laundry") b.line({-f.w / 2.0, -f.d}, {f.w / 2.0, 0.0});
    if (cross) b.line({-f.w / 2.0, 0.0}, {f.w / 2.0, -f.d});
}

// The symbol drawn by the asset's kind.
void kindSymbol(SymbolBuilder& b, const Frame& f, const Object& object, const Asset& asset)
{
    const std::string& kind = asset.kind;
    // The kinds that return here draw their whole symbol themselves; those further down share the
    // plain box and add thin lines or a circle to it.
    if (kind == "toilet") return toilet(b, f);
    if (kind == "bidet") return bidet(b, f);
    if (kind == "basin" || kind == "vanity") return basin(b, f);
    if (kind == "bath") return bath(b, f);
    if (kind == "shower_tray") return showerTray(b, f);
    if (kind == "furniture") return furniture(b, f, effectiveFurniture(object, asset));
    // Calls ellipse directly because circle() draws thin inner strokes only, and here the round
    // shape is the product's contour.
    if (kind == "mixer") return b.ellipse({0.0, -f.d / 2.0}, std::min(f.w, f.d) / 2.0, std::min(f.w, f.d) / 2.0, true);
    f.box(b);
    if (kind == "washer" || kind == "dryer") circle(b, {0.0, -f.d / 2.0}, 0.32 * std::min(f.w, f.d));
    if (kind == "radiator") b.line({-f.w / 2.0, -f.d / 2.0}, {f.w / 2.0, -f.d / 2.0});
    if (kind == "drain")
        for (int i = 1; i <= 4; ++i) {
            // Four lines split the width into five equal parts: with w = 100 they stand at x =
            // -30, -10, 10 and 30.
            const double x = i * f.w / 5.0 - f.w / 2.0;
            b.line({x, -0.85 * f.d}, {x, -0.15 * f.d});
        }
}

}  // namespace

void SymbolBuilder::polyline(const std::vector<Vec2>& points, bool closed, bool outline)
{
    SymbolStroke stroke{{}, closed, outline};
    stroke.points.reserve(points.size());
    // Points passed in must be local; ones already in room coordinates would be transformed twice.
    for (const Vec2 p : points) stroke.points.push_back(objectToRoom(object, p));
    strokes.push_back(std::move(stroke));
}

void SymbolBuilder::rect(double x0, double y0, double x1, double y1, bool outline)
{
    polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, outline);
}

void SymbolBuilder::ellipse(Vec2 centre, double rx, double ry, bool outline)
{
    std::vector<Vec2> points;
    points.reserve(kEllipsePoints);
    // Stops one step short of the full turn, since the closed stroke joins the last point to the
    // first.
    for (int i = 0; i < kEllipsePoints; ++i) {
        const double t = i * 2.0 * std::numbers::pi / kEllipsePoints;
        points.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
    }
    polyline(points, true, outline);
}

void SymbolBuilder::roundedRect(double x0, double y0, double x1, double y1, double radius, bool outline)
{
    // The outer max turns a negative radius into 0, which gives square corners made of seven
    // coinciding points each.
    const double r = std::max(0.0, std::min({radius, (x1 - x0) / 2.0, (y1 - y0) / 2.0}));
    // Corner centres from the front right, counter-clockwise; each arc starts 90° after the previous.
    const std::array<Vec2, 4> centres{
        Vec2{x1 - r, y0 + r}, Vec2{x1 - r, y1 - r}, Vec2{x0 + r, y1 - r}, Vec2{x0 + r, y0 + r}};
    std::vector<Vec2> points;
    points.reserve(4 * (kArcSteps + 1));
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= kArcSteps; ++i) {
            // Corner k sweeps from 90k - 90 to 90k degrees, so k = 0 goes from the side y0 round
            // to the side x1, and the straight sides arise between one arc's end and the next
            // one's start.
            const double a = (-90.0 + 90.0 * k + 15.0 * i) * geom::kDegree;
            points.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
        }
    polyline(points, true, outline);
}

void SymbolBuilder::line(Vec2 a, Vec2 b) { polyline({a, b}, false, false); }

std::vector<SymbolStroke> objectPlanSymbol(const Object& object, const Asset& asset)
{
    const std::array<double, 3> size = objectSize(object, asset);
    const Frame frame{size[0], size[1]};
    // Written as a negated test so that a NaN size is rejected too.
    if (!(frame.w > 0.0 && frame.d > 0.0)) return {};
    // The builder holds a reference to the object, so it must not outlive it.
    SymbolBuilder builder{object, {}};
    // Furniture skips the model outline, so its symbol follows its own options.
    if (asset.kind != "furniture") {
        const std::vector<geom::Polygon> outlines = objectOutline(object, asset);
        // A product with a model outline is drawn as its model seen from above, already in the room.
        if (!outlines.empty()) {
            // These points are in the room already and go straight into the list, bypassing
            // polyline.
            for (const geom::Polygon& polygon : outlines) builder.strokes.push_back({polygon, true, true});
            for (std::vector<Vec2>& line : objectPlanLines(object, asset))
                builder.strokes.push_back({std::move(line), false, false});
            return std::move(builder.strokes);
        }
    }
    kindSymbol(builder, frame, object, asset);
    // The move is needed: a member of a local variable is not moved implicitly on return and would
    // be copied.
    return std::move(builder.strokes);
}

bool hasOwnPlanSymbol(std::string_view kind)
{
    // The list must agree with the branches of kindSymbol; a kind added in one place only would be
    // reported wrongly here.
    return std::find(kOwnSymbolKinds.begin(), kOwnSymbolKinds.end(), kind) != kOwnSymbolKinds.end();
}

}  // namespace qor::model
