/*
 * Turns amounts, numbers, dates and colours into the forms the offer pages print, and breaks text
 * into lines by an estimated width. Dates travel as day.month.year strings: parseDate checks them,
 * and addDays moves them through a count of days and back. Input that can't be read gives a
 * fallback instead of an error: an empty string, the original text or the caller's colour. The
 * functions share only constants, so they can be called in any order.
 */
#include "offer/offer_format.h"

#include <charconv>
#include <cstdio>

#include "base/number_format.h"
#include "base/translation.h"

namespace qor::offer {
namespace {

// isSpace below knows only ASCII whitespace, so wrapLines never splits an amount at this
// character.
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kMinus = "\u2212";

// The value in fixed notation as printf prints it in the C locale: the exact binary value rounded to
// the decimals, whatever the process locale. The buffer holds the 309 integer digits of the largest
// double, its sign and the decimals.
std::string fixedText(double value, int decimals)
{
    // decimals must not be negative here; numberText clamps it first. to_chars writes no
    // terminator, hence the cut at the returned end.
    std::string buf(static_cast<std::size_t>(320 + decimals), '\0');
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals).ptr;
    buf.resize(static_cast<std::size_t>(end - buf.data()));
    return buf;
}

// Days since 01.01.1970 of a date in the proleptic Gregorian calendar, and back.
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. 01.01.1970 becomes day 306 of year 1969 and comes out as 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted to round down to their
    // 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // With March as month 0, the formula gives the days before each month: 0, 31, 61, 92 and so
    // on.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives a year of the era from
    // 0 to 399, even on the era's last day.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string formatMoney(std::int64_t amount, std::string_view currency)
{
    // Negating as unsigned also holds for the smallest 64-bit value, which has no positive
    // counterpart.
    const auto magnitude = amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string out(amount < 0 ? kMinus : "");
    out += groupDigits(unsignedText(magnitude / 100), kNoBreakSpace);
    out += decimalSeparator();
    // Two digits are written even for small amounts: -5 gives the minus, 0, the separator and 05.
    out += static_cast<char>('0' + magnitude % 100 / 10);
    out += static_cast<char>('0' + magnitude % 10);
    out += kNoBreakSpace;
    out += currency;
    return out;
}

std::string numberText(double value, int decimals)
{
    std::string text = fixedText(value, decimals < 0 ? 0 : decimals);
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
        // Trailing zeros go only when there is a decimal point, so 12.50 becomes 12,5 and 3.00
        // becomes 3, but a plain 100 keeps its zeros.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        if (dot < text.size()) text[dot] = ',';
    }
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // Only the digits between sign and comma are grouped; without a comma they run to the end.
    const std::size_t end = std::min(text.find(','), text.size());
    std::string out = text.substr(0, start);
    out += groupDigits(std::string_view(text).substr(start, end - start), kNoBreakSpace);
    out += text.substr(end);
    return out;
}

DateParts parseDate(std::string_view text)
{
    // sscanf needs a terminated string, which a string_view doesn't promise.
    const std::string copy(text);
    DateParts p;
    const bool read = std::sscanf(copy.c_str(), "%d.%d.%d", &p.day, &p.month, &p.year) == 3;
    p.ok = read && p.day >= 1 && p.day <= 31 && p.month >= 1 && p.month <= 12 && p.year >= 1901;
    return p;
}

std::string addDays(std::string_view date, int days)
{
    const DateParts p = parseDate(date);
    if (!p.ok) return {};
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    // parseDate accepts day 31 in every month, and the excess carries over: 31.02.2025 plus 0 days
    // gives 03.03.2025.
    civilFromDays(daysFromCivil(p.year, p.month, 1) + (p.day - 1) + days, year, month, day);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04lld", day, month, static_cast<long long>(year));
    return buf;
}

std::string longDate(std::string_view date)
{
    static const char* const kMonths[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                          "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    const DateParts p = parseDate(date);
    if (!p.ok) return std::string(date);
    // The month index is in range because parseDate has checked for 1 to 12.
    return trArgs("%1 %2 %3 г.", p.day, tr(kMonths[p.month - 1]), p.year);
}

std::uint32_t parseColor(std::string_view text, std::uint32_t fallback)
{
    if (text.size() != 7 || text[0] != '#' || hexDigit(text[1]) < 0) return fallback;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < text.size() && hexDigit(text[i]) >= 0; ++i)
        value = value * 16 + static_cast<std::uint32_t>(hexDigit(text[i]));
    return value;
}

double textWidth(std::string_view text, double size, bool bold)
{
    // Counts UTF-8 code points by skipping continuation bytes, so a Cyrillic letter counts once.
    std::size_t points = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++points;
    // 0.3528 is a point in millimetres, and the last factor is an average character width: 10
    // regular characters at 10 points give about 18.3 mm.
    return static_cast<double>(points) * size * 0.3528 * (bold ? 0.56 : 0.52);
}

std::vector<std::string> wrapLines(std::string_view text, double size, double maxWidth, int maxLines, bool bold)
{
    std::vector<std::string> lines;
    std::string current;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (start == i) break;
        const std::string_view word = text.substr(start, i - start);
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        // A word wider than maxWidth still gets its own line, as an empty line accepts whatever
        // comes first.
        if (current.empty() || textWidth(candidate, size, bold) <= maxWidth) {
            current = std::move(candidate);
            continue;
        }
        lines.push_back(std::move(current));
        current = std::string(word);
        // The cap applies from maxLines 2 upwards; smaller values leave the number of lines
        // unlimited.
        if (maxLines >= 2 && static_cast<int>(lines.size()) == maxLines - 1) {
            // The last allowed line takes the rest of its text line; the painter cuts it.
            const std::size_t lineEnd = text.find('\n', i);
            current += text.substr(i, lineEnd == std::string_view::npos ? lineEnd : lineEnd - i);
            break;
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

}  // namespace qor::offer
