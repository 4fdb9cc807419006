/*
 * Keeps a row for each tile article of the catalogue, in id order, with the texts, sizes, prices
 * and sort places that searching and sorting need already worked out. A refresh compares the rows
 * with the catalogue: if the same articles are there, only the changed rows are remade in place,
 * otherwise a new row list is merged from kept and new rows. Repeated texts are stored once and
 * referred to by number. The joined texts, listings and keys are copies laid out by row position,
 * so they have to be brought up to date after the rows and their ranks. Stamps count the changes,
 * and a patch names the changed rows when nothing else moved.
 */
#include "desktop/present/tile_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <system_error>
#include <thread>

#include "base/translation.h"
#include "desktop/present/article_text.h"
#include "desktop/present/catalog_tree.h"
#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_card_texts.h"
#include "model/catalog.h"
#include "platform/processor_count.h"

namespace qor::desktop {

// A new text gets the next position in texts_ as its number, and a known one its old number: "A",
// "B", "A" give 0, 1, 0. The map and the list must grow together for this to hold.
TileIndex::TextId TileIndex::intern(const std::string& text)
{
    const auto [it, added] = textIds_.try_emplace(text, static_cast<TextId>(texts_.size()));
    if (added) texts_.push_back(text);
    return it->second;
}

// Stores each distinct folded part once in one long text and returns its number. Parts "matt" and
// "white" start at 0 and 5, the space after each keeping neighbours apart.
std::uint32_t TileIndex::internPart(std::string_view folded)
{
    const auto it = partIds_.find(folded);
    if (it != partIds_.end()) return it->second;
    const auto part = static_cast<std::uint32_t>(partStarts_.size());
    partStarts_.push_back(partText_.size());
    partText_ += folded;
    partText_ += ' ';
    partIds_.emplace(std::string(folded), part);
    return part;
}

// Only looks up and adds nothing; a text that was never interned gives kNoText.
TileIndex::TextId TileIndex::textId(std::string_view text) const
{
    const auto it = textIds_.find(text);
    return it == textIds_.end() ? kNoText : it->second;
}

// A binary search, which relies on rows_ being sorted by id. The pointer holds only until the rows
// are next replaced.
const TileIndex::Row* TileIndex::find(std::string_view id) const
{
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), id, [](const Row& row, std::string_view key) {
        return row.id < key;
    });
    return it != rows_.end() && it->id == id ? &*it : nullptr;
}

// Everything a row is made from: the texts the search folds, the filter keys, the sizes and prices.
bool TileIndex::sameInputs(const Row& row, const std::string& id, const model::Sku& sku) const
{
    // Compares the text behind the number, so checking a row neither interns nor looks up
    // anything.
    const auto same = [this](TextId t, const std::string& s) { return texts_[t] == s; };
    // Values are compared exactly, so the smallest change of size remakes the row. An article
    // field that makeRow comes to read needs a test here too, or edits to it would leave the row
    // stale.
    return row.id == id && row.name == sku.name && row.article == sku.article && row.size == sku.size &&
           row.pieceM2 == sku.pieceM2 && row.perM2 == sku.price.perM2 && row.perPiece == sku.price.perPiece &&
           same(row.manufacturer, sku.manufacturer) && same(row.collection, sku.collection) &&
           same(row.material, sku.material) && same(row.finish, sku.finish) && same(row.color, sku.color) &&
           same(row.country, sku.country) && same(row.shape, sku.shape) && same(row.role, sku.role) &&
           same(row.category, sku.category);
}

namespace {

// What `tileFacets` counts of a row.
std::array<TileIndex::TextId, 6> facetKeys(const TileIndex::Row& row)
{
    return {row.collection, row.manufacturer, row.format, row.material, row.finish, row.colour};
}

}  // namespace

