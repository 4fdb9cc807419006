/*
 * Builds the commands that lay a tile on a face, replace its whole finish or take it off, and
 * registers them ahead of the layout tools. The two tools that set a finish check their arguments
 * and then hand a callback to editFinish, which finds the room and face, runs the callback on a
 * copy of the finish and wraps the outcome in a room command. The project passed in is const, so a
 * handler changes nothing itself. Clearing builds its own command, because it erases the map entry
 * instead of editing it.
 */
#include "cmd/tools/room_surface_tools.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/face_args.h"
#include "cmd/tools/finish_edit.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/surface_finish.h"
#include "surface/surface.h"

namespace qor::cmd::api::detail {
namespace {

// Caps how many pattern ids the "pattern not found" message lists.
constexpr std::size_t kPatternListLimit = 40;
// The largest joint in mm. The refusal text in checkFinishParams spells out 0…20 itself, so change
// both together.
constexpr double kMaxJoint = 20.0;

/// Fills the empty slots and the given slot with the article; a painted or bare face becomes tiled.
void putTile(model::SurfaceFinish& finish, const std::string& skuId, int slot, const model::Sku* card)
{
    // Growing the list first makes the write to skuSlots[slot] valid. On an empty list, slot 2
    // gives three empty entries, and the loop below then fills all three with the article.
    if (static_cast<std::size_t>(slot) >= finish.skuSlots.size()) finish.skuSlots.resize(slot + 1);
    // Every empty slot takes the article, so a pattern of several slots is fully tiled by the first one given.
    for (std::string& entry : finish.skuSlots)
        if (entry.empty()) entry = skuId;
    // Replaces an article that was already there, which the loop skips. With slots A and empty,
    // giving B for slot 1 leaves A, B; giving C for slot 0 afterwards leaves C, B.
    finish.skuSlots[slot] = skuId;
    // Without this the face would keep its paint or bare base although its slots now hold a tile.
    // Automatic start is turned on only when no start is set, so a start chosen earlier survives
    // the change.
    if (finish.base != model::FinishBase::Tile) {
        finish.base = model::FinishBase::Tile;
        if (!finish.start) finish.autoStart = true;
    }
    // Slot 0 alone sets the layout's tile size; articles in other slots leave it as it is. Without
    // a card the size also stays, because there is nothing to read it from.
    if (card && slot == 0) {
        finish.params.tileL = card->size[0];
        finish.params.tileW = card->size[1];
    }
}

// Looks the article up before the room, so an unknown article is reported first. The slot's
// declared minimum of 0 matters here, since putTile converts it to an unsigned index.
bool setTileHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                    Error& error)
{
    const std::string skuId = args.getString("sku");
    const model::Sku* card = resolveTileSku(skuId, context.catalog, keyPath(args, "sku"), built, error);
    // A missing card is a refusal only when a catalogue is loaded. Without one the article id is
    // still written and the tile size is left alone.
    if (!card && context.catalog) return false;
    const int slot = args.getInt("slot");
    return editFinish(args, project, built, error, trArgs("Плитка «%1»", skuId),
                      [&](model::SurfaceFinish& finish, const model::Room&, const model::Surface&, Error&) {
                          putTile(finish, skuId, slot, card);
                          return true;
                      });
}

/// The finish of "finish" read over the defaults; false with the reader's complaint.
bool readFinish(const Args& args, model::SurfaceFinish& finish, Error& error)
{
    // Both a missing key and a value of the wrong type throw in the JSON library, so the catch
    // turns them into an error on "finish" instead of letting them leave the handler.
    try {
        from_json(args.params->at("finish"), finish);
    } catch (const std::exception& e) {
        return fail(error, keyPath(args, "finish"), trArgs("неверный формат отделки: %1", e.what()));
    }
    return true;
}

/// The pattern, the finite numbers, the tile size and the joint of the finish's params.
bool checkFinishParams(const layout::LayoutParams& params, const std::string& base, Error& error)
{
    if (!layout::findPattern(params.patternId))
        return fail(error, base + ".patternId",
                    trArgs("схема «%1» не найдена; есть: %2", params.patternId,
                           joinLimited(patternIds(), kPatternListLimit)));
    const std::pair<const char*, double> numbers[] = {
        {"tileL", params.tileL},   {"tileW", params.tileW},         {"joint", params.joint},
        {"angle", params.angle},   {"minCut", params.minCut},       {"origin[0]", params.origin.x},
        {"origin[1]", params.origin.y}};
    // This has to come before the range checks: every comparison with NaN is false, so a NaN tile
    // size or joint would pass them.
    for (const auto& [name, value] : numbers)
        if (!std::isfinite(value)) return fail(error, base + "." + name, tr("не число (NaN или бесконечность)"));
    if (params.tileL <= 0.0 || params.tileW <= 0.0)
        return fail(error, base + ".tileL", tr("размер плитки должен быть больше нуля"));
    // Both ends are allowed: 0 and 20 pass, 20.5 is refused.
    if (params.joint < 0.0 || params.joint > kMaxJoint)
        return fail(error, base + ".joint", trArgs("шов %1 мм вне диапазона 0…20 мм", formatNumber(params.joint)));
    return true;
}

/// Checks each chosen slot article; an empty slot means no tile chosen there and is not looked up.
bool checkSlotArticles(const Args& args, const model::SurfaceFinish& finish, const Context& context,
                       Built& built, Error& error)
{
    const std::string base = keyPath(args, "finish") + ".skuSlots[";
    for (std::size_t i = 0; i < finish.skuSlots.size(); ++i) {
        const std::string& skuId = finish.skuSlots[i];
        if (skuId.empty()) continue;
        // The path names the exact entry, so a bad third article is reported at skuSlots[2].
        const std::string path = base + std::to_string(i) + "]";
        if (!resolveTileSku(skuId, context.catalog, path, built, error) && context.catalog) return false;
    }
    return true;
}

// Validates the given finish completely before editFinish resolves the room, so a bad finish is
// reported ahead of an unknown room or face. Nothing of the old finish is merged in: a field left
// out of the argument does not keep its former value.
bool setFinishHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                      Error& error)
{
    model::SurfaceFinish given;
    if (!readFinish(args, given, error)) return false;
    if (!checkFinishParams(given.params, keyPath(args, "finish") + ".params", error)) return false;
    if (!checkSlotArticles(args, given, context, built, error)) return false;
    // Capturing by reference is enough, because editFinish runs the callback before it returns and
    // the command keeps its own copy.
    return editFinish(args, project, built, error, tr("Отделка"),
                      [&given](model::SurfaceFinish& finish, const model::Room&, const model::Surface&, Error&) {
                          finish = given;
                          return true;
                      });
}

