// Model files whose nodes hold themselves or nest deeper than the import library survives are
// refused by the file's name and its fault before the library reads them, in every format that links
// nodes; trees up to the limit still import.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "scene/collada_fixture.h"
#include "scene/gltf_fixture.h"
#include "scene/model/model_import.h"
#include "scene/model/node_graph.h"
#include "temp_folder.h"

namespace qor::scene {
namespace {

using test::GltfFixture;
using test::kTriangle;

std::vector<std::uint8_t> nodeGraphBytes(const std::string& text) { return {text.begin(), text.end()}; }

// A chain of nodes, node 0 at the top, with leaves beside it and, when `ringFrom` is set, a link from
// that chain node back to the chain node `ringTo` at or above it. The depth is the chain's length.
struct NodeChain {
    int depth = 3;
    std::vector<int> leavesUnder;  ///< a leaf under each of these chain nodes (each above the last one)
    std::vector<bool> instanced;   ///< per chain node below the top: held by an instance, not nested
    int ringFrom = -1;
    int ringTo = -1;
};

// glTF: the chain's nodes each list the next as a child; leaves come after them; the last chain node
// holds the triangle.
std::string nodeGraphGltf(const NodeChain& chain)
{
    GltfFixture f;
    const int mesh = f.mesh(f.primitive(kTriangle));
    for (int i = 0; i < chain.depth; ++i) {
        nlohmann::json node = nlohmann::json::object();
        if (i + 1 < chain.depth) node["children"].push_back(i + 1);
        for (std::size_t leaf = 0; leaf < chain.leavesUnder.size(); ++leaf)
            if (chain.leavesUnder[leaf] == i) node["children"].push_back(chain.depth + static_cast<int>(leaf));
        if (i == chain.ringFrom) node["children"].push_back(chain.ringTo);
        if (i + 1 == chain.depth) node["mesh"] = mesh;
        f.node(node);
    }
    for (std::size_t leaf = 0; leaf < chain.leavesUnder.size(); ++leaf) f.node({{"mesh", mesh}});
    f.doc["scenes"] = {{{"nodes", {0}}}};
    f.doc["scene"] = 0;
    const std::vector<std::uint8_t> bytes = f.gltf();
    return {bytes.begin(), bytes.end()};
}

std::string nodeGraphColladaDocument(const std::string& nodeLibrary, const std::string& scenes)
{
    return test::colladaDocument("<library_nodes>" + nodeLibrary + "</library_nodes>\n<library_visual_scenes>" + scenes +
                                     "</library_visual_scenes>",
                                 "n0");
}

// COLLADA: chain node 0 is the visual scene; each node below it is nested in the one above, or is a
// node of the library that the one above instances (with the nodes nested in it up to the next
// instanced one); leaves are nested nodes holding the triangle.
std::string nodeGraphCollada(const NodeChain& chain)
{
    std::string library, scene;
    std::string* into = &scene;
    std::string closing;
    for (int i = 0; i < chain.depth; ++i) {
        const bool instanced = i > 0 && chain.instanced[static_cast<std::size_t>(i - 1)];
        const std::string id = "n" + std::to_string(i);
        if (instanced) {
            *into += "<instance_node url=\"#" + id + "\"/>" + closing;
            closing.clear();
            into = &library;
        }
        *into += i == 0 ? "<visual_scene id=\"n0\">" : "<node id=\"" + id + "\">";
        closing.insert(0, i == 0 ? "</visual_scene>" : "</node>");
        for (std::size_t leaf = 0; leaf < chain.leavesUnder.size(); ++leaf)
            if (chain.leavesUnder[leaf] == i)
                *into += "<node id=\"leaf" + std::to_string(leaf) + "\"><instance_geometry url=\"#g\"/></node>";
        if (i == chain.ringFrom) *into += "<instance_node url=\"#n" + std::to_string(chain.ringTo) + "\"/>";
        if (i + 1 == chain.depth) *into += "<instance_geometry url=\"#g\"/>";
    }
    *into += closing;
    return nodeGraphColladaDocument(library, scene);
}

// FBX text: chain node 0 is the scene root (id 0), the others Models each linked under the one above;
// leaves are Models too, and the triangle's geometry lies under the first Model.
std::string nodeGraphFbx(const NodeChain& chain)
{
    std::string objects = R"(	Geometry: 999999, "Geometry::tri", "Mesh" {
		Vertices: *9 {
			a: 0,0,0,1,0,0,0,1,0
		}
		PolygonVertexIndex: *3 {
			a: 0,1,-3
		}
		GeometryVersion: 124
	}
)";
    std::string links = "\tC: \"OO\",999999,1\n";
    const auto model = [&](int id, int parent) {
        objects += "\tModel: " + std::to_string(id) + ", \"Model::m" + std::to_string(id) + "\", \"Mesh\" {\n\t\tVersion: 232\n\t}\n";
        links += "\tC: \"OO\"," + std::to_string(id) + "," + std::to_string(parent) + "\n";
    };
    for (int i = 1; i < chain.depth; ++i) model(i, i - 1);
    for (std::size_t leaf = 0; leaf < chain.leavesUnder.size(); ++leaf)
        model(chain.depth + static_cast<int>(leaf), chain.leavesUnder[leaf]);
    if (chain.ringFrom >= 0) links += "\tC: \"OO\"," + std::to_string(chain.ringTo) + "," + std::to_string(chain.ringFrom) + "\n";
    return "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n\tFBXVersion: 7400\n}\n"
           "Objects:  {\n" + objects + "}\nConnections:  {\n" + links + "}\n";
}

