/*
 * Registers the tools that edit the storey height, one plan wall or one column, and turns their
 * calls into undecided commands rather than touching the const project. A handler resolves the
 * target by id or name, refuses with the argument's key path, and otherwise fills `built`. The
 * height and column edits go through buildPlanEdit with a function that changes the plan it is
 * handed; the wall edit passes a set of optional settings to setWalls, together with a sync report
 * shared with `built`. registerPlanTools also puts the opening, solid, niche, region and layout
 * shift tools into the same registry.
 */
#include "cmd/tools/plan_tools.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/plan_commands.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/niche_tools.h"
#include "cmd/tools/opening_edit_tools.h"
#include "cmd/tools/solid_tools.h"
#include "cmd/tools/tool_detail.h"
#include "model/project.h"

namespace qor::cmd::api::detail {
namespace {

bool setHeightHandler(const Args& args, const model::Project&, const Context&, Built& built, Error&)
{
    // The height is captured by value, so the edit does not depend on `args` once the handler has
    // returned. The range of 1000 to 10000 mm is declared with the parameter and is not tested
    // again here.
    const double height = args.getNumber("height");
    return buildPlanEdit(trArgs("Высота этажа %1 мм", formatNumber(height)),
                         [height](model::FloorPlan& plan) {
                             plan.height = height;
                             return std::string();
                         },
                         built);
}

/// The fields "wall.edit" was given; absent ones stay empty.
WallSettings readWallChanges(const Args& args)
{
    // Presence is taken from has(), not from the value, because 0 is a meaningful height: it makes
    // the wall as high as the storey. An empty field tells the command to leave that property
    // alone, so a property must not be filled with a fallback here.
    WallSettings changes;
    if (args.has("thickness")) changes.thickness = args.getNumber("thickness");
    if (args.has("height")) changes.height = args.getNumber("height");
    if (args.has("material")) changes.material = model::substrateFromName(args.getString("material"));
    if (args.has("justify")) changes.justify = model::justifyFromName(args.getString("justify"));
    if (args.has("name")) changes.name = args.getString("name");
    return changes;
}

/// "Стена" and the first of thickness, height and substrate that changes.
std::string wallEditLabel(const WallSettings& changes)
{
    // The first match wins, so a call with thickness 120 and height 2500 is labelled by the
    // thickness alone. A change of just the justification or the name gets the bare word.
    std::string label = tr("Стена");
    if (changes.thickness) return label + trArgs(": толщина %1 мм", formatNumber(*changes.thickness));
    if (changes.height) {
        // A height of 0 is worded as the full storey height instead of "0 mm", matching what the
        // value means for a plan wall.
        const std::string height =
            *changes.height > 0.0 ? trArgs("%1 мм", formatNumber(*changes.height)) : tr("на всю высоту");
        return label + trArgs(": высота %1", height);
    }
    if (changes.material) return label + tr(": основание");
    return label;
}

/// The plan wall named by "wall": its id, else the one wall of that name.
const model::Wall* resolveWallToEdit(const Args& args, const model::Project& project, Error& error)
{
    // An id match wins at once, even if another wall bears the same text as its name. The returned
    // pointer refers into the project's plan.
    const std::string ref = args.getString("wall");
    if (const model::Wall* wall = project.floorPlan.findWall(ref)) return wall;
    const model::Wall* found = nullptr;
    int count = 0;
    for (const model::Wall& wall : project.floorPlan.walls) {
        // Unnamed walls are skipped, so an empty reference cannot pick one of them by name.
        if (wall.name.empty() || wall.name != ref) continue;
        // Keeps the first match but goes on counting, because a name borne by two walls must be
        // refused rather than settled by their order. With two walls of one name, count ends at 2
        // and the caller is asked for the id.
        if (count++ == 0) found = &wall;
    }
    if (count == 1) return found;
    fail(error, keyPath(args, "wall"),
         count == 0 ? trArgs("стена плана «%1» не найдена", ref) : trArgs("стен «%1» несколько — укажите id", ref));
    return nullptr;
}

bool wallEditHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    const model::Wall* wall = resolveWallToEdit(args, project, error);
    if (!wall) return false;
    const WallSettings changes = readWallChanges(args);
    // A call that names a wall but no property is refused, so no empty edit is built. The refusal
    // has no single argument to blame and is put on "thickness", the first of the five.
    if (!changes.thickness && !changes.height && !changes.material && !changes.justify && !changes.name)
        return fail(error, keyPath(args, "thickness"),
                    tr("нечего менять: задайте thickness, height, material, justify или name"));
    // The report must exist before the command is built, since the command and `built` have to
    // hold the same object.
    built.sync = std::make_shared<model::SyncReport>();
    built.command = setWalls(wallEditLabel(changes), {wall->id}, changes, built.sync, context.catalog);
    return true;
}

bool columnRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                         Error& error)
{
    const std::string ref = args.getString("column");
    const auto& columns = project.floorPlan.columns;
    // The reference may be the id or the name; the test for an empty name keeps unnamed columns
    // from matching an empty reference.
    const auto found = std::find_if(columns.begin(), columns.end(), [&ref](const model::Column& column) {
        return column.id == ref || (!column.name.empty() && column.name == ref);
    });
    if (found == columns.end())
        return fail(error, keyPath(args, "column"), trArgs("колонна «%1» не найдена", ref));
    // The id is copied into the function, which then searches the plan it is handed. An iterator
    // or pointer from here would refer to the project's present list, not to that plan.
    return buildPlanEdit(tr("Удалить колонну"),
                         [id = found->id](model::FloorPlan& plan) {
                             erase_if(plan.columns, [&id](const model::Column& c) { return c.id == id; });
                             return std::string();
                         },
                         built);
}

