#include "surface/room_layout.h"

#include <utility>

#include "base/ids.h"
#include "layout/auto_pick.h"
#include "layout/auto_start.h"
#include "layout/joint_continuation.h"
#include "layout/start_anchor.h"
#include "layout/visibility.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/room_jobs.h"
#include "surface/room_layout_cache.h"

namespace qor::model {
namespace {

// The finish's parameters with its articles and the pattern's fixed sizes applied.
layout::LayoutParams finishLayoutParams(const SurfaceFinish& finish, const Catalog& catalog)
{
    layout::LayoutParams params = finish.params;
    applySkuToParams(params, finish.skuSlots, catalog, finish.jointFromSku);
    return params;
}

Job makeJob(const Room& room, const Catalog& catalog, const std::vector<Surface>& surfaces, const Surface& surface,
            const SurfaceFinish& finish, int wall)
{
    Job job;
    job.key = surface.key;
    job.surface = &surface;
    job.params = finishLayoutParams(finish, catalog);
    job.autoStart = finish.autoStart;
    job.origin = !finish.autoStart && finish.start ? layout::originForAnchor(job.params, *finish.start)
                                                   : job.params.origin;
    job.article = finish.skuSlots.empty() ? std::string{} : finish.skuSlots.front();
    if (wall >= 0) {
        job.wall = wall;
        job.tileKey = wallTileKey(job.article, job.params);
    }
    job.visibility = visibilityOf(room, catalog, surface);
    job.linked = linkedFacesOf(room, surfaces, surface.key);
    return job;
}

// The faces taking part in the solve, in list order: every wall and the floor with a plain finish,
// whatever their start (a fixed one still shapes its neighbours' solution), and every other face
// with a plain finish and an automatic start.
std::vector<Job> makeRoomJobs(const Room& room, const Catalog& catalog, const std::vector<Surface>& surfaces)
{
    std::vector<Job> jobs;
    for (const Surface& surface : surfaces) {
        const auto found = room.finishes.find(surface.key);
        if (found == room.finishes.end()) continue;
        const SurfaceFinish& finish = found->second;
        if (!finish.regions.empty() || !finish.insets.empty()) continue;
        const int wall = surface.kind == SurfaceKind::Wall ? layout::wallIndexOfKey(surface.key) : -1;
        if (!finish.autoStart && wall < 0 && surface.key != floorKey()) continue;
        jobs.push_back(makeJob(room, catalog, surfaces, surface, finish, wall));
    }
    return jobs;
}

// The origin of one automatic face that is not a wall, from the cache or, when solving, by the pick
// search; false when it is still to be computed.
bool faceOrigin(const Job& job, bool solve, StartOrigins& origins)
{
    const std::string key = "face\n" + jobKey(job);
    if (RoomLayoutCache::instance().lookup(key, origins)) return true;
    if (!solve) return false;
    const layout::AutoPick pick =
        layout::autoPick(geom::Shape{job.surface->outline, job.surface->holes}, job.params, job.visibility,
                         job.linked, layout::AutoWeights{}, layout::AutoSearch{true, true});
    origins[job.key] = pick.origin;
    RoomLayoutCache::instance().insert(key, {{job.key, pick.origin}});
    return true;
}

}  // namespace

bool autoLayoutRoom(const Room& room, const Catalog& catalog, const std::vector<Surface>& surfaces, bool solve,
                    StartOrigins& origins, std::vector<std::string>* pending)
{
    const std::vector<Job> jobs = makeRoomJobs(room, catalog, surfaces);
    bool complete = true;
    const auto markPending = [&](const Job& job) {
        complete = false;
        if (pending) pending->push_back(job.key);
    };

    // Walls are collected into one group key; every other automatic face is solved on its own.
    std::vector<const Job*> walls;
    std::string wallsKey = "walls\n";
    for (const Job& job : jobs) {
        if (job.wall >= 0) {
            walls.push_back(&job);
            wallsKey += jobKey(job);
        } else if (job.autoStart && !faceOrigin(job, solve, origins)) {
            markPending(job);
        }
    }

    // The floor's origin shapes the walls whose joints meet it; an automatic floor not yet known
    // leaves the walls without a floor.
    const Job* floorJob = nullptr;
    geom::Vec2 floorOrigin;
    for (const Job& job : jobs) {
        if (job.key != floorKey() || (job.autoStart && !origins.count(job.key))) continue;
        floorJob = &job;
        floorOrigin = job.autoStart ? origins.at(job.key) : job.origin;
        wallsKey += "floor" + jobKey(job) + keyNumber(floorOrigin.x) + keyNumber(floorOrigin.y) + "\n";
    }

    // The walls as one problem.
    if (walls.empty() || RoomLayoutCache::instance().lookup(wallsKey, origins)) return complete;
    if (!solve) {
        for (const Job* wall : walls)
            if (wall->autoStart) markPending(*wall);
        return complete;
    }
    StartOrigins solved;
    solveWalls(walls, room, floorJob, floorOrigin, solved);
    RoomLayoutCache::instance().insert(wallsKey, solved);
    for (const auto& [key, origin] : solved) origins[key] = origin;
    return complete;
}

StartOrigins roomStartOrigins(const Room& room, const Catalog& catalog, const std::vector<Surface>& surfaces)
{
    StartOrigins origins;
    autoLayoutRoom(room, catalog, surfaces, true, origins);
    return origins;
}

bool cachedStartOrigins(const Room& room, const Catalog& catalog, const std::vector<Surface>& surfaces,
                        StartOrigins& origins, std::vector<std::string>* pending)
{
    return autoLayoutRoom(room, catalog, surfaces, false, origins, pending);
}

ResolvedSurface resolveSurfaceInRoom(const Room& room, const Surface& surface, const SurfaceFinish& finish,
                                     const Catalog& catalog)
{
    SurfaceFinish laidFinish = finish;
    if (finish.autoStart && finish.regions.empty() && finish.insets.empty()) {
        const StartOrigins origins = roomStartOrigins(room, catalog, finishableSurfaces(room, catalog));
        if (const auto found = origins.find(surface.key); found != origins.end()) {
            laidFinish.autoStart = false;
            laidFinish.start.reset();
            laidFinish.params.origin = found->second;
        }
    }
    LaidFinish laid = resolveSurface(surface, laidFinish, catalog, layout::autoStart);
    ResolvedSurface resolved;
    resolved.surface = surface;
    resolved.finish = std::move(laidFinish);
    resolved.params = std::move(laid.params);
    resolved.regionParams = std::move(laid.regionParams);
    resolved.layout = std::move(laid.layout);
    return resolved;
}

double wallLength(const Room& room, int i)
{
    if (i < 0 || i >= static_cast<int>(room.contour.size())) return 0.0;
    return layout::wallFrame(room, i).length;
}

}  // namespace qor::model
