// The node tree of a 3DS file's keyframer, built as the import library builds it: each track's name
// chunk places a new node by its hierarchy number against the node placed before, and the library
// then walks, converts and frees that tree by recursion. Chunks nest only four deep on the way there,
// so plain loops read them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scene/model/node_graph.h"

namespace qor::scene {
namespace {

constexpr std::uint16_t kMainChunk = 0x4D4D;
constexpr std::uint16_t kKeyframerChunk = 0xB000;
constexpr std::uint16_t kObjectTrack = 0xB002;
constexpr std::uint16_t kFirstTrack = 0xB002;  // object, camera, camera target, light, light target, spot
constexpr std::uint16_t kLastTrack = 0xB007;
constexpr std::uint16_t kTrackName = 0xB010;
constexpr std::uint16_t kDummyName = 0xB011;
constexpr std::uint32_t kNoNode = UINT32_MAX;

// The library's tree as far as placing goes: each node's parent, hierarchy position (16 bits, as the
// library keeps it), depth counting the root's level, children in order and name.
struct Max3dsTree {
    std::vector<std::uint32_t> parent{kNoNode};
    std::vector<std::int16_t> position{-1};
    std::vector<int> depth{1};
    std::vector<std::vector<std::uint32_t>> children{{}};
    std::vector<std::string> names{"UNNAMED"};
    std::unordered_map<std::string, int> nameCount{{"UNNAMED", 1}};
    std::uint32_t current = 0;
    std::int16_t lastIndex = -1;
    int deepest = 1;

    // The first node of that name in the library's depth-first order; none when there is none.
    std::uint32_t find(const std::string& name) const
    {
        const auto count = nameCount.find(name);
        if (count == nameCount.end() || count->second == 0) return kNoNode;
        std::vector<std::uint32_t> stack{0};
        while (!stack.empty()) {
            const std::uint32_t node = stack.back();
            stack.pop_back();
            if (names[node] == name) return node;
            stack.insert(stack.end(), children[node].rbegin(), children[node].rend());
        }
        return kNoNode;
    }

    void rename(std::uint32_t node, const std::string& name)
    {
        --nameCount[names[node]];
        names[node] = name;
        ++nameCount[name];
    }

    // Places a new node of the hierarchy number as the library does: beside the current node when its
    // position is the same, under it when the number is not below the last index, else beside the
    // nearest ancestor of that position (under the root when there is none).
    void place(const std::string& name, std::uint16_t hierarchy)
    {
        const auto node = static_cast<std::uint32_t>(parent.size());
        const auto ownPosition = static_cast<std::int16_t>(hierarchy);
        std::uint32_t holder = current;
        if (position[current] == hierarchy) {
            holder = parent[current];
            ++lastIndex;
        } else if (hierarchy >= lastIndex) {
            lastIndex = static_cast<std::int16_t>(hierarchy);
        } else {
            std::uint32_t at = current;
            while (at != kNoNode && position[at] != ownPosition) at = parent[at];
            holder = at == kNoNode ? 0 : parent[at] != kNoNode ? parent[at] : at;
            ++lastIndex;
        }
        parent.push_back(holder);
        position.push_back(ownPosition);
        depth.push_back(depth[holder] + 1);
        children.emplace_back();
        children[holder].push_back(node);
        names.push_back(name);
        ++nameCount[name];
        deepest = std::max(deepest, depth.back());
        current = node;
    }
};

// Reads the chunks of a 3DS file that place keyframer nodes; a chunk the library would stop at
// (shorter than its header or longer than the file) ends the reading there, as it ends the library's.
struct Max3dsReader {
    const std::vector<std::uint8_t>& bytes;
    Max3dsTree tree;
    bool stopped = false;

    std::uint32_t little(std::size_t at, int width) const
    {
        std::uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
        return value;
    }

    // Calls `body(id, start, end)` for each chunk between `at` and `limit`, as the library walks them.
    template <class Body>
    void chunks(std::size_t at, std::size_t limit, Body body)
    {
        while (!stopped && at < limit && limit - at >= 6) {
            const std::uint16_t id = static_cast<std::uint16_t>(little(at, 2));
            const std::uint32_t size = little(at + 2, 4);
            if (size < 6 || size - 6 > bytes.size() - at - 6) {
                stopped = true;
                return;
            }
            if (size > 6) body(id, at + 6, at + size);
            at += size;
        }
    }

    // A track's name chunk: the node's name, two ignored words and the hierarchy number.
    void trackName(std::uint16_t track, std::size_t at, std::size_t end)
    {
        const auto zero = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{0});
        if (zero == bytes.begin() + static_cast<std::ptrdiff_t>(end)) {
            stopped = true;
            return;
        }
        const std::string name(bytes.begin() + static_cast<std::ptrdiff_t>(at), zero);
        // A track of a camera or a light names a node that may be there already: it becomes current.
        if (track != kObjectTrack) {
            if (const std::uint32_t known = tree.find(name); known != kNoNode) {
                tree.current = known;
                return;
            }
        }
        const std::size_t hierarchyAt = static_cast<std::size_t>(zero - bytes.begin()) + 1 + 4;
        if (hierarchyAt + 2 > end) {
            stopped = true;
            return;
        }
        tree.place(name, static_cast<std::uint16_t>(little(hierarchyAt, 2) + 1));
    }

    void dummyName(std::size_t at, std::size_t end)
    {
        const auto zero = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{0});
        if (tree.names[tree.current] == "$$$DUMMY")
            tree.rename(tree.current, std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at), zero));
    }

    void read()
    {
        chunks(0, bytes.size(), [&](std::uint16_t id, std::size_t start, std::size_t end) {
            if (id != kMainChunk) return;
            chunks(start, end, [&](std::uint16_t inner, std::size_t innerStart, std::size_t innerEnd) {
                if (inner != kKeyframerChunk) return;
                chunks(innerStart, innerEnd, [&](std::uint16_t track, std::size_t trackStart, std::size_t trackEnd) {
                    if (track < kFirstTrack || track > kLastTrack) return;
                    chunks(trackStart, trackEnd, [&](std::uint16_t item, std::size_t itemStart, std::size_t itemEnd) {
                        if (item == kTrackName) trackName(track, itemStart, itemEnd);
                        if (item == kDummyName) dummyName(itemStart, itemEnd);
                    });
                });
            });
        });
    }
};

}  // namespace

int max3dsNodeDepth(const std::vector<std::uint8_t>& bytes)
{
    Max3dsReader reader{bytes, {}, false};
    reader.read();
    return reader.tree.parent.size() > 1 ? reader.tree.deepest : 0;
}

}  // namespace qor::scene