// Returns the positions of rows whose article changed, in ascending order. When `sameIds` comes
// back false, a stretch may have stopped early and the list is incomplete, so refresh then ignores
// it.
std::vector<std::size_t> TileIndex::changedRows(const model::Catalog& catalog, bool& sameIds) const
{
    // A refresh that finds nothing changed is one walk of the whole catalogue, most of it waiting on
    // memory: a large one is compared in stretches on several threads, which only read.
    constexpr std::size_t kRowsPerThread = 8192;
    const std::size_t threads = std::clamp<std::size_t>(platform::usableProcessorCount(), 1, 4);
    // 20 000 rows give 2 stretches; fewer than 16 384 give one, compared without starting a
    // thread. An empty index still gets one stretch, which notices newly added tiles.
    const std::size_t parts = std::clamp<std::size_t>(rows_.size() / kRowsPerThread, 1, threads);
    struct Stretch {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::vector<std::size_t> changed;
        bool same = true;  ///< the catalogue's tiles in the stretch are its rows' articles
    };
    std::vector<Stretch> stretches(parts);
    for (std::size_t p = 0; p < parts; ++p) {
        // Each end uses the same formula as the next begin, so the stretches meet without gap or
        // overlap.
        stretches[p].begin = rows_.size() * p / parts;
        stretches[p].end = rows_.size() * (p + 1) / parts;
    }
    const auto compare = [this, &catalog](Stretch& s) {
        // The first stretch starts at the catalogue's beginning and the last runs to its end, so
        // tiles added before the first row or after the last are seen. With no rows, both tests
        // avoid reading rows_.
        auto it = s.begin == 0 ? catalog.skus.begin() : catalog.skus.lower_bound(rows_[s.begin].id);
        const auto stop = s.end == rows_.size() ? catalog.skus.end() : catalog.skus.lower_bound(rows_[s.end].id);
        std::size_t at = s.begin;
        for (; it != stop; ++it) {
            const auto& [id, sku] = *it;
            if (sku.kind != "tile") continue;
            // Either this tile has no row or the expected row's tile is gone. Both call for a
            // merge, so comparing further is pointless.
            if (at >= s.end || rows_[at].id != id) {
                s.same = false;
                return;
            }
            if (!sameInputs(rows_[at], id, sku)) s.changed.push_back(at);
            ++at;
        }
        // Rows left over at the end belong to tiles the catalogue no longer has.
        s.same = at == s.end;
    };
    std::vector<std::thread> workers;
    for (std::size_t p = 1; p < parts; ++p) {
        try {
            // The threads hold references into `stretches`, which is not resized after this, and
            // each writes to its own element only.
            workers.emplace_back(compare, std::ref(stretches[p]));
        } catch (const std::system_error&) {
            compare(stretches[p]);  // no thread to be had: compared here
        }
    }
    // The calling thread takes the first stretch itself; the results are read only after every
    // worker has been joined.
    compare(stretches.front());
    for (std::thread& worker : workers) worker.join();
    std::vector<std::size_t> changed;
    sameIds = true;
    for (const Stretch& s : stretches) {
        sameIds = sameIds && s.same;
        changed.insert(changed.end(), s.changed.begin(), s.changed.end());
    }
    return changed;
}

// Not const, because the title and size text may be new and have to be interned. It reads no rank,
// so it can run before the ranks are settled.
TileIndex::Listing TileIndex::listingOf(const Row& row)
{
    return {row.series, intern(row.seriesTitle), intern(row.sizeText), row.decor, row.size[0] * row.size[1]};
}

// Copies the two ranks along with the rest, so it has to run after rank() or after the old ranks
// are put back.
TileIndex::Keys TileIndex::keysOf(const Row& row)
{
    return {row.collection, row.manufacturer, row.format, row.material, row.finish, row.colour, row.sizeIds,
            row.price, row.area, row.nameRank, row.collectionRank};
}

