#include "scene/model/node_graph.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/number_format.h"
#include "base/translation.h"

namespace qor::scene {
namespace {

// The JSON of a glTF file: the whole of a text file, the first chunk of a binary one (its length at
// byte 12, the JSON from byte 20; the lengths were checked against the file before).
std::string gltfJsonOf(const std::vector<std::uint8_t>& bytes)
{
    const bool binary = bytes.size() >= 20 && bytes[0] == 'g' && bytes[1] == 'l' && bytes[2] == 'T' && bytes[3] == 'F';
    if (!binary) return {bytes.begin(), bytes.end()};
    const std::size_t length = std::size_t{bytes[12]} | std::size_t{bytes[13]} << 8 | std::size_t{bytes[14]} << 16 |
                               std::size_t{bytes[15]} << 24;
    const auto start = bytes.begin() + 20;
    return {start, start + static_cast<std::ptrdiff_t>(std::min(length, bytes.size() - 20))};
}

NodeGraphFault faultOf(const std::string& extension, const std::vector<std::uint8_t>& bytes)
{
    if (extension == ".fbx") return fbxNodeFault(bytes);
    if (extension == ".dae") return nodeGraphFault(colladaNodeGraph(bytes));
    if (extension == ".gltf" || extension == ".glb") return nodeGraphFault(gltfNodeGraph(gltfJsonOf(bytes)));
    if (extension == ".3ds")
        return max3dsNodeDepth(bytes) > kLargestModelNodeDepth ? NodeGraphFault::tooDeep : NodeGraphFault::none;
    return NodeGraphFault::none;
}

}  // namespace

std::uint32_t ModelNodeGraph::add(bool passing)
{
    held.emplace_back();
    passes.push_back(passing);
    return static_cast<std::uint32_t>(held.size() - 1);
}

NodeGraphFault nodeGraphFault(const ModelNodeGraph& graph, int depthLimit)
{
    // Depth-first from every node not yet walked, with a stack of our own: a node on the stack that
    // is met again closes a ring; a finished node knows the longest chain it starts.
    enum : std::uint8_t { unseen, walking, done };
    const std::size_t count = graph.held.size();
    std::vector<std::uint8_t> state(count, unseen);
    std::vector<std::uint64_t> longest(count, 0);
    std::vector<std::pair<std::uint32_t, std::size_t>> path;
    bool deep = false;
    for (std::uint32_t start = 0; start < count; ++start) {
        if (state[start] != unseen) continue;
        state[start] = walking;
        path.emplace_back(start, 0);
        while (!path.empty()) {
            auto& [node, next] = path.back();
            const std::vector<std::uint32_t>& held = graph.held[node];
            if (next < held.size()) {
                const std::uint32_t child = held[next++];
                if (state[child] == walking) return NodeGraphFault::ring;
                if (state[child] == done) {
                    longest[node] = std::max(longest[node], longest[child]);
                } else {
                    state[child] = walking;
                    path.emplace_back(child, 0);
                }
                continue;
            }
            // `longest` held the deepest child's chain until now; the node adds its own level.
            const std::uint32_t finished = node;
            state[finished] = done;
            longest[finished] += graph.passes[finished] ? 0 : 1;
            deep = deep || longest[finished] > static_cast<std::uint64_t>(std::max(depthLimit, 0));
            path.pop_back();
            if (!path.empty()) longest[path.back().first] = std::max(longest[path.back().first], longest[finished]);
        }
    }
    return deep ? NodeGraphFault::tooDeep : NodeGraphFault::none;
}

std::string nodeInItselfText(const std::string& name)
{
    return trArgs("модель не прочитана: в файле «%1» узел содержит сам себя", name);
}

std::string modelNodesRefused(const std::string& extension, const std::vector<std::uint8_t>& bytes,
                              const std::string& name)
{
    switch (faultOf(extension, bytes)) {
    case NodeGraphFault::ring: return nodeInItselfText(name);
    case NodeGraphFault::tooDeep:
        return trArgs("модель не прочитана: в файле «%1» узлы вложены глубже %2 уровней", name,
                      groupDigits(integerText(kLargestModelNodeDepth)));
    case NodeGraphFault::none: break;
    }
    return {};
}

}  // namespace qor::scene
