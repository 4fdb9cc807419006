// The glTF primitives refused before the importer reads them: those on which its readers allocated a
// face count below zero or read a face they never wrote, in both versions of the format.
#include "scene/model/gltf_precheck.h"

#include <gtest/gtest.h>

#include "scene/model/model_import.h"
#include "test_data.h"

namespace qor::scene {
namespace {

// A glTF 2 document of one primitive over 8 positions (accessor 0) and 36 indices (accessor 1).
std::string document(const std::string& primitive, int indexCount = 36, int positionCount = 8)
{
    return R"({"asset": {"version": "2.0"}, "accessors": [{"count": )" + std::to_string(positionCount) +
           R"(}, {"count": )" + std::to_string(indexCount) + R"(}], "meshes": [{"primitives": [)" + primitive + "]}]}";
}

TEST(GltfPrecheck, ShortStripsFansLinesIndexedLoopsAndBrokenJsonAreRefused)
{
    const std::string loop = "модель не прочитана: замкнутые линии с индексами в glTF не поддерживаются — "
                             "экспортируйте модель без линий";
    const std::string shortOne =
        "модель не прочитана: в glTF полоса, веер или линия короче своего наименьшего числа вершин";
    const std::string broken = "модель не прочитана: JSON файла glTF не разобран";
    const std::string indexed = R"("attributes": {"POSITION": 0}, "indices": 1)";
    const std::string unindexed = R"("attributes": {"POSITION": 0})";
    const struct {
        const char* name;
        std::string json;
        std::string reason;
    } cases[] = {
        {"triangles", document("{" + indexed + ", \"mode\": 4}"), ""},
        {"mode left out", document("{" + indexed + "}", 0), ""},
        {"indexed loop", document("{" + indexed + ", \"mode\": 2}"), loop},
        {"loop without indices", document("{" + unindexed + ", \"mode\": 2}"), ""},
        {"strip of two", document("{" + indexed + ", \"mode\": 5}", 2), shortOne},
        {"strip of three", document("{" + indexed + ", \"mode\": 5}", 3), ""},
        {"fan of two positions", document("{" + unindexed + ", \"mode\": 6}", 36, 2), shortOne},
        {"fan of no indices", document("{" + indexed + ", \"mode\": 6}", 0), shortOne},
        {"line strip of one", document("{" + indexed + ", \"mode\": 3}", 1), shortOne},
        {"line strip of two", document("{" + indexed + ", \"mode\": 3}", 2), ""},
        {"second primitive", document("{" + indexed + "}, {" + indexed + ", \"mode\": 2}"), loop},
        {"accessor out of range", document(R"({"attributes": {"POSITION": 0}, "indices": 7, "mode": 5})"), ""},
        {"glTF 1 names",
         R"({"accessors": {"p": {"count": 8}, "i": {"count": 2}},
             "meshes": {"m": {"primitives": [{"attributes": {"POSITION": "p"}, "indices": "i", "mode": 6}]}}})",
         shortOne},
        {"names not UTF-8",
         "{\"accessors\": [{\"count\": 8}, {\"count\": 36}], \"meshes\": [{\"name\": \"\xee\", "
         "\"primitives\": [{\"attribu\xee" "es\": {\"POSITION\": 0}, \"indices\": 1, \"mode\": 2}]}]}",
         loop},
        {"byte order mark", "\xEF\xBB\xBF" + document("{" + indexed + ", \"mode\": 2}"), loop},
        {"not JSON", "ply\nformat ascii 1.0", ""},
        {"broken JSON", R"({"meshes": [)", broken},
        {"nested too deep", "{\"a\": " + std::string(300, '[') + std::string(300, ']') + "}", broken},
    };
    for (const auto& c : cases) EXPECT_EQ(gltfPrimitivesRefused(c.json), c.reason) << c.name;
}

TEST(GltfPrecheck, TheImportRefusesABinaryFileWithALoopPastItsVertices)
{
    // Every segment of this file's loop points past the 8 vertices; the importer read a null face.
    ImportedModel model;
    std::string error;
    EXPECT_FALSE(importModelFile(testDataFolder() + "/scene/hostile/glb_line_loop_past_the_vertices.glb", model,
                                 error));
    EXPECT_EQ(error.rfind("модель не прочитана: замкнутые линии с индексами", 0), 0u) << error;
}

}  // namespace
}  // namespace qor::scene
