#pragma once
// The transient message of the main window: a pill in the theme's inverted colours at the bottom
// right of its parent with one line of text and an optional one-shot action button. It hides after
// four seconds, climbs above the floating widgets it must not cover and keeps clear of the side
// panels through its insets.

#include <functional>
#include <vector>

#include <QFrame>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;

namespace qor::ui {

/// The toast over its parent widget.
class Toast : public QFrame {
    Q_OBJECT
public:
    explicit Toast(QWidget* parent);
    /// Shows the text (and a button running `action` once when `actionText` is not empty) for 4 s.
    void showMessage(const QString& text, const QString& actionText, std::function<void()> action);
    /// A widget the toast must not cover; a null widget is ignored.
    void keepClearOf(QWidget* widget);
    /// Space taken by panels on the left and on the right; only the right one moves the toast.
    void setInsets(int left, int right);
    /// Puts the toast in the bottom right corner, above any kept-clear widget it would cover.
    void place();
    /// The whole text while the toast is visible, else empty.
    QString currentText() const;
    /// The text as the toast shows it, cut at its end to the room its parent leaves.
    QString shownText() const;
    QPushButton* actionButton() const { return button_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void runAction();
    void fitText();

    QLabel* label_;
    QPushButton* button_;
    QTimer* timer_;
    QString text_;
    std::function<void()> action_;
    std::vector<QPointer<QWidget>> keptClear_;
    int leftInset_ = 0;
    int rightInset_ = 0;
};

}  // namespace qor::ui
