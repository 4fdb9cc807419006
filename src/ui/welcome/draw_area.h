#pragma once
// The start page's drawing area: a grid with a hint; a left click reports where it happened.

#include <functional>

#include <QPoint>
#include <QWidget>

namespace qor::ui {

/// A canvas-coloured area that hands every left click's global position to `clicked`.
class DrawArea : public QWidget {
public:
    explicit DrawArea(std::function<void(QPoint)> clicked, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(QPoint)> clicked_;
};

}  // namespace qor::ui
