#pragma once
// The builders behind the room templates, grouped as the catalogue lists them. Internal to the room
// templates: callers make rooms through applyTemplate.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/opening.h"
#include "model/room.h"
#include "room/room_templates.h"

namespace qor::model {

/// Parameter values by key, mm; every parameter of the template is present.
using TemplateValues = std::map<std::string, double>;

/// A template with its builder, which draws the room from the values or returns a message.
struct TemplateImpl {
    RoomTemplate info;
    std::function<std::string(const TemplateValues&, Room&)> build;
};

/// Rectangle and the L, U and T shapes.
std::vector<TemplateImpl> shapedTemplates();
/// The bay, the cut corners and the attic.
std::vector<TemplateImpl> bayAndAtticTemplates();
/// The combined bathroom and the toilet.
std::vector<TemplateImpl> wetTemplates();
/// The kitchen niche, the corridor, the column and the trapezoid.
std::vector<TemplateImpl> otherTemplates();

/// The entrance door of a template on wall 0, `x` from the wall's origin.
Opening templateDoor(double x, double w, double h);

}  // namespace qor::model
