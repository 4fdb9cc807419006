// The rooms of the face pass as parts: each room counted from nothing by an estimator of its own,
// or taken as kept, then added to the project's sums. Counting a room alone gives what it adds to
// the sums unless it meets what earlier rooms collected under a shared key: a shower cut position
// (cuts pair across faces of one zone), a grout choice (made by the first face of its pair), or a
// tally of the same room id. Such a room is counted into the sums directly. Warnings given once
// per article are dropped when an earlier room gave them. Sums of a room are added as its totals,
// so an estimate is the same whether its parts were kept or counted now.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "estimate/estimate_rooms.h"
#include "estimate/estimator.h"
#include "model/room.h"

namespace qor::model {

namespace {

/// `from` added to `into` key by key; keys absent from `into` are made.
void addSums(std::map<std::string, double>& into, const std::map<std::string, double>& from)
{
    for (const auto& [key, value] : from) into[key] += value;
}

/// The piece, cut place and region indices of a part's tile sums moved past those already collected.
void mergeTileSums(TileSums& into, const TileSums& from, std::int32_t placeOffset,
                   const std::vector<std::int32_t>& regionOf)
{
    const std::int32_t shift = into.cutCount;
    into.cutCount += from.cutCount;
    into.whole += from.whole;
    into.ownTileCuts += from.ownTileCuts;
    into.area += from.area;
    // The lists were reserved for every room's part beforehand, so appending moves nothing.
    const std::size_t laid = into.pieces.size();
    into.pieces.insert(into.pieces.end(), from.pieces.begin(), from.pieces.end());
    for (auto it = into.pieces.begin() + static_cast<std::ptrdiff_t>(laid); it != into.pieces.end(); ++it) {
        it->place += placeOffset;
        it->region = regionOf[static_cast<std::size_t>(it->region)];
    }
    // The packable pieces are the bulk of a part: copied as a block, then their indices moved, which
    // two tight passes do faster than appending piece by piece.
    const std::size_t packed = into.packable.size();
    into.packable.insert(into.packable.end(), from.packable.begin(), from.packable.end());
    for (auto it = into.packable.begin() + static_cast<std::ptrdiff_t>(packed); it != into.packable.end(); ++it)
        it->index += shift;
    for (const std::int32_t i : from.ownTileIndices) into.ownTileIndices.push_back(i + shift);
    for (const auto& [i, j] : from.sameAs) into.sameAs.emplace_back(i + shift, j + shift);
    for (const auto& [position, i] : from.showerCuts) into.showerCuts.emplace(position, i + shift);
}

}  // namespace

void Estimator::addRooms()
{
    if (roomParts.size() != project.rooms.size()) {
        for (const Room& room : project.rooms) addRoom(room);
        return;
    }
    // The kept parts were taken first, so the collected lists are sized once for all of them.
    reserveFor(roomParts);
    for (std::size_t i = 0; i < project.rooms.size(); ++i) addPart(project.rooms[i], *roomParts[i]);
}

void Estimator::addRoom(const Room& room)
{
    addPart(room, roomPart(room));
}

std::shared_ptr<const RoomPart> Estimator::keptPart(const Room& room)
{
    return rooms->partOf(room, [this, &room] { return roomPart(room); });
}

void Estimator::addPart(const Room& room, const RoomPart& part)
{
    if (fits(part, room)) {
        mergeRoom(part);
    } else {
        estimateRoom(room);
    }
}

void Estimator::reserveFor(const std::vector<const RoomPart*>& parts)
{
    // Every article a part holds is laid by its room however the room is added, so making its sums
    // here makes no entry a full count would not.
    std::size_t places = 0;
    std::map<std::string, std::pair<std::size_t, std::size_t>> sizes;
    for (const RoomPart* part : parts) {
        places += part->cutPlaces.size();
        for (const auto& [sku, sums] : part->tiles) {
            auto& [pieces, packable] = sizes[sku];
            pieces += sums.pieces.size();
            packable += sums.packable.size();
        }
    }
    if (settings.cutMap) cutPlaces.reserve(places);
    for (const auto& [sku, size] : sizes) {
        TileSums& sums = tiles[sku];
        sums.pieces.reserve(size.first);
        sums.packable.reserve(size.second);
    }
}

RoomPart Estimator::roomPart(const Room& room) const
{
    Estimator alone(project, catalog, settings, surfaces);
    alone.estimateRoom(room);
    RoomPart part;
    static_cast<EstimateSums&>(part) = std::move(static_cast<EstimateSums&>(alone));
    part.warnings = std::move(alone.estimate.warnings);
    part.tallies = std::move(alone.estimate.rooms);
    part.waterproofedM2 = waterproofedM2(room);
    part.finishes = roomFinishGroups(room, catalog);
    return part;
}

bool Estimator::fits(const RoomPart& part, const Room& room) const
{
    for (const auto& [sku, sums] : part.tiles) {
        const auto collected = tiles.find(sku);
        if (collected == tiles.end()) continue;
        for (const auto& [position, index] : sums.showerCuts)
            if (collected->second.showerCuts.contains(position)) return false;
    }
    for (const auto& [key, grout] : part.groutChoice) {
        const auto chosen = groutChoice.find(key);
        if (chosen != groutChoice.end() && chosen->second != grout) return false;
    }
    // A room of an id already tallied adds its faces and corners to that tally.
    return std::none_of(estimate.rooms.begin(), estimate.rooms.end(),
                        [&room](const RoomTally& t) { return t.roomId == room.id; });
}

void Estimator::mergeRoom(const RoomPart& part)
{
    // Cut places follow those collected; region names are shared by name. Both name the pieces of
    // the cut map only, so an estimate without it holds no pieces and needs neither.
    const auto placeOffset = static_cast<std::int32_t>(cutPlaces.size());
    std::vector<std::int32_t> regionOf;
    if (settings.cutMap) {
        cutPlaces.insert(cutPlaces.end(), part.cutPlaces.begin(), part.cutPlaces.end());
        for (const std::string& name : part.regionNames) {
            const auto named = std::find(regionNames.begin(), regionNames.end(), name);
            regionOf.push_back(static_cast<std::int32_t>(named - regionNames.begin()));
            if (named == regionNames.end()) regionNames.push_back(name);
        }
    }
    for (const auto& [sku, sums] : part.tiles) mergeTileSums(tiles[sku], sums, placeOffset, regionOf);
    addSums(consumableKg, part.consumableKg);
    addSums(consumableM2, part.consumableM2);
    // A key names its kind, so a key collected before already holds this kind.
    for (const auto& [key, kind] : part.consumableKind) consumableKind.try_emplace(key, kind);
    groutChoice.insert(part.groutChoice.begin(), part.groutChoice.end());
    addSums(groutVolume, part.groutVolume);
    addSums(groutArea, part.groutArea);

    // The room's warnings in order, less those given once per article that an earlier room gave.
    auto once = part.warnedOnce.begin();
    for (std::size_t i = 0; i < part.warnings.size(); ++i) {
        if (once != part.warnedOnce.end() && once->warning == i) {
            std::set<std::string>& warned = once->adhesive ? adhesiveWarned : mosaicGroutWarned;
            const bool first = warned.insert(once->tile).second;
            ++once;
            if (!first) continue;
        }
        estimate.warnings.push_back(part.warnings.shared(i));
    }
    // The part's tallies are shared, not copied: the part never changes them.
    for (std::size_t i = 0; i < part.tallies.size(); ++i) estimate.rooms.push_back(part.tallies.shared(i));
}

}  // namespace qor::model
