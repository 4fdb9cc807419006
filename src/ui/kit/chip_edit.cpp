#include "ui/kit/chip_edit.h"

#include <algorithm>
#include <utility>

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include "base/expression.h"
#include "cmd/api/size_limits.h"
#include "ui/kit/refusal_bubble.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/kit/value_field.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

constexpr int kTextInset = 7;

QFont captionFont() { return Theme::instance().font(12, 400); }

}  // namespace

ChipEdit::ChipEdit(const ContextField& field, QWidget* parent) : QLineEdit(field.value, parent), field_(field)
{
    const Theme& theme = Theme::instance();
    const int row = theme.metrics().rowHeight;
    setObjectName(QStringLiteral("ContextChip"));
    setFont(theme.numberFont(13, 500));
    setToolTip(field.tooltip.isEmpty() ? field.label : field.tooltip);
    setFixedHeight(row - 2);
    setFrame(false);
    setStyleSheet(QStringLiteral("QLineEdit#ContextChip { background: transparent; border: none; padding: 0; }"));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QFontMetrics caption(captionFont());
    labelWidth_ = field.label.isEmpty() ? 0 : caption.horizontalAdvance(field.label) + 5;
    suffixWidth_ = field.suffix.isEmpty() ? 0 : caption.horizontalAdvance(field.suffix) + 4;
    setTextMargins(labelWidth_ + kTextInset, 0, kTextInset, 0);
    if (field.kind == TextKind) {
        setFont(theme.font(13, 400));
        const int text = QFontMetrics(font()).horizontalAdvance(field.value) + 12;
        restingWidth_ = labelWidth_ + 14 + std::clamp(text, 3 * row, 7 * row);
    } else {
        const QString zeros(std::max<qsizetype>(field.value.size(), 3), QLatin1Char('0'));
        restingWidth_ = labelWidth_ + 18 + QFontMetrics(font()).horizontalAdvance(zeros);
    }
    setFixedWidth(restingWidth_);
    // A refusal is about the text it refused: typing anew takes it away. The chip widens with the
    // typed text, so that none of it scrolls out of sight.
    connect(this, &QLineEdit::textEdited, this, [this] {
        clearRefusal();
        fitWidth();
    });
    // A text typed and not yet committed is taken, as Enter takes it, before the project is read.
    joinTypedText(this, [this] {
        if (isModified()) commit();
    });
}

ChipEdit::~ChipEdit() { delete bubble_.data(); }

RefusalBubble* ChipEdit::refusalBubble() const { return bubble_.data(); }

void ChipEdit::refresh(const ContextField& field)
{
    field_.onNumber = field.onNumber;
    field_.onText = field.onText;
    // Text the user typed and has not committed stays; a chip merely holding the focus shows the
    // value in force, or an undo would be put back by leaving it.
    if (hasFocus() && isModified()) return;
    field_.value = field.value;
    if (text() != field.value) setText(field.value);
}

bool ChipEdit::commit()
{
    const QString typed = text().trimmed();
    if (typed == field_.value) {
        clearRefusal();
        return true;
    }
    ExprResult result;
    result.ok = true;
    const std::string utf8 = typed.toStdString();
    if (field_.kind != TextKind) {
        result = field_.kind == DecimalKind  ? evalPlainNumber(utf8)
                 : field_.kind == NumberKind ? evalNumber(utf8)
                                             : evalLength(utf8, LengthUnit::mm);
    }
    if (!result.ok) {
        showRefusal(QString::fromStdString(typedRefusal(utf8, result)));
        return false;
    }
    // A length is sent as the chip will show it, to a tenth of a millimetre; one that would show as
    // 0 while it is not 0 is refused with that rounding named where 0 is kept, else sent as the 0 it
    // shows, which is refused by the least that binds there, quoted as typed.
    if (field_.kind == LengthKind) {
        const std::string zero = cmd::api::roundedToZeroRefusal(result.value, cmd::api::quotedLength(utf8));
        if (!zero.empty() && field_.takesZero) {
            showRefusal(QString::fromStdString(zero));
            return false;
        }
        result.value = cmd::api::keptLength(result.value);
    }
    // The value is taken before the callback runs, so that the bar's refresh from the change it
    // makes shows the value as the project writes it; a refusal puts the one in force back.
    const QString inForce = std::exchange(field_.value, typed);
    setModified(false);
    QString refusal;
    {
        const TypedValueScope sent(typed, true);
        if (field_.kind == TextKind) {
            if (field_.onText) field_.onText(typed);
        } else if (field_.onNumber) {
            field_.onNumber(result.value);
        }
        refusal = sent.refusal();
    }
    if (refusal.isEmpty()) {
        clearRefusal();
        return true;
    }
    field_.value = inForce;
    setModified(true);
    showRefusal(refusal);
    return false;
}

