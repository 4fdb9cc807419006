#pragma once
// What keeps the status line's message readable: a refusal or an error stays until the user's next
// action, and a message the pill cuts opens whole, wrapped, in a bubble above the pill.

#include <QFrame>
#include <QObject>
#include <QPointer>

class QLabel;

namespace qor::ui {

/// Watches the whole program's input while a message is held and reports the user's next action: a
/// mouse press, a key press (not a lone modifier) or a key that fires a shortcut, anywhere but on the
/// status pill and its bubble, which the user presses to read the message. Such an action also
/// closes the bubble, unless the bubble opened while that very event was on its way.
class StatusHold : public QObject {
    Q_OBJECT
public:
    /// `pill` and `bubble` are the widgets whose presses do not count as an action.
    StatusHold(QWidget* pill, QWidget* bubble, QObject* parent);
    /// Starts holding the message shown now.
    void arm();
    void disarm();
    bool armed() const { return armed_; }
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    /// The user acted while a message was held; the hold is off again.
    void acted();
    /// The status pill was pressed with the left button.
    void pillPressed();

private:

    QPointer<QWidget> pill_;
    QPointer<QWidget> bubble_;
    bool armed_ = false;
    bool pillPressPending_ = false;
    int turn_ = 0;  ///< counts arms and disarms, so that only the latest arm takes effect
    bool bubbleSettled_ = true;  ///< the bubble was open before the event now on its way
    int bubbleTurn_ = 0;         ///< counts the bubble's openings, so that only the latest settles
};

/// The whole text of a status message, word-wrapped, on a card over the bottom left of the window;
/// it goes with the next press anywhere else or when the message changes.
class StatusBubble : public QFrame {
    Q_OBJECT
public:
    explicit StatusBubble(QWidget* window);
    /// Shows `text` in the role with the card's bottom left corner a small gap above `anchor` (window
    /// coordinates), as wide as the text needs up to `widest`, and kept inside the window.
    void showText(const QString& text, const QString& role, QPoint anchor, int widest);

private:
    QLabel* label_;
};

}  // namespace qor::ui