// The listings, keys and ids of every row, after articles came or went.
void TileIndex::layListings()
{
    listings_.clear();
    listings_.reserve(rows_.size());
    keys_.clear();
    keys_.reserve(rows_.size());
    // The ids' total length is summed first so that the joined text is allocated once.
    std::size_t ids = 0;
    for (const Row& row : rows_) ids += row.id.size();
    idText_.clear();
    idText_.reserve(ids);
    idEnds_.clear();
    idEnds_.reserve(rows_.size());
    for (const Row& row : rows_) {
        listings_.push_back(listingOf(row));
        keys_.push_back(keysOf(row));
        idText_ += row.id;
        // Only the ends are kept, since a row's id begins where the previous one ends: "a1" and
        // "b22" give 2 and 5.
        idEnds_.push_back(idText_.size());
    }
}

// Rebuilds the joined texts from all rows, because one text of another length shifts the start of
// every row after it.
void TileIndex::joinFolded()
{
    // One text of every row after the other, each ended by `end`, and where each begins.
    const auto join = [this](const std::string Row::*text, char end, std::string& joined, std::vector<std::size_t>& starts) {
        // The extra 1 per row is for the ending character.
        std::size_t total = 0;
        for (const Row& row : rows_) total += (row.*text).size() + 1;
        joined.clear();
        joined.reserve(total);
        starts.clear();
        starts.reserve(rows_.size());
        for (const Row& row : rows_) {
            starts.push_back(joined.size());
            joined += row.*text;
            joined += end;
        }
    };
    join(&Row::folded, '\0', folded_, foldedStarts_);
    join(&Row::ownFolded, ' ', ownText_, ownStarts_);
    rowParts_.clear();
    rowParts_.reserve(rows_.size());
    for (const Row& row : rows_) rowParts_.push_back(row.parts);
}

// Names and collections in byte order (an article without a collection last), as the sorts compare them.
void TileIndex::rank(bool names)
{
    if (names) {
        std::vector<std::uint32_t> order(rows_.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return rows_[a].name < rows_[b].name; });
        // Equal names share a place: "A", "A", "B" get 0, 0, 1. A tie in the sort by collection
        // then falls through to the id.
        std::uint32_t place = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && rows_[order[i]].name != rows_[order[i - 1]].name) ++place;
            rows_[order[i]].nameRank = place;
        }
    }
    std::vector<TextId> collections;
    // One flag per interned text, so each collection in use is gathered once however many rows
    // have it.
    std::vector<char> seen(texts_.size(), 0);
    for (const Row& row : rows_)
        if (!std::exchange(seen[row.collection], 1)) collections.push_back(row.collection);
    std::sort(collections.begin(), collections.end(), [this](TextId a, TextId b) { return texts_[a] < texts_[b]; });
    std::vector<std::uint32_t> places(texts_.size(), 0);
    // The empty collection gets the count of collections, one more than the highest index: "",
    // "Alba", "Roma" get 3, 1, 2.
    for (std::size_t i = 0; i < collections.size(); ++i)
        places[collections[i]] = texts_[collections[i]].empty() ? static_cast<std::uint32_t>(collections.size())
                                                                  : static_cast<std::uint32_t>(i);
    for (Row& row : rows_) row.collectionRank = places[row.collection];
    // The order of the sort by collection: collection, name, then id, which is the rows' order.
    byCollection_.resize(rows_.size());
    // Starts from the rows' own order, which is by id; the stable sort keeps that order where
    // collection and name are equal.
    std::iota(byCollection_.begin(), byCollection_.end(), 0u);
    std::stable_sort(byCollection_.begin(), byCollection_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Row& x = rows_[a];
        const Row& y = rows_[b];
        return x.collectionRank != y.collectionRank ? x.collectionRank < y.collectionRank : x.nameRank < y.nameRank;
    });
}

