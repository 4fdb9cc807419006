// Timing of the scene builder's tiled faces: a 3000 × 2700 mm wall laid straight with 600 × 300 tiles
// (tile thickness off, 9 mm tiles, 9 mm tiles with a 1 mm bevel and tilt) and with 20 × 20 chips
// bevelled; the finishing pass over the chip wall's meshes; and every face of the reference bathroom
// built again, as the main window does after each edit. Faces are laid beforehand, outside the timing.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/catalog.h"
#include "scene/build/builder.h"
#include "scene/tiles/corner_joints.h"
#include "surface/face_materials.h"
#include "surface/finish_thickness.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

// The outline is in the face's own (u, v) millimetres. With axisU along x and axisV along z, the
// corner (3000, 2700) lies 3000 along x and 2700 up.
model::Surface wallFace()
{
    model::Surface face;
    face.key = "wall:0";
    face.kind = model::SurfaceKind::Wall;
    face.outline = {{0, 0}, {3000, 0}, {3000, 2700}, {0, 2700}};
    face.axisU = {1, 0, 0};
    face.axisV = {0, 0, 1};
    return face;
}

// The chip is a copy of the tile, so both share thickness and colour and differ in id, name and
// size alone. Leaving joints aside, the wall takes 5 × 9 = 45 tiles but 150 × 135 = 20,250 chips.
model::Catalog wallCatalog()
{
    model::Catalog catalog;
    model::Sku tile;
    tile.id = "T";
    tile.name = "Плитка 600×300";
    tile.size = {600, 300};
    tile.thickness = 9;
    tile.color = "#D8D0C4";
    catalog.skus[tile.id] = tile;
    model::Sku chip = tile;
    chip.id = "M";
    chip.name = "Мозаика 20×20";
    chip.size = {20, 20};
    catalog.skus[chip.id] = chip;
    return catalog;
}

// The wall with its finish laid, once per process.
const model::ResolvedSurface& laidWall(const model::Catalog& catalog, const std::string& sku)
{
    // The key is the article id alone, so every caller has to pass a catalogue with the same
    // contents; a different one would get the layout made from the first. References handed out
    // stay valid as other articles are added, because std::map doesn't move its elements.
    static std::map<std::string, model::ResolvedSurface> laid;
    const auto found = laid.find(sku);
    if (found != laid.end()) return found->second;
    model::ResolvedSurface resolved;
    resolved.surface = wallFace();
    resolved.finish.skuSlots = {sku};
    resolved.finish.autoStart = false;
    const model::LaidFinish finish = model::resolveSurface(resolved.surface, resolved.finish, catalog);
    resolved.params = finish.params;
    resolved.layout = finish.layout;
    return laid.emplace(sku, std::move(resolved)).first->second;
}

