#pragma once
// The small square map of the current room beside the wall elevations: the room's outline scaled to
// fit, what the elevation view shows (one wall with its number, every wall in line mode, or the
// floor), the wall under the pointer with its length, and a click that selects a wall's face.

#include <functional>

#include <QPainterPath>
#include <QPointF>
#include <QWidget>

namespace qor::ui {

class PlanView;
class Workspace;

/// The room map; it reads the room and the view at paint time and keeps no state of its own.
class RoomMini : public QWidget {
    Q_OBJECT
public:
    /// Gives the elevation view the map mirrors; may be empty or give null.
    using ViewProvider = std::function<PlanView*()>;

    RoomMini(Workspace* workspace, ViewProvider view, QWidget* parent);
    QSize sizeHint() const override;
    /// Whether the current room has a contour of at least three points.
    bool hasRoom() const;
    /// A plan point in the widget, the room centred and kept in proportion 5 px inside.
    QPointF toWidget(double x, double y) const;
    /// The straight path of contour side i.
    QPainterPath wallPath(int i) const;
    /// The side nearest to the point within 7 px, the lower index on a tie; -1 for none.
    int wallAt(QPointF point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Workspace* workspace_;
    ViewProvider view_;
};

}  // namespace qor::ui
