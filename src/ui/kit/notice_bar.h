#pragma once
// A failure shown on a page until the user dismisses it: the whole text, wrapped and selectable, on
// the theme's error banner, with a button that closes it. What the status line shows for a few
// seconds, cut to its width, stays readable here.

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

namespace qor::ui {

/// The dismissable error banner of a page.
class NoticeBar : public QFrame {
    Q_OBJECT
public:
    explicit NoticeBar(QWidget* parent);
    /// Shows the text, replacing one shown before; an empty text hides the bar.
    void showText(const QString& text);
    /// The text shown; empty while the bar is hidden.
    QString text() const;
    QPushButton* closeButton() const { return close_; }

private:
    QLabel* label_;
    QPushButton* close_;
};

}  // namespace qor::ui
