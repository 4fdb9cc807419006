#pragma once
// The reason a value was refused, shown at the editor that holds it when the editor has no line of
// its own under it (a chip of the floating bar, the plan's dimension editor): a small card of wrapped
// danger text over the window, above the editor where there is room, else below it.

#include <vector>

#include <QLabel>
#include <QPointer>
#include <QRect>

namespace qor::ui {

/// Where a bubble of `size` stands for an editor at `editor` within `bounds`, all in the same
/// coordinates: left edges aligned, 4 px above the editor, or below it when there is no room above;
/// kept inside the bounds across.
QRect refusalBubbleRect(const QRect& editor, QSize size, const QRect& bounds);
/// The bubble at `at` moved clear of the `others` shown in the window: up past each it meets when
/// `upward`, else down past it.
QRect refusalBubbleClear(QRect at, const std::vector<QRect>& others, bool upward);

/// The bubble of one editor, a child of the editor's window so that no floating panel covers it;
/// it follows the moves of the editor and of its area, and goes with the editor.
class RefusalBubble : public QLabel {
    Q_OBJECT
public:
    /// A bubble for `editor` that stands across no more than `area`, an ancestor of the editor
    /// (the strip of chips, the plan view): clear of what floats beside that area.
    RefusalBubble(QWidget* editor, QWidget* area);
    /// Shows the text at the editor in the theme's colours, a quote wider than a line cut to one
    /// with "…"; an empty text hides the bubble.
    void showText(const QString& text);
    QWidget* editor() const { return editor_; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place();

    QPointer<QWidget> editor_;
    QPointer<QWidget> area_;
    QString full_;  ///< the text as given; the bubble shows it with long quotes cut
};

}  // namespace qor::ui
