#pragma once
// The tiles the pattern editor offers, in titled groups: those of the selected face, those used
// anywhere in the project, then the catalogue's matching tiles by manufacturer and collection.

#include <string>
#include <vector>

namespace qor::model {
struct Catalog;
struct Project;
struct Room;
struct Sku;
}  // namespace qor::model

namespace qor::desktop {

class TileIndex;

/// One titled group of tile ids.
struct TileGroup {
    int kind = 0;  ///< 0 the selected face, 1 the project, 2 one manufacturer and collection
    std::string title;
    std::vector<std::string> skus;
};

/// The groups for the filter text; the catalogue groups hold at most `limit` tiles. A tile shows in
/// the first group that lists it only. With the catalogue's refreshed tile index the query folds no
/// text; without one it reads the catalogue.
std::vector<TileGroup> tileGroups(const model::Catalog& catalog, const model::Project* project,
                                  const model::Room* room, const std::string& surfaceKey, const std::string& text,
                                  int limit, const TileIndex* index = nullptr);
/// The distinct SKU ids of the face's finish: its slots, then its regions' slots.
std::vector<std::string> faceSkus(const model::Room& room, const std::string& surfaceKey);
/// "Manufacturer · collection", either one alone, or "Без коллекции".
std::string collectionTitle(const model::Sku& sku);

}  // namespace qor::desktop
