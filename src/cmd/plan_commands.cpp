/*
 * Turns each standard plan change into a lambda that edits the floor plan and returns an empty
 * text or an error message, and wraps it with planEdit. The lambda runs when the command is first
 * applied, so its checks see the plan of that moment; later redos copy the stored result. An edit
 * may stop halfway with an error, because the plan command then puts the whole plan back and
 * writes the message to the report, if there is one. Most factories go through standardEdit, while
 * removeWall and setWalls prepare their synchronisation options themselves.
 */
#include "cmd/plan_commands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "room/plan_checks.h"
#include "room/plan_walls.h"

namespace qor::cmd {
namespace {

/// Whether the opening, centred at its along, lies on the segment within half a millimetre.
bool fitsOnSegment(const model::PlanOpening& opening, double segmentLength)
{
    // For an opening 900 wide on a segment of 3000, the centre may lie from 449.5 to 2550.5. The
    // half millimetre at each end absorbs rounding, so an opening as long as its segment still
    // fits.
    return opening.along - opening.w / 2.0 >= -0.5 && opening.along + opening.w / 2.0 <= segmentLength + 0.5;
}

/// The first problem of a plan opening against the plan it goes into, or empty.
std::string checkNewOpening(const model::FloorPlan& plan, const model::PlanOpening& opening)
{
    // The order matters: the segment count needs a wall that was found, and wallSegment further
    // down needs an index already known to be in range.
    const model::Wall* wall = plan.findWall(opening.wall);
    if (!wall) return tr("Стена проёма не найдена");
    if (opening.segment < 0 || opening.segment >= model::segmentCount(*wall)) return tr("У стены нет такого сегмента");
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(opening.w > 0) || !(opening.h > 0)) return tr("Ширина и высота проёма должны быть больше нуля");
    if (std::string text = model::checkPlanOpening(opening); !text.empty()) return text;
    if (!fitsOnSegment(opening, model::wallSegment(*wall, opening.segment).length()))
        return tr("Проём не помещается на сегменте стены: середина проёма должна быть не ближе половины его "
                  "ширины к концам сегмента");
    return {};
}

/// planEdit with the translated label and the default synchronisation options, with the catalogue.
std::unique_ptr<Command> standardEdit(std::string_view label, PlanEditFunction edit, SharedSyncReport report,
                                      const model::Catalog* catalog = nullptr)
{
    // Callers pass the label untranslated, as it is translated here. The command stores the
    // catalogue as a bare pointer, so the catalogue must outlive the command's first apply.
    model::SyncOptions options;
    options.catalog = catalog;
    return planEdit(tr(label), std::move(edit), std::move(report), options);
}

}  // namespace

std::unique_ptr<Command> addColumn(model::Column column, SharedSyncReport report)
{
    if (column.id.empty()) column.id = model::newId();
    return standardEdit(
        "Добавить колонну",
        [column](model::FloorPlan& plan) {
            // The point count is tested before the area. A strip of 10 by 0.05 has an area of 0.5
            // and is refused, even with four points.
            if (column.polygon.size() < 3 || geom::absArea(column.polygon) < 1.0)
                return tr("Контур колонны должен иметь площадь");
            plan.columns.push_back(column);
            return std::string();
        },
        std::move(report));
}

std::unique_ptr<Command> addPlanOpening(model::PlanOpening opening, SharedSyncReport report)
{
    if (opening.id.empty()) opening.id = model::newId();
    // Each kind other than a window shares the general opening label.
    const char* label = opening.kind == model::OpeningKind::Window ? "Добавить окно" : "Добавить проём";
    return standardEdit(
        label,
        [opening](model::FloorPlan& plan) {
            // Checked here rather than in the factory, so an opening can go into a wall that an
            // earlier command of the same transaction adds.
            std::string error = checkNewOpening(plan, opening);
            if (error.empty()) plan.openings.push_back(opening);
            return error;
        },
        std::move(report));
}

std::unique_ptr<Command> addWall(model::Wall wall, SharedSyncReport report, bool join)
{
    if (wall.id.empty()) wall.id = model::newId();
    return standardEdit(
        "Добавить стену",
        [wall, join](model::FloorPlan& plan) {
            if (wall.points.size() < 2) return tr("У стены должно быть не меньше двух точек");
            if (!(wall.thickness > 0)) return tr("Толщина стены должна быть больше нуля");
            // The wall must be in the plan before the join, which is given only its id.
            plan.walls.push_back(wall);
            if (join) plan.joinWallAtFreeEnds(wall.id, 2.0);
            return std::string();
        },
        std::move(report));
}

std::unique_ptr<Command> removeWall(const std::string& wallId, SharedSyncReport report)
{
    // standardEdit offers no way to set removeRoomsWithWalls, so the options are built here and
    // planEdit is called directly.
    model::SyncOptions options;
    options.removeRoomsWithWalls = true;
    auto edit = [wallId](model::FloorPlan& plan) {
        const std::size_t removed = erase_if(plan.walls, [&](const model::Wall& w) { return w.id == wallId; });
        if (removed == 0) return tr("Стена не найдена");
        // Openings refer to their wall by id, so they go in the same edit; otherwise they would
        // name a wall that no longer exists.
        erase_if(plan.openings, [&](const model::PlanOpening& o) { return o.wall == wallId; });
        return std::string();
    };
    return planEdit(tr("Удалить стену"), std::move(edit), std::move(report), options);
}

