// Building the pick index: parts claim triangles by priority, then each mesh's owners are run-length
// coded along its index list.
#include "viewport/pick_index.h"

#include <algorithm>

#include "scene/build/scene.h"

namespace qor::viewport {
namespace {

// One part of any of the five lists, reduced to what the index reads.
struct PartClaim {
    PickEntry entry;
    // A mesh below 0 claims no triangles, though build() still gives the part an id.
    int mesh = -1;
    // Counted in indices, not triangles: three to a triangle.
    int firstIndex = 0;
    int indexCount = 0;
};

// The part types share only mesh, firstIndex and indexCount by name, so `make` supplies the entry
// for each.
template <typename Part, typename MakeEntry>
void collect(const std::vector<Part>& parts, MakeEntry make, std::vector<PartClaim>& claims)
{
    for (const Part& part : parts) claims.push_back({make(part), part.mesh, part.firstIndex, part.indexCount});
}

// The parts in the fixed order blocks, faces, objects, lights, openings.
std::vector<PartClaim> claimsOf(const scene::Scene& scene)
{
    // The order matters twice: ids are handed out in it, and between equal priorities the earlier
    // claim keeps the triangle, so an object wins over a light.
    std::vector<PartClaim> claims;
    collect(scene.hostParts, [](const scene::HostPart& p) { return PickEntry{PickKind::Block, p.roomId, p.id, p.kind}; },
            claims);
    const auto plain = [](PickKind kind) {
        return [kind](const scene::ScenePart& p) { return PickEntry{kind, p.roomId, p.id, {}}; };
    };
    collect(scene.faceParts, plain(PickKind::Surface), claims);
    collect(scene.objectParts, plain(PickKind::Object), claims);
    collect(scene.lightParts, plain(PickKind::Light), claims);
    collect(scene.openingParts,
            [](const scene::OpeningPart& p) {
                // The plan opening id goes into the key text too, so one openingId with two plan
                // ids gives two entries.
                return PickEntry{PickKind::Opening, p.roomId, p.openingId, p.planOpeningId};
            },
            claims);
    return claims;
}

}  // namespace

std::string pickKey(PickKind kind, const std::string& roomId, const std::string& key, const std::string& extra)
{
    // The separator keeps pieces from running together: room "a" with key "bc" differs from room
    // "ab" with key "c".
    std::string text = std::to_string(static_cast<int>(kind));
    for (const std::string* piece : {&roomId, &key, &extra}) {
        text += '\x1F';
        text += *piece;
    }
    return text;
}

int pickPriority(PickKind kind)
{
    switch (kind) {
    case PickKind::Opening: return 4;
    case PickKind::Object:
    case PickKind::Light: return 3;
    case PickKind::Surface: return 2;
    case PickKind::Block: return 1;
    case PickKind::None: break;
    }
    // An unowned triangle points at entry 0, of kind None, so a claim of any real kind beats it.
    return 0;
}

PickIndex::PickIndex() : entries_(1) {}

std::uint32_t PickIndex::intern(PickEntry entry)
{
    // A block's kind text stays out of the key: parts differing only in it share one id, and the
    // first text is kept.
    const std::string key =
        pickKey(entry.kind, entry.roomId, entry.key, entry.kind == PickKind::Opening ? entry.extra : std::string());
    // The table's size before the push is the new entry's index; for a known key emplace changes
    // nothing and the old id comes back.
    const auto [it, added] = keys_.emplace(key, static_cast<std::uint32_t>(entries_.size()));
    if (added) entries_.push_back(std::move(entry));
    return it->second;
}

void PickIndex::build(const scene::Scene& scene)
{
    // Ids are handed out afresh, so those of an earlier build must not be kept.
    entries_.assign(1, PickEntry{});
    keys_.clear();
    const std::size_t meshCount = scene.meshes.size();
    std::vector<std::vector<std::uint32_t>> owner(meshCount), block(meshCount);
    for (std::size_t m = 0; m < meshCount; ++m) {
        owner[m].assign(scene.meshes[m].indices.size() / 3, 0);
        block[m].assign(owner[m].size(), 0);
    }
    for (PartClaim& claim : claimsOf(scene)) {
        const std::uint32_t id = intern(std::move(claim.entry));
        if (claim.mesh < 0 || static_cast<std::size_t>(claim.mesh) >= meshCount) continue;
        const auto m = static_cast<std::size_t>(claim.mesh);
        const PickKind kind = entries_[id].kind;
        // The sum is widened so that it cannot overflow an int, then cut to the mesh. With
        // firstIndex 6 and indexCount 12, triangles 2 to 5 are claimed.
        const long long end = std::min<long long>((static_cast<long long>(claim.firstIndex) + claim.indexCount) / 3,
                                                  static_cast<long long>(owner[m].size()));
        for (long long t = std::max(claim.firstIndex / 3, 0); t < end; ++t) {
            const auto tri = static_cast<std::size_t>(t);
            // Blocks are noted apart from the owner, since a face over the same triangle takes the
            // ownership.
            if (kind == PickKind::Block) block[m][tri] = id;
            if (pickPriority(entries_[owner[m][tri]].kind) < pickPriority(kind)) owner[m][tri] = id;
        }
    }
    runs_.assign(meshCount, {});
    for (std::size_t m = 0; m < meshCount; ++m) {
        std::vector<PickRun>& list = runs_[m];
        for (std::size_t t = 0; t < owner[m].size(); ++t) {
            const std::uint32_t id = owner[m][t];
            // Only triangles the face still owns count; if they lie over several blocks, the last
            // one's id stays.
            if (block[m][t] != 0 && entries_[id].kind == PickKind::Surface) entries_[id].blockId = block[m][t];
            // Unowned triangles form runs of id 0, so a mesh's runs leave no gaps. Owners 5, 5, 0,
            // 7 give (first, count, id) runs (0, 6, 5), (6, 3, 0) and (9, 3, 7).
            if (list.empty() || list.back().id != id)
                list.push_back({static_cast<std::uint32_t>(3 * t), 3, id});
            else
                list.back().count += 3;
        }
    }
}

std::uint32_t PickIndex::find(PickKind kind, const std::string& roomId, const std::string& key,
                              const std::string& extra) const
{
    const auto it = keys_.find(pickKey(kind, roomId, key, extra));
    return it == keys_.end() ? 0 : it->second;
}

std::uint32_t PickIndex::idAt(int mesh, std::uint32_t triangle) const
{
    if (mesh < 0 || static_cast<std::size_t>(mesh) >= runs_.size()) return 0;
    const std::vector<PickRun>& list = runs_[static_cast<std::size_t>(mesh)];
    const std::uint32_t s = 3U * triangle;
    // Finds the first run starting beyond s; the one before it is the only candidate. With runs
    // starting at 0, 6 and 9, triangle 2 has s = 6 and falls in the second.
    const auto after =
        std::upper_bound(list.begin(), list.end(), s, [](std::uint32_t v, const PickRun& run) { return v < run.first; });
    if (after == list.begin()) return 0;
    const PickRun& run = *(after - 1);
    // Fails for a triangle past the mesh's last run.
    return s < run.first + run.count ? run.id : 0;
}

const std::vector<PickRun>& PickIndex::runs(int mesh) const
{
    // Static, so that the returned reference outlives the call.
    static const std::vector<PickRun> none;
    return mesh >= 0 && static_cast<std::size_t>(mesh) < runs_.size() ? runs_[static_cast<std::size_t>(mesh)] : none;
}

const PickEntry& PickIndex::entry(std::uint32_t id) const
{
    static const PickEntry none;
    return id < entries_.size() ? entries_[id] : none;
}

std::vector<std::uint32_t> PickIndex::surfacesOfBlock(std::uint32_t blockId) const
{
    std::vector<std::uint32_t> ids;
    // Faces without a block hold 0 as well and would otherwise all match.
    if (blockId == 0) return ids;
    for (std::uint32_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].kind == PickKind::Surface && entries_[i].blockId == blockId) ids.push_back(i);
    return ids;
}

std::vector<std::uint32_t> PickIndex::surfacesWithPrefix(const std::string& roomId, const std::string& prefix) const
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 1; i < entries_.size(); ++i) {
        const PickEntry& e = entries_[i];
        // An empty prefix matches every face of the room.
        if (e.kind == PickKind::Surface && e.roomId == roomId && e.key.starts_with(prefix)) ids.push_back(i);
    }
    return ids;
}

}  // namespace qor::viewport
