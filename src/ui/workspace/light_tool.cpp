// The light tool: lamps placed one by one in rows, vertical strips stood on a wall, and LED strips
// drawn as polylines under the ceiling or on the floor, each placement one "light.add" step.

#include <cmath>

#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "base/translation.h"
#include "room/light_fixtures.h"
#include "ui/tr_qt.h"
#include "ui/workspace/light_tool.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

using model::LightKind;

// A click this close to the first point closes a strip of three points or more.
constexpr double kCloseDistance = 60.0;
// A mirror light rides this far above its mirror's top.
constexpr double kAboveMirror = 60.0;

nlohmann::json pointJson(geom::Vec2 p) { return nlohmann::json::array({p.x, p.y}); }

nlohmann::json pathJson(const std::vector<geom::Vec2>& points)
{
    // Made an array up front, so that an empty list of points gives [] and not null.
    nlohmann::json path = nlohmann::json::array();
    for (const geom::Vec2 p : points) path.push_back(pointJson(p));
    return path;
}

// The two parameters shared by lamps and strips; the callers add the position or path, and the
// mount where it applies.
cmd::api::Call baseCall(const model::Room& room, const model::LightPreset& preset)
{
    return {"light.add", {{"room", room.id}, {"preset", preset.id}}};
}

}  // namespace

// The mount counts only for strip presets: a lamp ignores it, and a strip with any mount other
// than "wall", "floor" included, is drawn as a polyline.
LightToolMode lightToolMode(const model::LightPreset& preset, const QString& stripMount)
{
    if (preset.light.kind != LightKind::Strip) return LightToolMode::Lamp;
    return stripMount == QLatin1String("wall") ? LightToolMode::VerticalStrip : LightToolMode::StripPolyline;
}

// The base call plus what the strip mount changes. A mount other than "floor" or "wall" adds
// nothing, and the path or the point is left to the caller.
cmd::api::Call lightAddCall(const Workspace& workspace, const model::Room& room, const model::LightPreset& preset)
{
    cmd::api::Call call = baseCall(room, preset);
    const QString& mount = workspace.toolSettings.stripMount;
    if (mount == QLatin1String("floor")) {
        call.params["fromCeiling"] = false;
        call.params["z"] = 0;
        call.params["tilt"] = 180;
        call.params["name"] = tr("Лента на полу");
    } else if (mount == QLatin1String("wall")) {
        // The strip is centred on the wall height and keeps 50 mm clear at either end at least.
        const double length = std::clamp(workspace.toolSettings.stripLength, 100.0, std::max(100.0, room.height - 100.0));
        call.params["vertical"] = true;
        call.params["fromCeiling"] = false;
        // Half of the height left over goes below the strip: a 2000 mm strip in a 2700 mm room
        // starts at 350, and one asked for at 3000 is cut to 2600 and starts at 50.
        call.params["z"] = std::round((room.height - length) * 0.5);
        call.params["length"] = std::round(length);
        call.params["name"] = tr("Лента вертикальная");
    }
    return call;
}

// Finds the nearest wall side first, then lets a mirror in reach override it. The result tells
// only whether a wall was found; with neither wall nor mirror the outputs keep the caller's
// values. `top` and `mirror` may be null and are written only for a mirror.
bool snapToWall(const model::Room& room, geom::Vec2 point, const model::Catalog& catalog, geom::Vec2& out,
                double& rotation, double* top, std::string* mirror)
{
    // The order of the corners fixes which side of an edge is the room, and the rotation below
    // relies on it.
    const geom::Polygon contour = geom::ccw(room.contour);
    const std::size_t n = contour.size();
    double best = 1e300;
    std::size_t side = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = geom::segmentDistance(point, contour[i], contour[(i + 1) % n]);
        // The strict comparison gives a tie, as at a corner, to the earlier side.
        if (d < best) {
            best = d;
            side = i;
        }
    }
    if (best < 1e299) {
        const geom::Vec2 a = contour[side];
        const geom::Vec2 e = contour[(side + 1) % n] - a;
        // Projects the point onto the side and clamps it to the ends; the tiny floor avoids
        // dividing by zero on a side of no length. For a side from (0,0) to (4000,0) and the point
        // (1000,200), t is 0.25, the result (1000,0) and the rotation 90, the side's left normal,
        // which points into the room.
        const double t = std::clamp(geom::dot(point - a, e) / std::max(geom::dot(e, e), 1e-9), 0.0, 1.0);
        out = a + e * t;
        rotation = std::atan2(e.x, -e.y) * 180.0 / M_PI;
    }
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (!asset || asset->kind != "mirror") continue;
        const geom::Vec2 at{object.pos[0], object.pos[1]};
        // The reach is the mirror's first size but at least 300 mm, measured on the plan from its
        // position. Each match overwrites the one before, so among several in reach the last in
        // the room's order wins.
        if (geom::length(at - point) >= std::max(300.0, asset->size[0])) continue;
        out = at;
        rotation = object.rot - 90.0;
        if (top) *top = object.pos[2] + asset->size[2];
        if (mirror) *mirror = object.id;
    }
    return best < 1e299;
}

