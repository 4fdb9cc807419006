// Where the assistant bar stands over the views and what its hover marks.

#include <QBoxLayout>
#include <QEnterEvent>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include "ui/kit/theme.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void Assistant::setBottomInset(int px)
{
    if (px == bottomInset_) return;
    bottomInset_ = px;
    place();
}

void Assistant::setSideInsets(int left, int right)
{
    if (left == leftInset_ && right == rightInset_) return;
    leftInset_ = left;
    rightInset_ = right;
    place();
}

void Assistant::place()
{
    QWidget* parent = parentWidget();
    if (!parent || !isVisible()) return;
    // Never narrower than its buttons as long as the parent holds them; where it cannot, the buttons
    // stand one under another, so that none is cut.
    const QMargins margins = layout()->contentsMargins();
    buttonRow_->setDirection(QBoxLayout::LeftToRight);
    const int buttons = buttonRow_->sizeHint().width() + margins.left() + margins.right();
    const int room = parent->width() - leftInset_ - rightInset_ - 24;
    const int width = std::max(assistantWidth(parent->width(), leftInset_, rightInset_), std::min(buttons, room));
    if (buttons > width) buttonRow_->setDirection(QBoxLayout::TopToBottom);
    setFixedWidth(width);
    // The text goes above the buttons when the bar cannot hold half of it beside them.
    const int needed = label_->fontMetrics().horizontalAdvance(label_->text()) / 2 +
                       buttonRow_->parentWidget()->sizeHint().width() + 2 * Theme::instance().metrics().spaceL;
    auto* box = static_cast<QBoxLayout*>(layout());
    box->setDirection(width < needed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    box->activate();
    const int height = box->hasHeightForWidth() ? box->totalHeightForWidth(width) : box->totalSizeHint().height();
    resize(width, height);
    const int bottom = std::max(bottomInset_, workspace_->tool != 0 ? 60 : 0);
    move(leftInset_ + 12, parent->height() - bottom - height - 12);
}

bool Assistant::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) QTimer::singleShot(0, this, &Assistant::place);
    return QFrame::eventFilter(watched, event);
}

void Assistant::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    setHover(true);
}

void Assistant::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    setHover(false);
}

void Assistant::setHover(bool on)
{
    workspace_->setAssistHover(on && !current.id.empty() ? suggestionHover(current, *workspace_) : AssistHover{});
}

}  // namespace qor::ui
