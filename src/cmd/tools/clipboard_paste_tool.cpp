#include "cmd/tools/clipboard_paste_tool.h"

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/editor_tools.h"
#include "model/room.h"
#include "room/mount/placing.h"
#include "surface/room_layout.h"

namespace qor::cmd::api::detail {
namespace {

using nlohmann::json;

// How far a pasted wall item may stand past either end of its wall and still fit, mm.
constexpr double kFitTolerance = 0.5;

/// One paste: the room it goes into, the copied records, the offset and the new ids in record order.
struct PasteJob {
    const model::Room& room;
    const json& items;
    double dx = 0.0;
    double dy = 0.0;
    json& ids;
    const model::Catalog* catalog = nullptr;  ///< the products' outlines, for the corner each stands in
};

/// A room edit appending the pasted entities to the list the member points at.
template <typename T>
std::unique_ptr<Command> appendTo(const model::Room& room, std::string label, std::vector<T> model::Room::*list,
                                  std::vector<T> pasted)
{
    return editRoom(room.id, std::move(label), [list, pasted = std::move(pasted)](model::Room& r) {
        (r.*list).insert((r.*list).end(), pasted.begin(), pasted.end());
    });
}

/// Objects keep sharing a group, under a new group id per old one, so none joins a group in the room.
void pasteObjects(const PasteJob& job, Built& built)
{
    std::vector<model::Object> pasted;
    std::map<std::string, std::string> groups;
    for (const json& record : job.items) {
        auto object = record.get<model::Object>();
        object.id = model::newId();
        object.pos[0] += job.dx;
        object.pos[1] += job.dy;
        if (!object.group.empty()) {
            const auto [entry, fresh] = groups.try_emplace(object.group);
            if (fresh) entry->second = model::newId();
            object.group = entry->second;
        }
        // Where it lands decides what it stands on, as for a product placed there.
        model::decideMount(job.room, &object, {}, job.catalog);
        job.ids.push_back(object.id);
        pasted.push_back(std::move(object));
    }
    std::string label = pasted.size() >= 2 ? tr("Вставить изделия") : tr("Вставить изделие");
    built.command = appendTo(job.room, std::move(label), &model::Room::objects, std::move(pasted));
}

void pasteSolids(const PasteJob& job, Built& built)
{
    std::vector<model::Solid> pasted;
    for (const json& record : job.items) {
        auto solid = record.get<model::Solid>();
        solid.id = model::newId();
        solid.footprint = offsetPoints(solid.footprint, job.dx, job.dy);
        job.ids.push_back(solid.id);
        pasted.push_back(std::move(solid));
    }
    // A pasted block stands on what it lands on, a block pasted with it too.
    model::Room with = job.room;
    with.solids.insert(with.solids.end(), pasted.begin(), pasted.end());
    for (model::Solid& solid : pasted) model::decideMount(with, &solid);
    built.command = appendTo(job.room, tr("Вставить короб"), &model::Room::solids, std::move(pasted));
}

void pasteLights(const PasteJob& job, Built& built)
{
    std::vector<model::Light> pasted;
    for (const json& record : job.items) {
        auto light = record.get<model::Light>();
        light.id = model::newId();
        light.x += job.dx;
        light.y += job.dy;
        light.path = offsetPoints(light.path, job.dx, job.dy);
        // A copy is fitted on no object, even one at its point: only the light tool's click puts a
        // light on an object.
        model::decideMount(job.room, &light);
        job.ids.push_back(light.id);
        pasted.push_back(std::move(light));
    }
    built.command = appendTo(job.room, tr("Вставить светильник"), &model::Room::lights, std::move(pasted));
}

/// Wall items go onto the wall the call names, else their own; the first that leaves its wall ends
/// the paste.
bool pasteWallItems(const Args& args, const PasteJob& job, Built& built, Error& error)
{
    std::vector<model::WallItem> pasted;
    for (const json& record : job.items) {
        auto item = record.get<model::WallItem>();
        item.id = model::newId();
        if (args.has("wall")) item.wall = args.getInt("wall");
        item.rect[0] += job.dx;
        item.rect[1] += job.dy;
        const double length = model::wallLength(job.room, item.wall);
        if (length <= 0.0 || item.rect[0] < -kFitTolerance || item.rect[0] + item.rect[2] > length + kFitTolerance)
            return fail(error, keyPath(args, "dx"),
                        trArgs("«%1» не помещается на стене %2", item.name, item.wall + 1LL));
        job.ids.push_back(item.id);
        pasted.push_back(std::move(item));
    }
    built.command = appendTo(job.room, tr("Вставить на стену"), &model::Room::wallItems, std::move(pasted));
    return true;
}

void pasteRegion(const json& record, const PasteJob& job, model::SurfaceFinish& finish)
{
    auto region = record.get<model::Region>();
    region.id = model::newId();
    region.polygon = offsetPoints(region.polygon, job.dx, job.dy);
    region.params.origin.x += job.dx;
    region.params.origin.y += job.dy;
    // The first region on a face without tiles gives the face its tile size.
    if (finish.skuSlots.empty() && finish.regions.empty()) {
        finish.params.tileL = region.params.tileL;
        finish.params.tileW = region.params.tileW;
    }
    job.ids.push_back(region.id);
    finish.regions.push_back(std::move(region));
}

void pasteInset(const json& record, const PasteJob& job, model::SurfaceFinish& finish)
{
    auto inset = record.get<model::Inset>();
    // The holes of wall items come back by themselves wherever the items are.
    if (inset.id.starts_with("hole:")) return;
    inset.id = model::newId();
    inset.polygon = offsetPoints(inset.polygon, job.dx, job.dy);
    job.ids.push_back(inset.id);
    finish.insets.push_back(std::move(inset));
}

/// Regions or insets into the finish of the face "surface" names, or the finish it would get.
bool pasteOnSurface(const Args& args, const PasteJob& job, bool regions, Built& built, Error& error)
{
    if (!args.has("surface")) return fail(error, keyPath(args, "surface"), tr("укажите грань, куда вставить"));
    std::string key;
    model::Surface face;
    if (!resolveFace(args, job.room, "surface", key, face, error)) return false;
    model::SurfaceFinish finish = finishOf(job.room, key, nullptr);
    for (const json& record : job.items) {
        if (regions)
            pasteRegion(record, job, finish);
        else
            pasteInset(record, job, finish);
    }
    std::string label = regions ? trArgs("Вставить область — %1", face.name) : trArgs("Вставить декор — %1", face.name);
    built.command = editor_tools::replaceFinish(job.room, std::move(label), std::move(key), std::move(finish));
    return true;
}

bool paste(const Args& args, const PasteJob& job, Built& built, Error& error)
{
    const std::string kind = args.getString("kind");
    if (kind == "object") pasteObjects(job, built);
    else if (kind == "solid") pasteSolids(job, built);
    else if (kind == "light") pasteLights(job, built);
    else if (kind == "wallItem") return pasteWallItems(args, job, built, error);
    else return pasteOnSurface(args, job, kind == "region", built, error);
    return true;
}

bool pasteHandler(const Args& args, const model::Project& project, const Context& context, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const json& data = args.params->at("data");
    const auto items = data.find("items");
    if (items == data.end() || !items->is_array() || items->empty())
        return fail(error, keyPath(args, "data"), tr("буфер пуст"));
    json ids = json::array();
    const PasteJob job{*room, *items, args.has("dx") ? args.getNumber("dx") : 0.0,
                       args.has("dy") ? args.getNumber("dy") : 0.0, ids, context.catalog};
    // A record of the wrong shape makes its reader throw; the whole paste is refused.
    try {
        if (!paste(args, job, built, error)) return false;
    } catch (const std::exception& e) {
        built.command.reset();
        return fail(error, keyPath(args, "data"), trArgs("в буфере не то: %1", std::string(e.what())));
    }
    built.result["ids"] = std::move(ids);
    return true;
}

}  // namespace

geom::Polygon offsetPoints(const geom::Polygon& points, double dx, double dy)
{
    geom::Polygon moved = points;
    for (geom::Vec2& point : moved) {
        point.x += dx;
        point.y += dy;
    }
    return moved;
}

void addClipboardPaste(Registry& registry)
{
    std::vector<Param> params{
        toolRoomParam(),
        enumParam("kind", {"object", "solid", "region", "light", "wallItem", "inset"}, tr("Что вставляем."), true),
        Param("data", ParamType::Object, tr("{\"items\": [...]} — скопированные сущности (формат файла .qor)."), true)};
    pushWithDefault(params, Param("dx", ParamType::Length, tr("Сдвиг по x."), false), 0.0);
    pushWithDefault(params, Param("dy", ParamType::Length, tr("Сдвиг по y."), false), 0.0);
    params.emplace_back("surface", ParamType::String, tr("Грань для областей и врезок."), false);
    params.emplace_back("wall", ParamType::Wall, tr("Стена для изделий стены."), false);
    registry.add(Tool{"clipboard.paste",
                      tr("Вставить скопированное: data = {\"items\": [...]} — JSON изделий (object), коробов "
                         "(solid), областей (region, нужна surface), светильников (light), изделий стены "
                         "(wallItem, стена — wall), врезок (inset). Сдвиг (dx, dy): план — мм пола помещения; "
                         "грань — мм развёртки. Новые id; группа изделий остаётся группой. Возвращает ids."),
                      std::move(params), pasteHandler});
}

}  // namespace qor::cmd::api::detail
