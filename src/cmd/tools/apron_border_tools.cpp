// The apron and border tools: "region.apron" puts a kitchen apron of its own tile on a wall between
// the cabinets standing on it, "region.border" a band of one row of border tiles across a face. Each
// adds a region laid from its lower left corner with whole tiles and stores the face's finish in one
// room edit.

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
#include "cmd/tools/tool_detail.h"
#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/room_layout.h"

namespace qor::cmd::api::detail::salon_tools {
namespace {

/// The apron's extent on its wall: heights from the floor and positions along the wall, mm.
struct ApronSpan {
    double from = 900.0;
    double to = 1500.0;
    double x0 = 0.0;
    double x1 = 0.0;
};

/// The span the cabinets on wall `wall` leave: from the highest base cabinet top to the lowest wall
/// cabinet bottom, as wide as they reach together; without cabinets 900…1500 over the whole wall.
ApronSpan cabinetSpan(const model::Room& room, int wall, double wallLength)
{
    ApronSpan span;
    span.x1 = wallLength;
    bool anyBase = false;
    bool anyWall = false;
    bool any = false;
    for (const model::WallItem& item : room.wallItems) {
        const bool base = item.kind == model::WallItemKind::BaseCabinet;
        if (item.wall != wall || (!base && item.kind != model::WallItemKind::WallCabinet)) continue;
        const auto [x, y, w, h] = item.rect;
        if (base) {
            span.from = anyBase ? std::max(span.from, y + h) : y + h;
            anyBase = true;
        } else {
            span.to = anyWall ? std::min(span.to, y) : y;
            anyWall = true;
        }
        span.x0 = any ? std::min(span.x0, x) : x;
        span.x1 = any ? std::max(span.x1, x + w) : x + w;
        any = true;
    }
    return span;
}

/// Whether the room has a face of that key.
bool hasFace(const model::Room& room, const std::string& key)
{
    const std::vector<model::Surface> faces = model::surfacesOf(room);
    return std::any_of(faces.begin(), faces.end(), [&key](const model::Surface& face) { return face.key == key; });
}

/// The argument `key` when the call gives it, else `value`.
double givenOr(const Args& args, const char* key, double value)
{
    return args.has(key) ? args.getNumber(key) : value;
}

bool regionApronHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                        Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const int wall = args.getInt("wall");
    const double wallLength = model::wallLength(*room, wall);
    std::string key = model::wallKey(wall);
    // An inner chord of a curved wall has a length but no face of its own: an apron there would never show.
    if (wallLength <= 0.0 || !hasFace(*room, key))
        return fail(error, keyPath(args, "wall"), trArgs("нет стены %1", wall + 1));
    const model::Sku* tile = requireTileSku(args, context, "sku", error);
    if (!tile) return false;
    ApronSpan span = cabinetSpan(*room, wall, wallLength);
    span.from = givenOr(args, "from", span.from);
    span.to = givenOr(args, "to", span.to);
    span.x0 = givenOr(args, "x0", span.x0);
    span.x1 = givenOr(args, "x1", span.x1);
    const double height = span.to - span.from;
    const double width = span.x1 - span.x0;
    if (height < 50.0 || width < 50.0)
        return fail(error, keyPath(args, height < 50.0 ? "to" : "x1"),
                    trArgs("фартук слишком мал: %1 × %2 мм", formatWhole(width), formatWhole(height)));

