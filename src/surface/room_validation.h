#pragma once
// The geometry checks of a room: everything that cannot be built as drawn (a degenerate contour,
// short or crossing walls, niches, solids and openings that do not fit their walls or the room,
// slopes on missing walls, shower zones) as translated messages, and apart from them the warnings of
// what can be built but likely is not meant so. The checks only read the room and never stop at the
// first problem; an empty list means the room is consistent.

#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/niche.h"
#include "model/opening.h"
#include "model/room.h"

namespace qor::model {

/// The shortest wall a room has, mm: a shorter one is refused as a stray point of the contour.
inline constexpr double kMinWallLength = 10.0;

/// Every problem of the room, rule by rule; a contour of fewer than three points gives only that message.
std::vector<std::string> checkRoom(const Room& room);
/// What can be built as drawn but is worth a second look, which an edit may bring without being
/// refused: wall niches as deep as their walls.
std::vector<std::string> checkRoomWarnings(const Room& room);
/// The message of a wall niche within half a millimetre of its wall's thickness (leaving no back);
/// empty for any other niche.
std::string nicheThroughWall(const Room& room, const Niche& niche);
/// Appends a message per wall under 10 mm and per pair of walls that cross.
void checkRoomContour(const Room& room, std::vector<std::string>& out);
/// Appends the problems of each niche, then the overlapping pairs of niches on one wall; `contour` is
/// the room's contour made counter-clockwise.
void checkRoomNiches(const Room& room, const geom::Polygon& contour, std::vector<std::string>& out);
/// Appends the problems of a niche cut into a side of a solid; `label` names the niche.
void checkSolidNiche(const Room& room, const Niche& niche, const std::string& label, std::vector<std::string>& out);
/// Appends the problems of the solids; `contour` is the room's contour made counter-clockwise.
void checkRoomSolids(const Room& room, const geom::Polygon& contour, std::vector<std::string>& out);
/// Appends the problems of each opening on its wall, then the overlapping pairs on one wall.
void checkRoomOpenings(const Room& room, std::vector<std::string>& out);
/// The lowest ceiling over the opening's width on its wall, never above the room height.
double ceilingOverOpening(const Room& room, const Opening& opening);
/// The room check's message of an opening of `room` reaching above its ceiling; empty when it does not.
std::string openingOverCeiling(const Room& room, const Opening& opening);
/// The room check's message of a wall niche reaching above the room's height; empty when it does not
/// (and for a niche in a solid, whose top the solid bounds).
std::string nicheOverCeiling(const Room& room, const Niche& niche);

}  // namespace qor::model
