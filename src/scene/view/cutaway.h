#pragma once
// The cutaway (dollhouse view): which triangles hide together when the camera looks at a room from
// outside. indexCutaways sorts a freshly built scene's triangles into cut ranges, each with the outer
// plane of the wall it belongs to and an optional height; applyCutaway applies the decision for one
// camera position to a scene copy. A range hides for a camera at c when
// dirX·c.x + dirZ·c.z > offset, or above > 0 and c.y > above.

#include <cstddef>
#include <vector>

#include "scene/build/scene.h"

namespace qor::scene {

/// An outer face plane of the wall shell with its extent along the wall (normalX·z − normalZ·x) and
/// in height.
struct WallPlane {
    float normalX = 0.0F;
    float normalZ = 0.0F;
    float offset = 0.0F;
    float minAlong = 1e30F;
    float maxAlong = -1e30F;
    float minY = 1e30F;
    float maxY = -1e30F;
};

/// Centre, unit normal and area of one triangle.
struct TriangleFrame {
    Float3 centre{};
    Float3 normal{};
    float area = 0.0F;
};

/// Ranges that hide together, with the area voting for each wall plane.
struct CutGroup {
    std::vector<CutRange> ranges;
    std::vector<float> weights;  ///< one per wall plane
    int mode = 2;                ///< 0 wall faces, 1 openings, 2 anything else
};

/// The frame of the triangle whose first index is at position `at`; false when it has no area or
/// names a missing vertex.
bool triangleFrame(const Mesh& mesh, std::size_t at, TriangleFrame& frame);
/// The outer face planes of the wall-shell meshes.
std::vector<WallPlane> collectWallPlanes(const Scene& scene);
/// The nearest plane within 0.55 m behind the triangle whose extent holds it and whose orientation
/// fits the group mode; −1 for none and for floor triangles.
int findWallPlane(const std::vector<WallPlane>& planes, const TriangleFrame& frame, int mode);
/// Lets a sample of the range's triangles vote for their wall planes and adds the range to the group.
void addCutRange(const Scene& scene, const std::vector<WallPlane>& planes, const CutRange& range, CutGroup& group);
/// Writes the group's ranges with the winning plane; without a winner only those with a height.
void flushCutGroup(const std::vector<WallPlane>& planes, const CutGroup& group, std::vector<CutRange>& out);
/// Appends the runs of consecutive wall-shell triangles that share an outer plane; with `hidesWith`
/// (one entry per plane) a triangle's plane is the one it names for it, and a triangle that no plane
/// faces exactly takes the nearest within 10° (the inner side of a curved wall).
void addWallRuns(const Scene& scene, const std::vector<WallPlane>& planes, std::vector<CutRange>& out,
                 const std::vector<int>* hidesWith = nullptr);
/// Whether the mesh exists and its material is a door or window part.
bool isOpeningPartMesh(const Scene& scene, int mesh);

namespace detail {
/// The mesh's material; null when its index names none.
const Material* materialOf(const Scene& scene, const Mesh& mesh);
/// Whether the mesh holds exactly one uv pair per vertex, as a wall shell's outward directions.
bool hasShellUvs(const Mesh& mesh);
}  // namespace detail

/// Replaces the scene's cut ranges: the builder's fixed and pending ranges, the groups of wall, reveal
/// and niche faces (but for those that hide with the solid they are cut into) and of doors and
/// windows, and the wall runs. Reindexing keeps every range but
/// those of door and window meshes, rebuilds the door and window groups and adds no wall runs.
void indexCutaways(Scene& scene, bool reindex);
/// Removes what hides from the camera at (x, y, z): gone, or with keepCut moved into meshes whose
/// key ends in "@cut" with material copies marked `cut` (but for the ceiling slab's, always gone).
/// Clears the cut ranges.
void applyCutaway(Scene& scene, double x, double y, double z, bool keepCut);

}  // namespace qor::scene
