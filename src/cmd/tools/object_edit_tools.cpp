/*
 * Turns a call that names a placed object into one room edit that mirrors, resizes or replaces it.
 * Each handler resolves the room, the object and its catalogue card into an ObjectTarget, works
 * out the final values, and captures the object's id and those values in a lambda. commitRoomEdit
 * runs that lambda on a copy of the room to warn of new conflicts, then stores the same lambda in
 * the command, so the check and the applied edit cannot drift apart. A step that fails writes the
 * error and returns false before a command is built.
 */
#include "cmd/tools/object_edit_tools.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/object_transform_tools.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/mount/placing.h"
#include "room/object_geometry.h"

namespace qor::cmd::api::detail {
namespace {

// A size this near the card's is stored as 0, so the object follows the card, mm.
constexpr double kCardSizeTolerance = 0.05;
// An object this near its card's mounting height stands at the card's default, mm.
constexpr double kMountTolerance = 0.5;

// Runs `change` on every object of the room that has the id.
template <typename Change>
void forEachWithId(model::Room& room, const std::string& id, const Change& change)
{
    // An id that is not in the room makes the edit do nothing, and an id held by two objects
    // changes both.
    for (model::Object& o : room.objects)
        if (o.id == id) change(o);
}

bool mirrorHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                   Error& error)
{
    ObjectTarget target;
    // Mirroring reads nothing from the card, so it works without a catalogue too.
    if (!resolveObjectAndAsset(args, project, context, target, error, false)) return false;
    // The toggle is settled here, not inside the edit: the lambda stores a fixed value, so running
    // it on the copy and again on the room gives the same state instead of flipping twice.
    const bool mirrored = args.has("mirrored") ? args.getBool("mirrored") : !target.object->mirrored;
    auto edit = [id = target.object->id, mirrored](model::Room& room) {
        forEachWithId(room, id, [&](model::Object& o) { o.mirrored = mirrored; });
    };
    return commitRoomEdit(*target.room, mirrored ? tr("Отразить изделие") : tr("Изделие как в каталоге"),
                          std::move(edit), context, built);
}

// The size a resize asks for, before sizes equal to the card's are cleared; false on no size given.
bool requestedSize(const Args& args, const model::Object& object, const model::Asset& asset,
                   std::array<double, 3>& size, Error& error)
{
    // A dimension the call leaves out keeps this starting value.
    size = model::objectSize(object, asset);
    // Reset wins over sizes given in the same call; resizeHandler then finds no difference from
    // the card and stores three zeros.
    if (args.getBool("reset")) {
        size = asset.size;
        return true;
    }
    const char* keys[] = {"width", "depth", "height"};
    if (!args.has("width") && !args.has("depth") && !args.has("height"))
        return fail(error, keyPath(args, "width"), tr("задайте ширину, глубину или высоту"));
    if (args.getBool("proportional")) {
        // The first size given sets the factor; the others are not read.
        for (std::size_t i = 0; i < 3; ++i) {
            if (!args.has(keys[i])) continue;
            // With a size of 600 × 400 × 800, width 900 and depth 500 give a factor of 900 / 600 =
            // 1.5 and a result of 900 × 600 × 1200; the depth of 500 is ignored. A current size of
            // zero cannot be divided by, so the factor stays 1.
            const double factor = size[i] > 0.0 ? args.getNumber(keys[i]) / size[i] : 1.0;
            for (double& v : size) v *= factor;
            break;
        }
        return true;
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (args.has(keys[i])) size[i] = args.getNumber(keys[i]);
    return true;
}

bool resizeHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                   Error& error)
{
    ObjectTarget target;
    // The card is required here, because its sizes are dereferenced below.
    if (!resolveObjectAndAsset(args, project, context, target, error, true)) return false;
    std::array<double, 3> size{};
    if (!requestedSize(args, *target.object, *target.asset, size, error)) return false;
    // Each axis is decided alone: against a card of 600 × 400 × 800, a request for 600.03 × 450 ×
    // 800 is stored as 0, 450, 0, so only the depth stops following the card.
    for (std::size_t i = 0; i < 3; ++i)
        if (std::abs(size[i] - target.asset->size[i]) <= kCardSizeTolerance) size[i] = 0.0;
    auto edit = [id = target.object->id, size](model::Room& room) {
        forEachWithId(room, id, [&](model::Object& o) { o.size = size; });
    };
    const std::string label = args.getBool("reset") ? tr("Габарит изделия из каталога") : tr("Габарит изделия");
    return commitRoomEdit(*target.room, label, std::move(edit), context, built);
}

bool replaceHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                    Error& error)
{
    ObjectTarget target;
    // The old card may be missing from the catalogue, so target.asset can be null from here on;
    // only the new article has to be found.
    if (!resolveObjectAndAsset(args, project, context, target, error, false)) return false;
    const std::string assetId = args.getString("asset");
    const model::Asset* asset = context.catalog ? context.catalog->findAsset(assetId) : nullptr;
    if (!asset) return fail(error, keyPath(args, "asset"), trArgs("изделие «%1» не найдено в каталоге", assetId));
    const model::Object& object = *target.object;
    if (assetId == object.asset) return fail(error, keyPath(args, "asset"), tr("это изделие уже стоит"));
    // A height at the old card's default moves to the new card's; the user's own height stays.
    double z = object.pos[2];
    // With an old default of 850 and a new one of 900, an object at 850.3 moves to 900, while one
    // at 870 stays at 870. Without the old card a height set by the user cannot be told from the
    // default, so the new default is taken.
    if (!target.asset || std::abs(z - target.asset->mountHeight) <= kMountTolerance) z = asset->mountHeight;
    // The lights fitted on it keep their place to its top (a mirror light over its mirror): the
    // room command carries them with the catalogue's heights.
    auto edit = [id = object.id, assetId, z](model::Room& room) {
        forEachWithId(room, id, [&](model::Object& o) {
            // Starting from a fresh object drops the old article's size and finish, as fields not
            // copied below take their defaults. A new field of Object that should survive a
            // replacement has to be added to this list.
            model::Object fresh;
            fresh.id = o.id;
            fresh.asset = assetId;
            fresh.pos = {o.pos[0], o.pos[1], z};
            fresh.rot = o.rot;
            fresh.group = o.group;
            fresh.wall = o.wall;
            fresh.noTileUnder = o.noTileUnder;
            fresh.mirrored = o.mirrored;
            // Runs once position, rotation and wall are set, while the room still holds the old
            // object under this id.
            model::decideMount(room, &fresh);
            // Assigning in place keeps the object's position in the list as well as its id.
            o = std::move(fresh);
        });
    };
    return commitRoomEdit(*target.room, trArgs("Заменить на «%1»", asset->name), std::move(edit), context, built);
}

