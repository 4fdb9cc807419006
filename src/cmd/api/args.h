#pragma once
// Reading a tool call's JSON arguments against the tool's parameters: each given argument is checked
// and normalised (expressions become millimetres or degrees, wall references 0-based indices, points
// and contours arrays of numbers) into a new object that the handler then reads through Args.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "cmd/api/tool.h"

namespace qor::cmd::api {

/// Builds the validated arguments of a call, defaults filled in; on the first misfit fills the error
/// with the offending argument's path below `where` and returns false.
bool parseArgs(const Tool& tool, const nlohmann::json& args, nlohmann::json& out, Error& error,
               const std::string& where);

/// Reads a length (millimetres) or, with `angle`, an angle in degrees from a number or an expression.
bool readLengthValue(const nlohmann::json& value, double& out, Error& error, const std::string& path,
                     bool angle);

/// Whether the value is a JSON number (integer, unsigned or floating) with a finite value.
bool isFiniteNumber(const nlohmann::json& value);

/// Reads a JSON number whose value is integral and fits 32 signed bits (3 and 3.0 alike).
bool readInt32(const nlohmann::json& value, std::int32_t& out);

}  // namespace qor::cmd::api
