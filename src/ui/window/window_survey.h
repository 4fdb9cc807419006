#pragma once
// The tool call that adds a room measured on site, built from the survey dialog's results.

#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "geom/geometry.h"

namespace qor::model {
struct Project;
}

namespace qor::ui {

/// "Помещение N" with the first N above the number of rooms that no room of the project bears.
std::string surveyRoomName(const model::Project& project);
/// "room.fromSurvey" with the walls of the contour, a "height" on the walls whose corner height is
/// above 0, the room height and "close" true.
cmd::api::Call surveyRoomCall(const model::Project& project, const geom::Polygon& contour, double height,
                              const std::vector<double>& cornerHeights);

}  // namespace qor::ui
