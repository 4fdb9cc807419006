// Openings and objects on a wall elevation. Objects are told by their footprint: attached to the
// wall, or within 300 mm in front of it (50 mm behind for one sunk into a niche) and overlapping its
// length. Their silhouettes come from the asset outline provider; while it has none an object is a
// white box of its size, and parametric furniture shows its fronts and handles on that box.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/asset_outline.h"
#include "room/furniture.h"
#include "room/furniture_price.h"
#include "room/object_geometry.h"
#include "room/opening_outline.h"
#include "room/wall_fit.h"
#include "sheet/elevation_objects.h"
#include "surface/bath_screen.h"

namespace qor::sheet {
namespace {

using Rings = std::vector<std::vector<geom::Vec2>>;

const Stroke kOutline{0, 0.35, 0};
const Stroke kLines{0, 0.25, 0};
const Fill kWhite{0xFFFFFF, true};

using model::WallFrame;

// The footprint's nearest depth and its extent along the wall.
struct Extent {
    // The inverted start values let the first corner set all three fields. An empty footprint
    // keeps them, and its depth of 1e300 then fails the 300 mm test in drawElevationObjects.
    double depth = 1e300;
    double from = 1e300;
    double to = -1e300;
};

// Depth is signed: a corner behind the wall gives a negative value, so the minimum is the point
// furthest back.
Extent extentOf(const WallFrame& frame, const geom::Polygon& footprint)
{
    Extent e;
    for (geom::Vec2 p : footprint) {
        e.depth = std::min(e.depth, frame.depth(p));
        e.from = std::min(e.from, frame.position(p));
        e.to = std::max(e.to, frame.position(p));
    }
    return e;
}

// Takes the rings by value and moves them into the path, so a caller that still needs its rings
// must copy them before the call.
void drawRings(Sheet& sheet, Rings rings, bool closed, Stroke stroke, Fill fill)
{
    Path path;
    path.rings = std::move(rings);
    path.closed = closed;
    path.stroke = stroke;
    path.fill = fill;
    addPath(sheet, std::move(path));
}

Rings mapAll(const View& view, const Rings& rings)
{
    Rings out;
    for (const auto& ring : rings) out.push_back(mapRing(view, ring));
    return out;
}

// Part coordinates count from the object's middle along the wall and from its bottom edge, hence
// the shifts by centre and z.
void furnitureFronts(Sheet& sheet, const View& view, const model::Object& object, const model::Asset& asset,
                     double centre, const std::array<double, 3>& size)
{
    const double z = object.pos[2];
    for (const model::FurniturePart& part : model::furnitureParts(model::effectiveFurniture(object, asset), size)) {
        // The caller has already drawn the body as the white box.
        if (part.kind == model::FurniturePartKind::Carcass) continue;
        // Mirroring negates the ends and swaps them so that a stays below b: a part from 100 to
        // 300 becomes -300 to -100 and keeps its width of 200.
        const double a = object.mirrored ? -part.x1 : part.x0;
        const double b = object.mirrored ? -part.x0 : part.x1;
        const bool metal = part.kind == model::FurniturePartKind::Metal;
        // Metal parts are solid black; the others are bare outlines that let the white box show
        // through.
        drawRings(sheet, {mapRing(view, geom::rect(centre + a, z + part.z0, b - a, part.z1 - part.z0))}, true,
                  {0, metal ? 0.25 : 0.18, 0}, metal ? Fill{0x000000, true} : Fill{});
    }
}

// One object: its silhouette (cut at a bath's rim) with line work, else its box.
void drawObject(Sheet& sheet, const View& view, const model::Room& room, const model::Object& object,
                const model::Asset& asset, const WallFrame& frame, const Extent& e, Rings& out)
{
    const std::array<double, 3> size = model::objectSize(object, asset);
    const std::optional<double> rim = model::bathRimHeight(room, object);
    // The width comes from the footprint's extent, not from size, so a turned object covers its
    // full length along the wall.
    const geom::Polygon box = geom::rect(e.from, object.pos[2], e.to - e.from, size[2]);
    Rings silhouette;
    for (geom::Polygon& ring : model::objectElevationOutline(object, asset, frame.origin, frame.along))
        silhouette.push_back(std::move(ring));
    // A bath object without an outline uses its box here, so that the box gets the same cut at the
    // rim.
    if (silhouette.empty() && rim) silhouette = {box};
    if (rim) silhouette = model::clipAboveLevel(silhouette, *rim, true);
    Rings mapped = mapAll(view, silhouette);
    if (mapped.empty()) {
        // With a rim, no rings means the cut left nothing to show, so the object is neither drawn
        // nor returned. Without one, the provider had no outline and the plain box stands in.
        if (rim) return;
        out.push_back(mapRing(view, box));
        drawRings(sheet, {out.back()}, true, kOutline, kWhite);
        if (asset.kind == "furniture") furnitureFronts(sheet, view, object, asset, (e.from + e.to) / 2, size);
        return;
    }
    // Copied before drawRings takes the rings over; the other order would append emptied ones.
    out.insert(out.end(), mapped.begin(), mapped.end());
    drawRings(sheet, std::move(mapped), true, kOutline, kWhite);
    // The line work follows the white silhouette, whose fill would otherwise cover it, and is cut
    // at the same rim.
    Rings lines = model::objectElevationLines(object, asset, frame.origin, frame.along);
    if (rim) lines = model::clipAboveLevel(lines, *rim, false);
    for (const auto& line : lines) drawRings(sheet, {mapRing(view, line)}, false, kLines, {});
}

}  // namespace

void drawElevationOpening(Sheet& sheet, const View& view, const model::Room& room, const model::Opening& opening)
{
    // The parts are opaque and painted in the order they come, so a later one covers an earlier
    // one where they overlap.
    for (const model::ElevationRect& part : model::openingElevation(room, opening)) {
        const bool frame = part.kind == model::OpeningPartKind::Frame;
        const bool glass = part.kind == model::OpeningPartKind::Glass;
        drawRings(sheet, {mapRing(view, geom::rect(part.x0, part.z0, part.x1 - part.x0, part.z1 - part.z0))}, true,
                  {0, frame ? 0.35 : 0.18, 0}, {glass ? 0xDCEBF0u : 0xFFFFFFu, true});
    }
}

Rings drawElevationObjects(Sheet& sheet, const View& view, const model::Room& room, int wall,
                           const model::Catalog& catalog)
{
    const WallFrame frame = model::wallFrameOf(room, wall);
    if (!frame.valid) return {};
    const double length = frame.length;
    Rings out;
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (!asset) continue;
        const Extent e = extentOf(frame, model::objectFootprint(object, *asset));
        // The bounds along the wall are strict: on a 3000 mm wall an object spanning -200 to 400
        // overlaps, while one spanning -200 to 0 only touches the corner and is not near.
        const bool near = e.depth >= -50 && e.depth <= 300 && e.to > 0 && e.from < length;
        // Attachment to this wall is enough whatever the depth. An object attached to another wall
        // still appears when it is near this one, as in a corner.
        if (object.wall != wall && !near) continue;
        drawObject(sheet, view, room, object, *asset, frame, e, out);
    }
    return out;
}

}  // namespace qor::sheet
