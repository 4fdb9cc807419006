/*
 * Pins a face's layout start either at an exact point with an alignment per axis or at a ready
 * place such as a corner, the centre or an opening, and registers the start tools. Both handlers
 * resolve the face, work out a start point and end in pinStart, which puts the edit into Built.
 * Corners follow from the face's box alone, while the centre and symmetric starts are chosen by
 * scoring candidates on the laid area.
 */
#include "cmd/tools/layout_start_tools.h"

#include <string>
#include <utility>
#include <vector>

#include "base/keyword_tables.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/layout_start_helpers.h"
#include "cmd/tools/tool_detail.h"
#include "geom/polygon.h"
#include "layout/start_anchor.h"
#include "model/project.h"
#include "surface/surface.h"

namespace qor::cmd::api::detail {
namespace {

using layout::AnchorMode;

// How far beyond the face's box a start point may lie, mm.
constexpr double kStartReach = 20000.0;

bool setStartPointHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    FaceFinishTarget target;
    if (!resolveFaceFinish(args, project, target, error)) return false;
    auto& [room, key, face, finish] = target;

    const double x = args.getNumber("x");
    const double y = args.getNumber("y");
    // A name that does not parse falls back to a joint, the same value as the parameter's declared
    // default.
    const AnchorMode alignX = layout::parseAnchorMode(args.getString("alignX")).value_or(AnchorMode::Joint);
    const AnchorMode alignY = layout::parseAnchorMode(args.getString("alignY")).value_or(AnchorMode::Joint);
    const geom::Box b = geom::bounds(face.outline);
    // The point may lie outside the face, since it only fixes where the lattice sits: on a face
    // from 0 to 3000 wide, x may be anything from -20000 to 23000, both limits included.
    if (x < b.minX - kStartReach || x > b.maxX + kStartReach || y < b.minY - kStartReach ||
        y > b.maxY + kStartReach)
        return fail(error, keyPath(args, "x"), tr("точка начала слишком далеко от грани (больше 20 м)"));

    return pinStart(*room, key, std::move(finish), {{x, y}, alignX, alignY},
                    trArgs("Точка начала раскладки %1; %2 мм — %3", formatTenth(x), formatTenth(y), face.name),
                    built);
}

/// Whether the face stands upright, so that a start keeps the row from its bottom whole.
bool isUpright(const std::string& key, const model::Surface& face)
{
    // The key alone settles room walls; other upright faces are known by their kind. In
    // centreStart the answer decides whether the bottom row is held whole or the y alignment is
    // chosen by the cuts too.
    return isWallKey(key) || face.kind == model::SurfaceKind::Wall || face.kind == model::SurfaceKind::Side ||
           face.kind == model::SurfaceKind::NicheBack;
}

/// The start from the centre of the face: a tile centre or a joint on the centre, whichever cuts wider.
model::StartPoint centreStart(bool upright, const geom::Shape& area, const layout::LayoutParams& params,
                              const geom::Box& b)
{
    const geom::Vec2 centre{(b.minX + b.maxX) / 2.0, (b.minY + b.maxY) / 2.0};
    std::vector<model::StartPoint> candidates;
    // pickBestStart keeps the earlier of equal candidates, so a tile centre wins a tie against a
    // joint, here and in the y modes below.
    for (const AnchorMode xMode : {AnchorMode::Center, AnchorMode::Joint}) {
        if (upright) {
            // Min on the bottom edge starts a tile there, which leaves just the x alignment to
            // choose: two candidates instead of four.
            candidates.push_back({{centre.x, b.minY}, xMode, AnchorMode::Min});
            continue;
        }
        candidates.push_back({centre, xMode, AnchorMode::Center});
        candidates.push_back({centre, xMode, AnchorMode::Joint});
    }
    return pickBestStart(area, params, candidates);
}

/// The start with equal cuts left and right on the row line nearest to the current start.
model::StartPoint symmetricStart(const model::SurfaceFinish& finish, const geom::Shape& area,
                                 const layout::LayoutParams& params, const geom::Box& b)
{
    const double cx = (b.minX + b.maxX) / 2.0;
    const geom::Vec2 current = finish.start ? finish.start->at : layout::canonicalOrigin(params, {b.minX, b.minY});
    // Only the y of this crossing is used. Both candidates put a joint on it, so the rows keep
    // their height and the layout moves sideways alone.
    const double rowY = layout::canonicalOrigin(params, {cx, current.y}).y;
    // Either alignment on the centre line can balance the sides, so the score picks between them.
    // In a straight grid of 600 mm tiles without joints on a width of 3000, a tile centre at 1500
    // leaves two whole tiles on each side of the middle one, while a joint there leaves a 300 mm
    // cut at both ends.
    return pickBestStart(area, params,
                         {{{cx, rowY}, AnchorMode::Center, AnchorMode::Joint},
                          {{cx, rowY}, AnchorMode::Joint, AnchorMode::Joint}});
}

// Corner starts return before the layout is resolved, as they need no scoring. The other places
// read params and area from finish, so that has to happen before finish is moved into pinStart.
bool startFromHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                      Error& error)
{
    FaceFinishTarget target;
    if (!resolveFaceFinish(args, project, target, error)) return false;
    auto& [room, key, face, finish] = target;

    const std::string from = args.getString("from");
    const geom::Box b = geom::bounds(face.outline);
    if (from == "leftCorner")
        return pinStart(*room, key, std::move(finish), {{b.minX, b.minY}, AnchorMode::Min, AnchorMode::Min},
                        tr("Целая плитка от левого угла") + " — " + face.name, built);
    // Max on x ends a tile at the right edge, while Min on y still begins one at the bottom.
    if (from == "rightCorner")
        return pinStart(*room, key, std::move(finish), {{b.maxX, b.minY}, AnchorMode::Max, AnchorMode::Min},
                        tr("Целая плитка от правого угла") + " — " + face.name, built);

    // The other places are chosen by the cuts of the face as it is laid.
    const layout::LayoutParams params = laidParamsOf(*room, face, finish, context);
    const geom::Shape area = layingAreaOf(face, finish, context);
    model::StartPoint start;
    std::string label;
    if (from == "center") {
        start = centreStart(isUpright(key, face), area, params, b);
        // start.x is the alignment on the x axis, not a coordinate; the point itself is in
        // start.at.
        label = trArgs("Старт от центра (%1 по оси)", alignLabel(start.x));
    } else if (from == "symmetric") {
        start = symmetricStart(finish, area, params, b);
        label = trArgs("Симметрично по ширине (%1 по центру)", alignLabel(start.x));
    } else if (!openingAxisStart(args, *room, key, area, params, b, start, label, error)) {
        // openingAxisStart has already filled error; on success it has set both start and label.
        return false;
    }
    return pinStart(*room, key, std::move(finish), start, label + " — " + face.name, built);
}

