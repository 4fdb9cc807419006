#pragma once
// Anchor references: the texts that tie an annotation to the view it is drawn on (a room plan, a
// wall elevation, a face, a sheet), their builders and their parser, the constructors of annotation
// points tied to model features, and the annotation kind titles.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/annotation.h"

namespace qor::model {

/// The kind of view an anchor reference names; `None` for a text that names no view.
enum class AnchorKind : std::int32_t { Plan = 0, Wall = 1, Surface = 2, Sheet = 3, None = 4 };

/// A parsed anchor reference; the fields its kind does not use keep their defaults.
struct AnchorRef {
    AnchorKind kind = AnchorKind::None;
    std::string roomId;
    int wall = -1;           ///< wall index of a wall anchor
    std::string surfaceKey;  ///< face key of a surface anchor
    int sheet = 0;           ///< sheet number of a sheet anchor, from 1

    friend bool operator==(const AnchorRef&, const AnchorRef&) = default;
};

/// The translated display title of an annotation kind; "Аннотация" for a value outside the kinds.
std::string annotationKindTitle(AnnotationKind kind);
/// "plan:" + room id.
std::string planAnchorRef(std::string_view roomId);
/// "wall:" + room id + ":" + the wall index in decimal (-1 names no wall).
std::string wallAnchorRef(std::string_view roomId, int wall);
/// "surface:" + room id + ":" + face key.
std::string surfaceAnchorRef(std::string_view roomId, std::string_view surfaceKey);
/// "sheet:" + the sheet number in decimal.
std::string sheetAnchorRef(int sheet);
/// Reads a plan, wall, surface or sheet anchor reference; anything malformed gives kind `None`.
AnchorRef parseAnchorRef(std::string_view text);

/// A free point at the given coordinates.
AnnotationPoint freeAnchorRef(geom::Vec2 at);
/// A point on a room corner (or face outline vertex); part 1 is the wall top, 8 the outer corner,
/// 9 and 10 the outer corner taken onto the line of the wall whose left (9) or right (10) end it is.
AnnotationPoint cornerRef(int index, int part);
/// A point on a rectangle part of an opening.
AnnotationPoint openingRef(const std::string& id, int part);
/// A point on a rectangle part of a niche.
AnnotationPoint nicheRef(const std::string& id, int part);
/// A point on a footprint vertex of a solid; part 1 is its top on elevations.
AnnotationPoint solidRef(const std::string& id, int index, int part);
/// A point on an object; part 1 is the middle of its front edge.
AnnotationPoint objectRef(const std::string& id, int part);

}  // namespace qor::model
