// Plan symbols of doors and windows: jambs, leaves drawn open with their swing arcs, sliding leaves
// with the arrow of travel, folding panels, window frame, glass and sill lines.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "room/opening_options.h"
#include "room/opening_part_box.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Builds lines from opening-local points, mapping them onto the plan through the placement.
struct SymbolBuilder {
    const OpeningPlacement& placement;
    std::vector<SymbolLine> lines;

    Vec2 world(Vec2 p) const { return placement.origin + placement.direction * p.x + placement.normal * p.y; }

    void line(std::vector<Vec2> local, bool closed, SymbolStyle style)
    {
        for (Vec2& p : local) p = world(p);
        lines.push_back({std::move(local), closed, style});
    }

    // A rectangle x0..x1, y0..y1 turned by the vertical rotations in order.
    void rect(double x0, double x1, double y0, double y1, SymbolStyle style, const PartRotations& rotations = {})
    {
        std::vector<Vec2> pts{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        // The turns work on local coordinates in list order, before line() maps the corners to the
        // plan; z stays 0 because a vertical turn leaves it alone.
        for (Vec2& p : pts)
            for (const PartRotation& r : rotations) {
                const geom::Vec3 q = rotatePartPoint({p.x, p.y, 0.0}, r);
                p = {q.x, q.y};
            }
        line(std::move(pts), true, style);
    }
};

// A quarter circle of radius r from the closed leaf's free end to the open one, in 24 steps.
std::vector<Vec2> swingArcPoints(double hinge, double r, double side)
{
    std::vector<Vec2> pts;
    for (int k = 0; k <= 24; ++k) {
        // 24 steps of 3.75 degrees make 90, so 25 points come out. With hinge 43, r 800 and side 1
        // they run from (843, 0) to (43, 800); side -1 mirrors the arc for a leaf hinged on its
        // right.
        const double a = 3.75 * k * std::numbers::pi / 180.0;
        pts.push_back({hinge + side * r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// Leaves are drawn at 90 degrees whatever openAngle says. The first leaf, closed at y -40 to 0,
// turns to cover x hinge1 to hinge1 + 40 and y 0 to width1, so its free end meets the end of the
// arc. The second turns by -90 to open towards the same side.
void swingSymbol(SymbolBuilder& out, const DoorSizes& d, const OpeningOptions& o)
{
    const SwingLeaves s = swingLeaves(d, o.leaves);
    out.rect(s.hinge1, s.hinge1 + s.width1, -40, 0, SymbolStyle::LeafOutline, verticalPartTurn(90, s.hinge1, 0));
    out.line(swingArcPoints(s.hinge1, s.width1, 1), false, SymbolStyle::Dashed);
    if (!s.pair) return;
    out.rect(s.hinge2 - s.width2, s.hinge2, -40, 0, SymbolStyle::LeafOutline, verticalPartTurn(-90, s.hinge2, 0));
    out.line(swingArcPoints(s.hinge2, s.width2, -1), false, SymbolStyle::Dashed);
}

void slidingSymbol(SymbolBuilder& out, const DoorSizes& d, const OpeningOptions& o)
{
    const bool pocket = o.slide == SlideType::Pocket;
    if (pocket) {
        // Closed, the leaf would reach 10 mm past the inner edge of each jamb; taking off half its
        // width shows it half open. With jamb 40 and clear 800, lw is 820 and the leaf runs from
        // -380 to 440.
        const double lw = d.clear + 20;
        const double x0 = d.jamb - 10 - lw / 2;
        // Centres the 40 mm leaf in the wall: thickness 100 gives y -70 to -30.
        const double y0 = std::max(-(d.thickness / 2 + 20), -d.thickness);
        out.rect(x0, x0 + lw, y0, y0 + 40, SymbolStyle::Dashed);
    } else {
        const double lw = d.clear + 30;
        const double x0 = d.jamb - 15 - lw / 2;
        out.rect(x0, x0 + lw, 14, 54, SymbolStyle::LeafOutline);
    }
    // The arrow of travel points towards the side the leaf slides to.
    const double w = d.width;
    const double ya = pocket ? 90 : 114;
    // The arrowhead grows with the door up to 80 mm: width 500 gives 60, width 900 gives 80. At
    // that limit the barbs of the non-pocket arrow come down to y 78, still clear of the leaf,
    // which ends at 54.
    const double e = std::min(0.12 * w, 80.0);
    out.line({{0.7 * w, ya}, {0.3 * w, ya}}, false, SymbolStyle::Thin);
    out.line({{0.3 * w + e, ya + 0.45 * e}, {0.3 * w, ya}, {0.3 * w + e, ya - 0.45 * e}}, false, SymbolStyle::Thin);
}

void foldingSymbol(SymbolBuilder& out, const DoorSizes& d)
{
    // Two equal panels share the clear width less 3 mm at each jamb: clear 806 gives 400 each.
    const double pw = (d.clear - 6) / 2;
    const double x0 = d.jamb + 3;
    const PartRotations first = verticalPartTurn(50, x0, 0);
    PartRotations second = verticalPartTurn(-50, x0 + pw, 0);
    second.insert(second.end(), first.begin(), first.end());
    out.rect(x0, x0 + pw, -40, 0, SymbolStyle::LeafOutline, first);
    out.rect(x0 + pw, x0 + 2 * pw, -40, 0, SymbolStyle::LeafOutline, second);
}

// A pocket door gets no jamb at x = 0, where its leaf passes into the wall; an arch gets no lines
// at all.
void doorSymbol(SymbolBuilder& out, DoorType doorType, const OpeningOptions& o)
{
    if (doorType == DoorType::Arch) return;
    const DoorSizes d = doorSizes(out.placement, o);
    if (doorType != DoorType::Sliding || o.slide != SlideType::Pocket)
        out.rect(0, d.jamb, -d.depth, 0, SymbolStyle::SolidFrame);
    out.rect(d.width - d.jamb, d.width, -d.depth, 0, SymbolStyle::SolidFrame);
    switch (doorType) {
    case DoorType::Swing: swingSymbol(out, d, o); break;
    case DoorType::Sliding: slidingSymbol(out, d, o); break;
    case DoorType::Folding: foldingSymbol(out, d); break;
    case DoorType::Arch: break;
    }
}

void windowSymbol(SymbolBuilder& out, const OpeningOptions& o)
{
    const WindowSizes w = windowSizes(out.placement, o);
    const double f = w.jamb;
    const double yf = -w.setback;
    const double yb = -w.setback - w.depth;
    out.rect(0, f, yb, yf, SymbolStyle::SolidFrame);
    out.rect(w.width - f, w.width, yb, yf, SymbolStyle::SolidFrame);
    out.line({{f, yb}, {w.width - f, yb}}, false, SymbolStyle::Thin);
    out.line({{f, yf}, {w.width - f, yf}}, false, SymbolStyle::Thin);
    out.line({{0, 0}, {w.width, 0}}, false, SymbolStyle::Thin);
    out.line({{0, -w.thickness}, {w.width, -w.thickness}}, false, SymbolStyle::Thin);
    // n zones have n - 1 mullions, each starting where its zone ends, so a single zone skips the
    // loop.
    for (int i = 1; i < w.zones; ++i) {
        const double x0 = windowZoneStart(w, i) + w.zone;
        out.rect(x0, x0 + w.mullion, yb, yf, SymbolStyle::SolidFrame);
    }
    const double ym = (yf + yb) / 2;
    out.line({{f, ym}, {w.width - f, ym}}, false, SymbolStyle::Thin);
    // An overhang below 1 mm is drawn as 1, so the rectangle keeps some depth.
    if (o.sill) out.rect(-40, w.width + 40, 0, std::max(1.0, o.sillOverhang), SymbolStyle::Thin);
}

}  // namespace

std::vector<SymbolLine> openingSymbol(const OpeningPlacement& placement, OpeningKind kind, DoorType doorType,
                                      const OpeningOptions& options)
{
    if (!placement.valid || placement.width < 100.0) return {};
    if (kind != OpeningKind::Door && kind != OpeningKind::Window) return {};
    // A copy, because normalizeOptions changes its argument; it has to run before the symbol
    // functions, whose size helpers expect normalised options.
    OpeningOptions o = options;
    normalizeOptions(o, kind, doorType, placement.width, placement.height);
    SymbolBuilder out{placement, {}};
    if (kind == OpeningKind::Door)
        doorSymbol(out, doorType, o);
    else
        windowSymbol(out, o);
    // lines is a member of a local object, so a plain return would copy the vector.
    return std::move(out.lines);
}

}  // namespace qor::model
