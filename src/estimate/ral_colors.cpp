/*
 * Turns colour texts into canonical hex and matches hex values to RAL entries by linear search of
 * the table. colorHexOf accepts loose input, whereas findRal and ralMetalness expect a hex text
 * with its hash, so free text should go through colorHexOf first.
 */
#include "estimate/ral_colors.h"

#include <algorithm>

#include "estimate/material_library.h"

namespace qor::model {
namespace {

// The pearl colours of the collection; 9006 and 9007 are the two metallic ones.
constexpr std::string_view kPearlCodes[] = {"1035", "1036", "2013", "3032", "3033",
                                            "4011", "4012", "5025", "5026", "6035",
                                            "6036", "7048", "8029", "9022", "9023"};

// Changes ASCII letters only, whatever the locale; the bytes of Cyrillic text pass through as they
// are.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isRalNumber(std::string_view s)
{
    return s.size() == 4 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const RalEntry* findRalCode(std::string_view code)
{
    for (const RalEntry& e : ralTable())
        if (e.code == code) return &e;
    return nullptr;
}

}  // namespace

const RalEntry* findRal(std::string_view colorText)
{
    // Only the case is adjusted: "f7f9ef" without the hash, or with spaces around it, finds
    // nothing.
    std::string upper(colorText);
    std::transform(upper.begin(), upper.end(), upper.begin(), upperAscii);
    for (const RalEntry& e : ralTable())
        if (e.hex == upper) return &e;
    return nullptr;
}

std::string colorHexOf(std::string_view text)
{
    std::string s;
    // Spaces go wherever they stand, so "ral 90 10" becomes "RAL9010" and then "9010".
    for (const char c : text)
        if (!isSpace(c)) s += upperAscii(c);
    if (s.empty()) return {};
    if (s.starts_with("RAL")) s.erase(0, 3);
    // Four digits are always a RAL number, never a short hex colour.
    if (isRalNumber(s)) {
        // A number the table lacks gives empty text and is not tried as hex.
        const RalEntry* e = findRalCode(s);
        return e ? std::string(e->hex) : std::string();
    }
    if (!s.starts_with('#')) s.insert(0, 1, '#');
    return parseHexColor(s, kNoColor) == kNoColor ? std::string() : s;
}

double ralMetalness(std::string_view colorText)
{
    const RalEntry* e = findRal(colorText);
    if (!e) return 0.0;
    // Tested by code, so the colour must match a table entry exactly; a near shade gets 0.
    if (e->code == "9006" || e->code == "9007") return 0.7;
    if (std::find(std::begin(kPearlCodes), std::end(kPearlCodes), e->code) != std::end(kPearlCodes))
        return 0.45;
    return 0.0;
}

}  // namespace qor::model
