#pragma once
// The seam grid of the 3D view: a line along the middle of every tile joint of every laid face and
// the outline of every face and its holes, lifted in front of the laid tiles.

#include <cstddef>
#include <vector>

#include "geom/geometry.h"
#include "geom/vec3.h"

namespace qor::layout {
struct LaidTile;
}
namespace qor::model {
struct Catalog;
struct ResolvedSurface;
struct Surface;
}  // namespace qor::model

namespace qor::desktop {

class Session;

/// One line of the grid and the unit normal of the face it lies on.
struct SeamLine {
    geom::Vec3 a;
    geom::Vec3 b;
    geom::Vec3 normal;
};

/// The joint lines and the face borders.
struct SeamGrid {
    std::vector<SeamLine> joints;
    std::vector<SeamLine> borders;
};

/// What the lines of one face are built with: the output, the room's line limit, the face, its
/// normal and the distance the lines stand in front of it (mm).
struct SeamContext {
    SeamGrid& grid;
    std::size_t limit = 0;
    const model::Surface& face;
    geom::Vec3 normal;
    double offset = 0.0;
};

/// The grid of every room of the open project in scene metres, lifted by `lift` mm; empty without
/// a project. At most 400 000 lines per room.
SeamGrid seamGridLines(Session& session, double lift);
/// The grid of one room's laid faces in plan millimetres, at most `limit` lines in all.
SeamGrid roomSeamLines(const std::vector<model::ResolvedSurface>& surfaces, double lift, std::size_t limit,
                       const model::Catalog& catalog);
/// The edges of the tiles' pieces (or whole polygons) grown by half the joint width into the joints.
void addTileLines(SeamContext& context, const std::vector<layout::LaidTile>& tiles, double joint);
/// Every edge of the closed ring into the list.
void addOutlineLines(SeamContext& context, std::vector<SeamLine>& list, const geom::Polygon& ring);
/// The ring offset outwards by the distance with mitred corners; unchanged below 3 points or for g <= 0.
geom::Polygon growPolygon(const geom::Polygon& ring, double g);
/// The unit normal axisU × axisV of the face, turned round for a back-facing one; 0 for parallel axes.
geom::Vec3 faceNormal(const model::Surface& face);

}  // namespace qor::desktop
