#pragma once
// A product placed in a room (a catalogue asset or a parametric furniture module) with the user's
// own placement, size, materials and colours, and its JSON form.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"

namespace qor::model {

struct WallMap;

/// The own finish of one part of a product's model (the material slot of the model file).
struct PartFinish {
    int index = 0;
    std::string material;  ///< library material id; empty: the part keeps its own material
    std::string color;     ///< "#RRGGBB" or a RAL number; empty: the part's own colour

    friend bool operator==(const PartFinish&, const PartFinish&) = default;
};

/// The options of a parametric furniture module; meaningful only when type is not empty.
struct Furniture {
    std::string type;     ///< "vanity", "base", "tall", "wall", "box", "laundry", "laundry_counter"
    std::string fronts;   ///< "door", "doors2", "drawer", "drawers2", "drawers3", "door_drawer", ...
    std::string handle;   ///< "push", "bar", "knob", "profile"
    std::string support;  ///< "hang", "plinth", "legs"
    double plinth = 0.0;  ///< height of the plinth or the legs, mm
    bool top = false;     ///< a countertop over the carcass
    int shelves = 0;
    std::string frontMaterial;
    std::string frontColor;
    std::string topMaterial;
    std::string topColor;

    friend bool operator==(const Furniture&, const Furniture&) = default;
};

/// The lift from which an object may rest on a block, mm.
inline constexpr double kRaisedObject = 1.0;

/// A product placed in a room, referring to its catalogue asset by id.
struct Object {
    std::string id;
    std::string asset;  ///< asset id; ids beginning "furniture." may name built-in furniture
    std::array<double, 3> pos{};  ///< middle of the back edge on the floor (x, y) and lift (z), mm
    double rot = 0.0;             ///< rotation on the plan, degrees
    std::string group;            ///< id of the group moving together; empty: none
    int wall = -1;                ///< wall the back stands against; -1: free-standing
    /// Block the object rests on and goes with, decided when the object is fitted over a block or
    /// moved; empty: on none.
    std::string hostSolid;
    /// The corner of that block's outline it keeps its place to when a wall edit stretches the block,
    /// decided with `hostSolid`; -1: none decided (the nearest is taken).
    int hostCorner = -1;
    /// How far it stands off its place on that block's top: the least shift that keeps its floor
    /// point on the top where the block became too short to hold it at its place in the block's frame;
    /// zero where it stands at its place. Set by the carry of moved hosts only and zeroed where its
    /// host is decided again: the next edit carries its place, not the shifted point, so an edit
    /// reversed gives it back where it stood.
    geom::Vec2 shiftOnTop;
    /// The corner of its wall the object stood in when it was placed or moved, which it follows along
    /// the wall: 0 the one at the wall's origin, 1 the one at its far end, -1 none. Decided from where
    /// it stands by the first wall edit after (-2 until then, and for a file older than the binding),
    /// so a corner an edit pushes it into later does not take it along.
    int wallCorner = -2;
    bool noTileUnder = false;     ///< no tiles under the footprint and behind the object
    std::array<double, 3> size{}; ///< own width, depth, height; a component above 0 replaces the asset's
    bool mirrored = false;
    std::string finishMaterial;  ///< library material of the body; empty: the manufacturer's
    std::string finishColor;
    std::string metalMaterial;   ///< library material of the metal parts
    std::string metalColor;
    std::string surface;         ///< "polished", "satin" or "brushed"; empty: the manufacturer's
    std::vector<PartFinish> parts;
    Furniture furniture;

    /// Carries the object to its wall's successor, keeping its distance from the wall; an object
    /// whose wall is gone becomes free-standing where it stands.
    void followWall(const WallMap& map);

    friend bool operator==(const Object&, const Object&) = default;
};

/// JSON form of an object: "id", "asset" and "pos" are required; an own size that is not three
/// numbers and part entries without a valid index are skipped.
void to_json(nlohmann::json& j, const Object& o);
void from_json(const nlohmann::json& j, Object& o);
/// JSON form of the furniture options: "type" always, the others only when set.
void to_json(nlohmann::json& j, const Furniture& f);
void from_json(const nlohmann::json& j, Furniture& f);

}  // namespace qor::model
