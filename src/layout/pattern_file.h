#pragma once
// The pattern file "qor-pattern": the reader of its version 1 (size expressions in the module
// length L and width W) and the validation every pattern passes before the library accepts it.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "layout/pattern.h"

namespace qor::layout {

/// Reads a pattern file of either version into `pattern`; on failure sets *error and leaves
/// `pattern` unchanged.
bool parsePattern(std::string_view text, Pattern& pattern, std::string* error);
/// Reads one size expression: the number 0 or a text such as "L/2", "2W", "L+W".
bool parseSizeExpr(const nlohmann::json& value, SizeExpr& expr, std::string* error);
/// Reads one point [x, y] of two size expressions.
bool parsePoint(const nlohmann::json& value, ExprPoint& point, std::string* error);
/// Reads one motif tile; `prefix` begins every message, *exprError receives the message of the
/// failing expression or point.
bool parseMotifTile(const nlohmann::json& value, const std::string& prefix, MotifTile& tile,
                    std::string* exprError, std::string* error);
/// The validation of a pattern: empty when valid, else the message for the user.
std::string checkPattern(const Pattern& pattern);

}  // namespace qor::layout
