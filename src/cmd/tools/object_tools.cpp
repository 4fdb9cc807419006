/*
 * Places, moves and deletes catalogue products in a room; each handler checks its arguments and
 * builds an edit, while the project it reads stays const. Placing fills a fresh object in steps:
 * position first (wall, point or bath), then size, laundry niche, height, group and id, with later
 * steps overriding earlier ones. Moving works out the new placement on a copy and captures it by
 * value in the edit it commits. Both use the laundry settling shared with the transform tools.
 * Without a catalogue the steps that need product data are skipped or refused.
 */
#include "cmd/tools/object_tools.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/object_edit_tools.h"
#include "cmd/tools/object_transform_tools.h"
#include "cmd/tools/tool_detail.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/bath_accessories.h"
#include "room/object_geometry.h"
#include "room/object_group.h"

namespace qor::cmd::api::detail::builtin_tools {
namespace {

// Kept as raw text and passed through tr() where a parameter is built, so moving and removing
// describe their object alike.
constexpr const char* kObjectText = "Изделие: id или артикул изделия, если он в помещении один.";

// The light record is tested before its mount is read, so a product without one simply counts as
// no track light.
bool isTrackLight(const model::Asset& asset) { return asset.light && asset.light->mount == "track"; }

/// The product with its back to wall "wall": at "along" (the middle by default), "gap" off the wall,
/// or exactly at x, y when both are given. Needs the catalogue for the product's size.
bool placeAgainstWall(const Args& args, const model::Room& room, const Context& context,
                      const model::Asset* asset, model::Object& object, Error& error)
{
    int wall = 0;
    if (!resolveWallIndex(args, room, "wall", wall, error)) return false;
    // The asset is dereferenced below for the product's size, so a missing one has to stop the
    // call here.
    if (!context.catalog || !asset)
        return fail(error, keyPath(args, "asset"), tr("для установки к стене нужен каталог с габаритами изделия"));
    const double length = room.runLength(wall);
    // On a 3000 mm wall a call without "along" puts the axis at 1500. An axis at exactly 3000 is
    // accepted and 3200 is refused; this compares the axis, not the product's edges. The lower
    // bound of 0 comes from the parameter's range.
    const double along = args.has("along") ? args.getNumber("along") : length * 0.5;
    if (along > length)
        return fail(error, keyPath(args, "along"),
                    trArgs("ось изделия за концом стены: %1 > %2 мм", formatNumber(along), formatNumber(length)));
    // Assigns the whole object, so anything set on it earlier would be lost; the handler fills in
    // the asset id, width and the rest afterwards.
    object = model::objectOnWall(room, wall, along, *asset, args.getNumber("gap"));
    // x and y only together pin the product; the wall binding stays either way.
    if (args.has("x") && args.has("y")) {
        // Just the plan position is replaced; the height from objectOnWall stays. The rotation is
        // read only in this branch, so with a wall alone the product keeps the angle the wall gave
        // it.
        object.pos[0] = args.getNumber("x");
        object.pos[1] = args.getNumber("y");
        if (args.has("rotation")) object.rot = args.getNumber("rotation");
    }
    return true;
}

/// The product at the floor point (x, y); a track light must find a track of its maker to hang on.
bool placeAtPoint(const Args& args, const model::Room& room, const Context& context, const model::Asset* asset,
                  const std::string& assetId, model::Object& object, Error& error)
{
    for (const char* key : {"x", "y"})
        if (!args.has(key)) return fail(error, keyPath(args, key), tr("задайте wall (к стене) или обе координаты x и y"));
    object.pos = {args.getNumber("x"), args.getNumber("y"), 0.0};
    object.rot = args.has("rotation") ? args.getNumber("rotation") : 0.0;
    if (!asset) return true;  // unchecked: on the floor
    object.pos[2] = model::assetDefaultElevation(*asset, room);
    if (!isTrackLight(*asset)) return true;
    // seatOnTrack is given the object but no asset, so the id must be on the object before the
    // call; the handler's own assignment comes after this function returns. The catalogue can be
    // dereferenced because a non-null asset was found in it.
    object.asset = assetId;
    if (!model::seatOnTrack(object, room, *context.catalog))
        return fail(error, keyPath(args, "asset"),
                    trArgs("трековый светильник ставится на шинопровод: сначала поставьте шинопровод %1",
                           asset->manufacturer));
    return true;
}

/// A bath screen on the rim or a curtain rod over the bath nearest to (x, y) that stands at a wall.
bool placeOnBath(const Args& args, const model::Room& room, const Context& context, const model::Asset* asset,
                 model::Object& object, Error& error)
{
    const std::string path = keyPath(args, "bath");
    // Even with "wall" given, x and y are needed here, since the bath is searched for from that
    // point.
    if (!asset || !context.catalog || !args.has("x") || !args.has("y"))
        return fail(error, path, tr("на ванну ставится по точке x, y и с каталогом"));
    const model::BathSnapOptions options{600.0, 150.0, 25.0, 60.0, 0.08};
    const geom::Vec2 point{args.getNumber("x"), args.getNumber("y")};
    const std::optional<model::AccessoryPlacement> placed =
        model::snapToBath(room, *context.catalog, *asset, point, options);
    if (!placed) return fail(error, path, tr("рядом нет ванны у стены или изделие — не шторка для ванны"));
    // Replaces the object built by the wall or point placement as a whole, which is why width,
    // mirroring, group and id are applied after this step.
    object = placed->object;
    return true;
}

bool placeHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                  Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string assetId = args.getString("asset");
    const model::Asset* asset = context.catalog ? context.catalog->findAsset(assetId) : nullptr;
    // With a catalogue an unknown id ends the call. Without one the asset stays null and only a
    // placement by point can succeed, because the wall and bath branches both refuse a null asset.
    if (context.catalog && !asset)
        return fail(error, keyPath(args, "asset"), trArgs("изделие «%1» не найдено в каталоге", assetId));

