#pragma once
// A reusable group of wall furniture inserted on a room wall in one step (solids, niches, placed
// products and the finishes of the solids' and niches' faces), with its JSON form.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/niche.h"
#include "model/object.h"
#include "model/surface_finish.h"

namespace qor::model {

/// A block of the salon's blocks library. Items are in the block's own frame: x along the wall from
/// the block's start, y across the wall.
struct Block {
    std::string id;
    std::string name;
    double width = 0.0;  ///< length of wall the block occupies, mm
    std::vector<Solid> solids;
    std::vector<Niche> niches;
    std::vector<Object> objects;
    std::map<std::string, SurfaceFinish> finishes;  ///< by surface key of the block's solids and niches

    friend bool operator==(const Block&, const Block&) = default;
};

/// Writes "id", "name" and "width" always, the lists and the finishes only when not empty.
void to_json(nlohmann::json& j, const Block& b);
/// Reads a block ("id" required); on a wrong type it throws and leaves the block unchanged.
void from_json(const nlohmann::json& j, Block& b);

}  // namespace qor::model
