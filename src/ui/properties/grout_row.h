#pragma once
// The round swatch of one grout colour in a face's grout row.

#include <QAbstractButton>
#include <QColor>

namespace qor::model {
struct Sku;
}

namespace qor::ui {

/// A checkable round swatch: ring when checked or hovered, gloss for epoxy, "А" for automatic.
class GroutSwatch : public QAbstractButton {
    Q_OBJECT
public:
    GroutSwatch(const QColor& color, bool epoxy, bool automatic, QWidget* parent);
    ~GroutSwatch() override;

    QColor color;
    bool epoxy;
    bool automatic;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

/// The grout's "#RRGGBB" colour, else the theme's neutral grout colour.
QColor groutColor(const model::Sku* grout);

}  // namespace qor::ui
