// The front view of doors and windows: rectangles for the frame opening, glass, sill, panels and
// one outline per leaf or sash, taken from the closed joinery.

#include <algorithm>
#include <array>

#include "room/opening_options.h"
#include "room/opening_outline.h"

namespace qor::model {
namespace {

// An x and z extent; empty until the first box extends it.
struct Extent {
    double x0 = 1e300;
    double x1 = -1e300;
    double z0 = 1e300;
    double z1 = -1e300;

    bool empty() const { return x0 > x1; }
    void add(const Extent& e)
    {
        x0 = std::min(x0, e.x0);
        x1 = std::max(x1, e.x1);
        z0 = std::min(z0, e.z0);
        z1 = std::max(z1, e.z1);
    }
};

// The part's extent over its corners, with its thickness in y.
Extent partExtent(const OpeningPart& part, double& thickness)
{
    Extent e;
    double y0 = 1e300;
    double y1 = -1e300;
    for (const geom::Vec3& c : part.corners) {
        e.add({c.x, c.x, c.z, c.z});
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    thickness = y1 - y0;
    return e;
}

ElevationRect rectOf(OpeningPartKind kind, const Extent& e) { return {kind, e.x0, e.z0, e.x1, e.z1}; }

}  // namespace

std::vector<ElevationRect> openingElevationRects(const OpeningPlacement& placement, OpeningKind kind,
                                                 DoorType doorType, const OpeningOptions& options)
{
    const std::vector<OpeningPart> parts = closedOpeningParts(placement, kind, doorType, options);
    if (parts.empty()) return {};
    std::array<Extent, 8> groups;
    Extent frame;
    std::vector<ElevationRect> rects;

    // Leaves and sashes collect into their group's outline; glass, sill and panel boards show as they are.
    for (const OpeningPart& part : parts) {
        double thickness = 0.0;
        const Extent e = partExtent(part, thickness);
        Extent& group = groups[static_cast<std::size_t>(std::clamp(part.group, 0, 7))];
        switch (part.kind) {
        case OpeningPartKind::Frame:
            if (kind == OpeningKind::Window && part.group > 0)
                group.add(e);
            else
                frame.add(e);
            break;
        case OpeningPartKind::Leaf: group.add(e); break;
        case OpeningPartKind::Panel:
            if (e.x1 - e.x0 > 60 && e.z1 - e.z0 > 60 && thickness < 27) rects.push_back(rectOf(part.kind, e));
            break;
        case OpeningPartKind::Glass:
        case OpeningPartKind::Sill: rects.push_back(rectOf(part.kind, e)); break;
        case OpeningPartKind::Casing:
        case OpeningPartKind::Hardware:
        case OpeningPartKind::Track: break;
        }
    }

    // The frame as the outer outline and its inner edge, measured with the options as given.
    const double w = placement.width;
    const double h = placement.height;
    const double f = frameWidth(kind, options, w);
    if (!frame.empty()) rects.push_back({OpeningPartKind::Frame, 0, 0, w, h});
    if (kind == OpeningKind::Window)
        rects.push_back({OpeningPartKind::Frame, f, f, w - f, h - f});
    else if (doorType != DoorType::Arch)
        rects.push_back({OpeningPartKind::Frame, f, 0, w - f, h - f});
    for (const Extent& g : groups)
        if (!g.empty()) rects.push_back(rectOf(OpeningPartKind::Leaf, g));
    return rects;
}

std::vector<ElevationRect> openingElevation(const Room& room, const Opening& opening)
{
    if (opening.kind != OpeningKind::Door && opening.kind != OpeningKind::Window) return {};
    std::vector<ElevationRect> rects =
        openingElevationRects(openingPlacement(room, opening), opening.kind, opening.doorType, opening.style);
    // A door's local x runs from its hinge; with the hinge at the far end it runs against the wall.
    const bool mirror = opening.kind == OpeningKind::Door && opening.hingeAtEnd;
    for (ElevationRect& r : rects) {
        double x0 = mirror ? opening.w - r.x0 : r.x0;
        double x1 = mirror ? opening.w - r.x1 : r.x1;
        if (x0 > x1) std::swap(x0, x1);
        r = {r.kind, x0 + opening.x, r.z0 + opening.y, x1 + opening.x, r.z1 + opening.y};
    }
    return rects;
}

}  // namespace qor::model
