// The rotation grip of an object and the angle texts of turns.
#include "ui/workspace/object_overlays.h"

#include <cmath>

#include <QTransform>

#include "base/number_format.h"
#include "desktop/interact/object_handles.h"
#include "desktop/present/fixed_text.h"

namespace qor::ui {

QString angleText(double degrees)
{
    const double tenth = std::round(degrees * 10.0) / 10.0;
    if (std::abs(tenth - std::round(tenth)) <= 0.05)
        return QString::fromStdString(integerText(std::llround(tenth))) + QChar(0x00B0);
    std::string text = desktop::fixedText(tenth, 1);
    for (char& ch : text)
        if (ch == '.') ch = decimalSeparator();
    return QString::fromStdString(text) + QChar(0x00B0);
}

double rotationHandleGap(const QTransform& view)
{
    return 26.0 / std::max(std::abs(view.m11()), 1e-9);
}

bool hitRotationHandle(const model::Object& object, const model::Asset& asset, const QTransform& view, QPointF point)
{
    const desktop::RotateHandle handle = desktop::objectRotateHandle(object, asset, rotationHandleGap(view));
    const QPointF grip = view.map(QPointF(handle.handle.x, handle.handle.y));
    return std::hypot(grip.x() - point.x(), grip.y() - point.y()) <= 10.0;
}

}  // namespace qor::ui
