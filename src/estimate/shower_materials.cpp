#include "estimate/shower_materials.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "base/ids.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "model/salon_rules.h"
#include "surface/face_list.h"
#include "surface/face_materials.h"
#include "surface/shower_geometry.h"
#include "surface/shower_helpers.h"

namespace qor::model {

namespace {

constexpr double kMm2PerM2 = 1000000.0;

// What one room gives every zone: its faces, its counter-clockwise contour and its wet-room height.
struct RoomInputs {
    std::vector<Surface> faces;
    geom::Polygon contour;
    double wetHeight = 0.0;  ///< the room's own wall waterproofing reaches this high, mm
};

bool containsAny(std::string_view key, std::initializer_list<std::string_view> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return key.find(p) != key.npos; });
}

// m² of the walls beside the zone from the room's wet height up to the shower's waterproofing height.
double wallStripM2(const RoomInputs& in, const geom::Polygon& zone, double top)
{
    const double height = top - in.wetHeight;
    if (height <= 0.0) return 0.0;
    double mm2 = 0.0;
    for (std::size_t i = 0; i < zone.size(); ++i) {
        const SegmentOnWall wall = wallOverlap(in.contour, zone[i], zone[(i + 1) % zone.size()], 1.0);
        if (!wall.found) continue;
        const geom::Polygon strip = geom::rect(wall.from, in.wetHeight, wall.to - wall.from, height);
        const std::string key = wallKey(wall.wall);
        // Clipping the face, holes included, leaves openings out of the strip.
        for (const Surface& face : in.faces)
            if (face.key == key) mm2 += geom::overlapArea({face.outline, face.holes}, strip);
    }
    return mm2 / kMm2PerM2;
}

// m² of waterproofing of one zone: its floor (only the grate in a wet room), wall strip and own faces.
double waterproofM2(const RoomInputs& in, const ShowerZone& zone, const ShowerGeometry& g, const geom::Polygon& outline,
                    const SalonRules& rules, bool wet)
{
    const std::string prefix = "shower:" + zone.id + ":";
    double area = 0.0;
    if (!wet) {
        area = geom::absArea(outline) / kMm2PerM2;
    } else if (g.error.empty()) {
        // The wet room's own waterproofing covers the floor; only the drain's opening is added,
        // less a tile-ready lid that closes it.
        area = geom::absArea(g.grate) / kMm2PerM2;
        for (const Surface& face : in.faces)
            if (face.key == prefix + "insert") area -= faceAreaM2(face);
    }
    area += wallStripM2(in, outline, rules.showerWaterproofHeight);
    for (const Surface& face : in.faces)
        if (face.key.starts_with(prefix) && containsAny(face.key, {":wall:", ":curb:", ":step:", ":podium:"}))
            area += faceAreaM2(face);
    return area;
}

}  // namespace

std::vector<ShowerMaterialLine> showerZoneMaterials(const Room& room, const SalonRules& rules)
{
    std::vector<ShowerMaterialLine> lines;
    if (room.showerZones.empty()) return lines;
    const bool wet = rules.waterproofingWetRooms && (room.type == RoomKind::Bath || room.type == RoomKind::Wc);
    const RoomInputs in{surfacesOf(room), geom::ccw(room.contour), wet ? rules.waterproofingWallHeight : 0.0};

    for (const ShowerZone& zone : room.showerZones) {
        if (zone.polygon.size() < 3) continue;
        const ShowerGeometry g = showerGeometry(zone);
        const geom::Polygon outline = geom::ccw(zone.polygon);
        const double floorM2 = geom::absArea(outline) / kMm2PerM2;
        if (rules.waterproofingWetRooms) {
            const double area = waterproofM2(in, zone, g, outline, rules, wet);
            if (area > 0.0)
                lines.push_back({"waterproofing", rules.waterproofingSku, area * rules.waterproofingKgPerM2, area});
        }
        if (!g.error.empty()) continue;
        // A podium zone is first filled up to the drain top, then sloped.
        const double fill = zone.podium > 0.0 ? floorM2 * std::max(g.drainTop, 0.0) : 0.0;
        const double volume = g.screedVolume + fill;
        if (volume > 0.0)
            lines.push_back({"slope_mix", rules.slopeMixSku, volume * rules.slopeMixKgPerM2PerMm, floorM2});
    }
    return lines;
}

}  // namespace qor::model
