// The session's cache of laid rooms: a room is laid on the caller's thread reusing the start points
// its faces had before, and refined in the background when some of them still await the full start
// search. Results come back through futures that the workspace polls. A project file about to be
// opened can be laid beforehand in the background, which fills the process's layout caches only.
#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/session/opened_project.h"
#include "desktop/session/session.h"
#include "layout/parallel_map.h"
#include "platform/thread_priority.h"
#include "store/project_file.h"
#include "surface/room_surfaces.h"

namespace qor::desktop {
namespace {

using Surfaces = std::vector<model::ResolvedSurface>;
using Starts = std::map<std::string, geom::Vec2>;

/// The room's compact JSON text: two rooms with the same text lay the same way.
std::string roomText(const model::Room& room)
{
    return nlohmann::json(room).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Puts the thread's parallel-map start hook back when the refine ends, also by an exception.
struct HookRestore {
    std::function<void()> saved = workerStartHook;
    ~HookRestore() { workerStartHook = std::move(saved); }
};

/// The background refine: the full start search for every face without a cached answer, at low
/// priority, with the searches it starts lowered too and kept to half of the hardware threads.
std::pair<Surfaces, Starts> refineInBackground(const model::Room& room, const model::Catalog& catalog)
{
    platform::lowerThreadPriority();
    const HookRestore restore;
    workerStartHook = &platform::lowerThreadPriority;
    model::Laid memory;
    memory.complete = true;
    Surfaces surfaces = model::refineSurfaces(room, catalog, memory);
    return {std::move(surfaces), std::move(memory.origins)};
}

/// Loads the project file at the path without changing it and lays each room as the session's first
/// query of a room lays it, at low priority like the refine; the results go only to the layout
/// caches. `base` is the session's loaded catalogue: the file's own articles and materials join it
/// as they do when the file opens, and the plan's wall heights are settled the same way, so that
/// the opening asks the caches the same questions.
void warmFromFile(const std::string& path, const model::Catalog& base, const std::atomic<bool>& stop)
{
    platform::lowerThreadPriority();
    const HookRestore restore;
    workerStartHook = &platform::lowerThreadPriority;
    std::string error;
    store::Connection db = store::openDatabase(path, store::OpenMode::ReadOnly, error);
    if (!db || stop) return;
    // The stop ends the load too, a wait for a writer's lock included: a read cut short is dropped.
    store::endWorkWhenStopped(db.get(), stop);
    store::ProjectFile file{std::move(db), path, true};
    model::Project project;
    model::Catalog stored;
    if (!file.load(project, stored, error) || stop) return;
    file.db.reset();

    const model::Catalog catalog = catalogWithOwn(base, ownArticles(base, stored));
    settleOpenedHeights(project);

    for (const model::Room& room : std::as_const(project.rooms)) {
        if (stop) return;
        model::Laid memory;
        memory.complete = true;
        model::refineSurfaces(room, catalog, memory);
    }
}

/// The origins of a face's main area and of its regions, in order.
std::vector<geom::Vec2> faceOrigins(const model::ResolvedSurface& face)
{
    std::vector<geom::Vec2> origins{face.params.origin};
    for (const layout::LayoutParams& region : face.regionParams) origins.push_back(region.origin);
    return origins;
}

/// The keys of refined faces whose layout origin, or a region's, differs from the face of that key
/// before; faces new to the room count as moved.
std::set<std::string> movedFaces(const Surfaces& before, const Surfaces& after)
{
    std::map<std::string, std::vector<geom::Vec2>> origins;
    for (const model::ResolvedSurface& face : before) origins.emplace(face.surface.key, faceOrigins(face));
    std::set<std::string> moved;
    for (const model::ResolvedSurface& face : after) {
        const auto it = origins.find(face.surface.key);
        if (it == origins.end() || it->second != faceOrigins(face)) moved.insert(face.surface.key);
    }
    return moved;
}

}  // namespace

const std::vector<model::ResolvedSurface>& Session::surfaces(const model::Room& room) { return *surfacesShared(room); }

std::shared_ptr<const std::vector<model::ResolvedSurface>> Session::surfacesShared(const model::Room& room)
{
    const std::uint64_t stamp = cacheStamp();
    Laid& laid = surfaceCache[room.id];
    if (laid.surfaces && laid.stamp == stamp) return laid.surfaces;

    // Another room changed, or a refine elsewhere moved the stamp: this room lays exactly as before.
    std::string text = roomText(room);
    if (laid.serial != 0 && laid.catalogVersion == catalogVersion && laid.roomJson == text) {
        laid.stamp = stamp;
        return laid.surfaces;
    }

    // Lay on this thread from the remembered start points; faces without one get the full search now.
    // A room laid before leaves the faces' own searches the caches lack to the refine.
    model::Laid memory;
    memory.complete = true;
    if (laid.serial != 0) {
        memory.previous = std::move(laid.starts);
        memory.cachedSearchesOnly = true;
        if (laid.surfaces) memory.laidBefore = model::faceStartsOf(*laid.surfaces);
    }
    Surfaces surfaces = model::refineSurfaces(room, catalog, memory);

    laid.stamp = stamp;
    laid.catalogVersion = catalogVersion;
    laid.serial = ++surfaceSerial;
    laid.roomJson = std::move(text);
    laid.surfaces = std::make_shared<const Surfaces>(std::move(surfaces));
    laid.starts = std::move(memory.origins);
    laid.complete = memory.complete;
    laid.searchesLeft = memory.searchesLeft;
    // A refine already running for an older text of the room is relaunched when it ends.
    if (!laid.complete && !refines.contains(room.id)) startRefine(room, laid);
    return laid.surfaces;
}

std::shared_ptr<const std::vector<model::ResolvedSurface>> Session::surfacesIfCommitted(const model::Room& room)
{
    const auto cached = surfaceCache.find(room.id);
    if (cached != surfaceCache.end() && cached->second.surfaces && cached->second.catalogVersion == catalogVersion &&
        cached->second.roomJson == roomText(room))
        return cached->second.surfaces;
    // Laid as surfacesShared lays the committed room, from the start points remembered now, but with
    // the faces' own start searches run here: the preview shows the total the release commits, and
    // the commit finds those starts in the cache.
    model::Laid memory;
    memory.complete = true;
    if (cached != surfaceCache.end() && cached->second.serial != 0) memory.previous = cached->second.starts;
    return std::make_shared<const Surfaces>(model::refineSurfaces(room, catalog, memory));
}

void Session::startRefine(const model::Room& room, const Laid& laid)
{
    std::string text = laid.roomJson;
    const std::uint64_t version = laid.catalogVersion;
    std::shared_ptr<const model::Catalog> catalogCopy = catalogSnapshot();
    auto result = std::async(std::launch::async, [room, catalogCopy] { return refineInBackground(room, *catalogCopy); });
    RefineTask& task = refines[room.id];
    task.roomJson = std::move(text);
    task.catalogVersion = version;
    task.result = std::move(result);
    if (changeListener) changeListener();
}

bool Session::collectRefined()
{
    refinedRooms.clear();
    bool changed = false;
    // A stale task is removed and started again under the same key, before the next entry.
    for (auto it = refines.begin(); it != refines.end();) {
        const auto next = std::next(it);
        if (it->second.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            changed = takeRefined(it->first) || changed;
        it = next;
    }
    if (changed) {
        resetEstimate();
        resetSheets();
    }
    return changed;
}

bool Session::takeRefined(std::string roomId)
{
    RefineTask task = std::move(refines.at(roomId));
    refines.erase(roomId);
    const auto entry = surfaceCache.find(roomId);
    std::pair<Surfaces, Starts> refined;
    try {
        refined = task.result.get();
    } catch (...) {
        // A failed refine leaves the quick layout as the room's final one.
        if (entry != surfaceCache.end()) entry->second.complete = true;
        return false;
    }
    const model::Room* room = std::as_const(project).findRoom(roomId);
    if (entry == surfaceCache.end() || !room || entry->second.complete) return false;
    Laid& laid = entry->second;
    if (task.roomJson != laid.roomJson || task.catalogVersion != laid.catalogVersion) {
        startRefine(*room, laid);
        return false;
    }

    laid.complete = true;
    // Equal start points and no search left: the quick layout already was the final one.
    if (refined.second == laid.starts && !laid.searchesLeft) return false;
    laid.searchesLeft = false;
    refinedRooms[roomId].merge(movedFaces(*laid.surfaces, refined.first));
    laid.surfaces = std::make_shared<const Surfaces>(std::move(refined.first));
    laid.starts = std::move(refined.second);
    laid.serial = ++surfaceSerial;
    // An entry not confirmed since the last change may show a room edited meanwhile: it stays stale,
    // so that the next query compares the room's text before serving these faces.
    const bool current = laid.stamp == cacheStamp();
    ++refineVersion;
    if (current) laid.stamp = cacheStamp();
    return true;
}

std::size_t Session::refineCount() const { return refines.size(); }

void Session::warmLayouts(std::vector<std::string> paths)
{
    std::erase(paths, std::string());
    if (paths.empty()) return;
    // The start page asks each time it shows: a large catalogue is copied once per change of it,
    // which an opening (moving catalogVersion for the project's own articles) is not.
    if (!warmBase || warmBaseVersion != baseCatalogVersion) {
        warmBase = std::make_shared<const model::Catalog>(baseCatalog);
        warmBaseVersion = baseCatalogVersion;
    }
    std::reverse(paths.begin(), paths.end());  // taken from the back
    {
        const std::lock_guard lock(warmQueue->mutex);
        warmQueue->paths = std::move(paths);
        warmQueue->base = warmBase;
        // The running task goes on with this list when it is done with the file in hand.
        if (warmQueue->running) return;
        warmQueue->running = true;
        warmQueue->stop = false;
    }
    // A task that found nothing left is returning: its future is ready at once.
    warmTask = std::async(std::launch::async, [queue = warmQueue] {
        mapStopFlag = &queue->stop;
        for (;;) {
            std::string next;
            std::shared_ptr<const model::Catalog> against;
            {
                const std::lock_guard lock(queue->mutex);
                if (queue->paths.empty()) {
                    queue->running = false;
                    return;
                }
                next = std::move(queue->paths.back());
                queue->paths.pop_back();
                against = queue->base;
            }
            try {
                warmFromFile(next, *against, queue->stop);
            } catch (const MapStopped&) {
                // The teardown stopped this file's laying; the loop finds the list empty.
            }
        }
    });
}

void Session::stopWarmUp()
{
    {
        const std::lock_guard lock(warmQueue->mutex);
        warmQueue->paths.clear();
    }
    if (!warmTask.valid()) return;
    if (warmTask.wait_for(std::chrono::milliseconds(kWarmUpGraceMs)) != std::future_status::ready) warmQueue->stop = true;
    warmTask.wait();
}

bool Session::isWarming() const
{
    const std::lock_guard lock(warmQueue->mutex);
    return warmQueue->running;
}

}  // namespace qor::desktop
