// The coach's look: its bubble, where the bubble stands, and the ring or the dimming it paints.

#include <algorithm>

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/welcome/coach.h"

namespace qor::ui {

// Tries right, left, above and below the target in that order and takes the first side with room.
// With an area from 0 to 999, a gap of 20 and a bubble 300 wide, a target ending at 599 needs 919
// and gets the bubble at 619 on its right. A target from 700 to 800 would need 1120, so the bubble
// goes left, to 380.
QRect coachBubbleRect(QSize bubble, const QRect& target, const QRect& area, int gap)
{
    QRect box(QPoint(0, 0), bubble);
    if (target.isEmpty()) {
        box.moveCenter(area.center());
    } else if (target.right() + gap + bubble.width() <= area.right()) {
        box.moveTopLeft({target.right() + gap, target.center().y() - bubble.height() / 2});
    } else if (target.left() - gap - bubble.width() >= area.left()) {
        box.moveTopLeft({target.left() - gap - bubble.width(), target.center().y() - bubble.height() / 2});
    } else if (target.top() - gap - bubble.height() >= area.top()) {
        box.moveTopLeft({target.center().x() - bubble.width() / 2, target.top() - gap - bubble.height()});
    } else if (target.bottom() + gap + bubble.height() <= area.bottom()) {
        box.moveTopLeft({target.center().x() - bubble.width() / 2, target.bottom() + gap});
    } else {
        // A target as large as the area (the plan): the bubble stands at its top, clear of the
        // hints along the canvas's bottom edge.
        box.moveTopLeft({target.center().x() - bubble.width() / 2, std::max(target.top(), area.top()) + gap});
    }
    // Kept inside the area as far as it fits.
    box.moveLeft(std::clamp(box.left(), area.left(), std::max(area.left(), area.right() - box.width())));
    box.moveTop(std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - box.height())));
    return box;
}

// Creates the widgets once, hidden; showStep() fills in their texts and visibility for each step,
// and place() sets colours and position.
void Coach::buildBubble()
{
    const Theme& theme = Theme::instance();
    const Theme::Metrics& m = theme.metrics();
    bubble = new QFrame(parentWidget());
    bubble->setObjectName(QStringLiteral("CoachBubble"));
    bubble->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(m.lessonMargin, m.lessonMargin - 4, m.lessonMargin - 4, m.lessonMargin);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    header = new QLabel(bubble);
    header->setProperty("role", QStringLiteral("muted"));
    closeButton = new QToolButton(bubble);
    setIcon(closeButton, QStringLiteral("x"));
    closeButton->setAutoRaise(true);
    closeButton->setToolTip(trq("Закончить урок. Его можно пройти снова из «Справки»"));
    connect(closeButton, &QToolButton::clicked, this, [this] { stop(false); });
    top->addWidget(header, 1);
    top->addWidget(closeButton);
    column->addLayout(top);
    title = new QLabel(bubble);
    title->setFont(theme.font(m.lessonTitleSize, 500));
    title->setWordWrap(true);
    text = new QLabel(bubble);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    // The fixed width gives the wrapped labels a definite line length, so adjustSize() can work
    // out the bubble's height from the text.
    for (QLabel* label : {title, text}) {
        label->setFixedWidth(m.lessonCardWidth);
        column->addWidget(label);
    }
    auto* bottom = new QHBoxLayout;
    dots = new QLabel(bubble);
    skipButton = new QPushButton(bubble);
    skipButton->setProperty("variant", "ghost");
    nextButton = new QPushButton(bubble);
    nextButton->setObjectName(QStringLiteral("coachNext"));
    nextButton->setProperty("variant", "primary");
    // On the introduction this button declines the whole lesson; on later steps it passes over
    // just the current one.
    connect(skipButton, &QPushButton::clicked, this, [this] { progress.index == 0 ? stop(false) : moveOn(); });
    connect(nextButton, &QPushButton::clicked, this, &Coach::moveOn);
    bottom->addWidget(dots, 1);
    bottom->addWidget(skipButton);
    bottom->addWidget(nextButton);
    column->addLayout(bottom);
    bubble->hide();
}

// Brings the overlay, the target and the bubble in line with the parent's present size. It is
// called for each new step, after each unsuccessful check and when the parent is resized.
void Coach::place()
{
    if (!progress.active && !pausing()) return;
    QWidget* parent = parentWidget();
    // The overlay covers the parent from its origin, so target rectangles given in parent
    // coordinates can be painted without conversion.
    setGeometry(parent->rect());
    const int margin = Theme::instance().metrics().lessonMargin;
    const desktop::LessonStep& step = progress.steps[static_cast<std::size_t>(progress.index)];
    target = targetRect ? targetRect(step.target) : QRect();
    QRect area = canvasArea ? canvasArea() : QRect();
    // Without a canvas area, or with an empty one, the bubble may use the whole parent. The margin
    // then narrows the area at the left and right only.
    if (area.isEmpty()) area = parent->rect();
    area.adjust(margin, 0, -margin, 0);
    // Restyled on each placing, so a theme switch during the lesson is followed.
    const Theme::Palette& p = Theme::instance().palette();
    // The first arg() call fills both colours at once and leaves %3 for the radius.
    bubble->setStyleSheet(QStringLiteral("QFrame#CoachBubble { background: %1; border: 1px solid %2; border-radius: %3px; }")
                              .arg(p.raised.name(), p.border.name())
                              .arg(Theme::instance().metrics().radiusL));
    bubble->adjustSize();
    // The ring grows to coachRingGap beyond the target at its widest, so the added 8 keeps the
    // bubble clear of it.
    bubble->setGeometry(coachBubbleRect(bubble->size(), target, area, Theme::instance().metrics().coachRingGap + 8));
    // The order matters: raising the overlay puts it above its siblings, the bubble included, so
    // the bubble has to be raised after it.
    raise();
    bubble->raise();
    update();
}

void Coach::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const Theme::Metrics& m = theme.metrics();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A step without a target has nothing to ring, so the whole window is dimmed behind the
    // centred bubble instead.
    if (target.isEmpty()) {
        QColor dim = theme.palette().shadow;
        dim.setAlphaF(0.35);
        painter.fillRect(rect(), dim);
        return;
    }
    // The ring breathes out from the target while the pulse runs.
    const double phase = pulse_->state() == QAbstractAnimation::Running ? pulse_->currentValue().toDouble() : 0.0;
    // The distance runs from half the ring gap to the full gap: with a gap of 12 it goes from 6 at
    // phase 0 to 12 at phase 1. A stopped pulse counts as phase 0, so the ring rests at its
    // closest.
    const int gap = m.coachRingGap / 2 + static_cast<int>(phase * m.coachRingGap / 2);
    QColor ring = theme.palette().accent;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, m.coachRingWidth));
    painter.drawRoundedRect(QRectF(target.adjusted(-gap, -gap, gap, gap)), m.coachRadius, m.coachRadius);
}

// The overlay is not in a layout, so it follows the parent's size through this filter. The event
// is only observed and still reaches the parent.
bool Coach::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && progress.active) place();
    return QWidget::eventFilter(watched, event);
}

}  // namespace qor::ui
