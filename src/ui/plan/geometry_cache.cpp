// The geometry cache: per visible room its plan geometry, on the whole-floor plan the wall bodies and
// the footprint of every plan wall and column cut to them, on a wall or floor view its elevation.
// Only document, drawing, room and project changes rebuild it; painting reads it.
#include <utility>

#include "desktop/interact/elevation_objects.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/plan_room_index.h"
#include "room/wall_footprint.h"
#include "surface/resolve_surface.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

QPainterPath polygonPath(const geom::Polygon& polygon)
{
    QPainterPath path;
    if (polygon.empty()) return path;
    path.moveTo(polygon[0].x, polygon[0].y);
    for (std::size_t i = 1; i < polygon.size(); ++i) path.lineTo(polygon[i].x, polygon[i].y);
    path.closeSubpath();
    return path;
}

QPainterPath shapePath(const geom::Shape& shape)
{
    QPainterPath path = polygonPath(shape.outer);
    for (const geom::Polygon& hole : shape.holes) path.addPath(polygonPath(hole));
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

namespace {

// The wall bodies with the boxes of their contours, to cut a footprint to the contours it can touch.
class WallBodies {
public:
    explicit WallBodies(const std::vector<geom::Shape>& shapes) : shapes(shapes)
    {
        for (const geom::Shape& shape : shapes) {
            outerBoxes.push_back(geom::bounds(shape.outer));
            std::vector<geom::Box>& holes = holeBoxes.emplace_back();
            for (const geom::Polygon& hole : shape.holes) holes.push_back(geom::bounds(hole));
        }
    }
    // The part of the footprint inside the bodies, whose hatch is then filled without a clip path
    // (the raster engine would rasterise the clip again over every row the bodies span). The bodies
    // of a connected plan are one shape with a hole per room: only the holes near the footprint
    // take part in the cut, which keeps it short on large plans.
    QPainterPath within(const std::vector<geom::Shape>& footprint) const
    {
        geom::Box box;
        for (const geom::Shape& shape : footprint)
            for (geom::Vec2 p : shape.outer) box.expand(p);
        std::vector<geom::Shape> near;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (!model::boxesTouch(outerBoxes[i], box)) continue;
            geom::Shape& body = near.emplace_back();
            body.outer = shapes[i].outer;
            for (std::size_t h = 0; h < shapes[i].holes.size(); ++h)
                if (model::boxesTouch(holeBoxes[i][h], box)) body.holes.push_back(shapes[i].holes[h]);
        }
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        if (near.empty()) return path;
        for (const geom::Shape& shape : geom::intersect(footprint, near)) path.addPath(shapePath(shape));
        return path;
    }

private:
    const std::vector<geom::Shape>& shapes;
    std::vector<geom::Box> outerBoxes;
    std::vector<std::vector<geom::Box>> holeBoxes;
};

}  // namespace

QString PlanView::mmText(double mm)
{
    return QString::fromStdString(desktop::groupedNumber(mm));
}

const model::Project* PlanView::projectInUse() const
{
    if (previewProject) return &*previewProject;
    return workspace->session.projectOpen ? &workspace->session.project : nullptr;
}

const model::Room* PlanView::roomFor(const std::string& roomId) const
{
    const model::Project* project = projectInUse();
    return project ? project->findRoom(roomId) : nullptr;
}

const std::vector<model::ResolvedSurface>& PlanView::surfacesFor(const model::Room& room)
{
    static const std::vector<model::ResolvedSurface> none;
    if (previewProject)
        if (auto it = previewSurfaces.find(room.id); it != previewSurfaces.end() && it->second) return *it->second;
    desktop::Session& session = workspace->session;
    if (!session.projectOpen) return none;
    const model::Room* own = std::as_const(session.project).findRoom(room.id);
    return own ? session.surfaces(*own) : none;
}

const desktop::PlanGeometry* PlanView::geometryFor(const std::string& roomId) const
{
    auto it = geometry.find(roomId);
    return it == geometry.end() ? nullptr : &it->second;
}

void PlanView::rebuildGeometry()
{
    ++geometrySerial;
    geometry.clear();
    planRooms = {};
    planWallShapes.clear();
    elev = {};
    elevationObjects.clear();
    if (const model::Project* project = projectInUse()) {
        const model::Catalog& catalog = workspace->session.catalog;
        for (const model::Room* room : visibleRooms()) buildPlanGeometry(geometry[room->id], *room, catalog);
        if (wall < 0 && workspace->canDrawWalls()) {
            planRooms = model::roomsFromPlan(project->floorPlan);
            const WallBodies bodies(planRooms.walls);
            for (const model::Wall& planWall : project->floorPlan.walls)
                planWallShapes.push_back({static_cast<int>(planWall.material), bodies.within(model::planWallShapes(planWall))});
            for (const model::Column& column : project->floorPlan.columns)
                planWallShapes.push_back({static_cast<int>(column.material), bodies.within({{column.polygon, {}}})});
        } else if (wall >= 0) {
            if (const model::Room* room = roomFor(workspace->roomId)) {
                elev = desktop::elevationGeometryOf(*room, wall);
                if (static_cast<std::size_t>(wall) != room->contour.size())
                    elevationObjects = desktop::wallElevationObjects(*room, catalog, wall, 300.0);
            }
        }
    }
    if (lineMode) rebuildStrip();
    if (!viewFitted && width() > 0 && isVisible()) fitView();
    update();
}

}  // namespace qor::ui
