#pragma once
// Niches and the faces they host. A niche is cut into a wall of the room or into a free side of a
// solid; its position is given in that host face's plan frame (x along the face from the frame's
// origin, y the height of its lower edge above the floor, depth into the host). This file holds the
// frames and the queries built on them, the shelves that divide a niche's height, and the builders
// of the recess faces: the back, reveals and shelves of niches and the tiled reveals of openings.

#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/niche.h"
#include "model/room.h"
#include "surface/surface.h"

namespace qor::model {

/// The plan frame of one vertical face that can host niches: a wall or a free side of a solid.
struct FaceFrame {
    bool valid = false;
    std::string key;      ///< "wall:" + i or "solid:" + id + ":side:" + i; empty when not valid
    geom::Vec2 origin;    ///< where the face's horizontal coordinate is 0, its left end seen from the front
    geom::Vec2 axis;      ///< unit direction of the growing horizontal coordinate
    geom::Vec2 normal;    ///< unit vector out of the face toward the viewer: (axis.y, −axis.x)
    double width = 0.0;   ///< also kept on an invalid frame once the segment was measured
    double bottom = 0.0;  ///< lower edge above the floor: 0 for a wall, the solid's elevation for a side
    double top = 0.0;     ///< upper edge above the floor
    double depth = 0.0;   ///< material behind the face: wall thickness, or solid depth across the side
};

/// A solid side found near a point or in front of a wall; `solid` null and `side` −1 when none.
struct SolidSideHit {
    const Solid* solid = nullptr;  ///< points into the room's solids
    int side = -1;
    double position = 0.0;  ///< along the side from its frame's origin
    double distance = 0.0;
};

/// One shelf of a niche, numbered from 1 at the bottom; heights above the floor.
struct NicheShelf {
    int number = 0;
    double bottom = 0.0;
    double thickness = 0.0;
};

/// The host of a recess: plan frame of its face and the height z0 of the face's lower edge.
struct RecessFrame {
    geom::Vec2 origin;
    geom::Vec2 axis;    ///< unit direction along the host face
    geom::Vec2 normal;  ///< unit vector out of the host face toward the viewer
    double z0 = 0.0;
};

/// What recessFaces builds: keys, names, the recess rectangle in host coordinates and which faces.
struct Recess {
    std::string hostKey;   ///< key of the face the recess is cut into; the reveals and back link to it
    std::string prefix;    ///< "niche:" + id or "reveal:" + opening id
    std::string nameBase;  ///< translated name the face names start with
    double x = 0.0;
    double y = 0.0;  ///< lower edge in host face coordinates (above the host's lower edge)
    double w = 0.0;
    double h = 0.0;
    double depth = 0.0;
    bool withBack = false;
    bool withBottom = false;  ///< the bottom reveal exists
};

/// The frame of the face a niche is cut into; invalid when its wall or solid side has none.
FaceFrame nicheHostFrame(const Room& room, const Niche& niche);
/// The niche seen from above: the quadrilateral from its opening on the host face back to its
/// depth. On a wall its x and width are read along the whole wall, round a curved one too, and it
/// stands on the chord between its ends there. Empty when its host has no frame.
geom::Polygon nichePlanOutline(const Room& room, const Niche& niche);
/// The frame of a free side of a solid; invalid for a bad side, a side under 1 mm or one against a wall.
FaceFrame solidSideFrame(const Room& room, const Solid& solid, int side);
/// Whether the segment a–b lies on an edge of the polygon (at least 1 mm long) within 1 mm.
bool liesOnContour(const geom::Polygon& polygon, geom::Vec2 a, geom::Vec2 b);
/// The position of a face frame's origin along wall n when both face the same way; else empty.
std::optional<double> alongWallOffset(const Room& room, const FaceFrame& frame, int wall);
/// What to add to a niche's x to get its position along wall n; empty when it is not seen there.
std::optional<double> nicheOffsetOnWall(const Room& room, const Niche& niche, int wall);
/// The solid side nearest to a plan point within the tolerance; the later of equally near sides.
SolidSideHit solidSideAt(const Room& room, geom::Vec2 point, double tolerance);
/// The front-most solid side covering the point (position along wall n, height) of the wall's elevation.
SolidSideHit solidSideOnWall(const Room& room, int wall, geom::Vec2 point);

/// The equal gap between shelves and the niche's floor and ceiling; 0 without shelves.
double nicheShelfGap(const Niche& niche);
/// The translated reason the shelves do not fit, or the empty text when they do.
std::string checkNicheShelves(const Niche& niche);
/// The shelves of a niche, lowest first; empty when they do not fit.
std::vector<NicheShelf> nicheShelves(const Niche& niche);
/// The key of the upper face of shelf k: "niche:" + id + ":shelf:" + k + ":top".
std::string nicheShelfKey(const Niche& niche, int number);

/// Appends the back (when asked) and the reveals of a recess: bottom (when asked), top, left, right.
void recessFaces(std::vector<Surface>& faces, const RecessFrame& host, const Recess& recess);
/// Appends the upper face of each shelf of the niche, lowest first.
void nicheShelfFaces(std::vector<Surface>& faces, const RecessFrame& host, const Niche& niche);
/// Appends the recess and shelf faces of the niches of straight wall i, then the tiled reveals of
/// its openings; the contour is the room's, counter-clockwise.
void wallRecessFaces(const Room& room, const geom::Polygon& contour, int wall, std::vector<Surface>& faces);
/// Cuts the niches of side b out of the side face, appends it and then its niches' faces.
void solidSideNicheFaces(const Room& room, const Solid& solid, int side, const RecessFrame& frame,
                         Surface sideFace, std::vector<Surface>& faces);

}  // namespace qor::model
