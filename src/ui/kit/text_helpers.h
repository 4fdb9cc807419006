#pragma once
// Breaking a text into a bounded number of lines that fit a width, for cards and chips that paint
// their titles themselves, and cutting a name inside a text so that the rest of it stays readable.

#include <functional>

#include <QStringList>

class QFontMetrics;
class QFontMetricsF;
class QString;

namespace qor::ui {

/// At most `maxLines` (at least 2) lines no wider than `width`; the last line carries whatever did
/// not fit, cut with an ellipsis. Runs of spaces count as one.
QStringList wrapText(const QFontMetrics& metrics, const QString& text, int width, int maxLines);

/// The text no wider than `width`, cut after the last whole word that leaves room for "…" (with the
/// spaces and the punctuation before the cut dropped); a first word wider than the width alone is
/// cut inside it.
QString elideAtWord(const QFontMetrics& metrics, const QString& text, int width);

/// The text that `compose` makes of a name, no wider than `width`: the name is cut with an ellipsis
/// so that the rest of the text stays whole; when the rest alone leaves no room for the name, the
/// whole text is cut at its end.
QString elideNameIn(const QFontMetricsF& metrics, const QString& name,
                    const std::function<QString(const QString&)>& compose, double width);
/// The text no wider than `width`, cut inside its last «…» quote so that the closing quote and what
/// follows stay; a text without such a quote is cut at its end.
QString elideInsideQuotes(const QFontMetricsF& metrics, const QString& text, double width);

}  // namespace qor::ui
