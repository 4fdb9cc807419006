// The 3D joinery of doors: casing, frame, swing, sliding and folding leaves in their leaf styles,
// panels, hinges and handles, all in opening-local coordinates.

#include <algorithm>
#include <cmath>

#include "room/opening_options.h"
#include "room/opening_part_box.h"

namespace qor::model {
namespace {

using Kind = OpeningPartKind;

// A leaf x0..x0 + w, z0..z0 + h, y0..y0 + 40, with the group and rotations it shares with its hardware.
struct LeafBox {
    double x0 = 0.0;
    double w = 0.0;
    double z0 = 0.0;
    double h = 0.0;
    double y0 = 0.0;
    int group = 0;
    PartRotations rotations;
};

// A panel board with its raised field; too small a zone gets none.
void addPanel(std::vector<OpeningPart>& parts, const LeafBox& lf, double x0, double x1, double z0, double z1)
{
    if (x1 - x0 < 30.0 || z1 - z0 < 30.0) return;
    const double e = std::min(0.25 * std::min(x1 - x0, z1 - z0), 28.0);
    addPartBox(parts, Kind::Panel, lf.group, x0, x1, lf.y0 + 13, lf.y0 + 27, z0, z1, lf.rotations);
    addPartBox(parts, Kind::Panel, lf.group, x0 + e, x1 - e, lf.y0 + 7, lf.y0 + 33, z0 + e, z1 - e, lf.rotations);
}

// The field between stiles xl..xr and rails t..u: a 2×2 grid for four panels, else a stack.
void addPanelField(std::vector<OpeningPart>& parts, const LeafBox& lf, int panels, double xl, double xr,
                   double t, double u)
{
    const double y1 = lf.y0 + 40;
    if (panels == 4) {
        const double a = (xr - xl - 70) / 2;
        const double b = (u - t - 70) / 2;
        addPartBox(parts, Kind::Leaf, lf.group, xl + a, xl + a + 70, lf.y0, y1, t, u, lf.rotations);
        addPartBox(parts, Kind::Leaf, lf.group, xl, xr, lf.y0, y1, t + b, t + b + 70, lf.rotations);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                addPanel(parts, lf, xl + i * (a + 70), xl + i * (a + 70) + a, t + j * (b + 70), t + j * (b + 70) + b);
        return;
    }
    const double ph = (u - t - (panels - 1) * 70.0) / panels;
    for (int k = 0; k < panels; ++k) {
        const double z = t + k * (ph + 70);
        addPanel(parts, lf, xl, xr, z, z + ph);
        if (k + 1 < panels)
            addPartBox(parts, Kind::Leaf, lf.group, xl, xr, lf.y0, y1, z + ph, z + ph + 70, lf.rotations);
    }
}

// A framed leaf: stiles and rails round a panel field or a glazed upper part.
void addFramedLeaf(std::vector<OpeningPart>& parts, const LeafBox& lf, const OpeningOptions& o)
{
    const double y1 = lf.y0 + 40;
    const double top = lf.z0 + lf.h;
    const double s = std::min(0.2 * lf.w, 110.0);
    const double xl = lf.x0 + s;
    const double xr = lf.x0 + lf.w - s;
    const double t = lf.z0 + std::min(lf.h / 6, 160.0);
    const double u = top - std::min(lf.h / 8, 110.0);
    addPartBox(parts, Kind::Leaf, lf.group, lf.x0, xl, lf.y0, y1, lf.z0, top, lf.rotations);
    addPartBox(parts, Kind::Leaf, lf.group, xr, lf.x0 + lf.w, lf.y0, y1, lf.z0, top, lf.rotations);
    addPartBox(parts, Kind::Leaf, lf.group, xl, xr, lf.y0, y1, lf.z0, t, lf.rotations);
    addPartBox(parts, Kind::Leaf, lf.group, xl, xr, lf.y0, y1, u, top, lf.rotations);
    if (o.leaf == LeafStyle::Paneled) {
        addPanelField(parts, lf, o.panels, xl, xr, t, u);
        return;
    }
    // Glass insert: a panel below a middle rail, glass above it set 4 mm into the frame.
    const double m = std::max(lf.z0 + 0.42 * lf.h, t + 120);
    addPartBox(parts, Kind::Leaf, lf.group, xl, xr, lf.y0, y1, m - 70, m, lf.rotations);
    addPanel(parts, lf, xl, xr, t, m - 70);
    addPartBox(parts, Kind::Glass, lf.group, xl - 4, xr + 4, lf.y0 + 17, lf.y0 + 23, m, u + 4, lf.rotations);
}

void addLeaf(std::vector<OpeningPart>& parts, const LeafBox& lf, const OpeningOptions& o)
{
    const double x1 = lf.x0 + lf.w;
    const double top = lf.z0 + lf.h;
    switch (o.leaf) {
    case LeafStyle::Paneled:
    case LeafStyle::GlassInsert: addFramedLeaf(parts, lf, o); return;
    case LeafStyle::Glass:
        addPartBox(parts, Kind::Glass, lf.group, lf.x0, x1, lf.y0 + 15, lf.y0 + 25, lf.z0, top, lf.rotations);
        addPartBox(parts, Kind::Hardware, lf.group, lf.x0, x1, lf.y0 + 5, lf.y0 + 35, lf.z0, lf.z0 + 40, lf.rotations);
        addPartBox(parts, Kind::Hardware, lf.group, lf.x0, x1, lf.y0 + 5, lf.y0 + 35, top - 40, top, lf.rotations);
        return;
    case LeafStyle::Flat: break;
    }
    addPartBox(parts, Kind::Leaf, lf.group, lf.x0, x1, lf.y0, lf.y0 + 40, lf.z0, top, lf.rotations);
}

// Hinges on the line x = h: bottom, middle (for three) and top, 200 mm from the leaf's ends.
void addHinges(std::vector<OpeningPart>& parts, const LeafBox& lf, double h, int count, const PartRotations& rotations)
{
    std::vector<double> centres{lf.z0 + 200};
    if (count == 3) centres.push_back(lf.z0 + lf.h / 2);
    centres.push_back(lf.z0 + lf.h - 200);
    for (double c : centres)
        addPartBox(parts, Kind::Hardware, lf.group, h - 6, h + 6, -7, 7, c - 55, c + 55, rotations);
}

// Lever handles on both faces of a 40 mm leaf at y 0 and -40; the lever points along `side`.
void addHandle(std::vector<OpeningPart>& parts, int group, double xh, double side, const PartRotations& rotations)
{
    const double lx0 = std::min(xh + 120 * side, xh - 9);
    const double lx1 = std::max(xh + 120 * side, xh + 9);
    addPartBox(parts, Kind::Hardware, group, xh - 25, xh + 25, 0, 8, 975, 1025, rotations);
    addPartBox(parts, Kind::Hardware, group, xh - 9, xh + 9, 8, 38, 991, 1009, rotations);
    addPartBox(parts, Kind::Hardware, group, lx0, lx1, 30, 44, 991, 1009, rotations);
    addPartBox(parts, Kind::Hardware, group, xh - 25, xh + 25, -48, -40, 975, 1025, rotations);
    addPartBox(parts, Kind::Hardware, group, xh - 9, xh + 9, -78, -48, 991, 1009, rotations);
    addPartBox(parts, Kind::Hardware, group, lx0, lx1, -84, -70, 991, 1009, rotations);
}

// Casing boards 12 thick round the opening on both wall faces, in front of any finish there.
void addCasing(std::vector<OpeningPart>& parts, const DoorSizes& d, const OpeningPlacement& pl, double k)
{
    const double faces[2][2] = {{pl.roomFaceOffset, pl.roomFaceOffset + 12},
                                {-d.thickness - pl.farFaceOffset - 12, -d.thickness - pl.farFaceOffset}};
    for (const auto& y : faces) {
        addPartBox(parts, Kind::Casing, 0, -k, 0, y[0], y[1], 0, d.height + k);
        addPartBox(parts, Kind::Casing, 0, d.width, d.width + k, y[0], y[1], 0, d.height + k);
        addPartBox(parts, Kind::Casing, 0, 0, d.width, y[0], y[1], d.height, d.height + k);
    }
}

void addSwingLeaves(std::vector<OpeningPart>& parts, const DoorSizes& d, const OpeningOptions& o)
{
    const SwingLeaves s = swingLeaves(d, o.leaves);
    // Leaf 2 turns by the negative angle about its own hinge, so both open towards +y.
    const LeafBox first{s.hinge1, s.width1, 8, d.leafHeight, -40, 0, verticalPartTurn(o.openAngle, s.hinge1, 0)};
    addLeaf(parts, first, o);
    addHinges(parts, first, s.hinge1, o.hinges, first.rotations);
    if (!s.pair) {
        if (o.handle) addHandle(parts, 0, s.hinge1 + s.width1 - 55, -1, first.rotations);
        return;
    }
    const LeafBox second{s.hinge2 - s.width2, s.width2, 8, d.leafHeight, -40, 1,
                         verticalPartTurn(-o.openAngle, s.hinge2, 0)};
    addLeaf(parts, second, o);
    addHinges(parts, second, s.hinge2, o.hinges, second.rotations);
    if (!o.handle) return;
    addHandle(parts, 1, s.hinge2 - s.width2 + 55, 1, second.rotations);
    addHandle(parts, 0, s.hinge1 + s.width1 - 55, -1, first.rotations);
}

void addSlidingLeaf(std::vector<OpeningPart>& parts, const DoorSizes& d, const OpeningOptions& o, double open)
{
    const double f = d.jamb;
    if (o.slide == SlideType::Pocket) {
        // The leaf runs inside the wall towards -x, into the pocket beyond the missing left jamb.
        const double lw = d.clear + 20;
        const double x0 = f - 10 - open * lw;
        const double y0 = std::max(-(d.thickness / 2 + 20), -d.thickness);
        addLeaf(parts, LeafBox{x0, lw, 8, d.leafHeight, y0, 0, {}}, o);
        addPartBox(parts, Kind::Hardware, 0, x0 + lw - 70, x0 + lw - 40, y0 + 40, y0 + 43, 930, 1070);
        return;
    }
    // On the wall: the leaf hangs in front of the room face from a track above the opening.
    const double lw = d.clear + 30;
    const double x0 = f - 15 - open * lw;
    addLeaf(parts, LeafBox{x0, lw, 10, d.height + 10, 14, 0, {}}, o);
    addPartBox(parts, Kind::Hardware, 0, x0 + lw - 70, x0 + lw - 40, 54, 60, 930, 1070);
    addPartBox(parts, Kind::Track, 0, f - 15 - lw - 20, f - 15 + lw + 20, 8, 58, d.height + 20, d.height + 60);
}

void addFoldingPanels(std::vector<OpeningPart>& parts, const DoorSizes& d, const OpeningOptions& o, double open)
{
    const double pw = (d.clear - 6) / 2;
    const double angle = 70 * open;
    const double x0 = d.jamb + 3;
    const LeafBox first{x0, pw, 8, d.leafHeight, -40, 0, verticalPartTurn(angle, x0, 0)};
    // Panel 2 folds back about the joint, then swings with panel 1 about the jamb.
    PartRotations folded = verticalPartTurn(-angle, x0 + pw, 0);
    folded.insert(folded.end(), first.rotations.begin(), first.rotations.end());
    const LeafBox second{x0 + pw, pw, 8, d.leafHeight, -40, 1, folded};
    addLeaf(parts, first, o);
    addHinges(parts, first, x0, o.hinges, first.rotations);
    addLeaf(parts, second, o);
    addHinges(parts, second, x0 + pw, o.hinges, first.rotations);
    if (o.handle) addHandle(parts, 1, x0 + 2 * pw - 55, -1, second.rotations);
}

}  // namespace

std::vector<OpeningPart> doorParts(const OpeningPlacement& pl, DoorType doorType, const OpeningOptions& o)
{
    const DoorSizes d = doorSizes(pl, o);
    std::vector<OpeningPart> parts;
    if (o.casing) addCasing(parts, d, pl, o.casingW);
    if (doorType == DoorType::Arch) return parts;

    // Frame: jambs and head, from the depth inside the wall out to the finished room face.
    const double y0 = -d.depth;
    const double y1 = pl.roomFaceOffset;
    const bool pocket = doorType == DoorType::Sliding && o.slide == SlideType::Pocket;
    if (!pocket) addPartBox(parts, Kind::Frame, 0, 0, d.jamb, y0, y1, 0, d.height);
    addPartBox(parts, Kind::Frame, 0, d.width - d.jamb, d.width, y0, y1, 0, d.height);
    addPartBox(parts, Kind::Frame, 0, d.jamb, d.width - d.jamb, y0, y1, d.height - d.jamb, d.height);

    const double open = openFraction(OpeningKind::Door, doorType, o);
    switch (doorType) {
    case DoorType::Swing: addSwingLeaves(parts, d, o); break;
    case DoorType::Sliding: addSlidingLeaf(parts, d, o, open); break;
    case DoorType::Folding: addFoldingPanels(parts, d, o, open); break;
    case DoorType::Arch: break;
    }
    return parts;
}

}  // namespace qor::model
