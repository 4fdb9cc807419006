/*
 * Judges typed text in one pair of functions and lets both spin boxes act on the answer. validate
 * only grades the text; Enter calls SpinRefusal::finish, which takes the text or marks and
 * explains it at the box; losing the focus with a refused text puts the value in force back
 * through left. Typing again clears the mark and the bubble. SpinRefusal also registers finish
 * through joinTypedText, so that finishTypedText can end an open edit.
 */
#include "ui/kit/typed_spin_box.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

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

namespace {

// A bound as the program writes its numbers for reading: at most two decimals, the whole part in
// groups of three digits ("7 680").
QString spinBoundText(double limit)
{
    const std::string text = cmd::api::formatNumber(limit);
    const std::size_t sign = text.rfind('-', 0) == 0 ? 1 : 0;
    // Without a comma find gives npos, and min turns that into the whole length. "-7680,5" has
    // sign 1 and whole 5, so "7680" is grouped and the result is "-7 680,5".
    const std::size_t whole = std::min(text.find(','), text.size());
    const std::string_view digits = std::string_view(text).substr(sign, whole - sign);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return QString::fromStdString(text);
    return QString::fromStdString(text.substr(0, sign) + groupDigits(digits) + text.substr(whole));
}

}  // namespace

QString spinRangeRefusal(const QString& text, int minimum, int maximum)
{
    const TypedNumber read = readTypedCount(text);
    if (!read.value) return read.refusal;
    const QString typed = text.trimmed();
    if (*read.value < minimum) return trq2("значение %1 должно быть не меньше %2", typed, spinBoundText(minimum));
    if (*read.value > maximum) return trq2("значение %1 должно быть не больше %2", typed, spinBoundText(maximum));
    return {};
}

QString spinDecimalRefusal(const QString& text, double minimum, double maximum, int decimals)
{
    const TypedNumber read = readTypedNumber(text);
    if (!read.value) return read.refusal;
    const QString typed = text.trimmed();
    if (*read.value < minimum) return trq2("значение %1 должно быть не меньше %2", typed, spinBoundText(minimum));
    if (*read.value > maximum) return trq2("значение %1 должно быть не больше %2", typed, spinBoundText(maximum));
    // A place the box cannot show would be rounded away unseen.
    const double scale = std::pow(10.0, decimals);
    // With 2 decimals 1.255 gives 125.5, which is 0.5 off a whole number and refused; 0.29 gives
    // 28.999999999999996, which the tolerance lets pass.
    if (std::fabs(std::round(*read.value * scale) - *read.value * scale) > 1e-6)
        return trq2("значение %1: после запятой не больше %2 знака", typed,
                    QString::fromStdString(integerText(decimals)));
    return {};
}

SpinRefusal::SpinRefusal(QAbstractSpinBox* box, QLineEdit* edit, std::function<QString()> refusal)
    : box_(box), edit_(edit), refusal_(std::move(refusal))
{
    // A value is taken once the edit ends: the digits on the way to a number (1000 on the way to
    // 1000000000) are no value the user chose.
    box->setKeyboardTracking(false);
    // The refusal is about the text it refused: typing anew takes it away.
    QObject::connect(edit, &QLineEdit::textEdited, box, [this] { clear(); });
    // The box or its line edit has the focus, whichever the window keeps.
    for (QWidget* editor : {static_cast<QWidget*>(box), static_cast<QWidget*>(edit)})
        joinTypedText(editor, [this] { finish(); });
}

SpinRefusal::~SpinRefusal() { delete bubble_.data(); }

QString SpinRefusal::bare(const QString& input) const
{
    QString text = input;
    const QString prefix = box_->property("prefix").toString();
    const QString suffix = box_->property("suffix").toString();
    if (!prefix.isEmpty() && text.startsWith(prefix)) text.remove(0, prefix.size());
    // With the suffix " мм", "250 мм" becomes "250"; a half-deleted "250 м" keeps its letter and
    // is judged with it.
    if (!suffix.isEmpty() && text.endsWith(suffix)) text.chop(suffix.size());
    return text.trimmed();
}

bool SpinRefusal::finish()
{
    const QString why = refusal_();
    if (why.isEmpty()) {
        box_->interpretText();
        return true;
    }
    // finishTypedText learns of the refusal from the error property set here, as the joined
    // callback drops the result of finish.
    show(why, true);
    return false;
}

void SpinRefusal::left(const QString& typed, const QString& why, const QString& kept)
{
    const QString shown = box_->property("prefix").toString() + kept + box_->property("suffix").toString();
    // setText does not emit textEdited, so clear does not run and the bubble shown next stays.
    if (edit_->text() != shown) edit_->setText(shown);
    show(leftRefusalText(QString(), typed, box_->property("suffix").toString().trimmed(), why, kept), false);
}

