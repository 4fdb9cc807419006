#pragma once
// The words shown for a tile's stored attributes (colour, body material, surface finish), the
// labelled data sheet of a tile and the values offered by the catalogue panel's filters.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qor::model {
struct Catalog;
struct Sku;
}  // namespace qor::model

namespace qor::desktop {

class TileIndex;

/// One line of a tile's data sheet: a label and its value.
struct SpecRow {
    std::string label;
    std::string value;

    friend bool operator==(const SpecRow&, const SpecRow&) = default;
};

/// One choice of a catalogue filter: what it compares, what it shows, how many tiles have it.
struct FacetValue {
    std::string value;
    std::string title;
    int count = 0;

    friend bool operator==(const FacetValue&, const FacetValue&) = default;
};

/// The choices of the catalogue panel's six filters.
struct TileFacets {
    std::vector<FacetValue> collections;
    std::vector<FacetValue> manufacturers;
    std::vector<FacetValue> formats;
    std::vector<FacetValue> materials;
    std::vector<FacetValue> finishes;
    std::vector<FacetValue> colours;

    friend bool operator==(const TileFacets&, const TileFacets&) = default;
};

/// The Russian word for a "#RRGGBB" colour ("белый", "бежевый", …); empty for any other text.
std::string colourName(const std::string& colour);
/// The title of a surface finish key ("matte" → "Матовая"), or the key itself.
std::string finishTitle(const std::string& key);
/// The short finish word under a tile in the collection view; empty for no finish.
std::string shortFinishTitle(const std::string& key);
/// The title of a body material key ("porcelain" → "Керамогранит"), or the key itself.
std::string materialTitle(const std::string& key);
/// The labelled rows of a tile's data sheet; prices go through the money formatter.
std::vector<SpecRow> tileSpecSheet(const model::Sku& sku, const std::function<std::string(std::int64_t)>& money);
/// The filter choices over the catalogue's tile articles with their counts.
TileFacets tileFacets(const model::Catalog& catalog);
/// `tileFacets` of the catalogue the index was refreshed from, counted over its rows.
TileFacets tileFacets(const TileIndex& index);

}  // namespace qor::desktop
