// The 3D joinery of windows: frame, mullions, fixed glazing with beads, opening sashes with their
// rebate fillers and handles, and the sill board, in opening-local coordinates.

#include <algorithm>

#include "room/opening_part_box.h"

namespace qor::model {
namespace {

using Kind = OpeningPartKind;

// Glass held in the frame by four 20 mm beads on the room side.
void addFixedSash(std::vector<OpeningPart>& parts, const WindowSizes& w, int group, double xa, double xb)
{
    const double f = w.jamb;
    const double h = w.height;
    const double ym = -w.setback - w.depth / 2;
    const double by0 = -w.setback - 14;
    const double by1 = -w.setback;
    addPartBox(parts, Kind::Glass, group, xa, xb, ym - 12, ym + 12, f, h - f);
    addPartBox(parts, Kind::Frame, group, xa, xa + 20, by0, by1, f, h - f);
    addPartBox(parts, Kind::Frame, group, xb - 20, xb, by0, by1, f, h - f);
    addPartBox(parts, Kind::Frame, group, xa + 20, xb - 20, by0, by1, f, f + 20);
    addPartBox(parts, Kind::Frame, group, xa + 20, xb - 20, by0, by1, h - f - 20, h - f);
}

// How an opening sash moves: tilted about its bottom edge, turned about its hinge side, or not at all.
PartRotations sashRotation(const Sash& sash, const OpeningOptions& o, double xs0, double xs1, double yf, double zs0)
{
    if (!(o.openAngle > 1e-9)) return {};
    if (o.tilt) {
        if (sash.kind != SashKind::TiltTurn) return {};
        return {PartRotation{.axis = RotationAxis::Horizontal, .angle = o.openAngle, .c1 = yf, .c2 = zs0}};
    }
    return sash.hingeRight ? verticalPartTurn(-o.openAngle, xs1, yf) : verticalPartTurn(o.openAngle, xs0, yf);
}

// An opening sash 3 mm inside its zone; fillers close the gap to the frame and stay when it opens.
void addOpeningSash(std::vector<OpeningPart>& parts, const WindowSizes& w, const OpeningOptions& o,
                    const Sash& sash, int group, double xa, double xb)
{
    const double f = w.jamb;
    const double h = w.height;
    const double yf = -w.setback - 5;
    const double yb = yf - (w.depth - 14);
    const double xs0 = xa + 3;
    const double xs1 = xb - 3;
    const double zs0 = f + 3;
    const double zs1 = h - f - 3;
    addPartBox(parts, Kind::Frame, 0, xa, xs0, yb, yf, f, h - f);
    addPartBox(parts, Kind::Frame, 0, xs1, xb, yb, yf, f, h - f);
    addPartBox(parts, Kind::Frame, 0, xs0, xs1, yb, yf, f, zs0);
    addPartBox(parts, Kind::Frame, 0, xs0, xs1, yb, yf, zs1, h - f);

    const PartRotations rot = sashRotation(sash, o, xs0, xs1, yf, zs0);
    const double p = std::min(w.zone / 4, 55.0);
    const double yc = (yf + yb) / 2;
    addPartBox(parts, Kind::Frame, group, xs0, xs0 + p, yb, yf, zs0, zs1, rot);
    addPartBox(parts, Kind::Frame, group, xs1 - p, xs1, yb, yf, zs0, zs1, rot);
    addPartBox(parts, Kind::Frame, group, xs0 + p, xs1 - p, yb, yf, zs0, zs0 + p, rot);
    addPartBox(parts, Kind::Frame, group, xs0 + p, xs1 - p, yb, yf, zs1 - p, zs1, rot);
    addPartBox(parts, Kind::Glass, group, xs0 + p - 6, xs1 - p + 6, yc - 12, yc + 12, zs0 + p - 6, zs1 - p + 6, rot);

    // The handle sits on the stile away from the hinges, at mid height.
    const double xh = sash.hingeRight ? xs0 + p / 2 : xs1 - p / 2;
    const double zh = (zs0 + zs1) / 2;
    addPartBox(parts, Kind::Hardware, group, xh - 12, xh + 12, yf, yf + 6, zh - 28, zh + 28, rot);
    addPartBox(parts, Kind::Hardware, group, xh - 7, xh + 7, yf + 6, yf + 18, zh - 85, zh + 6, rot);
}

}  // namespace

std::vector<OpeningPart> windowParts(const OpeningPlacement& pl, const OpeningOptions& o)
{
    const WindowSizes w = windowSizes(pl, o);
    const double f = w.jamb;
    const double y0 = -w.setback - w.depth;
    const double y1 = -w.setback;
    std::vector<OpeningPart> parts;

    // Frame: jambs full height, bottom and top between them.
    addPartBox(parts, Kind::Frame, 0, 0, f, y0, y1, 0, w.height);
    addPartBox(parts, Kind::Frame, 0, w.width - f, w.width, y0, y1, 0, w.height);
    addPartBox(parts, Kind::Frame, 0, f, w.width - f, y0, y1, 0, f);
    addPartBox(parts, Kind::Frame, 0, f, w.width - f, y0, y1, w.height - f, w.height);

    // Zones left to right, each followed by the mullion to its right.
    for (int i = 1; i <= w.zones; ++i) {
        const double xa = windowZoneStart(w, i);
        const double xb = xa + w.zone;
        if (i < w.zones) addPartBox(parts, Kind::Frame, 0, xb, xb + w.mullion, y0, y1, f, w.height - f);
        const Sash& sash = o.sash[static_cast<std::size_t>(i - 1)];
        if (sash.kind == SashKind::Fixed)
            addFixedSash(parts, w, i, xa, xb);
        else
            addOpeningSash(parts, w, o, sash, i, xa, xb);
    }

    // The sill reaches from the frame past the room face and any finish on it.
    if (o.sill) {
        const double front = std::max(1.0, o.sillOverhang) + pl.roomFaceOffset;
        addPartBox(parts, Kind::Sill, 0, -40, w.width + 40, -w.setback, front, 0, o.sillThick);
    }
    return parts;
}

}  // namespace qor::model
