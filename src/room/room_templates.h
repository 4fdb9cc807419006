#pragma once
// The catalogue of parameterised room templates (rectangle, L, U and T shapes, bay, cut corners,
// attic, bathroom, toilet, kitchen niche, corridor, column, trapezoid) and the one operation that
// makes a room from a template. Titles and labels are translated once, when the catalogue is built.

#include <map>
#include <string>
#include <vector>

#include "model/enums.h"
#include "model/room.h"

namespace qor::model {

/// One length parameter of a template with its default.
struct TemplateParam {
    std::string key;    ///< "W", "D", "H", "doorX" ...
    std::string label;  ///< translated, shown in forms and named in messages
    double value = 0.0;  ///< default, mm
};

/// The public description of a room template.
struct RoomTemplate {
    std::string id;
    std::string title;  ///< translated; also the name given to the room
    RoomKind kind = RoomKind::Room;
    std::vector<TemplateParam> params;
};

/// Every template in catalogue order, built once on first call.
const std::vector<RoomTemplate>& roomTemplates();

/// A new room from a template with the given parameter values (mm) over its defaults; on failure a
/// default room and the message in `error`.
Room applyTemplate(const std::string& id, const std::map<std::string, double>& values, std::string& error);

}  // namespace qor::model
