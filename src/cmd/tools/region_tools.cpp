// The region tools: "region.add", "region.edit" and "region.remove". A region is a zone of one face
// laid with its own tile, pattern, angle, joint and start; it lives in the face's finish, and every
// tool replaces (or erases) that finish in one room edit.

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/tool_detail.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/surface.h"
#include "room/surface_kinds.h"

namespace qor::cmd::api::detail::editor_tools {
namespace {

/// The optional "pattern": one of the library's pattern ids, listed anew at every check, so patterns
/// installed later are allowed too.
Param patternParam()
{
    Param param("pattern", ParamType::Enum, tr("Схема укладки области."), false);
    param.valuesFn = [] {
        std::vector<std::string> ids;
        for (const layout::Pattern* pattern : layout::allPatterns()) ids.push_back(pattern->id);
        return ids;
    };
    return param;
}

/// The "polygon" parameter of a region's outline: at least three points.
Param polygonParam(const char* description, bool required)
{
    Param param("polygon", ParamType::Polygon, tr(description), required);
    param.minPoints = 3;
    return param;
}

/// The optional angle and joint of a region.
void pushAngleAndJoint(std::vector<Param>& params, const char* angle, const char* joint)
{
    pushRanged(params, Param("angle", ParamType::Angle, tr(angle), false), -360.0, 360.0, false);
    pushRanged(params, Param("joint", ParamType::Length, tr(joint), false), 0.0, 20.0, false);
}

/// `base`, else `base` followed by 2, 3 … — the first that no region of the list is named.
std::string uniqueRegionName(const std::vector<model::Region>& regions, const std::string& base)
{
    const auto taken = [&regions](const std::string& name) {
        return std::any_of(regions.begin(), regions.end(),
                           [&name](const model::Region& region) { return region.name == name; });
    };
    std::string candidate = base;
    for (int n = 2; taken(candidate); ++n) candidate = base + " " + std::to_string(n);
    return candidate;
}

/// Gives the region the pattern; a custom pattern also brings its slots, their articles and its joint.
void setRegionPattern(model::Region& region, const std::string& id)
{
    region.params.patternId = id;
    const layout::Pattern* pattern = layout::findPattern(id);
    if (!pattern || !pattern->custom) return;
    const std::string first = region.skuSlots.empty() ? std::string() : region.skuSlots.front();
    region.skuSlots.assign(static_cast<std::size_t>(std::max(pattern->slotCount, 0)), first);
    const std::size_t named = std::min(region.skuSlots.size(), pattern->slotSkus.size());
    for (std::size_t k = 0; k < named; ++k) {
        if (!pattern->slotSkus[k].empty()) region.skuSlots[k] = pattern->slotSkus[k];
    }
    region.params.joint = pattern->joint;
}

/// Gives the region the article: only its first slot on a region of a custom pattern with several
/// slots, else the one slot and, when the catalogue knows the article, its size.
void setRegionSku(model::Region& region, const std::string& id, const model::Sku* sku)
{
    const layout::Pattern* pattern = layout::findPattern(region.params.patternId);
    if (pattern && pattern->custom && region.skuSlots.size() >= 2) {
        region.skuSlots.front() = id;
        return;
    }
    region.skuSlots = {id};
    if (!sku) return;
    region.params.tileL = sku->size[0];
    region.params.tileW = sku->size[1];
}

/// With a catalogue, the tile article "sku" names, or an error at "sku"; without one, null: the
/// article is taken unchecked.
bool regionSku(const Args& args, const Context& context, const model::Sku*& sku, Error& error)
{
    sku = nullptr;
    if (!context.catalog) return true;
    const std::string id = args.getString("sku");
    sku = model::findSku(*context.catalog, id);
    if (sku && sku->kind == "tile") return true;
    return fail(error, keyPath(args, "sku"), trArgs("плитка «%1» не найдена в каталоге", id));
}

/// Copies the given angle and joint into the region's layout.
void readAngleAndJoint(const Args& args, model::Region& region)
{
    if (args.has("angle")) region.params.angle = args.getNumber("angle");
    if (args.has("joint")) region.params.joint = args.getNumber("joint");
}

/// Whether a region of this outline is laid across the face from end to end, as the user drew it.
int acrossFaceOf(const model::Surface& face, const geom::Polygon& polygon)
{
    const geom::Box box = geom::bounds(face.outline);
    return model::reachesFaceEnds(polygon, box.minX, box.maxX) ? 1 : 0;
}

/// A new region's outline must enclose 100 mm² and overlap the face by at least 1 mm².
bool checkNewOutline(const Args& args, const model::Surface& face, const geom::Polygon& polygon, Error& error)
{
    if (geom::absArea(polygon) < 100.0)
        return fail(error, keyPath(args, "polygon"), tr("контур области слишком мал"));
    if (geom::overlapArea(geom::Shape{face.outline, face.holes}, polygon) < 1.0)
        return fail(error, keyPath(args, "polygon"), trArgs("область не пересекает грань «%1»", face.name));
    return true;
}

/// The face's finish for a new region: its own, or a painted one when the call brings a tile or asks
/// for an empty region; false with the error at "surface" otherwise.
bool finishForRegion(const Args& args, const model::Room& room, const std::string& key,
                     const model::Surface& face, model::SurfaceFinish& finish, Error& error)
{
    const bool wanted = args.has("sku") || (args.has("empty") && args.getBool("empty"));
    if (!room.finishes.contains(key) && !wanted)
        return fail(error, keyPath(args, "surface"),
                    trArgs("на грани «%1» нет плитки — выберите плитку области", face.name));
    finish = finishOf(room, key, nullptr);
    return true;
}

/// The tile of a new region: the face's main tile, none for an empty region, or the given article.
bool readNewRegionTile(const Args& args, const Context& context, const model::SurfaceFinish& finish,
                       model::Region& region, Error& error)
{
    if (!finish.skuSlots.empty()) region.skuSlots = {finish.skuSlots.front()};
    if (!args.has("sku")) {
        if (args.has("empty") && args.getBool("empty")) region.skuSlots.clear();
        return true;
    }
    const model::Sku* sku = nullptr;
    if (!regionSku(args, context, sku, error)) return false;
    region.skuSlots = {args.getString("sku")};
    if (sku) {
        region.params.tileL = sku->size[0];
        region.params.tileW = sku->size[1];
    }
    return true;
}

/// The last region of the list whose id or name is the text, or null.
model::Region* findRegion(std::vector<model::Region>& regions, const std::string& ref)
{
    const auto found = std::find_if(regions.rbegin(), regions.rend(), [&ref](const model::Region& region) {
        return region.id == ref || region.name == ref;
    });
    return found == regions.rend() ? nullptr : &*found;
}

/// Renames the region to "name" without its outer spaces, made unique among the face's other
/// regions; an empty name fails, since sheets find regions by name.
bool renameRegion(const Args& args, const std::vector<model::Region>& regions, model::Region& region,
                  Error& error)
{
    const std::string text = args.getString("name");
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return fail(error, keyPath(args, "name"), tr("у области должно быть имя — по нему её находят на чертежах"));
    const std::string name = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (name == region.name) return true;
    std::vector<model::Region> others;
    std::copy_if(regions.begin(), regions.end(), std::back_inserter(others),
                 [&region](const model::Region& other) { return other.id != region.id; });
    region.name = uniqueRegionName(others, name);
    return true;
}

/// Whether a face other than a wall is left as "region.add" found it: painted, without tiles,
/// regions, insets or material, so its finish can go.
bool dropsFinish(const std::string& key, const model::SurfaceFinish& finish)
{
    const bool tiled = std::any_of(finish.skuSlots.begin(), finish.skuSlots.end(),
                                   [](const std::string& sku) { return !sku.empty(); });
    return finish.regions.empty() && finish.insets.empty() && finish.material.empty() &&
           finish.base != model::FinishBase::Tile && !tiled && !key.starts_with("wall:");
}

bool regionEditHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                       Error& error)
{
    FaceFinishTarget target;
    if (!resolveFaceFinish(args, project, target, error)) return false;
    auto& [room, key, face, finish] = target;
    const std::string ref = args.getString("region");
    model::Region* region = findRegion(finish.regions, ref);
    if (!region) return fail(error, keyPath(args, "region"), trArgs("область «%1» не найдена на грани", ref));
    if (args.has("sku")) {
        const model::Sku* sku = nullptr;
        if (!regionSku(args, context, sku, error)) return false;
        setRegionSku(*region, args.getString("sku"), sku);
    }
    if (args.has("pattern")) setRegionPattern(*region, args.getString("pattern"));
    readAngleAndJoint(args, *region);
    if (args.has("origin")) {
        region->params.origin = args.getPoint("origin");
        region->autoStart = false;
    }
    if (args.has("autoStart")) region->autoStart = args.getBool("autoStart");
    if (args.has("polygon")) {
        region->polygon = geom::ccw(args.getPoints("polygon"));
        region->acrossFace = acrossFaceOf(face, region->polygon);
    }
    if (args.has("name") && !renameRegion(args, finish.regions, *region, error)) return false;
    std::string label = model::titledText(region->name, tr("Область"), "Область", "Область «%1»");
    built.command = replaceFinish(*room, std::move(label), std::move(key), std::move(finish));
    return true;
}

bool regionRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                         Error& error)
{
    FaceFinishTarget target;
    if (!resolveFaceFinish(args, project, target, error)) return false;
    auto& [room, key, face, finish] = target;
    const std::string ref = args.getString("region");
    if (std::erase_if(finish.regions, [&ref](const model::Region& r) { return r.id == ref || r.name == ref; }) == 0)
        return fail(error, keyPath(args, "region"), trArgs("область «%1» не найдена", ref));
    const bool drop = dropsFinish(key, finish);
    built.command = editRoom(room->id, trArgs("Удалить область — %1", face.name),
                             [surface = key, finish = std::move(finish), drop](model::Room& target) {
                                 if (drop)
                                     target.finishes.erase(surface);
                                 else
                                     target.finishes[surface] = finish;
                             });
    return true;
}

}  // namespace

