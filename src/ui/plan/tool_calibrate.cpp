// The underlay calibration tool: two clicks on the picture, the real distance between them typed and
// Enter, and the picture rescaled about the first point so that the two lie that far apart.
#include <cmath>

#include <QKeyEvent>

#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void PlanView::calibrationClick(geom::Vec2 point)
{
    if (!hasUnderlay()) {
        Q_EMIT workspace->message(trq("Сначала загрузите подложку"), 1);
        workspace->setTool(Tool::Select);
        return;
    }
    // A third click starts a new pair.
    if (polyPoints.size() >= 2) polyPoints.clear();
    polyPoints.push_back(point);
    typedEntry.clear();
}

bool PlanView::calibrationKey(QKeyEvent* event)
{
    const int key = event->key();
    if (polyPoints.size() != 2) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        toolEnter(Tool::Calibrate);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (!typedEntry.isEmpty())
            typedEntry.clear();
        else
            polyPoints.clear();
    } else if (key == Qt::Key_Backspace) {
        if (!typedEntry.isEmpty())
            typedEntry.chop(1);
        else
            polyPoints.pop_back();
    } else if (const QString text = event->text();
               !text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        typedEntry += text;
    } else {
        return false;
    }
    typedEntryError.clear();
    update();
    return true;
}

void PlanView::calibrateUnderlay(double length)
{
    const double measured = polyPoints.size() == 2 ? geom::length(polyPoints[1] - polyPoints[0]) : 0.0;
    if (measured > 1e-6 && hasUnderlay()) {
        const double k = length / measured;
        const geom::Vec2 p0 = polyPoints[0];
        underlayMmPerPx *= k;
        underlayPos = p0 + (underlayPos - p0) * k;
        saveUnderlay();
        Q_EMIT workspace->message(
            trq1("Подложка откалибрована: 1 пиксель = %1 мм", decimalQ(underlayMmPerPx, 2)), 0);
    }
    workspace->setTool(Tool::Select);
    fitView();
}

}  // namespace qor::ui
