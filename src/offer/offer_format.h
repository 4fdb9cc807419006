#pragma once
// Money, numbers and dates of the offer in the Russian manner, catalogue colours, and text width
// estimates and word wrapping that need no font.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::offer {

/// Roubles grouped by no-break spaces, the language's decimal separator, kopecks, a no-break space and
/// the sign; U+2212 before a negative amount.
std::string formatMoney(std::int64_t amount, std::string_view currency);
/// The value with at most the given decimals as printf rounds, trailing zeros dropped, a comma and
/// the integer part grouped by no-break spaces.
std::string numberText(double value, int decimals);

/// A day.month.year date as read by "%d.%d.%d" and checked against its ranges.
struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
    bool ok = false;
};
DateParts parseDate(std::string_view text);
/// The date moved by the days, "dd.MM.yyyy"; a day past the month's end rolls over; empty when the
/// date does not parse.
std::string addDays(std::string_view date, int days);
/// "5 марта 2025 г." for a date that parses, else the text unchanged.
std::string longDate(std::string_view date);

/// A "#RRGGBB" text as 0xRRGGBB, else the fallback.
std::uint32_t parseColor(std::string_view text, std::uint32_t fallback);

/// Estimated width in mm of a text at a size in points, from its count of code points.
double textWidth(std::string_view text, double size, bool bold);
/// Words wrapped into lines of at most the width; with a line limit of 2 or more the last line
/// takes the rest of its text line unbroken.
std::vector<std::string> wrapLines(std::string_view text, double size, double maxWidth, int maxLines, bool bold);

}  // namespace qor::offer
