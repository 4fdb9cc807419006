// The shared pieces of the salon and wall item rows.
#include "ui/properties/salon_buttons.h"

#include <cmath>

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/kit/icons.h"

namespace qor::ui {

QPushButton* iconTextButton(const QString& text, const QString& tooltip, const QString& icon)
{
    auto* button = new QPushButton(text);
    button->setToolTip(tooltip);
    if (!icon.isEmpty()) setIcon(button, icon);
    return button;
}

QWidget* buttonRow(const std::vector<QWidget*>& widgets)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The same stretch for each widget is what makes the widths equal; without it the longer texts
    // would take more room.
    for (QWidget* w : widgets) layout->addWidget(w, 1);
    return row;
}

// Rounding to an integer first keeps a minus off zero: -0.4 gives "0", while -0.5 gives "-1".
QString roundMm(double mm) { return QString::number(std::llround(mm)); }

}  // namespace qor::ui
