#include "cmd/tools/start_from_item_tools.h"

#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/layout_start_helpers.h"
#include "geom/polygon.h"
#include "geom/vec3.h"
#include "layout/visibility.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "room/surface_kinds.h"

namespace qor::cmd::api::detail {
namespace {

using layout::AnchorMode;

/// What every item start reads: the call, the room, the face with its box and wall index (-1 for a
/// face that is no wall), and the start the face has now.
struct FaceItem {
    const Args& args;
    const Context& context;
    const model::Room& room;
    const model::Surface& face;
    geom::Box box;
    int wall = -1;
    model::StartPoint current;
};

/// The room point in the face's coordinates, through the face's 3D frame.
geom::Vec2 projectToFace(const model::Surface& face, geom::Vec3 point)
{
    const geom::Vec3 d = point - face.origin;
    return {geom::dot(d, face.axisU) / geom::dot(face.axisU, face.axisU),
            geom::dot(d, face.axisV) / geom::dot(face.axisV, face.axisV)};
}

/// Whether the face point lies within the box grown by 1 mm on every side.
bool insideFaceBounds(const geom::Box& box, geom::Vec2 point)
{
    return point.x >= box.minX - 1.0 && point.x <= box.maxX + 1.0 && point.y >= box.minY - 1.0 &&
           point.y <= box.maxY + 1.0;
}

AnchorMode axisMode(const Args& args)
{
    return args.getString("axis") == "joint" ? AnchorMode::Joint : AnchorMode::Center;
}

/// Whether the call names nothing or names the item by its id or its name.
bool matchesId(const Args& args, const std::string& id, const std::string& name)
{
    if (!args.has("id")) return true;
    const std::string wanted = args.getString("id");
    return wanted == id || wanted == name;
}

/// The drain point of a zone on the floor: a linear drain's axis middle, else the point drain.
geom::Vec3 drainPoint(const model::ShowerDrain& drain)
{
    const geom::Vec2 at = drain.kind == model::DrainKind::Linear ? (drain.a + drain.b) * 0.5 : drain.at;
    return {at.x, at.y, 0.0};
}

/// The first matching zone whose drain falls on the face: a tile centred on it or a joint through it.
bool drainStart(const FaceItem& item, model::StartPoint& start, std::string& label, Error& error)
{
    for (const model::ShowerZone& zone : item.room.showerZones) {
        if (!matchesId(item.args, zone.id, zone.name)) continue;
        const geom::Vec2 at = projectToFace(item.face, drainPoint(zone.drain));
        if (!insideFaceBounds(item.box, at)) continue;
        const AnchorMode mode = axisMode(item.args);
        start = {at, mode, mode};
        label = mode == AnchorMode::Joint ? tr("Шов по оси трапа") : tr("Плитка по центру трапа");
        return true;
    }
    return fail(error, keyPath(item.args, "item"), tr("на этой грани нет трапа душевой зоны"));
}

/// A whole tile at the lower-left corner of the first matching niche of the wall.
bool nicheStart(const FaceItem& item, model::StartPoint& start, std::string& label, Error& error)
{
    for (const model::Niche& niche : item.room.niches) {
        if (niche.wall != item.wall || !matchesId(item.args, niche.id, niche.name)) continue;
        start = {{niche.x, niche.y}, AnchorMode::Min, AnchorMode::Min};
        label = trArgs("Швы по краям ниши%1", model::quotedName(niche.name, tr("Ниша")));
        return true;
    }
    return fail(error, keyPath(item.args, "item"), tr("на этой стене нет ниши"));
}

/// The first object matching "id" (by id only) that stands at the wall; on another face any object.
const model::Object* findFaceObject(const FaceItem& item)
{
    for (const model::Object& object : item.room.objects) {
        if (item.args.has("id") && object.id != item.args.getString("id")) continue;
        if (item.wall >= 0 && object.wall != item.wall) continue;
        return &object;
    }
    return nullptr;
}

/// The start on an object's axis (horizontally on a wall, both axes elsewhere), or with `rim` a whole
/// row from the top of an object at the wall.
bool itemStart(const FaceItem& item, bool rim, model::StartPoint& start, std::string& label, Error& error)
{
    const model::Object* object = findFaceObject(item);
    const model::Asset* asset =
        object && item.context.catalog ? item.context.catalog->findAsset(object->asset) : nullptr;
    if (!asset)
        return fail(error, keyPath(item.args, item.args.has("id") ? "id" : "item"),
                    item.wall >= 0 ? tr("у этой стены нет изделия из каталога") : tr("изделие не найдено в каталоге"));
    const double height = model::objectSize(*object, *asset)[2];
    const geom::Vec3 point{object->pos[0], object->pos[1], rim ? object->pos[2] + height : 0.0};
    const geom::Vec2 at = projectToFace(item.face, point);
    if (rim) {
        if (item.wall < 0) return fail(error, keyPath(item.args, "item"), tr("борт изделия — только для стены"));
        start = {{item.current.at.x, at.y}, item.current.x, AnchorMode::Min};
        label = trArgs("Целый ряд от борта «%1»", asset->name);
        return true;
    }
    if (!insideFaceBounds(item.box, item.wall >= 0 ? geom::Vec2{at.x, item.box.minY} : at))
        return fail(error, keyPath(item.args, "id"), tr("ось изделия вне грани"));
    const AnchorMode mode = axisMode(item.args);
    start = item.wall >= 0 ? model::StartPoint{{at.x, item.current.at.y}, mode, item.current.y}
                           : model::StartPoint{at, mode, mode};
    label = trArgs("%1 по оси «%2»", mode == AnchorMode::Joint ? tr("Шов") : tr("Плитка"), asset->name);
    return true;
}

bool startFromItemHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                          Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    std::string key;
    model::Surface face;
    if (!room || !resolveFace(args, *room, "surface", key, face, error)) return false;
    const auto found = room->finishes.find(key);
    if (found == room->finishes.end() || found->second.skuSlots.empty())
        return fail(error, keyPath(args, "surface"), trArgs("на грани «%1» нет плитки", face.name));

