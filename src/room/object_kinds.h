#pragma once
// Display names of catalogue product kinds ("toilet", "basin", ...), as shown in lists, labels and
// drawings.

#include <string>
#include <string_view>

namespace qor::model {

/// The translated display name of an asset kind, matched exactly; "Изделие" for an unknown kind.
std::string objectDisplayName(std::string_view kind);
/// Whether the kind is one of the twelve fixture kinds the plan draws with a symbol of their own
/// (furniture included).
bool isKnownObjectKind(std::string_view kind);

}  // namespace qor::model
