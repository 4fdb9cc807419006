// The segmented switch: exclusive segment buttons over a thumb that springs to the checked one,
// wrapped into rows when they do not fit side by side.

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QResizeEvent>
#include <QPainter>
#include <QToolButton>

#include "ui/kit/form_widgets.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/spring.h"
#include "ui/kit/theme.h"

namespace qor::ui {

// The button group holds the selection and the spring drives the thumb. Two group signals are used
// on purpose: buttonClicked follows a click and emits changed, while buttonToggled also follows
// setChecked and just moves the thumb. Setting a value from code therefore does not emit changed.
Segmented::Segmented(QWidget* parent)
    : QWidget(parent), layout_(new QGridLayout(this)), group_(new QButtonGroup(this)),
      spring_(new SpringAnimator(this, {1.0, 1400}))
{
    setAttribute(Qt::WA_Hover);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
    group_->setExclusive(true);
    // Each value of the spring becomes the rectangle that paintEvent draws.
    connect(spring_, &SpringAnimator::valueChanged, this, [this](const QRectF& r) {
        thumb_ = r;
        update();
    });
    connect(group_, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* button) { Q_EMIT changed(button->property("segId").toString()); });
    // A switch toggles two buttons, one off and one on; the one going on gives the target. While
    // hidden the thumb jumps.
    connect(group_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) moveThumb(isVisible());
    });
}

QToolButton* Segmented::addSegment(const QString& id, const QString& text, const QString& tooltip)
{
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(tooltip);
    button->setCheckable(true);
    button->setProperty("seg", true);
    button->setProperty("segId", id);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Read before the button joins the group, so the first segment added becomes the checked one.
    const bool first = group_->buttons().isEmpty();
    group_->addButton(button);
    layout_->addWidget(button, 0, int(group_->buttons().size()) - 1);
    // Records a single row; arrange compares against this count and re-places the buttons when
    // fewer columns fit.
    columns_ = int(group_->buttons().size());
    if (first) button->setChecked(true);
    // While the widget is hidden this is left to showEvent.
    if (wrapping_ && isVisible()) arrange(width());
    return button;
}

void Segmented::setWrapping(bool on)
{
    wrapping_ = on;
    // With wrapping on, the layout puts no size limits on the widget, and minimumSizeHint tells
    // how narrow it may get.
    layout_->setSizeConstraint(on ? QLayout::SetNoConstraint : QLayout::SetDefaultConstraint);
    // The huge width makes all segments fit, which brings back a single row when wrapping is
    // turned off.
    arrange(on ? width() : QWIDGETSIZE_MAX);
    updateGeometry();
}

// The width asks for one row even while wrapped, so that a parent with enough room lets the
// segments return to it; the height is that of the current rows.
QSize Segmented::sizeHint() const
{
    int row = 0;
    for (const QAbstractButton* button : group_->buttons()) row += button->sizeHint().width();
    const QMargins m = layout_->contentsMargins();
    return {row + m.left() + m.right(), QWidget::sizeHint().height()};
}

QSize Segmented::minimumSizeHint() const
{
    // A wrapping switch can shrink to one column, so its widest segment sets the limit.
    if (!wrapping_) return QWidget::minimumSizeHint();
    int widest = 0;
    for (const QAbstractButton* button : group_->buttons()) widest = std::max(widest, button->sizeHint().width());
    const QMargins m = layout_->contentsMargins();
    return {widest + m.left() + m.right(), QWidget::minimumSizeHint().height()};
}

// Picks the largest number of columns that fits the width and places the segments row by row. With
// hints of 60, 40, 50 and 40 and margins of 2, four columns need 194, three need 154 and two need
// 104; a width of 120 gives two rows of two.
void Segmented::arrange(int width)
{
    const QList<QAbstractButton*> buttons = group_->buttons();
    const int n = int(buttons.size());
    const QMargins m = layout_->contentsMargins();
    // Columns share the width evenly, so each is as wide as the widest segment in it asks.
    const auto fits = [&](int columns) {
        int wanted = m.left() + m.right();
        for (int c = 0; c < columns; ++c) {
            int column = 0;
            // The step visits the segments that share column c, matching the i % columns placement
            // below.
            for (int i = c; i < n; i += columns) column = std::max(column, buttons[i]->sizeHint().width());
            wanted += column;
        }
        return wanted <= width;
    };
    // The search stops at one column even if that is still too wide.
    int columns = n;
    while (columns > 1 && !fits(columns)) --columns;
    // An unchanged count ends the work here, which also keeps the updateGeometry below from
    // causing endless rearranging through resizeEvent.
    if (columns == columns_ || n == 0) return;
    columns_ = columns;
    for (QAbstractButton* button : buttons) layout_->removeWidget(button);
    for (int i = 0; i < n; ++i) layout_->addWidget(buttons[i], i / columns, i % columns);
    // Columns no longer used go back to stretch 0, or they would keep taking a share of the width
    // while empty.
    for (int c = 0; c < n; ++c) layout_->setColumnStretch(c, c < columns ? 1 : 0);
    updateGeometry();
    // Applies the new cells at once, because moveThumb reads the button geometry right after
    // arrange in the event handlers.
    layout_->activate();
}

QString Segmented::current() const
{
    QAbstractButton* checked = group_->checkedButton();
    return checked ? checked->property("segId").toString() : QString();
}

// An id that no segment has clears the selection, after which current() returns an empty string.
void Segmented::setCurrent(const QString& id)
{
    bool found = false;
    for (QAbstractButton* button : group_->buttons())
        if (button->property("segId").toString() == id) {
            // The loop goes on after a match, so with duplicate ids the last one ends up checked.
            button->setChecked(true);
            found = true;
        }
    if (!found) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the loop.
        group_->setExclusive(false);
        for (QAbstractButton* button : group_->buttons()) button->setChecked(false);
        group_->setExclusive(true);
    }
    // A spring started by the toggle is cut short: a set value shows at once.
    moveThumb(false);
}

QRectF Segmented::thumbTarget() const
{
    QAbstractButton* checked = group_->checkedButton();
    return checked ? QRectF(checked->geometry()) : QRectF();
}

void Segmented::moveThumb(bool animated)
{
    const QRectF target = thumbTarget();
    // The spring runs just between two real rectangles; appearing from nothing or vanishing is a
    // jump.
    if (animated && !thumb_.isEmpty() && !target.isEmpty())
        spring_->animateTo(target);
    else
        spring_->jumpTo(target);
}

void Segmented::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Columns are settled before the thumb is placed, since wrapping moves the checked button. The
    // thumb jumps so that it stays under its button during a resize.
    if (wrapping_) arrange(event->size().width());
    moveThumb(false);
}

void Segmented::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up with segments added while the widget was hidden.
    if (wrapping_) arrange(width());
    moveThumb(false);
}

void Segmented::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pixelPen(painter, theme.palette().outline, 1.0));
    painter.setBrush(Qt::NoBrush);
    const double radiusS = theme.metrics().radiusS;
    // The width of 1.0 must equal that of the pen above for the outline to stay sharp and inside
    // the widget.
    painter.drawRoundedRect(pixelRect(painter, QRectF(rect()), 1.0), radiusS, radiusS);
    // With no thumb rectangle, as when nothing is checked, the outline stands alone.
    if (thumb_.isEmpty()) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.palette().secondary);
    const double radiusXs = theme.metrics().radiusXs;
    // The buttons are child widgets and paint after this, so their text lies over the thumb.
    painter.drawRoundedRect(thumb_, radiusXs, radiusXs);
}

}  // namespace qor::ui
