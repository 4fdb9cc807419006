#include "surface/face_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "room/object_geometry.h"
#include "surface/bath_screen.h"
#include "surface/ceiling_faces.h"
#include "surface/doorway_floor.h"
#include "surface/drains.h"
#include "surface/face_links.h"
#include "surface/object_cutouts.h"
#include "surface/shower_faces.h"
#include "surface/wall_faces.h"

namespace qor::model {

namespace {

using geom::Polygon;
using geom::Vec2;
using CutoutLists = std::vector<std::vector<Polygon>>;

bool validWall(int wall, std::size_t count) { return wall >= 0 && static_cast<std::size_t>(wall) < count; }

// Openings and wall niches leave their rectangles in their walls; a tiled hatch is tiled over.
void addOpeningAndNicheCutouts(const Room& room, CutoutLists& cutouts)
{
    for (const Opening& opening : room.openings) {
        if (opening.kind == OpeningKind::Hatch && opening.tiledHatch) continue;
        if (validWall(opening.wall, cutouts.size()))
            cutouts[opening.wall].push_back(geom::rect(opening.x, opening.y, opening.w, opening.h));
    }
    for (const Niche& niche : room.niches)
        if (niche.solid.empty() && validWall(niche.wall, cutouts.size()))
            cutouts[niche.wall].push_back(geom::rect(niche.x, niche.y, niche.w, niche.h));
}

// A solid standing on the floor cuts its footprint out of it, except where its floor-level niches
// let the floor run on into them.
void addSolidFloorCutouts(const Room& room, const Solid& solid, std::vector<Polygon>& cutouts)
{
    if (solid.elevation >= 1.0 || solid.footprint.size() < 3) return;
    const std::vector<Polygon> niches = solidNicheFootprints(room, solid);
    if (niches.empty()) {
        cutouts.push_back(solid.footprint);
        return;
    }
    std::vector<geom::Shape> nicheShapes;
    for (const Polygon& niche : niches) nicheShapes.push_back({niche, {}});
    const std::vector<geom::Shape> rest =
        geom::subtract({geom::Shape{geom::ccw(solid.footprint), {}}}, geom::unite(nicheShapes, {}));
    for (const geom::Shape& piece : rest) cutouts.push_back(piece.outer);
}

// The wall index after "wall:" when the key names a plain wall face.
std::optional<int> wallIndexOf(const Surface& face)
{
    constexpr std::string_view prefix = "wall:";
    if (face.kind != SurfaceKind::Wall || face.key.rfind(prefix, 0) != 0) return std::nullopt;
    int index = -1;
    const char* first = face.key.data() + prefix.size();
    const auto [end, ec] = std::from_chars(first, face.key.data() + face.key.size(), index);
    if (ec != std::errc() || end == first) return std::nullopt;
    return index;
}

}  // namespace

Surface floorFace(const Room& room)
{
    Surface face;
    face.key = floorKey();
    face.name = tr("Пол");
    face.kind = SurfaceKind::Floor;
    face.outline = floorWithDoorways(room);

    std::vector<Polygon> cutouts;
    for (const Solid& solid : room.solids) addSolidFloorCutouts(room, solid, cutouts);
    showerFloorHoles(room, cutouts);
    face.holes = clipHoles(face.outline, cutouts);
    return face;
}

std::vector<Surface> surfacesOf(const Room& room)
{
    std::vector<Surface> faces;
    const Polygon contour = geom::ccw(room.contour);
    if (contour.size() < 3) return faces;
    faces.push_back(floorFace(room));

    // Cut-outs per wall: openings, wall niches, shower zones, then what each solid covers.
    CutoutLists cutouts(contour.size());
    addOpeningAndNicheCutouts(room, cutouts);
    showerWallHoles(room, cutouts);
    std::vector<Surface> solidFaces;
    for (const Solid& solid : room.solids) solidFacesOf(room, contour, solid, cutouts, solidFaces);

    // Walls go straight into the list; their niche and reveal faces come after the solids.
    std::vector<Surface> recesses;
    nicheFacesOf(room, contour, cutouts, faces, recesses);
    faces.insert(faces.end(), solidFaces.begin(), solidFaces.end());
    faces.insert(faces.end(), recesses.begin(), recesses.end());

    showerZoneFaces(room, faces);
    ceilingSlopeFaces(room, faces);
    linkSurfaces(room, faces);
    return faces;
}

namespace {

// What shower trays standing on the floor take out of the floor and the walls.
struct TrayCutouts {
    std::vector<Polygon> floor;
    CutoutLists walls;
    bool any = false;
};

// The first wall in contour order that the tray edge a→b runs along, within 1 mm behind and 30 mm in
// front of it, gives up the gap strip on the floor and the rectangle behind the tray on the wall.
void addTrayEdgeCutouts(const Polygon& contour, Vec2 a, Vec2 b, double top, TrayCutouts& out)
{
    const std::size_t m = contour.size();
    for (std::size_t j = 0; j < m; ++j) {
        const WallFrame wall = contourWallFrame(contour, static_cast<int>(j));
        const double t = wall.length;
        if (t < 1e-9) continue;
        const Vec2 inward = wall.inward;
        const double da = wall.depth(a);
        const double db = wall.depth(b);
        if (da < -1.0 || da > 30.0 || db < -1.0 || db > 30.0) continue;

        const double sa = wall.position(a);
        const double sb = wall.position(b);
        const double from = std::max(std::min(sa, sb), 0.0);
        const double width = std::min(std::max(sa, sb), t) - from;
        if (width <= 1.0) continue;
        out.floor.push_back(geom::ccw({a, b, b - inward * db, a - inward * da}));
        out.walls[j].push_back(geom::rect(from, 0.0, width, top));
        out.any = true;
        return;
    }
}

TrayCutouts trayCutouts(const Room& room, const Catalog& catalog, const Polygon& contour)
{
    TrayCutouts out;
    out.walls.resize(contour.size());
    for (const Object& object : room.objects) {
        const Asset* asset = catalog.findAsset(object.asset);
        if (!asset || !isShowerTrayAsset(*asset) || object.pos[2] >= 1.0) continue;
        const Polygon footprint = objectFootprint(object, *asset);
        out.floor.push_back(footprint);
        out.any = true;
        const double top = objectSize(object, *asset)[2] + object.pos[2];
        for (std::size_t i = 0; i < footprint.size(); ++i)
            addTrayEdgeCutouts(contour, footprint[i], footprint[(i + 1) % footprint.size()], top, out);
    }
    return out;
}

void addHoles(Surface& face, const std::vector<Polygon>& cutouts)
{
    std::vector<Polygon> all = face.holes;
    all.insert(all.end(), cutouts.begin(), cutouts.end());
    face.holes = clipHoles(face.outline, all);
}

}  // namespace

std::vector<Surface> finishableSurfaces(const Room& room, const Catalog& catalog)
{
    std::vector<Surface> faces = surfacesOf(room);
    addObjectCutouts(faces, room, catalog);

    const TrayCutouts trays = trayCutouts(room, catalog, geom::ccw(room.contour));
    if (!trays.any) return faces;
    for (Surface& face : faces) {
        if (face.key == floorKey()) {
            addHoles(face, trays.floor);
        } else if (const std::optional<int> wall = wallIndexOf(face);
                   wall && validWall(*wall, trays.walls.size()) && !trays.walls[*wall].empty()) {
            addHoles(face, trays.walls[*wall]);
        }
    }
    return faces;
}

}  // namespace qor::model
