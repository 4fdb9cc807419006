#pragma once
// The QString side of the translation: `qor::tr` and `qor::fillArgs` for texts shown by Qt code, and
// the decimals a user reads in the language's separator.

#include <string>
#include <string_view>

#include <QString>
#include <QStringList>

namespace qor::ui {

/// A UTF-8 text from below the widgets (an id, a name, a path of the catalogue) as a QString.
inline QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

/// Replaces "%1" to "%9" by the argument of that number in one pass (arguments are not searched
/// again); a "%" without an argument of its number stays as it is.
QString fillArgs(const QString& text, const QStringList& args);

/// The translation of a Russian source text.
QString trq(std::string_view text);
/// The translation with "%1" filled by the text, in one pass.
QString trq1(std::string_view text, const QString& a1);
/// The translation with "%1" and "%2" filled by the texts, in one pass.
QString trq2(std::string_view text, const QString& a1, const QString& a2);
/// The translation with "%1", "%2" and "%3" filled by the texts, in one pass.
QString trq3(std::string_view text, const QString& a1, const QString& a2, const QString& a3);
/// The translation with "%1" filled by the number.
QString trQ(std::string_view text, int n);
/// The translation with "%1" filled by the number and "%2" by the text as given.
QString trQ(std::string_view text, int n, const QString& s);
/// The translation with "%1" and "%2" filled by the numbers.
QString trQ(std::string_view text, int a, int b);
/// The translation with "%1" filled by the 64-bit number.
QString trQ(std::string_view text, qint64 n);
/// A decimal number as a user reads and types it: `decimals` decimals rounded half away from zero,
/// the language's decimal separator ("2,5" in Russian), digits ungrouped so that a field reads back.
QString decimalQ(double value, int decimals);
/// Like `decimalQ` with at most `maxDecimals` decimals, trailing zero decimals dropped: "2,5", "3".
QString shortDecimalQ(double value, int maxDecimals);
/// A count as a user reads it, thousands grouped with a space: "2 000 000".
QString countQ(qint64 count);
/// The translated "one|few|many" form for the count, with "%n" replaced by the count.
QString trPlural(std::string_view forms, qint64 count);

}  // namespace qor::ui