QString lightToolHint(const Workspace& workspace, const LightDraft& draft)
{
    const model::LightPreset& preset = workspace.currentLightPreset();
    switch (preset.light.kind) {
    case LightKind::Strip:
        if (workspace.toolSettings.stripMount == QLatin1String("wall"))
            return trq("Вертикальная лента: щелчок у стены");
        if (draft.points.empty()) return trq("Лента: щелчок — начало, дальше точки излома; прямая полоса — две точки");
        if (draft.points.size() == 1) return trq("Лента: щелчок — конец полосы");
        return trq("Лента: двойной щелчок, правая кнопка или Enter — закончить, щелчок в первую точку — замкнуть, "
                   "Backspace — убрать точку, Esc — отменить");
    case LightKind::Mirror: return trq("Подсветка зеркала: щелчок у зеркала или стены");
    case LightKind::Sconce: return trq("Бра: щелчок у стены");
    default:
        if (draft.rowActive) return trq("Ряд: щелчок по линии от предыдущего, число и Enter — на расстоянии, Esc — новый ряд");
        return trq1("Светильник «%1»: щелчок — поставить", QString::fromStdString(preset.label));
    }
}

// An unknown preset id falls back to the first preset, so the list must not be empty.
const model::LightPreset& Workspace::currentLightPreset() const
{
    const model::LightPreset* preset = model::findLightPreset(toolSettings.lightPreset.toStdString());
    return preset ? *preset : model::lightPresets().front();
}

// Runs the call and selects the new light (kind 11) by the id the command returned. On failure it
// returns false and leaves the selection alone.
bool Workspace::addLight(const model::Room& room, const cmd::api::Call& call, const QString& label)
{
    const cmd::api::ScriptResult result = run(call, label, true);
    if (!result.ok || result.calls.empty()) return false;
    const nlohmann::json& id = result.calls.front().result["lightId"];
    select({11, room.id, {}, id.is_string() ? id.get<std::string>() : std::string(), -1});
    return true;
}

bool Workspace::lightClick(const model::Room& room, geom::Vec2 point, LightDraft& draft)
{
    const model::LightPreset& preset = currentLightPreset();
    const LightToolMode mode = lightToolMode(preset, toolSettings.stripMount);
    if (mode == LightToolMode::StripPolyline) {
        // The closing click is not added as a point: after (0,0), (1000,0), (1000,1000) a click at
        // (30,40), 50 mm from the start, closes the strip.
        if (draft.points.size() >= 3 && geom::length(point - draft.points.front()) < kCloseDistance) {
            cmd::api::Call call = lightAddCall(*this, room, preset);
            call.params["closed"] = true;
            call.params["path"] = pathJson(draft.points);
            draft.points.clear();
            addLight(room, call, trq("Лента по контуру"));
        } else {
            draft.points.push_back(point);
        }
        return true;
    }
    // A lamp takes the bare call, because `stripMount` may still hold a strip's "wall" or "floor",
    // whose parameters would otherwise reach the lamp.
    cmd::api::Call call = mode == LightToolMode::VerticalStrip ? lightAddCall(*this, room, preset) : baseCall(room, preset);
    const LightKind kind = preset.light.kind;
    geom::Vec2 at = point;
    if (mode == LightToolMode::VerticalStrip || kind == LightKind::Mirror || kind == LightKind::Sconce) {
        double rotation = 0.0;
        double top = -1.0;
        std::string mirror;
        // The result is not needed: with nothing to snap to, `at` stays the clicked point and the
        // rotation 0.
        snapToWall(room, point, session.catalog, at, rotation, &top, &mirror);
        call.params["rotation"] = rotation;
        // `top` stays at -1 unless a mirror was found, so a light on a bare wall gets no height
        // here. A mirror ending at 1900 gives 1960.
        if (kind == LightKind::Mirror && top > 0.0) call.params["z"] = top + kAboveMirror;
        // Put on the mirror it snapped to, the light goes with that mirror, not with whatever else
        // stands at the same point.
        if (!mirror.empty()) call.params["object"] = mirror;
    }
    // Rounded after snapping, and `lastAt` keeps the rounded point, so row steps are measured
    // between the positions sent.
    at = {std::round(at.x), std::round(at.y)};
    call.params["at"] = pointJson(at);
    if (!addLight(room, call, trq1("Светильник: %1", QString::fromStdString(preset.label)))) return true;
    // The first lamp only starts the row; the second, say 800 mm on, sets the step to 800. A lamp
    // within 1 mm of the last keeps the old step.
    if (draft.rowActive) {
        if (const double d = geom::length(at - draft.lastAt); d > 1.0) draft.rowStep = d;
    } else {
        draft.rowActive = true;
    }
    draft.lastAt = at;
    return true;
}

// Returns whether the key was used. Without points only Escape counts, and only to end a row of
// lamps.
bool Workspace::finishStrip(const model::Room& room, int key, LightDraft& draft)
{
    if (draft.points.empty()) {
        if (key != Qt::Key_Escape || !draft.rowActive) return false;
        draft.rowActive = false;
        draft.rowStep = 0.0;
        return true;
    }
    if (key == Qt::Key_Escape) {
        draft.points.clear();
    } else if (key == Qt::Key_Backspace) {
        draft.points.pop_back();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter with a single point places nothing and just drops it.
        if (draft.points.size() >= 2) {
            cmd::api::Call call = lightAddCall(*this, room, currentLightPreset());
            call.params["path"] = pathJson(draft.points);
            draft.points.clear();
            addLight(room, call, trq("Светодиодная лента"));
        }
        draft.points.clear();
    } else {
        return false;
    }
    return true;
}

}  // namespace qor::ui
