// Solids of a room built from the plan: what stands in its holes, and the parts of low walls in it.

#include <charconv>
#include <string>

#include "base/number_format.h"
#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/outline_overlap.h"
#include "room/plan_room_build.h"

namespace qor::model {
namespace {

// A box solid with the model defaults and the fields every plan solid shares.
Solid planBox(geom::Polygon footprint, double height)
{
    Solid s;
    s.kind = SolidKind::Box;
    s.footprint = std::move(footprint);
    s.height = height;
    s.elevation = 0.0;
    s.material = BaseMaterial::Concrete;
    s.edgeJoint = EdgeJoint::Miter;
    return s;
}

// A column that fills more than half of its own outline with the hole.
const Column* columnInHole(const PlanRoomInputs& in, const geom::Polygon& hole)
{
    for (const int entry : boxesNear(in.columnReach, geom::bounds(hole))) {
        const Column& column = in.plan->columns[in.columns[entry]];
        if (column.polygon.size() < 3) continue;
        const geom::Polygon outline = geom::ccw(column.polygon);
        const double inside = outlineOverlap(hole, outline);
        if (inside > 0.5 * geom::absArea(outline)) return &column;
    }
    return nullptr;
}

// A full-height wall piece whose axis midpoint lies in the hole: a free-standing wall.
const Wall* wallInHole(const PlanRoomInputs& in, const geom::Polygon& hole)
{
    for (const int i : boxesNear(in.pieceMiddle, geom::bounds(hole))) {
        const WallSegment& g = in.pieces[i].geometry;
        if (geom::contains(hole, g.pointAt(g.length() / 2.0))) return &in.plan->walls[in.pieces[i].wall];
    }
    return nullptr;
}

}  // namespace

Solid holeSolid(const PlanRoomInputs& in, const geom::Polygon& hole, int index)
{
    Solid s = planBox(hole, in.plan->height);
    if (const Column* column = columnInHole(in, hole)) {
        s.id = "plan:" + column->id;
        s.name = column->name.empty() ? tr("Колонна") : column->name;
        s.material = column->material;
    } else if (const Wall* wall = wallInHole(in, hole)) {
        s.id = "plan:" + wall->id;
        s.name = wall->name.empty() ? tr("Стена") : wall->name;
        s.material = wall->material;
    } else {
        s.id = "plan:island:" + integerText(index);
    }
    return s;
}

void screenSolids(const PlanRoomInputs& in, PlanRoom& room)
{
    const std::vector<geom::Shape> roomShape = {{room.contour, room.holes}};
    // Candidates come ascending, which is ascending wall index since the unions are kept that way.
    for (const int entry : boxesNear(in.lowBoxes, geom::bounds(room.contour))) {
        const LowWallUnion& low = in.lowUnions[entry];
        const Wall& wall = in.plan->walls[low.wall];
        int n = 0;
        for (const geom::Shape& piece : geom::intersect(low.shapes, roomShape)) {
            if (geom::area(piece) < 100.0) continue;
            Solid s = planBox(simplifyContour(geom::ccw(piece.outer)), wall.height);
            s.id = n == 0 ? "plan:" + wall.id : "plan:" + wall.id + ":" + integerText(n);
            ++n;
            s.name = wall.name.empty() ? tr("Экран") : wall.name;
            s.material = wall.material;
            if (s.footprint.size() >= 3) room.solids.push_back(std::move(s));
        }
    }
}

}  // namespace qor::model
