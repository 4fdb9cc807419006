#pragma once
// Keys under which the deal addresses estimate lines (discounts, edits, hidden lines) and fixed
// prices. Other estimate lines are keyed by the plain id of their SKU, object or library material.

#include <string>
#include <string_view>

namespace qor::model {

/// Works lines computed from the works price list.
inline constexpr std::string_view workLayWallKey{"work:lay_wall"};
inline constexpr std::string_view workLayFloorKey{"work:lay_floor"};
inline constexpr std::string_view workCutsKey{"work:cuts"};
inline constexpr std::string_view workHolesKey{"work:holes"};
inline constexpr std::string_view workDecorKey{"work:decor"};
inline constexpr std::string_view workMiterKey{"work:miter"};

/// Whole groups of lines; used only to hide or show a group.
inline constexpr std::string_view groupTilesKey{"group:tiles"};
inline constexpr std::string_view groupMaterialsKey{"group:materials"};
inline constexpr std::string_view groupObjectsKey{"group:objects"};
inline constexpr std::string_view groupProfilesKey{"group:profiles"};
inline constexpr std::string_view groupWorksKey{"group:works"};

/// Prefix of the key of an own line of the project or of the salon's works.
inline constexpr std::string_view customLinePrefix{"custom:"};

/// The estimate line key of an own line: "custom:" and the line's id.
inline std::string customLineKey(std::string_view id) { return std::string(customLinePrefix) + std::string(id); }

/// Prefixes of fixed-price keys, each followed by the id of the priced item.
inline constexpr std::string_view skuPricePrefix{"sku:"};
inline constexpr std::string_view assetPricePrefix{"asset:"};
inline constexpr std::string_view materialPricePrefix{"material:"};

}  // namespace qor::model
