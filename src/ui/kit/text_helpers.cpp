/*
 * Measures text with font metrics and shortens what does not fit, by whole words where it can. The
 * functions keep no state, and wrapText and elideAtWord work alone. elideInsideQuotes only splits
 * its text around a quote and hands the name to elideNameIn, which does the measuring and cutting.
 */
#include "ui/kit/text_helpers.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

namespace qor::ui {

QStringList wrapText(const QFontMetrics& metrics, const QString& text, int width, int maxLines)
{
    // Empty or all-space text gives no words, so the loop is skipped and the result is one empty
    // line, not an empty list.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString candidate = line.isEmpty() ? words[i] : line + QLatin1Char(' ') + words[i];
        // A single word wider than the width is kept whole for now and elided when its line ends.
        if (line.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
            line = candidate;
            continue;
        }
        lines.append(metrics.elidedText(line, Qt::ElideRight, width));
        // Tested after an append, so the size is at least 1 here; a maxLines below 2 would never
        // match and the line count would be unbounded.
        if (lines.size() == maxLines - 1) {
            line = words.mid(i).join(QLatin1Char(' '));
            break;
        }
        line = words[i];
    }
    lines.append(metrics.elidedText(line, Qt::ElideRight, width));
    return lines;
}

QString elideAtWord(const QFontMetrics& metrics, const QString& text, int width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QChar ellipsis(0x2026);
    const QString cut = metrics.elidedText(text, Qt::ElideRight, width);
    if (!cut.endsWith(ellipsis)) return cut;
    QString kept = cut.chopped(1);
    // Cut inside a word: back to the space before it.
    if (kept.size() < text.size() && !text[kept.size()].isSpace()) {
        const qsizetype space = kept.lastIndexOf(QLatin1Char(' '));
        if (space <= 0) return cut;
        kept.truncate(space);
    }
    const QString dropped = QStringLiteral(",;:.—–-");
    while (!kept.isEmpty() && (kept.back().isSpace() || dropped.contains(kept.back()))) kept.chop(1);
    return kept.isEmpty() ? cut : kept + ellipsis;
}

QString elideNameIn(const QFontMetricsF& metrics, const QString& name,
                    const std::function<QString(const QString&)>& compose, double width)
{
    const QString whole = compose(name);
    if (metrics.horizontalAdvance(whole) <= width) return whole;
    const QChar ellipsis(0x2026);
    // Composing an empty name measures the fixed part: with a width of 200 and 150 taken by it,
    // the name gets 50.
    const double room = width - metrics.horizontalAdvance(compose(QString()));
    if (room > 2 * metrics.horizontalAdvance(ellipsis)) {
        const QString cut = metrics.elidedText(name, Qt::ElideRight, room);
        if (!cut.isEmpty() && cut != QString(ellipsis)) return compose(cut);
    }
    return metrics.elidedText(whole, Qt::ElideRight, width);
}

QString elideInsideQuotes(const QFontMetricsF& metrics, const QString& text, double width)
{
    // For "Delete «Hall»?" open is 7 and close is 12, so the head ends with « and the tail starts
    // with ».
    const qsizetype open = text.lastIndexOf(QChar(0x00AB));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QChar(0x00BB), open + 1);
    if (close < 0) return metrics.elidedText(text, Qt::ElideRight, width);
    const QString head = text.left(open + 1);
    const QString tail = text.mid(close);
    return elideNameIn(metrics, text.mid(open + 1, close - open - 1),
                       [&head, &tail](const QString& name) { return head + name + tail; }, width);
}

}  // namespace qor::ui
