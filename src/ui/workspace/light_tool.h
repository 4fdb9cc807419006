#pragma once
// The light tool's drawing state and the helpers its clicks, keys and preview share: the row of
// lamps being placed, the LED strip polyline being drawn, the wall snap of wall-mounted lights, the
// "light.add" call of a strip and the tool's hint.

#include <string>
#include <vector>

#include <QString>

#include "cmd/api/tool.h"
#include "geom/geometry.h"

namespace qor::model {
struct Catalog;
struct LightPreset;
struct Room;
}  // namespace qor::model

namespace qor::ui {

class Workspace;

/// The light tool's state between clicks, one per plan view.
struct LightDraft {
    std::vector<geom::Vec2> points;  ///< the strip polyline placed so far, plan mm
    geom::Vec2 hover;                ///< the snapped tool point under the pointer
    bool hasHover = false;
    geom::Vec2 lastAt;    ///< the "at" of the last lamp the tool placed
    bool rowActive = false;  ///< a row of lamps is being placed
    double rowStep = 0.0;    ///< the spacing of the row's last two lamps; 0 until it has two
};

/// How the tool places its preset.
enum class LightToolMode { Lamp, VerticalStrip, StripPolyline };

/// The mode of the preset under the strip mounting ("ceiling", "wall" or "floor").
LightToolMode lightToolMode(const model::LightPreset& preset, const QString& stripMount);
/// The "light.add" of a strip of the preset in the room, mounted as the tool settings say.
cmd::api::Call lightAddCall(const Workspace& workspace, const model::Room& room, const model::LightPreset& preset);
/// Snaps the point to the nearest side of the room's contour (rotation along it) or to a mirror
/// within reach (the last one wins; its top height into `top` and its id into `mirror` when given,
/// which stay as they were when no mirror is in reach). False without a side.
bool snapToWall(const model::Room& room, geom::Vec2 point, const model::Catalog& catalog, geom::Vec2& out,
                double& rotation, double* top, std::string* mirror = nullptr);
/// The status line's text of the tool in its present state.
QString lightToolHint(const Workspace& workspace, const LightDraft& draft);

}  // namespace qor::ui
