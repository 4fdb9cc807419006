#pragma once
// The tile articles of a catalogue with what the catalogue panel's tile query tests and sorts them
// by: the folded search text, the size texts, the filter keys as numbers, the price per m², the
// area and the places in the sorts by name and by collection. The catalogue changes rarely and a
// keystroke not at all, so the rows are made once and a refresh remakes only the articles that
// changed; a query then filters without folding any text.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/translation.h"
#include "desktop/present/tile_search.h"

namespace qor::model {
struct Catalog;
struct Sku;
}  // namespace qor::model

namespace qor::desktop {

class ArticleText;

/// The tile articles of one catalogue state, in id order. Once built it is only read, so one index
/// may be shared between threads as `std::shared_ptr<const TileIndex>`.
class TileIndex {
public:
    /// A number of a text among `texts`; `kNoText` for a text no article has.
    using TextId = std::uint32_t;
    static constexpr TextId kNoText = ~TextId(0);
    /// The folded parts of a search text that many articles share: name, collection, factory,
    /// country and the titles of material, finish and colour.
    static constexpr std::size_t kSharedParts = 7;
    using SharedParts = std::array<std::uint32_t, kSharedParts>;

    /// One tile article: what it was made from (compared by `refresh`) and what the query reads.
    struct Row {
        std::string id;
        std::string name;
        std::string article;
        std::array<double, 2> size{};
        double pieceM2 = 0.0;
        std::int64_t perM2 = 0;
        std::int64_t perPiece = 0;
        TextId manufacturer = kNoText;
        TextId collection = kNoText;
        TextId material = kNoText;
        TextId finish = kNoText;
        TextId color = kNoText;
        TextId country = kNoText;
        TextId shape = kNoText;
        TextId role = kNoText;
        TextId category = kNoText;
        TextId format = kNoText;  ///< the nominal format text, as the format filter compares it
        TextId colour = kNoText;  ///< the colour word, as the colour filter compares it
        TextId series = kNoText;  ///< factory key, collection and series name, as `tileSeries` groups
        std::string seriesTitle;  ///< the series name as its row shows it
        bool decor = false;       ///< `isDecorTile`
        std::string folded;                ///< name, collection, factory, article, id, country and titles, folded
        SharedParts parts{};               ///< the shared parts of `folded` as numbers among `partTexts`
        std::string ownFolded;             ///< the other parts of `folded`, article and id, with a blank between
        std::array<TextId, 2> sizeIds{kNoText, kNoText};  ///< the two size texts as text numbers
        std::string sizeText;              ///< short side × long side in centimetres
        std::int64_t price = 0;            ///< per m² in kopecks, `pricePerM2`
        long long area = 0;                ///< area of one tile rounded to whole mm²
        std::uint32_t nameRank = 0;        ///< place of the name in byte order; equal names share it
        std::uint32_t collectionRank = 0;  ///< place of the collection in byte order, without one last
    };