// Leaves nameRank and collectionRank unset: remake puts the old ones back, and a merge calls
// rank() for all rows.
TileIndex::Row TileIndex::makeRow(const std::string& id, const model::Sku& sku, ArticleText& text)
{
    Row row;
    row.id = id;
    row.name = sku.name;
    row.article = sku.article;
    row.size = sku.size;
    row.pieceM2 = sku.pieceM2;
    row.perM2 = sku.price.perM2;
    row.perPiece = sku.price.perPiece;
    row.manufacturer = intern(sku.manufacturer);
    row.collection = intern(sku.collection);
    row.material = intern(sku.material);
    row.finish = intern(sku.finish);
    row.color = intern(sku.color);
    row.country = intern(sku.country);
    row.shape = intern(sku.shape);
    row.role = intern(sku.role);
    row.category = intern(sku.category);
    const ArticleText::Parts parts = text.parts(id, sku);
    ArticleText::join(parts, row.folded);
    // Parts such as the collection or material recur in many rows; the row keeps only their
    // numbers.
    row.parts = {internPart(parts.name),    internPart(parts.collection), internPart(parts.manufacturer),
                 internPart(parts.country), internPart(parts.material),   internPart(parts.finish),
                 internPart(parts.colour)};
    // The article number and id, the row's own texts, are kept apart from the shared parts with a
    // space between them.
    row.ownFolded.reserve(parts.article.size() + 1 + parts.id.size());
    row.ownFolded += parts.article;
    row.ownFolded += ' ';
    row.ownFolded += parts.id;
    const std::vector<std::string> sizes = sizeTexts(sku);
    row.format = intern(sizes.front());
    // The format is the first size text, and front() and back() need at least one. With a single
    // text both ids are the same.
    row.sizeIds = {row.format, intern(sizes.back())};
    row.colour = intern(colourName(sku.color));
    const std::string series = seriesName(sku.name);
    // The bars separate manufacturer, collection and series, so tiles count as one series only
    // within one collection of one manufacturer.
    row.series = intern(trim(sku.manufacturer) + "|" + sku.collection + "|" + series);
    row.seriesTitle = seriesTitle(series, sku.collection);
    row.decor = isDecorTile(sku);
    row.sizeText = tileSizeText(sku);
    row.price = pricePerM2(sku);
    // Rounded to whole square millimetres: 597.5 × 597.5 is 357006.25 and becomes 357006.
    row.area = std::llround(sku.size[0] * sku.size[1]);
    return row;
}

// Remakes the rows at the given positions, each of which must still have its article in the
// catalogue. With nothing to remake it returns 0 and leaves the stamps and the patch alone.
std::size_t TileIndex::remake(const model::Catalog& catalog, const std::vector<std::size_t>& changed)
{
    const std::uint64_t from = stamp_;
    std::size_t made = 0;
    bool names = false;
    bool collections = false;
    bool foldedMoved = false;
    bool facetsMoved = false;
    ArticleText text;
    for (const std::size_t at : changed) {
        const std::string id = rows_[at].id;
        const model::Sku& sku = catalog.skus.at(id);
        // The same name and collection keep their places in the sorts.
        const std::uint32_t nameRank = rows_[at].nameRank;
        const std::uint32_t collectionRank = rows_[at].collectionRank;
        const TextId collection = rows_[at].collection;
        const std::array<TextId, 6> facets = facetKeys(rows_[at]);
        // The old texts can be moved out because the row is replaced below; they are kept to tell
        // whether the joined texts must be rebuilt.
        const std::string folded = std::move(rows_[at].folded);
        const TileIndex::SharedParts parts = rows_[at].parts;
        const std::string ownFolded = std::move(rows_[at].ownFolded);
        // Has to come before the row is replaced, since it needs the old name.
        names = names || rows_[at].name != sku.name;
        rows_[at] = makeRow(id, sku, text);
        foldedMoved = foldedMoved || rows_[at].folded != folded || rows_[at].parts != parts ||
                      rows_[at].ownFolded != ownFolded;
        rows_[at].nameRank = nameRank;
        rows_[at].collectionRank = collectionRank;
        collections = collections || rows_[at].collection != collection;
        facetsMoved = facetsMoved || facetKeys(rows_[at]) != facets;
        listings_[at] = listingOf(rows_[at]);
        ++made;
    }
    if (made == 0) return 0;
    // A changed name or collection can shift the places of other rows too, so the keys of all rows
    // are copied again, not just those of the changed ones.
    if (names || collections) {
        rank(names);
        for (std::size_t at = 0; at < rows_.size(); ++at) keys_[at] = keysOf(rows_[at]);
    } else {
        for (const std::size_t at : changed) keys_[at] = keysOf(rows_[at]);
    }
    // A price alone leaves the texts: the joined text stays.
    if (foldedMoved) joinFolded();
    if (facetsMoved) ++facetStamp_;
    ++stamp_;
    // Describes the step from the old stamp to the new one: going from 7 to 8, `from` is 7 and
    // only the listed rows have new keys. When the ranks were redone no such list holds, so there
    // is no patch.
    patch_.from = names || collections ? kNoPatch : from;
    patch_.rows.clear();
    if (patch_.from != kNoPatch)
        for (const std::size_t at : changed) patch_.rows.push_back(static_cast<std::uint32_t>(at));
    return made;
}