    FaceItem item{args, context, *room, face, geom::bounds(face.outline), layout::wallIndexOfKey(key), {}};
    item.current = found->second.start.value_or(
        model::StartPoint{{item.box.minX, item.box.minY}, AnchorMode::Min, AnchorMode::Min});
    model::StartPoint start;
    std::string label;
    const std::string kind = args.getString("item");
    bool ok = false;
    if (kind == "drain")
        ok = drainStart(item, start, label, error);
    else if (kind == "niche")
        ok = item.wall >= 0 ? nicheStart(item, start, label, error)
                            : fail(error, keyPath(args, "item"), tr("ниша — только для стены"));
    else
        ok = itemStart(item, kind == "rim", start, label, error);
    return ok && pinStart(*room, key, found->second, start, label + " — " + face.name, built);
}

void addLayoutStartFromItem(Registry& registry)
{
    std::vector<Param> params = faceParams();
    params.push_back(enumParam("item", {"drain", "object", "rim", "niche"}, tr("От чего начать."), true));
    params.emplace_back("id", ParamType::String,
                        tr("Id изделия, ниши или зоны (не задан — первое подходящее на грани)."), false);
    pushWithDefault(params, enumParam("axis", {"center", "joint"}, tr("По оси — центр плитки или шов."), false),
                    "center");
    registry.add(Tool{
        "layout.startFromItem",
        tr("Старт раскладки от предмета на грани: drain — по оси трапа душевой зоны (пол, зона); object — по оси "
           "изделия (унитаз, раковина, ванна; стена — по горизонтали, пол — по обеим осям); rim — целый ряд от "
           "борта (верха) изделия у стены вверх; niche — целая плитка от нижнего левого угла ниши, швы по её "
           "краям. axis = center — плитка по центру оси, joint — шов по оси."),
        std::move(params), startFromItemHandler});
}

}  // namespace

void registerStartFromItemTools(Registry& registry) { addLayoutStartFromItem(registry); }

}  // namespace qor::cmd::api::detail