/// The optional substrate of a plan wall.
Param wallMaterialParam()
{
    // It has no default, so leaving it out means "keep the substrate". In "wall.add" the same
    // choice does have a default, because a new wall needs one.
    return enumParam("material", substrateNames(), tr("Основание стены."), false);
}

}  // namespace
}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

// The parameter helpers and the handler live in the nested detail namespace, hence the using
// directive inside the function.
void addPlanSetHeight(Registry& registry)
{
    using namespace detail;
    std::vector<Param> params;
    pushRanged(params, Param("height", ParamType::Length, tr("Высота этажа."), true), 1000.0, 10000.0, false);
    registry.add(Tool{"plan.setHeight",
                      tr("Высота этажа: высота стен плана «на всю высоту» и помещений, построенных по плану."),
                      std::move(params), setHeightHandler});
}

void addWallEdit(Registry& registry)
{
    using namespace detail;
    std::vector<Param> params{Param("wall", ParamType::String, tr("Стена плана: id или название."), true)};
    // Thickness excludes 0, as a wall must have some, but height includes it, as 0 stands for the
    // full storey height. None of the optional parameters gets a default: the handler tells a
    // change from an omission by has().
    pushRanged(params, Param("thickness", ParamType::Length, tr("Толщина стены."), false), 0.0, 2000.0, true);
    pushRanged(params, Param("height", ParamType::Length, tr("Высота стены; 0 — на всю высоту этажа."), false),
               0.0, 10000.0, false);
    params.push_back(wallMaterialParam());
    params.push_back(enumParam("justify", {"center", "left", "right"},
                               tr("Привязка оси: по оси, по левой или по правой грани."), false));
    params.push_back(Param("name", ParamType::String, tr("Название стены."), false));
    registry.add(Tool{"wall.edit",
                      tr("Изменить стену плана одной правкой: толщина, высота (0 — на всю высоту этажа), "
                         "основание, привязка оси, название. Помещения пересобираются."),
                      std::move(params), wallEditHandler});
}

void addColumnRemove(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{"column.remove", tr("Удалить колонну плана."),
                      {Param("column", ParamType::String, tr("Колонна: id или название."), true)},
                      columnRemoveHandler});
}

// Adds the tools to the registry in the order of the calls. The region and layout shift functions
// are in the detail::editor_tools namespace and need the qualified name.
void registerPlanTools(Registry& registry)
{
    addPlanSetHeight(registry);
    addWallEdit(registry);
    addPlanOpeningEdit(registry);
    addPlanOpeningRemove(registry);
    addColumnRemove(registry);
    addOpeningEdit(registry);
    addSolidAdd(registry);
    addSolidEdit(registry);
    addSolidRemove(registry);
    addNicheAdd(registry);
    addNicheEdit(registry);
    addNicheRemove(registry);
    detail::editor_tools::addRegionAdd(registry);
    detail::editor_tools::addRegionEdit(registry);
    detail::editor_tools::addRegionRemove(registry);
    detail::editor_tools::addLayoutShift(registry);
}

}  // namespace qor::cmd::api
