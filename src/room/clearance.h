#pragma once
// Placement check of the objects of a room: products missing from the catalogue, objects through
// the walls, objects intersecting each other or a construction, blocked ergonomic free zones and
// doors that hit objects. A pure function of the room and the catalogue.

#include <string>
#include <string_view>
#include <vector>

#include "geom/geometry.h"
#include "room/object_issue.h"

namespace qor::model {

struct Asset;
struct Catalog;
struct Object;
struct Room;

/// The placement problems of the room's objects, in a fixed order, door collisions last.
std::vector<ObjectIssue> checkClearances(const Room& room, const Catalog& catalog);
/// The placement problems the room has after an edit that it did not have before: each occurrence
/// before the edit excuses one occurrence of the same text after it, a further repeat is new.
std::vector<std::string> newClearanceConflicts(const Room& before, const Room& after, const Catalog& catalog);
/// The area in mm² of the part of polygon a that lies inside polygon b.
double overlapArea(const geom::Polygon& a, const geom::Polygon& b);
/// Whether either object stands in an appliance niche of the other (a laundry column or counter).
bool nicheExempt(const Object& x, const Asset& xAsset, const Object& y, const Asset& yAsset);
/// The translated word for a side: "слева", "справа", "спереди"; empty for any other side.
std::string sideWord(std::string_view side);

}  // namespace qor::model
