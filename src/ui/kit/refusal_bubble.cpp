#include "ui/kit/refusal_bubble.h"

#include <algorithm>
#include <vector>

#include <QEvent>
#include <QFontMetrics>

#include "ui/kit/theme.h"

namespace qor::ui {

namespace {

constexpr int kGap = 4;
constexpr int kMaxWidth = 420;
constexpr int kFrame = 2 * 8 + 2 + 8;  ///< padding, border and the text layout's own margins

// The text with each «…» quote wider than `line` cut to it with "…": a long name the reason quotes
// stays on one line and leaves the reason in view.
QString quotesInALine(const QString& text, const QFontMetrics& metrics, int line)
{
    const int room = line - metrics.horizontalAdvance(QStringLiteral("«»"));
    QString shown;
    qsizetype from = 0;
    for (qsizetype open = text.indexOf(u'«'); open >= 0; open = text.indexOf(u'«', from)) {
        const qsizetype close = text.indexOf(u'»', open + 1);
        if (close < 0) break;
        shown += text.mid(from, open + 1 - from) +
                 metrics.elidedText(text.mid(open + 1, close - open - 1), Qt::ElideRight, room);
        from = close;
    }
    return shown + text.mid(from);
}

}  // namespace

QRect refusalBubbleRect(const QRect& editor, QSize size, const QRect& bounds)
{
    const int w = std::min(size.width(), bounds.width());
    int y = editor.top() - kGap - size.height();
    if (y < bounds.top()) y = editor.bottom() + 1 + kGap;
    const int x = std::clamp(editor.left(), bounds.left(), bounds.right() + 1 - w);
    return {x, y, w, size.height()};
}

QRect refusalBubbleClear(QRect at, const std::vector<QRect>& others, bool upward)
{
    // Each step moves past one of the others, never back: the loop ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& other : others) {
            if (!at.intersects(other)) continue;
            if (upward) at.moveBottom(other.top() - kGap - 1);
            else at.moveTop(other.bottom() + kGap + 1);
            moved = true;
        }
    }
    return at;
}

RefusalBubble::RefusalBubble(QWidget* editor, QWidget* area) : QLabel(editor->window()), editor_(editor), area_(area)
{
    setObjectName(QStringLiteral("RefusalBubble"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    editor->installEventFilter(this);
    // The editor moves with the strip that holds it without a move of its own: the bubble follows
    // the area too.
    if (area && area != editor) area->installEventFilter(this);
    connect(editor, &QObject::destroyed, this, &QObject::deleteLater);
    hide();
}

void RefusalBubble::showText(const QString& text)
{
    full_ = text;
    setText(text);
    if (text.isEmpty() || !editor_ || !editor_->isVisible()) {
        hide();
        return;
    }
    // The colours of the theme in force: the theme may have changed since the bubble was made.
    const Theme& theme = Theme::instance();
    const Theme::Palette& c = theme.palette();
    setFont(theme.font(12, 400));
    setStyleSheet(QStringLiteral("QLabel#RefusalBubble { background: %1; color: %2; border: 1px solid %2; "
                                 "border-radius: %3px; padding: 4px 8px; }")
                      .arg(c.raised.name(), c.danger.name())
                      .arg(theme.metrics().radiusM));
    place();
    show();
    raise();
}

void RefusalBubble::place()
{
    QWidget* host = parentWidget();
    if (!editor_ || !host) return;
    ensurePolished();  // the padding of the style sheet counts in the height from the first showing
    const QRect editor(editor_->mapTo(host, QPoint(0, 0)), editor_->size());
    // Across the area only, over the whole height of the window.
    QRect bounds = host->rect().adjusted(kGap, kGap, -kGap, -kGap);
    if (area_ && area_ != host) {
        const QRect area(area_->mapTo(host, QPoint(0, 0)), area_->size());
        bounds.setLeft(std::max(bounds.left(), area.left()));
        bounds.setRight(std::min(bounds.right(), area.right()));
    }
    // One line as long as the text up to a cap, never narrower than the editor; wrapped past the cap.
    const int cap = std::min(std::max(editor.width(), kMaxWidth), std::max(1, bounds.width()));
    setText(quotesInALine(full_, fontMetrics(), cap - kFrame));
    const int line = fontMetrics().horizontalAdvance(text()) + kFrame;
    const int w = std::min(std::max(line, editor.width()), cap);
    QRect at = refusalBubbleRect(editor, QSize(w, heightForWidth(w)), bounds);
    // Clear of the reasons shown at other editors of the window (the box beside, the one below):
    // stacked above them, or below them when there is no room above.
    std::vector<QRect> others;
    for (const RefusalBubble* other : host->findChildren<RefusalBubble*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->isVisible()) others.push_back(other->geometry());
    const QRect under(bounds.left(), editor.bottom(), bounds.width(), bounds.height());
    const QRect below = refusalBubbleRect(editor, at.size(), under);
    at = refusalBubbleClear(at, others, at.bottom() < editor.top());
    if (at.top() < bounds.top()) at = refusalBubbleClear(below, others, false);
    setGeometry(at);
}

bool RefusalBubble::eventFilter(QObject* watched, QEvent* event)
{
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched == editor_ && event->type() == QEvent::Hide) hide();
    if ((watched == editor_ || watched == area_) && moved && isVisible()) place();
    return QLabel::eventFilter(watched, event);
}

}  // namespace qor::ui
