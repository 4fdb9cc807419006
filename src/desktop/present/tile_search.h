#pragma once
// The catalogue panel's tile query: filters in a fixed order, the search text matched against the
// words of each article (sizes typed as 60x120 or 60х120 against its nominal format), and the sort.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::model {
struct Catalog;
struct Sku;
}  // namespace qor::model

namespace qor::desktop {

/// What the catalogue panel asks for; an empty or zero field switches its test off.
struct TileQuery {
    std::string text;
    std::string collection;
    std::string manufacturer;
    std::string format;  ///< nominal format in millimetres, "600×300"
    std::string material;
    std::string finish;
    std::string colour;          ///< colour word
    std::int64_t priceMin = 0;   ///< kopecks per m², a bound when 1 or more
    std::int64_t priceMax = 0;   ///< kopecks per m², a bound when 1 or more
    bool ownOnly = false;
    int sort = 4;  ///< 0 name, 1 cheaper first, 2 dearer first, 3 larger first, 4 collection then name
};

/// The ids of the tile articles passing the query, in its sort order.
std::vector<std::string> queryTiles(const model::Catalog& catalog, const TileQuery& query,
                                    const std::function<bool(const std::string&)>& isOwnTile);
/// The price per m² in kopecks, from the piece price when needed; 0 when it cannot be worked out.
std::int64_t pricePerM2(const model::Sku& sku);
/// The text folded for search: small letters, "ё" as "е", and x, X, * (and х after a digit) as ×.
std::string normalizeSearchText(std::string_view text);
/// Appends the folded text to `out`; a text appended after a blank folds as it would alone.
void appendNormalizedSearchText(std::string& out, std::string_view text);

/// A search text folded once and cut into what each article is tested for.
struct SearchTokens {
    std::vector<std::string> words;                           ///< each found in the folded article text
    std::vector<std::pair<std::string, std::string>> sizes;  ///< "L×R" and "R×L", one of them among the sizes
};
/// The tokens of a search text: size pairs of digits and commas, the other tokens cut into words.
SearchTokens searchTokens(std::string_view search);
/// Whether the article's folded text and size texts hold every token.
bool tokensMatch(const SearchTokens& tokens, std::string_view foldedText, const std::vector<std::string>& sizes);
/// Whether every token of the search text is found: size pairs among the size texts, words in the text.
bool searchMatches(std::string_view search, std::string_view articleText, const std::vector<std::string>& sizes);

}  // namespace qor::desktop
