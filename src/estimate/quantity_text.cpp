#include "estimate/quantity_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_format.h"
#include "base/translation.h"
#include "model/catalog.h"
#include "surface/sku_layout.h"

namespace qor::model {
namespace {

// Counts are worked out in 64 bits, so that catalogue pack sizes cannot overflow them; the sheets of
// a mosaic go into the 32-bit count of laid pieces saturated.
std::int32_t saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// ceil(n / d) for d ≥ 1.
std::int64_t ceilDiv(std::int64_t n, std::int64_t d) { return n > 0 ? (n + d - 1) / d : -(-n / d); }

// The tile line's article, or null for another kind of line or an article the catalogue lacks.
const Sku* tileArticle(const EstimateLine& line, const Catalog& catalog)
{
    return line.kind == "tile" ? findSku(catalog, line.key) : nullptr;
}

// The figures of a tile line that the explanation prints.
struct TileFigures {
    std::int64_t needed = 0;      // whole tiles and tiles for cuts (chips for a mosaic)
    std::int64_t chips = 1;       // chips per sheet; 1 for an ordinary tile
    std::int64_t units = 0;       // tiles, or sheets for a mosaic, before reserve
    std::int64_t perPack = 1;
    double packM2 = 0.0;
    std::int64_t withReserve = 0;
    std::int64_t packs = 0;
    std::int64_t bought = 0;
};

TileFigures tileFigures(const EstimateLine& line, const Sku& sku)
{
    TileFigures f;
    f.needed = std::int64_t{line.whole} + line.cutTiles;
    f.chips = std::max(chipsPerSheet(sku), 1);
    f.units = line.sheets >= 1 ? line.sheets : ceilDiv(f.needed, f.chips);
    f.perPack = sku.pack.pcs >= 1 ? sku.pack.pcs : 1;
    f.packM2 = sku.pack.m2 > 0.0 ? sku.pack.m2
                                 : pieceAreaMm2(sku) * static_cast<double>(f.perPack) / 1e6;
    f.withReserve = line.withReserve >= 1 ? line.withReserve : f.units;
    f.packs = ceilDiv(f.withReserve, f.perPack);
    f.bought = f.perPack * f.packs;
    return f;
}

// A figure of the explanation with its thousands grouped, as the estimate's columns show them.
std::string groupedFigure(std::int64_t n) { return formatDecimal(static_cast<double>(n), 0); }

// The purchase part of the explanation: whole packs, or single pieces for a tile sold by the piece.
std::string purchaseText(const TileFigures& f)
{
    const std::string bought = formatDecimal(static_cast<double>(f.packs) * f.packM2, 2);
    if (f.perPack < 2) return trArgs("к покупке %1 шт, %2 м²", groupedFigure(f.bought), bought);
    return trArgs("%1 уп. по %2 шт (%3 м²) = %4 шт, %5 м²", groupedFigure(f.packs), groupedFigure(f.perPack),
                  formatDecimal(f.packM2, 2), groupedFigure(f.bought), bought);
}

}  // namespace

std::string lineQuantityText(const EstimateLine& line, const Catalog& catalog)
{
    const Sku* sku = tileArticle(line, catalog);
    if (!sku) return {};
    const TileFigures f = tileFigures(line, *sku);

    std::string text = trArgs("уложено %1 м²", formatDecimal(line.laidM2, 2)) + ": ";
    text += line.cuts < 1 ? trArgs("%1 целых", groupedFigure(line.whole))
                          : trArgs("%1 целых + %2 на %3 подрезок = %4 шт", groupedFigure(line.whole),
                                   groupedFigure(line.cutTiles), groupedFigure(line.cuts), groupedFigure(f.needed));
    if (f.chips > 1) text += " → " + trArgs("%1 лист. по %2 чипов", groupedFigure(f.units), groupedFigure(f.chips));
    if (f.units < f.withReserve)
        text += " → " + trArgs("+%1 % запаса = %2 шт", formatFixed(line.reserve * 100.0, 0),
                               groupedFigure(f.withReserve));
    text += " → " + purchaseText(f);
    if (line.qtyManual) {
        const bool whole = std::fabs(line.qty - std::round(line.qty)) < 1e-9;
        text += "; " + trArgs("в смете вручную — %1", formatDecimal(line.qty, whole ? 0 : 2) + " " + line.unit);
    }
    return text;
}

LinePackInfo linePackInfo(const EstimateLine& line, const Catalog& catalog)
{
    LinePackInfo info;
    const Sku* sku = tileArticle(line, catalog);
    if (!sku) return info;

    const std::int64_t chips = std::max(chipsPerSheet(*sku), 1);
    const std::int64_t sheets =
        line.sheets > 0 ? line.sheets : ceilDiv(std::int64_t{line.whole} + line.cutTiles, chips);
    info.mosaic = chips >= 2 || sku->material == "mosaic";
    info.count = chips >= 2 ? saturate(sheets) : line.whole;
    info.cutTiles = chips >= 2 ? 0 : line.cutTiles;

    const std::int64_t perPack = sku->pack.pcs > 0 ? sku->pack.pcs : 1;
    const std::int64_t need = std::max<std::int64_t>(line.withReserve, sheets);
    const std::int64_t packs = ceilDiv(need, perPack);
    info.perPack = perPack;
    info.reservePieces = need - sheets;
    info.packs = packs;
    info.bought = perPack * packs;
    info.leftover = perPack * packs - need;
    return info;
}

std::string formatFixed(double value, int decimals)
{
    // The shared formatter rounds half away from zero and never consults the C locale; only its
    // thousands grouping is not wanted here.
    std::string text = formatDecimal(value, static_cast<unsigned int>(std::max(decimals, 0)));
    std::erase(text, ' ');
    return text;
}

int heldDecimals(double value)
{
    constexpr int kMost = kMostHeldDecimals;
    const double magnitude = std::fabs(value);
    // A value this large or not finite has no decimals a double could hold.
    if (!(magnitude < 1e15)) return 0;
    for (int decimals = 0; decimals < kMost; ++decimals) {
        // The tolerance absorbs the binary error of a decimal such as 2.45 (a few units in its 16th
        // significant digit), never a digit that was typed.
        const double scaled = magnitude * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) <= 1e-9 + scaled * 1e-14) return decimals;
    }
    return kMost;
}

std::string qtyWithUnit(double qty, std::string_view unit)
{
    const bool whole = std::fabs(qty - std::round(qty)) < 1e-9;
    std::string text = formatFixed(qty, whole ? 0 : 2);
    std::replace(text.begin(), text.end(), decimalSeparator(), ',');
    text += ' ';
    text += unit;
    return text;
}

}  // namespace qor::model
