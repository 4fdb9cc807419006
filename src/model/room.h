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

struct Catalog;

struct WallMap;

struct Surface;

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
    /// Origin and unit direction of wall i; false, outputs untouched, for a bad index or a wall under 1 mm.
    bool wallAxis(int wall, geom::Vec2& origin, geom::Vec2& direction) const;
    /// Whether the corner heights apply: one per point, and at least one set apart from `height`.
    bool hasCornerHeights() const;
    /// The 1-based wall number shown to the user, every run of a curved wall counted once.
    int wallNumber(int segment) const;
    /// The first segment of the run holding the segment, else the segment itself.
    int wallRunStart(int segment) const;
    /// The run's length for a run's first segment, else the chord of the segment; 0 outside the contour.
    double runLength(int segment) const;
    /// Appends the default ceiling light when the room has none and a contour of at least three points.
    void ensureDefaultLight();
    /// The first opening whose id equals the text, or null.
    const Opening* findOpening(const std::string& id) const;
    Opening* findOpening(const std::string& id);
    /// Moves and turns the objects with the listed ids as the object `before` moved to its present
    /// placement in the room (the last object with its id); nothing when it is gone.
    void carryGroup(const Object& before, const std::vector<std::string>& ids);
    /// Moves finishes, skirting, corner heights, openings, niches, what stands against the walls and
    /// slopes through a wall map; appends a message per item that lost its wall. roomLabel is the
    /// room's name in «»; the catalogue, when given, gives the objects' outlines for followWalls.
    void dropOrphans(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages,
                     const Catalog* catalog = nullptr);
    /// Carries what stands against or on the walls through a wall map: objects at a wall with the
    /// blocks they hold, hand-placed blocks and shower zones touching a wall and lights fitted on a
    /// wall go where their wall went, what stands in a corner with the corner, what stands on a block
    /// with the block. What stands free in the room keeps its place. An object finds the corner it
    /// stands in by its product's outline, so without the catalogue it follows its own wall only.
    void followWalls(const WallMap& map, const Catalog* catalog = nullptr);
    /// Rekeys and shifts the wall finishes through the map; drops those whose wall is gone.
    void remapFinishes(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages);
    /// Rekeys the skirting chosen per wall through the map as the wall finishes are rekeyed; drops the
    /// skirting of a wall that is gone.
    void remapSkirting(const WallMap& map);
    /// Gives the corners of the map's new contour their heights, in its counter-clockwise order: a
    /// corner that carries on keeps its height, a new one takes the height the ceiling had there.
    /// Nothing when the room has no height per corner.
    void carryCornerHeights(const WallMap& map);
    /// Moves hand-placed openings, wall niches and wall items to the new wall under their centre,
    /// else unhooks each alike (wall -1, the rest kept) with a message naming it.
    void reanchorOpenings(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages);
    /// Moves each slope to its wall's main successor; removes slopes whose wall is gone.
    void remapSlopes(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages);

    /// Gives a generic room the kind its contents suggest; true when the kind changed.
    bool adoptGuessedKind(const Catalog& catalog);
    /// The first solid hiding more than a quarter of a wall niche, for a counter-clockwise contour;
    /// null for a niche hosted by a solid or when none does.
    const Solid* solidOverNiche(const geom::Polygon& contour, const Niche& niche) const;
    /// The substrate of the solid or wall a face key belongs to; concrete for any other key.
    BaseMaterial faceSubstrate(const std::string& key) const;
    /// A floor slope-plane face of a shower zone with a strip `joint` wide cut along the zone's break
    /// lines, in `out`; false when the face is laid as it is.
    bool breakLineGapFace(const Surface& face, double joint, Surface& out) const;

    friend bool operator==(const Room&, const Room&) = default;
};

/// Fits a light where a tool puts it (decideMount, for every tool), on what the user put it on: a light that hangs on a wall on the
/// object `host` names (a mirror light on the mirror clicked), else, with `host` empty, on the wall
/// whose line passes within 2 mm of its point between the wall's ends, or on none. A light that
/// hangs on no wall is fitted on nothing. The caller checks that `host` names an object of the room.
void fitLight(const Room& room, Light& light, const std::string& host);

