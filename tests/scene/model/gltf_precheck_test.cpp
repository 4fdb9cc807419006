// The glTF primitives refused before the importer reads them: those on which its readers allocated a
// face count below zero or read a face they never wrote, in both versions of the format.
#include "scene/model/gltf_precheck.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "scene/model/model_import.h"
#include "test_data.h"

namespace qor::scene {
namespace {

// A glTF 2 document of one primitive over 8 positions (accessor 0) and 36 indices (accessor 1).
std::string document(const std::string& primitive, int indexCount = 36, int positionCount = 8)
{
    // The primitive text goes straight into the array, so a caller can close one object and open
    // another to get two primitives. The accessors carry counts and nothing else, which is enough
    // for the primitive check because it reads no vertex data.
    return R"({"asset": {"version": "2.0"}, "accessors": [{"count": )" + std::to_string(positionCount) +
           R"(}, {"count": )" + std::to_string(indexCount) + R"(}], "meshes": [{"primitives": [)" + primitive + "]}]}";
}

// The table fixes when a primitive is refused: a closed line (mode 2) as soon as it has indices, a
// line strip below 2 vertices, a triangle strip or fan below 3. The vertices are counted from the
// indices when there are some, else from POSITION: the unindexed fan is refused for its 2
// positions although accessor 1 still says 36.
TEST(GltfPrecheck, ShortStripsFansLinesIndexedLoopsAndBrokenJsonAreRefused)
{
    const std::string loop = "модель не прочитана: замкнутые линии с индексами в glTF не поддерживаются — "
                             "экспортируйте модель без линий";
    const std::string shortOne =
        "модель не прочитана: в glTF полоса, веер или линия короче своего наименьшего числа вершин";
    const std::string broken = "модель не прочитана: JSON файла glTF не разобран";
    // The outer braces are left off so that a row can append its mode before closing the object.
    const std::string indexed = R"("attributes": {"POSITION": 0}, "indices": 1)";
    const std::string unindexed = R"("attributes": {"POSITION": 0})";
    const struct {
        const char* name;
        // Mode left out means triangles in glTF, so that row passes even with 0 indices. The row
        // with broken UTF-8 splits its literal after \xee because the following "e" is a hex digit
        // and would be taken into the escape.
        std::string json;
        // An empty reason means the text is let through. That covers an index accessor 7 where
        // only two exist, and text that is not JSON at all; JSON that is cut off, or balanced but
        // nested 300 deep, is refused as broken.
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
    // Finding the prefix at position 0 is a starts-with test, so the wording after it is left open
    // here.
    EXPECT_EQ(error.rfind("модель не прочитана: замкнутые линии с индексами", 0), 0u) << error;
}

}  // namespace
}  // namespace qor::scene

namespace qor::scene {
namespace {

// A glTF 2 document whose accessor 0 reads `count` VEC3 floats from view 0 of `viewLength` bytes at
// `viewOffset` in buffer 0 of `bufferLength` bytes.
std::string sizedGltfDocument(const std::string& count, int viewLength, int viewOffset, int bufferLength,
                              const std::string& extra = {})
{
    // Each element is three 4-byte floats, 12 bytes, so 8 of them fill a 96-byte view. The count
    // is text so that rows can write values no int holds. The extra text lands inside the accessor
    // object and has to begin with a comma; a key repeated there is expected to replace the
    // earlier one, as the row with view 5 shows.
    return R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": )" + std::to_string(bufferLength) +
           R"(}], "bufferViews": [{"buffer": 0, "byteOffset": )" + std::to_string(viewOffset) +
           R"(, "byteLength": )" + std::to_string(viewLength) + R"(}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": )" +
           count + R"(, "type": "VEC3")" + extra + "}]}";
}

// Sizes are checked at three levels: accessor in view, view in buffer, buffer in its data. An
// accessor offset of 4 makes 4 + 96 = 100 bytes, past 96. With a stride of 16, seven elements end
// at 6 * 16 + 12 = 108, though packed tightly they would need only 84. A view of 96 bytes at
// offset 8 ends at 104, past a buffer of 100.
TEST(GltfPrecheck, AccessorsViewsAndBuffersMustFitWhatHoldsThem)
{
    const std::string accessor =
        "модель повреждена: accessor glTF объявляет больше элементов, чем вмещает его участок буфера";
    const std::string view = "модель повреждена: участок буфера glTF выходит за свой буфер";
    const std::string buffer = "модель повреждена: буфер glTF длиннее данных, в которых он лежит";
    const struct {
        const char* name;
        std::string json;
        // Length of the GLB's binary chunk, or -1 when it is not known: the same 96-byte buffer is
        // refused against 95 bytes and accepted against -1. Base64 data is measured from the URI
        // itself, so those rows pass -1 and are still judged.
        std::int64_t binary;
        // An accessor without a view stands for zeros and has no buffer to bound it, so a limit on
        // size has to do that: 4,000,000,000 elements of 12 bytes would be 48 GB and are refused,
        // 100 elements are accepted.
        std::string reason;
    } cases[] = {
        {"fits exactly", sizedGltfDocument("8", 96, 0, 96), 96, ""},
        {"one element too many", sizedGltfDocument("9", 96, 0, 96), 96, accessor},
        {"billions of elements", sizedGltfDocument("4294967295", 96, 0, 96), 96, accessor},
        {"count past 64 bits", sizedGltfDocument("18446744073709551615", 96, 0, 96), 96, accessor},
        {"negative count", sizedGltfDocument("-1", 96, 0, 96), 96, accessor},
        {"offset pushes the last one out", sizedGltfDocument("8", 96, 0, 96, R"(, "byteOffset": 4)"), 96, accessor},
        {"stride of the view counts",
         R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 96}], "bufferViews": [{"buffer": 0, "byteLength": 96,
             "byteStride": 16}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": 7, "type": "VEC3"}]})",
         96, accessor},
        {"view past its buffer", sizedGltfDocument("1", 96, 8, 100), 100, view},
        {"view of a missing buffer",
         R"({"asset": {"version": "2.0"}, "bufferViews": [{"buffer": 3, "byteLength": 4}]})", -1, view},
        {"buffer longer than the binary chunk", sizedGltfDocument("8", 96, 0, 96), 95, buffer},
        {"binary chunk unknown", sizedGltfDocument("8", 96, 0, 96), -1, ""},
        {"base64 data of 3 bytes for 4",
         R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": "data:application/octet-stream;base64,AAAA"}]})",
         -1, buffer},
        {"base64 data of 4 bytes",
         R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": "data:application/octet-stream;base64,AAAAAA=="}]})",
         -1, ""},
        {"zeros beyond any model",
         R"({"asset": {"version": "2.0"}, "accessors": [{"componentType": 5126, "count": 4000000000, "type": "VEC3"}]})",
         -1, accessor},
        {"a few zeros",
         R"({"asset": {"version": "2.0"}, "accessors": [{"componentType": 5126, "count": 100, "type": "VEC3"}]})",
         -1, ""},
        {"accessor of a missing view", sizedGltfDocument("1", 96, 0, 96, R"(, "bufferView": 5)"), 96, accessor},
        {"glTF 1 is not judged here", R"({"asset": {"version": "1.0"}, "accessors": {"a": {"count": 99}}})", -1, ""},
    };
    // Folder and file name stay empty because no row refers to a file beside the model.
    for (const auto& c : cases) EXPECT_EQ(gltfSizesRefused(c.json, {c.binary, {}, {}}), c.reason) << c.name;
}

TEST(GltfPrecheck, AStripWithoutPositionsIsRefusedBeforeTheImporterAsksForGigabytes)
{
    // This GLB's line strip names no positions; the importer counted its segments as 2^32 - 1 and
    // asked for 64 GB at once.
    const std::string refused = "модель повреждена: у полосы, веера или линии glTF нет вершин";
    // NORMAL points at an accessor of 8 elements, yet the strip is refused: only POSITION supplies
    // the vertex count.
    EXPECT_EQ(gltfPrimitivesRefused(R"({"accessors": [{"count": 8}], "meshes": [{"primitives": [{"attributes": {"NORMAL": 0}, "mode": 3}]}]})"),
              refused);
    EXPECT_EQ(gltfPrimitivesRefused(R"({"meshes": [{"primitives": [{"mode": 5}]}]})"), refused);
    // Plain triangles without positions pass, since this refusal concerns strips, fans and lines
    // alone.
    EXPECT_EQ(gltfPrimitivesRefused(R"({"meshes": [{"primitives": [{"mode": 4}]}]})"), "");
    ImportedModel model;
    std::string error;
    EXPECT_FALSE(importModelFile(testDataFolder() + "/scene/hostile/glb_strip_without_positions.glb", model, error));
    // The whole text is compared, which also fixes that the import appends the file's name to the
    // reason the precheck gives.
    EXPECT_EQ(error, refused + " (файл «glb_strip_without_positions.glb»)");
}

TEST(GltfPrecheck, ATextFileIsMeasuredAgainstItsBufferFile)
{
    const std::string folder = testing::TempDir() + "/gltf_precheck_buffer_file";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the check measures it.
    std::ofstream(folder + "/data.bin", std::ios::binary) << std::string(50, '\0');
    const std::string json = R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 96, "uri": "data.bin"}]})";
    // A text glTF has no binary chunk, hence -1; the buffer's URI is looked up in the given
    // folder, and the reason reports the 50 bytes found against the 96 declared.
    EXPECT_EQ(gltfSizesRefused(json, {-1, folder, "ваза.gltf"}),
              "модель не прочитана: файл «data.bin», на который ссылается «ваза.gltf», обрезан (50 байт из 96) — "
              "положите рядом с моделью целый файл");
    // Opening for output truncates, so the file now holds exactly 96 bytes, not 50 + 96, and the
    // equal length is accepted.
    std::ofstream(folder + "/data.bin", std::ios::binary) << std::string(96, '\0');
    EXPECT_EQ(gltfSizesRefused(json, {-1, folder, "ваза.gltf"}), "");
    // An empty folder is not in itself a reason to refuse a buffer that names a file.
    EXPECT_EQ(gltfSizesRefused(json, {-1, {}, "ваза.gltf"}), "");
}

}  // namespace
}  // namespace qor::scene
