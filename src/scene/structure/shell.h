#pragma once
// The bare construction of the building in a scene: wall bodies with their openings and niches cut
// out, the section on top of the walls, and the floor and ceiling slabs. It is written into four
// plain triangle soups (the shell meshes) that the Builder's shell step turns into scene meshes.
//
// Plan millimetres become scene metres as everywhere in the scene: (x, y) at height z of a build with
// origin (ox, oy) is ((x + ox) / 1000, z / 1000, −(y + oy) / 1000). The texture coordinates of the
// walls and tops meshes hold the cutaway direction of a triangle, a plan vector (dx, dy) stored as
// (dx, −dy), (0, 0) for never cut away; those of the slab meshes hold scene X and Z (planar).

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "geom/geometry.h"
#include "geom/vec3.h"
#include "model/enums.h"
#include "scene/build/scene.h"

namespace qor::model {
struct FloorPlan;
struct Room;
}  // namespace qor::model

namespace qor::scene {

struct SceneOptions;

namespace detail {

/// The four structural meshes of one scene build.
struct ShellMeshes {
    Mesh walls;        ///< wall bodies, reveals, sill tops and lintel undersides
    Mesh tops;         ///< the section on top of the walls
    Mesh floorSlab;
    Mesh ceilingSlab;  ///< the ceiling slab and its raised parts
};

/// One opening or niche cut through a wall.
struct WallCut {
    geom::Polygon outline;  ///< plan footprint of the cut, through the wall or to the niche's depth
    double bottom = 0.0;    ///< mm above the floor
    double top = 0.0;
    geom::Vec2 direction;   ///< unit vector from the wall to the side that is no room, or (0, 0)
};

/// A straight plan segment.
struct PlanEdge {
    geom::Vec2 start;
    geom::Vec2 end;
};

/// A room floor and its height, for rooms taller than the storey.
using RaisedRoom = std::pair<geom::Shape, double>;

/// The working state of one structural-wall build (all rooms of a plan, or one room).
struct WallContext {
    std::vector<PlanEdge> roomEdges;  ///< room contour and full-height solid edges: wall faces there are recessed
    std::vector<geom::Polygon> roomContours;
    std::vector<WallCut> cuts;
    std::vector<geom::Shape> doorSwings;  ///< kept free of floor slab
    geom::Vec2 origin;                    ///< offset of the build in the scene plan, mm
    /// Wall-top triangles one call splits at most; past it the rest are emitted unsplit, so that
    /// absurd coordinates cannot exhaust memory.
    std::size_t topTriangleCap = 1000000;

    /// Adds the room's contour edges, the footprint edges of its full-height solids and its contour.
    void addRoom(const model::Room& room, double fullHeight);

    /// One flat triangle (plan points with height, a plan normal), wound counter-clockwise seen
    /// from the normal's side; dropped when degenerate. uv is the cutaway direction unless planar.
    void addTriangle(Mesh& mesh, geom::Vec3 a, geom::Vec3 b, geom::Vec3 c, geom::Vec3 normal, geom::Vec2 uv,
                     bool planar) const;
    /// Two triangles (p0, p1, p2) and (p0, p2, p3).
    void addQuad(Mesh& mesh, const std::array<geom::Vec3, 4>& p, geom::Vec3 normal, geom::Vec2 uv,
                 bool planar) const;
    /// Horizontal faces of the shapes at height z; with the cut lookup each shape takes the direction
    /// of the last cut holding its box centre.
    void addCaps(Mesh& mesh, const std::vector<geom::Shape>& shapes, double z, bool up, bool planar,
                 bool cutLookup) const;

    /// The walls extruded to the full height in bands between cut levels, with sills, lintels and tops.
    void addWallBodies(const std::vector<geom::Shape>& walls, double fullHeight, ShellMeshes& shell) const;
    /// Vertical faces along every ring of the shapes between two heights.
    void addSideFaces(Mesh& mesh, const std::vector<geom::Shape>& shapes, double low, double high,
                      const std::vector<WallCut>& active, bool planar, bool skipRoomEdges) const;
    /// The vertical face of one edge; stretches on room edges are set 2 mm back behind the room's surface.
    void addEdgeFace(Mesh& mesh, geom::Vec2 a, geom::Vec2 b, double low, double high,
                     const std::vector<WallCut>& active, bool planar, bool skipRoomEdges) const;
    /// The tops at the full height, split until no side exceeds 120 mm.
    void addWallTops(Mesh& mesh, const std::vector<geom::Shape>& shapes, double fullHeight) const;
    /// The outward normal of the nearest exterior wall edge within 450 mm, else (0, 0).
    geom::Vec2 topCutawayDirection(const std::vector<geom::Shape>& shapes, geom::Vec2 p) const;

    /// Whether the point lies inside any room contour.
    bool inRoom(geom::Vec2 p) const;
};

/// Each cut's outline, counter-clockwise, as a shape without holes.
std::vector<geom::Shape> cutPolygons(const std::vector<WallCut>& cuts);

/// The floor slab under the outline and, with ceilings on, the ceiling slab over it, raised over
/// taller rooms; room floors and door swings are left out of the floor slab's top.
void addSlabs(const WallContext& context, const std::vector<geom::Shape>& outline,
              const std::vector<geom::Shape>& roomFloors, double fullHeight, const SceneOptions& options,
              ShellMeshes& shell, const std::vector<RaisedRoom>& raised);

/// Appends the cut of an opening or niche on a room wall; depth < 0 cuts through the wall.
void addRoomCut(const model::Room& room, int wall, double x, double y, double w, double h, double depth,
                WallContext& context);

/// Whether an opening of the kind is cut through its wall: doors, windows and vents, never hatches.
bool cutsWall(model::OpeningKind kind);
/// Whether both points lie within 1 mm of the line of one contour edge at least 1 mm long.
bool edgeOnContour(geom::Vec2 a, geom::Vec2 b, const geom::Polygon& contour);

}  // namespace detail

/// The wall ring, wall tops and slabs around a room that no floor plan stands behind.
void addRoomWalls(const model::Room& room, geom::Vec2 roomOrigin, const SceneOptions& options,
                  detail::ShellMeshes& shell);
/// The full-height plan walls and columns with the plan openings cut, and the slabs of the plan.
void addPlanWalls(const model::FloorPlan& plan, const std::vector<const model::Room*>& rooms,
                  const SceneOptions& options, detail::ShellMeshes& shell);

}  // namespace qor::scene
