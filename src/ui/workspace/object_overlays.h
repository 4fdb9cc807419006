#pragma once
// What the plan canvas draws over objects: the rotation grip of the selected object and its hit test,
// the angle texts of turns, and the objects standing at a wall drawn on that wall's elevation.

#include <vector>

#include <QPointF>
#include <QSizeF>
#include <QString>

class QFontMetricsF;
class QPainter;
class QTransform;

namespace qor::desktop {
struct HitShape;
struct PlacementSnapResult;
}  // namespace qor::desktop

namespace qor::model {
struct Asset;
struct Object;
}  // namespace qor::model

namespace qor::ui {

/// Degrees rounded to 0.1: whole without decimals, else one decimal with the language's separator, "°".
QString angleText(double degrees);
/// The gap between the object's front and its grip: 26 px at the transform's scale, in mm.
double rotationHandleGap(const QTransform& view);
/// Whether the screen point lies within 10 px of the object's rotation grip.
bool hitRotationHandle(const model::Object& object, const model::Asset& asset, const QTransform& view, QPointF point);

/// The angle of a rotation drag in progress: the object's new rotation in degrees.
struct RotationDrag {
    double angle = 0.0;
    bool active = false;
};
/// The curved double arrow and grip of the object's rotation handle; while dragged, the line from the
/// pivot and the label with the new angle and the change. `handleSize` is the plan handle's side.
void paintRotationHandle(QPainter& painter, const model::Object& object, const model::Asset& asset,
                         const QTransform& view, RotationDrag drag, double handleSize);
/// The dashed guide lines of an object's placement snap.
void paintSnapGuides(QPainter& painter, const desktop::PlacementSnapResult& snap, const QTransform& view);
/// Whether an elevation object's name is drawn wrapped in the room of its box: wider than one line,
/// two lines tall, and no word wider than the box; otherwise it is elided on one line.
bool elevationNameWraps(const QString& name, const QFontMetricsF& metrics, QSizeF room);
/// The objects standing at the shown wall as boxes with their names, or as their front outlines.
void paintElevationObjects(QPainter& painter, const std::vector<desktop::HitShape>& items, const QTransform& view);

}  // namespace qor::ui
