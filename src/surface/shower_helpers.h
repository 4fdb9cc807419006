#pragma once
// Small helpers shared by the shower zone code: the curb footprint, the wall under a plan segment,
// number texts and quoted names for face names and messages, the zone label, and the frame of a
// drain grate with the rectangle it spans. All are pure functions of their arguments. The distance
// from a point to a polygon that the shower code also uses is distanceToPolygon of bath_accessories.h.

#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/shower_zone.h"
#include "surface/surface.h"

namespace qor::model {

struct Room;

/// The plan frame of a drain grate: centre, unit axis along the grate, length along it and width across.
struct GrateFrame {
    geom::Vec2 centre;
    geom::Vec2 axis{1.0, 0.0};
    double length = 0.0;
    double width = 0.0;
};

/// The curb pieces of a zone: a ring of the curb width around the zone, stopped by the room walls.
std::vector<geom::Shape> curbShapes(const Room& room, const ShowerZone& zone);
/// The first polygon edge whose line the segment A–B lies on (from 1 mm inside to `tolerance` behind
/// it, inside being left of the edge) and which it overlaps by more than 1 mm; positions run from the
/// edge's end point toward its start point, as wall positions do.
SegmentOnWall wallOverlap(const geom::Polygon& polygon, geom::Vec2 a, geom::Vec2 b, double tolerance);
/// The value with at most `decimals` decimals, trailing zeros dropped, a decimal comma and never "-0".
std::string decimalText(double value, int decimals);
/// The grate of the zone's drain: a square of `grate` at `at`, or the rectangle along a–b of `width`.
GrateFrame drainGrateFrame(const ShowerZone& zone);
/// The rectangle of the given length along the unit axis and width across it, counter-clockwise.
geom::Polygon orientedRect(geom::Vec2 centre, geom::Vec2 axis, double length, double width);
/// Whether a tile-ready lid fits the grate: its smaller side is over 22 mm.
bool lidFits(const GrateFrame& frame);
/// "Душевая зона" followed by the quoted zone name, translated.
std::string showerZoneLabel(const ShowerZone& zone);

}  // namespace qor::model
