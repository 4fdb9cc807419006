#pragma once
// The lights of a room on the plan: a symbol per kind, LED strips as dashed polylines with their
// point handles when selected, the light tool's translucent preview, and which light lies under a
// plan point.

#include <cstdint>

#include "desktop/interact/selection.h"
#include "geom/geometry.h"

class QImage;
class QPainter;
class QPoint;
class QRect;
class QRectF;
class QTransform;

namespace qor::model {
struct Light;
struct Room;
}  // namespace qor::model

namespace qor::ui {

class Workspace;
struct LightDraft;

/// Every light of the room by `paintLightSymbol`, marked when the selection or the hover picks it;
/// without the spots' beam circles unless `beams`. The lamps are copied from pictures of their looks
/// placed to a quarter of a device pixel; while a zoom settles (`settling`), whose every frame has
/// another scale and so new pictures, on the nearest whole device pixel, one picture for each look.
void paintRoomLights(QPainter& painter, const model::Room& room, const QTransform& view,
                     const desktop::Selection& selection, const desktop::Selection& hover, bool beams = true,
                     bool settling = false);
/// The dotted beam circles of the room's spots alone, in the selection's colour for a selected spot:
/// they depend on the lights, the view and the selection but not on the hover. With `within` (in
/// the view's pixels) only the circles that reach into it are stroked.
void paintRoomBeams(QPainter& painter, const model::Room& room, const QTransform& view,
                    const desktop::Selection& selection, const QRectF* within = nullptr);
/// Whether `dotRoomBeams` writes into the image's pixels: 32-bit premultiplied ones.
bool canDotBeams(const QImage& image);
/// The beam circles of `paintRoomBeams` dotted straight into the pixels of `image` within `clip`,
/// the widget painted at `ratio` with its corner at `origin`: the engine's dots to a fraction of a
/// pixel, though each circle's run of dots is laid from its own start, at a fraction of the cost,
/// for the frames of a settling zoom. It writes while a painter is open on the image, and threads
/// may dot disjoint clips at once. Nothing, unless `canDotBeams`.
void dotRoomBeams(QImage& image, QPoint origin, double ratio, const QRect& clip, const model::Room& room,
                  const QTransform& view, const desktop::Selection& selection);
/// What of the selection the beam circles depend on: zero unless a light is selected.
std::uint64_t beamSelectionKey(const desktop::Selection& selection);
/// One light in device pixels (the painter's transform is not used); a ghost at opacity 0.55.
void paintLightSymbol(QPainter& painter, const QTransform& view, const model::Light& light, double roomHeight,
                      bool selected, bool hovered, bool ghost);
/// What the light tool would place at the draft's pointer, or the strip being drawn up to it.
void paintLightToolPreview(QPainter& painter, const Workspace& workspace, const model::Room* room,
                           const QTransform& view, const LightDraft& draft);
/// The first light of the room within `tolerance` mm of the point (kind 11), else an empty selection.
desktop::Selection hitLight(const model::Room& room, geom::Vec2 point, double tolerance);

}  // namespace qor::ui
