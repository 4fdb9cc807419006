/*
 * Makes, refits or removes the screen of a bath as a single edit of its room. The handler works on
 * a copy of the room: the screen goes in first, then its toe recess, then the result is checked,
 * and last the new faces get finishes. A failure at any step drops the copy, and only a complete
 * one becomes the command. The same tool serves first and repeated calls, so arguments left out of
 * a repeated call mostly keep what the recess already has. A separate query reads the present
 * state, so that a form can show the recess and its light as they are.
 */
#include "cmd/tools/bath_screen_tools.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/bath_screen_finishes.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/material_tool_params.h"
#include "cmd/tools/niche_placement.h"
#include "cmd/tools/solid_tools.h"
#include "cmd/tools/tool_detail.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/object_geometry.h"
#include "surface/bath_screen.h"

namespace qor::cmd::api::detail {
namespace {

// A recess stays this much lower than its screen, mm.
constexpr double kRecessBelowTop = 50.0;

/// The screen the bath gets: built to its footprint; a refit keeps everything of the present screen
/// but its footprint and height. Fails at "object" with the reason it cannot be built.
bool fitBathScreen(const Args& args, const model::Room& room, const model::Object& bath, const model::Asset& asset,
                   const model::Solid* existing, model::Solid& screen, Error& error)
{
    // Lengths the call leaves out take the defaults of BathScreenOptions on a refit as well; they
    // are not read back from the present screen.
    model::BathScreenOptions options;
    if (args.has("setback")) options.setback = args.getNumber("setback");
    if (args.has("rimGap")) options.rimGap = args.getNumber("rimGap");
    std::string message;
    // An empty result comes with its reason in `message`, which becomes the error text as it
    // stands.
    std::optional<model::Solid> built = model::buildBathScreen(room, bath, asset, options, message);
    if (!built) return fail(error, keyPath(args, "object"), message);
    if (existing) {
        // Copying the present screen first keeps its id. The keys of its faces' finishes contain
        // that id, so they go on matching after the refit.
        screen = *existing;
        screen.footprint = std::move(built->footprint);
        screen.height = built->height;
    } else {
        screen = std::move(*built);
    }
    return true;
}

/// The recess options: defaults, or those of the present recess, with the given arguments over them.
model::ToeRecessOptions recessOptions(const Args& args, const model::Niche* existing)
{
    // Values are layered: defaults, then the present recess, then the arguments. With a recess 100
    // high, recessHeight = 150 gives 150, and leaving it out gives 100 again.
    model::ToeRecessOptions options;
    if (existing) {
        options.height = existing->h;
        options.depth = existing->depth;
        options.led = existing->led;
        options.ledKelvin = existing->kelvin;
        // No argument sets the lumens, so they come from the present recess or the defaults.
        options.ledLumens = existing->lumens;
    }
    if (args.has("recessHeight")) options.height = args.getNumber("recessHeight");
    if (args.has("recessDepth")) options.depth = args.getNumber("recessDepth");
    if (args.has("led")) options.led = args.getBool("led");
    if (args.has("ledKelvin")) options.ledKelvin = args.getNumber("ledKelvin");
    return options;
}

/// Makes, refits or removes the screen's toe recess in the edited room; the id of the recess the
/// screen keeps goes to `nicheId`. A recess asked for does not always fit the front face.
bool applyToeRecess(const Args& args, model::Room& room, const model::Solid& screen, std::string& nicheId,
                    Error& error)
{
    const model::Niche* existing = model::nicheOfSolidFace(room, screen);
    // Without the argument the screen stays as it is: a recess is refitted, and none is made.
    // Giving only led or recessHeight for a screen without a recess therefore succeeds and changes
    // nothing about it.
    const bool wanted = args.has("recess") ? args.getBool("recess") : existing != nullptr;
    if (!wanted) {
        // The id is copied because it lives inside the niche being removed; a reference to it
        // would dangle during the removal.
        if (existing) removeNicheFromRoom(std::string(existing->id), room);
        return true;
    }
    const model::ToeRecessOptions options = recessOptions(args, existing);
    if (!existing) {
        std::optional<model::Niche> recess = model::bathScreenToeRecess(room, screen, options);
        if (!recess)
            return fail(error, keyPath(args, "recess"), tr("лицевая грань экрана слишком короткая для выреза для ног"));
        // The id is taken before the recess is moved into the room.
        nicheId = recess->id;
        room.niches.push_back(std::move(*recess));
        return true;
    }
    // The recess is changed in place and keeps its id, so finishes stored under its face keys
    // still belong to it.
    nicheId = existing->id;
    for (model::Niche& niche : room.niches) {
        if (niche.id != nicheId) continue;
        // The height is capped below the top of the refitted screen: for a screen 300 high, a
        // requested 400 becomes 250. Since the present height passes through here too, lowering
        // the screen can lower its recess.
        niche.h = std::min(options.height, screen.height - kRecessBelowTop);
        niche.depth = options.depth;
        niche.led = options.led;
        niche.kelvin = options.ledKelvin;
    }
    return true;
}

/// The bath the call names, which must be a bath of the catalogue.
const model::Asset* bathAssetOf(const Args& args, const model::Object& bath, const Context& context, Error& error)
{
    // No catalogue, an unknown asset and an asset that is not a bath all end in the same error.
    const model::Asset* asset = context.catalog ? context.catalog->findAsset(bath.asset) : nullptr;
    if (asset && model::isBathAsset(*asset)) return asset;
    fail(error, keyPath(args, "object"), trArgs("ванна «%1» не найдена в помещении", args.getString("object")));
    return nullptr;
}

/// The room edit that replaces the room with its edited copy.
std::unique_ptr<Command> replaceRoom(const model::Room& room, std::string label, model::Room edited)
{
    // The command holds its own copy of the edited room and assigns it whole, so everything the
    // handler did to the room arrives together. Assigning by copy leaves the held room intact.
    return editRoom(room.id, std::move(label), [edited = std::move(edited)](model::Room& target) { target = edited; });
}

bool bathScreenHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                       Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Object* bath = resolveObject(args, *room, error);
    if (!bath) return false;
    const model::Asset* asset = bathAssetOf(args, *bath, context, error);
    if (!asset) return false;
    // This points into the project's room, not into the copy below, so it stays valid while the
    // copy's solids are changed or removed.
    const model::Solid* existing = model::bathScreenOf(*room, *bath);
    model::Room edited = *room;
    // Removal is asked for explicitly, as "on" defaults to true. It returns before any fitting, so
    // the size and recess arguments play no part in it.
    if (!args.getBool("on")) {
        if (!existing) return fail(error, keyPath(args, "on"), tr("у ванны нет экрана"));
        removeSolidFromRoom(std::string(existing->id), edited);
        built.command = replaceRoom(*room, tr("Убрать экран ванны"), std::move(edited));
        return true;
    }

