/*
 * Turns "room.setWall" and "room.setCorners" calls into undoable commands and registers them
 * together with three neighbouring tools. A handler receives the project as const, resolves the
 * room, checks the arguments and leaves a command in Built; no model data changes until that
 * command is applied. For setWall the main decision is where wall values live: if the addressed
 * walls name plan walls, the edit goes to the plan, otherwise to the room's own per-wall arrays.
 * The floor substrate is always stored in the room, so a call that changes plan walls and the
 * floor needs two commands joined into one step.
 */
#include "cmd/tools/room_wall_tools.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/plan_commands.h"
#include "cmd/room_commands.h"
#include "cmd/tools/finish_args.h"
#include "cmd/tools/opening_object_tools.h"
#include "cmd/tools/tool_detail.h"
#include "model/project.h"

namespace qor::cmd::api::detail {
namespace {

/// A plan edit and a room edit applied as one step. The room edit runs only when the plan edit took
/// effect, and a room edit that finds nothing undoes the plan edit, so a pair that reports applied
/// false has changed nothing.
class Pair : public Command {
public:
    Pair(std::unique_ptr<Command> first, std::unique_ptr<Command> second)
        : first_(std::move(first)), second_(std::move(second)) {}
    // setWallHandler builds both halves with the same text, so the first one can speak for the
    // pair.
    std::string label() const override { return first_->label(); }
    void apply(model::Project& project) override
    {
        // Cleared first so that a repeated apply which stops early does not keep reporting the
        // success of an earlier run.
        applied_ = false;
        first_->apply(project);
        if (!first_->applied()) return;
        second_->apply(project);
        if (!second_->applied()) {
            first_->revert(project);
            return;
        }
        applied_ = true;
    }
    void revert(model::Project& project) override
    {
        // Undone in the opposite order to apply(), so each half finds the project as it left it.
        // Neither half is checked here, so this belongs after an apply() that left applied_ true.
        second_->revert(project);
        first_->revert(project);
    }
    bool applied() const override { return applied_; }

private:
    std::unique_ptr<Command> first_;  // destroyed after second_
    std::unique_ptr<Command> second_;
    bool applied_ = false;
};

/// The values "room.setWall" was given; absent ones stay empty.
struct WallSettings {
    std::optional<double> thickness;
    std::optional<model::BaseMaterial> material;
    std::optional<model::BaseMaterial> floor;
};

WallSettings readWallSettings(const Args& args)
{
    WallSettings settings;
    if (args.has("thickness")) settings.thickness = args.getNumber("thickness");
    // The conversion has no error path here; addRoomSetWall declares substrateNames() as the
    // values for both substrate arguments.
    if (args.has("material")) settings.material = model::substrateFromName(args.getString("material"));
    if (args.has("floorMaterial"))
        settings.floor = model::substrateFromName(args.getString("floorMaterial"));
    return settings;
}

/// The distinct plan wall ids under room wall `wall` (all walls for -1), in first-seen order.
std::vector<std::string> planWallIdsOf(const model::Room& room, int wall)
{
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < room.wallSources.size(); ++i) {
        // A negative `wall` lets every index through; otherwise one index survives, so the result
        // holds at most one id.
        if (wall >= 0 && static_cast<int>(i) != wall) continue;
        const std::string& id = room.wallSources[i].wall;
        // Several room walls can lie on one plan wall, which must be listed once. An empty id
        // means no plan wall is named for that room wall. Sources A, B, A, "" give {A, B} for -1,
        // {A} for wall 2 and nothing for wall 3, and that empty list sends the handler to the
        // room's own arrays.
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

std::string setWallLabel(const model::Room& room, int wall, const WallSettings& settings)
{
    // The floor text is used only when no wall value is given; the handler has already ensured
    // that at least one of the three settings is present. With a wall value as well, the label
    // speaks of the walls alone.
    if (!settings.thickness && !settings.material) return trArgs("Основание пола «%1»", room.name);
    if (wall < 0) return trArgs("Стены «%1»", room.name);
    // Indices count from zero while the label counts from one: wall 0 is shown as 1.
    return trArgs("Стена %1 «%2»", wall + 1, room.name);
}

/// Writes thickness and substrate into the listed plan walls; stops at the first missing or bad one.
std::unique_ptr<Command> planWallsEdit(std::string label, std::vector<std::string> ids,
                                       const WallSettings& settings, const model::Catalog* catalog, Built& built)
{
    // Created before the command so that built and setWalls refer to the same report object.
    built.sync = std::make_shared<model::SyncReport>();
    // The qualifier matters: a bare WallSettings would name the struct above, which also carries
    // the floor. The floor is not passed on here, because plan walls have none; the caller adds it
    // as a separate room edit.
    cmd::WallSettings walls;
    walls.thickness = settings.thickness;
    walls.material = settings.material;
    return setWalls(std::move(label), std::move(ids), walls, built.sync, catalog, "Стена плана не найдена");
}

/// The room's own wall entries (one wall, or all for -1) and its floor substrate.
std::unique_ptr<Command> roomWallsEdit(const model::Room& room, std::string label, int wall,
                                       const WallSettings& settings)
{
    const int n = static_cast<int>(room.contour.size());
    // Everything is captured by value because the edit runs when the command is applied, after the
    // handler's locals are gone. The room to change arrives as `target`; the `room` reference
    // serves only to read the id and the wall count now.
    return editRoom(room.id, std::move(label), [wall, n, settings](model::Room& target) {
        // The arrays may be shorter than the contour, so they are brought to one entry per wall
        // before indexing. Existing entries stay and missing ones get the default: with four
        // walls, thicknesses {120} and a call for wall 2 with 80, the result is {120, 100, 80,
        // 100}. An array whose setting was not given is left at its old length.
        if (settings.thickness) target.wallThickness.resize(n, 100.0);
        if (settings.material) target.wallMaterial.resize(n, model::BaseMaterial::Concrete);
        for (int i = 0; i < n; ++i) {
            if (wall >= 0 && i != wall) continue;
            if (settings.thickness) target.wallThickness[i] = *settings.thickness;
            if (settings.material) target.wallMaterial[i] = *settings.material;
        }
        // One value serves the whole room, so it is written even when `wall` names a single wall.
        if (settings.floor) target.floorMaterial = *settings.floor;
    });
}

bool setWallHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                    Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    // `wall` only selects and is no change in itself, so a call with nothing else fails here. The
    // error is attached to "thickness", the first of the three possible settings.
    if (!args.has("thickness") && !args.has("material") && !args.has("floorMaterial"))
        return fail(error, keyPath(args, "thickness"),
                    tr("нечего менять: задайте thickness, material или floorMaterial"));
    // Stays -1 when the argument is absent; the label, the id list and the room edit all read that
    // as "all walls".
    int wall = -1;
    if (args.has("wall") && !resolveWallIndex(args, *room, "wall", wall, error)) return false;
    const WallSettings settings = readWallSettings(args);
    const std::string label = setWallLabel(*room, wall, settings);
    std::vector<std::string> ids = planWallIdsOf(*room, wall);
    // A floor-only call takes the other branch even in a room with plan walls, since roomWallsEdit
    // then writes nothing but the floor.
    if ((settings.thickness || settings.material) && !ids.empty()) {
        // The label is copied because the floor edit below needs it again, while the ids are moved
        // on their last use.
        std::unique_ptr<Command> plan = planWallsEdit(label, std::move(ids), settings, context.catalog, built);
        if (settings.floor) {
            const model::BaseMaterial floor = *settings.floor;
            auto floorEdit = editRoom(room->id, label, [floor](model::Room& target) { target.floorMaterial = floor; });
            // The plan edit goes first, so when it does not take effect the floor keeps its old
            // substrate too.
            built.command = std::make_unique<Pair>(std::move(plan), std::move(floorEdit));
        } else {
            built.command = std::move(plan);
        }
    } else {
        built.command = roomWallsEdit(*room, label, wall, settings);
    }
    built.result["roomId"] = room->id;
    return true;
}

bool setCornersHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                       Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    if (!args.has("edgeJoint"))
        return fail(error, keyPath(args, "edgeJoint"), tr("нечего менять: задайте edgeJoint"));
    const model::EdgeJoint joint = model::cornerJoinFromName(args.getString("edgeJoint"));
    // The joint is a single value for the room and is written to the room itself, whether or not
    // its walls come from the plan.
    built.command = editRoom(room->id, trArgs("Внешние углы стен «%1»", room->name),
                             [joint](model::Room& target) { target.wallCorners = joint; });
    return true;
}

}  // namespace
}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

