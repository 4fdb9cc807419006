#pragma once
// A spin box that keeps whatever is typed into it and says at itself why a text is not taken,
// instead of dropping keys or going back to its value untold.

#include <QPointer>
#include <QSpinBox>

namespace qor::ui {

class RefusalBubble;

/// Why the text is no value of a whole-number field of the range: not a whole number, or the bound
/// it passes ("значение 0 должно быть не меньше 160"); empty when it is one.
QString spinRangeRefusal(const QString& text, int minimum, int maximum);

/// A QSpinBox whose typed text is taken only as a whole number of its range. Another text stays as
/// typed; Enter refuses it at the box, marked, in a bubble; leaving the box puts the value in force
/// back and the bubble says what was refused and what stays. A save, an export or the window
/// closing finds its text refused the way Enter refuses it.
class TypedSpinBox : public QSpinBox {
public:
    explicit TypedSpinBox(QWidget* parent = nullptr);
    ~TypedSpinBox() override;
    /// The reason shown at the box; empty while none is.
    QString shownRefusal() const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// The text without the box's prefix and suffix.
    QString bare(const QString& input) const;
    /// The refusal of the text typed; empty when it is taken.
    QString refusal() const;
    /// Refuses the text typed as Enter does; false when there was a refusal.
    bool finish();
    void showRefusal(const QString& text, bool mark);
    void clearRefusal();

    QPointer<RefusalBubble> bubble_;
};

}  // namespace qor::ui
