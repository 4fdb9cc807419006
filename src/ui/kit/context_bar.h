#pragma once
// The floating strip over the view with the selection's commands and editable values: buttons
// first, the value chips, the destructive commands last; kept as it is while its content stays the
// same, placed clear of the floating panels, compact when narrow, sliding in when shown.

#include <functional>
#include <vector>

#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QString>

#include "ui/kit/context_records.h"

class QPropertyAnimation;
class QPushButton;

namespace qor::ui {

class ChipEdit;

/// The context bar, a child of the view area.
class ContextBar : public QFrame {
    Q_OBJECT
public:
    explicit ContextBar(QWidget* parent);
    /// Rebuilds the bar for the content, or keeps its widgets and takes the new callbacks when the
    /// content is the same; false, nothing changed, while a chip is being edited.
    bool setContent(const std::vector<ContextAction>& actions, const std::vector<ContextField>& fields);
    /// Moves the bar into the area (the parent's coordinates) clear of the floating rectangles and
    /// left of the obstacles; false when it does not fit even in compact form.
    bool place(const QRect& area, const std::vector<QRect>& floating, const std::vector<QRect>& obstacles);
    /// Shows the bar, sliding it in when it was hidden and motion is on.
    void showAnimated();
    /// Whether a chip has the focus and its text was changed.
    bool isEditing() const;
    /// The widget that gets the focus back when a chip is left with Return or Escape.
    void setReturnFocus(QWidget* widget) { returnFocus_ = widget; }
    /// Every child in layout order: buttons, chips and separators.
    const std::vector<QWidget*>& widgets() const { return widgets_; }
    const std::vector<ChipEdit*>& chips() const { return chips_; }
    const std::vector<QPushButton*>& buttons() const { return buttons_; }
    /// The content signature of a list of actions and fields.
    static QString signatureOf(const std::vector<ContextAction>& actions, const std::vector<ContextField>& fields);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addAction(const ContextAction& action);
    void addField(const ContextField& field, int index);
    void addSeparator();
    void setCompact(bool on);
    void chipDone(int index, bool movedOn);
    void takeCallbacks(const std::vector<ContextAction>& actions, const std::vector<ContextField>& fields);
    /// Moves the bar, or a slide that runs to the point.
    void moveTo(QPoint point);

    std::vector<QPushButton*> buttons_;
    std::vector<QWidget*> widgets_;
    std::vector<ChipEdit*> chips_;
    std::vector<QString> actionLabels_;
    std::vector<std::function<void()>> runs_;
    QString signature_;
    QPointer<QWidget> returnFocus_;
    QPointer<QPropertyAnimation> slide_;
    int currentChip_ = -1;
};

}  // namespace qor::ui
