// "layout.setStart": where the layout of one face starts, by mode (face centre, a whole row from the
// floor, a corner, a point) and by what meets the point (a joint crossing or a tile centre).

#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/face_args.h"
#include "cmd/tools/finish_edit.h"
#include "geom/polygon.h"
#include "layout/start_anchor.h"
#include "model/surface_finish.h"
#include "surface/resolve_surface.h"
#include "surface/surface.h"

namespace qor::cmd::api::detail {
namespace {

using layout::AnchorMode;

/// What the call asks for: the mode, joint or tile centre, and the point of mode "point".
struct StartRequest {
    std::string mode;
    bool tileCentre = false;
    geom::Vec2 point;
};

/// The start point of the mode on a face whose outline spans `box`; which part of the first tile
/// lies on it follows from the mode and the alignment.
model::StartPoint startFor(const StartRequest& request, const geom::Box& box)
{
    const geom::Vec2 centre{(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
    const AnchorMode onPoint = request.tileCentre ? AnchorMode::Center : AnchorMode::Joint;
    if (request.mode == "bottomCenter") return {{centre.x, box.minY}, onPoint, AnchorMode::Min};
    if (request.mode == "bottomLeft") return {{box.minX, box.minY}, AnchorMode::Min, AnchorMode::Min};
    if (request.mode == "bottomRight") return {{box.maxX, box.minY}, AnchorMode::Max, AnchorMode::Min};
    return {request.mode == "point" ? request.point : centre, onPoint, onPoint};
}

/// Pins the start of the request and the lattice origin that puts the first tile on it.
bool putStart(model::SurfaceFinish& finish, const model::Surface& face, const model::Catalog& catalog,
              const StartRequest& request, const std::string& surfacePath, Error& error)
{
    if (request.mode == "auto") {
        finish.autoStart = true;
        return true;
    }
    model::SurfaceFinish fixed = finish;
    fixed.autoStart = false;
    const layout::LayoutParams params = model::effectiveLayoutParams(face, fixed, catalog);
    geom::Box cell;
    geom::Box tile;
    if (!layout::firstTileBounds(params, cell, tile))
        return fail(error, surfacePath, trArgs("схема «%1» не найдена", params.patternId));
    const model::StartPoint start = startFor(request, geom::bounds(face.outline));
    finish.params.origin = layout::originForAnchor(params, start);
    finish.autoStart = false;
    finish.start = start;
    return true;
}

bool setStartHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    StartRequest request{args.getString("mode"), args.getString("align") == "tile", {}};
    if (request.mode == "point") {
        if (!args.has("x") || !args.has("y"))
            return fail(error, keyPath(args, args.has("x") ? "y" : "x"), tr("для mode = point нужны x и y"));
        request.point = {args.getNumber("x"), args.getNumber("y")};
    }
    const model::Catalog& catalog = catalogOrEmpty(context);
    const std::string surfacePath = keyPath(args, "surface");
    return editFinish(args, project, built, error, startLabel(request.mode, request.tileCentre),
                      [&](model::SurfaceFinish& finish, const model::Room&, const model::Surface& face, Error& e) {
                          return putStart(finish, face, catalog, request, surfacePath, e);
                      });
}

}  // namespace

void addLayoutSetStart(Registry& registry)
{
    std::vector<Param> params{
        roomParam(), surfaceParam(),
        enumParam("mode", {"auto", "center", "bottomCenter", "bottomLeft", "bottomRight", "point"},
                  tr("Способ задать старт."), true)};
    pushWithDefault(params,
                    enumParam("align", {"joint", "tile"},
                              tr("Что совмещается с точкой старта: шов или центр плитки."), false),
                    "joint");
    params.push_back(
        Param("x", ParamType::Length, tr("Для mode = point: x точки на грани (от левого края развёртки / пола)."),
              false));
    params.push_back(Param("y", ParamType::Length, tr("Для mode = point: y точки на грани (от пола)."), false));
    registry.add(Tool{"layout.setStart",
                      tr("Точка старта раскладки на грани. mode: auto — автостарт (минимум узких подрезок, "
                         "симметрия); center — от центра грани; bottomCenter — ось по центру, целый ряд от пола; "
                         "bottomLeft / bottomRight — целая плитка в левом / правом нижнем углу; point — от точки "
                         "(x, y) в координатах грани. align: joint — в точке перекрестие швов, tile — центр плитки."),
                      std::move(params), setStartHandler});
}

}  // namespace qor::cmd::api::detail
