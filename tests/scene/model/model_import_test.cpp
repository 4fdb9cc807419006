// Model import through Assimp: formats and messages, materials and pictures, units and axes, the
// anchor, merged meshes and the GLB of the product (checked by the glTF validator and Assimp).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "scene/export/export_checks.h"
#include "scene/gltf_fixture.h"
#include "scene/glb_reader.h"
#include "scene/model/model_import.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::scene {
namespace {

// Gives the path of a model in the import data folder; the tests that change such a model copy it
// to a temporary folder first.
std::string fixture(const std::string& name) { return testDataFolder() + "/scene/import/" + name; }

// For files that must load. It returns a value, so it can't use ASSERT_TRUE, which needs a void
// function: after a failure the caller goes on with whatever the model holds, and the message
// names the path and the error.
ImportedModel imported(const std::string& path)
{
    ImportedModel model;
    std::string error;
    EXPECT_TRUE(importModelFile(path, model, error)) << path << ": " << error;
    return model;
}

// Writes the bytes to the path and imports the file: it loads when `refusal` is empty, else it is
// refused with exactly that message.
// A refusal of the checks made before the importer reads a file, naming the file.
std::string inFile(const std::string& reason, const std::string& file) { return reason + " (файл «" + file + "»)"; }

// The reader is chosen by the path's extension, so a caller picks the format with the file name.
// The name argument only labels the case in failure messages.
void expectImport(const std::string& path, const std::string& bytes, const std::string& refusal,
                  const std::string& name)
{
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the import opens the file. Truncating lets many cases reuse one path without a longer
    // earlier case leaving its tail behind.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ImportedModel model;
    std::string error;
    // One comparison covers both outcomes: an empty refusal expects true, a text expects false.
    // The error is printed with the mismatch, which is the quickest way to see why a case that
    // should load did not.
    EXPECT_EQ(importModelFile(path, model, error), refusal.empty()) << name << ": " << error;
    if (!refusal.empty()) {
        EXPECT_EQ(error, refusal) << name;
    }
}

TEST(ModelImport, UnsupportedFormatsGetAdvice)
{
    struct Case {
        std::string path;
        std::string message;
    };
    // None of these paths needs to exist, since the message is made from the name alone. An empty
    // message means a supported format, whatever the letter case. A name that is only ".obj"
    // counts as having no extension, and the dot in the folder "/x.d" is not taken for one.
    const Case cases[] = {
        {"/x/Chair.FBX", ""},
        {"/x/model.skp", "SketchUp (.skp) не открывается напрямую — в SketchUp: Файл → Экспорт → 3D-модель → FBX или OBJ"},
        {"a.3dm", "Rhino (.3dm) не открывается напрямую — в Rhino: Файл → Экспорт → FBX или OBJ"},
        {"a.max", "3ds Max (.max) не открывается напрямую — в 3ds Max: Экспорт → FBX или OBJ"},
        {"a.blend", "Blender (.blend) не открывается напрямую — в Blender: Файл → Экспорт → FBX, OBJ или glTF"},
        {"/x/model", "формат «» не поддерживается — сохраните модель в FBX, OBJ, 3DS, DAE, STL, PLY или glTF"},
        {"/x/.obj", "формат «» не поддерживается — сохраните модель в FBX, OBJ, 3DS, DAE, STL, PLY или glTF"},
        {"/x.d/a.Bmp", "формат «.bmp» не поддерживается — сохраните модель в FBX, OBJ, 3DS, DAE, STL, PLY или glTF"},
    };
    for (const Case& c : cases) EXPECT_EQ(unsupportedFormatMessage(c.path), c.message) << c.path;
    ImportedModel model;
    std::string error;
    // The file does not exist, yet the answer is the advice and not a reading error: the extension
    // is judged before the file is opened. The expected text is taken from the table by position,
    // so cases[1] must remain the .skp entry.
    EXPECT_FALSE(importModelFile("/x/model.skp", model, error));
    EXPECT_EQ(error, cases[1].message);
    EXPECT_FALSE(importModelFile(fixture("missing.obj"), model, error));
    EXPECT_EQ(error, "не удалось прочитать файл");
    // This file can be read but holds no triangles, so it gets a third kind of answer, which names
    // the file and says what to export.
    EXPECT_FALSE(importModelFile(fixture("lines.obj"), model, error));
    EXPECT_EQ(error, "модель не прочитана: в файле «lines.obj» нет треугольников (только линии или точки?) — "
                     "экспортируйте модель с сетками");
}

TEST(ModelImport, BrokenFileReportsAssimpsError)
{
    TempFolder folder;
    const std::string path = folder.path() + "/broken.glb";
    std::ofstream(path) << "not a model";
    ImportedModel model;
    std::string error;
    EXPECT_FALSE(importModelFile(path, model, error));
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // error begins with the prefix. The rest is left open because it depends on how the library
    // words its failure.
    EXPECT_EQ(error.rfind("модель не прочитана: ", 0), 0U) << error;
}

TEST(ModelImport, FacesPointingPastTheVerticesAreRefused)
{
    TempFolder folder;
    const std::string path = folder.path() + "/bad.ply";
    // Three vertices are declared, so the valid indices are 0 to 2. The first face is sound and
    // the second names vertex 9: one bad face refuses the whole file instead of being dropped.
    std::ofstream(path) << "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                           "property float z\nelement face 2\nproperty list uchar int vertex_indices\nend_header\n"
                           "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n3 0 1 9\n";
    ImportedModel model;
    std::string error;
    EXPECT_FALSE(importModelFile(path, model, error));
    EXPECT_EQ(error.rfind("модель не прочитана: ", 0), 0U) << error;
}

TEST(ModelImport, PlyHeaderThatNeverEndsIsRefused)
{
    // The importer would loop forever at the end of this file; a header whose end line is only part
    // of another line does not end either.
    ImportedModel model;
    std::string error;
    const std::string refused = "модель не прочитана: заголовок PLY не завершён строкой end_header";
    EXPECT_FALSE(importModelFile(testDataFolder() + "/scene/hostile/ply_header_without_end.ply", model, error));
    EXPECT_EQ(error, inFile(refused, "ply_header_without_end.ply"));
    TempFolder folder;
    const std::string path = folder.path() + "/comment.ply";
    // The words end_header stand here at the end of a comment line. A search for them anywhere in
    // the text would take the header for finished, so the check has to compare whole lines.
    std::ofstream(path) << "ply\nformat ascii 1.0\ncomment no end_header\nelement vertex 1\nproperty float x\n";
    EXPECT_FALSE(importModelFile(path, model, error));
    EXPECT_EQ(error, inFile(refused, "comment.ply"));
}

TEST(ModelImport, AsciiPlyWithAWordThatIsNoNumberIsRefused)
{
    // The importer took the word "e" in a face list for a count and crashed on it; numbers in every
    // notation the format uses still load.
    ImportedModel model;
    std::string error;
    EXPECT_FALSE(importModelFile(testDataFolder() + "/scene/hostile/ply_word_in_face_list.ply", model, error));
    EXPECT_EQ(error, inFile("модель не прочитана: в данных PLY встречается не число", "ply_word_in_face_list.ply"));
    TempFolder folder;
    const std::string path = folder.path() + "/numbers.ply";
    // The accepted notations in one file: a plus sign, a negative zero, a fraction without its
    // leading digit, and exponents with a small and a capital letter. The lines end in CRLF, so
    // the carriage return must not count as part of a number.
    std::ofstream(path) << "ply\r\nformat ascii 1.0\r\nelement vertex 3\r\nproperty float x\r\nproperty float y\r\n"
                           "property float z\r\nelement face 1\r\nproperty list uchar int vertex_indices\r\n"
                           "end_header\r\n+0 -0.0 .5\r\n1e-3 0 0\r\n0 1.0E2 0\r\n3 0 1 2\r\n";
    EXPECT_TRUE(importModelFile(path, model, error)) << error;
}

TEST(ModelImport, PlyHeadersThatDeclareMoreThanTheDataOrGarbleALineAreRefused)
{
    // The importer reserved and walked what such headers declare: a 252-byte file with a garbled
    // header kept it busy for over ten minutes, and a count of 88,888,888,888 asked for 36 GB.
    const auto header = [](const std::string& format, const std::string& count) {
        // Only the format and the vertex count vary. The single face and the property lines stay
        // the same, so a refusal in the table comes from the count or from the body that follows.
        return "ply\nformat " + format + " 1.0\nelement vertex " + count +
               "\nproperty float x\nproperty float y\nproperty float z\nelement face 1\n"
               "property list uchar int vertex_index\nend_header\n";
    };
    // Vertices (0, 0, 0), (1, 0, 0) and (0, 1, 0) as little-endian floats, then one triangle.
    const std::string one("\0\0\x80\x3f", 4), zero(4, '\0');
    // Nine floats take 36 bytes. The triangle takes 13: one byte for the number of corners and
    // three four-byte indices, 49 in all. The strings are built with explicit lengths because a
    // literal without one would end at its first zero byte.
    const std::string binaryBody = zero + zero + zero + one + zero + zero + zero + one + zero +
                                   std::string("\x03\0\0\0\0\x01\0\0\0\x02\0\0\0", 13);
    // Thirteen words: nine coordinates, then the 3 and its three indices. The table's limits are
    // counted against this number, so changing the body changes which counts pass.
    const std::string asciiBody = "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
    const std::string declaresMore =
        inFile("модель не прочитана: заголовок PLY объявляет больше элементов, чем есть данных", "case.ply");
    const std::string garbled = "модель не прочитана: заголовок PLY повреждён";
    // Thirteen vertices and one face make 14 elements against 13 words, so that case is one too
    // many. In binary, 100 vertices of 12 bytes need 1200 bytes and 49 are there. A count of
    // twenty nines does not fit in 64 bits, so it is reported as a damaged header and not as a
    // count that is too large, and so is a negative one.
    const struct {
        const char* name;
        std::string bytes;
        std::string error;  // empty: loads
    } cases[] = {
        {"ascii", header("ascii", "3") + asciiBody, ""},
        {"binary", header("binary_little_endian", "3") + binaryBody, ""},
        {"ascii count past the words", header("ascii", "88888888888") + asciiBody, declaresMore},
        {"ascii count one past the words", header("ascii", "13") + asciiBody, declaresMore},
        {"binary count past the bytes", header("binary_little_endian", "100") + binaryBody, declaresMore},
        {"count beyond 64 bits", header("ascii", "99999999999999999999") + asciiBody, inFile(garbled, "case.ply")},
        {"negative count", header("ascii", "-3") + asciiBody, inFile(garbled, "case.ply")},
        {"garbled line", "ply\nformat ascii 1.0\neleme\xd0\xd0 tl 8888\nend_header\n0 0 0\n", inFile(garbled, "case.ply")},
        {"no magic line", "format ascii 1.0\nelement vertex 0\nend_header\n", inFile(garbled, "case.ply")},
    };
    TempFolder folder;
    // The cases share one file name because the expected messages contain it: inFile was given
    // "case.ply" when the table was built.
    for (const auto& c : cases) expectImport(folder.file("case.ply"), c.bytes, c.error, c.name);
    ImportedModel model;
    std::string error;
    EXPECT_FALSE(importModelFile(testDataFolder() + "/scene/hostile/ply_garbled_header.ply", model, error));
    EXPECT_EQ(error, inFile(garbled, "ply_garbled_header.ply"));
}

TEST(ModelImport, AFileItsExtensionsReaderRefusesReachesNoOtherReader)
{
    // The library passes a file its extension's reader refuses to any other reader that finds its mark
    // in the first bytes: a garbled PLY named .gltf reached the PLY reader, which ran for minutes, and
    // this .glb, of version 0, reached a reader of another format that crashed on it.
    TempFolder folder;
    // The same PLY bytes are used under two extensions that are not PLY, so what is tested is that
    // the name picks the reader and the content does not.
    const std::string garbled = TempFolder::read(testDataFolder() + "/scene/hostile/ply_garbled_header.ply");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbled.gltf", garbled},
        {"garbled.obj", garbled},
        {"marks.glb", TempFolder::read(testDataFolder() + "/scene/hostile/glb_with_marks_of_other_formats.glb")},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        ImportedModel model;
        std::string error;
        EXPECT_FALSE(importModelFile(path, model, error)) << c.name;
        // Only the prefix is compared, since the three files are refused by different checks, each
        // with its own wording.
        EXPECT_EQ(error.rfind("модель не прочитана: ", 0), 0u) << c.name << ": " << error;
    }
    // Each supported format still finds its reader.
    for (const char* name : {"basin.obj", "basin.fbx", "basin.dae", "basin.stl", "basin.ply", "basin.glb"})
        EXPECT_FALSE(imported(fixture(name)).meshes.empty()) << name;
}