    model::Object object;
    if (args.has("wall") ? !placeAgainstWall(args, *room, context, asset, object, error)
                         : !placeAtPoint(args, *room, context, asset, assetId, object, error))
        return false;
    object.asset = assetId;
    if (args.has("bath") && args.getBool("bath") && !placeOnBath(args, *room, context, asset, object, error))
        return false;
    // Set before the laundry settling, which fits a copy of this object, size included.
    if (args.has("width")) object.size[0] = args.getNumber("width");
    if (args.has("mirrored")) object.mirrored = args.getBool("mirrored");
    // A washer or dryer dropped near laundry furniture goes into its niche, unless a height was given.
    if (asset && !args.has("z"))
        settleLaundryAppliance(object, *room, *context.catalog, object.pos[0], object.pos[1], object.rot,
                               object.pos[2]);
    // The last of the height steps, so a given z wins over a wall, track, bath or default height:
    // with z = 900 the product ends at 900 wherever it was seated.
    if (args.has("z")) object.pos[2] = args.getNumber("z");
    object.group = args.has("group") ? args.getString("group") : std::string();
    // An empty id would be replaced when the command runs, and the result would name no object.
    const std::string givenId = args.has("id") ? args.getString("id") : std::string();
    object.id = givenId.empty() ? model::newId() : givenId;
    // A second object with the same id would be changed along with the first by edits that match
    // on id, such as the one in moveHandler. The check covers this room only.
    for (const model::Object& o : room->objects)
        if (o.id == object.id) return fail(error, keyPath(args, "id"), trArgs("id «%1» уже занят", object.id));
    if (!context.catalog) built.warnings.push_back(trArgs("каталог не передан — изделие «%1» не проверено", assetId));

    buildAddObject(*room, object, context, built);
    return true;
}

bool moveHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                 Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Object* object = resolveObject(args, *room, error);
    if (!object) return false;

    // Arguments left out keep the present values, because the target starts as a copy: from (1000,
    // 500), x = 1200 alone gives (1200, 500).
    model::Object target = *object;
    if (args.has("x")) target.pos[0] = args.getNumber("x");
    if (args.has("y")) target.pos[1] = args.getNumber("y");
    if (args.has("rotation")) target.rot = args.getNumber("rotation");
    // Stays false unless a seating step decides a height; the edit then writes no height of its
    // own.
    bool setHeight = false;
    std::vector<std::string> carried;
    if (context.catalog) {
        // A track light hangs at its track's height wherever it is moved along it.
        model::Object seated = target;
        // Seating is tried on a copy because just its height is wanted: x, y and the angle stay as
        // asked even if seating shifts them.
        if (model::seatOnTrack(seated, *room, *context.catalog)) {
            target.pos[2] = seated.pos[2];
            setHeight = true;
        } else {
            // May rewrite all four target values, not the height alone. For a product that is no
            // laundry appliance it returns false and leaves them as they were.
            setHeight = settleLaundryAppliance(target, *room, *context.catalog, target.pos[0], target.pos[1],
                                               target.rot, target.pos[2]);
        }
        // Looked up from the object at its old place, where its followers and the appliances
        // resting on it still are.
        carried = carriedObjectIds(*room, *context.catalog, *object);
    }

