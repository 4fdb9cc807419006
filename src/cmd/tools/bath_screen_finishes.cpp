/*
 * Fills in the missing finishes of one screen's faces directly in the room it is given. It picks
 * the faces by the prefixes of their keys, then settles a source for each: the chosen tile, the
 * finish reached through the face's links, or a fallback shared by the whole screen. The new
 * finishes are gathered apart and inserted at the end. The screen and its recesses must already be
 * in the room, because the faces are derived from it.
 */
#include "cmd/tools/bath_screen_finishes.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "model/catalog.h"
#include "model/room.h"
#include "surface/face_list.h"

namespace qor::cmd::api::detail {
namespace {

// How many faces a continuation is followed through before giving up (a screen face, its wall, and
// whatever that wall continues).
constexpr int kFollowSteps = 3;

using Continuations = std::map<std::string, std::string>;

/// The tiled finish the face reaches by following what it continues; none without tiles at the end.
std::optional<model::SurfaceFinish> followedFinish(const model::Room& room, const Continuations& continuation,
                                                   std::string key)
{
    // Stops at the first face that has a finish of its own, or where the links end. The step limit
    // also ends the walk if links form a loop. After three links the face reached is still looked
    // up below.
    for (int step = 0; step < kFollowSteps && !room.finishes.count(key); ++step) {
        const auto next = continuation.find(key);
        if (next == continuation.end()) break;
        key = next->second;
    }
    const auto found = room.finishes.find(key);
    // A finish without tiles ends the search too: the walk does not go past it to a tiled face
    // further on.
    if (found == room.finishes.end() || found->second.skuSlots.empty()) return std::nullopt;
    return found->second;
}

/// A finish laying the followed finish's tiles afresh: its own origin, no anchor, no regions or insets.
model::SurfaceFinish freshCopy(const model::SurfaceFinish& source)
{
    model::SurfaceFinish finish;
    finish.skuSlots = source.skuSlots;
    finish.params = source.params;
    // Origin and anchor place the tiles on the source face, so they are dropped while tile size,
    // joint and the other parameters stay.
    finish.params.origin = {0.0, 0.0};
    finish.params.anchor.reset();
    finish.jointFromSku = source.jointFromSku;
    finish.autoStart = true;
    return finish;
}

model::SurfaceFinish tileFinish(const model::Sku& sku)
{
    // Everything but the tile and its two sides keeps the defaults of a new finish.
    model::SurfaceFinish finish;
    finish.skuSlots = {sku.id};
    finish.params.tileL = sku.size[0];
    finish.params.tileW = sku.size[1];
    return finish;
}

}  // namespace

void finishScreenFaces(model::Room& room, const std::string& screenId, const std::string& skuId,
                       const model::Catalog* catalog)
{
    // The closing colon is part of the match: without it the prefix for id "a1" would also catch
    // the faces of "a12".
    std::vector<std::string> prefixes{"solid:" + screenId + ":"};
    for (const model::Niche& niche : room.niches)
        if (niche.solid == screenId) prefixes.push_back("niche:" + niche.id + ":");
    const std::vector<model::Surface> faces = model::surfacesOf(room);
    Continuations continuation;
    for (const model::Surface& face : faces)
        if (face.link) continuation[face.key] = face.link->sourceKey;

    std::vector<std::string> keys;
    for (const model::Surface& face : faces) {
        const bool own = std::any_of(prefixes.begin(), prefixes.end(),
                                     [&face](const std::string& prefix) { return face.key.starts_with(prefix); });
        if (own && !room.finishes.count(face.key)) keys.push_back(face.key);
    }
    std::optional<model::SurfaceFinish> fallback;
    // The assignment is also the test: the loop ends at the first face, in face order, whose links
    // lead to tiles.
    for (const std::string& key : keys)
        if ((fallback = followedFinish(room, continuation, key))) break;
    // An empty id, no catalogue or an unknown tile leaves this null, and the faces then copy
    // existing finishes instead of failing.
    const model::Sku* sku = !skuId.empty() && catalog ? model::findSku(*catalog, skuId) : nullptr;

    // Kept apart from room.finishes because followedFinish searches that map: writing there at
    // once would let faces handled later pick up finishes made in this very loop.
    std::map<std::string, model::SurfaceFinish> added;
    for (const std::string& key : keys) {
        if (sku) {
            added.emplace(key, tileFinish(*sku));
        } else if (std::optional<model::SurfaceFinish> followed = followedFinish(room, continuation, key)) {
            added.emplace(key, freshCopy(*followed));
        } else if (fallback) {
            added.emplace(key, freshCopy(*fallback));
        }
    }
    // A face that found no source has no entry here and stays unfinished. Inserting does not
    // overwrite keys already present.
    room.finishes.insert(added.begin(), added.end());
}

}  // namespace qor::cmd::api::detail
