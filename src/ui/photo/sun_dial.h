#pragma once
// The sun dial of the light panel: the sky seen from above, the angle around the centre the compass
// direction of the sun and the distance from the rim its height. It shows the compass turned to the
// project's north, the 30° and 60° rings, the day's sun path and the shadow of a small box, and
// reports the user's drags, wheel steps and double clicks; it never changes the project.

#include <utility>
#include <vector>

#include <QPointF>
#include <QWidget>

class QPainter;

namespace qor::ui {

/// The circular sun control.
class SunDial : public QWidget {
    Q_OBJECT
public:
    explicit SunDial(QWidget* parent);

    /// Shows the sun and north; emits nothing.
    void setSun(double azimuth, double elevation, double north, bool sunOn);
    /// The day's path as (azimuth, elevation) pairs in time order; emits nothing.
    void setPath(std::vector<std::pair<double, double>> path);
    QSize sizeHint() const override;

    /// The disc's radius: half the smaller side less the margin metric and 12 px.
    double radius() const;
    /// The point of a direction; the elevation is taken within 0..90.
    QPointF sunToPoint(double azimuth, double elevation) const;
    /// The direction of a point: (azimuth 0..360, elevation 3..88).
    std::pair<double, double> pointToSun(QPointF point) const;

    double azimuth() const { return azimuth_; }
    double elevation() const { return elevation_; }
    bool sunOn() const { return sunOn_; }
    bool dragging() const { return dragging_; }
    const std::vector<std::pair<double, double>>& path() const { return path_; }

Q_SIGNALS:
    /// The sun follows a left press and every move of the drag.
    void moved(double azimuthDeg, double elevationDeg);
    /// A drag ended or the wheel stepped the height.
    void committed(double azimuthDeg, double elevationDeg);
    /// A double click asks for the sun by the time of day again.
    void resetRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF centre() const;
    void paintDisc(QPainter& painter) const;
    void paintCompass(QPainter& painter) const;
    void paintPath(QPainter& painter) const;
    void paintCaster(QPainter& painter) const;
    void paintSun(QPainter& painter) const;

    double azimuth_ = 225.0;
    double elevation_ = 35.0;
    double north_ = 90.0;
    bool sunOn_ = true;
    bool dragging_ = false;
    std::vector<std::pair<double, double>> path_;
};

}  // namespace qor::ui