// An FBX text file whose first record holds scopes nested `depth` deep.
std::string nodeGraphFbxScopes(int depth)
{
    std::string text = nodeGraphFbx(NodeChain{});
    std::string scopes = "Deep: ";
    for (int i = 0; i < depth; ++i) scopes += "a: {";
    scopes += std::string(static_cast<std::size_t>(depth), '}') + "\n";
    return text.insert(text.find("Objects:"), scopes);
}

std::string chunk3ds(std::uint16_t id, const std::string& body)
{
    std::string out;
    const std::uint32_t size = static_cast<std::uint32_t>(body.size() + 6);
    for (int i = 0; i < 2; ++i) out += static_cast<char>(id >> (8 * i));
    for (int i = 0; i < 4; ++i) out += static_cast<char>(size >> (8 * i));
    return out + body;
}

std::string nodeGraphLittle(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
}

// A 3DS file of one triangle whose keyframer places `depth` object nodes each under the one before
// (hierarchy numbers counting up), so that the library's node tree is `depth` + 1 deep with its root.
std::string nodeGraph3ds(int depth)
{
    std::string vertices = nodeGraphLittle(3, 2), faces = nodeGraphLittle(1, 2) + nodeGraphLittle(0, 2) + nodeGraphLittle(1, 2) + nodeGraphLittle(2, 2) + nodeGraphLittle(0, 2);
    for (const float v : kTriangle) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        vertices += nodeGraphLittle(bits, 4);
    }
    const std::string mesh = chunk3ds(0x4000, std::string("tri", 4) + chunk3ds(0x4100, chunk3ds(0x4110, vertices) + chunk3ds(0x4120, faces)));
    std::string tracks;
    for (int i = 0; i < depth; ++i)
        tracks += chunk3ds(0xB002, chunk3ds(0xB030, nodeGraphLittle(static_cast<std::uint32_t>(i), 2)) +
                                       chunk3ds(0xB010, std::string("tri", 4) + nodeGraphLittle(0, 4) +
                                                            nodeGraphLittle(static_cast<std::uint32_t>(i - 1), 2)));
    return chunk3ds(0x4D4D, chunk3ds(0x0002, nodeGraphLittle(3, 4)) + chunk3ds(0x3D3D, chunk3ds(0x3D3E, nodeGraphLittle(3, 4)) + mesh) +
                                chunk3ds(0xB000, tracks));
}

NodeChain plainChain(int depth)
{
    NodeChain chain;
    chain.depth = depth;
    chain.instanced.assign(static_cast<std::size_t>(depth), false);
    return chain;
}

