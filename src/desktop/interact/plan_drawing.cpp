/*
 * Turns a room and the catalogue into the shapes a plan view paints and picks. buildPlanDrawing
 * lays down the contour first, then the outer outline and bounds; the helpers append to the same
 * PlanDrawing and read those outlines back. addOpening hands doors that stand on the floor on to
 * addDoorSwing. Pickable shapes carry their selection and hover caption with them, so a hit needs
 * no second lookup in the room. An unknown asset, a wall number out of range or invalid geometry
 * makes a helper leave the item out without reporting it.
 */
#include "desktop/interact/plan_drawing.h"

#include <cmath>

#include "base/translation.h"
#include "desktop/present/grouped_number.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/door_swing.h"
#include "room/object_geometry.h"
#include "room/room_walls.h"
#include "room/surface_kinds.h"
#include "room/wall_runs.h"
#include "surface/doorway_floor.h"
#include "surface/face_list.h"

namespace qor::desktop {

namespace {

using geom::Polygon;
using geom::Vec2;

// The kind numbers stored in selections. Faces picked on the plan carry 2, so a new kind must not
// take that number.
constexpr std::uint32_t kRoomWall = 3;
constexpr std::uint32_t kOpening = 4;
constexpr std::uint32_t kObject = 5;
constexpr std::uint32_t kShowerZone = 6;
constexpr std::uint32_t kSolid = 7;

// Objects mounted this high or higher are drawn without their plan symbol.
constexpr double kHighObject = 800.0;

Selection itemSelection(std::uint32_t kind, const model::Room& room, const std::string& id)
{
    // Filled by position: the empty third member is the face key, and -1 stands where a wall
    // selection has its side index.
    return {kind, room.id, {}, id, -1};
}

void addWalls(PlanDrawing& d, const model::Room& room)
{
    const std::vector<model::WallRun> runs = model::wallRuns(room);
    const int n = static_cast<int>(d.contour.size());
    for (int i = 0; i < n; ++i) {
        const Vec2 a = d.contour[i];
        const Vec2 b = d.contour[(i + 1) % n];
        const double length = geom::length(b - a);
        HitShape wall;
        if (!d.outerOutline.empty()) {
            // The points go along the inner side and back along the outer one, so the strip does
            // not cross itself. The outer outline is either empty or has as many points as the
            // contour, which keeps these indexes in range.
            wall.outline = {a, b, d.outerOutline[(i + 1) % n], d.outerOutline[i]};
        } else if (length > 0.0) {
            // The contour is counter-clockwise, so turning a side's direction clockwise points out
            // of the room. For a = (0, 0), b = (4000, 0) and a thickness of 100, out is (0, -100).
            const Vec2 out = Vec2{b.y - a.y, -(b.x - a.x)} * (room.wallThicknessAt(i) / length);
            wall.outline = {a, b, b + out, a + out};
        } else {
            // A side of no length has no direction to turn, and dividing by its length must be
            // avoided; it still gets an entry, so the list keeps one per side.
            wall.outline = {a, b};
        }
        const model::WallRun* run = model::findWallRun(runs, i);
        // Sides of one arc wall all take the run's first index and its full length: with a run
        // starting at side 3, side 7 is also captioned and selected as 3.
        const int index = run ? run->first : i;
        wall.label = trArgs("Стена %1%2 · %3 мм", room.wallNumber(index), run ? tr(", радиусная") : std::string(),
                            groupedNumber(run ? run->length : length));
        wall.selection = {kRoomWall, room.id, {}, {}, index};
        d.walls.push_back(std::move(wall));
    }
}

// "Дверь «Вход» 800×2 100": the kind title, the name when it says more, the width and height.
std::string openingLabel(const model::Opening& opening)
{
    const std::string title = model::openingKindTitle(opening.kind);
    return title + model::quotedName(opening.name, title) + " " + groupedNumber(opening.w) + "×" +
           groupedNumber(opening.h);
}

void addDoorSwing(PlanDrawing& d, const model::Room& room, const model::Opening& opening)
{
    const model::DoorSwing swing = model::doorSwing(room, opening);
    if (!swing.valid) return;
    // The open leaf's end lies one leaf width from the hinge along the normal: hinge (1000, 0),
    // normal (0, 1) and width 800 give (1000, 800).
    d.doorSwings.push_back({swing.hinge, swing.latch, swing.hinge + swing.normal * swing.width, swing.width,
                            static_cast<int>(swing.doorType), swing.normal, swing.wallThickness, opening.id,
                            model::doorwayFloor(room, opening)});
}

void addOpening(PlanDrawing& d, const model::Room& room, const model::Opening& opening)
{
    const int n = static_cast<int>(d.contour.size());
    if (opening.wall < 0 || opening.wall >= n) return;
    const model::WallSpan span = model::wallSpan(room, opening.wall, opening.x, opening.w);
    if (!span.valid) return;
    const Vec2 m = span.normal;
    // The strip overshoots both wall faces by 1 mm: with a 100 mm wall it runs from +1 to -101
    // along the normal.
    const double beyond = room.wallThicknessAt(opening.wall) + 1.0;
    d.openings.push_back({itemSelection(kOpening, room, opening.id),
                          {span.start + m, span.end + m, span.end - m * beyond, span.start - m * beyond},
                          openingLabel(opening),
                          false,
                          {}});
    // A door raised 1 mm or more keeps its pick strip but gets neither joinery outline nor swing;
    // a window gets its outline at any height.
    const bool onFloor = opening.kind == model::OpeningKind::Door && opening.y < 1.0;
    if (opening.kind == model::OpeningKind::Window || onFloor) {
        const model::OpeningPlacement outline = model::openingPlacement(room, opening);
        if (outline.valid)
            d.openingOutlines.push_back({outline, static_cast<int>(opening.kind),
                                         static_cast<int>(opening.doorType), opening.style});
    }
    if (onFloor) addDoorSwing(d, room, opening);
}

void addObjects(PlanDrawing& d, const model::Room& room, const model::Catalog& catalog)
{
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (!asset) continue;
        // Exactly 800 already counts as high. Such an object can still be picked by its footprint;
        // only the symbol strokes are left empty.
        const bool high = object.pos[2] >= kHighObject;
        d.objects.push_back({itemSelection(kObject, room, object.id), model::objectFootprint(object, *asset),
                             asset->name, high,
                             high ? std::vector<model::SymbolStroke>{} : model::objectPlanSymbol(object, *asset)});
    }
}

}  // namespace

