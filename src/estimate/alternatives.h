#pragma once
// Alternatives: how much the amount to pay changes when one face of a room is laid with another
// tile, computed on a copy of the project reduced to that room.

#include <cstdint>
#include <string>

namespace qor::model {

struct Catalog;
struct EstimateSettings;
struct Project;
struct Room;

/// A copy of the project with only the rooms of this id and no finish variants.
Project projectWithRoomOnly(const Project& project, const std::string& roomId);
/// The amount to pay of the estimate of the project reduced to the room, kopecks.
std::int64_t roomTotal(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
                       const std::string& roomId);
/// Lays the face with the article as its main tile; false when it already is laid so.
bool replaceFaceTile(Room& room, const std::string& surfaceKey, const std::string& articleId);
/// The reduced project's total with the face's tile replaced, minus the base total; 0 when the
/// room is missing or the face already has that tile.
std::int64_t totalWithReplacement(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
                                  const std::string& roomId, const std::string& surfaceKey,
                                  const std::string& articleId, std::int64_t baseTotal);

}  // namespace qor::model
