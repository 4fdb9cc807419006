#include "ui/kit/value_field.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <nlohmann/json.hpp>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QVBoxLayout>

#include "base/expression.h"
#include "cmd/api/messages.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

/// The message line under a field: wrapped at its spaces, and inside a word wider than the line (a
/// typed number of twenty digits), so that a refusal never widens the field past its column.
class FieldMessageLine : public QLabel {
public:
    explicit FieldMessageLine(QWidget* parent) : QLabel(parent)
    {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
    }

    QSize minimumSizeHint() const override
    {
        // A few letters wide at least; a longer word breaks inside rather than widening the line.
        const QMargins m = contentsMargins();
        const int few = 8 * fontMetrics().averageCharWidth() + m.left() + m.right();
        const int width = std::min(QLabel::minimumSizeHint().width(), few);
        return {width, heightForWidth(width)};
    }

    int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        QTextLayout layout;
        return lay(layout, width - m.left() - m.right()) + m.top() + m.bottom();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect box = contentsRect();
        QTextLayout layout;
        lay(layout, box.width());
        QPainter painter(this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        layout.draw(&painter, box.topLeft());
    }

private:
    /// Lays the text out in lines of the width, breaking at spaces and inside a word too wide for a
    /// line; the height of the lines.
    int lay(QTextLayout& layout, int width) const
    {
        QString lines = text();
        lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
        layout.setText(lines);
        layout.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const double spacing = fontMetrics().lineSpacing();
        double y = 0.0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0.0, y));
            y += spacing;
        }
        layout.endLayout();
        return static_cast<int>(std::ceil(y));
    }
};

}  // namespace

SuffixEdit::SuffixEdit(const QString& suffix, QWidget* parent) : QLineEdit(parent) { setSuffix(suffix); }

void SuffixEdit::setSuffix(const QString& text)
{
    suffix_ = text;
    const int right = text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text) + 10;
    setTextMargins(0, 0, right, 0);
    update();
}

void SuffixEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (suffix_.isEmpty()) return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Theme::instance().palette().muted);
    painter.drawText(rect().adjusted(0, 0, -9, 0), Qt::AlignRight | Qt::AlignVCenter, suffix_);
}

