#pragma once
// One editable value of the context bar: a borderless line edit that paints its own rounded
// background, its label inside on the left and, while editing, its unit on the right, and that
// checks the typed text by the field's kind and commits it with the field's callback.

#include <functional>

#include <QLineEdit>
#include <QPointer>

#include "ui/kit/context_records.h"

namespace qor::ui {

class RefusalBubble;

/// The chip of one context field.
class ChipEdit : public QLineEdit {
public:
    /// Called when the chip is left by a key: true for Tab and Shift+Tab, false for Return, Enter
    /// and Escape.
    using Done = std::function<void(bool movedOn)>;

    ChipEdit(const ContextField& field, QWidget* parent);
    ~ChipEdit() override;
    /// Checks the trimmed text and hands it to the field's callback when it changed; false, the
    /// chip marked as an error with its reason at the chip and as its tooltip, when it does not read
    /// or the project refuses it.
    bool commit();
    /// The reason the last commit was refused, while the chip still holds the refused text.
    const QString& refusal() const { return refusal_; }
    /// The bubble with the refusal at the chip; null until a refusal was shown.
    RefusalBubble* refusalBubble() const;
    void setDone(Done done) { done_ = std::move(done); }
    /// Takes the callbacks of a field of the same content and, unless the chip is being edited,
    /// its value: a commit the project did not take leaves no stale text behind.
    void refresh(const ContextField& field);
    const ContextField& field() const { return field_; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showRefusal(const QString& reason);
    void clearRefusal();
    // Sets the width: the resting width, plus the suffix while editing, widened to the whole typed text.
    void fitWidth();

    Done done_;
    ContextField field_;
    int labelWidth_ = 0;
    int suffixWidth_ = 0;
    int restingWidth_ = 0;  ///< the width the value was given, without the suffix
    QString refusal_;
    QPointer<RefusalBubble> bubble_;
};

}  // namespace qor::ui
