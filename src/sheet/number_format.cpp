// The fixed-decimal number texts of the sheets: points for the tables, commas for the shower sheet.
// std::to_chars rounds exactly as the C "%.*f" does and never reads the process locale.
#include <charconv>
#include <string>

#include "sheet/sheet_set.h"

namespace qor::sheet {

std::string fixedText(double value, int decimals)
{
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (error != std::errc()) return {};
    // The shower sheet's formatter keeps at most 47 characters; no printed value comes near.
    std::string text(buffer, end);
    if (text.size() > 47) text.resize(47);
    return text;
}

std::string formatNumber(double value, int decimals)
{
    std::string text = fixedText(value, decimals);
    for (char& c : text)
        if (c == '.') c = ',';
    if (text == "-0" || text == "-0,0" || text == "-0,00") text.erase(0, 1);
    return text;
}

}  // namespace qor::sheet
