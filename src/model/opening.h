#pragma once
// A door, window, ventilation opening or access hatch in a room wall, with the construction of its
// frame, leaf, casings, sashes and sill, and their JSON form.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "model/enums.h"
#include "model/opening_names.h"

namespace qor::model {

/// One window sash: how it opens and on which side its hinges sit (false: left).
struct Sash {
    SashKind kind = SashKind::Turn;
    bool hingeRight = false;

    friend bool operator==(const Sash&, const Sash&) = default;
};

/// Construction of a door or window; door and window fields share the one record.
struct OpeningOptions {
    Finish frame{FinishKind::Enamel, 0xF4F2EE};
    double frameW = 0.0;  // 0: the room model chooses it for the kind of opening
    double frameD = 0.0;  // 0: the room model chooses it from the wall thickness
    double openAngle = 0.0;  // degrees for swinging leaves, fraction of travel for sliding and folding
    LeafStyle leaf = LeafStyle::Flat;
    Finish leafFinish{FinishKind::Enamel, 0xF4F2EE};
    int panels = 2;
    LeafCount leaves = LeafCount::Single;
    SlideType slide = SlideType::Wall;
    bool casing = true;
    double casingW = 70.0;
    bool handle = true;
    int hinges = 2;
    int sashes = 1;  // sashes in use, from the first; the others keep their values
    std::array<Sash, 3> sash{};
    bool tilt = false;
    bool sill = true;
    double sillOverhang = 60.0;
    double sillThick = 30.0;
    Finish sillFinish{FinishKind::Pvc, 0xF4F4F2};

    friend bool operator==(const OpeningOptions&, const OpeningOptions&) = default;
};

/// An opening in wall `wall`: the rectangle (x, y)–(x + w, y + h) in millimetres, x from the wall's
/// left end seen from inside the room, y from the floor.
struct Opening {
    std::string id;
    OpeningKind kind = OpeningKind::Door;
    std::string name;
    int wall = 0;
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    double revealDepth = 0.0;  // 0: no reveals
    bool tiledReveals = false;
    bool tiledHatch = false;  // a hatch faced with the wall's finish cuts no hole in the wall face
    std::string planOpening;  // id of the floor-plan opening this one derives from, or empty
    DoorType doorType = DoorType::Swing;
    bool swingOut = false;
    bool hingeAtEnd = false;
    Threshold threshold = Threshold::Leaf;
    OpeningOptions style;
    EdgeJoint edgeJoint = EdgeJoint::Miter;  // a document without the key reads butt

    /// Whether the door is left-hand (hinges on the left seen from the side it opens to).
    bool isLeftHand() const;

    friend bool operator==(const Opening&, const Opening&) = default;
};

/// Reads an opening, replacing all of it; a wrongly typed key throws the JSON library's type error.
void from_json(const nlohmann::json& j, Opening& o);
/// Writes an opening, leaving out fields at their defaults except the ones always present.
void to_json(nlohmann::json& j, const Opening& o);

/// Applies the keys a JSON object holds onto options; wrongly typed keys and non-objects are ignored.
void mergeOpeningOptions(const nlohmann::json& j, OpeningOptions& o);
/// The options as a JSON object holding only the fields that differ from their defaults.
nlohmann::json openingOptionsJson(const OpeningOptions& o);

/// Applies the object under `key` of `parent` onto a finish; a new kind brings its default colour.
void mergeFinish(const nlohmann::json& parent, const char* key, Finish& f);
/// A finish as {"kind": name, "color": "#RRGGBB"}.
nlohmann::json finishJson(const Finish& f);
/// The low 24 bits of a colour as "#RRGGBB" in upper-case hexadecimal.
std::string finishColorHex(std::uint32_t color);
/// The colour of a "#RRGGBB" text (either case), or the fallback for any other text.
std::uint32_t parseFinishColor(std::string_view text, std::uint32_t fallback);

}  // namespace qor::model