// Lays the wall before the loop, then builds the face with a new Builder each iteration, so no
// mesh carries over from one to the next.
void tiledWall(benchmark::State& state, const std::string& sku, bool thick, double bevel, double tilt)
{
    const model::Catalog catalog = wallCatalog();
    const model::ResolvedSurface& resolved = laidWall(catalog, sku);
    scene::SceneOptions options;
    options.thickFinishes = thick;
    options.jointDepth = bevel;
    options.tileTilt = tilt;
    // Made once here, so the builders of all iterations are given the same cache.
    options.modelCache = scene::makeModelCache();
    std::size_t triangles = 0;
    for (auto _ : state) {
        scene::detail::Builder builder(&catalog, options);
        builder.tiledFace(resolved.surface, resolved);
        // Reset for each scene; otherwise the counter would grow with the number of iterations.
        triangles = 0;
        for (const scene::Mesh& mesh : builder.scene.meshes) triangles += mesh.indices.size() / 3;
        benchmark::DoNotOptimize(builder.scene);
    }
    const double pieces = static_cast<double>(resolved.layout.main.pieces.size());
    state.counters["pieces"] = pieces;
    state.counters["triangles"] = static_cast<double>(triangles);
    // The flags multiply the value by the iterations, divide by the elapsed seconds and invert the
    // quotient, which leaves microseconds per piece. With 45 pieces and 90 µs an iteration: 45e-6
    // / 90e-6 = 0.5, inverted 2.
    state.counters["usPerPiece"] =
        benchmark::Counter(pieces * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TiledWallFlat(benchmark::State& state) { tiledWall(state, "T", false, 0.0, 0.0); }
void BM_TiledWallThick(benchmark::State& state) { tiledWall(state, "T", true, 0.0, 0.0); }
void BM_TiledWallBevel(benchmark::State& state) { tiledWall(state, "T", true, 1.0, 0.06); }
// Same settings as the bevelled tile wall, so the two differ only in the size and number of
// pieces.
void BM_MosaicWallBevel(benchmark::State& state) { tiledWall(state, "M", true, 1.0, 0.06); }

// The wall is built once, ahead of the loop, and each iteration runs the pass over that same
// scene.
void BM_FinalizeMosaicWall(benchmark::State& state)
{
    const model::Catalog catalog = wallCatalog();
    const model::ResolvedSurface& resolved = laidWall(catalog, "M");
    scene::SceneOptions options;
    options.jointDepth = 1.0;
    scene::detail::Builder builder(&catalog, options);
    builder.tiledFace(resolved.surface, resolved);
    std::size_t vertices = 0;
    // Positions are flat x, y, z triples. The count is taken before the pass runs, so it describes
    // the builder's output.
    for (const scene::Mesh& mesh : builder.scene.meshes) vertices += mesh.positions.size() / 3;
    for (auto _ : state) {
        scene::finalizeScene(builder.scene);
        benchmark::DoNotOptimize(builder.scene.meshes.front().hash);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    // Reckons 48 bytes a vertex in units of 10^6 bytes: 100,000 vertices give 4.8.
    state.counters["MB"] = static_cast<double>(vertices) * 48.0 / 1e6;
}

// Every face of the reference bathroom: corner joints of the room, then each face in its scope, tiled
// or with its library material, then the tangents and the finishing pass.
void BM_BathroomFaces(benchmark::State& state)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const model::Room room = fixtures::bathroom::bathRoom(catalog);
    const std::vector<model::ResolvedSurface> resolved = model::resolvedSurfacesOf(room, catalog);
    scene::SceneOptions options;
    options.jointDepth = 1.0;
    options.tileTilt = 0.06;
    options.modelCache = scene::makeModelCache();
    std::vector<model::Surface> faces;
    std::map<std::string, double> thickness;
    std::size_t pieces = 0;
    for (const model::ResolvedSurface& r : resolved) {
        faces.push_back(r.surface);
        thickness[r.surface.key] = model::finishThickness(r.finish, catalog);
        // Pieces of the regions are added to those of the main layout, so the counter covers the
        // whole face.
        pieces += r.layout.main.pieces.size();
        for (const auto& region : r.layout.regions) pieces += region.result.pieces.size();
    }
    // Only Miter answers true; any other treatment counts as not mitred. The room is captured by
    // reference and has to outlive the predicate.
    const scene::detail::MitrePredicate mitre = [&](const model::Surface& a, const model::Surface& b) {
        return model::cornerTreatment(room, a, b) == model::EdgeJoint::Miter;
    };
    std::size_t triangles = 0;
    for (auto _ : state) {
        scene::detail::Builder builder(&catalog, options);
        // Computed inside the loop, so the joints are part of the measured time, while the faces
        // and thicknesses they need are gathered once above.
        const scene::detail::JointTable joints = scene::detail::cornerJoints(faces, thickness, mitre);
        for (const model::ResolvedSurface& r : resolved) {
            // Has to be a named local: it then lasts until the end of the loop body and spans all
            // the building of this face.
            const scene::detail::FaceScope scope(builder, r.surface.key);
            const auto found = joints.find(r.surface.key);
            // Set before the face is built. A face without an entry gets an empty list, not the
            // joints of another face.
            builder.faceJoints = found != joints.end() ? found->second : std::vector<scene::detail::JointSegment>{};
            if (const auto material = model::faceMaterial(room, r.surface, &catalog)) {
                scene::detail::TileFrame frame;
                // Has to come before addFace: pbr takes the frame along with the material, and the
                // frame is passed on only if it is valid afterwards.
                const int m = builder.pbr(*material, frame);
                builder.addFace(m, geom::Shape{r.surface.outline, r.surface.holes}, r.surface, {0, 0}, 0.0,
                                frame.valid ? &frame : nullptr);
            } else {
                builder.tiledFace(r.surface, r);
            }
            builder.faceJoints.clear();
        }
        // Both passes work on the whole scene, so they run once per iteration, after the last
        // face.
        scene::addMissingTangents(builder.scene);
        scene::finalizeScene(builder.scene);
        triangles = 0;
        for (const scene::Mesh& mesh : builder.scene.meshes) triangles += mesh.indices.size() / 3;
        benchmark::DoNotOptimize(builder.scene);
    }
    state.counters["faces"] = static_cast<double>(resolved.size());
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["triangles"] = static_cast<double>(triangles);
}

}  // namespace

// The unit changes only how times are printed; usPerPiece is worked out from seconds and stays in
// microseconds for the mosaic too.
BENCHMARK(BM_TiledWallFlat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TiledWallThick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TiledWallBevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MosaicWallBevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalizeMosaicWall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BathroomFaces)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
