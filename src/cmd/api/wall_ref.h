#pragma once
// Wall references as users write them: a 0-based number, "wall:2" (from 0) or «стена 3» (from 1, as
// on the drawing sheets).

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qor::cmd::api {

/// Reads a wall reference into a 0-based index, or gives the translated reason it is none. The index
/// is not compared with any room's wall count.
bool parseWallRef(const nlohmann::json& value, std::int32_t& index, std::string& message);

}  // namespace qor::cmd::api