    // Captures copies instead of pointers into the project, so the edit does not depend on those
    // objects still existing when it runs.
    auto edit = [id = object->id, before = *object, target, setHeight, carried](model::Room& r) {
        model::moveObjectGroup(r, id, target.pos[0], target.pos[1], target.rot, false);
        if (setHeight)
            for (model::Object& o : r.objects) {
                // The decided height goes to the named product alone, not to its group. The mount
                // is decided after the height is written, so that it sees the new one.
                if (o.id != id) continue;
                o.pos[2] = target.pos[2];
                model::decideMount(r, &o);
            }
        r.carryGroup(before, carried);
    };
    return commitRoomEdit(*room, tr("Переместить изделие"), std::move(edit), context, built);
}

// The object is resolved first and its own id goes to the command, so a call that gives an article
// number still deletes by object id. No group members or carried objects are collected here.
bool removeHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Object* object = resolveObject(args, *room, error);
    if (!object) return false;
    built.command = removeObject(room->id, object->id);
    return true;
}

}  // namespace

void addObjectPlace(Registry& registry)
{
    std::vector<Param> params{roomParam(), Param("asset", ParamType::String, tr("Изделие каталога (Asset.id)."), true),
                              Param("wall", ParamType::Wall, tr("Стена, к которой ставится изделие."), false)};
    // There is no upper bound because it depends on the wall; placeAgainstWall compares the value
    // with the wall's run length.
    pushRanged(params,
               Param("along", ParamType::Length,
                     tr("Ось изделия от левого угла стены; по умолчанию — середина стены."), false),
               0.0, std::nullopt, false);
    // The limits are set before the parameter is moved into the list. Its default lets
    // placeAgainstWall read the gap without testing for it.
    Param gap("gap", ParamType::Length, tr("Отступ от черновой стены (плитка с клеем)."), false);
    gap.minimum = 0.0;
    gap.maximum = 500.0;
    pushWithDefault(params, std::move(gap), 12.0);
    params.emplace_back("x", ParamType::Length, tr("Точка вставки на полу, x (с wall — точно здесь, у этой стены)."),
                        false);
    params.emplace_back("y", ParamType::Length, tr("Точка вставки на полу, y."), false);
    // Optional with no default, because the handler treats a missing z differently from a given
    // one: a laundry appliance settles only without it.
    pushRanged(params,
               Param("z", ParamType::Length, tr("Подъём над полом; по умолчанию — высота установки из карточки."),
                     false),
               0.0, 3000.0, false);
    pushRanged(params, Param("rotation", ParamType::Angle, tr("Поворот изделия (без wall или с x, y)."), false),
               -360.0, 360.0, false);
    params.emplace_back("group", ParamType::String,
                        tr("Группа изделий, которые двигаются вместе (раковина + тумба)."), false);
    params.emplace_back("bath", ParamType::Bool,
                        tr("Шторку — на ванну рядом с точкой (x, y): стеклянную на борт, тканевую штангой над "
                           "передним бортом."),
                        false);
    pushRanged(params,
               Param("width", ParamType::Length, tr("Свой габарит по ширине (телескопическая штанга), мм."), false),
               1.0, 10000.0, false);
    params.emplace_back("mirrored", ParamType::Bool, tr("Отразить слева направо."), false);
    params.emplace_back("id", ParamType::String, tr("Id нового изделия (по умолчанию создаётся)."), false);
    registry.add(Tool{"object.place",
                      tr("Поставить изделие каталога (сантехника, мебель). С wall — спиной к стене, along — "
                         "положение оси изделия по стене от левого угла; без wall — в точку (x, y) пола "
                         "помещения. Возвращает objectId; зазоры по карточке изделия проверяются — нарушения "
                         "приходят предупреждениями."),
                      std::move(params), placeHandler});
}

void addObjectMove(Registry& registry)
{
    std::vector<Param> params{roomParam(), Param("object", ParamType::String, tr(kObjectText), true),
                              Param("x", ParamType::Length, tr("Новая точка вставки, x."), false),
                              Param("y", ParamType::Length, tr("Новая точка вставки, y."), false)};
    pushRanged(params, Param("rotation", ParamType::Angle, tr("Новый поворот."), false), -360.0, 360.0, false);
    registry.add(Tool{"object.move",
                      tr("Переместить или повернуть изделие (вместе с его группой). Незаданные координаты не "
                         "меняются."),
                      std::move(params), moveHandler});
}

void addObjectRemove(Registry& registry)
{
    registry.add(Tool{"object.remove", tr("Удалить изделие из помещения."),
                      {roomParam(), Param("object", ParamType::String, tr(kObjectText), true)}, removeHandler});
}

void registerObjectTools(Registry& registry)
{
    addObjectPlace(registry);
    addObjectMove(registry);
    addObjectRemove(registry);
    addBlockInsert(registry);
}

}  // namespace qor::cmd::api::detail::builtin_tools
