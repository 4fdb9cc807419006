/*
 * Turns stored tile attributes into the words shown to the user. Finish and material keys go
 * through lookup tables that hand back an unknown key unchanged. A colour takes a longer path: its
 * text is parsed into three channels, converted to hue, saturation and lightness, and matched
 * against ordered thresholds that pick one word. The functions share no state but the tables,
 * which are not changed after they are built.
 */
#include "desktop/present/tile_attributes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "base/translation.h"

namespace qor::desktop {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Built once on first use (thread-safe), translated at that moment.
const Table& finishTable()
{
    static const Table table = {
        {"matte", tr("Матовая")},     {"polished", tr("Полированная")}, {"lappato", tr("Лаппатированная")},
        {"structured", tr("Структурная")}, {"satin", tr("Сатинированная")}, {"glossy", tr("Глянцевая")},
    };
    return table;
}

const Table& materialTable()
{
    static const Table table = {
        {"porcelain", tr("Керамогранит")}, {"ceramic", tr("Керамика")}, {"stone", tr("Камень")},
        {"mosaic", tr("Мозаика")},         {"clinker", tr("Клинкер")},  {"glass", tr("Стекло")},
        {"cement", tr("Цементная")},       {"terracotta", tr("Терракота")},
    };
    return table;
}

// An unlisted key comes back as it is, so it still shows up on screen. An empty key gives an empty
// text, which the data sheet relies on to leave the row out.
std::string lookup(const Table& table, const std::string& key)
{
    const auto it = table.find(key);
    return it == table.end() ? key : it->second;
}

std::optional<int> hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The three channels of "#RRGGBB" in 0..1; nothing for any other text (signs and blanks included).
std::optional<std::array<double, 3>> readColour(const std::string& text)
{
    // The exact length is what keeps the digit reads below, up to index 6, inside the text.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::array<double, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto high = hexDigit(text[1 + 2 * i]);
        const auto low = hexDigit(text[2 + 2 * i]);
        if (!high || !low) return std::nullopt;
        rgb[i] = (*high * 16 + *low) / 255.0;
    }
    return rgb;
}

// The word for hue (degrees), saturation and lightness, tested from the extremes of lightness inward.
const char* colourWord(double h, double s, double l)
{
    if (l > 0.88) return "белый";
    if (l < 0.18) return "чёрный";
    if (s < 0.12) return l > 0.78 ? "белый" : "серый";
    // Red hues wrap round zero, hence the two-sided test. "#C8A882" has hue 33, saturation 0.39
    // and lightness 0.65, so it is too dull for red and light enough for "бежевый".
    if (h < 50 || h >= 345) {
        if (s < 0.45 || l < 0.45) return l > 0.62 ? "бежевый" : "коричневый";
        if (h < 36 || h >= 345) return "красный";
        return l > 0.55 ? "жёлтый" : "коричневый";
    }
    if (h < 70) return l > 0.6 && s < 0.5 ? "бежевый" : "жёлтый";
    if (h < 170) return "зелёный";
    if (h < 260) return "синий";
    return "красный";
}

}  // namespace

std::string colourName(const std::string& colour)
{
    const auto rgb = readColour(colour);
    if (!rgb) return {};
    const auto [r, g, b] = *rgb;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    const double l = (max + min) / 2;
    // The divisor is zero only for pure black and pure white, where d is zero too, so the test on
    // d also prevents 0/0.
    const double s = d < 1e-9 ? 0.0 : d / (1 - std::fabs(2 * l - 1));
    double h = 0.0;
    if (d > 1e-9) {
        if (r == max) {
            h = std::fmod((g - b) / d, 6.0);
        } else if (g == max) {
            h = (b - r) / d + 2;
        } else {
            h = (r - g) / d + 4;
        }
        h *= 60;
        // With red strongest and more blue than green the angle comes out negative. "#FF0020"
        // gives about -7.5, turned into 352.5, which the red range expects.
        if (h < 0) h += 360;
    }
    return tr(colourWord(h, s, l));
}

std::string finishTitle(const std::string& key) { return lookup(finishTable(), key); }

std::string shortFinishTitle(const std::string& key)
{
    if (key == "lappato") return tr("Лаппато");
    if (key == "satin") return tr("Сатин");
    return key.empty() ? std::string() : finishTitle(key);
}

std::string materialTitle(const std::string& key) { return lookup(materialTable(), key); }

}  // namespace qor::desktop