void addRoomSetWall(Registry& registry)
{
    using namespace detail;
    std::vector<Param> params{roomParam(kRoomParamShortText),
                              Param("wall", ParamType::Wall, tr("Стена помещения; не задана — все стены."), false)};
    pushRanged(params, Param("thickness", ParamType::Length, tr("Толщина стены (для плана и 3D)."), false), 0.0,
               2000.0, true);
    params.push_back(enumParam("material", substrateNames(),
                               tr("Основание стены: concrete — бетон, brick — кирпич, aeratedConcrete — "
                                  "газобетон, gypsum — ГКЛ/ГВЛ, plaster — штукатурка, oldTile — старая "
                                  "плитка, screed — стяжка, wood — дерево."),
                               false));
    // Shares the value list of "material", so readWallSettings can convert both with the same
    // function.
    params.push_back(enumParam("floorMaterial", substrateNames(),
                               tr("Основание пола (те же значения, что у material)."), false));
    registry.add(Tool{"room.setWall",
                      tr("Толщина и основание стены помещения (wall не задан — всех стен), основание пола. "
                         "Основание влияет на клей и грунтовку в смете и на проверку нагрузки на ГКЛ."),
                      std::move(params), setWallHandler});
}

void addRoomSetCorners(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{"room.setCorners",
                      tr("Как облицованы внешние углы между стенами помещения: запил 45°, стык или уголок."),
                      {roomParam(kRoomParamShortText), edgeJointParam()}, setCornersHandler});
}

void registerRoomWallTools(Registry& registry)
{
    addRoomSetWall(registry);
    addRoomSetCorners(registry);
    addRoomSetWallLength(registry);
    addOpeningRemove(registry);
    addObjectPlaceOnSolid(registry);
}

}  // namespace qor::cmd::api
