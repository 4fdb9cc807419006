#pragma once
// Small rules shared by the face builders and the user interface: the titles of solid, room and
// opening kinds, the quoted-name suffix of face names, the guess of a room's kind from the objects
// placed in it, and the solid standing in front of a wall niche.

#include <optional>
#include <string>

#include "geom/geometry.h"
#include "model/catalog.h"
#include "model/enums.h"
#include "model/niche.h"
#include "model/room.h"

namespace qor::model {

/// The translated title of a solid kind; "Объём" for a value outside the enumeration.
std::string solidKindTitle(SolidKind kind);
/// The translated title of a room kind; "Комната" for the generic room and any other value.
std::string roomKindTitle(RoomKind kind);
/// The translated title of an opening kind; "Проём" for a value outside the enumeration.
std::string openingKindTitle(OpeningKind kind);
/// " «name»" appended to titles in face names, or the empty text for an empty name.
std::string quotedName(const std::string& name);
/// " «name»" after the kind's title: empty also for a name that is only that title (ownName).
std::string quotedName(const std::string& name, const std::string& title);
/// A text that names an item of a kind once: the source text `bare` for an item without a name of its
/// own (ownName of the name and the kind's title), else the source text `named` with the name for %1;
/// both translated.
std::string titledText(const std::string& name, const std::string& title, const char* bare, const char* named);

/// The kind the objects and shower zones of a room suggest: bath, wc or kitchen; none otherwise.
std::optional<RoomKind> guessRoomKind(const Room& room, const Catalog& catalog);
/// solidOverNiche over the room's own contour made counter-clockwise.
const Solid* nicheCoveringSolid(const Room& room, const Niche& niche);

}  // namespace qor::model
