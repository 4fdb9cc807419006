// The start-point targets of floor and top faces, and the whole list for any face.
#include <cmath>

#include "base/translation.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/interact/start_targets.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/wall_runs.h"
#include "surface/surface.h"

namespace qor::desktop {

namespace {

using geom::Vec2;
using layout::AnchorPoint;

void doorTargets(std::vector<AnchorPoint>& out, const model::Opening& door, const model::Room& room)
{
    if (door.kind != model::OpeningKind::Door) return;
    // The door's x runs along the whole wall, round a curved one too: its targets lie on the line
    // of the chord it stands on, measured so that the chord's points keep their x.
    const model::WallSpan span = model::wallSpan(room, door.wall, door.x, door.w);
    if (!span.valid || span.length < 1.0) return;  // also a wall index outside the contour
    const Vec2 d = span.direction;
    const Vec2 b = span.start - d * door.x;
    const double c = door.x + door.w / 2.0;
    out.push_back({1, true, 0.0, b + d * c, tr("ось двери, порог"), 3});
    // Lines only on walls along an axis: an oblique door's axis is no line of the face frame.
    const bool alongX = std::abs(d.y) < 1e-6;
    if (!alongX && std::abs(d.x) >= 1e-6) return;
    const double base = alongX ? b.x : b.y;
    const double dir = alongX ? d.x : d.y;
    out.push_back(startLine(alongX, base + c * dir, tr("ось двери"), 3));
    out.push_back(startLine(alongX, base + door.x * dir, tr("край двери"), 2));
    out.push_back(startLine(alongX, base + (door.x + door.w) * dir, tr("край двери"), 2));
}

}  // namespace

void floorStartTargets(std::vector<AnchorPoint>& out, const model::Room& room, const model::Catalog& catalog,
                       const geom::Polygon& /*contour: the doors are read along the room's walls*/)
{
    for (const model::Opening& o : room.openings) doorTargets(out, o, room);
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (!asset) continue;
        const double rot = std::fmod(std::fmod(object.rot, 360.0) + 360.0, 360.0);
        const double k = std::round(rot / 90.0);
        if (std::abs(rot - k * 90.0) > 0.5) continue;
        const bool even = static_cast<long long>(k) % 2 == 0;
        out.push_back(startLine(even, even ? object.pos[0] : object.pos[1], fixtureAxisLabel(asset->kind), 3));
    }
    for (const model::Solid& solid : room.solids) {
        const geom::Box box = geom::bounds(solid.footprint);
        if (box.minX > box.maxX) continue;
        const std::string label =
            solid.kind == model::SolidKind::Installation ? tr("край инсталляции") : tr("край короба");
        out.push_back(startLine(true, box.minX, label, 2));
        out.push_back(startLine(true, box.maxX, label, 2));
        out.push_back(startLine(false, box.minY, label, 2));
        out.push_back(startLine(false, box.maxY, label, 2));
    }
    for (const model::ShowerZone& zone : room.showerZones)
        if (zone.drain.kind == model::DrainKind::Point) out.push_back({1, true, 0.0, zone.drain.at, tr("центр трапа"), 3});
}

std::vector<AnchorPoint> startTargetsOf(const model::Room& room, const model::Surface& face,
                                        const model::Catalog& catalog)
{
    std::vector<AnchorPoint> out = layout::anchorPoints({face.outline, face.holes});
    const int wall = face.kind == model::SurfaceKind::Wall ? wallIndexOfKey(face.key) : -1;
    const geom::Box box = geom::bounds(face.outline);
    const std::string edge = tr("край");
    for (AnchorPoint& a : out) {
        if (a.kind != 0 || a.label != edge) continue;
        if (wall < 0)
            a.label = tr("стена");
        else if (!a.vertical)
            a.label = std::abs(a.value - box.minY) < 1e-6 ? tr("пол") : tr("потолок");
        else
            a.label = std::abs(a.value - box.minX) < 1e-6 ? tr("левый угол") : tr("правый угол");
    }
    const geom::Polygon contour = geom::ccw(room.contour);
    if (wall >= 0 && wall < static_cast<int>(contour.size()))
        wallStartTargets(out, room, catalog, contour, wall);
    else if (face.kind == model::SurfaceKind::Floor || face.kind == model::SurfaceKind::Top)
        floorStartTargets(out, room, catalog, contour);
    return out;
}

}  // namespace qor::desktop
