/*
 * Places, paints and times one message that floats over its parent. showMessage stores the full
 * text and the action, places and shows the toast and starts the timer; a timeout or a click hides
 * it. The layout work meets in place, which has fitText cut the text to the room left, then finds
 * the corner and climbs over obstacles. eventFilter and setInsets come back to place, so the full
 * text in text_ is kept apart from the cut one in the label.
 */
#include "ui/kit/toast.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "ui/kit/theme.h"

namespace qor::ui {

Toast::Toast(QWidget* parent)
    : QFrame(parent), label_(new QLabel(this)), button_(new QPushButton(this)), timer_(new QTimer(this))
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(m.spaceL, m.spaceS, m.spaceS, m.spaceS);
    layout->setSpacing(m.spaceM);
    layout->addWidget(label_);
    layout->addWidget(button_);
    button_->setFlat(true);
    button_->setCursor(Qt::PointingHandCursor);
    timer_->setSingleShot(true);
    timer_->setInterval(4000);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
    connect(button_, &QPushButton::clicked, this, &Toast::runAction);
    if (parent) parent->installEventFilter(this);
    // An explicit hide keeps Qt from showing the toast together with its parent.
    hide();
}

void Toast::showMessage(const QString& text, const QString& actionText, std::function<void()> action)
{
    const Theme::Palette& p = Theme::instance().palette();
    // Taken at every call, so a toast after a theme change has the new colours.
    setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;font-size:%2px}"
                                 "QPushButton{color:%3;background:transparent;border:0;font-size:%2px;"
                                 "font-weight:500;padding:4px 8px}QPushButton:hover{background:rgba(255,255,255,30)}")
                      .arg(p.onPrimary.name())
                      .arg(13)
                      .arg(p.warning.name()));
    text_ = text;
    label_->setToolTip(text);
    button_->setText(actionText);
    button_->setVisible(!actionText.isEmpty());
    // An empty function replaces the old action too, so the button cannot run one left from an
    // earlier message.
    action_ = std::move(action);
    adjustSize();
    place();
    show();
    raise();
    // Starting a running timer restarts it, so a second message gets its full time.
    timer_->start();
}

void Toast::runAction()
{
    hide();
    if (!action_) return;
    // Moved out first: the action runs at most once, even if it shows another toast.
    const std::function<void()> action = std::exchange(action_, {});
    action();
}

void Toast::keepClearOf(QWidget* widget)
{
    if (!widget) return;
    // QPointer turns null when the widget is destroyed; the entry stays and place skips it.
    keptClear_.emplace_back(widget);
    widget->installEventFilter(this);
}

void Toast::setInsets(int left, int right)
{
    leftInset_ = left;
    rightInset_ = right;
    place();
}

void Toast::place()
{
    QWidget* parent = parentWidget();
    if (!parent) return;
    const Theme::Metrics& m = Theme::instance().metrics();
    fitText();
    adjustSize();
    // With a parent 800 wide, spaceL 16, a right inset of 200 and a toast 300 wide, x is 800 - 16
    // - 200 - 300 = 284.
    QRect r(parent->width() - m.spaceL - rightInset_ - width(), parent->height() - m.spaceL - height(), width(),
            height());
    // One pass per entry lets the toast climb above obstacles stacked on each other.
    for (std::size_t pass = 0; pass < keptClear_.size(); ++pass)
        for (const QPointer<QWidget>& widget : keptClear_) {
            if (!widget || !widget->isVisible()) continue;
            const QRect obstacle(parent->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size());
            // moveBottom sets the last pixel row: an obstacle at 500 with spaceS 8 puts it at 492.
            if (obstacle.intersects(r)) r.moveBottom(obstacle.top() - m.spaceS);
        }
    move(r.topLeft());
}

void Toast::fitText()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    // The style sheet's font size must be applied before the metrics below measure the text.
    label_->ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    // isVisibleTo also answers for a toast that is still hidden, as it can be when showMessage
    // calls place; isVisible would then leave out the button.
    const int button = button_->isVisibleTo(this) ? button_->sizeHint().width() + layout()->spacing() : 0;
    const int room = parentWidget()->width() - leftInset_ - rightInset_ - 2 * m.spaceL - margins.left() -
                     margins.right() - button;
    // Cut at its end, so that the start, which says what happened, stays whole.
    label_->setText(label_->fontMetrics().elidedText(text_, Qt::ElideRight, std::max(0, room)));
}

QString Toast::currentText() const { return isVisible() ? text_ : QString(); }

QString Toast::shownText() const { return label_->text(); }

bool Toast::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == parent()) {
        if (type == QEvent::Resize) place();
    } else if (isVisible() &&
               (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)) {
        // A hidden toast skips this, since showMessage places it before showing it.
        place();
    }
    return false;
}

void Toast::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.palette().primaryFill);
    painter.drawRoundedRect(QRectF(rect()), theme.metrics().radiusM, theme.metrics().radiusM);
}

}  // namespace qor::ui
