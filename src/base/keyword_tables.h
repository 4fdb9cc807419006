#pragma once
// Fixed word lists and constants offered by several tools and views: the kind choices of tool
// parameters, the solid kinds with their labels, the SQLite file header, the catalogue breadcrumb
// separator and the two light directions of the 3D view.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::model {

/// Allowed values of the opening kind parameter of the opening tools.
inline constexpr std::array<std::string_view, 4> openingKindChoices{"door", "window", "vent", "hatch"};

/// Allowed values of the room type parameter of room.add and room.edit.
inline constexpr std::array<std::string_view, 5> roomKindChoices{"bath", "wc", "kitchen", "hall", "room"};

/// Allowed values of the kind parameter of the solid tools, in the order of the solid kind values.
inline constexpr std::array<std::string_view, 7> solidKindChoices{
    "box", "installation", "podium", "bathScreen", "step", "countertop", "shelf"};

/// Allowed values of alignX and alignY of a layout start point: what of the tile meets the point.
inline constexpr std::array<std::string_view, 4> startAlignChoices{"joint", "min", "center", "max"};

/// Solid kinds with their display labels in the current language, installation first.
std::vector<std::pair<std::string, std::string>> solidKindLabels();

/// The first 16 bytes of every SQLite database file: "SQLite format 3" and a zero byte.
inline constexpr std::string_view sqliteHeader{"SQLite format 3\0", 16};

/// Drawn between the segments of the catalogue breadcrumb: two spaces, "›", two spaces.
inline constexpr std::string_view breadcrumbSeparator{"  \u203A  "};

/// Unit direction (x, y, z; y up) of the main 3D light when no sun direction is used.
extern const std::array<double, 3> mainLightDefaultDirection;

/// Unit direction (x, y, z; y up) of the second 3D light.
extern const std::array<double, 3> secondLightDirection;

}  // namespace qor::model
