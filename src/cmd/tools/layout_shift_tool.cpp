// "layout.shift": one nudge of a face's layout by the arrow keys or a mouse drag. The shift is
// measured from where the tiles really lie, also under an automatic start, and pins the start so the
// layout stays where the user put it.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/tool_detail.h"
#include "geom/polygon.h"
#include "layout/start_anchor.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/resolve_surface.h"
#include "surface/room_layout.h"

namespace qor::cmd::api::detail::editor_tools {
namespace {

/// The start, joint on both axes, that lays `laid` moved to `origin`: the corner of the first tile
/// nearest to a point at most 300 mm in from the lower left corner of the face's box.
model::StartPoint startFromLayout(const model::Surface& face, layout::LayoutParams laid, geom::Vec2 origin)
{
    laid.origin = origin;
    const geom::Box box = geom::bounds(face.outline);
    const geom::Vec2 reference{box.minX + std::min(600.0, box.maxX - box.minX) / 2.0,
                          box.minY + std::min(600.0, box.maxY - box.minY) / 2.0};
    return model::StartPoint{layout::canonicalOrigin(laid, reference), layout::AnchorMode::Joint,
                             layout::AnchorMode::Joint};
}

bool layoutShiftHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                        Error& error)
{
    FaceFinishTarget target;
    if (!resolveFaceFinish(args, project, target, error)) return false;
    auto& [room, key, face, finish] = target;
    const geom::Vec2 shift{args.has("dx") ? args.getNumber("dx") : 0.0, args.has("dy") ? args.getNumber("dy") : 0.0};

    // Where the tiles lie now: under an automatic start as the room lays the face.
    static const model::Catalog noCatalog;
    const model::Catalog& catalog = context.catalog ? *context.catalog : noCatalog;
    const layout::LayoutParams laid = finish.autoStart
                                          ? model::resolveSurfaceInRoom(*room, face, finish, catalog).params
                                          : model::effectiveLayoutParams(face, finish, catalog);
    const geom::Vec2 origin = laid.origin + shift;
    finish.params.origin = origin;
    if (!finish.start || finish.autoStart)
        finish.start = startFromLayout(face, laid, origin);
    else
        finish.start->at = finish.start->at + shift;
    finish.autoStart = false;

    std::string label =
        trArgs("Сдвиг раскладки %1; %2 мм — %3", formatNumber(shift.x), formatNumber(shift.y), face.name);
    built.command = replaceFinish(*room, std::move(label), std::move(key), std::move(finish));
    return true;
}

}  // namespace

void addLayoutShift(Registry& registry)
{
    std::vector<Param> params{roomParam(kRoomParamShortText), Param("surface", ParamType::String, tr("Грань."), true)};
    pushRanged(params, Param("dx", ParamType::Length, tr("Сдвиг по x."), false), -100000.0, 100000.0, false);
    pushRanged(params, Param("dy", ParamType::Length, tr("Сдвиг по y."), false), -100000.0, 100000.0, false);
    registry.add(Tool{"layout.shift",
                      tr("Сдвинуть раскладку грани на (dx, dy) мм от фактического старта (после автостарта); "
                         "старт становится ручным. Для стрелок клавиатуры и перетаскивания раскладки мышью."),
                      std::move(params), layoutShiftHandler});
}

}  // namespace qor::cmd::api::detail::editor_tools