bool buildRegionAdd(const Args& args, const model::Project& project, const Context& context, Built& built,
                    Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    std::string key;
    model::Surface face;
    model::SurfaceFinish finish;
    if (!resolveFace(args, *room, "surface", key, face, error)) return false;
    if (!finishForRegion(args, *room, key, face, finish, error)) return false;

    model::Region region;
    region.id = model::newId();
    const std::string given = args.has("name") ? args.getString("name") : std::string();
    const std::string base =
        given.empty() ? trArgs("Область %1", static_cast<int>(finish.regions.size()) + 1) : given;
    region.name = uniqueRegionName(finish.regions, base);
    region.polygon = geom::ccw(args.getPoints("polygon"));
    if (!checkNewOutline(args, face, region.polygon, error)) return false;
    region.acrossFace = acrossFaceOf(face, region.polygon);

    // The region starts as the face is laid, then takes what the call gives.
    region.params = finish.params;
    if (!readNewRegionTile(args, context, finish, region, error)) return false;
    if (args.has("pattern")) setRegionPattern(region, args.getString("pattern"));
    readAngleAndJoint(args, region);
    // Start: a joint crossing at the lower left corner of the outline's box.
    const geom::Box box = geom::bounds(region.polygon);
    const double halfJoint = region.params.joint / 2.0;
    region.params.origin = {box.minX - halfJoint, box.minY - halfJoint};
    region.autoStart = false;
    region.priority = args.has("priority") ? args.getInt("priority") : 100;

    built.result["regionId"] = region.id;
    std::string label = model::titledText(region.name, tr("Область"), "Область", "Область «%1»") + " — " + face.name;
    finish.regions.push_back(std::move(region));
    built.command = replaceFinish(*room, std::move(label), std::move(key), std::move(finish));
    return true;
}

