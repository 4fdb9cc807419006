#pragma once
// The chip over the bottom left of the canvas while a tile or material is on the brush: its colour,
// "Кладём: …", how to apply it and a button that takes the brush off; and while a product is being
// placed: "Ставим: …", the placing keys where the status line has no room for them, and a button that
// ends placing. It follows the brush and the placing itself and keeps clear of the side panels and
// of the tile tray under it through insets.

#include <QWidget>

class QLabel;
class QToolButton;

namespace qor::ui {

class Workspace;

/// The brush chip, a child of the canvas.
class BrushChip : public QWidget {
    Q_OBJECT
public:
    BrushChip(Workspace* workspace, QWidget* parent);
    /// Restyles the labels and, with a brush on or a product being placed, refills, places, shows
    /// and raises the chip.
    void refresh();
    /// Whether the status line shows the placing keys as its resting text; where it does not, the
    /// chip shows them, wrapped to the canvas.
    void setPlaceHintInStatus(bool shown);
    /// Moves the chip to the bottom left corner of the canvas, above the bottom inset; the hint
    /// shows only while the canvas beside the panels is at least the home width.
    void place();
    /// The widths the side panels cover on the left and the right.
    void setInsets(int left, int right);
    /// The height kept free above the canvas bottom (the tile tray's).
    void setBottomInset(int inset);
    /// 0 when hidden, else the chip's height and the small gap above it.
    int occupiedHeight() const;
    QLabel* titleLabel() const { return title_; }
    QLabel* hintLabel() const { return hint_; }
    QToolButton* closeButton() const { return close_; }
    /// The swatch's colour; invalid when the brush has none.
    QColor swatchColor() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Workspace* workspace_;
    QWidget* swatch_;
    QLabel* title_;
    QLabel* hint_;
    QToolButton* close_;
    bool placeHintInStatus_ = true;
    int bottomInset_ = 0;
    int leftInset_ = 0;
    int rightInset_ = 0;
};

}  // namespace qor::ui
