#include "surface/grate_faces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "surface/drains.h"
#include "surface/shower_geometry.h"
#include "surface/shower_helpers.h"

namespace qor::model {

using geom::Vec2;

namespace {

// The grate sits this far below the drain top, so the lid and the sloped floor around it draw over it.
constexpr double kBelowDrainTop = 0.5;
// A slotted grate longer than this many slots (12 m) is drawn as a plain plate: a hostile file
// could otherwise ask for billions of holes.
constexpr double kMaxGrateSlots = 1000.0;

// A slot rectangle made counter-clockwise and then reversed, so that it reads as a hole.
geom::Polygon slotHole(Vec2 centre, Vec2 axis, double length, double width)
{
    return reversedPolygon(orientedRect(centre, axis, length, width));
}

// The drawn grate of one zone by its cover; a tile cover on a grate too narrow for a lid is slotted.
geom::Shape grateShape(const ShowerZone& zone)
{
    const GrateFrame f = drainGrateFrame(zone);
    switch (zone.drain.cover) {
    case DrainCover::Solid:
        return solidCoverShape(f.centre, f.axis, f.length, f.width, zone.drain.kind == DrainKind::Point);
    case DrainCover::Tile:
        // A 6 mm metal frame around the tray that holds the tile.
        if (lidFits(f))
            return {orientedRect(f.centre, f.axis, f.length, f.width),
                    {slotHole(f.centre, f.axis, f.length - 12.0, f.width - 12.0)}};
        break;
    case DrainCover::Grate:
        break;
    }
    return grateSlotShape(f.centre, f.axis, f.length, f.width);
}

}  // namespace

geom::Polygon reversedPolygon(geom::Polygon polygon)
{
    std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

geom::Shape grateSlotShape(Vec2 centre, Vec2 axis, double length, double width)
{
    geom::Shape shape{orientedRect(centre, axis, length, width), {}};
    const double margin = 0.24 * std::min(length, width);
    // Written as a positive test so that a grate with an unusable size gets no slots either.
    if (!(length - margin > 5.0 && width - margin > 1.0)) return shape;
    const double count = 1.0 + std::floor((length - margin - 5.0) / 12.0);
    if (!(count <= kMaxGrateSlots)) return shape;
    const int n = static_cast<int>(count);
    for (int i = 0; i < n; ++i) {
        const Vec2 at = centre + axis * (12.0 * i - 6.0 * (n - 1));
        shape.holes.push_back(slotHole(at, axis, 5.0, width - margin));
    }
    return shape;
}

geom::Shape solidCoverShape(Vec2 centre, Vec2 axis, double length, double width, bool pointDrain)
{
    geom::Shape shape{orientedRect(centre, axis, length, width), {}};
    if (width < 24.0 || length < 24.0) return shape;
    const Vec2 across{-axis.y, axis.x};
    for (const double s : {-1.0, 1.0})
        shape.holes.push_back(slotHole(centre + across * (s * (width / 2.0 - 5.0)), axis, length - 18.0, 4.0));
    if (!pointDrain) return shape;
    for (const double s : {-1.0, 1.0})
        shape.holes.push_back(slotHole(centre + axis * (s * (length / 2.0 - 5.0)), across, width - 18.0, 4.0));
    return shape;
}

std::vector<Surface> showerSurfaces(const Room& room)
{
    std::vector<Surface> faces;
    for (const ShowerZone& zone : room.showerZones) {
        const ShowerGeometry geometry = showerGeometry(zone);
        if (!geometry.error.empty()) continue;
        geom::Shape shape = grateShape(zone);
        Surface face;
        face.key = "shower:" + zone.id + ":grate";
        face.name = drainKindTitle(static_cast<int>(zone.drain.kind)) + ", " + showerZoneLabel(zone);
        face.kind = SurfaceKind::Floor;
        face.outline = std::move(shape.outer);
        face.holes = std::move(shape.holes);
        face.origin = {0.0, 0.0, geometry.drainTop - kBelowDrainTop};
        faces.push_back(std::move(face));
    }
    return faces;
}

}  // namespace qor::model
