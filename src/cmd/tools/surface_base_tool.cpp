// "surface.setBase": what covers a face outside its regions — tile, paint or nothing. Paint and
// nothing keep the face out of the tile layout and estimate while its regions and insets stay.

#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/deal_file_registrars.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/layout_start_helpers.h"
#include "model/room.h"
#include "surface/finish_base.h"

namespace qor::cmd::api::detail {
namespace {

bool surfaceSetBaseHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                           Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    std::string key;
    model::Surface face;
    if (!room || !resolveFace(args, *room, "surface", key, face, error)) return false;
    model::FinishBase base = model::FinishBase::Tile;
    model::parseFinishBase(args.getString("base"), base);
    model::SurfaceFinish finish = finishOf(*room, key, nullptr);
    if (base == model::FinishBase::Tile && finish.skuSlots.empty())
        return fail(error, keyPath(args, "base"),
                    trArgs("на грани «%1» не выбрана плитка — выберите её в каталоге", face.name));
    finish.base = base;
    built.command = editor_tools::replaceFinish(*room, model::finishBaseTitle(base) + " — " + face.name,
                                                std::move(key), std::move(finish));
    return true;
}

}  // namespace

void addSurfaceSetBase(Registry& registry)
{
    // "room" and "surface", as the other face tools have them.
    std::vector<Param> params = faceParams();
    params.push_back(enumParam("base", {"tile", "paint", "none"}, tr("Основа грани."), true));
    registry.add(Tool{"surface.setBase",
                      tr("Чем покрыта грань вне областей: tile — плитка (как обычно), paint — покраска, none — "
                         "без отделки. Покраска и «без отделки» не идут в раскладку и смету плитки; области "
                         "(фартук, пояс) и декоры остаются."),
                      std::move(params), surfaceSetBaseHandler});
}

}  // namespace qor::cmd::api::detail
