#pragma once
// Small integer ids for everything the user can point at in the 3D view (room faces, objects, lamp
// bodies, blocks, doors and windows): every triangle of every mesh has at most one owning id, kept
// as runs of consecutive triangles. The id buffer stores exactly these ids; 0 means nothing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qor::scene {
struct Scene;
}

namespace qor::viewport {

/// What a pick entry stands for.
enum class PickKind : int { None = 0, Surface = 1, Object = 2, Block = 3, Opening = 4, Light = 5 };

/// One pickable thing.
struct PickEntry {
    PickKind kind = PickKind::None;
    std::string roomId;
    std::string key;    ///< face key, object, block, opening or light id
    std::string extra;  ///< block kind text, or the plan opening id of an opening
    std::uint32_t blockId = 0;  ///< Surface: the Block entry over the same triangles, 0 when none
};

/// Indices first .. first + count of a mesh's index list owned by one id.
struct PickRun {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t id = 0;
};

/// The key text of an entry: kind, room, key and extra joined by the unit separator 0x1F.
std::string pickKey(PickKind kind, const std::string& roomId, const std::string& key, const std::string& extra);
/// Which part keeps a triangle that several claim: openings, then objects and lights, faces, blocks.
int pickPriority(PickKind kind);

/// The ids of one scene; a plain value used on the GUI thread.
class PickIndex {
public:
    PickIndex();
    /// Rebuilds everything from the scene's part lists.
    void build(const scene::Scene& scene);
    /// The id of an entry, 0 when there is none; extra matters for openings only.
    std::uint32_t find(PickKind kind, const std::string& roomId, const std::string& key,
                       const std::string& extra = {}) const;
    /// The id owning a triangle of a mesh, 0 outside.
    std::uint32_t idAt(int mesh, std::uint32_t triangle) const;
    /// The runs of a mesh; an empty list for a mesh number outside the index.
    const std::vector<PickRun>& runs(int mesh) const;
    /// The entry of an id; an empty entry for an id past the table.
    const PickEntry& entry(std::uint32_t id) const;
    /// The face ids whose blockId is the given one, ascending; empty for 0.
    std::vector<std::uint32_t> surfacesOfBlock(std::uint32_t blockId) const;
    /// The face ids of the room whose key begins with the prefix, ascending.
    std::vector<std::uint32_t> surfacesWithPrefix(const std::string& roomId, const std::string& prefix) const;
    /// Entries including the empty entry 0.
    std::size_t entryCount() const { return entries_.size(); }

private:
    std::uint32_t intern(PickEntry entry);

    std::vector<PickEntry> entries_;
    std::map<std::string, std::uint32_t> keys_;
    std::vector<std::vector<PickRun>> runs_;
};

}  // namespace qor::viewport
