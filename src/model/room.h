#pragma once
// One room of the project: floor contour and ceiling, wall substrates and thicknesses, everything
// placed in it, the ceiling slopes, the trim profiles and the finish of every face.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"
#include "model/enums.h"
#include "model/floor_plan.h"
#include "model/lighting.h"
#include "model/niche.h"
#include "model/object.h"
#include "model/opening.h"
#include "model/shower_zone.h"
#include "model/surface_finish.h"

namespace qor::model {

/// A ceiling that falls toward one wall, as under a roof.
struct CeilingSlope {
    int wall = 0;
    double knee = 1200.0;   ///< ceiling height at that wall, mm
    double depth = 1500.0;  ///< distance from the wall at which the slope reaches the room height, mm

    friend bool operator==(const CeilingSlope&, const CeilingSlope&) = default;
};

/// The profile article chosen for one trim run of the room.
struct EdgeProfile {
    std::string edge;  ///< key of the trim run
    std::string sku;   ///< id of the profile article

    friend bool operator==(const EdgeProfile&, const EdgeProfile&) = default;
};

/// One room. Wall i runs from contour vertex i to vertex i + 1 of the counter-clockwise contour.
struct Room {
    std::string id;
    std::string name;
    RoomKind type = RoomKind::Bath;
    geom::Polygon contour;
    double height = 2700.0;
    std::vector<double> cornerHeights;
    std::vector<double> wallThickness;
    std::vector<BaseMaterial> wallMaterial;
    BaseMaterial floorMaterial = BaseMaterial::Screed;
    std::vector<CeilingSlope> slopes;
    std::vector<Solid> solids;
    std::vector<Niche> niches;
    std::vector<Opening> openings;
    std::map<std::string, SurfaceFinish> finishes;  ///< by surface key
    std::vector<Object> objects;
    std::vector<ShowerZone> showerZones;
    std::vector<WallSource> wallSources;
    std::vector<Light> lights;
    std::vector<WallItem> wallItems;
    std::vector<EdgeProfile> profiles;
    EdgeJoint wallCorners = EdgeJoint::Miter;

    /// The thickness of a wall: its entry when in range and above 0, otherwise 100 mm.
    double wallThicknessAt(int wall) const;

    friend bool operator==(const Room&, const Room&) = default;
};

void to_json(nlohmann::json& j, const Room& room);
void from_json(const nlohmann::json& j, Room& room);

}  // namespace qor::model