bool clearFinishHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                        Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    std::string key;
    model::Surface face;
    if (!resolveSurface(args, *room, key, face, error)) return false;
    // A face without an entry is refused, so no command is built that would change nothing.
    if (!room->finishes.contains(key))
        return fail(error, keyPath(args, "surface"), trArgs("на грани «%1» нет отделки", face.name));
    built.command = editRoom(room->id, trArgs("Снять отделку: %1", key),
                             [key](model::Room& target) { target.finishes.erase(key); });
    return true;
}

void addSurfaceSetTile(Registry& registry)
{
    std::vector<Param> params{roomParam(), surfaceParam(),
                              Param("sku", ParamType::String, tr("Артикул плитки из каталога (Sku.id)."), true)};
    // The bounds 0 to 7 mean that putTile grows a list to at most eight slots.
    Param slot("slot", ParamType::Integer, tr("Слот схемы (0 — основная плитка; шахматка: 0 и 1)."), false);
    slot.minimum = 0.0;
    slot.maximum = 7.0;
    pushWithDefault(params, std::move(slot), 0);
    registry.add(Tool{"surface.setTile",
                      tr("Положить плитку артикула на грань (заменить плитку). Схема, шов и старт сохраняются; у "
                         "новой грани — прямая раскладка с автостартом. Размер плитки и рекомендованный шов берутся "
                         "из карточки артикула."),
                      std::move(params), setTileHandler});
}

void addSurfaceSetFinish(Registry& registry)
{
    registry.add(Tool{"surface.setFinish",
                      tr("Задать отделку грани целиком (формат SurfaceFinish файла .qor: skuSlots, params{patternId, "
                         "tileL, tileW, joint, angle, origin, minCut}, autoStart, regions, insets, jointFromSku, "
                         "faceSeed)."),
                      {roomParam(), surfaceParam(),
                       Param("finish", ParamType::Object, tr("Отделка грани в формате .qor."), true)},
                      setFinishHandler});
}

void addSurfaceClearFinish(Registry& registry)
{
    registry.add(Tool{"surface.clearFinish", tr("Снять отделку с грани (грань остаётся без плитки)."),
                      {roomParam(), surfaceParam()}, clearFinishHandler});
}

}  // namespace

// Takes a copy of the face's finish, or a default one when the face has none, lets the editor
// change it and stores the finished value in the command. The editor therefore runs once, now, and
// not when the command is applied. If it returns false no command is set, and the error it filled
// in is the answer.
bool editFinish(const Args& args, const model::Project& project, Built& built, Error& error,
                const std::string& labelText, const FinishEditor& editor)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    std::string key;
    model::Surface face;
    if (!resolveSurface(args, *room, key, face, error)) return false;
    const auto found = room->finishes.find(key);
    model::SurfaceFinish finish = found != room->finishes.end() ? found->second : model::SurfaceFinish{};
    // The tile and whole-finish tools choose what the face shows; the layout tools only shape it.
    const bool choosesFinish = labelText.starts_with(tr("Плитка")) || labelText == tr("Отделка");
    if (found == room->finishes.end() && !choosesFinish)
        built.warnings.push_back(
            trArgs("на грани «%1» ещё не было отделки — создана новая (плитка не выбрана)", face.name));
    if (!editor(finish, *room, face, error)) return false;
    // The callback owns copies of the key and the finish, as the locals here are gone by the time
    // it may run. It writes the whole finish and creates the entry if the face had none.
    built.command = editRoom(room->id, trArgs("%1 — «%2», %3", labelText, room->name, face.name),
                             [key, finish](model::Room& target) { target.finishes[key] = finish; });
    // This replaces the result object as a whole, so a caller that wants extra result keys must
    // add them after editFinish returns.
    built.result = {{"roomId", room->id}, {"surface", key}};
    return true;
}

// The fallback is static, so the returned reference stays valid after the call. With a catalogue
// present the reference is to the context's own object and lives only as long as that does.
const model::Catalog& catalogOrEmpty(const Context& context)
{
    static const model::Catalog empty;
    return context.catalog ? *context.catalog : empty;
}

void registerSurfaceTools(Registry& registry)
{
    addSurfaceSetTile(registry);
    addSurfaceSetFinish(registry);
    addSurfaceClearFinish(registry);
    addLayoutSetPattern(registry);
    addLayoutSetJoint(registry);
    addLayoutSetAngle(registry);
    addLayoutSetStart(registry);
}

}  // namespace qor::cmd::api::detail
