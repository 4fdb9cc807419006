#pragma once
// What the plan canvas draws over objects: the rotation grip of the selected object and its hit test,
// the angle texts of turns, and the objects standing at a wall drawn on that wall's elevation.

#include <QPointF>
#include <QString>

class QTransform;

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

}  // namespace qor::ui