/// The block a block is put on: another block of the room whose top is within 1 mm of its bottom
/// and whose outline holds the middle of its outline (the first such). Empty for a block on the
/// floor or on none.
std::string blockUnder(const Room& room, const Solid& solid);
/// Binds the blocks of the room that `decided` marks false (read from a file older than the
/// binding) to the block each stands on.
void bindOlderBlocks(Room& room, const std::vector<bool>& decided);
/// Binds, once, each light of the room whose record in `lights` (the room's JSON list they were read
/// from) predates a binding: to the object whose floor point it stands at, else to the wall it lies on.
void bindOlderLights(const nlohmann::json& lights, Room& room);

/// The walls of the room an outline on its floor stands against: each wall with a point of the
/// outline within 2 mm of its line, between its ends (2 mm past them at most); in a corner that is not
/// square one point touches the corner's other wall. A block or a
/// shower zone keeps them as they were when it was placed, moved or reshaped, and goes with them.
std::vector<int> wallsAgainst(const Room& room, const geom::Polygon& outline);
/// The block an object rests on: the first block of the room on the floor or on a block, carried by
/// the walls, whose top is at most 50 mm under the object's bottom (1 mm over it at most) and whose
/// outline holds the object's floor point or passes within 2 mm of it, as the fit over a block puts
/// an object; or one whose face the object hangs on, its back to the face at most 50 mm in front of
/// it, as the seat on an installation puts a wall-hung WC. A top it rests on comes before a face:
/// a product set on a box in front of an installation's face stands on the box. Empty for an object
/// on none.
std::string blockObjectStandsOn(const Room& room, const Object& object);
/// The least shift that keeps the points (an object's floor point, a block's corners) on a block's
/// top as the block's outline now is: none while the outline holds each of them or passes within
/// 2 mm of it, as an object rests on a top; else the shortest that puts every one on the outline or
/// inside it. Where no shift puts them all on the top (a block longer than the top), the least that
/// keeps their middle (the mean of the points) on it, as an object's floor point.
geom::Vec2 shiftOntoTop(const geom::Polygon& top, const geom::Polygon& points);
/// The corner of a block's outline nearest to any of the points: what stands on a block keeps its
/// place to that corner when a wall edit stretches the block; -1 for an outline with no corner.
int nearestCorner(const geom::Polygon& base, const geom::Polygon& points);
/// Binds an object where it now rests, as decideMount does for every tool that places or moves one:
/// to the block under it or hung on, the one it was bound to while it still stands there, and to the
/// corner of that block nearest to it; the corner of its wall it stands in is left to be decided
/// from where it now stands (Object::wallCorner); it stands at its place there (Object::shiftOnTop).
void restOnBlock(const Room& room, Object& object);
/// Decides, for every object of the room whose corner of its wall is not decided yet (just placed or
/// moved by a tool), the corner it stands in now (Object::wallCorner), from its product's outline in
/// the catalogue; one whose product the catalogue lacks is left for the next wall edit to decide.
void decideWallCorners(Room& room, const Catalog* catalog);
/// Decides the corner of its wall one object stands in, as decideWallCorners does, in the room whose
/// counter-clockwise contour is `contour`.
void decideWallCorner(const geom::Polygon& contour, Object& object, const Catalog* catalog);
/// Binds, once, from the geometry, each block and object that stands on a block with no corner of it
/// decided (read from a file older than that binding) to the corner of its block nearest to it.
void bindOlderCorners(Room& room);
/// Binds a block where it now stands, as decideMount does for every tool that places, moves or
/// reshapes one: to the block it stands on and the corner of it nearest to it and, when the walls
/// carry it, to the walls it stands against; it stands at its place there (Solid::shiftOnTop).
void bindBlock(const Room& room, Solid& solid);
/// Binds what the marks say came from a file older than the stored bindings, once, from the geometry:
/// the walls of each such block (`solidsDecided` false) and zone (`zonesDecided` false) from the walls
/// its outline stands against, the block under each such object (`objectsDecided` false).
void bindOlderOutlines(Room& room, const std::vector<bool>& solidsDecided, const std::vector<bool>& zonesDecided,
                       const std::vector<bool>& objectsDecided);

void to_json(nlohmann::json& j, const Room& room);
/// Reads a room; a light fitted on a wall that comes without "hostObject" or "wall" (a file older
/// than that binding) is bound once, here, to the object it stands at or the wall it lies on; what
/// names as its object one the room does not hold hangs on none, where it stands.
void from_json(const nlohmann::json& j, Room& room);

}  // namespace qor::model
