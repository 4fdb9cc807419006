/*
 * Wraps the base translation and number functions for QString callers by converting to UTF-8
 * strings and back. The trq1 to trq3 and trQ functions translate first and fill the arguments in
 * afterwards, so the lookup sees the text with its placeholders.
 */
#include "ui/tr_qt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "base/translation.h"

namespace qor::ui {

QString fillArgs(const QString& text, const QStringList& args)
{
    std::vector<std::string> utf8;
    utf8.reserve(args.size());
    for (const QString& arg : args) utf8.push_back(arg.toStdString());
    return QString::fromStdString(qor::fillArgs(text.toStdString(), utf8));
}

QString trq(std::string_view text) { return QString::fromStdString(qor::tr(text)); }

QString trq1(std::string_view text, const QString& a1) { return fillArgs(trq(text), {a1}); }

QString trq2(std::string_view text, const QString& a1, const QString& a2) { return fillArgs(trq(text), {a1, a2}); }

QString trq3(std::string_view text, const QString& a1, const QString& a2, const QString& a3)
{
    return fillArgs(trq(text), {a1, a2, a3});
}

// At one decimal, -0.04 gives round(0.4) = 0 and loses its sign, while -0.06 gives 1 and keeps it.
QString decimalQ(double value, int decimals)
{
    // Negative counts become 0, as the cast to unsigned below would turn them into huge ones.
    const int shown = std::max(decimals, 0);
    // A small negative value that rounds to zero reads "0,0", not "-0,0".
    if (value < 0.0 && std::round(-value * std::pow(10.0, shown)) == 0.0) value = 0.0;
    return QString::fromStdString(formatDecimal(value, static_cast<unsigned int>(shown), ""));
}

QString countQ(qint64 count) { return QString::fromStdString(groupDigits(integerText(count))); }

QString shortDecimalQ(double value, int maxDecimals)
{
    QString text = decimalQ(value, maxDecimals);
    const qsizetype separator = text.indexOf(QLatin1Char(decimalSeparator()));
    // Without a separator the zeros belong to the whole number: 100 must not become 1.
    if (separator < 0) return text;
    qsizetype end = text.size();
    while (end > separator + 1 && text[end - 1] == QLatin1Char('0')) --end;
    // "2,50" is cut to "2,5"; for "2,00" the loop stops just after the separator, which then goes
    // as well, leaving "2".
    if (end == separator + 1) end = separator;
    text.truncate(end);
    return text;
}

QString trPlural(std::string_view forms, qint64 count) { return QString::fromStdString(qor::trPlural(forms, count)); }

QString trQ(std::string_view text, int n) { return fillArgs(trq(text), {QString::number(n)}); }

QString trQ(std::string_view text, int n, const QString& s)
{
    return fillArgs(trq(text), {QString::number(n), s});
}

QString trQ(std::string_view text, int a, int b)
{
    return fillArgs(trq(text), {QString::number(a), QString::number(b)});
}

QString trQ(std::string_view text, qint64 n) { return fillArgs(trq(text), {QString::number(n)}); }

}  // namespace qor::ui
