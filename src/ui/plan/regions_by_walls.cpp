// The region tool across the wall strip: one rectangle dragged over the strip (or, in belt mode, one
// click at a height) becomes one region per wall face it covers, added as one undo step.
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/runner.h"
#include "desktop/interact/plan_drawing.h"
#include "geom/polygon.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

/// The strip with the sides of each curved wall joined into one entry of the run's first side: they
/// have no faces of their own but share the run's face, whose x runs from the run's left end.
WallStrip runStrip(const model::Room& room, const WallStrip& strip)
{
    WallStrip runs;
    runs.maxHeight = strip.maxHeight;
    for (const WallStrip::Entry& e : strip.entries) {
        const int first = room.wallRunStart(e.wall);
        if (!runs.entries.empty() && runs.entries.back().wall == first)
            runs.entries.back().length += e.length;
        else
            runs.entries.push_back({first, e.start, e.length, e.height});
    }
    return runs;
}

}  // namespace

bool PlanView::isRegionByWalls() const
{
    return lineMode && workspace->tool == Tool::Region;
}

cmd::api::Script PlanView::regionAddCall(const model::Room& room, const WallStrip& wallStrip,
                                         const geom::Polygon& polygon, const nlohmann::json& extra,
                                         const std::string& label)
{
    cmd::api::Script script;
    script.title = label;
    const WallStrip runs = runStrip(room, wallStrip);
    for (WallStrip::Piece piece : runs.clipByWalls(polygon, 400.0)) {
        // The chords of a curved wall's sides laid out along its developed length.
        const double chords = runs.entryOf(piece.wall)->length;
        const double developed = room.runLength(piece.wall);
        if (chords > 0.0 && std::abs(developed - chords) > 1e-6)
            for (geom::Vec2& p : piece.outline) p.x *= developed / chords;
        nlohmann::json args = extra;
        args["room"] = room.id;
        args["surface"] = model::wallKey(piece.wall);
        nlohmann::json points = nlohmann::json::array();
        for (geom::Vec2 p : piece.outline) points.push_back({std::round(p.x * 10) / 10, std::round(p.y * 10) / 10});
        args["polygon"] = points;
        script.calls.push_back({"region.add", args});
    }
    return script;
}

void PlanView::regionByWalls(const geom::Polygon& polygon)
{
    const model::Room* room = workspace->room();
    if (!room || strip.entries.empty()) return;
    const ToolSettings& settings = workspace->toolSettings;
    const bool belt = settings.regionMode == QStringLiteral("belt");
    nlohmann::json extra{{"name", qor::tr(belt ? "Пояс" : "Область")}};
    if (!settings.regionSku.isEmpty()) extra["sku"] = settings.regionSku.toStdString();
    const cmd::api::Script script =
        regionAddCall(*room, strip, polygon, extra, qor::tr(belt ? "Пояс по стенам" : "Область по стенам"));
    if (script.calls.empty()) {
        Q_EMIT workspace->message(trq("Область не попала ни на одну стену"), 1);
        return;
    }
    if (!workspace->execute(script, true).ok) return;
    room = workspace->room();
    if (!room) return;
    const geom::Box box = geom::bounds(polygon);
    // A side of a curved wall stands for the run's face.
    const int w = room->wallRunStart(strip.locateClamped((box.minX + box.maxX) * 0.5).wall);
    workspace->select({2, room->id, model::wallKey(w), {}, -1});
    // The view's invariant: the shown wall's segment is the one loaded.
    shownWall = w;
    loadStripSegment(stripSegmentOfWall(w));
}

}  // namespace qor::ui