void ChipEdit::showRefusal(const QString& reason)
{
    refusal_ = reason;
    setProperty("error", true);
    setToolTip(reason);
    update();
    if (!bubble_) {
        // Across the bar, which keeps clear of the floating panels; a chip on its own has the tooltip.
        QWidget* bar = parentWidget();
        if (!bar) return;
        bubble_ = new RefusalBubble(this, bar);
    }
    bubble_->showText(reason);
}

void ChipEdit::clearRefusal()
{
    if (refusal_.isEmpty() && !property("error").toBool()) return;
    refusal_.clear();
    setProperty("error", false);
    setToolTip(field_.tooltip.isEmpty() ? field_.label : field_.tooltip);
    update();
    if (bubble_) bubble_->showText({});
}

bool ChipEdit::event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QLineEdit::event(event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        setText(field_.value);
        setModified(false);
        clearRefusal();
        if (done_) done_(false);
        return true;
    }
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (commit() && done_) done_(tab);
        return true;
    }
    return QLineEdit::event(event);
}

void ChipEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    setTextMargins(labelWidth_ + kTextInset, 0, suffixWidth_ + kTextInset, 0);
    fitWidth();
    selectAll();
}

void ChipEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Left for another place of the window, the chip shows the value in force again: a text it
    // refused or was never given stays with the chip no longer. A menu or another window taking the
    // focus for a while leaves the edit as it is.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        setText(field_.value);
        setModified(false);
        clearRefusal();
    }
    setTextMargins(labelWidth_ + kTextInset, 0, kTextInset, 0);
    fitWidth();
}

void ChipEdit::fitWidth()
{
    const int suffix = hasFocus() ? suffixWidth_ : 0;
    const int typed = hasFocus() ? labelWidth_ + 18 + QFontMetrics(font()).horizontalAdvance(text()) + suffix : 0;
    const int wanted = std::max(restingWidth_ + suffix, typed);
    if (wanted == width() && minimumWidth() == maximumWidth()) return;
    setFixedWidth(wanted);
    // The bar has no layout above it: it takes the chip's new width itself.
    if (parentWidget()) parentWidget()->adjustSize();
}

void ChipEdit::paintEvent(QPaintEvent* event)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& c = theme.palette();
    const double radius = theme.metrics().radiusM;
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool error = property("error").toBool();
        p.setBrush(hasFocus() ? c.raised : c.container);
        if (error || hasFocus())
            p.setPen(QPen(error ? c.danger : c.brand, 1.5));
        else
            p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    }
    QLineEdit::paintEvent(event);
    QPainter p(this);
    p.setFont(captionFont());
    p.setPen(c.muted);
    if (labelWidth_ > 0) p.drawText(rect().adjusted(kTextInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, field_.label);
    if (hasFocus() && suffixWidth_ > 0)
        p.drawText(rect().adjusted(0, 0, -kTextInset, 0), Qt::AlignRight | Qt::AlignVCenter, field_.suffix);
}

}  // namespace qor::ui
