// What a typed elevation dimension sends: niche and opening fields, an opening of a plan wall moved
// along that wall, an object moved along the shown wall or up, and the wall height.
#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/interact/object_handles.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/plan_walls.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/field_makers.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

/// The last plan opening with the id; null when none has it.
const model::PlanOpening* lastPlanOpening(const model::FloorPlan& plan, const std::string& id)
{
    const model::PlanOpening* found = nullptr;
    for (const model::PlanOpening& opening : plan.openings)
        if (opening.id == id) found = &opening;
    return found;
}

}  // namespace

std::function<void(double)> PlanView::nicheCommit(const std::string& roomId, const std::string& nicheId,
                                                  const std::string& field)
{
    return [this, roomId, nicheId, field](double value) {
        workspace->run({"niche.edit", {{"room", roomId}, {"niche", nicheId}, {field, value}}}, {}, true);
    };
}

void PlanView::commitOpeningField(const std::string& roomId, const model::Opening& opening, const std::string& field,
                                  double value)
{
    // The frame's room binds first: a size of 0 or less is told the frame's limit, as 0,5 is.
    if ((field == "w" || field == "h") && refusedOpeningSide(*workspace, opening, value)) return;
    if (opening.planOpening.empty()) {
        workspace->run({"opening.edit", {{"room", roomId}, {"opening", opening.id}, {field, value}}}, {}, true);
        return;
    }
    if (field != "x") {
        workspace->run({"planOpening.edit", {{"opening", opening.planOpening}, {field, value}}}, {}, true);
        return;
    }
    const model::Project& project = workspace->session.project;
    const model::Room* room = project.findRoom(roomId);
    const model::PlanOpening* planOpening = lastPlanOpening(project.floorPlan, opening.planOpening);
    const model::Wall* planWall = planOpening ? project.floorPlan.findWall(planOpening->wall) : nullptr;
    if (!room || !planWall) return;
    const geom::Polygon contour = geom::ccw(room->contour);
    if (opening.wall < 0 || static_cast<std::size_t>(opening.wall) >= contour.size()) return;
    const geom::Vec2 a = contour[opening.wall];
    const geom::Vec2 b = contour[(opening.wall + 1) % contour.size()];
    const double length = geom::length(a - b);
    if (length < 1e-9) return;
    const geom::Vec2 middle = b + (a - b) * ((opening.w / 2.0 + value) / length);
    const double along = model::wallSegment(*planWall, planOpening->segment).project(middle);
    workspace->run({"planOpening.edit", {{"opening", opening.planOpening}, {"along", along}}}, {}, true);
}

void PlanView::commitObjectMove(const std::string& roomId, const model::Object& object, int wallIndex, double along,
                                double up)
{
    const model::Room* room = std::as_const(workspace->session.project).findRoom(roomId);
    double x = 0.0, y = 0.0, z = 0.0;
    if (!room || !desktop::moveAlongWall(*room, wallIndex, object, along, up, x, y, z)) return;
    nlohmann::json args{{"room", roomId}, {"object", object.id}, {"x", x}, {"y", y}, {"z", z}};
    if (object.wall >= 0) args["wall"] = object.wall;
    workspace->run({"object.transform", args}, {}, true);
}

void PlanView::commitWallHeight(const std::string& roomId, bool fromPlan, double height)
{
    // One undo step: the plan's height and the room's change together or not at all.
    cmd::api::Script script;
    if (fromPlan) script.calls.push_back({"plan.setHeight", {{"height", height}}});
    script.calls.push_back({"room.edit", {{"room", roomId}, {"height", height}}});
    workspace->execute(script, true);
}

}  // namespace qor::ui
