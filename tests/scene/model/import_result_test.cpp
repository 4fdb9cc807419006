// The result form of the import program: a model comes back exactly, and a result that is cut short,
// carries more than the bounds or points past its own vertices is refused before it is used.
#include <gtest/gtest.h>

#include <cstring>

#include "scene/model/import_result.h"

namespace qor::scene {
namespace {

ImportedModel sampleModel()
{
    ImportedModel model;
    model.format = "OBJ";
    model.unitScale = 0.0254;
    model.upAxis = 2;
    model.warnings = {"текстура «a.tga» не PNG/JPEG — сохраните её в PNG или JPEG"};
    ImportedMaterial glaze;
    glaze.name = "Glaze";
    glaze.color = {0.1F, 0.2F, 0.3F, 0.5F};
    glaze.textureBytes = {0x89, 'P', 'N', 'G', 1, 2, 3};
    glaze.textureMime = "image/png";
    model.materials = {glaze, ImportedMaterial{}};
    ImportedMesh plain;
    plain.material = 1;
    plain.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    plain.indices = {0, 1, 2};
    ImportedMesh full = plain;
    full.material = 0;
    full.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    full.uvs = {0, 0, 1, 0, 0, 1};
    model.meshes = {full, plain};
    return model;
}

bool decodes(const std::vector<std::uint8_t>& bytes, ImportedModel& model, std::string& error)
{
    return decodeImportResult(bytes.data(), bytes.size(), model, error);
}

TEST(ImportResult, AModelComesBackAsItWent)
{
    const ImportedModel sent = sampleModel();
    const std::vector<std::uint8_t> bytes = encodeImportResult(sent);
    ImportedModel back;
    std::string error;
    ASSERT_TRUE(decodes(bytes, back, error)) << error;
    EXPECT_EQ(back.format, sent.format);
    EXPECT_EQ(back.unitScale, sent.unitScale);
    EXPECT_EQ(back.upAxis, sent.upAxis);
    EXPECT_EQ(back.warnings, sent.warnings);
    ASSERT_EQ(back.materials.size(), 2U);
    EXPECT_EQ(back.materials[0].name, "Glaze");
    EXPECT_EQ(back.materials[0].color, sent.materials[0].color);
    EXPECT_EQ(back.materials[0].textureBytes, sent.materials[0].textureBytes);
    EXPECT_EQ(back.materials[0].textureMime, "image/png");
    ASSERT_EQ(back.meshes.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.meshes[i].material, sent.meshes[i].material);
        EXPECT_EQ(back.meshes[i].positions, sent.meshes[i].positions);
        EXPECT_EQ(back.meshes[i].normals, sent.meshes[i].normals);
        EXPECT_EQ(back.meshes[i].uvs, sent.meshes[i].uvs);
        EXPECT_EQ(back.meshes[i].indices, sent.meshes[i].indices);
    }
}

TEST(ImportResult, EveryCutShortOrLengthenedResultIsRefused)
{
    const std::vector<std::uint8_t> bytes = encodeImportResult(sampleModel());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        ImportedModel model;
        std::string error;
        EXPECT_FALSE(decodeImportResult(bytes.data(), size, model, error)) << size;
        EXPECT_EQ(error, "ответ программы чтения моделей повреждён") << size;
        EXPECT_TRUE(model.meshes.empty());
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    ImportedModel model;
    std::string error;
    EXPECT_FALSE(decodes(longer, model, error));
}

// The totals stand right after the mark and version: 8 bytes of vertices, 8 of triangles, 4 of pictures.
template <typename T> void overwrite(std::vector<std::uint8_t>& bytes, std::size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

TEST(ImportResult, TotalsBeyondTheBoundsAreRefusedBeforeTheBodyIsRead)
{
    struct Case {
        std::size_t at;
        std::uint64_t value;
        const char* refusal;
    };
    const Case cases[] = {
        {8, 10'000'001, "в модели больше 10 000 000 вершин — упростите её перед импортом"},
        {8, std::uint64_t{1} << 40, "в модели больше 10 000 000 вершин — упростите её перед импортом"},
        {16, 10'000'001, "в модели больше 10 000 000 треугольников — упростите её перед импортом"},
        {24, 257, "в модели больше 256 текстур — упростите её перед импортом"},
    };
    for (const Case& c : cases) {
        // Cut to the header alone: the refusal comes from the totals, not from a body that is missing.
        std::vector<std::uint8_t> bytes = encodeImportResult(sampleModel());
        bytes.resize(28);
        if (c.at == 24) overwrite(bytes, c.at, static_cast<std::uint32_t>(c.value));
        else overwrite(bytes, c.at, c.value);
        ImportedModel model;
        std::string error;
        EXPECT_FALSE(decodes(bytes, model, error)) << c.refusal;
        EXPECT_EQ(error, c.refusal);
    }
}

TEST(ImportResult, ABodyThatDoesNotMatchItsTotalsOrPointsPastItsVerticesIsRefused)
{
    const std::vector<std::uint8_t> good = encodeImportResult(sampleModel());
    std::vector<std::vector<std::uint8_t>> bad(4, good);
    overwrite(bad[0], 8, std::uint64_t{5});   // six vertices are in the body
    overwrite(bad[1], 16, std::uint64_t{1});  // two triangles are
    overwrite(bad[2], 24, std::uint32_t{0});  // one picture is
    // The last index of the last mesh names a fourth vertex of three.
    overwrite(bad[3], bad[3].size() - 4, std::uint32_t{3});
    for (std::size_t i = 0; i < bad.size(); ++i) {
        ImportedModel model;
        std::string error;
        EXPECT_FALSE(decodes(bad[i], model, error)) << i;
        EXPECT_EQ(error, "ответ программы чтения моделей повреждён") << i;
    }
}

// A model beyond what a result may hold of a kind is too complex, which is not damage: the reason
// names the limit.
TEST(ImportResult, AModelWithMoreOfAKindThanAResultHoldsIsTooComplex)
{
    struct Case {
        const char* what;
        void (*grow)(ImportedModel&);
        const char* refusal;
    };
    const Case cases[] = {
        {"warnings", [](ImportedModel& m) { m.warnings.assign(4097, "w"); },
         "файл слишком сложен (больше 4 096 предупреждений)"},
        {"materials", [](ImportedModel& m) { m.materials.resize(65537); },
         "файл слишком сложен (больше 65 536 материалов)"},
        {"meshes",
         [](ImportedModel& m) {
             ImportedMesh triangle;
             triangle.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
             triangle.indices = {0, 1, 2};
             m.meshes.assign(65537, triangle);
         },
         "файл слишком сложен (больше 65 536 сеток)"},
    };
    for (const Case& c : cases) {
        ImportedModel sent = sampleModel();
        c.grow(sent);
        ImportedModel model;
        std::string error;
        EXPECT_FALSE(decodes(encodeImportResult(sent), model, error)) << c.what;
        EXPECT_EQ(error, c.refusal) << c.what;
        EXPECT_TRUE(model.meshes.empty()) << c.what;
    }
    // At the limits the model still comes back.
    ImportedModel sent = sampleModel();
    sent.warnings.assign(4096, "w");
    ImportedModel model;
    std::string error;
    EXPECT_TRUE(decodes(encodeImportResult(sent), model, error)) << error;
    EXPECT_EQ(model.warnings.size(), 4096U);
}

}  // namespace
}  // namespace qor::scene