std::unique_ptr<Command> setWallHeight(const std::string& wallId, double height, SharedSyncReport report)
{
    return standardEdit(
        "Высота стены",
        [wallId, height](model::FloorPlan& plan) {
            // Zero passes, as it stands for the full storey height.
            if (height < 0) return tr("Высота стены не может быть отрицательной");
            model::Wall* wall = plan.findWall(wallId);
            if (!wall) return tr("Стена не найдена");
            wall->height = height;
            return std::string();
        },
        std::move(report));
}

std::unique_ptr<Command> setWallThickness(const std::string& wallId, double thickness, SharedSyncReport report,
                                          const model::Catalog* catalog)
{
    // Only the thickness is filled in, so setWalls leaves the other settings of the wall alone.
    WallSettings settings;
    settings.thickness = thickness;
    return setWalls(tr("Толщина стены"), {wallId}, settings, std::move(report), catalog);
}

std::unique_ptr<Command> setWalls(std::string label, std::vector<std::string> wallIds, WallSettings settings,
                                  SharedSyncReport report, const model::Catalog* catalog, std::string_view missing)
{
    // The text behind `missing` is copied into the lambda, since a view could dangle by the time
    // the command is applied.
    auto edit = [ids = std::move(wallIds), settings, missing = std::string(missing)](model::FloorPlan& plan) {
        // Tested once before the loop, as the value is the same for each wall; an absent thickness
        // skips the test.
        if (settings.thickness && !(*settings.thickness > 0)) return tr("Толщина стены должна быть больше нуля");
        for (const std::string& id : ids) {
            model::Wall* wall = plan.findWall(id);
            // All walls change or none: if the third of three ids is missing, the first two are
            // already altered here, and the plan command restores them when it gets the message.
            if (!wall) return tr(missing);
            if (settings.thickness) wall->thickness = *settings.thickness;
            if (settings.height) wall->height = *settings.height;
            if (settings.material) wall->material = *settings.material;
            if (settings.justify) wall->justify = *settings.justify;
            if (settings.name) wall->name = *settings.name;
            // Checked after all settings are in place, so the wall is judged in its final form and
            // not by a passing mix of old and new values.
            if (std::string problem = model::checkPlanWall(*wall); !problem.empty()) return problem;
        }
        return std::string();
    };
    model::SyncOptions options;
    options.catalog = catalog;
    // The label arrives already translated, so this calls planEdit directly; standardEdit would
    // translate it again.
    return planEdit(std::move(label), std::move(edit), std::move(report), options);
}

std::unique_ptr<Command> moveWallSegment(const std::string& wallId, int segment, geom::Vec2 offset,
                                         SharedSyncReport report, const model::Catalog* catalog)
{
    // The text moveSegment returns becomes the outcome of the edit, so a non-empty one fails the
    // command.
    return standardEdit(
        "Сдвинуть стену",
        [wallId, segment, offset](model::FloorPlan& plan) { return plan.moveSegment(wallId, segment, offset); },
        std::move(report), catalog);
}

std::unique_ptr<Command> moveWallVertex(const std::string& wallId, int vertex, geom::Vec2 to, bool joined,
                                        SharedSyncReport report, const model::Catalog* catalog)
{
    return standardEdit(
        "Сдвинуть точку стены",
        [wallId, vertex, to, joined](model::FloorPlan& plan) { return plan.movePoint(wallId, vertex, to, joined); },
        std::move(report), catalog);
}

std::unique_ptr<Command> setWallArc(const std::string& wallId, int segment, double sagitta, SharedSyncReport report)
{
    // The threshold picks only the label: -0.3 reads as straightening and -40 as an arc. The
    // sagitta goes to the plan unchanged, sign included.
    const char* label = std::abs(sagitta) < 0.5 ? "Выпрямить стену" : "Стена дугой";
    return standardEdit(
        label,
        [wallId, segment, sagitta](model::FloorPlan& plan) { return plan.setSegmentArc(wallId, segment, sagitta); },
        std::move(report));
}

std::unique_ptr<Command> setWallLength(const std::string& wallId, int segment, double length,
                                       SharedSyncReport report, const model::Catalog* catalog)
{
    // The length is not checked here; a refusal comes from setSegmentLength as its returned text.
    return standardEdit(
        "Длина стены",
        [wallId, segment, length](model::FloorPlan& plan) { return plan.setSegmentLength(wallId, segment, length); },
        std::move(report), catalog);
}

std::unique_ptr<Command> splitWall(const std::string& wallId, int segment, geom::Vec2 point, SharedSyncReport report)
{
    // Drawn now, so every redo gives the second half the same id.
    std::string newWallId = model::newId();
    return standardEdit(
        "Разделить стену",
        [wallId, segment, point, newWallId](model::FloorPlan& plan) {
            return plan.splitAt(wallId, segment, point, newWallId);
        },
        std::move(report));
}

std::unique_ptr<Command> syncRooms(SharedSyncReport report)
{
    // The edit changes nothing, but the plan command still runs the plan checks, the height
    // normalisation and the room synchronisation after it, so this can fail on a plan that does
    // not pass the checks.
    return standardEdit("Помещения по плану", [](model::FloorPlan&) { return std::string(); }, std::move(report));
}

}  // namespace qor::cmd
