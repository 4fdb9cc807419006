// The door and window tools: the wall under the pointer that takes the opening (a plan wall segment,
// a wall of the current room or the shown wall), and the click that puts the opening into it.
#include <limits>

#include <nlohmann/json.hpp>

#include "desktop/interact/tool_misfit.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "model/rounding.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

/// The opening's middle on the 10 mm step, kept half the width from either end (upper end first).
double centreOnWall(double along, double length, double width)
{
    const double c = model::roundToStep(along, 10.0);
    const double half = width / 2;
    if (c > length - half) return length - half;
    if (c < half) return half;
    return c;
}

}  // namespace

desktop::PlanWallPick roomWallOpeningTarget(const model::Room& room, geom::Vec2 point, double width, double tolerance)
{
    desktop::PlanWallPick target;
    const desktop::RoomWallPick hit =
        desktop::nearestRoomWall(room, point, std::numeric_limits<double>::infinity());
    if (!hit.found || !(hit.distance < tolerance) || !(hit.frame.length > width)) return target;
    target.found = true;
    target.segment = hit.frame.index;
    target.segmentLength = hit.frame.length;
    target.along = centreOnWall(hit.position, hit.frame.length, width);
    target.distance = hit.distance;
    target.point = hit.frame.origin + hit.frame.along * target.along;
    target.tangent = hit.frame.along;
    return target;
}

desktop::PlanWallPick elevationOpeningTarget(const geom::Box& bounds, int wall, double x, double width)
{
    desktop::PlanWallPick target;
    const double length = bounds.maxX - bounds.minX;
    target.found = length > width;
    target.segment = wall;
    target.segmentLength = length;
    target.along = centreOnWall(x, length, width);
    return target;
}

bool PlanView::wallShown() const { return wall >= 0 && !isFloorView(); }

double PlanView::openingWidth() const
{
    const ToolSettings& settings = workspace->toolSettings;
    return workspace->tool == Tool::Window ? settings.windowWidth : settings.doorWidth;
}

void PlanView::updateOpeningTarget(geom::Vec2 point)
{
    openingTarget = {};
    toolMisfit.clear();
    const double width = openingWidth();
    const double tolerance = std::max(400.0, 24.0 / scale);
    // The wall under the pointer whatever its length: where it does not take the opening, that is why.
    desktop::PlanWallPick under;
    if (wallShown()) {
        if (elev.valid) {
            openingTarget = elevationOpeningTarget(elev.bounds, wall, point.x, width);
            under = elevationOpeningTarget(elev.bounds, wall, point.x, 0.0);
        }
    } else if (isFloorPlan()) {
        const model::WallList& walls = workspace->session.project.floorPlan.walls;
        openingTarget = desktop::pickPlanWallForOpening(walls, point, width, tolerance);
        under = desktop::pickPlanWallForOpening(walls, point, 0.0, tolerance);
    } else if (const model::Room* room = workspace->room()) {
        openingTarget = roomWallOpeningTarget(*room, point, width, tolerance);
        under = roomWallOpeningTarget(*room, point, 0.0, tolerance);
    }
    if (!openingTarget.found && under.found)
        toolMisfit = QString::fromStdString(desktop::widthMisfit(
            workspace->tool == Tool::Window ? desktop::ToolThing::Window : desktop::ToolThing::Door, width,
            under.segmentLength));
}

std::optional<cmd::api::Call> PlanView::openingCall(bool window, double width, double height, double sill)
{
    const std::string kind = window ? "window" : "door";
    if (!openingTarget.wallId.empty()) return desktop::wallAddOpeningCall(openingTarget, kind, width, height, sill);
    const model::Room* room = workspace->room();
    if (!room) return std::nullopt;
    if (wallShown() && static_cast<std::size_t>(wall) < room->wallSources.size()) {
        // A room built from plan walls takes its openings through the plan wall behind the shown wall.
        const desktop::WallFrame frame = desktop::wallFrameInside(*room, wall);
        const desktop::PlanWallPick plan = desktop::pickPlanWallForOpening(
            workspace->session.project.floorPlan.walls, frame.origin + frame.along * openingTarget.along, width, 1000.0);
        if (!frame.valid || !plan.found) {
            Q_EMIT workspace->message(trq("У этой стены нет стены плана подходящей длины"), 1);
            return std::nullopt;
        }
        return desktop::wallAddOpeningCall(plan, kind, width, height, sill);
    }
    nlohmann::json params{{"room", room->id},
                          {"wall", openingTarget.segment},
                          {"kind", kind},
                          {"x", std::round(openingTarget.along - width / 2)},
                          {"w", width},
                          {"h", height}};
    if (sill > 0) params["y"] = sill;
    return cmd::api::Call{"opening.add", params};
}

void PlanView::placeOpening(bool window, geom::Vec2 point)
{
    updateOpeningTarget(point);
    if (!openingTarget.found) {
        // On a wall too short for the opening that is said; off every wall, where to point.
        Q_EMIT workspace->message(toolMisfit.isEmpty() ? trq("Наведите на стену — проём ставится в стену") : toolMisfit,
                                  1);
        return;
    }
    const ToolSettings& settings = workspace->toolSettings;
    const double width = window ? settings.windowWidth : settings.doorWidth;
    const double height = window ? settings.windowHeight : settings.doorHeight;
    const std::optional<cmd::api::Call> call = openingCall(window, width, height, window ? settings.windowSill : 0.0);
    if (!call || !workspace->run(*call, {}, true).ok) return;
    Q_EMIT workspace->message(trq3("%1 %2×%3 добавлено", window ? trq("Окно") : trq("Дверь"),
                                   QString::fromStdString(desktop::groupedLength(width)),
                                   QString::fromStdString(desktop::groupedLength(height))),
                              0);
}

}  // namespace qor::ui
