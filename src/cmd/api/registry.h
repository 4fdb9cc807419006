#pragma once
// The tool registry: every tool in registration order, found by its name or its tool-use name, and
// the run of one call: argument checking, then the handler that builds one command (not applied).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/tool.h"

namespace qor::cmd::api {

/// The registered tools; copyable, filled once and then only read.
struct Registry {
    std::vector<Tool> tools;  ///< in registration order

    /// Fills the missing parameter labels and appends the tool; names are not checked.
    void add(Tool tool);
    /// The first tool whose name or tool-use name equals the text, or null.
    const Tool* find(const std::string& name) const;
    /// Checks the arguments and runs the tool's handler into `built`; `where` is the path of the call's
    /// arguments ("calls[3].params"). On failure fills the error and returns false.
    bool run(const std::string& name, const nlohmann::json& args, const model::Project& project,
             const Context& context, Built& built, Error& error, const std::string& where) const;
    /// The tool-use definition of every tool in registration order (defined with the export).
    nlohmann::json toolDefinition() const;
};

/// The process-wide registry of every built-in tool, built on first use (safe against concurrent
/// first use) and only read afterwards; sessions copy it.
const Registry& defaultRegistry();

}  // namespace qor::cmd::api
