#pragma once
// The showroom clipboard's record: copied records of one room in the project document's JSON form.
// It lives in memory only, never on the system clipboard nor in the project.

#include <string>

#include <nlohmann/json.hpp>

namespace qor::ui {

/// What Copy took: the kind ("object", "solid", "light", "wallItem", "region" or empty), the records
/// by value, the room they came from, the face of copied regions and the wall of copied wall items.
struct SalonClip {
    std::string kind;
    nlohmann::json items = nlohmann::json::array();
    std::string room;
    std::string surface;  ///< regions only
    int wall = -1;        ///< wall items only

    /// Whether nothing was copied: items null, an empty array or an empty object.
    bool empty() const { return items.empty(); }
};

}  // namespace qor::ui
