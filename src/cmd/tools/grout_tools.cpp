/*
 * Registers the tool that sets the grout of one tiled face and builds the edit behind it. The
 * handler resolves the room and the face, checks the article, then changes a copy of the stored
 * finish and passes that copy to replaceFinish. The project is const here, so the change leaves
 * the handler as the command in `built`, and a failing call returns before that command is set.
 */
#include "cmd/tools/grout_tools.h"

#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/layout_start_helpers.h"
#include "model/catalog.h"
#include "model/room.h"

namespace qor::cmd::api::detail {
namespace {

/// Stores the grout article in the face's finish. The article is checked before the face's tiles, so
/// a wrong article fails at "sku" even on an untiled face; without a catalogue it goes in unchecked.
bool setGroutHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    std::string key;
    model::Surface face;
    if (!room || !resolveFace(args, *room, "surface", key, face, error)) return false;
    // An empty article skips the lookup and is stored as it is, so it replaces an article chosen
    // earlier.
    const std::string sku = args.getString("sku");
    std::string grout = tr("Затирка в тон плитки");
    if (!sku.empty() && context.catalog) {
        const model::Sku* article = model::findSku(*context.catalog, sku);
        // The kind is checked too: a tile's article exists in the catalogue but is refused here.
        if (!article || article->kind != "grout")
            return fail(error, keyPath(args, "sku"), trArgs("«%1» — не затирка из каталога", sku));
        grout = trArgs("Затирка «%1»", article->name);
    }
    // A face with no stored finish and one whose finish has no tile slots fail with the same
    // message.
    const auto found = room->finishes.find(key);
    if (found == room->finishes.end() || found->second.skuSlots.empty())
        return fail(error, keyPath(args, "surface"),
                    trArgs("на грани «%1» нет плитки — затирке не на что лечь", face.name));
    // The copy keeps the tiles, insets and layout settings; its groutSku is the one field changed.
    model::SurfaceFinish finish = found->second;
    finish.groutSku = sku;
    built.command = editor_tools::replaceFinish(*room, grout + " — " + face.name, std::move(key), std::move(finish));
    return true;
}

void addSurfaceSetGrout(Registry& registry)
{
    std::vector<Param> params = faceParams();
    pushWithDefault(params,
                    Param("sku", ParamType::String, tr("Артикул затирки; пусто — подбор в тон плитки."), false), "");
    registry.add(Tool{"surface.setGrout",
                      tr("Затирка грани: артикул затирки из каталога (цементная или эпоксидная, вид grout). "
                         "Пусто — как в карточке плитки, иначе цементная в тон плитки. Цвет идёт на план, в 3D "
                         "и «Фото», расход — в смету."),
                      std::move(params), setGroutHandler});
}

}  // namespace

void registerGroutTools(Registry& registry) { addSurfaceSetGrout(registry); }

}  // namespace qor::cmd::api::detail
