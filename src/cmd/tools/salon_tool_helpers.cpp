// The helpers the salon tools share and the value lists of the wall item tools.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/translation.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/salon_tools.h"
#include "cmd/tools/tool_detail.h"
#include "model/catalog.h"
#include "model/niche.h"
#include "model/room.h"
#include "surface/room_surfaces.h"
#include "surface/water_outlets.h"

namespace qor::cmd::api::detail::salon_tools {

bool resolveTarget(const Args& args, const model::Project& project, FaceTarget& target, Error& error)
{
    // The room must come first because the face is looked up inside it. When only the face fails,
    // the result is false although target.room is already set, so callers must go by the return
    // value. The room pointer refers into `project` and is valid no longer than that object.
    target.room = resolveRoom(args, project, error);
    return target.room && resolveFace(args, *target.room, "surface", target.key, target.face, error);
}

std::vector<Param> faceParams()
{
    return {roomParam(kRoomParamShortText),
            Param("surface", ParamType::String,
                  tr("Грань: \"floor\" (пол), \"wall:<i>\" (с нуля), «стена N» или полный ключ грани."), true)};
}

const model::Sku* requireTileSku(const Args& args, const Context& context, const std::string& key, Error& error)
{
    const std::string id = args.getString(key);
    // Without a catalogue the pointer stays null and takes the same failure path as an unknown
    // article. A returned card belongs to the catalogue, not to the caller.
    const model::Sku* sku = context.catalog ? model::findSku(*context.catalog, id) : nullptr;
    if (sku && sku->kind == "tile") return sku;
    fail(error, keyPath(args, key), trArgs("плитка «%1» не найдена в каталоге", id));
    return nullptr;
}

std::optional<model::ResolvedSurface> resolvedFaceOf(const model::Room& room, const Context& context,
                                                     const std::string& key)
{
    const model::Catalog empty;
    const model::Catalog& catalog = context.catalog ? *context.catalog : empty;
    // The whole room is laid to obtain one face, so calling this for each face in a loop repeats
    // that work every time.
    std::vector<model::ResolvedSurface> laid = model::resolvedSurfacesOf(room, catalog);
    const auto found = std::find_if(laid.begin(), laid.end(),
                                    [&key](const model::ResolvedSurface& face) { return face.surface.key == key; });
    if (found == laid.end()) return std::nullopt;
    return std::move(*found);
}

void pinAutoStart(model::SurfaceFinish& finish, const std::optional<model::ResolvedSurface>& laid)
{
    // `laid` has to be resolved before the finish is edited; otherwise the origin pinned below
    // would describe the changed layout instead of the one on the wall.
    if (!finish.autoStart || !laid) return;
    finish.autoStart = false;
    // A stored start is dropped as well, leaving the origin copied from the laid face as the
    // position set here.
    finish.start.reset();
    finish.params.origin = laid->params.origin;
}

double effectiveJoint(const model::SurfaceFinish& finish, const model::Sku* sku)
{
    // A card without a positive recommendation cannot impose a zero joint: with jointFromSku set,
    // 2 on the card gives 2, while 0 falls back to the finish's own joint. A null `sku` does the
    // same.
    if (sku && finish.jointFromSku && sku->recommendedJoint > 0) return sku->recommendedJoint;
    return finish.params.joint;
}

layout::LayoutParams regionParamsFor(const model::SurfaceFinish& finish, const model::Sku& sku)
{
    // Starts from a copy, so the finish is untouched and any parameter not overwritten below
    // carries over to the region.
    layout::LayoutParams params = finish.params;
    params.patternId = "straight";
    params.angle = 0.0;
    params.anchor.reset();
    params.tileL = sku.size[0];
    params.tileW = sku.size[1];
    params.joint = effectiveJoint(finish, &sku);
    return params;
}

std::vector<std::string> wallItemKinds()
{
    std::vector<std::string> names;
    // The bound is written by hand: a kind with a value above 4 appears in the tools only after
    // this loop is extended.
    for (std::int32_t kind = 0; kind <= 4; ++kind)
        names.emplace_back(model::wallItemKindName(static_cast<model::WallItemKind>(kind)));
    return names;
}

std::vector<std::string> fixtureIds()
{
    std::vector<std::string> ids;
    for (const model::PlumbingFixture& fixture : model::plumbingFixtures()) ids.push_back(fixture.id);
    return ids;
}

}  // namespace qor::cmd::api::detail::salon_tools