ValueField::ValueField(const QString& label, int kind, const QString& unit, QWidget* parent)
    : QWidget(parent), kind_(kind), editor_(new SuffixEdit(unit, this)), caption_(new QLabel(label, this)),
      message_(new FieldMessageLine(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    caption_->setProperty("role", QStringLiteral("hint"));
    caption_->setVisible(!label.isEmpty());
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(caption_);
    layout->addWidget(editor_);
    layout->addWidget(message_);
    if (kind != Text) {
        editor_->setFont(Theme::instance().numberFont(13, 400));
        editor_->setSuffix(unit);  // measured again in the number font
    }
    // A refused text the user leaves goes back to the value in force, which the item still has, and
    // its refusal goes with it: no reason stays under a value that is right, and the status line says
    // what was refused instead, or the edit would be lost unseen. A text refused as the focus leaves
    // is put back once refused; one refused before (by Enter) when the focus leaves, which then
    // reports no edit. The window losing the focus to another program is no leaving of the field:
    // what is typed stays, neither taken nor refused, until the user leaves the field in the window
    // or goes to another window of the program.
    connect(editor_, &QLineEdit::editingFinished, this, [this] {
        if (!held_ || editor_->hasFocus()) finishEdit();
    });
    editor_->installEventFilter(this);
    // What reads the project finds the typed text taken or refused: the text left open as another
    // program took the focus as leaving the field would take it, the one being typed in as Enter
    // would, the field keeping the focus and a refused text with its reason.
    joinTypedText(editor_, [this] {
        if (held_) finishEdit();
        else commit();
    });
    connect(editor_, &QLineEdit::textEdited, this, [this] {
        if (inError()) clearError();
    });
}

// The editor, destroyed after this field's own part, loses focus on its way out and would report
// editing finished to a field that is no longer whole: nothing it says reaches the field from here on.
ValueField::~ValueField() { disconnect(editor_, nullptr, this, nullptr); }

void ValueField::setValue(const QString& text)
{
    const bool changed = text != inForce_;
    inForce_ = text;
    if (editor_->hasFocus() && editor_->isModified()) return;
    if (changed && inError()) clearError();
    committed_ = text;
    editor_->setText(text);
    editor_->setModified(false);
    editor_->setCursorPosition(0);
}

void ValueField::retire()
{
    releaseHeld();
    retired_ = true;
    disconnect(editor_, nullptr, this, nullptr);
}

namespace {

TypedNumber typedNumber(const std::string& text, const ExprResult& result)
{
    if (result.ok) return {result.value, {}};
    return {std::nullopt, QString::fromStdString(typedRefusal(text, result))};
}

}  // namespace

TypedNumber readTypedNumber(const QString& text)
{
    const std::string utf8 = text.toStdString();
    return typedNumber(utf8, evalPlainNumber(utf8));
}

TypedNumber readTypedCount(const QString& text)
{
    const std::string utf8 = text.toStdString();
    return typedNumber(utf8, evalCount(utf8));
}

nlohmann::json countArg(const QString& text)
{
    const std::optional<double> count = readTypedCount(text).value;
    if (!count) return nullptr;
    // Whole counts a 64-bit integer holds go as integers; larger ones as the number, which the
    // tool's range then refuses.
    if (std::fabs(*count) < 9e15) return static_cast<std::int64_t>(*count);
    return *count;
}

std::optional<double> plainNumberOf(const QString& text) { return readTypedNumber(text).value; }

QString quotedAsTyped(const QString& message, const QString& typed)
{
    const std::optional<double> value = plainNumberOf(typed);
    if (!value || message.contains(typed.trimmed())) return message;
    const QString written = QString::fromStdString(cmd::api::formatNumber(*value));
    auto partOfNumber = [&message](qsizetype i) {
        return i >= 0 && i < message.size() && (message[i].isDigit() || message[i] == u',' || message[i] == u'.');
    };
    // The number standing on its own, not the digits of another one.
    for (qsizetype at = message.indexOf(written); at >= 0; at = message.indexOf(written, at + 1))
        if (!partOfNumber(at - 1) && !partOfNumber(at + written.size()))
            return QString(message).replace(at, written.size(), typed.trimmed());
    return message;
}

namespace {

// A value as the status line quotes it: a plain number with its unit (a degree sign close to it),
// any other text in quotes.
QString quotedValue(const QString& text, const QString& unit)
{
    if (!plainNumberOf(text)) return trq1("«%1»", text);
    if (unit.isEmpty() || unit == QStringLiteral("°")) return text + unit;
    return trq2("%1 %2", text, unit);
}

// A reason that follows a dash starts in lower case, unless its first word is an abbreviation.
QString lowerFirst(QString text)
{
    if (text.size() > 1 && text[0].isUpper() && text[1].isLower()) text[0] = text[0].toLower();
    return text;
}

}  // namespace

QString leftRefusalText(const QString& caption, const QString& typed, const QString& unit, const QString& refusal,
                        const QString& kept)
{
    const QString t = typed.trimmed();
    const QString what = t.isEmpty() ? trq("пусто") : quotedValue(t, unit);
    // The reason without its own quote of the value, which the told text names once, before it.
    QString reason = refusal;
    for (const QString& lead : {trq1("значение %1 ", what), trq1("значение %1 ", t), trq1("«%1»: ", t)})
        if (!t.isEmpty() && reason.startsWith(lead)) {
            reason = reason.mid(lead.size());
            break;
        }
    reason = lowerFirst(reason.isEmpty() ? trq("не принято") : reason);
    const QString stays = kept.trimmed().isEmpty() ? trq("поле оставлено пустым")
                                                   : trq1("оставлено %1", quotedValue(kept.trimmed(), unit));
    const QString told = trq3("%1 — %2; %3", what, reason, stays);
    return caption.isEmpty() ? told : trq2("%1: %2", caption, told);
}

namespace {

// The GUI thread's innermost scope of the edit being sent; only widgets open scopes.
TypedValueScope*& innermostScope()
{
    static TypedValueScope* innermost = nullptr;
    return innermost;
}

}  // namespace

TypedValueScope::TypedValueScope(const QString& typed, bool takesRefusal)
    : typed_(typed.trimmed()), outer_(std::exchange(innermostScope(), this)), takesRefusal_(takesRefusal)
{
}

TypedValueScope::~TypedValueScope() { innermostScope() = outer_; }

const QString& TypedValueScope::current()
{
    static const QString none;
    const TypedValueScope* scope = innermostScope();
    return scope ? scope->typed_ : none;
}

bool TypedValueScope::takeRefusal(const QString& refusal)
{
    TypedValueScope* scope = innermostScope();
    if (!scope || !scope->takesRefusal_) return false;
    scope->refusal_ = refusal;
    return true;
}

QString ValueField::text() const { return editor_->text(); }

void ValueField::placeMessageIn(QBoxLayout* layout)
{
    this->layout()->removeWidget(message_);
    layout->addWidget(message_);
}

bool ValueField::inError() const { return editor_->property("error").toBool(); }

bool ValueField::putsBack() const { return inError() && !retired_ && !keepsRefusedText; }

namespace {

// The field whose typed text was left open as another program took the focus, and the watch that
// finishes it as soon as another window of the program becomes active: a command from there must
// find the value the user typed taken or refused.
class HeldTypedValue : public QObject {
public:
    QPointer<ValueField> field;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate) return false;
        if (!field) {
            qApp->removeEventFilter(this);
            return false;
        }
        // The window active already: the one the event names may only share its activation.
        const QWidget* active = QApplication::activeWindow();
        if (active && active != field->window()) finishTypedText();
        return false;
    }
};