// The object the call names, as it stands before the call.
std::optional<model::Object> objectBefore(const Args& args, const model::Project& project, const Context& context)
{
    ObjectTarget target;
    // A failed lookup only means there is no earlier state to show, so its message is dropped.
    Error ignored;
    if (!resolveObjectAndAsset(args, project, context, target, ignored, false)) return std::nullopt;
    return *target.object;
}

void addObjectMirror(Registry& registry)
{
    std::vector<Param> params{toolRoomParam(), objectParam(),
                              Param("mirrored", ParamType::Bool, tr("Отражено (true) или как в каталоге (false)."),
                                    false)};
    showMember(params, "mirrored", ThingBefore<model::Object>(objectBefore), &model::Object::mirrored);
    // back() has to be "mirrored", so that parameter must stay last in the list. The flag matches
    // mirrorHandler, which inverts the current state when the argument is absent.
    params.back().flipsWhenLeftOut = true;
    registry.add(Tool{"object.mirror",
                      tr("Отразить изделие слева направо (левое крыло ↔ правое, точки подключения и зазоры "
                         "меняются местами). Без mirrored — переключить."),
                      std::move(params), mirrorHandler});
}

void addObjectResize(Registry& registry)
{
    std::vector<Param> params{toolRoomParam(), objectParam()};
    // None of the three sizes is required by itself; requestedSize refuses a call that gives
    // neither a size nor reset.
    pushRanged(params, Param("width", ParamType::Length, tr("Ширина."), false), 1.0, 20000.0, false);
    pushRanged(params, Param("depth", ParamType::Length, tr("Глубина."), false), 1.0, 20000.0, false);
    pushRanged(params, Param("height", ParamType::Length, tr("Высота."), false), 1.0, 20000.0, false);
    pushWithDefault(params, Param("proportional", ParamType::Bool, tr("Сохранить пропорции."), false), false);
    pushWithDefault(params, Param("reset", ParamType::Bool, tr("Вернуть габарит карточки."), false), false);
    registry.add(Tool{"object.resize",
                      tr("Свой габарит изделия (ширина, глубина, высота, мм): модель в 3D и след на плане "
                         "масштабируются одинаково от середины задней кромки. proportional — остальные размеры "
                         "меняются в той же пропорции. reset — вернуть габарит карточки."),
                      std::move(params), resizeHandler});
}

