#pragma once
// A finish variant: a named copy of the finishes of every room of a project, kept so that the user
// can switch between finish schemes while the room geometry stays shared.

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "model/surface_finish.h"

namespace qor::model {

/// One stored finish scheme of a project.
struct Variant {
    std::string name;
    /// Room id to that room's finishes by surface key, as they were when the variant was stored.
    std::map<std::string, std::map<std::string, SurfaceFinish>> finishes;

    friend bool operator==(const Variant&, const Variant&) = default;
};

/// JSON form of a variant: "name" and "finishes" always, every room entry as an object.
void to_json(nlohmann::json& j, const Variant& v);
/// Reads a variant; the members of "finishes" and of each room value are walked whatever their type.
void from_json(const nlohmann::json& j, Variant& v);

}  // namespace qor::model
