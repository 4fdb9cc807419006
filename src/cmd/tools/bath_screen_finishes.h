#pragma once
// The finishes a new bath screen's faces get: a chosen tile, else the finish of the wall each face
// stands in front of.

#include <string>

namespace qor::model {
struct Catalog;
struct Room;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// Gives every unfinished face of the screen and of its recesses a finish: the catalogue tile `skuId`
/// sized to its card when the catalogue has it, else a fresh copy of the finish the face continues
/// (or, for a face continuing none, the one the first such face continues). Finished faces stay.
void finishScreenFaces(model::Room& room, const std::string& screenId, const std::string& skuId,
                       const model::Catalog* catalog);

}  // namespace qor::cmd::api::detail