void addObjectReplace(Registry& registry)
{
    registry.add(Tool{"object.replace",
                      tr("Заменить артикул: на месте изделия встаёт другое из каталога — то же место, поворот, "
                         "стена и отражение; габарит и отделка — из новой карточки. Высота установки по "
                         "умолчанию переходит на новую."),
                      {toolRoomParam(), objectParam(),
                       Param("asset", ParamType::String, tr("Новое изделие каталога (Asset.id)."), true)},
                      replaceHandler});
}

}  // namespace

Param objectParam()
{
    return Param("object", ParamType::String, tr("Изделие: id или артикул изделия, если он в помещении один."),
                 true);
}

// Returns null with the error written. The match count picks the message: two or more objects of
// the same article ask the user for an id, otherwise the object is reported as not found.
const model::Object* findObjectByIdOrAsset(const Args& args, const model::Room& room, Error& error)
{
    const std::string key = args.getString("object");
    int assetMatches = 0;
    if (const model::Object* object = findObjectByKey(room, key, assetMatches)) return object;
    fail(error, keyPath(args, "object"),
         assetMatches >= 2 ? trArgs("изделий «%1» в помещении несколько — укажите id", key)
                           : trArgs("изделие «%1» не найдено в «%2»", key, room.name));
    return nullptr;
}

// Fills the target in the order room, object, card, so after a failure it may be partly filled. On
// success room and object are set, but the card may be null unless needAsset is true.
bool resolveObjectAndAsset(const Args& args, const model::Project& project, const Context& context,
                           ObjectTarget& target, Error& error, bool needAsset)
{
    target.room = resolveRoom(args, project, error);
    if (!target.room) return false;
    target.object = findObjectByIdOrAsset(args, *target.room, error);
    if (!target.object) return false;
    target.asset = context.catalog ? context.catalog->findAsset(target.object->asset) : nullptr;
    if (!needAsset || target.asset) return true;
    return fail(error, keyPath(args, "object"),
                context.catalog ? trArgs("изделия «%1» нет в каталоге — габарит неизвестен", target.object->asset)
                                : tr("нужен каталог с габаритами изделия"));
}

bool commitRoomEdit(const model::Room& room, std::string label, std::function<void(model::Room&)> edit,
                    const Context& context, Built& built)
{
    // The corner of its wall a moved object stands in is decided where the tool put it.
    edit = [edit = std::move(edit), catalog = context.catalog](model::Room& target) {
        // The edit goes first, since the corners are decided from the positions it leaves.
        edit(target);
        model::decideWallCorners(target, catalog);
    };
    // The trial runs on a copy, so the project's room stays unchanged until the command is
    // applied.
    model::Room after = room;
    edit(after);
    // Conflicts are reported as warnings and do not stop the edit; the function returns true in
    // every case, so handlers can return its result directly.
    warnNewConflicts(room, after, context, built);
    // The edit is moved away only here, after its trial run.
    built.command = editRoom(room.id, std::move(label), std::move(edit), context.catalog);
    return true;
}

void registerObjectEditTools(Registry& registry)
{
    addObjectTransform(registry);
    addObjectMirror(registry);
    addObjectResize(registry);
    addObjectReplace(registry);
    addObjectToWall(registry);
}

}  // namespace qor::cmd::api::detail
