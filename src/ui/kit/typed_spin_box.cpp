#include "ui/kit/typed_spin_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "base/number_format.h"
#include "cmd/api/messages.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/refusal_bubble.h"
#include "ui/kit/typed_text.h"
#include "ui/kit/value_field.h"
#include "ui/tr_qt.h"

namespace qor::ui {

QString spinRangeRefusal(const QString& text, int minimum, int maximum)
{
    const TypedNumber read = readTypedCount(text);
    if (!read.value) return read.refusal;
    const QString typed = text.trimmed();
    const auto bound = [](int limit) { return QString::fromStdString(cmd::api::formatNumber(limit)); };
    if (*read.value < minimum) return trq2("значение %1 должно быть не меньше %2", typed, bound(minimum));
    if (*read.value > maximum) return trq2("значение %1 должно быть не больше %2", typed, bound(maximum));
    return {};
}

TypedSpinBox::TypedSpinBox(QWidget* parent) : QSpinBox(parent)
{
    // A value is taken once the edit ends: the digits on the way to a number (1000 on the way to
    // 1000000000) are no value the user chose.
    setKeyboardTracking(false);
    // The refusal is about the text it refused: typing anew takes it away.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { clearRefusal(); });
    // The box or its line edit has the focus, whichever the window keeps.
    for (QWidget* editor : {static_cast<QWidget*>(this), static_cast<QWidget*>(lineEdit())})
        joinTypedText(editor, [this] { finish(); });
}

TypedSpinBox::~TypedSpinBox() { delete bubble_.data(); }

QString TypedSpinBox::shownRefusal() const { return bubble_ && bubble_->isVisible() ? bubble_->text() : QString(); }

QString TypedSpinBox::bare(const QString& input) const
{
    QString text = input;
    if (!prefix().isEmpty() && text.startsWith(prefix())) text.remove(0, prefix().size());
    if (!suffix().isEmpty() && text.endsWith(suffix())) text.chop(suffix().size());
    return text.trimmed();
}

QString TypedSpinBox::refusal() const { return spinRangeRefusal(bare(lineEdit()->text()), minimum(), maximum()); }

// Any text stays as typed: one that is no value of the range is only not taken yet.
QValidator::State TypedSpinBox::validate(QString& input, int&) const
{
    return spinRangeRefusal(bare(input), minimum(), maximum()).isEmpty() ? QValidator::Acceptable
                                                                          : QValidator::Intermediate;
}

void TypedSpinBox::fixup(QString&) const {}

int TypedSpinBox::valueFromText(const QString& text) const
{
    const std::optional<double> read = readTypedCount(bare(text)).value;
    return read ? static_cast<int>(*read) : value();
}

QString TypedSpinBox::textFromValue(int value) const { return QString::fromStdString(integerText(value)); }

void TypedSpinBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !finish()) {
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TypedSpinBox::focusOutEvent(QFocusEvent* event)
{
    const QString typed = bare(lineEdit()->text());
    const QString why = refusal();
    const QString kept = textFromValue(value());
    QSpinBox::focusOutEvent(event);
    if (why.isEmpty()) return;
    // Left refused: the value in force is back in the box, and the bubble says so.
    const QString shown = prefix() + kept + suffix();
    if (lineEdit()->text() != shown) lineEdit()->setText(shown);
    showRefusal(leftRefusalText(QString(), typed, suffix().trimmed(), why, kept), false);
}

bool TypedSpinBox::finish()
{
    const QString why = refusal();
    if (why.isEmpty()) {
        interpretText();
        return true;
    }
    showRefusal(why, true);
    return false;
}

void TypedSpinBox::showRefusal(const QString& text, bool mark)
{
    for (QWidget* editor : {static_cast<QWidget*>(this), static_cast<QWidget*>(lineEdit())}) {
        editor->setProperty("error", mark);
        repolish(editor);
    }
    if (!bubble_) {
        QWidget* area = window();
        if (!area || area == this) return;
        bubble_ = new RefusalBubble(this, area);
    }
    bubble_->showText(text);
}

void TypedSpinBox::clearRefusal()
{
    if (!property("error").toBool() && !bubble_) return;
    for (QWidget* editor : {static_cast<QWidget*>(this), static_cast<QWidget*>(lineEdit())}) {
        editor->setProperty("error", false);
        repolish(editor);
    }
    if (bubble_) bubble_->showText({});
}

}  // namespace qor::ui
