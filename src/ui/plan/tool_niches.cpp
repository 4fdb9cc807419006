// The niche tool: a click on the plan cuts a niche of the set size into the nearest room wall or box
// face; a rectangle on a wall elevation gives the niche's outline. Each new niche is then fitted to
// the seams and repeated in a row as the settings ask, and selected.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/interact/niche_depth.h"
#include "desktop/interact/room_fit.h"
#include "desktop/interact/tool_misfit.h"
#include "desktop/session/session.h"
#include "model/rounding.h"
#include "surface/niche_faces.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

/// The niche's left edge on the 10 mm step, kept on a face of the width (0 when it is narrower).
double leftEdgeOnFace(double centre, double niche, double face)
{
    // Rounding comes before the limits, so an edge pushed back onto the face may be off the step.
    // A 300 niche centred at 1003 starts at 850, but on a face 1055 wide it is held at 755.
    const double x0 = model::roundToStep(centre - niche / 2, 10.0);
    const double upper = std::max(face - niche, 0.0);
    if (x0 > upper) return upper;
    return std::max(x0, 0.0);
}

}  // namespace

nlohmann::json nicheShelfArgs(const ToolSettings& settings)
{
    nlohmann::json args{{"tiledReveals", settings.nicheTiledReveals}};
    // Shelf details are sent only when there are shelves, while the reveal setting goes out either
    // way.
    if (settings.nicheShelves > 0) {
        args["shelves"] = settings.nicheShelves;
        args["shelfThickness"] = settings.shelfThickness;
        args["shelfMaterial"] = settings.shelfMaterial.toStdString();
    }
    return args;
}

nlohmann::json boxNicheArgs(const model::Room& room, const model::SolidSideHit& hit, const ToolSettings& settings,
                            double x, double y, double w, double h)
{
    // A box niche is limited by the depth behind the box's own face, where a wall niche is limited
    // by the wall's thickness.
    const model::FaceFrame face = model::solidSideFrame(room, *hit.solid, hit.side);
    const double depth = desktop::nicheDepthFor(face.depth, settings.nicheDepth);
    nlohmann::json args{{"room", room.id}, {"solid", hit.solid->id}, {"side", hit.side}, {"x", x},
                        {"y", y},          {"w", w},                 {"h", h},          {"depth", depth}};
    args.update(nicheShelfArgs(settings));
    return args;
}

nlohmann::json fitBoxNiche(const model::Room& room, const model::SolidSideHit& hit, const ToolSettings& settings)
{
    const model::FaceFrame face = model::solidSideFrame(room, *hit.solid, hit.side);
    // Leaves 100 mm of the face free in total but never goes below 50: a set width of 400 becomes
    // 250 on a face of 350, and 50 on a face of 120. The height follows the same rule.
    const double w = std::max(std::min(settings.nicheWidth, face.width - 100), 50.0);
    const double h = std::max(std::min(settings.nicheHeight, face.top - face.bottom - 100), 50.0);
    const double x = leftEdgeOnFace(hit.position, w, face.width);
    // The highest bottom edge that still leaves 50 mm above the niche, or the face's own bottom
    // when there is no such room.
    const double highest = std::max(face.top - 50 - h, face.bottom);
    const double bottom = settings.nicheElevation;
    // On a face from 0 to 1000 with a niche 600 high the highest bottom is 350, so a set elevation
    // of 900 gives 350 and one of 20 gives 50. The upper limit is tested first and wins when both
    // cannot hold.
    const double y = bottom > highest ? highest : std::max(bottom, face.bottom + 50);
    return boxNicheArgs(room, hit, settings, x, y, w, h);
}

