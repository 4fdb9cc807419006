#pragma once
// The small plan of the room tour window: the rooms side by side as in the 3D scene and each shot
// point as a dot with a nose towards the client's first view; dots and noses are dragged to move
// the point inside its room and to turn the view, except while a capture runs.

#include <functional>
#include <vector>

#include <QPointF>
#include <QWidget>

#include "geom/geometry.h"
#include "ui/cloud/tour_points.h"

namespace qor::ui {

/// The plan-to-screen mapping: (s·x + ox, oy − s·y).
struct TourPlanTransform {
    double scale = 1.0;
    double ox = 0.0;
    double oy = 0.0;
    QPointF toScreen(geom::Vec2 p) const { return {scale * p.x + ox, oy - scale * p.y}; }
    geom::Vec2 toPlan(QPointF p) const { return {(p.x() - ox) / scale, (oy - p.y()) / scale}; }
};

/// The transform that centres all rooms in a widget of the size, 2 × margin free on the limiting side.
TourPlanTransform tourPlanTransform(const std::vector<geom::Polygon>& rooms, const std::vector<geom::Vec2>& origins,
                                    double width, double height, double margin);

/// The plan of the tour's rooms and points.
class TourPlanView : public QWidget {
    Q_OBJECT
public:
    explicit TourPlanView(QWidget* parent);
    /// Called when a drag of a dot or a nose ends.
    std::function<void()> onChanged;

    void setRooms(std::vector<geom::Polygon> contours, std::vector<geom::Vec2> roomOrigins);
    void setPoints(std::vector<TourPoint>* tourPoints);
    void setProgress(int currentIndex, std::vector<bool> capturedFlags);

    TourPlanTransform viewTransform() const;
    geom::Vec2 pointPosition(const TourPoint& point) const;
    QPointF nosePosition(const TourPoint& point) const;
    /// The point under the position, its nose before its dot; -1 for none.
    int hitTest(QPointF at, bool& nose) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintPoint(QPainter& painter, const TourPlanTransform& t, std::size_t index) const;
    void drag(QPointF at);

    std::vector<geom::Polygon> rooms;
    std::vector<geom::Vec2> origins;
    std::vector<TourPoint>* points = nullptr;
    int current = -1;
    std::vector<bool> captured;
    int dragIndex = -1;
    bool dragNose = false;
};

}  // namespace qor::ui
