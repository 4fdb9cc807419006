/*
 * Works out how a face is laid at present, scores start points by the cuts they cause and turns
 * the chosen one into a room edit. Callers take laidParamsOf and layingAreaOf from the finish
 * before changing it, compare candidates through pickBestStart, which ranks them by startScore,
 * and end in pinStart. The room passed in is not changed here: pinStart leaves a command in Built
 * that writes the finish.
 */
#include "cmd/tools/layout_start_helpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/room_commands.h"
#include "geom/polygon.h"
#include "layout/cut_stats.h"
#include "layout/start_anchor.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/resolve_surface.h"
#include "surface/room_layout.h"

namespace qor::cmd::api::detail {

const model::Catalog& catalogOf(const Context& context)
{
    // Static because a reference to it is returned.
    static const model::Catalog empty;
    return context.catalog ? *context.catalog : empty;
}

layout::LayoutParams laidParamsOf(const model::Room& room, const model::Surface& face,
                                  const model::SurfaceFinish& finish, const Context& context)
{
    return model::resolveSurfaceInRoom(room, face, finish, catalogOf(context)).params;
}

geom::Shape layingAreaOf(const model::Surface& face, const model::SurfaceFinish& finish, const Context& context)
{
    geom::Shape outline{face.outline, face.holes};
    if (finish.regions.empty() && finish.insets.empty()) return outline;
    const model::LaidFinish laid = model::resolveSurface(face, finish, catalogOf(context));
    const geom::Shape* largest = nullptr;
    double largestArea = 0.0;
    for (const geom::Shape& piece : laid.layout.mainArea) {
        const double area = geom::area(piece);
        // The first piece is taken whatever its area and a later one only when strictly larger, so
        // equal pieces keep the earlier.
        if (largest && !(area > largestArea)) continue;
        largest = &piece;
        largestArea = area;
    }
    // Returned as a copy, since largest points into laid, which ends with this function.
    return largest ? *largest : outline;
}

double startScore(const geom::Shape& area, const layout::LayoutParams& params, const model::StartPoint& start)
{
    layout::LayoutParams placed = params;
    placed.origin = layout::originForAnchor(params, start);
    const layout::CutStats stats = layout::cutStatsOf(area, placed);
    // Without cuts the narrowest cut counts as very wide.
    const double narrowest = stats.cut > 0 ? stats.minCut : 10000.0;
    const double imbalance = stats.left > 0 && stats.right > 0 ? std::abs(stats.left - stats.right) : 0.0;
    // No narrow cuts, a narrowest cut of 120 and sides of 120 and 180 give -1200 + 60 = -1140; a
    // single narrow cut adds 1000000. One millimetre of width weighs as much as 10 mm of
    // imbalance.
    return 1000000.0 * stats.narrow - 10.0 * narrowest + imbalance;
}

model::StartPoint pickBestStart(const geom::Shape& area, const layout::LayoutParams& params,
                                const std::vector<model::StartPoint>& candidates)
{
    model::StartPoint best = candidates.front();
    double bestScore = 1e300;
    for (const model::StartPoint& candidate : candidates) {
        const double score = startScore(area, params, candidate);
        // The margin keeps rounding noise from displacing an earlier candidate, so the order of
        // the candidates decides ties.
        if (score < bestScore - 1e-9) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

std::string alignLabel(layout::AnchorMode mode)
{
    switch (mode) {
    case layout::AnchorMode::Min:
    case layout::AnchorMode::Max: return tr("край плитки");
    case layout::AnchorMode::Center: return tr("центр плитки");
    case layout::AnchorMode::Joint: break;
    }
    return tr("шов");
}

std::string formatTenth(double mm) { return formatNumber(std::round(mm * 10.0) / 10.0); }

// Only the prefix is checked: "wall:" without a number passes too.
bool isWallKey(const std::string& key) { return key.size() >= 5 && key.starts_with("wall:"); }

bool pinStart(const model::Room& room, const std::string& key, model::SurfaceFinish finish,
              const model::StartPoint& start, std::string label, Built& built)
{
    finish.autoStart = false;
    finish.start = start;
    // The edit holds its own copies of key and finish, so it does not depend on the handler's
    // locals when it runs.
    built.command = editRoom(room.id, std::move(label),
                             [key, finish](model::Room& target) { target.finishes[key] = finish; });
    built.result["surface"] = key;
    return true;
}

geom::Vec2 referencePoint(const geom::Box& bounds)
{
    // A side of 2400 mm gives 300 mm, a side of 400 mm its middle at 200 mm.
    return {bounds.minX + std::min(600.0, bounds.maxX - bounds.minX) / 2.0,
            bounds.minY + std::min(600.0, bounds.maxY - bounds.minY) / 2.0};
}

}  // namespace qor::cmd::api::detail
