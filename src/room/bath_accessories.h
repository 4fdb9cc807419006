#pragma once
// Placing the products that belong on a bath: a glass screen standing on the bath rim, or a curtain
// rod hanging over the bath, straight or L-shaped with its branch over the free end. The nearest bath
// standing at a wall is found for a point, and a ready object is returned with a text saying where
// the product went.

#include <optional>
#include <string>

#include "geom/geometry.h"
#include "model/asset.h"
#include "model/object.h"

namespace qor::model {

struct Catalog;
struct Room;

/// How bath accessories are placed; every caller passes these values.
struct BathSnapOptions {
    double maxDistance = 600.0;     ///< a bath counts only when the point is closer to its footprint, mm
    double wallTolerance = 150.0;   ///< how close a wall must be for a bath end to stand at it, mm
    double rimInset = 25.0;         ///< rim line in from the bath's outer edge, mm
    double rodInset = 60.0;         ///< curtain rod line in from the bath's front edge, mm
    double stretchTolerance = 0.08; ///< a straight rod stretches to the bath within this fraction
};

/// The bath an accessory goes on, with its size, rim height and which ends stand at walls.
struct BathSpot {
    Object object;
    Asset asset;
    double width = 0.0;  ///< the bath's length along its local x, mm
    double depth = 0.0;
    double top = 0.0;  ///< rim height above the floor, mm
    bool leftAtWall = false;
    bool rightAtWall = false;
    int leftWall = -1;  ///< wall nearest to the middle of the left end; -1 when the room has none
    int rightWall = -1;
};

/// An accessory ready to be placed, the translated text saying where it went and the bath's id.
struct AccessoryPlacement {
    Object object;
    std::string label;
    std::string hostId;
};

/// The accessory placed on or over the nearest bath standing at a wall; none when there is no such
/// bath or the product is not a bath screen or curtain.
std::optional<AccessoryPlacement> snapToBath(const Room& room, const Catalog& catalog, const Asset& product,
                                             geom::Vec2 point, const BathSnapOptions& options);
/// 1 for a bath screen ("bath_screen"), 2 for a curtain with rod ("curtain"), 0 for anything else.
int bathAccessoryKind(const Asset& asset);
/// The bath of the room nearest to the point, closer than `maxDistance`; the first of equals wins.
std::optional<BathSpot> findBathNear(const Room& room, const Catalog& catalog, geom::Vec2 point,
                                     const BathSnapOptions& options);
/// A screen on the front rim (a panel wider than deep) or across the bath end nearer to the point.
std::optional<AccessoryPlacement> placeBathScreen(const Room& room, const Asset& screen, const BathSpot& spot,
                                                  geom::Vec2 point, const BathSnapOptions& options);
/// A curtain rod with its "rod" anchor over the bath's front rod line.
std::optional<AccessoryPlacement> placeCurtainRod(const Asset& curtain, const BathSpot& spot,
                                                  const BathSnapOptions& options);
/// 0 inside a polygon of 3 or more points, else the distance to its nearest side (a two-point
/// polygon is its segment); 1e300 for fewer than 2 points.
double distanceToPolygon(const geom::Polygon& polygon, geom::Vec2 point);
/// The position of the point along wall i from the wall's origin; 0 when the wall has no axis.
double wallPosition(const Room& room, int wall, geom::Vec2 point);
/// The vector turned counter-clockwise by the angle in degrees.
geom::Vec2 rotateDeg(double angle, geom::Vec2 v);

}  // namespace qor::model
