// Model files made to break an import library: nesting that overflows its stack, instances that
// multiply a mesh past any memory, lengths past the data, files empty or cut short. The import
// program meets them; this process survives each, the read ends within its limits with a reason,
// and this process's memory stays where it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/child_limits.h"
#include "scene/collada_fixture.h"
#include "scene/gltf_fixture.h"
#include "scene/grid_obj.h"
#include "scene/model/import_child.h"
#include "scene/model/model_import.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::scene {
namespace {

using test::GltfFixture;
using test::kTriangle;

std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A glTF whose nodes each list the next one `copies` times, `depth` deep, the last one holding a triangle.
std::string gltfNodeChain(int depth, int copies)
{
    GltfFixture f;
    const int mesh = f.mesh(f.primitive(kTriangle));
    for (int i = 0; i < depth; ++i) f.node({{"children", std::vector<int>(std::size_t(copies), i + 1)}});
    f.node({{"mesh", mesh}});
    f.doc["scenes"] = {{{"nodes", {0}}}};
    f.doc["scene"] = 0;
    return text(f.gltf());
}

std::string gltfCycle()
{
    GltfFixture f;
    const int mesh = f.mesh(f.primitive(kTriangle));
    f.node({{"children", {1}}});
    f.node({{"children", {0}}, {"mesh", mesh}});
    f.doc["scenes"] = {{{"nodes", {0}}}};
    f.doc["scene"] = 0;
    return text(f.gltf());
}

std::string gltfAccessorPastItsBuffer()
{
    GltfFixture f;
    nlohmann::json primitive = f.primitive(kTriangle);
    f.doc["accessors"][0]["count"] = std::int64_t{1} << 31;
    f.meshNode(primitive);
    return text(f.gltf());
}

std::string colladaWith(const std::string& nodeLibrary, const std::string& scene)
{
    return test::colladaDocument(nodeLibrary + R"(<library_visual_scenes><visual_scene id="s">)" + scene +
                                     "</visual_scene></library_visual_scenes>",
                                 "s");
}

std::string colladaNesting(int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<node>";
        close += "</node>";
    }
    return colladaWith("", open + R"(<instance_geometry url="#g"/>)" + close);
}

// Nodes of a library, each instancing the next twice: the triangle 2^depth times.
std::string colladaInstanceChain(int depth)
{
    std::string library = "<library_nodes>";
    for (int i = 0; i < depth; ++i) {
        const std::string next = "#n" + std::to_string(i + 1);
        library += "<node id=\"n" + std::to_string(i) + "\"><instance_node url=\"" + next + "\"/><instance_node url=\"" +
                   next + "\"/></node>";
    }
    library += "<node id=\"n" + std::to_string(depth) + "\"><instance_geometry url=\"#g\"/></node></library_nodes>\n";
    return colladaWith(library, R"(<node><instance_node url="#n0"/></node>)");
}

std::string fileText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string halfOf(const std::string& file)
{
    const std::string whole = fileText(file);
    return whole.substr(0, whole.size() / 2);
}

std::uint64_t ownMemory() { return platform::residentMemory(getpid()); }

TEST(ModelImportHostile, TheProgramSurvivesEachFileAndTheReadEndsWithAReason)
{
    TempFolder folder;
    const std::string data = testDataFolder() + "/scene/";
    const auto deep = [](const std::string& name) {
        return "модель не прочитана: в файле «" + name + "» узлы вложены глубже 1 000 уровней";
    };
    const std::string memory = " не прочитана: файл слишком сложен (больше 0,8 ГБ памяти)";
    const std::string refused = "модель не прочитана: ";
    struct Case {
        const char* file;
        std::function<std::string()> bytes;
        std::string reason;  ///< the start of the reason; after «Модель «file»» when it starts with a blank
    };
    const Case cases[] = {
        {"deep_nodes.gltf", [] { return gltfNodeChain(100'000, 1); }, deep("deep_nodes.gltf")},
        {"deep_nodes.dae", [] { return colladaNesting(100'000); }, deep("deep_nodes.dae")},
        {"child_twice.gltf", [] { return gltfNodeChain(28, 2); }, memory},
        {"cycle.gltf", gltfCycle, refused},
        {"instance_chain.dae", [] { return colladaInstanceChain(28); }, memory},
        {"accessor_past_buffer.gltf", gltfAccessorPastItsBuffer,
         "модель повреждена: accessor glTF объявляет больше элементов, чем вмещает его участок буфера"},
        {"empty.glb", [] { return std::string(); }, refused},
        {"empty.fbx", [] { return std::string(); }, refused},
        {"cut_short.fbx", [data] { return halfOf(data + "import/basin.fbx"); }, refused},
        {"cut_short.glb", [data] { return halfOf(data + "import/basin.glb"); }, refused},
        {"cut_short.dae", [data] { return halfOf(data + "import/basin.dae"); }, refused},
        // The file on which the fuzzing of the import library found its stack overflowing: its node
        // under itself is refused before the library reads it.
        {"stack_overflow.fbx", [data] { return fileText(data + "hostile/fbx_stack_overflow.fbx"); }, refused},
    };
    // A short deadline and a memory limit well below the default keep the table quick and light.
    const ModelImportLimits limits{std::uint64_t{768} << 20, 10, 10'000};
    // The files are written first: what making them took of this process (and, in a sanitizer
    // build, the freed memory it holds back) is not the reading's.
    for (const Case& c : cases) std::ofstream(folder.path() + "/" + c.file, std::ios::binary) << c.bytes();
    const std::uint64_t before = ownMemory();
    for (const Case& c : cases) {
        const std::string path = folder.path() + "/" + c.file;
        ImportedModel model;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(importModelInChild(path, limits, nullptr, model, error)) << c.file;
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(limits.deadlineMs + 2000)) << c.file;
        const std::string reason = c.reason[0] == ' ' ? "Модель «" + std::string(c.file) + "»" + c.reason : c.reason;
        EXPECT_EQ(error.substr(0, reason.size()), reason) << c.file;
        std::cout << c.file << " (" << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                  << " ms): " << error << "\n";
    }
    EXPECT_LT(ownMemory(), before + (std::uint64_t{64} << 20));
}

// A damaged model of every supported format is refused by the name of its file, whichever check
// refuses it (ours before the library reads it, the library's own, or none left to read): random
// bytes, and a file of the format cut in half (for glTF text, the JSON of the GLB fixture).
TEST(ModelImportHostile, EveryDamagedModelIsRefusedByTheNameOfItsFile)
{
    TempFolder folder;
    const std::string data = testDataFolder() + "/scene/import/";
    std::string noise(4096, '\0');
    std::uint32_t state = 7;
    for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    const std::string glb = fileText(data + "basin.glb");
    const std::uint32_t jsonBytes = static_cast<std::uint8_t>(glb.at(12)) | static_cast<std::uint8_t>(glb.at(13)) << 8;
    const std::string gltfJson = glb.substr(20, jsonBytes);
    for (const std::string& extension : supportedModelExtensions()) {
        const std::string whole = extension == ".gltf" ? gltfJson : fileText(data + "basin" + extension);
        const struct {
            const char* damage;
            std::string bytes;
        } variants[] = {{"random", noise}, {"cut", whole.substr(0, whole.size() / 2)}};
        for (const auto& v : variants) {
            if (v.bytes.empty()) continue;  // no fixture of the format to cut
            const std::string name = std::string(v.damage) + "_повреждена" + extension;
            std::ofstream(folder.file(name), std::ios::binary) << v.bytes;
            ImportedModel model;
            std::string error;
            if (importModelFile(folder.file(name), model, error)) continue;  // a cut that still holds a model
            EXPECT_NE(error.find("«" + name + "»"), std::string::npos) << name << ": " << error;
            std::cout << name << ": " << error << "\n";
        }
    }
}

// Two million triangles, as makers ship them, are read within the limits the program sets, which
// hold the import program's resident memory (1.3 GB for them) and leave its allocator the address
// space it reserves beyond that (twice as much); a file that multiplies a mesh past any memory is
// still stopped at them, by its name. About ten seconds on two loaded cores.
TEST(ModelImportHostile, AModelOfTwoMillionTrianglesImportsUnderTheProgramsLimitsAndABombDoesNot)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory is not the import program's";
#endif
    const ModelImportLimits limits = defaultModelImportLimits();
    if (limits.memoryBytes < (std::uint64_t{2} << 30))
        GTEST_SKIP() << "this machine's half of its memory (" << (limits.memoryBytes >> 20) << " MB) is below 2 GB";
    TempFolder folder;
    const std::string model = folder.path() + "/плита.obj";
    ASSERT_TRUE(test::writeGridObj(model, 2'000'000));
    const std::string bomb = folder.path() + "/instance_chain.dae";
    std::ofstream(bomb, std::ios::binary) << colladaInstanceChain(28);
    ImportedModel imported;
    std::string error;
    ASSERT_TRUE(importModelInChild(model, limits, nullptr, imported, error)) << error;
    EXPECT_EQ(imported.triangleCount(), 2'000'000);
    EXPECT_FALSE(importModelInChild(bomb, limits, nullptr, imported, error));
    EXPECT_EQ(error, "Модель «instance_chain.dae» не прочитана: файл слишком сложен (больше 2 ГБ памяти)");
}

// A material library that sets a property before it names its first material makes the import
// library write into a material that is not there, which ends the import program (or spoils what it
// reads next): the OBJ is refused by the names of both files before the library reads it, whichever
// word of its "mtllib" lines names that library; a library that names its material first, or none
// found, imports as before.
TEST(ModelImportHostile, AMaterialLibrarySettingAPropertyBeforeItsFirstMaterialIsRefusedByName)
{
    TempFolder folder;
    const std::string glb = fileText(testDataFolder() + "/scene/import/basin.glb");
    struct Case {
        const char* name;
        std::string mtllib;   ///< the OBJ's line that names the library
        std::string library;  ///< the bytes of the library the line names; none when empty
        bool refused;
    };
    const Case cases[] = {
        {"a property first", "mtllib свет.mtl", "a 1 2 3 4 5 6\nnewmtl a\n", true},
        {"the fuzzing's finding", "mtllib свет.mtl", std::string("a\0\0/http", 9), true},
        {"a colour first", "mtllib свет.mtl", "# цвета\nKd 1 1 1\nnewmtl a\n", true},
        {"another file's bytes", "mtllib свет.mtl", glb, true},
        {"the second of two names", "mtllib цвет.mtl свет.mtl", "a 1 2 3 4 5 6\n", true},
        {"a name with a blank", "mtllib  мой свет.mtl \r", "a 1 2 3 4 5 6\n", true},
        {"its material first", "mtllib свет.mtl", "# цвета\n\n  newmtl a\na 1 2 3 4 5 6\nKd 1 1 1\n", false},
        {"a library not there", "mtllib нет.mtl", "", false},
        // The library's readers end a line at a zero byte or a form feed too (the fuzzing's second
        // finding named the OBJ itself after a zero byte).
        {"named after a zero byte", std::string("\x06\0mtllib свет.mtl", 21), "a 1 2 3 4 5 6\n", true},
        {"named after a form feed", "`0\fmtllib свет.mtl", "a 1 2 3 4 5 6\n", true},
        {"a property after a zero byte", "mtllib свет.mtl", std::string("newmtl a\0Kd 1 1 1\n", 18), false},
    };
    for (const Case& c : cases) {
        const std::string libraryName = c.mtllib.find("мой") != std::string::npos ? "мой свет.mtl" : "свет.mtl";
        std::filesystem::remove(folder.file(libraryName));
        if (!c.library.empty()) std::ofstream(folder.file(libraryName), std::ios::binary) << c.library;
        std::ofstream(folder.file("кран.obj"), std::ios::binary | std::ios::trunc)
            << c.mtllib << "\nusemtl a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
        ImportedModel model;
        std::string error;
        EXPECT_EQ(importModelFile(folder.file("кран.obj"), model, error), !c.refused) << c.name << ": " << error;
        if (c.refused) {
            EXPECT_EQ(error, "модель не прочитана: библиотека материалов «" + libraryName +
                                 "» файла «кран.obj» задаёт свойство раньше первого материала (newmtl)")
                << c.name;
        }
        std::filesystem::remove(folder.file(libraryName));
    }
}

}  // namespace
}  // namespace qor::scene