    model::Solid screen;
    if (!fitBathScreen(args, *room, *bath, *asset, existing, screen, error)) return false;
    // A refitted screen has kept its id and replaces the old one at the same place in the list; a
    // new one is not found and is appended.
    const auto placed = std::find_if(edited.solids.begin(), edited.solids.end(),
                                     [&screen](const model::Solid& solid) { return solid.id == screen.id; });
    if (placed != edited.solids.end())
        *placed = screen;
    else
        edited.solids.push_back(screen);
    std::string nicheId;
    // Runs once the copy holds the new screen, because the recess is fitted to its front face and
    // height.
    if (!applyToeRecess(args, edited, screen, nicheId, error)) return false;
    // Checked when both screen and recess are in place, since either may cause the problem. An
    // empty string means there is nothing to report.
    if (const std::string problem = firstNewProblem(*room, edited); !problem.empty())
        return fail(error, keyPath(args, "object"), problem);
    // Comes last so that the faces of a new recess are covered as well. Faces that already have a
    // finish are skipped, so on a refit "sku" reaches only the unfinished ones.
    finishScreenFaces(edited, screen.id, args.has("sku") ? args.getString("sku") : std::string(), context.catalog);

    built.result["solidId"] = screen.id;
    // The result carries this id only when the screen ends up with a recess.
    if (!nicheId.empty()) built.result["nicheId"] = nicheId;
    built.command = replaceRoom(*room, existing ? tr("Экран ванны") : tr("Экран под ванну"), std::move(edited));
    return true;
}

/// The bath's screen as a call finds it: whether it has a toe recess, and the recess lit.
struct BathScreenState {
    bool recess = false;
    bool led = false;
};

// Answers nothing when the room or bath cannot be resolved. That is no failure here, as a form may
// be only partly filled in, so the errors are collected and dropped.
std::optional<BathScreenState> bathScreenBefore(const Args& args, const model::Project& project, const Context&)
{
    Error ignored;
    const model::Room* room = resolveRoom(args, project, ignored);
    const model::Object* bath = room ? resolveObject(args, *room, ignored) : nullptr;
    if (!bath) return std::nullopt;
    const model::Solid* screen = model::bathScreenOf(*room, *bath);
    const model::Niche* recess = screen ? model::nicheOfSolidFace(*room, *screen) : nullptr;
    BathScreenState state;
    state.recess = recess != nullptr;
    // Without a recess the light shows the default that a newly made recess would get.
    state.led = recess ? recess->led : model::ToeRecessOptions{}.led;
    return state;
}

// The lengths and the recess switches are declared without a default value, because the handlers
// ask whether each was given and treat an omitted one as "keep" or "use the usual".
std::vector<Param> bathScreenParams()
{
    std::vector<Param> p{toolRoomParam()};
    p.push_back(labelledParam("object", ParamType::String, "Ванна",
                              "Ванна: id изделия или артикул, если она в помещении одна.", true));
    pushWithDefault(p,
                    labelledParam("on", ParamType::Bool, "Экран под ванной",
                                  "Включить экран (false — убрать экран вместе с вырезом).", false),
                    true);
    pushRanged(p,
               labelledParam("setback", ParamType::Length, "Отступ под борт",
                             "Лицо экрана под бортом: отступ внутрь от края ванны.", false),
               0, 100, false);
    pushRanged(p, labelledParam("rimGap", ParamType::Length, "До верха борта", "От верха экрана до верха борта.", false),
               0, 200, false);
    p.emplace_back("sku", ParamType::String, tr("Плитка экрана (Sku.id); нет — как на стене за ванной."), false);
    p.push_back(labelledParam("recess", ParamType::Bool, "Вырез для ног",
                              "Вырез для ног внизу лицевой грани: true — сделать, false — убрать.", false));
    // These limits bound the argument alone; refitting a recess caps its height further by the
    // height of the screen.
    pushRanged(p, labelledParam("recessHeight", ParamType::Length, "Высота выреза", "Высота выреза для ног.", false),
               50, 400, false);
    pushRanged(p, labelledParam("recessDepth", ParamType::Length, "Глубина выреза", "Глубина выреза для ног.", false),
               30, 300, false);
    p.push_back(labelledParam("led", ParamType::Bool, "Подсветка", "Светодиодная лента в вырезе для ног.", false));
    pushRanged(p, labelledParam("ledKelvin", ParamType::Number, "Цвет света", "Цвет света ленты, К.", false), 1000,
               20000, false);
    // "on" is what the tool is for and starts ticked: a form over a bath without a screen makes one.
    // The recess and its light show the screen as it is.
    const ThingBefore<BathScreenState> before = bathScreenBefore;
    showMember(p, "recess", before, &BathScreenState::recess);
    showMember(p, "led", before, &BathScreenState::led);
    return p;
}

void addBathScreen(Registry& registry)
{
    registry.add(Tool{"bath.screen",
                      tr("Экран под ванну: объём по следу ванны (стороны у стены — до стены, открытые — под бортом), "
                         "грани облицовываются как стены и попадают в развёртки, листы и смету. Повторный вызов "
                         "подгоняет экран под ванну; recess — вырез для ног от пола, led — лента в нём. Возвращает "
                         "solidId и nicheId."),
                      bathScreenParams(), bathScreenHandler});
}

}  // namespace

// The one function here visible to other code; the handler, the parameters and the state query are
// reached through the registered tool.
void registerBathScreenTools(Registry& registry) { addBathScreen(registry); }

}  // namespace qor::cmd::api::detail