NodeChain instancedChain(int depth)
{
    NodeChain chain = plainChain(depth);
    chain.instanced.assign(static_cast<std::size_t>(depth), true);
    return chain;
}

std::string ringText(const std::string& name) { return "модель не прочитана: в файле «" + name + "» узел содержит сам себя"; }
std::string deepText(const std::string& name)
{
    return "модель не прочитана: в файле «" + name + "» узлы вложены глубже 1 000 уровней";
}

TEST(ModelNodeGraph, NodesInARingOrPastTheDepthAreRefusedByNameBeforeTheLibraryAndTreesUpToItImport)
{
    ASSERT_EQ(kLargestModelNodeDepth, 1000);
    const int limit = kLargestModelNodeDepth;
    const struct {
        const char* file;
        std::function<std::string()> text;
        bool ring;
        bool deep;
    } cases[] = {
        {"сам_в_себе.dae",
         [] {
             return nodeGraphColladaDocument(R"(<node id="a"><instance_geometry url="#g"/><instance_node url="#a"/></node>)",
                                             R"(<visual_scene id="n0"><node><instance_node url="#a"/></node></visual_scene>)");
         },
         true, false},
        {"друг_в_друге.dae",
         [] {
             return nodeGraphColladaDocument(
                 R"(<node id="a"><instance_node url="#b"/></node><node id="b"><instance_geometry url="#g"/><instance_node url="#a"/></node>)",
                 R"(<visual_scene id="n0"><node><instance_node url="#a"/></node></visual_scene>)");
         },
         true, false},
        // The library falls back to nodes of the scene by name, and takes the scene for a node too.
        {"по_имени.dae",
         [] {
             return nodeGraphColladaDocument("", R"(<visual_scene id="n0"><node name="x"><instance_geometry url="#g"/><node><instance_node url="#x"/></node></node></visual_scene>)");
         },
         true, false},
        {"сцена_в_себе.dae",
         [] {
             return nodeGraphColladaDocument("", R"(<visual_scene id="n0"><node><instance_geometry url="#g"/><instance_node url="#n0"/></node></visual_scene>)");
         },
         true, false},
        {"кольцо.gltf", [] { NodeChain c = plainChain(3); c.ringFrom = 2; c.ringTo = 0; return nodeGraphGltf(c); }, true, false},
        {"кольцо.fbx", [] { NodeChain c = plainChain(4); c.ringFrom = 3; c.ringTo = 1; return nodeGraphFbx(c); }, true, false},
        {"цепь.gltf", [] { return nodeGraphGltf(plainChain(100'000)); }, false, true},
        {"вложенные.dae", [] { return nodeGraphCollada(plainChain(100'000)); }, false, true},
        {"экземпляры.dae", [limit] { return nodeGraphCollada(instancedChain(limit + 1)); }, false, true},
        {"цепь.fbx", [] { return nodeGraphFbx(plainChain(50'000)); }, false, true},
        {"области.fbx", [] { return nodeGraphFbxScopes(100'000); }, false, true},
        {"цепь.3ds", [limit] { return nodeGraph3ds(limit); }, false, true},
        {"у_предела.gltf", [limit] { return nodeGraphGltf(plainChain(limit)); }, false, false},
        {"у_предела.dae", [limit] { return nodeGraphCollada(plainChain(limit)); }, false, false},
        {"у_предела_экземпляры.dae", [limit] { return nodeGraphCollada(instancedChain(limit)); }, false, false},
        {"у_предела.fbx", [limit] { return nodeGraphFbx(plainChain(limit)); }, false, false},
        {"у_предела_области.fbx", [limit] { return nodeGraphFbxScopes(limit - 1); }, false, false},
        {"у_предела.3ds", [limit] { return nodeGraph3ds(limit - 1); }, false, false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string text = c.text();
        const std::string expected = c.ring ? ringText(c.file) : c.deep ? deepText(c.file) : std::string();
        // Our own check says it before the library sees the file...
        EXPECT_EQ(modelNodesRefused(lowerExtension(c.file), nodeGraphBytes(text), c.file), expected) << c.file;
        // ...and the import program gives the user that reason, or the model.
        std::ofstream(folder.file(c.file), std::ios::binary) << text;
        ImportedModel model;
        std::string error;
        EXPECT_EQ(importModelFile(folder.file(c.file), model, error), expected.empty()) << c.file << ": " << error;
        if (!expected.empty()) {
            EXPECT_EQ(error, expected) << c.file;
        } else {
            EXPECT_GT(model.triangleCount(), 0) << c.file;
        }
    }
}

// A binary FBX file whose records nest `depth` deep, each holding the next.
std::vector<std::uint8_t> nodeGraphFbxBinaryNesting(int depth)
{
    // Records of version 7400: end offset, property count and property bytes (4 bytes each), the
    // name's length and the name (one letter); then each record's nested list, closed by a null
    // record of 13 bytes, and the file's list closed by one more.
    std::string file = std::string("Kaydara FBX Binary  \0\x1a\0", 23) + nodeGraphLittle(7400, 4);
    const std::size_t start = file.size();
    const std::size_t headers = static_cast<std::size_t>(depth) * 14;
    for (int i = 0; i < depth; ++i) {
        const std::size_t nullsAfter = static_cast<std::size_t>(depth - i) * 13;
        file += nodeGraphLittle(static_cast<std::uint32_t>(start + headers + nullsAfter), 4) + nodeGraphLittle(0, 4) +
                nodeGraphLittle(0, 4) + '\x01' + 'N';
    }
    file += std::string(static_cast<std::size_t>(depth + 1) * 13, '\0');
    return {file.begin(), file.end()};
}

TEST(ModelNodeGraph, TheRecordsOfABinaryFbxFileCountTheirNesting)
{
    EXPECT_EQ(fbxNodeFault(nodeGraphFbxBinaryNesting(kLargestModelNodeDepth)), NodeGraphFault::none);
    EXPECT_EQ(fbxNodeFault(nodeGraphFbxBinaryNesting(kLargestModelNodeDepth + 1)), NodeGraphFault::tooDeep);
    EXPECT_EQ(fbxNodeFault(nodeGraphFbxBinaryNesting(100'000)), NodeGraphFault::tooDeep);
}

// Over generated chains with leaves, a ring anywhere and depths on both sides of the limit, in each
// format: the file is refused for its ring, else for its depth past the limit, else accepted.
RC_GTEST_PROP(ModelNodeGraphProperties, ARingOrADepthPastTheLimitIsRefusedInEveryFormat, ())
{
    const int limit = kLargestModelNodeDepth;
    NodeChain chain;
    chain.depth = *rc::gen::oneOf(rc::gen::inRange(3, 40), rc::gen::inRange(limit - 2, limit + 3));
    const int leaves = *rc::gen::inRange(0, 12);
    for (int i = 0; i < leaves; ++i) chain.leavesUnder.push_back(*rc::gen::inRange(0, chain.depth - 1));
    chain.instanced = *rc::gen::container<std::vector<bool>>(static_cast<std::size_t>(chain.depth), rc::gen::arbitrary<bool>());
    const bool ring = *rc::gen::arbitrary<bool>();
    const int format = *rc::gen::inRange(0, 3);
    if (ring) {
        chain.ringFrom = *rc::gen::inRange(0, chain.depth);
        chain.ringTo = *rc::gen::inRange(0, chain.ringFrom + 1);
        // The FBX root (id 0) is no object that can lie under another.
        if (format == 2) chain.ringTo = std::max(chain.ringTo, 1);
        chain.ringFrom = std::max(chain.ringFrom, chain.ringTo);
    }
    const std::string name = format == 0 ? "модель.gltf" : format == 1 ? "модель.dae" : "модель.fbx";
    const std::string text = format == 0 ? nodeGraphGltf(chain) : format == 1 ? nodeGraphCollada(chain) : nodeGraphFbx(chain);
    const std::string expected = ring ? ringText(name) : chain.depth > limit ? deepText(name) : std::string();
    RC_ASSERT(modelNodesRefused(lowerExtension(name), nodeGraphBytes(text), name) == expected);
}

}  // namespace
}  // namespace qor::scene
