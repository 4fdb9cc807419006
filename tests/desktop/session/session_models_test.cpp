/*
 * Adds the user's own 3D models to a session and checks what reaches the disk and the catalogue. A
 * model passes the checks on its bytes and its card first. Its file is then stored under the hash
 * of its content, and the product is listed in the user's assets, from which a later session loads
 * it. A failure at either stage must leave neither a product nor a file behind.
 */
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "base/content_files.h"
#include "desktop/session/session_files.h"
#include "desktop/session_fixture.h"
#include "desktop/shell_tools.h"
#include "platform/file_size_limit.h"

namespace qor::desktop {
namespace {

namespace fs = std::filesystem;

// Makes the smallest content that passes for a model: the four signature bytes, then zeros up to
// the size. The tail is added after that size, so glb(12, "mesh") is 16 bytes long. Different
// tails give different hashes.
std::vector<std::uint8_t> glb(std::size_t size, const std::string& tail = "")
{
    std::vector<std::uint8_t> bytes = {'g', 'l', 'T', 'F'};
    bytes.resize(size, 0);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// A card that passes the checks unless the caller spoils its name or size, so each bad case
// differs from a good one in one respect.
model::Asset card(const std::string& name, std::array<double, 3> size = {600, 450, 850})
{
    model::Asset asset;
    asset.name = name;
    asset.size = size;
    asset.kind = "cabinet";
    return asset;
}

// A refusal must come before anything is stored, so at the end not even the models folder exists.
TEST(SessionModels, ModelsAndCardsAreCheckedFirst)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::string notGlb = "это не модель GLB (glTF 2.0, двоичный файл) — сохраните модель в формате .glb";
    const std::string badSize = "габарит изделия (ширина, глубина, высота) должен быть больше нуля";
    // Each case breaks one rule. glb(11) has the right signature but is one byte short of the 12
    // that pass, and the next has 12 bytes but capital letters. NAN needs a case of its own
    // because it compares false with everything, so a test for "zero or less" would let it
    // through.
    const struct {
        std::vector<std::uint8_t> bytes;
        model::Asset asset;
        std::string error;
    } cases[] = {
        {glb(11), card("Тумба"), notGlb},
        {{'G', 'L', 'T', 'F', 0, 0, 0, 0, 0, 0, 0, 0}, card("Тумба"), notGlb},
        {glb(12), card(""), "укажите название изделия"},
        {glb(12), card("Тумба", {600, 0, 850}), badSize},
        {glb(12), card("Тумба", {600, NAN, 850}), badSize},
        {glb(12), card("Тумба", {-1, 450, 850}), badSize},
    };
    for (const auto& c : cases) {
        std::string id;
        std::string error;
        EXPECT_FALSE(session.addUserModel(c.bytes, c.asset, id, error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_TRUE(session.ownAssets.assets.empty());
    EXPECT_FALSE(fs::exists(folder.file("user/library/models")));
}

TEST(SessionModels, OneFileNamedByItsContentServesEqualModels)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::vector<std::uint8_t> bytes = glb(12, "mesh");
    std::string first;
    std::string second;
    std::string error;
    // Each added product steps the document version once, which gives the + 2 below even though
    // the second one brings no new file.
    const std::uint64_t version = session.documentVersion;
    ASSERT_TRUE(session.addUserModel(bytes, card("Тумба"), first, error)) << error;
    ASSERT_TRUE(session.addUserModel(bytes, card("Шкаф"), second, error)) << error;
    EXPECT_EQ(first, "MY-A1");
    EXPECT_EQ(second, "MY-A2");
    EXPECT_EQ(session.documentVersion, version + 2);
    // The name depends on the bytes alone, so both products point to the same path.
    const std::string relative = "models/" + sha256Hex(bytes) + ".glb";
    EXPECT_EQ(session.catalog.assets.at("MY-A2").model, relative);
    EXPECT_EQ(session.catalog.assets.at("MY-A2").source, "user");
    // Counts the entries of the folder: two products, one file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("user/library/models")), fs::directory_iterator()), 1);

    // A card with an id replaces that product; one with a built-in furniture id loses to the preset.
    model::Asset renamed = card("Тумба 2");
    renamed.id = "MY-A1";
    ASSERT_TRUE(session.addUserModel(bytes, renamed, first, error)) << error;
    model::Asset preset = card("Своя тумба");
    preset.id = "furniture.vanity";
    ASSERT_TRUE(session.addUserModel(bytes, preset, first, error)) << error;
    // MY-A1 was replaced and not added again, which leaves MY-A1, MY-A2 and the furniture id. The
    // last one is kept among the own products although the catalogue goes on showing the preset.
    EXPECT_EQ(session.ownAssets.assets.size(), 3u);
    EXPECT_EQ(session.catalog.assets.at("MY-A1").name, "Тумба 2");
    EXPECT_NE(session.catalog.assets.at("furniture.vanity").name, "Своя тумба");

    // The products come back at the next start.
    Session again{testSessionConfig(folder)};
    EXPECT_EQ(again.catalog.assets.at("MY-A2").name, "Шкаф");
    EXPECT_EQ(again.ownAssets.assets.size(), 2u);  // the reader refuses the built-in furniture id
}

TEST(SessionModels, AModelThatCannotBeWrittenLeavesNoFile)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::vector<std::uint8_t> bytes = glb(12, "mesh");
    const std::string path = folder.file("user/library/models/" + sha256Hex(bytes) + ".glb");
    std::string id;
    std::string error;
    {
        // The content is 16 bytes, so a limit of 8 breaks the write halfway. The braces end the
        // limit before the checks that follow.
        FileSizeLimit limit(8);  // the model's file cannot be written whole
        EXPECT_FALSE(session.addUserModel(bytes, card("Тумба"), id, error));
    }
    EXPECT_EQ(error, "не удалось записать " + path);
    // The name promises content with that hash. A partial file left here could be taken for the
    // complete model when the same bytes are added again.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(session.ownAssets.assets.empty());
}

// Ordinary command line tools judge the files independently of the program's own hash and JSON
// code.
TEST(SessionModels, ToolsAgreeWithTheStoredFiles)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    const std::vector<std::uint8_t> bytes = glb(64, "a model");
    std::string id;
    std::string error;
    ASSERT_TRUE(session.addUserModel(bytes, card("Тумба"), id, error)) << error;
    const std::string model = folder.file("user/library/models/" + sha256Hex(bytes) + ".glb");
    const std::optional<std::string> sum = shellOutput("sha256sum '" + model + "'", folder);
    ASSERT_TRUE(sum);
    // sha256sum prints 64 hex digits and then the file's name, so only the first 64 characters are
    // compared.
    EXPECT_EQ(sum->substr(0, 64), sha256Hex(bytes));
    // json.tool fails on text that is not valid JSON, so its success is the whole check.
    EXPECT_TRUE(shellOutput("python3 -m json.tool '" + folder.file("user/library/assets.json") + "'", folder));
}

}  // namespace
}  // namespace qor::desktop
