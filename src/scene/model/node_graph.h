#pragma once
// The node graph of a model file, read before the import library sees the file. The library's
// readers walk a file's nodes by recursion as the file links them: a node that holds itself, directly
// or through others, runs them off the import program's stack, and so does a chain deeper than that
// stack holds. One check refuses both, for every accepted format that links nodes: FBX objects and
// their record nesting, COLLADA nodes with their nesting and node instances, glTF nodes and their
// children, and the node tree that a 3DS file's keyframer builds.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::scene {

/// The stack the import program runs its reading on (its main thread's limit, set by the program
/// that starts it).
inline constexpr std::uint64_t kImportProgramStackBytes = std::uint64_t{8} << 20;
/// The deepest node nesting a model file may hold. On kImportProgramStackBytes the import library
/// survives about 6 600 levels of COLLADA nodes (nested or instanced), 7 100 of FBX models, 17 500 of
/// glTF nodes and of 3DS keyframer nodes and 23 800 of FBX record scopes: this keeps a margin of six
/// below the least of them, far past what a modelling program writes.
inline constexpr int kLargestModelNodeDepth = 1000;

/// Nodes by index and the nodes each one holds (nests or instances). A node `passes` when it only
/// stands for the nodes it holds (a reference resolved to every node it may name) and adds no level.
struct ModelNodeGraph {
    std::vector<std::vector<std::uint32_t>> held;
    std::vector<bool> passes;

    /// Adds a node and returns its index.
    std::uint32_t add(bool passing = false);
};

/// What a node graph holds that the import library cannot read.
enum class NodeGraphFault { none, ring, tooDeep };

/// Whether a node holds itself through the graph, or a chain of nodes (those that pass not counted)
/// is longer than `depthLimit`. Iterative and linear in the nodes and links.
NodeGraphFault nodeGraphFault(const ModelNodeGraph& graph, int depthLimit = kLargestModelNodeDepth);

/// The node graph of a COLLADA document: its nodes and visual scenes, each holding the nodes nested
/// in it and the nodes its node instances may name (by id among the library's nodes and scenes, else
/// by id or name anywhere, as the library resolves them).
ModelNodeGraph colladaNodeGraph(const std::vector<std::uint8_t>& bytes);
/// The node graph of a glTF document's JSON (glTF 2 nodes by index, glTF 1 by key): each node holding
/// its children. Empty when the text is no JSON object.
ModelNodeGraph gltfNodeGraph(const std::string& jsonText);
/// The fault of an FBX file (text or binary): its objects' links (a child held by each of its
/// parents, ids compared as the library reads them) and the nesting of its scopes or records.
NodeGraphFault fbxNodeFault(const std::vector<std::uint8_t>& bytes, int depthLimit = kLargestModelNodeDepth);
/// The depth of the node tree that the keyframer chunks of a 3DS file build in the import library,
/// placed by their hierarchy numbers as the library places them; 0 without a keyframer.
int max3dsNodeDepth(const std::vector<std::uint8_t>& bytes);

/// The refusal of a model file whose node holds itself, by the file's name.
std::string nodeInItselfText(const std::string& name);
/// Why the import library may not read a model file of the lower-case extension: its nodes hold
/// themselves or nest deeper than kLargestModelNodeDepth; the refusal names the file by `name`.
/// Empty when it may, and for formats without nodes.
std::string modelNodesRefused(const std::string& extension, const std::vector<std::uint8_t>& bytes,
                              const std::string& name);

}  // namespace qor::scene
