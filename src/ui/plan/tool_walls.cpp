// The wall tool's finish (the polyline becomes plan walls in one "wall.add" call, and a contour it
// closed becomes the current room) and the region tools' call with the custom pattern it lays.
#include <cmath>

#include <QCoreApplication>
#include <QVariant>

#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/interact/wall_draft.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Ends a drawing tool by sending commands to the workspace and moving the view on to what they
// made. finishWall clears the drawn points before it runs the call, so a refused wall is not kept
// as a draft, and it learns of a new room only by comparing the number of rooms before and after.
// runRegionAdd takes a ready call, puts the definition of a custom pattern in front of it, and
// sends both as one script. Both stop without changing room, tool or selection when the result is
// not ok.
void PlanView::finishWall()
{
    if (polyPoints.size() < 2) {
        polyPoints.clear();
        update();
        return;
    }
    const ToolSettings& settings = workspace->toolSettings;
    desktop::WallDraft draft;
    draft.points = polyPoints;
    draft.thickness = settings.wallThickness;
    draft.height = settings.wallHeight;
    draft.justify = settings.wallJustify.toStdString();
    draft.bulges = polyBulges;
    // There is one bulge per segment, one fewer than the points: three points need two. Missing
    // ones become 0 and extra ones are cut off.
    draft.bulges.resize(polyPoints.size() - 1, 0.0);
    // Must be worked out before polyPoints is cleared. A closed triangle already has four points,
    // as the last repeats the first to within 0.5 mm. The flag only chooses the message.
    const bool closed = polyPoints.size() >= 4 && geom::length(polyPoints.back() - polyPoints.front()) < 0.5;
    const std::size_t roomsBefore = workspace->session.project.rooms.size();
    polyPoints.clear();
    arcPending = false;
    typedEntry.clear();
    const cmd::api::ScriptResult result = workspace->run(desktop::wallAddArgs(draft), {}, true);
    if (!result.ok) {
        update();
        return;
    }
    const model::RoomList& rooms = workspace->session.project.rooms;
    if (rooms.size() > roomsBefore) {
        // A copy, because setRoom and the message run other code before the name and id are used
        // for the last time. If several rooms appear, the last in the list is taken.
        const model::Room room = rooms.back();
        workspace->setRoom(room.id);
        // The sign of the area depends on the drawing direction, so it is dropped. A contour of
        // 4000 by 3000 mm gives 12,000,000 / 1e6 = 12 m².
        const double area = std::abs(geom::signedArea(room.contour)) / 1e6;
        Q_EMIT workspace->message(trq2("Контур замкнут — помещение «%1» %2 м²", QString::fromStdString(room.name),
                                       QString::fromStdString(formatDecimal(area, 2))),
                                  0);
        if (!qApp->property("qorTour").toBool()) {
            // Only the first room of a project refits the view and leaves the wall tool; later
            // ones let the user go on drawing.
            if (roomsBefore == 0) {
                fitView();
                workspace->setTool(Tool::Select);
            }
            showRoomKindMenu(room.id);
        }
    } else {
        Q_EMIT workspace->message(closed ? trq("Стена начерчена")
                                         : trq("Стена начерчена — замкните контур, чтобы получилось помещение"),
                                  0);
    }
    update();
}

void PlanView::runRegionAdd(cmd::api::Call call)
{
    cmd::api::Script script;
    const nlohmann::json& params = call.params;
    const layout::Pattern* pattern = nullptr;
    if (params.is_object() && params.contains("pattern") && params["pattern"].is_string())
        pattern = layout::findPattern(params["pattern"].get<std::string>());
    if (pattern && pattern->custom) {
        script.title = trArgs("Область со схемой «%1»", pattern->name);
        // The definition goes before the region that names the pattern, since the calls stand in
        // the script in this order.
        script.calls.push_back({"pattern.define", {{"pattern", nlohmann::json::parse(layout::customPatternText(*pattern))}}});
    }
    // Pushed as a copy: params refers to the data inside call and is read again for the selection
    // below.
    script.calls.push_back(call);
    const cmd::api::ScriptResult result = workspace->execute(script, true);
    if (!result.ok) return;
    // The definition's result may come first, so every result is looked through, and the last
    // "regionId" found is kept.
    for (const cmd::api::CallResult& done : result.calls)
        if (done.result.is_object() && done.result.contains("regionId") && done.result["regionId"].is_string())
            workspace->newRegionId = done.result["regionId"].get<std::string>();
    workspace->select({2, params.value("room", std::string()), params.value("surface", std::string()), "", -1});
    workspace->setTool(Tool::Select);
}

}  // namespace qor::ui
