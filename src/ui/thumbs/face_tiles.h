#pragma once
// The tile painter of laid faces: every piece of a face's main area, regions and decor insets in
// texture, colour or scheme mode, with narrow cuts marked while the marking switch is on.

#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;
class QTransform;

namespace qor::desktop {
class Session;
}

namespace qor::model {
struct ResolvedSurface;
}

namespace qor::ui {

/// Whether narrow cut pieces are marked; on by default. The offer's room picture turns it off.
bool narrowCutMarking();
void setNarrowCutMarking(bool on);

/// Paints the laid pieces of the face under the world-to-device transform, only what lies within
/// the device clip rectangle grown by 2 px, narrow cuts hatched with `marks`; the painter is saved and
/// restored. Modes: 0 texture
/// (colour where a picture is not loaded yet), 1 colour, 2 scheme (paper white).
void paintFaceTiles(QPainter& painter, desktop::Session& session, const model::ResolvedSurface& face, int mode,
                    const QTransform& worldToDevice, const QRectF& clip, bool marks);
/// The corner a view keeps for the narrow-cut legend at its bottom right; empty while the marking
/// is off. Overlays placed over the view keep clear of it.
QRect narrowCutLegendRect(QSize viewSize);
/// The legend of the narrow-cut mark drawn leftwards from (right, baseline); nothing while the
/// marking is off.
void paintNarrowCutLabel(QPainter& painter, int mode, double right, double baseline);

}  // namespace qor::ui
