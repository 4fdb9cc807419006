#pragma once
// A project difference told to people as Russian text, one line per change, and handed to programs
// as JSON.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "cmd/api/project_diff.h"

namespace qor::cmd::api {

/// The difference as lines of text, each ending in a line break.
std::string describeDiff(const ProjectDiff& diff);
/// The difference as a JSON object with its values as held: "entities", "surfaces", "tiles",
/// "warnings", and "estimate" when the estimates were compared.
nlohmann::json diffToJson(const ProjectDiff& diff);
/// The translated word for an entity kind; "объект" for an unknown kind.
std::string entityKindText(const std::string& kind);
/// The translated word for a change; "изменено" for anything but "added" and "removed".
std::string changeText(const std::string& change);
/// One estimate summary as a JSON object.
nlohmann::json estimateSummaryToJson(const EstimateSummary& summary);

}  // namespace qor::cmd::api