// Checks only the articles named, so a change to one left out of the list goes unnoticed here.
// Another language, or an article that came or went, falls back to the full refresh.
std::size_t TileIndex::refresh(const model::Catalog& catalog, const std::vector<std::string>& changedIds)
{
    if (currentLanguage() != language_) return refresh(catalog);
    std::vector<std::size_t> changed;
    for (const std::string& id : changedIds) {
        const auto it = catalog.skus.find(id);
        // An id that is neither a tile in the catalogue nor a row passes both tests and is
        // skipped.
        const bool tile = it != catalog.skus.end() && it->second.kind == "tile";
        const Row* row = find(id);
        if (tile != (row != nullptr)) return refresh(catalog);  // an article came or went
        if (row && !sameInputs(*row, id, it->second)) changed.push_back(static_cast<std::size_t>(row - rows_.data()));
    }
    // An id may be named twice; its row must be remade and counted once.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return remake(catalog, changed);
}

std::size_t TileIndex::refresh(const model::Catalog& catalog)
{
    // Titles and decimal separators follow the language: in another one every row is made again.
    if (const std::string language = currentLanguage(); language != language_) {
        rows_.clear();
        // Part numbers live in the rows, so the parts can go only together with them. The interned
        // texts stay and keep their numbers.
        partIds_.clear();
        partText_.clear();
        partStarts_.clear();
        language_ = language;
    }
    // The same articles in the same order (a price or a name changed, or nothing): rows change in place.
    bool sameIds = true;
    const std::vector<std::size_t> changed = changedRows(catalog, sameIds);
    if (sameIds) return remake(catalog, changed);
    // Articles came or went: the rows are merged in id order, kept rows moved over.
    std::size_t made = 0;
    ArticleText text;
    std::vector<Row> next;
    next.reserve(rows_.size() + 16);
    // Rows and catalogue both run in id order, so one pass suffices: rows a, b, d against tiles a,
    // c, d move a over, drop b, make c and move d.
    auto old = rows_.begin();
    for (const auto& [id, sku] : catalog.skus) {
        if (sku.kind != "tile") continue;
        while (old != rows_.end() && old->id < id) ++old;
        if (old != rows_.end() && old->id == id && sameInputs(*old, id, sku)) {
            next.push_back(std::move(*old++));
            continue;
        }
        // The same article with changed inputs: its old row is passed over and a new one is made
        // below.
        if (old != rows_.end() && old->id == id) ++old;
        next.push_back(makeRow(id, sku, text));
        ++made;
    }
    rows_ = std::move(next);
    // New rows have no places yet and shift those of others. Ranking comes before layListings,
    // whose keys copy the ranks.
    rank(true);
    joinFolded();
    layListings();
    ++facetStamp_;
    ++stamp_;
    // Rows may have changed position, so a list of changed rows cannot describe this step.
    patch_ = {};
    // Counts the rows made, not those dropped: when tiles were only removed this is 0, yet both
    // stamps have gone up.
    return made;
}

}  // namespace qor::desktop