/// The allowed anchor mode names of alignX and alignY.
std::vector<std::string> anchorModes() { return {model::startAlignChoices.begin(), model::startAlignChoices.end()}; }

void addLayoutSetStartPoint(Registry& registry)
{
    std::vector<Param> params = faceParams();
    params.push_back(Param("x", ParamType::Length, tr("x точки на грани (стена — от левого угла)."), true));
    params.push_back(Param("y", ParamType::Length, tr("y точки на грани (стена — от пола)."), true));
    pushWithDefault(params, enumParam("alignX", anchorModes(), tr("Что совмещено с точкой по оси x раскладки."), false),
                    "joint");
    pushWithDefault(params, enumParam("alignY", anchorModes(), tr("Что совмещено с точкой по оси y раскладки."), false),
                    "joint");
    registry.add(Tool{"layout.setStartPoint",
                      tr("Точка начала раскладки на грани (маркер): точка (x, y) в координатах грани и что с ней "
                         "совмещено по каждой оси: joint — шов, min — левый/нижний край плитки (плитка идёт от "
                         "точки), center — центр плитки, max — правый/верхний край (плитка заканчивается в точке). "
                         "Автостарт выключается; при смене плитки, шва или угла привязка сохраняется, поворот — "
                         "вокруг этой точки."),
                      std::move(params), setStartPointHandler});
}

void addLayoutStartFrom(Registry& registry)
{
    std::vector<Param> params = faceParams();
    // "opening" has no comparison of its own in startFromHandler: it is what remains after the
    // other four, so a name added here needs its own branch there.
    params.push_back(enumParam("from", {"leftCorner", "rightCorner", "center", "symmetric", "opening"},
                               tr("Откуда начать."), true));
    params.push_back(Param("opening", ParamType::String,
                           tr("Для from = opening: id или название проёма (не задан — первая дверь / первый проём)."),
                           false));
    registry.add(Tool{"layout.startFrom",
                      tr("Готовая точка начала: from = leftCorner — целая плитка от левого угла (стена — и от "
                         "пола); rightCorner — от правого угла; center — от центра грани (программа выбирает "
                         "плитку или шов по центру — где подрезки шире); symmetric — симметрично по ширине: "
                         "одинаковые подрезки слева и справа, высота не меняется; opening — от оси проёма (стена "
                         "— проём на ней; пол — дверь: целая плитка у порога по оси двери)."),
                      std::move(params), startFromHandler});
}

}  // namespace

std::vector<Param> faceParams()
{
    // The list is built anew on each call, so a tool can append its own parameters without
    // touching another's.
    return {roomParam(kRoomParamShortText),
            Param("surface", ParamType::String,
                  tr("Грань: \"floor\" (пол), \"wall:<i>\" (с нуля), «стена N» или полный ключ грани."), true)};
}

}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

// Declaring an add function registers nothing by itself; a new start tool of this group also needs
// its call here.
void registerLayoutStartTools(Registry& registry)
{
    detail::addPatternDefine(registry);
    detail::addLayoutSetStartPoint(registry);
    detail::addLayoutStartFrom(registry);
    detail::addLayoutOptimize(registry);
    detail::addLayoutPickStart(registry);
    detail::addLayoutMatchSeams(registry);
}

}  // namespace qor::cmd::api
