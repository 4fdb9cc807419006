/*
 * Builds the small pieces that forms are made of and ties their look to dynamic properties. The
 * card turns mouse and key events into one click signal; the label keeps its uncut text apart from
 * what it draws and cuts it anew when the text, width, font or cutting mode changes. The free
 * functions create labels and lines, change roles and empty layouts, and a role changed on an
 * already styled widget shows only after a repolish.
 */
#include "ui/kit/form_widgets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QStyle>

#include "ui/kit/text_helpers.h"

namespace qor::ui {

ClickCard::ClickCard(bool flat, QWidget* parent) : QFrame(parent)
{
    setProperty("card", flat ? QStringLiteral("flat") : QStringLiteral("true"));
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ClickCard::mousePressEvent(QMouseEvent* event)
{
    // A press of another button clears the flag, so a right press during a left one cancels the
    // click.
    pressed_ = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void ClickCard::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}

void ClickCard::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        Q_EMIT clicked();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(40);
}

void ElidedLabel::setFullText(const QString& text) { setFullText(text, text); }

void ElidedLabel::setFullText(const QString& text, const QString& shown)
{
    fullText_ = text;
    shown_ = shown;
    setToolTip(text);
    updateElided();
}

QSize ElidedLabel::sizeHint() const
{
    // Measured from the uncut text, since a hint taken from the cut one would never ask for the
    // lost width back. With 120 px of text and side margins of 4 px it gives 4 + 120 + 4 + 2 =
    // 130.
    const QMargins m = contentsMargins();
    return {m.left() + fontMetrics().horizontalAdvance(shown_) + m.right() + 2, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const { return {minimumWidth(), QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateElided();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A role the style sheet gives another font to (a warning after a plain message) is set after
    // the text: the cut is made again in the font the label now draws with.
    if (event->type() == QEvent::FontChange) updateElided();
}

void ElidedLabel::setCutAtWords(bool on)
{
    cutAtWords_ = on;
    updateElided();
}

void ElidedLabel::updateElided()
{
    const int width = std::max(0, contentsRect().width());
    setText(cutAtWords_ ? elideAtWord(fontMetrics(), shown_, width)
                        : fontMetrics().elidedText(shown_, Qt::ElideRight, width));
}

void setRole(QWidget* widget, const QString& role)
{
    // An unset property reads as an empty string, so an empty role on a fresh widget also returns
    // here.
    if (widget->property("role").toString() == role) return;
    widget->setProperty("role", role);
    repolish(widget);
}

QLabel* roleLabel(const QString& text, const QString& role, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    setRole(label, role);
    label->setWordWrap(true);
    return label;
}

void repolish(QWidget* widget)
{
    // Property selectors take effect when a widget is polished, so the style must let go of it and
    // take it on again.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QLabel* mutedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    return label;
}

QLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("caption"));
    return label;
}

QFrame* hline(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setProperty("hline", true);
    line->setFixedHeight(1);
    return line;
}

QFrame* vline(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setProperty("vline", true);
    line->setFixedWidth(1);
    return line;
}

void clearLayout(QLayout* layout)
{
    // The caller owns an item it takes out, hence the delete below; null ends the loop. Deferring
    // the widget's deletion lets a widget trigger the clearing from its own signal.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void addNameItem(QComboBox* combo, const QString& name, const QVariant& data)
{
    // Two long names can look alike once cut, so tell items apart by their data, not their text.
    combo->addItem(combo->fontMetrics().elidedText(name, Qt::ElideRight, 240), data);
    combo->setItemData(combo->count() - 1, name, Qt::ToolTipRole);
}

}  // namespace qor::ui
