#pragma once
// The clipboard paste tool "clipboard.paste": copied objects, solids, lights and wall items go into a
// room, copied regions and insets into the finish of one face, each as a new entity, in one step.

#include "geom/geometry.h"

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// A copy of the points with dx added to every x and dy to every y.
geom::Polygon offsetPoints(const geom::Polygon& points, double dx, double dy);

/// Adds "clipboard.paste": records in the project file's form, pasted with new ids and an offset.
void addClipboardPaste(Registry& registry);

}  // namespace qor::cmd::api::detail
