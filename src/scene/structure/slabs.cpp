/*
 * Closes the shell below and above with two slabs of equal thickness, written to separate meshes.
 * The floor slab hangs beneath height 0; the ceiling slab is optional and stands on the full wall
 * height. Faces are left out where room floors or door swings already cover the slab.
 */
#include "geom/boolean.h"
#include "scene/build/scene_options.h"
#include "scene/structure/shell.h"

namespace qor::scene::detail {
namespace {

// The ceiling slab over the outline at the full height, raised over taller rooms; its underside only
// over walls and outside the rooms, whose own ceilings close the rest.
void addCeilingSlab(const WallContext& context, const std::vector<geom::Shape>& outline,
                    const std::vector<geom::Shape>& roomFloors, double fullHeight, double thickness,
                    Mesh& mesh, const std::vector<RaisedRoom>& raised)
{
    std::vector<geom::Shape> raisedFloors;
    for (const RaisedRoom& room : raised) raisedFloors.push_back(room.first);
    // Cutting the raised rooms out leaves holes, whose rings also get side faces from the full
    // height to the top.
    const std::vector<geom::Shape> ceiling =
        raised.empty() ? outline : geom::subtract(outline, geom::unite(raisedFloors, {}));
    const double top = fullHeight + thickness;
    context.addSideFaces(mesh, ceiling, fullHeight, top, {}, true, false);
    context.addCaps(mesh, ceiling, top, true, true, false);
    // Wall tops lie at fullHeight, so the underside sits 2 mm lower to avoid coplanar faces.
    context.addCaps(mesh, geom::subtract(ceiling, roomFloors), fullHeight - 2.0, false, true, false);
    for (const auto& [floor, height] : raised) {
        // With full height 2600, thickness 200 and a room height of 3000, the sides run from 2800
        // to 3200.
        const double roof = thickness + height;
        context.addSideFaces(mesh, {floor}, top, roof, {}, true, false);
        for (const geom::Triangle& t : geom::triangulate(floor))
            context.addTriangle(mesh, {t.a.x, t.a.y, roof}, {t.b.x, t.b.y, roof}, {t.c.x, t.c.y, roof},
                                {0.0, 0.0, 1.0}, {}, true);
    }
}

}  // namespace

void addSlabs(const WallContext& context, const std::vector<geom::Shape>& outline,
              const std::vector<geom::Shape>& roomFloors, double fullHeight, const SceneOptions& options,
              ShellMeshes& shell, const std::vector<RaisedRoom>& raised)
{
    const double thickness = options.slabThickness;
    // The negated comparison also rejects a NaN thickness.
    if (outline.empty() || !(thickness > 0.0)) return;
    context.addSideFaces(shell.floorSlab, outline, -thickness, 0.0, {}, true, false);
    context.addCaps(shell.floorSlab, outline, -thickness, false, true, false);
    const std::vector<geom::Shape> covered = geom::unite(roomFloors, context.doorSwings);
    // Only the strips outside rooms and door swings get a top face at height 0.
    context.addCaps(shell.floorSlab, geom::subtract(outline, covered), 0.0, true, true, false);
    if (options.ceilings)
        addCeilingSlab(context, outline, roomFloors, fullHeight, thickness, shell.ceilingSlab, raised);
}

}  // namespace qor::scene::detail