void PlanView::nicheClick(geom::Vec2 point)
{
    const model::Project& project = workspace->session.project;
    std::string roomId = desktop::roomAt(project, point, workspace->roomId);
    // A click that falls in no room still counts for the current one.
    if (roomId.empty()) roomId = workspace->roomId;
    const model::Room* room = project.findRoom(roomId);
    if (!room) return;
    const ToolSettings settings = nicheSettingsInForce();
    // The wall search has no limit of its own, so its distance can be compared with the box's
    // before the reach is tested.
    const desktop::RoomWallPick near =
        desktop::nearestRoomWall(*room, point, std::numeric_limits<double>::infinity());
    // The reach is the larger of 200 mm and 24 screen pixels: 240 mm at scale 0.1, but 200 at
    // scale 0.5.
    const model::SolidSideHit box = model::solidSideAt(*room, point, std::max(200.0, 24.0 / scale));
    nlohmann::json args;
    // A box wins over a wall at the same distance.
    if (box.solid && (!near.found || box.distance <= near.distance)) {
        args = fitBoxNiche(*room, box, settings);
    } else if (!near.found || near.distance > std::max(400.0, 24.0 / scale)) {
        // Nothing is cut when no box was chosen and the nearest wall lies beyond the larger of 400
        // mm and 24 pixels, which is 480 mm at scale 0.05.
        Q_EMIT workspace->message(trq("Щёлкните у стены помещения или у короба — ниша делается в стене или в коробе"), 1);
        return;
    } else {
        // On a wall the set width, height and elevation are sent as they are and only the left
        // edge is adjusted, whereas fitBoxNiche also shrinks the niche to its face.
        const double w = settings.nicheWidth;
        args = {{"room", roomId},
                {"wall", near.frame.index},
                {"x", leftEdgeOnFace(near.position, w, near.frame.length)},
                {"y", settings.nicheElevation},
                {"w", w},
                {"h", settings.nicheHeight},
                {"depth", desktop::nicheDepthFor(room->wallThicknessAt(near.frame.index), settings.nicheDepth)}};
        args.update(nicheShelfArgs(settings));
    }
    afterNicheAdded(roomId, firstResultId(workspace->run({"niche.add", args}, {}, true), "nicheId"));
}

QString PlanView::nicheMisfitAt(geom::Vec2 point) const
{
    // An empty text means either that nothing needs saying or that there is no host within reach;
    // toolMove keeps the answer in toolMisfit.
    const model::Project& project = workspace->session.project;
    const ToolSettings& settings = workspace->toolSettings;
    const model::Room* room = nullptr;
    if (wallShown()) {
        room = workspace->room();
        if (!room) return {};
        // The rectangle drawn on the elevation goes into the box face in front of the wall there, or the wall.
        const model::SolidSideHit hit = model::solidSideOnWall(*room, wall, point);
        const double host = hit.solid ? model::solidSideFrame(*room, *hit.solid, hit.side).depth : room->wallThicknessAt(wall);
        return QString::fromStdString(desktop::nicheShallowerText(host, settings.nicheDepth, hit.solid != nullptr));
    }
    std::string roomId = desktop::roomAt(project, point, workspace->roomId);
    if (roomId.empty()) roomId = workspace->roomId;
    room = project.findRoom(roomId);
    if (!room) return {};
    // The host the click would cut into, chosen as the click chooses it.
    const desktop::RoomWallPick near = desktop::nearestRoomWall(*room, point, std::numeric_limits<double>::infinity());
    // The reaches and the tie rule repeat those in nicheClick and have to change together with
    // them, or the hint would describe a different host from the one that is cut.
    const model::SolidSideHit box = model::solidSideAt(*room, point, std::max(200.0, 24.0 / scale));
    if (box.solid && (!near.found || box.distance <= near.distance)) {
        const model::FaceFrame face = model::solidSideFrame(*room, *box.solid, box.side);
        return QString::fromStdString(desktop::nicheShallowerText(face.depth, settings.nicheDepth, true));
    }
    if (!near.found || near.distance > std::max(400.0, 24.0 / scale)) return {};
    // Width is checked on walls only, since a box niche is narrowed to fit. It comes before depth,
    // so a niche 600 wide on a wall of 500 reports the width alone.
    if (settings.nicheWidth > near.frame.length)
        return QString::fromStdString(desktop::widthMisfit(desktop::ToolThing::Niche, settings.nicheWidth, near.frame.length));
    return QString::fromStdString(
        desktop::nicheShallowerText(room->wallThicknessAt(near.frame.index), settings.nicheDepth, false));
}

