/*
 * Sorts the tiles that match a filter text into titled groups: the selected face, the whole
 * project, then the rest of the catalogue. The query runs first, over the tile index when one is
 * given and over the catalogue otherwise, and its result decides which tiles may enter any group.
 * One set of shown ids is shared by all the steps, so the order in which groups are added decides
 * where a tile appears. That set and the results are views into the index's rows or the query's
 * own strings, which must stay unchanged until the groups are built.
 */
#include "desktop/present/tile_groups.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "base/translation.h"
#include "desktop/present/tile_index.h"
#include "desktop/present/tile_search.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

// A null article gives false, so a catalogue lookup can be passed straight in.
bool layable(const model::Sku* sku) { return sku && sku->kind == "tile" && sku->size[0] > 0 && sku->size[1] > 0; }

}  // namespace

// Ids come in the order they are first met; empty slots are skipped, and a face without a finish
// gives an empty list.
std::vector<std::string> faceSkus(const model::Room& room, const std::string& surfaceKey)
{
    std::vector<std::string> ids;
    const auto finish = room.finishes.find(surfaceKey);
    if (finish == room.finishes.end()) return ids;
    const auto take = [&ids](const std::vector<std::string>& slots) {
        for (const std::string& id : slots)
            if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    take(finish->second.skuSlots);
    for (const model::Region& region : finish->second.regions) take(region.skuSlots);
    return ids;
}

// tileGroups also compares these titles to decide where one catalogue group ends and the next
// begins.
std::string collectionTitle(const model::Sku& sku)
{
    if (!sku.manufacturer.empty() && !sku.collection.empty()) return sku.manufacturer + " · " + sku.collection;
    if (!sku.manufacturer.empty()) return sku.manufacturer;
    if (!sku.collection.empty()) return sku.collection;
    return tr("Без коллекции");
}

// A null room or project simply leaves out its group.
std::vector<TileGroup> tileGroups(const model::Catalog& catalog, const model::Project* project,
                                  const model::Room* room, const std::string& surfaceKey, const std::string& text,
                                  int limit, const TileIndex* index)
{
    TileQuery query;
    query.text = text;
    query.sort = 4;
    // The matching ids in query order, as views of the index's rows or of the query's own ids.
    std::vector<std::string> plain;
    std::vector<std::string_view> results;
    // One flag per index row, so checking whether an id matched takes a find in the index and one
    // array read.
    std::vector<char> foundRows;
    if (index) {
        const std::vector<std::uint32_t> rows = queryTileRows(*index, query, {});
        foundRows.assign(index->rows().size(), 0);
        for (const std::uint32_t row : rows) {
            results.push_back(index->rows()[row].id);
            foundRows[row] = 1;
        }
    } else {
        plain = queryTiles(catalog, query, {});
        results.assign(plain.begin(), plain.end());
    }
    // Hashed views of the ids without an index: the query may find every tile of a large catalogue.
    const std::unordered_set<std::string_view> matching =
        index ? std::unordered_set<std::string_view>() : std::unordered_set<std::string_view>(results.begin(), results.end());
    const auto found = [&](const std::string& id) -> std::optional<std::string_view> {
        if (index) {
            const TileIndex::Row* row = index->find(id);
            // The found row lies inside rows(), so its distance from the start is its row number.
            if (row && foundRows[static_cast<std::size_t>(row - index->rows().data())]) return std::string_view(row->id);
            return std::nullopt;
        }
        const auto hit = matching.find(id);
        return hit == matching.end() ? std::nullopt : std::optional<std::string_view>(*hit);
    };
    std::unordered_set<std::string_view> shown;
    std::vector<TileGroup> groups;
    const auto addGroup = [&](int kind, std::string title, const std::vector<std::string>& ids) {
        TileGroup group{kind, std::move(title), {}};
        for (const std::string& id : ids) {
            // `shown` keeps views of the found ids: `ids` may be a temporary.
            const std::optional<std::string_view> hit = found(id);
            // The insertion comes last in the chain, so a tile that does not match or cannot be
            // laid is not marked as shown.
            if (hit && layable(model::findSku(catalog, id)) && shown.insert(*hit).second) group.skus.push_back(id);
        }
        if (!group.skus.empty()) groups.push_back(std::move(group));
    };
    if (room) addGroup(0, tr("На этой грани"), faceSkus(*room, surfaceKey));
    if (project) {
        std::vector<std::string> used;
        for (const model::Room& r : project->rooms)
            for (const auto& [key, finish] : r.finishes) {
                // A tile used on several faces is listed several times here; `shown` lets it into
                // the group once.
                const std::vector<std::string> ids = faceSkus(r, key);
                used.insert(used.end(), ids.begin(), ids.end());
            }
        addGroup(1, tr("В проекте"), used);
    }
    std::vector<const model::Sku*> rest;
    for (const std::string_view id : results) {
        // Only accepted tiles count towards the limit, and a limit of 0 or less gives no catalogue
        // groups.
        if (int(rest.size()) >= limit) break;
        const model::Sku* sku = model::findSku(catalog, std::string(id));
        // layable also refuses null, which lets the sort and the loop below dereference every
        // pointer in `rest`.
        if (!shown.count(id) && layable(sku)) rest.push_back(sku);
    }
    // Runs after the limit, so the query order picks the tiles and this only arranges them. Being
    // stable, it keeps the query order within one manufacturer and collection.
    std::stable_sort(rest.begin(), rest.end(), [](const model::Sku* a, const model::Sku* b) {
        if (a->manufacturer != b->manufacturer) return a->manufacturer < b->manufacturer;
        return a->collection < b->collection;
    });
    for (const model::Sku* sku : rest) {
        const std::string title = collectionTitle(*sku);
        // Comparing with the last group alone is enough because the sort put equal titles side by
        // side. The kind test keeps these tiles out of the face and project groups.
        if (groups.empty() || groups.back().kind != 2 || groups.back().title != title)
            groups.push_back({2, title, {}});
        groups.back().skus.push_back(sku->id);
    }
    return groups;
}

}  // namespace qor::desktop
