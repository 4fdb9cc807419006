#pragma once
// The RAL Classic colours with the system's own hex value and Russian name of each, and the
// normalisation of colour texts given by users and tool calls ("RAL 9010", "9010", "#f7f9ef").

#include <string>
#include <string_view>
#include <vector>

namespace qor::model {

/// One RAL Classic colour: four-digit code, "#RRGGBB" in upper case, Russian name (shown via tr).
struct RalEntry {
    std::string_view code;
    std::string_view hex;
    std::string_view name;
};

/// The 215 RAL Classic colours in ascending order of code.
const std::vector<RalEntry>& ralTable();
/// The entry whose hex equals the text in upper case ("#f7f9ef" finds 9010), or null.
const RalEntry* findRal(std::string_view colorText);
/// The canonical "#RRGGBB" of a hex colour or a RAL number, or the empty text when it names none.
std::string colorHexOf(std::string_view text);
/// Metalness of a RAL colour given by its hex: 0.7 metallic, 0.45 pearl, 0 for any other text.
double ralMetalness(std::string_view colorText);

}  // namespace qor::model
