#pragma once
// Breaking a text into a bounded number of lines that fit a width, for cards and chips that paint
// their titles themselves.

#include <QStringList>

class QFontMetrics;
class QString;

namespace qor::ui {

/// At most `maxLines` (at least 2) lines no wider than `width`; the last line carries whatever did
/// not fit, cut with an ellipsis. Runs of spaces count as one.
QStringList wrapText(const QFontMetrics& metrics, const QString& text, int width, int maxLines);

}  // namespace qor::ui
