// The panel tool "inset.panel": a large-format decor laid as one piece, centred on a face or on a
// wall above a product, its bottom moved onto a row seam of the face's tile. The panel is an ordinary
// decor inset of the face's finish, stored in one room edit.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/salon_tools.h"
#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "room/wall_map.h"

namespace qor::cmd::api::detail::salon_tools {
namespace {

/// Where the panel goes: its centre along the face, its bottom, and the place named in the label.
struct PanelPlace {
    double centreX = 0.0;
    double bottom = 0.0;
    std::string text;
};

/// The room's last object of that id, or null.
const model::Object* lastObjectOf(const model::Room& room, const std::string& id)
{
    const auto found = std::find_if(room.objects.rbegin(), room.objects.rend(),
                                    [&id](const model::Object& object) { return object.id == id; });
    return found == room.objects.rend() ? nullptr : &*found;
}

/// The place above the product "object" on the wall the face key names: centred on the product's
/// position along the wall, `gap` over its top.
bool placeAbove(const Args& args, const FaceTarget& target, const Context& context, PanelPlace& place,
                Error& error)
{
    if (!args.has("object")) return fail(error, keyPath(args, "object"), tr("укажите изделие, над которым панно"));
    const std::string ref = args.getString("object");
    const model::Object* object = lastObjectOf(*target.room, ref);
    const model::Asset* asset = object && context.catalog ? context.catalog->findAsset(object->asset) : nullptr;
    if (!asset) return fail(error, keyPath(args, "object"), trArgs("изделие «%1» не найдено", ref));
    std::string prefix;
    int wall = -1;
    const geom::Polygon contour = geom::ccw(target.room->contour);
    const int count = static_cast<int>(contour.size());
    if (!model::parseWallKey(target.key, prefix, wall) || !prefix.empty() || wall < 0 || wall >= count)
        return fail(error, keyPath(args, "surface"), tr("панно над изделием ставится на стену"));
    // Wall positions run from the wall's end point toward its start point.
    const geom::Vec2 a = contour[static_cast<std::size_t>(wall)];
    const geom::Vec2 b = contour[static_cast<std::size_t>((wall + 1) % count)];
    const double length = geom::length(a - b);
    const geom::Vec2 pos{object->pos[0], object->pos[1]};
    place.centreX = length > 0.0 ? geom::dot(pos - b, a - b) / length : 0.0;
    // The product's own height, where it has one, is the height it stands at in the room.
    place.bottom = model::objectSize(*object, *asset)[2] + object->pos[2] + args.getNumber("gap");
    place.text = trArgs("над «%1»", asset->name);
    return true;
}

/// The bottom moved onto the nearest row seam of the face's straight tile layout when one lies
/// within half a row; unchanged for a painted face, a face not laid or a turned layout.
double snappedBottom(const model::SurfaceFinish& finish, const std::optional<model::ResolvedSurface>& laid,
                     double centreX, double bottom)
{
    if (finish.base != model::FinishBase::Tile || finish.skuSlots.empty() || !laid) return bottom;
    const layout::LayoutParams& params = laid->params;
    if (std::abs(params.angle) >= 1e-6) return bottom;
    const double candidate = layout::wrapToLattice(params, {centreX, bottom}).y + params.joint / 2;
    return std::abs(candidate - bottom) < (params.tileW + params.joint) / 2 + 1 ? candidate : bottom;
}

/// Whether the rectangle lies within the box, 0.5 mm to spare on every side.
bool fitsBox(const geom::Box& box, double left, double bottom, double width, double height)
{
    constexpr double kSpare = 0.5;
    return left >= box.minX - kSpare && left + width <= box.maxX + kSpare && bottom >= box.minY - kSpare &&
           bottom + height <= box.maxY + kSpare;
}

bool buildInsetPanel(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    FaceTarget target;
    if (!resolveTarget(args, project, target, error)) return false;
    const model::Sku* panel = requireTileSku(args, context, "sku", error);
    if (!panel) return false;
    model::SurfaceFinish finish = finishOf(*target.room, target.key, panel);
    const std::optional<model::ResolvedSurface> laid = resolvedFaceOf(*target.room, context, target.key);
    pinAutoStart(finish, laid);

    const geom::Box box = geom::bounds(target.face.outline);
    const double width = std::max(panel->size[0], panel->size[1]);
    const double height = std::min(panel->size[0], panel->size[1]);
    PanelPlace place{(box.minX + box.maxX) / 2, box.minY + (box.maxY - box.minY - height) / 2, tr("по центру")};
    if (args.getString("anchor") == "above" && !placeAbove(args, target, context, place, error)) return false;
    if (args.has("y")) place.bottom = args.getNumber("y");
    if (args.getBool("snap")) place.bottom = snappedBottom(finish, laid, place.centreX, place.bottom);
    const double left = place.centreX - width / 2;
    if (!fitsBox(box, left, place.bottom, width, height))
        return fail(error, keyPath(args, "sku"),
                    trArgs("панно %1×%2 не помещается на грани «%3»", formatWhole(width), formatWhole(height),
                           target.face.name));

    model::Inset inset;
    inset.id = model::newId();
    inset.kind = model::InsetKind::Decor;
    inset.name = panel->name;
    inset.sku = panel->id;
    inset.polygon = geom::rect(left, place.bottom, width, height);
    built.result["insetId"] = inset.id;
    finish.insets.push_back(std::move(inset));
    built.command = editor_tools::replaceFinish(*target.room, trArgs("Панно %1 — %2", place.text, target.face.name),
                                                std::move(target.key), std::move(finish));
    return true;
}

}  // namespace

void addInsetPanel(Registry& registry)
{
    std::vector<Param> params = faceParams();
    params.push_back(Param("sku", ParamType::String, tr("Панно (плитка каталога)."), true));
    pushWithDefault(params, enumParam("anchor", {"center", "above"}, tr("Привязка."), false), "center");
    params.push_back(Param("object", ParamType::String, tr("Изделие для anchor = above."), false));
    pushRanged(params, Param("gap", ParamType::Length, tr("Отступ над изделием."), false), 0.0, 3000.0, false);
    params.back().defaultValue = 150.0;
    params.push_back(Param("y", ParamType::Length, tr("Низ панно от пола (вручную)."), false));
    pushWithDefault(params, Param("snap", ParamType::Bool, tr("Низ — по шву ряда основной плитки."), false), true);
    registry.add(Tool{"inset.panel",
                      tr("Панно (декор крупного формата) на стене: по центру стены (anchor = center) или над "
                         "изделием (anchor = above, object — ванна, раковина; gap — отступ от верха изделия). Низ "
                         "панно — по горизонтальному шву ряда основной плитки (snap). Возвращает insetId."),
                      std::move(params), buildInsetPanel});
}

}  // namespace qor::cmd::api::detail::salon_tools
