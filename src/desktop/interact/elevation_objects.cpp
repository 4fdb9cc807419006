/*
 * Projects a room's objects onto one wall's line and turns those near it into shapes for the
 * elevation. wallElevationObjects measures each footprint in the wall's frame, drops the ones out
 * of reach, and asks elevationSymbol for the strokes that go with the rectangle. elevationSymbol
 * passes its polylines through clipAtRim, which cuts them when there is a rim height and otherwise
 * hands them back as they are. No state is kept between calls.
 */
#include "desktop/interact/elevation_objects.h"

#include <algorithm>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/asset_outline.h"
#include "room/contour_walls.h"
#include "room/object_geometry.h"
#include "surface/bath_screen.h"

namespace qor::desktop {

namespace {

using geom::Vec2;
using Polylines = std::vector<std::vector<Vec2>>;

// How far an object may reach through the wall line and still stand at the wall.
constexpr double kThroughWall = 50.0;

// The model outline seen from the room, cut at the bath rim: silhouettes first, then, only when a
// silhouette is left, the edge lines.
std::vector<model::SymbolStroke> elevationSymbol(const model::Room& room, const model::Object& object,
                                                 const model::Asset& asset, Vec2 origin, Vec2 direction,
                                                 const geom::Polygon& rect)
{
    const std::optional<double> rim = model::bathRimHeight(room, object);
    Polylines silhouettes;
    for (geom::Polygon& polygon : model::objectElevationOutline(object, asset, origin, direction))
        silhouettes.push_back(std::move(polygon));
    // With a rim but no model silhouette, the object's rectangle is cut instead; with neither, the
    // symbol stays empty and just the rectangle is left.
    if (silhouettes.empty() && rim) silhouettes.push_back(rect);
    std::vector<model::SymbolStroke> symbol;
    for (std::vector<Vec2>& piece : clipAtRim(rim, silhouettes, true)) symbol.push_back({std::move(piece), true, true});
    if (symbol.empty()) return symbol;
    for (std::vector<Vec2>& line : clipAtRim(rim, model::objectElevationLines(object, asset, origin, direction), false))
        symbol.push_back({std::move(line), false, false});
    return symbol;
}

}  // namespace

std::vector<HitShape> wallElevationObjects(const model::Room& room, const model::Catalog& catalog, int wall,
                                           double maxDistance)
{
    const model::WallFrame frame = model::contourWallFrame(geom::ccw(room.contour), wall);
    const double length = frame.length;  // 0 for an index outside the walls
    if (length < 1.0) return {};
    const Vec2 o = frame.origin;
    const Vec2 d = frame.along;
    const Vec2 into = frame.inward;

    std::vector<std::pair<double, HitShape>> found;
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (!asset) continue;
        // m becomes the smallest signed distance from the wall line into the room, u0 and u1 the
        // extent along the wall. An empty footprint leaves m at 1e300, which an ordinary distance
        // limit drops.
        double m = 1e300;
        double u0 = 1e300;
        double u1 = -1e300;
        for (const Vec2 q : model::objectFootprint(object, *asset)) {
            m = std::min(m, geom::dot(q - o, into));
            u0 = std::min(u0, geom::dot(q - o, d));
            u1 = std::max(u1, geom::dot(q - o, d));
        }
        // An object reaching 30 mm behind the wall line is kept, one reaching 60 mm is not. One
        // that overlaps the wall's end keeps its full width, so u0 may be negative.
        if (m > maxDistance || m < -kThroughWall || u1 < 0.0 || u0 > length) continue;
        HitShape shape{{5, room.id, {}, object.id, -1},
                       geom::rect(u0, object.pos[2], u1 - u0, model::objectSize(object, *asset)[2]),
                       asset->name,
                       false,
                       {}};
        shape.symbol = elevationSymbol(room, object, *asset, o, d, shape.outline);
        found.emplace_back(m, std::move(shape));
    }
    // Nearer objects end up later in the list, so drawing it in order puts them over the farther
    // ones.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<HitShape> shapes;
    shapes.reserve(found.size());
    for (auto& entry : found) shapes.push_back(std::move(entry.second));
    return shapes;
}

Polylines clipAtRim(std::optional<double> rim, const Polylines& polylines, bool closed)
{
    return rim ? model::clipAboveLevel(polylines, *rim, closed) : polylines;
}

}  // namespace qor::desktop
