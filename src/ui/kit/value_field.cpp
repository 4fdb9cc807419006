#include "ui/kit/value_field.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "base/expression.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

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
      message_(new QLabel(this))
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
    connect(editor_, &QLineEdit::editingFinished, this, &ValueField::commit);
    connect(editor_, &QLineEdit::textEdited, this, [this] {
        if (inError()) clearError();
    });
}

// The editor, destroyed after this field's own part, loses focus on its way out and would report
// editing finished to a field that is no longer whole: nothing it says reaches the field from here on.
ValueField::~ValueField() { disconnect(editor_, nullptr, this, nullptr); }

void ValueField::setValue(const QString& text)
{
    if (editor_->hasFocus() && editor_->isModified()) return;
    committed_ = text;
    editor_->setText(text);
    editor_->setModified(false);
    editor_->setCursorPosition(0);
}

void ValueField::retire()
{
    retired_ = true;
    disconnect(editor_, nullptr, this, nullptr);
}

std::optional<double> plainNumberOf(const QString& text)
{
    const ExprResult result = evalPlainNumber(text.toStdString());
    if (!result.ok) return std::nullopt;
    return result.value;
}

QString ValueField::text() const { return editor_->text(); }

void ValueField::placeMessageIn(QBoxLayout* layout)
{
    this->layout()->removeWidget(message_);
    layout->addWidget(message_);
}

bool ValueField::inError() const { return editor_->property("error").toBool(); }

void ValueField::setError(const QString& text)
{
    editor_->setProperty("error", true);
    repolish(editor_);
    message_->setText(text);
    setRole(message_, QStringLiteral("error"));
    message_->setVisible(!text.isEmpty());
}

void ValueField::clearError()
{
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
    if (kind_ == Text) return {};
    const std::string utf8 = t.toStdString();
    if (kind_ == Decimal) return evalPlainNumber(utf8).ok ? QString() : trq("Нужно число");
    const ExprResult result = kind_ == Length ? evalLength(utf8, LengthUnit::mm) : evalNumber(utf8);
    return QString::fromStdString(typedRefusal(utf8, result));
}

void ValueField::commit()
{
    const QString t = editor_->text().trimmed();
    if ((t == committed_ && !inError()) || editor_->isReadOnly() || retired_) return;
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
