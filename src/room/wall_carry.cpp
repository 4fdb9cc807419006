#include "room/wall_carry.h"

#include <algorithm>
#include <optional>

#include "geom/polygon.h"
#include "model/annotation.h"
#include "model/room.h"
#include "model/variant.h"
#include "room/clearance.h"
#include "room/wall_map.h"

namespace qor::model {

void carryThroughWalls(Room& room, std::vector<Annotation>& annotations, std::vector<Variant>& variants,
                       const WallMap& map, std::vector<std::string>& messages, const Catalog* catalog)
{
    const std::string label = "«" + room.name + "»";
    room.dropOrphans(map, label, messages, catalog);
    if (map.isIdentity()) return;
    // The finishes a stored variant keeps for the room follow its walls as its own finishes do; a
    // variant not shown tells nothing of the finishes it loses.
    for (Variant& variant : variants)
        if (const auto it = variant.finishes.find(room.id); it != variant.finishes.end())
            it->second = remapWallFinishes(it->second, map);
    if (!annotations.empty()) reanchorRoomAnnotations(annotations, map, label, messages);
}

void tellNewConflicts(const Room& before, const Room& after, std::vector<std::string>& messages,
                      const Catalog* catalog)
{
    if (!catalog) return;
    for (std::string& text : newClearanceConflicts(before, after, *catalog)) messages.push_back(std::move(text));
}

void takeContour(Room& room, std::vector<Annotation>& annotations, std::vector<Variant>& variants,
                 const geom::Polygon& contour, std::vector<std::string>& messages, const Catalog* catalog)
{
    const std::optional<Room> before = catalog ? std::optional<Room>(room) : std::nullopt;
    WallMap map = mapWallsByIndex(geom::ccw(room.contour), geom::ccw(contour));
    map.roomId = room.id;
    carryThroughWalls(room, annotations, variants, map, messages, catalog);
    // The corner heights came in the map's counter-clockwise order; they follow the contour as stored.
    if (geom::signedArea(contour) < 0.0 && room.cornerHeights.size() == contour.size())
        std::reverse(room.cornerHeights.begin(), room.cornerHeights.end());
    room.contour = contour;
    if (before) tellNewConflicts(*before, room, messages, catalog);
}

}  // namespace qor::model