TEST(ModelImport, ColladaIndexListsOfOtherThanWholeNumbersAreRefused)
{
    // The importer stood still at the first other character of an index list and appended indices
    // until memory ran out.
    std::string text = TempFolder::read(testDataFolder() + "/scene/hostile/dae_accessor_past_its_array.dae");
    const std::string array = R"(count="0">0 0 0 1 0 0 0 1 0<)";
    const std::string indices = "<p>0 1 2</p>";
    // The replacements below rely on these exact strings. Without a match, find gives npos and
    // replace would throw, so a changed data file stops the test here with a clear failure.
    ASSERT_NE(text.find(array), std::string::npos);
    ASSERT_NE(text.find(indices), std::string::npos);
    text.replace(text.find(array), array.size(), R"(count="9">0 0 0 1 0 0 0 1 0<)");
    const std::string refused = inFile("модель не прочитана: в списке вершин COLLADA встречается не целое число", "a.dae");
    // The first case keeps the check from being too strict: a leading space, a CRLF and a tab are
    // all valid separators between indices. The others each put one thing that is not a whole
    // number into the same list.
    const struct {
        const char* name;
        const char* file;
        std::string indices;
        bool loads;
    } cases[] = {
        {"whole numbers on lines", "a.dae", "<p> 0\r\n1\t2 </p>", true},
        {"letter", "a.dae", "<p>0 a 1 2</p>", false},
        {"byte outside ASCII", "a.dae", "<p>0\x94 1 2</p>", false},
        {"fraction", "a.dae", "<p>0 1.5 2</p>", false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // Each case starts again from the repaired text. Editing one string in place would lose
        // the marker that the next case has to find.
        std::string variant = text;
        variant.replace(variant.find(indices), indices.size(), c.indices);
        expectImport(folder.file(c.file), variant, c.loads ? "" : refused, c.name);
    }
}

TEST(ModelImport, FacesWithoutVerticesAreRefused)
{
    // The importer's triangulation stopped the whole program on an assertion at a face of no
    // vertices; faces of one or two vertices (points and lines) are dropped as before.
    const std::string header = "ply\nformat %s 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                               "property float z\nelement face 2\nproperty list uchar int vertex_index\nend_header\n";
    // The "%s" is a plain marker replaced as text, not a printf format. The header is copied
    // first, so it can be filled in again for the next case.
    const auto withFormat = [&header](const std::string& format) {
        return std::string(header).replace(header.find("%s"), 2, format);
    };
    const std::string one("\0\0\x80\x3f", 4), zero(4, '\0');
    // The same three corners as in the ASCII cases, as 36 bytes of little-endian floats. The
    // explicit length given to each string keeps its zero bytes.
    const std::string binaryVertices = zero + zero + zero + one + zero + zero + zero + one + zero;
    const std::string binaryTriangle("\x03\0\0\0\0\x01\0\0\0\x02\0\0\0", 13);
    // This message already carries the file name in its middle, so it is not passed through
    // inFile, which would append the name a second time.
    const std::string refused = "модель не прочитана: в файле «case.ply» есть грань без вершин";
    // The header promises two faces, and the first is a sound triangle in each case. In ASCII the
    // empty face is the line "0", in binary a single zero byte: a corner count with no indices
    // after it. The face of two corners is dropped and the file still loads, because the triangle
    // remains.
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"ascii empty face", withFormat("ascii") + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n0\n", false},
        {"ascii line face", withFormat("ascii") + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n2 0 1\n", true},
        {"binary empty face", withFormat("binary_little_endian") + binaryVertices + binaryTriangle + '\0', false},
    };
    TempFolder folder;
    for (const auto& c : cases) expectImport(folder.file("case.ply"), c.bytes, c.loads ? "" : refused, c.name);
}

TEST(ModelImport, ColladaArraysThatDoNotFitTheirCountsAreRefused)
{
    // The importer read the positions of this file's empty array through a null pointer. The same
    // file with a count that fits loads; counts and accessors that disagree with the data are refused.
    const std::string refused = "модель не прочитана: массивы данных COLLADA не сходятся со своими длинами";
    ImportedModel model;
    std::string error;
    const std::string hostile = testDataFolder() + "/scene/hostile/dae_accessor_past_its_array.dae";
    // The array states a count of 0 although nine values follow, while its accessor asks for 3
    // times 3. The table below changes one side or the other of this disagreement.
    EXPECT_FALSE(importModelFile(hostile, model, error));
    EXPECT_EQ(error, inFile(refused, "dae_accessor_past_its_array.dae"));
    const std::string text = TempFolder::read(hostile);
    const std::string array = R"(<float_array id="pa" count="0">0 0 0 1 0 0 0 1 0</float_array>)";
    const std::string accessor = R"(<accessor source="#pa" count="3" stride="3">)";
    // Both strings must occur exactly as written, or the replacements in the loop would be given
    // npos and throw.
    ASSERT_NE(text.find(array), std::string::npos);
    ASSERT_NE(text.find(accessor), std::string::npos);
    // The array holds nine values and the accessor takes 3 groups of 3, so they just fit. An
    // offset of 1 needs ten values. The huge count is 2^62, and 2^62 times 4 is 2^64, which wraps
    // to 0 in 64 bits: the check must not rely on that plain product, or this accessor would seem
    // to need nothing.
    const struct {
        const char* name;
        std::string array;
        std::string accessor;
        bool loads;
    } cases[] = {
        {"fitting", R"(<float_array id="pa" count="9">0 0 0 1 0 0 0 1 0</float_array>)", accessor, true},
        {"count above the values", R"(<float_array id="pa" count="12">0 0 0 1 0 0 0 1 0</float_array>)", accessor,
         false},
        {"count no number", R"(<float_array id="pa" count="nine">0 0 0 1 0 0 0 1 0</float_array>)", accessor, false},
        {"empty element", R"(<float_array id="pa" count="0"/>)", accessor, false},
        {"accessor past the end", R"(<float_array id="pa" count="9">0 0 0 1 0 0 0 1 0</float_array>)",
         R"(<accessor source="#pa" count="3" stride="3" offset="1">)", false},
        {"huge accessor", R"(<float_array id="pa" count="9">0 0 0 1 0 0 0 1 0</float_array>)",
         R"(<accessor source="#pa" count="4611686018427387904" stride="4">)", false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        std::string variant = text;
        variant.replace(variant.find(array), array.size(), c.array);
        // The position is searched again in the variant, because the new array text can differ in
        // length and shift everything after it.
        variant.replace(variant.find(accessor), accessor.size(), c.accessor);
        expectImport(folder.file("variant.dae"), variant, c.loads ? "" : inFile(refused, "variant.dae"), c.name);
    }
}

TEST(ModelImport, BrokenFbxGeometryReportsTheImportersError)
{
    ImportedModel model;
    std::string error;
    EXPECT_FALSE(importModelFile(testDataFolder() + "/scene/hostile/fbx_broken_geometry.fbx", model, error));
    EXPECT_EQ(error.rfind("модель не прочитана: ", 0), 0U) << error;
    // A refused import leaves no half-read meshes in the model, so a caller that looks at it after
    // a failure finds none.
    EXPECT_TRUE(model.meshes.empty());
}

TEST(ModelImport, BinaryGltfLengthsPastTheFileAreRefused)
{
    const std::string refused = "модель не прочитана: длины в заголовке GLB не сходятся с размером файла";
    const std::string noSignature = "модель не прочитана: файл .glb без подписи glTF";
    ImportedModel model;
    std::string error;
    // A JSON chunk announcing three gigabytes in a file of four hundred bytes.
    EXPECT_FALSE(importModelFile(testDataFolder() + "/scene/hostile/glb_chunk_past_the_end.glb", model, error));
    EXPECT_EQ(error, inFile(refused, "glb_chunk_past_the_end.glb"));
    // Without the signature the file went to another reader, which read past the data.
    EXPECT_FALSE(importModelFile(testDataFolder() + "/scene/hostile/glb_without_signature.glb", model, error));
    EXPECT_EQ(error, inFile(noSignature, "glb_without_signature.glb"));

    std::ifstream in(fixture("basin.glb"), std::ios::binary);
    // The whole file is kept in memory as the pattern for the cases. The size check after it makes
    // sure that the fixed offsets used below, up to the chunk header, lie inside the data.
    const std::vector<char> glb{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(glb.size(), 40U);
    // Writes the number with its lowest byte first, the order GLB uses for its length fields.
    const auto setLe32 = [](std::vector<char>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    // A GLB begins with a 12-byte header, then the JSON chunk's length at byte 12, its type at 16
    // and its text at 20. Only the two low bytes of the length are read, so the fixture's JSON
    // must stay under 65,536 bytes.
    const std::uint32_t jsonLength = static_cast<std::uint8_t>(glb[12]) | static_cast<std::uint8_t>(glb[13]) << 8;
    // The binary chunk follows the JSON text directly, so this is the offset of its own length
    // field. With a JSON length of 1000 it would be 1020.
    const std::size_t binChunk = 20 + jsonLength;
    TempFolder folder;
    const std::string path = folder.path() + "/model.glb";
    // Each case damages one thing in a fresh copy. The total length sits at byte 8 and is set one
    // byte past the real size. Cutting to 16 bytes leaves the file header and the chunk's length
    // but not its type. The untouched case shows that copying and writing the file do not
    // themselves cause a refusal.
    const struct {
        const char* what;
        std::function<void(std::vector<char>&)> spoil;
        bool loads;
    } cases[] = {
        {"as exported", [](std::vector<char>&) {}, true},
        {"total past the end",
         [&](std::vector<char>& b) { setLe32(b, 8, static_cast<std::uint32_t>(b.size() + 1)); }, false},
        {"binary chunk past the end", [&](std::vector<char>& b) { setLe32(b, binChunk, 0x7FFFFFF0U); }, false},
        {"cut inside the header", [](std::vector<char>& b) { b.resize(16); }, false},
        {"no signature", [](std::vector<char>& b) { b[2] = 0; }, false},
    };
    for (const auto& c : cases) {
        std::vector<char> bytes = glb;
        c.spoil(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(importModelFile(path, model, error), c.loads) << c.what << ": " << error;
        if (!c.loads) {
            // The label is compared as a std::string, since comparing two char pointers would
            // compare addresses. A spoiled signature has a message of its own, and the three wrong
            // lengths share the other.
            EXPECT_EQ(error, inFile(c.what == std::string("no signature") ? noSignature : refused, "model.glb")) << c.what;
        }
    }
}

TEST(ModelImport, ObjWithMaterialLibraryAndPicture)
{
    const ImportedModel model = imported(fixture("basin.obj"));
    EXPECT_EQ(model.format, "OBJ");
    // An OBJ file states neither its up axis nor its unit, and both zeros mean "not known" here,
    // not an axis or a scale.
    EXPECT_EQ(model.upAxis, 0);
    EXPECT_EQ(model.unitScale, 0.0);
    EXPECT_TRUE(model.warnings.empty());
    // Materials are looked up by name, so the test holds whatever order they come in and whatever
    // others stand beside them. The assertions below must come before the iterators are used,
    // since a missing name gives end().
    const auto glaze = std::find_if(model.materials.begin(), model.materials.end(),
                                    [](const ImportedMaterial& m) { return m.name == "Glaze"; });
    const auto steel = std::find_if(model.materials.begin(), model.materials.end(),
                                    [](const ImportedMaterial& m) { return m.name == "Steel"; });
    ASSERT_NE(glaze, model.materials.end());
    ASSERT_NE(steel, model.materials.end());
    EXPECT_EQ(glaze->textureMime, "image/png");
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(readFileBytes(fixture("basin.png"), png));
    // The picture must arrive byte for byte as in the file, neither decoded nor packed again. The
    // expected bytes are read from the fixture itself.
    EXPECT_EQ(glaze->textureBytes, png);
    EXPECT_FLOAT_EQ(steel->color[0], 0.5F);
    EXPECT_TRUE(steel->textureBytes.empty());
    std::size_t triangles = 0;
    for (const ImportedMesh& mesh : model.meshes) {
        triangles += mesh.indices.size() / 3;
        // Positions hold three floats per vertex and texture coordinates two, so dividing by 3 and
        // by 2 compares vertex counts. Normals also hold three, so their sizes can be compared
        // directly.
        EXPECT_EQ(mesh.uvs.size() / 2, mesh.positions.size() / 3);
        EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
    }
    EXPECT_EQ(triangles, 12U);
}

TEST(ModelImport, PictureProblemsAreWarnings)
{
    TempFolder folder;
    // The copied set leaves out basin.png but includes basin.bmp, which gives the two problems: a
    // picture that is missing and one that is there in a format not taken. In both cases the model
    // itself still loads.
    for (const char* name : {"basin.obj", "basin.mtl", "bmp.obj", "bmp.mtl", "basin.bmp"})
        std::filesystem::copy_file(fixture(name), folder.path() + "/" + name);
    const ImportedModel alone = imported(folder.path() + "/basin.obj");
    // The whole list is compared, so a second warning, or the same one repeated for several
    // meshes, would fail the test too.
    EXPECT_EQ(alone.warnings,
              std::vector<std::string>{"текстура «basin.png» не найдена рядом с моделью — материал будет цветом"});
    const ImportedModel bmp = imported(folder.path() + "/bmp.obj");
    EXPECT_EQ(bmp.warnings,
              std::vector<std::string>{"текстура «basin.bmp» не PNG/JPEG — сохраните её в PNG или JPEG"});
    for (const ImportedMaterial& m : bmp.materials) EXPECT_TRUE(m.textureBytes.empty());
}

TEST(ModelImport, OtherPathsAreFoundByFileNameInsideTheModelsFolder)
{
    TempFolder folder;
    std::filesystem::copy_file(fixture("basin.obj"), folder.path() + "/basin.obj");
    std::filesystem::copy_file(fixture("basin.png"), folder.path() + "/basin.png");
    // An absolute path from another computer, and one that leaves the folder: both read the picture
    // of that name beside the model, never the file the path names.
    TempFolder outside;
    // The file outside has the expected name but holds a BMP. If the path itself were followed,
    // these bytes would be refused as neither PNG nor JPEG and leave a warning, so an image/png
    // result shows that the copy beside the model was read.
    std::filesystem::copy_file(fixture("basin.bmp"), outside.path() + "/basin.png");
    // The three forms are a Windows path with backslashes, an absolute path on this computer, and
    // a relative one that goes up and into the other folder. The last two lead to a real file, so
    // they are refused by where they point and not because nothing is there.
    for (const std::string& map : {std::string("C:\\Users\\x\\basin.png"), outside.path() + "/basin.png",
                                   std::string("../") + std::filesystem::path(outside.path()).filename().string() +
                                       "/basin.png"}) {
        // The material library is written anew for each path, while the OBJ that refers to it
        // stays the same.
        std::ofstream(folder.path() + "/basin.mtl") << "newmtl Glaze\nKd 1 1 1\nmap_Kd " << map << "\nnewmtl Steel\n";
        const ImportedModel model = imported(folder.path() + "/basin.obj");
        EXPECT_TRUE(model.warnings.empty()) << map;
        const bool found = std::any_of(model.materials.begin(), model.materials.end(),
                                       [](const ImportedMaterial& m) { return m.textureMime == "image/png"; });
        EXPECT_TRUE(found) << map;
    }
}

TEST(ModelImport, PicturesOutsideTheModelsFolderAreNotTaken)
{
    // The outside folder holds a real picture; the model's folder only names it.
    TempFolder folder;
    TempFolder outside;
    std::filesystem::copy_file(fixture("basin.obj"), folder.path() + "/basin.obj");
    std::filesystem::copy_file(fixture("basin.png"), outside.path() + "/basin.png");
    const std::string missing = "текстура «basin.png» не найдена рядом с моделью — материал будет цветом";
    // Writes the material library with the given picture path, imports the model and tells whether
    // a picture arrived. It also checks that a picture and a warning exclude each other, so a
    // picture can't be lost silently.
    auto loadsPicture = [&](const std::string& map) {
        std::ofstream(folder.path() + "/basin.mtl", std::ios::trunc) << "newmtl Glaze\nKd 1 1 1\nmap_Kd " << map << "\nnewmtl Steel\n";
        const ImportedModel model = imported(folder.path() + "/basin.obj");
        const bool found = std::any_of(model.materials.begin(), model.materials.end(),
                                       [](const ImportedMaterial& m) { return !m.textureBytes.empty(); });
        EXPECT_EQ(found, model.warnings.empty()) << map;
        if (!found) {
            EXPECT_EQ(model.warnings, std::vector<std::string>{missing}) << map;
        }
        return found;
    };
    // Both temporary folders lie in the same parent folder, so "../" and this name lead from the
    // model's folder to the outside one.
    const std::string away = std::filesystem::path(outside.path()).filename().string();
    EXPECT_FALSE(loadsPicture(outside.path() + "/basin.png"));  // absolute
    EXPECT_FALSE(loadsPicture("../" + away + "/basin.png"));    // up and out
    // The link must be made after the first two cases: they expect nothing called basin.png beside
    // the model, and the lookup by file name would otherwise meet the link already there.
    std::filesystem::create_symlink(outside.path() + "/basin.png", folder.path() + "/basin.png");
    EXPECT_FALSE(loadsPicture("basin.png"));  // a link beside the model that leads out of its folder
    std::filesystem::create_directory(folder.path() + "/maps");
    std::filesystem::copy_file(fixture("basin.png"), folder.path() + "/maps/glaze.png");
    // The link's target lies in a subfolder of the model's folder. Together with the case above
    // this shows that the place a link leads to decides, not the fact that it is a link.
    std::filesystem::create_symlink(folder.path() + "/maps/glaze.png", folder.path() + "/glaze.png");
    EXPECT_TRUE(loadsPicture("glaze.png"));  // a link that stays inside is followed
}

TEST(ModelImport, EmbeddedPicturesOfAGlb)
{
    // A GLB of our own with two embedded pictures: a PNG, and a BMP declared as PNG (so not given to
    // the validator: the file is wrong on purpose).
    ImportedModel source;
    source.materials.resize(2);
    source.materials[0].name = "Glaze";
    source.materials[1].name = "Bitmap";
    ASSERT_TRUE(readFileBytes(fixture("basin.png"), source.materials[0].textureBytes));
    ASSERT_TRUE(readFileBytes(fixture("basin.bmp"), source.materials[1].textureBytes));
    // Both pictures are declared as PNG, but the second holds BMP bytes. The import has to look at
    // the bytes to tell them apart, because the declared type is the same.
    source.materials[0].textureMime = source.materials[1].textureMime = "image/png";
    ImportedMesh mesh;
    mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    mesh.uvs = {0, 0, 1, 0, 0, 1};
    mesh.indices = {0, 1, 2};
    // The mesh is copied into the list here, so setting its material afterwards changes only the
    // second copy. One mesh then uses each material, and both pictures have a user.
    source.meshes = {mesh};
    mesh.material = 1;
    source.meshes.push_back(mesh);
    TempFolder folder;
    const std::vector<std::uint8_t> glb = importToGltf(source, ImportTransform{});
    std::ofstream(folder.path() + "/m.glb", std::ios::binary)
        .write(reinterpret_cast<const char*>(glb.data()), static_cast<std::streamsize>(glb.size()));
    const ImportedModel model = imported(folder.path() + "/m.glb");
    // Finds a material by name and returns a copy. The result of the search is used without a
    // check, so the name must exist in the imported model.
    const auto named = [&](const char* name) {
        return *std::find_if(model.materials.begin(), model.materials.end(),
                             [&](const ImportedMaterial& m) { return m.name == name; });
    };
    EXPECT_EQ(named("Glaze").textureBytes, source.materials[0].textureBytes);
    EXPECT_EQ(named("Glaze").textureMime, "image/png");
    EXPECT_TRUE(named("Bitmap").textureBytes.empty());
    ASSERT_EQ(model.warnings.size(), 1U);
    // Assimp refers to embedded pictures as "*" and an index from 0, so "*1" is the second one,
    // the BMP. The exact count of one warning also shows that the real PNG raised none.
    EXPECT_EQ(model.warnings[0], "встроенная текстура «*1» не PNG/JPEG — материал будет цветом");
}

TEST(ModelImport, FormatsUnitsAndUpAxes)
{
    struct Case {
        const char* file;
        const char* format;
        int upAxis;
        double unitScale;
    };
    // The same basin in five formats, so each must give 12 triangles. Of these files only the FBX
    // yields a unit, and the zeros mean that none is known. The axis numbers are not those of
    // ImportTransform: glTF, which has Y up, gives 1 here, while a transform leaves y up with 0
    // and turns z into y with 1.
    for (const Case& c : {Case{"basin.stl", "STL", 2, 0.0}, Case{"basin.ply", "PLY", 2, 0.0},
                          Case{"basin.dae", "DAE", 1, 0.0}, Case{"basin.glb", "GLB", 1, 0.0},
                          Case{"basin.fbx", "FBX", 1, 0.0254}}) {
        const ImportedModel model = imported(fixture(c.file));
        EXPECT_EQ(model.format, c.format) << c.file;
        EXPECT_EQ(model.upAxis, c.upAxis) << c.file;
        EXPECT_NEAR(model.unitScale, c.unitScale, 1e-9) << c.file;
        std::size_t triangles = 0;
        for (const ImportedMesh& mesh : model.meshes) triangles += mesh.indices.size() / 3;
        EXPECT_EQ(triangles, 12U) << c.file;
    }
}

TEST(ModelImport, GltfColoursAreLinearAndOthersAsStated)
{
    TempFolder folder;
    std::ofstream(folder.path() + "/a.obj") << "mtllib a.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Grey\nf 1 2 3\n";
    std::ofstream(folder.path() + "/a.mtl") << "newmtl Grey\nKd 0.5 0.5 0.5\n";
    const ImportedModel obj = imported(folder.path() + "/a.obj");
    ASSERT_FALSE(obj.materials.empty());
    // The OBJ value passes through unchanged. The last material is taken, so an extra one placed
    // before it by the library would do no harm.
    EXPECT_FLOAT_EQ(obj.materials.back().color[0], 0.5F);
    // The same triangle in a GLB: its factor 0.5 is linear.
    ImportedModel gltfModel = obj;
    // The writer turns sRGB 0.5 into about 0.214, because glTF factors are linear. A reader that
    // did not convert it back would report 0.214, far outside the tolerance below, which is there
    // for rounding on the way.
    const std::vector<std::uint8_t> glb = importToGltf(obj, ImportTransform{});
    std::ofstream(folder.path() + "/a.glb", std::ios::binary)
        .write(reinterpret_cast<const char*>(glb.data()), static_cast<std::streamsize>(glb.size()));
    gltfModel = imported(folder.path() + "/a.glb");
    const auto grey = std::find_if(gltfModel.materials.begin(), gltfModel.materials.end(),
                                   [](const ImportedMaterial& m) { return m.name == "Grey"; });
    ASSERT_NE(grey, gltfModel.materials.end());
    EXPECT_NEAR(grey->color[0], 0.5F, 2e-3);  // 0.5 sRGB → linear in the GLB → back to sRGB
}

TEST(ModelImport, OrientationAndAnchor)
{
    const geom::Vec3 v{1, 2, 3};
    struct Case {
        int up;
        int front;
        geom::Vec3 expected;
    };
    // The up axis is applied first: with 1, (1, 2, 3) becomes (1, 3, -2), so z turns into height.
    // The front then turns the point about the vertical: 1 is a half turn that negates x and z, 2
    // and 3 are quarter turns in opposite directions. A front outside 0 to 3, such as 7, leaves
    // the point as it is.
    for (const Case& c : {Case{0, 0, {1, 2, 3}}, Case{0, 1, {-1, 2, -3}}, Case{0, 2, {-3, 2, 1}}, Case{0, 3, {3, 2, -1}},
                          Case{1, 0, {1, 3, -2}}, Case{0, 7, {1, 2, 3}}})
        EXPECT_EQ(orientImported(v, ImportTransform{1.0, c.up, c.front, 0}), c.expected) << c.up << c.front;
    // The model has y as height and the plan has z, so the axes change places: (1, 2, 3) becomes
    // (1, -3, 2), and the scale 0.01 times 1000 millimetres multiplies it by 10.
    EXPECT_EQ(toPlanMillimetres({1, 2, 3}, 0.01), (geom::Vec3{10, -30, 20}));

    const ImportedModel model = imported(fixture("basin.obj"));
    const ImportTransform anchored{0.01, 0, 0, 0};
    // The extremes start at values no coordinate reaches, so the first point replaces them all.
    double minZ = 1e300, maxY = -1e300, minX = 1e300, maxX = -1e300;
    for (const ImportedTriangle& t : importedTriangles(model, anchored))
        for (const geom::Vec3& p : t.points) {
            minZ = std::min(minZ, p.z);
            maxY = std::max(maxY, p.y);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    // Together these give the place of the anchored model: the bottom at z = 0, the back edge at y
    // = 0, and the 400 mm width spread evenly to both sides of x = 0.
    EXPECT_NEAR(minZ, 0.0, 1e-9);
    EXPECT_NEAR(maxY, 0.0, 1e-9);
    EXPECT_NEAR(minX, -200.0, 1e-9);
    EXPECT_NEAR(maxX, 200.0, 1e-9);
    // With 1 as the last field the model stays where its file puts it: the offset is zero and the
    // bounds are the scaled coordinates themselves.
    const ImportBox box = importedBounds(model, ImportTransform{0.01, 0, 0, 1});
    EXPECT_EQ(anchorOffset(box, ImportTransform{0.01, 0, 0, 1}), geom::Vec3{});
    EXPECT_NEAR(box.min.y, -300.0, 1e-9);
    // An empty box has no centre or bottom to move, so its offset must be zero and not a value
    // made from the box's initial limits.
    EXPECT_EQ(anchorOffset(ImportBox{}, anchored), geom::Vec3{});
}

TEST(ModelImport, ProductGlbMergesMeshesPerMaterial)
{
    const ImportedModel model = imported(fixture("basin.obj"));
    const std::vector<std::uint8_t> glb = importToGltf(model, ImportTransform{0.01, 0, 0, 0});
    EXPECT_EQ(test::gltfValidatorErrors(glb), "");
    const auto counts = test::assimpCounts(glb);
    ASSERT_FALSE(counts.empty());
    // There is one mesh for each material in use, however many meshes the import gave. The
    // materials themselves are all kept, as the comparison with the model's own number shows.
    EXPECT_EQ(counts.at("Meshes"), 2);
    const auto j = test::readGlb(glb).json;
    EXPECT_EQ(j["asset"]["generator"], "QORVANE 3D — импорт модели");
    EXPECT_EQ(j["materials"].size(), model.materials.size());
    for (const auto& m : j["materials"]) EXPECT_EQ(m["doubleSided"], true);
    EXPECT_EQ(j["images"].size(), 1U);

    ImportedModel bare;
    ImportedMesh mesh;
    // Index 5 points at nothing, since this model has no materials at all. The writer has to
    // supply one of its own, or the file would refer to a material that does not exist and fail
    // the validator.
    mesh.material = 5;
    mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    mesh.indices = {0, 1, 2};
    bare.meshes = {mesh, mesh};
    const std::vector<std::uint8_t> single = importToGltf(bare, ImportTransform{});
    EXPECT_EQ(test::gltfValidatorErrors(single), "");
    const auto s = test::readGlb(single).json;
    ASSERT_EQ(s["materials"].size(), 1U);
    EXPECT_EQ(s["materials"][0]["name"], "Материал");
    ASSERT_EQ(s["meshes"].size(), 1U);
    // Both meshes have the same missing material and are merged into one of 2 times 3 vertices. A
    // count of 3 would mean that the second replaced the first.
    EXPECT_EQ(s["accessors"][0]["count"], 6);
    // Without normals every vertex faces up.
    EXPECT_EQ(test::viewFloats(test::readGlb(single), 1)[1], 1.0F);

    // Three materials, one used only by lines: three materials, two meshes.
    ImportedModel three;
    // The mesh from above is reused with other indices, 0 and 2, so material 1 has no triangles.
    // It is still written, and only the mesh for it is left out.
    three.materials.resize(3);
    mesh.material = 0;
    three.meshes.push_back(mesh);
    mesh.material = 2;
    three.meshes.push_back(mesh);
    const std::vector<std::uint8_t> threeGlb = importToGltf(three, ImportTransform{});
    EXPECT_EQ(test::gltfValidatorErrors(threeGlb), "");
    const auto t = test::readGlb(threeGlb).json;
    EXPECT_EQ(t["materials"].size(), 3U);
    EXPECT_EQ(t["meshes"].size(), 2U);
    // A material without a name is named by its place counted from 1, so index 1 becomes number 2.
    EXPECT_EQ(t["materials"][1]["name"], "Материал 2");
}

// The import library's own words are technical English: the user is told the cause they name, in
// Russian with the file's name; a file the model names and the reader could not open is named; an
// exhausted memory, no words at all and a file without meshes get Russian words of their own; words
// that name no cause known here say only that the file could not be read.
TEST(ModelImportTexts, TheLibrarysFailureTextsBecomeTheirCauseInRussian)
{
    // The path given for these cases is "/x/a.dae" and the message shows only "a.dae": the folders
    // are dropped, so the user sees the file's own name.
    const std::string damaged = "модель не прочитана: данные файла «a.dae» повреждены или обрезаны";
    const std::string unread = "модель не прочитана: файл «j.3ds» не удалось прочитать";
    const std::string unknownVariant =
        "модель не прочитана: файл «c.obj» повреждён или сохранён в неподдерживаемом варианте формата";
    // Several rows differ in small ways that decide the text. A fault in the FBX tokenizer counts
    // as damaged data, while one in its parser means the file is not FBX. Null, empty and blank
    // words share one answer, but words that are present and unknown get another. The STL row
    // shows that the file name comes from the path and not from the library's text.
    const struct {
        const char* library;
        const char* path;
        std::string shown;
    } cases[] = {
        {"GLTF: Unexpected end of file", "/x/a.dae", damaged},
        {"Expected different index count in <p> element.", "/x/a.dae", damaged},
        {"Mesh \"meshes[0]\" has no faces", "/x/a.dae", damaged},
        {"Chunk is too large", "/x/a.dae", damaged},
        {"Unable to read file, malformed XML", "/x/a.dae", damaged},
        {"FBX-Tokenize (line 2 <<  col 17) unexpected double-quote", "/x/a.dae", damaged},
        {"std::bad_alloc", "/x/b.glb",
         "модель не прочитана: файл «b.glb» просит больше памяти, чем есть у компьютера — возможно, он повреждён"},
        {"", "c.obj", unknownVariant},
        {" \n", "c.obj", unknownVariant},
        {nullptr, "c.obj", unknownVariant},
        {"GLTF: Object at index 0 in array \"nodes\" has recursive reference to itself", "/x/Узел.gltf",
         "модель не прочитана: в файле «Узел.gltf» узел содержит сам себя"},
        {"OBJ: vertex index out of range", "d.obj",
         "модель не прочитана: в файле «d.obj» индекс указывает за пределы своих данных"},
        {"Validation failed: Face 0 has too many faces: 600000, but the limit is 32767", "e.obj",
         "модель не прочитана: в файле «e.obj» у грани больше углов, чем допустимо"},
        {"Failed to determine STL storage representation for $$$___magic___$$$.stl.", "f.STL",
         "модель не прочитана: файл «f.STL» не распознан как STL"},
        {"FBX-Parser (TOK_DATA, line 1, col 5) unexpected token, expected TOK_KEY", "g.fbx",
         "модель не прочитана: файл «g.fbx» не распознан как FBX"},
        {"No suitable reader found for the file format of file \"h.gltf\".", "h.gltf",
         "модель не прочитана: файл «h.gltf» не распознан как glTF"},
        {"Validation failed: aiScene::mNumMeshes is 0. At least one mesh must be there", "i.obj",
         "модель не прочитана: в файле «i.obj» нет треугольников (только линии или точки?) — экспортируйте модель "
         "с сетками"},
        {"GLTF: could not open referenced file \"Данные/стол.bin\"", "/x/стол.gltf",
         "модель не прочитана: нет файла «Данные/стол.bin», на который ссылается «стол.gltf», — положите его рядом "
         "с моделью"},
        {"GLTF: could not open referenced file \"\"", "/x/j.3ds", unread},
        {"Something it never said before", "j.3ds", unread},
    };
    for (const auto& c : cases)
        EXPECT_EQ(importerFailureText(c.library, c.path), c.shown) << (c.library ? c.library : "null");
}

// A model copied without a file it names: a missing buffer refuses it, by that file's name with the
// advice to put it beside the model, and so does one cut short, with its size; once the whole file is
// there the model loads; a missing picture leaves the model its colour and says so.
TEST(ModelImport, AFileTheModelNamesIsToldByNameWhenItIsMissing)
{
    TempFolder folder;
    test::GltfFixture model;
    model.meshNode(model.primitive({0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, {}, model.material({{"name", "Глазурь"}})));
    model.doc["scenes"] = {{{"nodes", {0}}}};
    // The size is taken after the primitive has been added, so the buffer is complete by now.
    // Naming a file here moves the data out of the document, which then can't load alone.
    model.doc["buffers"] = {{{"byteLength", model.bin.size()}, {"uri", "стол.bin"}}};
    // Kept as text before the picture is added further down. It serves twice: for the refusals,
    // and as the version without a picture that must load once the buffer is whole.
    const std::string text = model.doc.dump();
    const std::string path = folder.file("стол.gltf");
    std::ofstream(path, std::ios::binary) << text;
    // This local hides the helper function of the same name, so imported(path) can't be called in
    // this test. The object is reused for all the imports below.
    ImportedModel imported;
    std::string error;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(importModelFile(path, imported, error));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "модель не прочитана: нет файла «стол.bin», на который ссылается «стол.gltf», — положите его "
                     "рядом с моделью");
    // The user's message holds none of the library's English, but the library's own words must
    // still reach the log, where the cause can be looked up.
    EXPECT_NE(log.find("could not open referenced file"), std::string::npos) << log;

    const auto bin = reinterpret_cast<const char*>(model.bin.data());
    const auto binBytes = static_cast<std::streamsize>(model.bin.size());
    // Exactly one byte is missing, so the length has to be compared precisely. The message states
    // both sizes, the one found and the one declared.
    std::ofstream(folder.file("стол.bin"), std::ios::binary).write(bin, binBytes - 1);
    EXPECT_FALSE(importModelFile(path, imported, error));
    EXPECT_EQ(error, "модель не прочитана: файл «стол.bin», на который ссылается «стол.gltf», обрезан (" +
                         std::to_string(binBytes - 1) + " байт из " + std::to_string(binBytes) +
                         ") — положите рядом с моделью целый файл");

    // Overwrites the short file with the complete one, so that from here on the buffer can no
    // longer be what refuses the model.
    std::ofstream(folder.file("стол.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(model.bin.data()), static_cast<std::streamsize>(model.bin.size()));
    model.doc["images"] = {{{"uri", "плитка.png"}}};
    model.doc["textures"] = {{{"source", 0}}};
    model.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 0;
    // The order matters: the document with the missing picture comes second, so the warnings
    // checked after the loop belong to it. A triangle count of 1 after both also shows that an
    // import replaces the earlier contents instead of adding to them.
    for (const std::string& document : {text, model.doc.dump()}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << document;
        EXPECT_TRUE(importModelFile(path, imported, error)) << error;
        EXPECT_EQ(imported.triangleCount(), 1);
    }
    EXPECT_EQ(imported.warnings,
              std::vector<std::string>{"текстура «плитка.png» не найдена рядом с моделью — материал будет цветом"});
}

// Whether the text holds a Latin letter once the file's name and the names of the formats are taken
// out of it: a word of the import library's own.
bool holdsForeignWords(std::string text, const std::string& file)
{
    // The file's name must go first: if a format's name were cut out of it before that, the full
    // name would no longer be found and its other letters would stay. The search goes on from the
    // same position after an erase, because the following text has moved up to it.
    for (const std::string& allowed : {file, std::string("glTF"), std::string("OBJ"), std::string("FBX"),
                                       std::string("STL"), std::string("DAE")})
        for (std::size_t at = text.find(allowed); at != std::string::npos; at = text.find(allowed, at))
            text.erase(at, allowed.size());
    // Setting the bit 0x20 turns a capital into its small letter, so 'K' (0x4B) becomes 'k' (0x6B)
    // and one range is enough. The bytes of Cyrillic in UTF-8 are 0x80 and above, which fall
    // outside the range whether char is signed or not.
    return std::any_of(text.begin(), text.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
}

// Files the import library refuses, each in its own way: the user reads the cause in Russian with the
// file's name and none of the library's words, which go to the program's log.
TEST(ModelImport, RefusedFilesAreToldInRussianWithTheirName)
{
    TempFolder folder;
    const auto asText = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    const std::vector<float> triangle{0, 0, 0, 1, 0, 0, 0, 1, 0};
    test::GltfFixture selfNode;
    const int mesh = selfNode.mesh(selfNode.primitive(triangle));
    // This is node 0 and it lists node 0 as its child, the shortest possible cycle. The mesh it
    // carries is sound, so the cycle is what the file is refused for.
    selfNode.node({{"children", {0}}, {"mesh", mesh}});
    selfNode.doc["scenes"] = {{{"nodes", {0}}}};
    selfNode.doc["scene"] = 0;
    test::GltfFixture twoCorners;
    // Two indices can't make a triangle, so the primitive has vertices but no face.
    twoCorners.meshNode(twoCorners.primitive(triangle, {0, 1}));
    twoCorners.doc["scenes"] = {{{"nodes", {0}}}};
    std::string manyCorners = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf";
    // A single face of 40,000 corners. The indices repeat 1, 2, 3 and all exist, so only the
    // number of corners can be the reason for the refusal.
    for (int i = 0; i < 40'000; ++i) manyCorners += " " + std::to_string(i % 3 + 1);
    const std::string collada = TempFolder::read(fixture("basin.dae"));
    std::string countsAmiss = collada;
    const std::size_t list = countsAmiss.find("<p>");
    ASSERT_NE(list, std::string::npos);
    // The 3 is the length of "<p>", so what goes is the text between the tags. Two indices are
    // then put in its place, fewer than the polygons declared in the file need.
    countsAmiss.erase(list + 3, countsAmiss.find("</p>", list) - list - 3);
    countsAmiss.insert(list + 3, "0 1");
    const std::string text = "Это не модель, а письмо.\nВторая строка.\n";
    // A buffer file shorter than the document says, at an address the check before the library
    // does not measure: the library's words for it name no cause known here.
    test::GltfFixture shortBuffer;
    shortBuffer.meshNode(shortBuffer.primitive(triangle));
    shortBuffer.doc["scenes"] = {{{"nodes", {0}}}};
    shortBuffer.doc["buffers"] = {{{"byteLength", shortBuffer.bin.size()}, {"uri", "данные%.bin"}}};
    // Three corners take 36 bytes of positions and only the first 20 are written, while the
    // document still declares the full length.
    folder.write("данные%.bin", std::string(shortBuffer.bin.begin(), shortBuffer.bin.begin() + 20));
    const std::string damaged = "данные файла «%1» повреждены или обрезаны";
    // The %1 in a cause is replaced by the file's name in the loop. A null in the last field means
    // that the log is not checked, as for files refused without any words from the library.
    const struct {
        const char* file;
        std::string bytes;
        std::string cause;  ///< after "модель не прочитана: ", %1 the file's name
        const char* logged;  ///< a part of the library's words in the log
    } cases[] = {
        {"пустой.obj", "", "файл «%1» пуст", nullptr},
        {"письмо.fbx", text, "файл «%1» не распознан как FBX", "FBX-Parser"},
        {"письмо.stl", text, "файл «%1» не распознан как STL", "STL storage"},
        {"письмо.gltf", text, "файл «%1» не распознан как glTF", "No suitable reader"},
        {"counts.dae", countsAmiss, damaged, "index count"},
        {"two_corners.gltf", asText(twoCorners.gltf()), damaged, "no faces"},
        // Refused by the node check before the library reads it: the library says nothing.
        {"self.gltf", asText(selfNode.gltf()), "в файле «%1» узел содержит сам себя", nullptr},
        {"index.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "в файле «%1» индекс указывает за пределы своих данных",
         "out of range"},
        {"corners.obj", manyCorners + "\n", "в файле «%1» у грани больше углов, чем допустимо", "too many faces"},
        {"короткий.gltf", shortBuffer.doc.dump(), "файл «%1» не удалось прочитать", "exceeds size"},
        {"линии.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n",
         "в файле «%1» нет треугольников (только линии или точки?) — экспортируйте модель с сетками", nullptr},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.file);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        ImportedModel model;
        std::string error;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(importModelFile(path, model, error)) << c.file;
        // Ends the capture that was started before the import. It must be reached before the next
        // round starts another, since GoogleTest allows one at a time. The import between them is
        // checked with EXPECT, which does not leave the test early.
        const std::string log = ::testing::internal::GetCapturedStderr();
        std::string cause = c.cause;
        // Replaces the first %1, so a cause must contain exactly one. Without any, find would give
        // npos and replace would throw.
        cause.replace(cause.find("%1"), 2, c.file);
        EXPECT_EQ(error, "модель не прочитана: " + cause) << c.file;
        // The comparison above already fixes the text, but this one also guards the table: a cause
        // written there with a Latin word of the library's would fail here.
        EXPECT_FALSE(holdsForeignWords(error, c.file)) << c.file << ": " << error;
        if (c.logged != nullptr) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.file << ": " << log;
        }
    }
}

}  // namespace
}  // namespace qor::scene
