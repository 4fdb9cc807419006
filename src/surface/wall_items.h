#pragma once
// Wall items seen by the faces: the titles and defaults of the cabinets, sockets, switches and water
// outlets, the round hole each non-cabinet item cuts in the wall finish, how those holes join the
// laying of a wall face (and why a piece cut only by a hole is not a narrow cut), and the checks
// of a room's wall items. The item record and its JSON names live in niche.h.

#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/niche.h"
#include "model/room.h"
#include "model/surface_finish.h"
#include "surface/resolve_surface.h"
#include "surface/surface.h"

namespace qor::model {

/// The round hole of one wall item, in wall coordinates.
struct WallItemHole {
    std::string id;         ///< the wall item's id
    geom::Polygon outline;  ///< 24 points, counter-clockwise, mm
};

/// The translated title of a kind; a value outside the enumeration gives the socket's.
std::string wallItemKindTitle(WallItemKind kind);
/// The translated title of an outlet line; none and values outside the enumeration give "Вывод воды".
std::string outletTitle(OutletLine line);
/// A new item of the kind with the kind's size, height and depth, named by its title.
WallItem wallItemDefaults(WallItemKind kind);
/// Whether the kind is a base or wall cabinet: it hangs in front of the wall and cuts no hole.
bool isCabinetWallItemKind(WallItemKind kind);
/// How far the item stands out of the wall in mm: 0 for cabinets, else its depth when set, else 40
/// for water and 68 for the rest.
double wallItemProtrusion(const WallItem& item);
/// The hole diameter in mm: 0 for cabinets, else holeD when set, else 40 for water and 68 for the rest.
double wallItemHoleDiameter(const WallItem& item);
/// The 24-point circle of the item's hole around the centre of its rect; empty for cabinets.
geom::Polygon wallItemHoleOutline(const WallItem& item);
/// The holes of the items on the wall, in the room's order.
std::vector<WallItemHole> wallItemHoles(const Room& room, int wall);
/// Appends a cut-out inset "hole:" + item id per hole of the face's wall to the working finish.
void addWallItemHoles(const Room& room, const Surface& face, SurfaceFinish& finish);
/// Clears the narrow flag of cut pieces that are whole tiles apart from the item holes in them.
void relaxHoleCuts(const SurfaceFinish& finish, LaidFinish& laid);
/// The translated problems of the room's wall items, in the order found.
std::vector<std::string> checkWallItems(const Room& room);
/// Those of checkWallItems(room) that contain one of the labels enclosed in « and », in their order.
/// Only the problems that name a labelled item are put into words, unless a name, a label or a
/// translated text holds guillemets elsewhere than round a whole name.
std::vector<std::string> checkWallItemsNaming(const Room& room, const std::vector<std::string>& labels);

}  // namespace qor::model
