#pragma once
// Arguments of every wrong kind for a tool parameter, and plausible values for the parameters a call
// needs besides the one under attack: what a careless assistant, a pasted call or a broken file sends.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/tool.h"
#include "model/project.h"

namespace qor::test {

/// One hostile argument: what it is (for the failure message) and its value, shared because some are
/// huge; a null value drops the key.
struct Hostile {
    std::string kind;
    std::shared_ptr<const nlohmann::json> value;
};

/// Values of every wrong kind for the parameter: missing, each wrong JSON type, out of its bounds,
/// NaN and infinities, huge texts and arrays, an unknown id, deep JSON and invalid UTF-8.
std::vector<Hostile> hostileValues(const cmd::api::Param& param);

/// Ids of the project under their record's kind ("room", "opening", "object", "niche", …): the first
/// record of each, so a call aimed at one of them gets past its reference and on to the argument
/// under attack.
nlohmann::json projectIds(const model::Project& project);

/// A value the parameter accepts in the project, as far as a name and a type can tell: its default,
/// an id of the project's records for a reference, a number inside its bounds.
nlohmann::json plausibleValue(const cmd::api::Param& param, const nlohmann::json& ids);

}  // namespace qor::test
