#pragma once
// What the 3D view's probe found of the selection at its sample points.

#include <QRectF>

namespace qor::viewport {

/// The selection's screen rectangle and whether any sample point shows it.
struct VisibilityProbe {
    QRectF rect;           ///< widget pixels; meaningless while `visible` is false
    bool visible = false;
};

}  // namespace qor::viewport
