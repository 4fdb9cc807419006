#include "ui/kit/text_helpers.h"

#include <QFontMetrics>
#include <QString>

namespace qor::ui {

QStringList wrapText(const QFontMetrics& metrics, const QString& text, int width, int maxLines)
{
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
        if (lines.size() == maxLines - 1) {
            line = words.mid(i).join(QLatin1Char(' '));
            break;
        }
        line = words[i];
    }
    lines.append(metrics.elidedText(line, Qt::ElideRight, width));
    return lines;
}

}  // namespace qor::ui
