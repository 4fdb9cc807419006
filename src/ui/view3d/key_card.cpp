// The key hint card of the 3D view: laid out from its rows only when the content changes, repainted
// only when its opacity moved by at least one step of 8-bit alpha.

#include "ui/view3d/key_card.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "ui/tr_qt.h"

namespace qor::viewport {

KeyCard::KeyCard(QWidget* parent) : QWidget(parent)
{
    // Mouse events go to the widget beneath, so the 3D view can still be dragged and clicked
    // through the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QFont KeyCard::cardFont() const
{
    // Shared by relayout, which measures the rows, and paintEvent, which draws them; a size set in
    // only one of the two would make the columns miss their measured widths.
    QFont f = font();
    f.setPixelSize(12);
    return f;
}

void KeyCard::showKeys(const QString& title, const KeyRow* table, int rows, double opacity)
{
    const double x = std::clamp(opacity, 0.0, 1.0);
    if (x <= 0.0 || table == nullptr || rows < 1) {
        opacity_ = 0.0;
        hide();
        return;
    }
    const bool same = title == title_ && table == table_ && rows == rows_;
    // The table is compared by address, not by its texts. Since opacity_ keeps the last accepted
    // value, small changes add up: from 0.500 a call with 0.503 is skipped (0.003 is under 1/255,
    // about 0.0039), while 0.505 repaints. A hidden card is let through so that it can be shown
    // again.
    if (same && std::abs(x - opacity_) < 1.0 / 255.0 && isVisible()) return;
    title_ = title;
    table_ = table;
    rows_ = rows;
    opacity_ = x;
    // Runs after the fields are stored, as relayout reads table_ and rows_ from them.
    if (!same) relayout();
    if (isHidden()) show();
    update();
}

void KeyCard::setColors(const QColor& background, const QColor& text, const QColor& secondary)
{
    background_ = background;
    text_ = text;
    secondary_ = secondary;
    if (isVisible()) update();
}

void KeyCard::relayout()
{
    const QFontMetrics metrics(cardFont());
    int keys = 0;
    int descriptions = 0;
    for (int i = 0; i < rows_; ++i) {
        keys = std::max(keys, metrics.horizontalAdvance(ui::trq(table_[i][0])));
        descriptions = std::max(descriptions, metrics.horizontalAdvance(ui::trq(table_[i][1])));
    }
    keyWidth_ = keys;
    // The 52 is a left margin of 14, a gap of 24 between the columns and a right margin of 14,
    // matching the x positions 14 and keyWidth_ + 38 in paintEvent. Three rows give a height of
    // 106, with the last baseline at 86.
    setGeometry(16, 16, keys + descriptions + 52, rows_ * 22 + 40);
}

void KeyCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background_);
    painter.drawRoundedRect(rect(), 10, 10);
    QFont bold = cardFont();
    bold.setWeight(QFont::Bold);
    painter.setFont(bold);
    painter.setPen(text_);
    painter.drawText(QPointF(14, 20), title_);
    painter.setFont(cardFont());
    for (int i = 0; i < rows_; ++i) {
        const double y = 42 + 22 * i;
        painter.setPen(text_);
        painter.drawText(QPointF(14, y), ui::trq(table_[i][0]));
        painter.setPen(secondary_);
        painter.drawText(QPointF(keyWidth_ + 38, y), ui::trq(table_[i][1]));
    }
}

}  // namespace qor::viewport
