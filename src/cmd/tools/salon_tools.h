#pragma once
// The salon tools put showroom finishes on a room's faces: decors, cut-outs, panels, aprons and
// borders. This header holds the helpers they share (the room and face a call names, the catalogue
// check of a tile, the face as it is laid now, pinning an automatic start, the layout of a region of
// one tile), the value lists of the wall item tools, and the registrars of the salon tools.

#include <optional>
#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "layout/layout_params.h"
#include "surface/resolve_surface.h"
#include "surface/surface.h"

namespace qor::cmd::api {
struct Registry;
}

namespace qor::model {
struct Room;
struct Sku;
struct SurfaceFinish;
}  // namespace qor::model

namespace qor::cmd::api::detail::salon_tools {

/// The room and the face a salon tool works on.
struct FaceTarget {
    const model::Room* room = nullptr;
    std::string key;
    model::Surface face;
};

/// `resolveRoom`, then `resolveFace` of "surface".
bool resolveTarget(const Args& args, const model::Project& project, FaceTarget& target, Error& error);
/// The parameters the face tools of the salon begin with: the room and the face.
std::vector<Param> faceParams();

/// The catalogue tile the argument `key` names; fails at the argument with "плитка «…» не найдена в
/// каталоге" for an unknown article, another kind than a tile, or no catalogue at all.
const model::Sku* requireTileSku(const Args& args, const Context& context, const std::string& key, Error& error);
/// The face `key` of the room laid with its finish as it is now (with an empty catalogue when the
/// context has none); nothing when that face is not laid.
std::optional<model::ResolvedSurface> resolvedFaceOf(const model::Room& room, const Context& context,
                                                     const std::string& key);
/// Switches an automatic start off and pins the origin the laid face uses, so adding something to the
/// face keeps its tiles where they lie; no change for a pinned start or without a laid face.
void pinAutoStart(model::SurfaceFinish& finish, const std::optional<model::ResolvedSurface>& laid);
/// The joint of a finish laid with `sku`: the card's recommended joint when the finish takes it from
/// the card and it is positive, else the finish's own.
double effectiveJoint(const model::SurfaceFinish& finish, const model::Sku* sku);
/// The finish's parameters laid straight at 0° without anchor, with the tile's size and joint; the
/// origin stays the finish's, for the caller to set.
layout::LayoutParams regionParamsFor(const model::SurfaceFinish& finish, const model::Sku& sku);

/// The names of the wall item kinds in kind order.
std::vector<std::string> wallItemKinds();
/// The ids of the plumbing fixtures in table order.
std::vector<std::string> fixtureIds();

/// Adds "inset.decorAt": a decor in place of one whole laid tile, or a new article on a decor.
void addInsetDecorAt(Registry& registry);
/// Adds "inset.add": a decor, a bare zone or a cut-out of any outline.
void addInsetAdd(Registry& registry);
/// Adds "inset.edit": the article, outline and name of one inset.
void addInsetEdit(Registry& registry);
/// Adds "inset.remove".
void addInsetRemove(Registry& registry);
/// Adds "inset.panel": a large decor centred on a face or on a wall above a product.
void addInsetPanel(Registry& registry);
/// Adds "region.apron": a region of its own tile between a wall's base and wall cabinets.
void addRegionApron(Registry& registry);
/// Adds "region.border": a band of one row of border tiles across a face.
void addRegionBorder(Registry& registry);

}  // namespace qor::cmd::api::detail::salon_tools