void addRegionAdd(Registry& registry)
{
    std::vector<Param> params{
        roomParam(kRoomParamShortText),
        Param("surface", ParamType::String, tr("Грань: \"floor\", \"wall:<i>\" или полный ключ."), true),
        polygonParam("Контур области (координаты грани).", true),
        Param("sku", ParamType::String, tr("Плитка области (Sku.id); по умолчанию — плитка грани."), false),
        Param("empty", ParamType::Bool,
              tr("Без плитки: плитка грани в контуре удаляется, свою кладут потом (кистью или из каталога)."),
              false),
        patternParam(),
    };
    pushAngleAndJoint(params, "Угол раскладки области.", "Шов области; по умолчанию — шов грани.");
    pushWithDefault(params,
                    Param("priority", ParamType::Integer,
                          tr("Приоритет при пересечении областей (больше — важнее)."), false),
                    100);
    params.push_back(Param("name", ParamType::String, tr("Название («Пояс», «Ковёр»)."), false));
    registry.add(Tool{"region.add",
                      tr("Добавить область грани со своей плиткой, схемой и стартом: пояс на стене, ковёр на "
                         "полу, зона душа. Контур — в координатах грани; то, что выходит за грань, "
                         "отсекается. Возвращает regionId."),
                      std::move(params), buildRegionAdd});
}

void addRegionEdit(Registry& registry)
{
    std::vector<Param> params{
        roomParam(kRoomParamShortText),
        Param("surface", ParamType::String, tr("Грань."), true),
        Param("region", ParamType::String, tr("Область: id или название."), true),
        Param("sku", ParamType::String, tr("Плитка области."), false),
        patternParam(),
    };
    pushAngleAndJoint(params, "Угол.", "Шов.");
    params.push_back(Param("origin", ParamType::Point, tr("Старт раскладки области (точка грани)."), false));
    Param autoStart("autoStart", ParamType::Bool, tr("Автостарт области."), false);
    // The region's own start, which a start point given turns off.
    autoStart.state = [](const Args& args, const model::Project& project, const Context&) -> std::optional<bool> {
        FaceFinishTarget target;
        Error ignored;
        if (!resolveFaceFinish(args, project, target, ignored)) return std::nullopt;
        const model::Region* region = findRegion(target.finish.regions, args.getString("region"));
        if (!region) return std::nullopt;
        return region->autoStart && !args.has("origin");
    };
    params.push_back(std::move(autoStart));
    params.push_back(polygonParam("Новый контур.", false));
    params.push_back(Param("name", ParamType::String, tr("Название."), false));
    registry.add(Tool{"region.edit",
                      tr("Изменить область грани: плитка, схема, угол, шов, старт (origin или autoStart), "
                         "контур, название."),
                      std::move(params), regionEditHandler});
}

void addRegionRemove(Registry& registry)
{
    registry.add(Tool{"region.remove", tr("Удалить область грани (там снова основная раскладка)."),
                      {roomParam(kRoomParamShortText), Param("surface", ParamType::String, tr("Грань."), true),
                       Param("region", ParamType::String, tr("Область: id или название."), true)},
                      regionRemoveHandler});
}

}  // namespace qor::cmd::api::detail::editor_tools