ToolSettings PlanView::nicheSettingsInForce() const
{
    // Works on a copy, so the shelf material resolved against the catalogue reaches the command
    // without changing the stored setting.
    ToolSettings settings = workspace->toolSettings;
    settings.shelfMaterial = shelfMaterialInForce(settings, workspace->session.catalog);
    return settings;
}

void PlanView::elevationNiche(const model::Room& room, const geom::Box& box)
{
    const ToolSettings settings = nicheSettingsInForce();
    // The middle of the drawn rectangle decides the host, so one that overlaps a box only at its
    // edge goes into the wall.
    const geom::Vec2 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    const double w = std::round(box.maxX - box.minX), h = std::round(box.maxY - box.minY);
    const model::SolidSideHit hit = model::solidSideOnWall(room, wall, centre);
    nlohmann::json args;
    if (hit.solid) {
        // The hit's position is where the centre falls along the box face, so half the width is
        // taken off to get the left edge: a rectangle from 1000 to 1400 whose centre is at 300 on
        // the face starts at 100.
        args = boxNicheArgs(room, hit, settings, std::round(hit.position - (centre.x - box.minX)), std::round(box.minY),
                            w, h);
    } else {
        args = {{"room", room.id},
                {"wall", wall},
                {"x", std::round(box.minX)},
                {"y", std::round(box.minY)},
                {"w", w},
                {"h", h},
                {"depth", desktop::nicheDepthFor(room.wallThicknessAt(wall), settings.nicheDepth)}};
        args.update(nicheShelfArgs(settings));
    }
    // The id is copied before the command runs, so the later steps do not depend on what the
    // command does to the room behind the reference.
    const std::string roomId = room.id;
    afterNicheAdded(roomId, firstResultId(workspace->run({"niche.add", args}, {}, true), "nicheId"));
}

void PlanView::afterNicheAdded(const std::string& roomId, const std::string& nicheId)
{
    // Without an id there is no niche to fit, repeat or select.
    if (nicheId.empty()) return;
    const ToolSettings& settings = workspace->toolSettings;
    // Fitting comes before the row, so the row starts from the niche as fitted.
    if (settings.nicheFitSeams) {
        const cmd::api::ScriptResult fitted =
            workspace->run({"niche.fitSeams", {{"room", roomId}, {"niche", nicheId}}}, trq("Ниша по швам"), false);
        // A failed fit is only reported; the niche stays and the remaining steps still run.
        if (!fitted.ok) Q_EMIT workspace->message(QString::fromStdString(fitted.error.message), 1);
    }
    if (settings.nicheRowCount > 1) {
        double width = settings.nicheWidth;
        // The width is read back from the project because the box face or the seam fitting may
        // have changed it; the set width serves only if the niche is not found.
        if (const model::Room* room = std::as_const(workspace->session.project).findRoom(roomId))
            for (const model::Niche& niche : room->niches)
                if (niche.id == nicheId) width = niche.w;
        // Without a set step, the niche's width plus a gap of at least 150 is rounded up to a
        // multiple of 50: a width of 300 gives 450, and 310 gives 500.
        const double step =
            settings.nicheRowStep > 0 ? settings.nicheRowStep : std::ceil((width + 150) / 50) * 50;
        workspace->run({"niche.row", {{"room", roomId}, {"niche", nicheId}, {"count", settings.nicheRowCount}, {"step", step}}},
                       {}, true);
    }
    // A wall or box face too thin for the set depth took a shallower niche: said once it is cut, as
    // the tool said it at the pointer and the panel's depth hint says it.
    if (const model::Room* room = std::as_const(workspace->session.project).findRoom(roomId))
        for (const model::Niche& niche : room->niches)
            if (niche.id == nicheId)
                if (const std::string said = desktop::nicheShallowerText(model::nicheHostFrame(*room, niche).depth,
                                                                         settings.nicheDepth, !niche.solid.empty());
                    !said.empty())
                    Q_EMIT workspace->message(QString::fromStdString(said), 0);
    // The selection goes to the niche that was cut first, even when a row was made from it or a
    // later step failed.
    workspace->select({9, roomId, "", nicheId, -1});
}

}  // namespace qor::ui
