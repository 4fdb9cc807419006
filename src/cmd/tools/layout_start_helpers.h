#pragma once
// What the layout start tools share: the parameters a face is really laid with, the area its main
// layout covers, the scoring of start candidates by their cuts, the label texts, and the common end
// of every tool, which pins a start point in the face's finish.

#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "model/surface_finish.h"

namespace qor::model {
struct Catalog;
struct Room;
struct Surface;
}  // namespace qor::model

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// The parameters every layout start tool begins with: "room" and "surface".
std::vector<Param> faceParams();
/// Adds "layout.optimize": the shift with the widest cuts, pinned as the face's start.
void addLayoutOptimize(Registry& registry);
/// Adds "layout.pickStart": one of the best variants of the automatic start search, pinned.
void addLayoutPickStart(Registry& registry);
/// Adds "pattern.define": an own pattern joins the pattern library and the project's pattern list.
void addPatternDefine(Registry& registry);
/// Adds "layout.matchSeams": a face's joints continue a neighbouring face's, or go round the walls.
void addLayoutMatchSeams(Registry& registry);

/// The context's catalogue, or an empty one standing in when the call carries none.
const model::Catalog& catalogOf(const Context& context);
/// The parameters the face is laid with in its room: article sizes, pattern sizes and the origin of
/// its pinned, automatic or room-solved start.
layout::LayoutParams laidParamsOf(const model::Room& room, const model::Surface& face,
                                  const model::SurfaceFinish& finish, const Context& context);
/// The face's outline; with regions or insets, the largest piece of the main area they leave (the
/// outline when they leave none).
geom::Shape layingAreaOf(const model::Surface& face, const model::SurfaceFinish& finish, const Context& context);
/// How good the start is for the area laid with the params: fewer narrow cuts first, then a wider
/// narrowest cut, then equal cuts at the left and right side. Lower is better.
double startScore(const geom::Shape& area, const layout::LayoutParams& params, const model::StartPoint& start);
/// The best-scoring candidate; equal scores keep the earlier one. `candidates` is not empty.
model::StartPoint pickBestStart(const geom::Shape& area, const layout::LayoutParams& params,
                                const std::vector<model::StartPoint>& candidates);
/// What an anchor mode puts on the start point, in label words: a joint, a tile edge or a tile centre.
std::string alignLabel(layout::AnchorMode mode);
/// The length rounded half away from zero to 0.1 mm and written with at most two decimals.
std::string formatTenth(double mm);
/// Whether the face key names a room wall ("wall:…").
bool isWallKey(const std::string& key);

/// The start on the axis of the opening "opening" names (else the wall's first opening, or the
/// room's first door on any other face), with its label "Старт от оси …". `bounds` is the face
/// outline's box. Fails at "opening" or "from".
bool openingAxisStart(const Args& args, const model::Room& room, const std::string& key, const geom::Shape& area,
                      const layout::LayoutParams& params, const geom::Box& bounds, model::StartPoint& start,
                      std::string& label, Error& error);

/// Turns the finish's automatic start off, stores the start, and puts the room edit that writes the
/// finish under the key into `built` with the result "surface". Returns true.
bool pinStart(const model::Room& room, const std::string& key, model::SurfaceFinish finish,
              const model::StartPoint& start, std::string label, Built& built);
/// The point a whole-layout start is pinned near: 300 mm in from the face's lower-left corner on
/// each axis, or the middle of a narrower face.
geom::Vec2 referencePoint(const geom::Box& bounds);

}  // namespace qor::cmd::api::detail
