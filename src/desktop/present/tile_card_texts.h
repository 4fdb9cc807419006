#pragma once
// The short texts of tile cards, catalogue rows and the project tile tray: prices in whole roubles,
// sizes in centimetres, the nominal format, the decor test and the grouping of a collection's
// articles into colour series with a one-line summary.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::model {
struct Catalog;
struct Room;
struct Sku;
}  // namespace qor::model

namespace qor::desktop {

class TileIndex;

/// One colour series of a collection, as the catalogue panel shows it in one row.
struct TileSeries {
    std::string title;
    std::vector<std::string> skus;  ///< SKU ids, smallest face area first
    bool decor = false;             ///< a decor, border, panel or mosaic series

    friend bool operator==(const TileSeries&, const TileSeries&) = default;
};

/// The catalogue name of the first tile of the face's own finish, its article id when the catalogue
/// lacks it, "—" when the face has no finish or no tile.
std::string faceTileName(const model::Room& room, const std::string& key, const model::Catalog& catalog);
/// Kopecks rounded half away from zero to whole roubles, formatted without the kopeck digits.
std::string roundedMoney(std::int64_t amount, std::string_view currency);
/// "…/м²" or "…/шт" of the article's price, with " · своя" for an own price; empty without a price.
std::string tilePriceText(const model::Sku& sku, bool ownPrice, std::string_view currency);
/// A length snapped to the 25 mm grid when within 4 mm of it, else rounded to whole millimetres.
double nominalSizeMm(double mm);
/// The number with at most one decimal and the language's decimal separator.
std::string decimalText(double x);
/// The nominal length in centimetres: 598 gives "60", 333 gives "33,3".
std::string sizeCmText(double mm);
/// Short side × long side in centimetres.
std::string tileSizeText(const model::Sku& sku);
/// Long side × short side of the nominal format in millimetres.
std::string nominalFormatText(const model::Sku& sku);
/// The series name as the collection's row shows it: "Milano Bianco" of "Milano" is "Bianco".
std::string seriesTitle(const std::string& name, const std::string& collection);
/// Whether the article is a decor, border, panel or mosaic piece.
bool isDecorTile(const model::Sku& sku);
/// The article name without its size expressions ("60x120 см"), spaces and trailing signs tidied.
std::string seriesName(std::string_view name);
/// The articles grouped by manufacturer, collection and series name; decor series last.
std::vector<TileSeries> tileSeries(const std::vector<std::string>& skuIds, const model::Catalog& catalog);
/// One series of index rows, as `tileSeries` groups them.
struct RowSeries {
    std::uint32_t head = 0;   ///< the index row the series was first met at: its title and decor mark
    std::uint32_t begin = 0;  ///< its rows among the listed rows of `rowSeries`, smallest face area first
    std::uint32_t end = 0;
};
/// The series of index rows in `tileSeries`' order without copying a text: `listed` receives the
/// rows of all series, one series after the other. A list of thousands of designs is grouped per
/// keystroke, so nothing here is allocated per series.
std::vector<RowSeries> rowSeries(const TileIndex& index, const std::vector<std::uint32_t>& rows,
                                 std::vector<std::uint32_t>& listed);
/// `tileSeries` of index rows, as `queryTileRows` finds them; `rowsOf`, when given, receives the
/// rows of each series in the order of its ids.
std::vector<TileSeries> tileSeries(const TileIndex& index, const std::vector<std::uint32_t>& rows,
                                   std::vector<std::vector<std::uint32_t>>* rowsOf = nullptr);
/// "Форматы 30×60 — 60×120 · 5 цветов" over the plain series; empty when they hold no article.
std::string collectionSummary(const std::vector<TileSeries>& series, const model::Catalog& catalog);

}  // namespace qor::desktop