bool drawnFromAbove(const model::Surface& face)
{
    // The undersides of raised solids face the floor: the plan neither draws nor picks them.
    const bool seenFromBelow = face.backFacing || face.key.ends_with(":bottom");
    return face.kind == model::SurfaceKind::Floor || (face.kind == model::SurfaceKind::Top && !seenFromBelow);
}

PlanDrawing buildPlanDrawing(const model::Room& room, const model::Catalog& catalog)
{
    PlanDrawing d;
    d.contour = geom::ccw(room.contour);
    const std::size_t n = d.contour.size();
    if (n < 3) return d;
    Polygon outer = model::roomWallSegments(room);
    // addWalls pairs outer and inner points by index, so an outline with another number of points
    // is dropped and the strips are built from the wall thickness instead.
    if (outer.size() == n) d.outerOutline = std::move(outer);
    d.bounds = geom::bounds(d.outerOutline.empty() ? d.contour : d.outerOutline);

    // The order of the face list is kept, because picking walks it from the end and lets later
    // faces win.
    for (model::Surface& face : model::surfacesOf(room))
        if (drawnFromAbove(face)) d.faces.push_back(std::move(face));
    for (const model::Solid& solid : room.solids)
        d.solids.push_back({itemSelection(kSolid, room, solid.id), solid.footprint,
                            solid.name.empty() ? model::solidKindTitle(solid.kind) : solid.name, false, {}});
    for (const model::ShowerZone& zone : room.showerZones)
        d.showerZones.push_back({itemSelection(kShowerZone, room, zone.id), zone.polygon,
                                 model::titledText(zone.name, tr("Душевая зона"), "Душевая зона", "Душевая зона «%1»"),
                                 false, {}});
    addWalls(d, room);
    for (const model::Opening& opening : room.openings) addOpening(d, room, opening);
    addObjects(d, room, catalog);
    return d;
}

double roomSideLength(const model::Room& room, int side)
{
    // The contour is turned the same way as in the drawing, so a side number means the same side
    // in both. The last side wraps round to point 0.
    const Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    if (side < 0 || side >= n) return 0.0;
    return geom::length(contour[(side + 1) % n] - contour[side]);
}

}  // namespace qor::desktop
