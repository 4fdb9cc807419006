#pragma once
// Laying every face of a room: which finish each face gets (its own, inherited or continued from
// its link source), the start origins from the room solver, and the layout of each face. The quick
// path uses what the layout caches already hold; the refinement waits for the full room solve.

#include <map>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "surface/resolve_surface.h"
#include "surface/room_layout.h"

namespace qor::model {

struct Catalog;
struct Room;

/// The origins one face was laid with: its main area's and its regions' by region id.
struct FaceStarts {
    geom::Vec2 main;
    std::map<std::string, geom::Vec2> regions;
};

/// The start-point memory of one background refinement of a room.
struct Laid {
    StartOrigins previous;  ///< origins kept from an earlier refinement
    StartOrigins origins;   ///< origins used by this refinement
    bool complete = false;                        ///< every automatic face got its full-search origin
    /// The faces' own start searches (faces outside the room solve, regions, shower floors) are
    /// answered from the layout caches only; a face whose search they lack keeps the origin it was
    /// laid with before (`laidBefore`) and leaves the laying incomplete.
    bool cachedSearchesOnly = false;
    bool searchesLeft = false;  ///< some face's own start search was left undone
    /// With `cachedSearchesOnly`: the origins the faces were laid with before, by surface key. A face
    /// whose own search is left undone keeps these meanwhile (its stored origins when it has none),
    /// so an edit does not move its tiles twice.
    std::map<std::string, FaceStarts> laidBefore;
};

/// The origins each laid face was laid with, by surface key.
std::map<std::string, FaceStarts> faceStartsOf(const std::vector<ResolvedSurface>& faces);

/// The tiled faces of the room laid at once, with the start origins the caches already hold.
std::vector<ResolvedSurface> resolvedSurfacesOf(const Room& room, const Catalog& catalog);
/// The tiled faces laid with the full room solve, keeping remembered origins while it is pending
/// (and, with `cachedSearchesOnly`, the faces' earlier origins while their own searches are).
std::vector<ResolvedSurface> refineSurfaces(const Room& room, const Catalog& catalog, Laid& laid);
/// Lays the given faces in order with the given start origins; tiled faces only.
std::vector<ResolvedSurface> resolveSurfaces(const Room& room, const Catalog& catalog, std::vector<Surface> faces,
                                             const StartOrigins& origins);

}  // namespace qor::model