QString SpinRefusal::shown() const { return bubble_ && bubble_->isVisible() ? bubble_->text() : QString(); }

void SpinRefusal::show(const QString& text, bool mark)
{
    for (QWidget* editor : {static_cast<QWidget*>(box_), static_cast<QWidget*>(edit_)}) {
        editor->setProperty("error", mark);
        // A style sheet rule on a dynamic property takes effect only when the widget is polished
        // again.
        repolish(editor);
    }
    if (!bubble_) {
        // Looked up at the first refusal, since the box may be put into its window after its
        // construction. Without a window other than the box itself only the mark is shown.
        QWidget* area = box_->window();
        if (!area || area == box_) return;
        bubble_ = new RefusalBubble(box_, area);
    }
    bubble_->showText(text);
}

void SpinRefusal::clear()
{
    // Runs at every edit by hand, so it returns early while nothing was refused. The bubble counts
    // by itself, since left shows one without the mark.
    if (!box_->property("error").toBool() && !bubble_) return;
    for (QWidget* editor : {static_cast<QWidget*>(box_), static_cast<QWidget*>(edit_)}) {
        editor->setProperty("error", false);
        repolish(editor);
    }
    if (bubble_) bubble_->showText({});
}

TypedSpinBox::TypedSpinBox(QWidget* parent) : QSpinBox(parent) {}

QString TypedSpinBox::refusal() const { return spinRangeRefusal(refusal_.bare(lineEdit()->text()), minimum(), maximum()); }

// Any text stays as typed: one that is no value of the range is only not taken yet.
QValidator::State TypedSpinBox::validate(QString& input, int&) const
{
    // Invalid would make the line edit reject the key; as Intermediate, "1" can stand on the way
    // to "160" where the minimum is 160.
    return spinRangeRefusal(refusal_.bare(input), minimum(), maximum()).isEmpty() ? QValidator::Acceptable
                                                                                 : QValidator::Intermediate;
}

// Empty, so that the base class does not rewrite a refused text before it is explained.
void TypedSpinBox::fixup(QString&) const {}

int TypedSpinBox::valueFromText(const QString& text) const
{
    const std::optional<double> read = readTypedCount(refusal_.bare(text)).value;
    // Unreadable text keeps the present value. The range is not looked at here: validate grades
    // it.
    return read ? static_cast<int>(*read) : value();
}

QString TypedSpinBox::textFromValue(int value) const { return QString::fromStdString(integerText(value)); }

void TypedSpinBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Accepting the refused Enter keeps it from going on to the parent, where it could press a
    // dialog's default button.
    if (enter && !refusal_.finish()) {
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TypedSpinBox::focusOutEvent(QFocusEvent* event)
{
    // Text, reason and value are all read before the base handler, which ends the edit and may
    // replace the text.
    const QString typed = refusal_.bare(lineEdit()->text());
    const QString why = refusal();
    const QString kept = textFromValue(value());
    QSpinBox::focusOutEvent(event);
    // Called last, so that the text left puts back is the one that stays.
    if (!why.isEmpty()) refusal_.left(typed, why, kept);
}

TypedDoubleSpinBox::TypedDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

QString TypedDoubleSpinBox::refusal() const
{
    return spinDecimalRefusal(refusal_.bare(lineEdit()->text()), minimum(), maximum(), decimals());
}

QValidator::State TypedDoubleSpinBox::validate(QString& input, int&) const
{
    // Places count here besides the range: a third decimal in a box of two stays in sight but is
    // not taken.
    return spinDecimalRefusal(refusal_.bare(input), minimum(), maximum(), decimals()).isEmpty()
               ? QValidator::Acceptable
               : QValidator::Intermediate;
}

void TypedDoubleSpinBox::fixup(QString&) const {}

double TypedDoubleSpinBox::valueFromText(const QString& text) const
{
    const std::optional<double> read = readTypedNumber(refusal_.bare(text)).value;
    return read ? *read : value();
}

QString TypedDoubleSpinBox::textFromValue(double value) const
{
    return QString::fromStdString(formatDecimal(value, static_cast<unsigned>(decimals()), ""));
}

void TypedDoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // finish runs for Enter alone; other keys, and an Enter whose text was taken, go on to the
    // base class.
    if (enter && !refusal_.finish()) {
        event->accept();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void TypedDoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    const QString typed = refusal_.bare(lineEdit()->text());
    const QString why = refusal();
    const QString kept = textFromValue(value());
    QDoubleSpinBox::focusOutEvent(event);
    // An accepted text needs nothing more here, as the base handler has already taken it.
    if (!why.isEmpty()) refusal_.left(typed, why, kept);
}

}  // namespace qor::ui
