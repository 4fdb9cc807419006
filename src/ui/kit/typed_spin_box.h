#pragma once
// Spin boxes that keep whatever is typed into them and say at themselves why a text is not taken,
// instead of dropping keys or going back to their value untold.

#include <functional>

#include <QDoubleSpinBox>
#include <QPointer>
#include <QSpinBox>

namespace qor::ui {

class RefusalBubble;

/// Why the text is no value of a whole-number field of the range: not a whole number, or the bound
/// it passes ("значение 0 должно быть не меньше 160"); empty when it is one.
QString spinRangeRefusal(const QString& text, int minimum, int maximum);
/// Why the text is no value of a decimal field of the range that holds `decimals` places: not a
/// number, the bound it passes, or more places than the field holds; empty when it is one.
QString spinDecimalRefusal(const QString& text, double minimum, double maximum, int decimals);

/// What a typed spin box of either kind shares: its refusal at itself, marked, in a bubble over its
/// window, Enter and leaving the box, and the text it reads without its prefix and suffix.
class SpinRefusal {
public:
    /// Joins the box to the editors finished before the project is read, `refusal` saying why its
    /// text is not taken (empty when it is).
    SpinRefusal(QAbstractSpinBox* box, QLineEdit* edit, std::function<QString()> refusal);
    ~SpinRefusal();
    SpinRefusal(const SpinRefusal&) = delete;
    SpinRefusal& operator=(const SpinRefusal&) = delete;
    /// The text without the box's prefix and suffix.
    QString bare(const QString& input) const;
    /// Takes the text typed as Enter does, or refuses it at the box; false when it refused.
    bool finish();
    /// After the box lost the focus with `typed` refused for `why`: the value in force, `kept`, is
    /// back in the box, and the bubble says so.
    void left(const QString& typed, const QString& why, const QString& kept);
    /// The reason shown at the box; empty while none is.
    QString shown() const;

private:
    void show(const QString& text, bool mark);
    void clear();

    QAbstractSpinBox* box_;
    QLineEdit* edit_;
    std::function<QString()> refusal_;
    QPointer<RefusalBubble> bubble_;
};

/// A QSpinBox whose typed text is taken only as a whole number of its range. Another text stays as
/// typed; Enter refuses it at the box, marked, in a bubble; leaving the box puts the value in force
/// back and the bubble says what was refused and what stays. A save, an export or the window
/// closing finds its text refused the way Enter refuses it.
class TypedSpinBox : public QSpinBox {
public:
    explicit TypedSpinBox(QWidget* parent = nullptr);
    /// The reason shown at the box; empty while none is.
    QString shownRefusal() const { return refusal_.shown(); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// The refusal of the text typed; empty when it is taken.
    QString refusal() const;

    SpinRefusal refusal_{this, lineEdit(), [this] { return refusal(); }};
};

/// The decimal QDoubleSpinBox that behaves as TypedSpinBox: a typed text is taken only as a number
/// of its range with no more places than it shows, and refused at the box otherwise.
class TypedDoubleSpinBox : public QDoubleSpinBox {
public:
    explicit TypedDoubleSpinBox(QWidget* parent = nullptr);
    /// The reason shown at the box; empty while none is.
    QString shownRefusal() const { return refusal_.shown(); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString refusal() const;

    SpinRefusal refusal_{this, lineEdit(), [this] { return refusal(); }};
};

}  // namespace qor::ui
