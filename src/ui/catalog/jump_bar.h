#pragma once
// The strip of section chips above the catalogue tree: one chip per section in one row, and an
// overflow chip "Ещё ▾" whose menu holds the sections that did not fit. A pick marks the section
// active and hands its index to the tree view, which scrolls to it.

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

namespace qor::ui {

/// Section chips; knows nothing of the tree it serves.
class JumpBar : public QWidget {
public:
    /// One chip: its text and its tooltip.
    struct Section {
        QString label;
        QString tooltip;
    };

    explicit JumpBar(QWidget* parent);
    ~JumpBar() override;

    /// Replaces the sections and clears the active one.
    void setSections(std::vector<Section> sections);
    /// The chip under the point: its index, -2 for the overflow chip, -1 for none.
    int hitTest(const QPoint& point) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// Called with the index of the section the user chose; set by the tree view.
    std::function<void(int)> onJump;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The visible chips' rectangles and the overflow chip's (null when everything fits).
    std::vector<QRect> chipRects(QRect& overflow) const;
    void activate(int index);
    void openOverflow(const QRect& overflow, int firstHidden);

    std::vector<Section> sections_;
    int active_ = -1;
    int hovered_ = -1;
};

}  // namespace qor::ui
