#pragma once
// How a flag of a tool stands before a call: the state a form's check box shows and the state the
// call leaves when the flag is not sent, read through the flag's own state reader.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "cmd/api/tool.h"

namespace qor::cmd::api {

/// A flag of a tool as a form starts it.
struct FlagStart {
    bool shown = false;           ///< the thing's state (a new thing's as the tool makes it), else the default, else off
    std::optional<bool> leftOut;  ///< the state a call without the flag leaves; none when unknown, so it is always sent
};

/// The start of a flag for a call with the given arguments (unchecked: what a form holds). The
/// flag's state reader sees the arguments the tool reads as they are, its defaults filled in; a flag
/// without a reader shows its default, which the call takes without it.
FlagStart flagStart(const Tool& tool, const Param& param, const model::Project& project, const Context& context,
                    const nlohmann::json& given);

}  // namespace qor::cmd::api