    /// Brings the rows up to the catalogue's tile articles: an article whose inputs are unchanged
    /// keeps its row, the others are made again. Returns the number of rows made.
    std::size_t refresh(const model::Catalog& catalog);
    /// The same for a change that names its articles: `changedIds` are all the articles that came,
    /// went or differ since the last refresh, so only those are compared and made again. Articles
    /// that came or went, or another language, fall back to the whole refresh.
    std::size_t refresh(const model::Catalog& catalog, const std::vector<std::string>& changedIds);
    const std::vector<Row>& rows() const { return rows_; }
    /// Moves with every refresh that changed a row, so that what was made from the rows can tell.
    std::uint64_t stamp() const { return stamp_; }
    /// Moves with every refresh that changed what `tileFacets` counts: articles that came or went,
    /// or an article's collection, factory, format, material, finish or colour. A price alone leaves it.
    std::uint64_t facetStamp() const { return facetStamp_; }
    /// The rows the last refresh made again in place, when it kept every article and the sort
    /// orders: it moved `stamp` from `from` to its present value. `from` is `kNoPatch` otherwise.
    struct Patch {
        std::uint64_t from = kNoPatch;
        std::vector<std::uint32_t> rows;
    };
    static constexpr std::uint64_t kNoPatch = ~std::uint64_t(0);
    const Patch& lastPatch() const { return patch_; }
    /// The rows in the order of the sort by collection (sort 4).
    const std::vector<std::uint32_t>& byCollection() const { return byCollection_; }
    /// The row of the article id, or null.
    const Row* find(std::string_view id) const;
    /// The number of a text some article has as a key, or `kNoText`.
    TextId textId(std::string_view text) const;
    const std::string& text(TextId id) const { return texts_[id]; }
    /// The number of texts; every text number is below it.
    std::size_t textCount() const { return texts_.size(); }
    /// The rows' folded texts one after the other, each closed by a zero byte: a search word is
    /// looked for once over the whole text instead of once per row.
    const std::string& foldedTexts() const { return folded_; }
    /// Where each row's folded text begins in `foldedTexts`, rising.
    const std::vector<std::size_t>& foldedStarts() const { return foldedStarts_; }
    /// The distinct shared parts of the rows' folded texts, each followed by a blank: a search word
    /// holds no blank, so it is found in a row's text when it is found in one of the row's parts,
    /// and the many rows sharing a part have it looked through once. Parts no row has any more may stay.
    const std::string& partTexts() const { return partText_; }
    /// Where each part begins in `partTexts`, rising.
    const std::vector<std::size_t>& partStarts() const { return partStarts_; }
    /// The shared parts of each row, by row: `Row::parts` laid close together.
    const std::vector<SharedParts>& rowParts() const { return rowParts_; }
    /// What the list of designs reads of a row, laid close together: the rows a search finds lie
    /// far apart, and a reload reads these for thousands of them.
    struct Listing {
        TextId series = kNoText;      ///< `Row::series`
        TextId title = kNoText;       ///< `Row::seriesTitle` as a text number
        TextId sizeText = kNoText;    ///< `Row::sizeText` as a text number
        bool decor = false;           ///< `Row::decor`
        double faceArea = 0.0;        ///< `size[0] * size[1]`
    };
    /// The listings by row.
    const std::vector<Listing>& listings() const { return listings_; }
    /// What the query tests and sorts a row by, laid close together: it reads these for every row.
    struct Keys {
        TextId collection = kNoText;    ///< `Row::collection`
        TextId manufacturer = kNoText;  ///< `Row::manufacturer`
        TextId format = kNoText;        ///< `Row::format`
        TextId material = kNoText;      ///< `Row::material`
        TextId finish = kNoText;        ///< `Row::finish`
        TextId colour = kNoText;        ///< `Row::colour`
        std::array<TextId, 2> sizeIds{kNoText, kNoText};  ///< `Row::sizeIds`
        std::int64_t price = 0;         ///< `Row::price`
        long long area = 0;             ///< `Row::area`
        std::uint32_t nameRank = 0;        ///< `Row::nameRank`
        std::uint32_t collectionRank = 0;  ///< `Row::collectionRank`
    };
    /// The keys by row.
    const std::vector<Keys>& keys() const { return keys_; }
    /// The id of a row from one buffer of all ids.
    std::string_view idOf(std::uint32_t row) const
    {
        const std::size_t begin = row == 0 ? 0 : idEnds_[row - 1];
        return std::string_view(idText_).substr(begin, idEnds_[row] - begin);
    }
    /// The rows' `ownFolded` one after the other, each followed by a blank.
    const std::string& ownTexts() const { return ownText_; }
    /// Where each row's own text begins in `ownTexts`, rising.
    const std::vector<std::size_t>& ownStarts() const { return ownStarts_; }

private:
    TextId intern(const std::string& text);
    std::uint32_t internPart(std::string_view folded);
    Listing listingOf(const Row& row);
    static Keys keysOf(const Row& row);
    void layListings();
    bool sameInputs(const Row& row, const std::string& id, const model::Sku& sku) const;
    void rank(bool names);
    void joinFolded();
    /// The rows whose article's inputs changed; `sameIds` false when articles came or went.
    std::vector<std::size_t> changedRows(const model::Catalog& catalog, bool& sameIds) const;
    /// Makes the rows at `changed` again from their articles, which are all still there.
    std::size_t remake(const model::Catalog& catalog, const std::vector<std::size_t>& changed);
    Row makeRow(const std::string& id, const model::Sku& sku, ArticleText& text);

    std::vector<Row> rows_;
    std::vector<std::uint32_t> byCollection_;
    std::vector<std::string> texts_;
    std::unordered_map<std::string, TextId, TextHash, std::equal_to<>> textIds_;
    std::string folded_;                     ///< `foldedTexts`
    std::vector<std::size_t> foldedStarts_;  ///< where each row's folded text begins in `folded_`
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> partIds_;
    std::string partText_;                 ///< `partTexts`
    std::vector<std::size_t> partStarts_;  ///< `partStarts`
    std::vector<SharedParts> rowParts_;    ///< `rowParts`
    std::string ownText_;                  ///< `ownTexts`
    std::vector<std::size_t> ownStarts_;   ///< `ownStarts`
    std::vector<Listing> listings_;        ///< `listings`
    std::vector<Keys> keys_;               ///< `keys`
    std::string idText_;                   ///< the rows' ids one after the other
    std::vector<std::size_t> idEnds_;      ///< where each row's id ends in `idText_`
    std::string language_;  ///< the language the titles were folded in
    std::uint64_t stamp_ = 0;
    std::uint64_t facetStamp_ = 0;
    Patch patch_;
};

/// `queryTiles` over the index: the rows passing the query, in its sort order.
std::vector<std::uint32_t> queryTileRows(const TileIndex& index, const TileQuery& query,
                                         const std::function<bool(const std::string&)>& isOwnTile);
/// `queryTiles` over the index: the ids passing the query, in its sort order.
std::vector<std::string> queryTiles(const TileIndex& index, const TileQuery& query,
                                    const std::function<bool(const std::string&)>& isOwnTile);

}  // namespace qor::desktop