HeldTypedValue& heldTypedValue()
{
    static HeldTypedValue* held = new HeldTypedValue;  // outlives every application object of a run
    return *held;
}

}  // namespace

bool ValueField::eventFilter(QObject* watched, QEvent* event)
{
    // The undo and redo keys are the field's own only while it holds typed text not yet taken: after
    // Enter, or once its own undo has brought it back to the value in force, they undo and redo the
    // project's steps as the window's commands do, the focus staying in the field. A line edit would
    // claim them whether or not it has typing of its own to undo.
    if (watched == editor_ && event->type() == QEvent::ShortcutOverride && !editor_->isModified()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    // The focus going to another program (no window of the program active after it) is no leaving
    // of the field: the text, a refused one with its reason, stays for when the user comes back.
    // Another window of the program taking the focus is: what is typed is taken or refused before
    // anything there reads the project. The editor, which reports its edit finished as the focus
    // goes, reports it once: the user's leaving the field later is caught here.
    if (watched == editor_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason && !QApplication::activeWindow()) holdTypedValue();
        else if (held_) finishEdit();
        else if (putsBack()) leaveRefused();
    }
    return QWidget::eventFilter(watched, event);
}

void ValueField::holdTypedValue()
{
    if (retired_) return;
    HeldTypedValue& held = heldTypedValue();
    if (held.field && held.field != this) held.field->releaseHeld();
    held_ = true;
    held.field = this;
    qApp->installEventFilter(&held);
}

void ValueField::releaseHeld()
{
    held_ = false;
    HeldTypedValue& held = heldTypedValue();
    if (held.field != this) return;
    held.field = nullptr;
    qApp->removeEventFilter(&held);
}

void ValueField::finishEdit()
{
    releaseHeld();
    const QPointer<ValueField> alive(this);
    commit();
    if (alive && !editor_->hasFocus() && putsBack()) leaveRefused();
}

void ValueField::leaveRefused()
{
    const QString typed = editor_->text();
    const QString refusal = refusal_;
    putBack();
    Q_EMIT refusalLeft(leftRefusalText(caption_->text(), typed, editor_->suffix(), refusal, inForce_));
}

void ValueField::putBack()
{
    committed_ = inForce_;
    editor_->setText(inForce_);
    editor_->setModified(false);
    editor_->setCursorPosition(0);
    clearError();
}

void ValueField::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A form's field keeps its refused text while hidden, for the send to refuse it again, and so
    // its mark and reason with it: a refused text never shows as if it were taken.
    if (event->spontaneous() || !inError() || keepsRefusedText) return;
    if (putsBack()) putBack();
    else clearError();
}

void ValueField::setError(const QString& text)
{
    // A refused text is not the value: the same text typed again is sent again, to be refused again,
    // rather than taken for one already in force.
    committed_ = inForce_;
    refusal_ = text;
    editor_->setProperty("error", true);
    repolish(editor_);
    message_->setText(text);
    setRole(message_, QStringLiteral("error"));
    message_->setVisible(!text.isEmpty());
}

void ValueField::clearError()
{
    refusal_.clear();
    editor_->setProperty("error", false);
    repolish(editor_);
    if (hint_.isEmpty()) {
        message_->hide();
        return;
    }
    message_->setText(hint_);
    setRole(message_, QStringLiteral("hint"));
    message_->show();
}

void ValueField::setHint(const QString& text)
{
    hint_ = text;
    if (!inError()) clearError();
}

void ValueField::setReadOnly(bool on) { editor_->setReadOnly(on); }

QString ValueField::check(const QString& t) const
{
    if (kind_ == Text || (takesEmpty && t.isEmpty())) return {};
    const std::string utf8 = t.toStdString();
    const ExprResult result = kind_ == Length    ? evalLength(utf8, LengthUnit::mm)
                              : kind_ == Decimal ? evalPlainNumber(utf8)
                              : kind_ == Count   ? evalCount(utf8)
                                                 : evalNumber(utf8);
    return QString::fromStdString(typedRefusal(utf8, result));
}

void ValueField::commit()
{
    const QString t = editor_->text().trimmed();
    if (editor_->isReadOnly() || retired_) return;
    if (t == committed_ && !inError()) {
        // The value in force typed again: the edit is over, with nothing to send.
        editor_->setModified(false);
        return;
    }
    if (const QString error = check(t); !error.isEmpty()) {
        setError(error);
        return;
    }
    clearError();
    committed_ = t;
    editor_->setModified(false);
    Q_EMIT committed(t);
}

}  // namespace qor::ui