    model::SurfaceFinish finish = finishOf(*room, key, tile);
    pinAutoStart(finish, resolvedFaceOf(*room, context, key));
    model::Region apron;
    apron.id = model::newId();
    apron.name = args.getString("name");
    apron.polygon = geom::rect(span.x0, span.from, width, height);
    apron.skuSlots = {tile->id};
    apron.params = regionParamsFor(finish, *tile);
    // Half a joint left of and below the corner, so the bottom row starts whole at the countertop.
    apron.params.origin = {span.x0 - apron.params.joint / 2, span.from - apron.params.joint / 2};
    apron.priority = 100;
    apron.autoStart = false;
    apron.acrossFace = model::reachesFaceEnds(apron.polygon, 0.0, wallLength) ? 1 : 0;
    built.result["regionId"] = apron.id;
    finish.regions.push_back(std::move(apron));
    std::string label = trArgs("Фартук %1…%2 — стена %3", formatWhole(span.from), formatWhole(span.to), wall + 1);
    built.command = editor_tools::replaceFinish(*room, std::move(label), std::move(key), std::move(finish));
    return true;
}

/// The band's bottom moved onto the nearest row line of the face's straight tile layout; unchanged
/// for a painted face, a face not laid or a turned layout.
double snappedBandBottom(const model::SurfaceFinish& finish, const std::optional<model::ResolvedSurface>& laid,
                         double middleX, double y)
{
    if (finish.base != model::FinishBase::Tile || finish.skuSlots.empty() || !laid) return y;
    if (std::abs(laid->params.angle) >= 1e-6) return y;
    return layout::wrapToLattice(laid->params, {middleX, y}).y;
}

bool regionBorderHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                         Error& error)
{
    FaceTarget target;
    if (!resolveTarget(args, project, target, error)) return false;
    const model::Sku* border = requireTileSku(args, context, "sku", error);
    if (!border) return false;
    model::SurfaceFinish finish = finishOf(*target.room, target.key, border);
    // The room is not changed between pinning and snapping, so one laying of it serves both.
    const std::optional<model::ResolvedSurface> laid = resolvedFaceOf(*target.room, context, target.key);
    pinAutoStart(finish, laid);
    const geom::Box box = geom::bounds(target.face.outline);
    double y = givenOr(args, "y", 1200.0);
    if (args.getBool("snap")) y = snappedBandBottom(finish, laid, (box.minX + box.maxX) / 2, y);

    model::Region band;
    band.id = model::newId();
    band.name = args.getString("name");
    band.skuSlots = {border->id};
    band.params = regionParamsFor(finish, *border);
    // The border runs along the band whichever way round its card gives the sides.
    if (border->size[0] < border->size[1]) std::swap(band.params.tileL, band.params.tileW);
    const double joint = band.params.joint;
    // One row of whole border tiles with half a joint above and below, a millimetre past each side.
    band.polygon = geom::rect(box.minX - 1, y, box.maxX - box.minX + 2, joint + band.params.tileW);
    band.params.origin = {box.minX - joint / 2, y};
    band.priority = 110;
    band.autoStart = false;
    band.acrossFace = 1;
    built.result["regionId"] = band.id;
    finish.regions.push_back(std::move(band));
    std::string label = trArgs("Бордюр на высоте %1 — %2", formatWhole(y), target.face.name);
    built.command =
        editor_tools::replaceFinish(*target.room, std::move(label), std::move(target.key), std::move(finish));
    return true;
}

/// An optional length between `minimum` and `maximum`, mm.
void pushLength(std::vector<Param>& params, const char* name, const char* description, double minimum,
                double maximum)
{
    pushRanged(params, Param(name, ParamType::Length, tr(description), false), minimum, maximum, false);
}

}  // namespace

void addRegionApron(Registry& registry)
{
    std::vector<Param> params{roomParam(kRoomParamShortText), Param("wall", ParamType::Wall, tr("Стена."), true),
                              Param("sku", ParamType::String, tr("Плитка фартука."), true)};
    pushLength(params, "from", "Низ фартука от пола.", 0.0, 5000.0);
    pushLength(params, "to", "Верх фартука от пола.", 0.0, 5000.0);
    params.push_back(Param("x0", ParamType::Length, tr("Левый край."), false));
    params.push_back(Param("x1", ParamType::Length, tr("Правый край."), false));
    pushWithDefault(params, Param("name", ParamType::String, tr("Название."), false), tr("Фартук"));
    registry.add(Tool{"region.apron",
                      tr("Фартук на стене: область своей плиткой между нижними и верхними шкафами (по их "
                         "отметкам; без шкафов — 900…1500 мм) по ширине шкафов (без шкафов — вся стена). Если на "
                         "стене нет плитки — остальная стена «покраска». Нижний ряд — целая плитка от столешницы. "
                         "Возвращает regionId."),
                      std::move(params), regionApronHandler});
}

void addRegionBorder(Registry& registry)
{
    std::vector<Param> params = faceParams();
    params.push_back(Param("sku", ParamType::String, tr("Бордюр (плитка каталога)."), true));
    pushLength(params, "y", "Низ пояса от пола.", 0.0, 10000.0);
    pushWithDefault(params, Param("name", ParamType::String, tr("Название."), false), tr("Бордюр"));
    pushWithDefault(params,
                    Param("snap", ParamType::Bool,
                          tr("Низ пояса — по ближайшему горизонтальному шву основной плитки."), false),
                    true);
    registry.add(Tool{"region.border",
                      tr("Бордюр на стене: пояс в один ряд плитки-бордюра. Высота пояса = высота бордюра + шов "
                         "(по половине шва сверху и снизу), поэтому бордюр ложится целыми плитками. y — низ пояса "
                         "от пола. Возвращает regionId."),
                      std::move(params), regionBorderHandler});
}

}  // namespace qor::cmd::api::detail::salon_tools
