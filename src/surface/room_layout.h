#pragma once
// The start origins of a room's automatic faces, chosen together: the walls as one problem so that
// their joints run on round the corners and meet the floor's, every other automatic face by the
// pick search. Results are kept in the room layout cache under keys that hold every input.

#include <map>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "surface/resolve_surface.h"

namespace qor::model {

struct Catalog;
struct Room;
struct Surface;
struct SurfaceFinish;

/// Start origins by face key, mm in the face's coordinates.
using StartOrigins = std::map<std::string, geom::Vec2>;

/// Fills `origins` with the start origins of the room's automatic faces among `surfaces`, from the
/// cache and, when `solve` is set, by solving what it lacks. Without solving, the keys of automatic
/// faces left without an origin go to `pending` (when given) and the result is false.
bool autoLayoutRoom(const Room& room, const Catalog& catalog, const std::vector<Surface>& surfaces, bool solve,
                    StartOrigins& origins, std::vector<std::string>* pending = nullptr);
/// The start origins of the room's automatic faces, solving what the cache lacks.
StartOrigins roomStartOrigins(const Room& room, const Catalog& catalog, const std::vector<Surface>& surfaces);
/// The start origins the cache holds; false, with the keys of the faces lacking one in `pending`,
/// when some automatic face still has to be solved. Never lays a tile.
bool cachedStartOrigins(const Room& room, const Catalog& catalog, const std::vector<Surface>& surfaces,
                        StartOrigins& origins, std::vector<std::string>* pending = nullptr);
/// Lays one face of the room with the origin the room solve gives it when its start is automatic.
ResolvedSurface resolveSurfaceInRoom(const Room& room, const Surface& surface, const SurfaceFinish& finish,
                                     const Catalog& catalog);
/// The length of wall i of the room's contour, mm; 0 for an index outside the contour.
double wallLength(const Room& room, int i);

}  // namespace qor::model
