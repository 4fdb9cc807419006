#include "ui/window/status_hold.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"

namespace qor::ui {

StatusHold::StatusHold(QWidget* pill, QWidget* bubble, QObject* parent) : QObject(parent), pill_(pill), bubble_(bubble)
{
    qApp->installEventFilter(this);
}

void StatusHold::arm()
{
    // Armed once the event that posted the message is done with: that event travels on to the
    // parents of the widget it went to, and must not take back what it has just put up.
    // A later message posted before then (a plain one disarms) wins.
    const int turn = ++turn_;
    QTimer::singleShot(0, this, [this, turn] {
        if (turn == turn_) armed_ = true;
    });
}

void StatusHold::disarm()
{
    ++turn_;
    armed_ = false;
}

bool StatusHold::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The bubble opened while an event is on its way (a press whose focus change left a refused
    // field) stays for that event, as a message it posts does.
    if (type == QEvent::Show && watched == bubble_) {
        const int shown = ++bubbleTurn_;
        QTimer::singleShot(0, this, [this, shown] {
            if (shown == bubbleTurn_) bubbleSettled_ = true;
        });
        bubbleSettled_ = false;
        return false;
    }
    // A key that fires a shortcut (an undo, a tool's key) reaches no widget as a key press: its
    // shortcut event, sent to the action before the action runs, is the user's action instead.
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress && type != QEvent::Shortcut) return false;
    const bool hidesBubble = bubble_ && bubble_->isVisible() && bubbleSettled_;
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
            key == Qt::Key_AltGr || key == 0 || key == Qt::Key_unknown)
            return false;
    } else if (type == QEvent::MouseButtonPress) {
        // One press reaches the window and then each widget up from the one under the pointer; it is
        // told apart by where it happened, so every delivery of it gives the same answer.
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const auto hits = [&](const QWidget* widget) {
            return widget && widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(at));
        };
        if (hits(bubble_)) return false;
        if (hits(pill_)) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !pillPressPending_) {
                pillPressPending_ = true;
                QTimer::singleShot(0, this, [this] {
                    pillPressPending_ = false;
                    Q_EMIT pillPressed();
                });
            }
            return false;
        }
    }
    if (hidesBubble) bubble_->hide();
    if (armed_) {
        armed_ = false;
        Q_EMIT acted();
    }
    return false;
}

StatusBubble::StatusBubble(QWidget* window) : QFrame(window)
{
    // Drawn like the command palette's card by the application style sheet.
    setObjectName(QStringLiteral("Palette"));
    setAttribute(Qt::WA_StyledBackground);
    auto* box = new QVBoxLayout(this);
    const int space = Theme::instance().metrics().spaceS;
    box->setContentsMargins(space + 4, space, space + 4, space);
    label_ = new QLabel(this);
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->addWidget(label_);
    hide();
}

void StatusBubble::showText(const QString& text, const QString& role, QPoint anchor, int widest)
{
    setRole(label_, role);
    label_->setText(text);
    const QMargins margins = layout()->contentsMargins();
    const int frame = margins.left() + margins.right() + 2 * frameWidth();
    const int room = std::max(120, std::min(widest, parentWidget()->width() - 2 * Theme::instance().metrics().spaceM));
    const int width = std::min(room, label_->fontMetrics().horizontalAdvance(text) + 4 + frame);
    const int height = label_->heightForWidth(width - frame) + margins.top() + margins.bottom() + 2 * frameWidth();
    const int gap = Theme::instance().metrics().spaceS;
    const int left = std::clamp(anchor.x(), gap, std::max(gap, parentWidget()->width() - gap - width));
    setGeometry(left, std::max(gap, anchor.y() - gap - height), width, height);
    show();
    raise();
}

}  // namespace qor::ui
