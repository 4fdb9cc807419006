// The face part of the project difference: the faces of an added or changed room compared with
// those of its before version, the layout and narrow-cut warnings of the recorded faces, and the
// room problems the change brought in.

#include <algorithm>
#include <map>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/project_diff.h"
#include "cmd/api/project_diff_parts.h"
#include "cmd/api/tool.h"
#include "layout/visibility.h"
#include "model/catalog.h"
#include "room/clearance.h"
#include "surface/face_counts.h"
#include "surface/laid_rooms.h"
#include "surface/room_validation.h"
#include "surface/shower_geometry.h"

namespace qor::cmd::api {
namespace {

using FacesByKey = std::map<std::string, const model::ResolvedSurface*>;

/// The faces by surface key, in ascending byte order of the key; of two faces with one key the first counts.
FacesByKey facesByKey(const std::vector<model::ResolvedSurface>& faces)
{
    FacesByKey byKey;
    for (const model::ResolvedSurface& face : faces) byKey.emplace(face.surface.key, &face);
    return byKey;
}

/// The face's layout start: "авто (x; y)" for an automatic start, else "x; y".
std::string startText(const model::ResolvedSurface& face)
{
    const std::string x = formatNumber(face.params.origin.x);
    const std::string y = formatNumber(face.params.origin.y);
    return face.finish.autoStart ? trArgs("авто (%1; %2)", x, y) : x + "; " + y;
}

/// The room checks and their warnings, the placement problems of its objects and the shower-zone
/// checks, in that order.
std::vector<std::string> roomWarnings(const model::Room& room, const model::Catalog& catalog)
{
    std::vector<std::string> warnings = model::checkRoom(room);
    for (std::string& message : model::checkRoomWarnings(room)) warnings.push_back(std::move(message));
    for (const model::ObjectIssue& issue : model::checkClearances(room, catalog)) warnings.push_back(issue.text);
    for (std::string& message : model::checkShowerZones(room)) warnings.push_back(std::move(message));
    return warnings;
}

std::string firstSku(const model::SurfaceFinish& finish)
{
    return finish.skuSlots.empty() ? std::string() : finish.skuSlots.front();
}

/// The change of one face, except its visible narrow cuts, which only a recorded face needs.
SurfaceChange surfaceChangeOf(const model::Room& room, const std::string& key,
                              const model::ResolvedSurface* before, const model::ResolvedSurface* after)
{
    SurfaceChange sc;
    sc.roomId = room.id;
    sc.room = room.name;
    sc.surface = key;
    sc.label = after ? after->surface.name : before->surface.name;
    sc.finishChanged = (before ? jsonText(before->finish) : std::string()) !=
                       (after ? jsonText(after->finish) : std::string());
    if (before) {
        sc.tilesBefore = model::wholeCount(*before) + model::cutCount(*before);
        sc.cutsBefore = model::cutCount(*before);
        sc.patternBefore = before->params.patternId;
        sc.skuBefore = firstSku(before->finish);
        sc.jointBefore = before->params.joint;
        sc.angleBefore = before->params.angle;
        sc.startBefore = startText(*before);
    }
    if (after) {
        sc.tilesAfter = model::wholeCount(*after) + model::cutCount(*after);
        sc.cutsAfter = model::cutCount(*after);
        sc.patternAfter = after->params.patternId;
        sc.skuAfter = firstSku(after->finish);
        sc.jointAfter = after->params.joint;
        sc.angleAfter = after->params.angle;
        sc.startAfter = startText(*after);
    }
    return sc;
}

/// Whether the face goes into the difference: its finish, counts or start changed.
bool isRecorded(const SurfaceChange& sc)
{
    return sc.finishChanged || sc.tilesBefore != sc.tilesAfter || sc.cutsBefore != sc.cutsAfter ||
           sc.startBefore != sc.startAfter;
}

/// The narrow-cut warning of a recorded face, unless the before face already had as many.
void warnNarrowCuts(const model::Room* beforeRoom, const model::Room& room, const model::Catalog& catalog,
                    const model::ResolvedSurface* before, const model::ResolvedSurface& after,
                    const SurfaceChange& sc, ProjectDiff& diff)
{
    if (sc.narrowAfter <= 0) return;
    if (beforeRoom && before && model::visibleNarrowCuts(*beforeRoom, catalog, *before) >= sc.narrowAfter) return;
    diff.warnings.push_back(trArgs("«%1», %2: узких подрезок — %3 (уже %4 мм)", room.name, sc.label,
                                   sc.narrowAfter, formatNumber(after.layout.main.minCut)));
}

}  // namespace

void diffRoomSurfaces(const model::Room* before, const model::Room& after, model::LaidRooms& laid,
                      const Context& context, ProjectDiff& diff)
{
    // Faces are laid by the difference itself: nothing comes from the session's caches.
    const model::Catalog& catalog = laid.catalog();
    const std::vector<model::ResolvedSurface> none;
    const std::vector<model::ResolvedSurface>& oldFaces = before ? laid.facesOf(*before) : none;
    const std::vector<model::ResolvedSurface>& newFaces = laid.facesOf(after);
    const FacesByKey oldByKey = facesByKey(oldFaces);
    const FacesByKey newByKey = facesByKey(newFaces);
    std::vector<std::string> keys;
    for (const auto& [key, face] : oldByKey) keys.push_back(key);
    for (const auto& [key, face] : newByKey) {
        if (!oldByKey.contains(key)) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    // With the estimate in the difference, its own warnings carry the narrow cuts.
    const bool withEstimate = context.preview && context.catalog;
    for (const std::string& key : keys) {
        const auto oldIt = oldByKey.find(key);
        const auto newIt = newByKey.find(key);
        const model::ResolvedSurface* bs = oldIt == oldByKey.end() ? nullptr : oldIt->second;
        const model::ResolvedSurface* as = newIt == newByKey.end() ? nullptr : newIt->second;
        SurfaceChange sc = surfaceChangeOf(after, key, bs, as);
        if (!isRecorded(sc)) continue;
        if (as) sc.narrowAfter = model::visibleNarrowCuts(after, catalog, *as);
        diff.tilesBefore += sc.tilesBefore;
        diff.tilesAfter += sc.tilesAfter;
        if (as && !as->layout.error.empty())
            diff.warnings.push_back("«" + after.name + "», " + sc.label + ": " + as->layout.error);
        if (!withEstimate && as) warnNarrowCuts(before, after, catalog, bs, *as, sc, diff);
        diff.surfaces.push_back(std::move(sc));
    }
    const std::vector<std::string> old = before ? roomWarnings(*before, catalog) : std::vector<std::string>{};
    for (const std::string& warning : newItems(old, roomWarnings(after, catalog)))
        diff.warnings.push_back("«" + after.name + "»: " + warning);
}

}  // namespace qor::cmd::api
