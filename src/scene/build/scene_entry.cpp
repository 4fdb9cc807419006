// The scene entry: drives the builder room by room, adds the lights and the structure, and finishes
// the scene with its lighting environment, compaction, cutaway index and window rooms.
#include "scene/build/scene_entry.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/content_files.h"
#include "model/catalog.h"
#include "model/project.h"
#include "scene/build/builder.h"
#include "scene/view/cutaway.h"
#include "scene/light/lighting_environment.h"
#include "scene/model/model_cache.h"
#include "scene/light/object_lights.h"
#include "scene/structure/openings.h"
#include "scene/light/room_lights.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_passes.h"
#include "scene/structure/shell.h"

namespace qor::scene {
namespace detail {
namespace {

// Reads the candidate when it is a regular file; an empty optional when it is none.
std::optional<bool> readCandidate(const std::filesystem::path& path, std::string& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    // A file far larger than any light profile is not read at all.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxContentFileBytes) return false;
    ByteList read;
    std::string message;
    if (!readAssetBytes(utf8Text(path), read, message)) return false;
    bytes.assign(read.begin(), read.end());
    return true;
}

}  // namespace

LightContext lightContext(const SceneOptions& options)
{
    LightContext context;
    context.readContent = [folders = options.contentFolders](const std::string& name, std::string& bytes) {
        if (const std::optional<bool> read = readCandidate(utf8Path(name), bytes)) return *read;
        if (!isSafeRelativePath(name)) return false;
        for (const std::string& folder : folders)
            if (const std::optional<bool> read = readCandidate(utf8Path(folder) / utf8Path(name), bytes)) return *read;
        return false;
    };
    return context;
}

}  // namespace detail

namespace {

bool isWindow(model::OpeningKind kind) { return kind == model::OpeningKind::Window; }

// A closed room: no window in any room or in the floor plan, and no sky picture.
bool closedRoom(const model::Project& project)
{
    if (!project.lighting.hdri.empty()) return false;
    for (const model::Room& room : project.rooms)
        for (const model::Opening& opening : room.openings)
            if (isWindow(opening.kind)) return false;
    for (const model::PlanOpening& opening : project.floorPlan.openings)
        if (isWindow(opening.kind)) return false;
    return true;
}

// The environment members that depend on the whole project: landscape, closed room, lamps, daylight.
void completeEnvironment(const model::Project& project, const model::Catalog* catalog, Scene& scene)
{
    Environment& environment = scene.environment;
    if (catalog)
        for (const model::Landscape& landscape : catalog->landscapes)
            if (landscape.id == project.lighting.landscape) {
                environment.landscapePanorama = landscape.file;
                environment.landscapeView = landscape.view;
                environment.landscapeRotation = static_cast<float>(landscape.rotation);
                break;
            }
    environment.closedRoom = closedRoom(project);
    environment.hasLamps =
        std::any_of(scene.lights.begin(), scene.lights.end(), [](const Light& light) { return light.flux > 0.0F; });
    const Daylight daylight = daylightParams(environment, environment.hasLamps);
    environment.daylightLevel = 20.0F * daylight.level;
    environment.daylightTint = daylight.balance;
}

// Lamps of the room, those fitted on objects hiding with them, and light-emitting catalogue objects in it.
void addLights(const model::Room& room, geom::Vec2 origin, const model::Catalog* catalog, detail::Builder& builder,
               const detail::LightContext& context)
{
    addRoomLights(room, origin, builder.scene, context, builder.objectGroups);
    addObjectLights(room, origin, catalog, builder.scene, context);
}

}  // namespace

Scene buildScene(const model::Project& project, const model::Catalog* catalog, const SceneOptions& options)
{
    // Builder and light context.
    detail::Builder builder(catalog, options);
    detail::LightContext context = detail::lightContext(options);
    context.lampsOn = project.lighting.lampsOn;

    // Rooms: faces and contents, lights, and the walls of free rooms.
    std::vector<const model::Room*> planRooms;
    std::vector<detail::OpeningInstance> openings;
    detail::ShellMeshes shell;
    std::vector<geom::Polygon> outlines;  // the rooms' contours where the scene places them
    const bool planWalls = !project.floorPlan.walls.empty();
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        const model::Room& room = project.rooms[i];
        const geom::Vec2 origin = roomOrigin(project, i, options);
        for (geom::Vec2& p : outlines.emplace_back(room.contour)) p = p + origin;
        builder.origin = origin;
        builder.room(room);
        if (options.lights) addLights(room, origin, catalog, builder, context);
        if (!options.structure) continue;
        if (!planWalls || room.wallSources.empty()) {
            addRoomWalls(room, origin, options, shell);
            collectRoomOpenings(room, origin, openings);
        } else {
            planRooms.push_back(&room);
        }
    }

    // The floor plan's walls, then doors and windows bound to the rooms on both sides.
    if (options.structure && planWalls) {
        addPlanWalls(project.floorPlan, planRooms, options, shell);
        collectPlanOpenings(project.floorPlan, planRooms, openings);
    }
    if (options.thickFinishes) {
        std::vector<const model::Room*> rooms;
        for (const model::Room& room : project.rooms) rooms.push_back(&room);
        bindOpeningRooms(openings, rooms, catalog);
    }
    builder.shell(shell);
    builder.openings(openings, nullptr);
    detail::markOuterDoorways(builder.scene.doorways, outlines);

    // Lighting environment.
    applyLighting(project.lighting, builder.scene);
    completeEnvironment(project, catalog, builder.scene);

    // Finishing passes.
    compactScene(builder.scene);
    indexCutaways(builder.scene, false);
    assignWindowRooms(project, options, builder.scene);
    addMissingTangents(builder.scene);
    finalizeScene(builder.scene, options.meshHashes);
    return std::move(builder.scene);
}

Scene buildRoomScene(const model::Room& room, const model::Catalog* catalog, const SceneOptions& options)
{
    detail::Builder builder(catalog, options);
    builder.room(room);
    if (options.lights) addLights(room, {}, catalog, builder, detail::lightContext(options));
    if (options.structure) {
        detail::ShellMeshes shell;
        addRoomWalls(room, {}, options, shell);
        builder.shell(shell);
        std::vector<detail::OpeningInstance> openings;
        collectRoomOpenings(room, {}, openings);
        if (options.thickFinishes) bindOpeningRooms(openings, {&room}, catalog);
        builder.openings(openings, nullptr);
        detail::markOuterDoorways(builder.scene.doorways, {room.contour});
    }
    compactScene(builder.scene);
    indexCutaways(builder.scene, false);
    addMissingTangents(builder.scene);
    finalizeScene(builder.scene, options.meshHashes);
    return std::move(builder.scene);
}

}  // namespace qor::scene
