/*
 * The tests build small folder trees in temporary folders, run loadLandscapes or loadMaterials
 * over them and compare both results: the records returned and the messages left in the caller's
 * vector. Accepted and refused entries are mixed in one tree, so one call shows that a bad card
 * costs its own entry and not the rest of the scan. The permission test is split in two, an outer
 * test that starts a child process and an inner one that does the work there.
 */
#include "store/content_folders.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "../unprivileged_run.h"
#include "../temp_folder.h"

namespace qor::store {
namespace {

namespace fs = std::filesystem;

// The folder names mix cases to fix the order: capitals sort ahead of small letters, so B and C
// come before a, d and e. A case-blind sort would put a first and fail both the record and the
// message checks.
TEST(LoadLandscapes, ScansFoldersInCharacterOrderWithEveryMessage)
{
    TempFolder folder;
    folder.write("B/landscape.json", R"({"name":"Море","rotation":90.5,"license":"CC0","view":"view.jpg",)"
                                     R"("preview":"preview.jpg"})");
    folder.write("B/panorama.hdr", "hdr");
    folder.write("B/view.jpg", "jpg");
    folder.write("C/landscape.json", R"({"name":"Горы"})");
    // This card has no name, so the folder name serves as one. It names its own panorama file,
    // where B relies on panorama.hdr being found without a mention.
    folder.write("a/landscape.json", R"({"file":"sky.hdr","view":"missing.jpg"})");
    folder.write("a/sky.hdr", "hdr");
    folder.write("d/landscape.json", R"({"rotation":"90"})");
    folder.write("e/landscape.json", "[1]");
    folder.write("f/readme.txt", "no card");
    folder.write("plain.json", "{}");
    std::vector<std::string> messages;
    const auto landscapes = loadLandscapes(folder.path(), messages);

    ASSERT_EQ(landscapes.size(), 2u);
    const model::Landscape& b = landscapes[0];
    EXPECT_EQ(b.id, "B");
    EXPECT_EQ(b.name, "Море");
    EXPECT_EQ(b.file, folder.file("B/panorama.hdr"));
    EXPECT_EQ(b.view, folder.file("B/view.jpg"));
    // No preview.jpg is written into B, so this expects the path to be built without the file
    // being there. A view that is missing comes back empty instead, as folder a shows.
    EXPECT_EQ(b.preview, folder.file("B/preview.jpg"));
    EXPECT_EQ(b.license, "CC0");
    EXPECT_EQ(b.rotation, 90.5);
    const model::Landscape& a = landscapes[1];
    EXPECT_EQ(a.id, "a");
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.file, folder.file("a/sky.hdr"));
    EXPECT_TRUE(a.view.empty());
    EXPECT_TRUE(a.preview.empty());
    EXPECT_EQ(a.rotation, 0.0);

    // Folders C, d and e give one message each. Folder f has no card and plain.json is not a
    // folder, and both are passed over without a message.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Пейзаж «Горы»: нет файла панорамы");
    EXPECT_EQ(messages[1], "Пейзаж «d»: карточка не читается ([json.exception.type_error.302] type must be number, "
                           "but is string)");
    EXPECT_EQ(messages[2], "Пейзаж «e»: карточка не читается ([json.exception.type_error.302] type must be object, "
                           "but is array)");
}

TEST(LoadLandscapes, AbsolutePanoramaAndLinkedFolders)
{
    TempFolder outside;
    // An absolute panorama path must be taken as it stands, not joined to the folder of the card.
    outside.write("far/landscape.json", R"({"file":")" + outside.file("pano.hdr") + R"("})");
    outside.write("pano.hdr", "hdr");
    TempFolder folder;
    fs::create_directory_symlink(outside.file("far"), folder.file("linked"));
    std::vector<std::string> messages;
    const auto landscapes = loadLandscapes(folder.path(), messages);
    ASSERT_EQ(landscapes.size(), 1u);
    // The id comes from the name of the link, not from its target folder "far".
    EXPECT_EQ(landscapes[0].id, "linked");
    EXPECT_EQ(landscapes[0].file, outside.file("pano.hdr"));
    EXPECT_TRUE(messages.empty());
}

TEST(ContentFolderScans, MissingFolderGivesNothing)
{
    TempFolder folder;
    std::vector<std::string> messages;
    EXPECT_TRUE(loadLandscapes(folder.file("нет"), messages).empty());
    EXPECT_TRUE(loadMaterials(folder.file("нет"), messages).empty());
    // A path that names a plain file is treated like a missing folder: no records and no message.
    folder.write("file", "x");
    EXPECT_TRUE(loadMaterials(folder.file("file"), messages).empty());
    EXPECT_TRUE(messages.empty());
}

// Run in an unprivileged child, where folder permissions bind root too.
TEST(ContentFolderScans, EntryOfUnknownKindGetsTheUnreadableMessage)
{
    // The name must match the inner test exactly. Its DISABLED_ prefix keeps that test out of
    // ordinary runs.
    runUnprivileged("ContentFolderScans.DISABLED_EntryOfUnknownKindGetsTheUnreadableMessageInside");
}

TEST(ContentFolderScans, DISABLED_EntryOfUnknownKindGetsTheUnreadableMessageInside)
{
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of ContentFolderScans.EntryOfUnknownKindGetsTheUnreadableMessage";
    TempFolder folder;
    folder.write("scan/x/landscape.json", "{}");
    folder.write("elsewhere/landscape.json", "{}");
    fs::create_directory_symlink(folder.file("elsewhere"), folder.file("scan/link"));
    // Without search permission the names can be listed, but the link can't be followed to find its
    // kind, and the plain folder's card can't be opened.
    fs::permissions(folder.file("scan"), fs::perms::owner_read);
    std::vector<std::string> messages;
    const auto landscapes = loadLandscapes(folder.file("scan"), messages);
    // The rights are given back before the first ASSERT, which could leave the test early with the
    // folder still locked.
    fs::permissions(folder.file("scan"), fs::perms::owner_all);
    EXPECT_TRUE(landscapes.empty());
    // Only the link is reported; folder x, whose card can't be opened, is skipped in silence.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Пейзаж «link»: карточка не читается (", 0), 0u) << messages[0];
}

TEST(LoadMaterials, ChecksCardsAndTheirPictures)
{
    TempFolder folder;
    folder.write("oak/material.json", R"({"name":"Дуб","category":"wood","textures":{"albedo":"oak/albedo.jpg",)"
                                      R"("normal":"oak/normal.png","roughness":"oak/rough.png"}})");
    folder.write("oak/albedo.jpg", "jpg");
    folder.write("oak/rough.png", "png");
    folder.write("paint/material.json", R"({"id":"paint.white","name":"Белая","textures":{"albedo":"x.jpg"}})");
    // An opacity of 5 is readable JSON but out of range, so it gets the range message. The numeric
    // name in "broken" makes the card itself unreadable.
    folder.write("bad/material.json", R"({"name":"Плохой","opacity":5})");
    folder.write("broken/material.json", R"({"name":7})");
    folder.write("empty/readme.txt", "");
    std::vector<std::string> messages;
    const auto materials = loadMaterials(folder.path(), messages);

    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].id, "oak");
    EXPECT_EQ(materials[0].albedoTexture, "oak/albedo.jpg");
    // A missing normal map is cleared from the record, while the missing albedo x.jpg of the
    // second material keeps its path. Each is still reported.
    EXPECT_TRUE(materials[0].normalTexture.empty());
    EXPECT_EQ(materials[0].roughnessTexture, "oak/rough.png");
    EXPECT_EQ(materials[1].id, "paint.white");
    EXPECT_EQ(materials[1].albedoTexture, "x.jpg");

    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], "Материал «bad»: Непрозрачность должна быть от 0 до 1");
    EXPECT_EQ(messages[1].rfind("Материал «broken»: карточка не читается (", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2], "Материал «Дуб»: нет карты oak/normal.png — без рельефа");
    EXPECT_EQ(messages[3], "Материал «Белая»: нет файла текстуры x.jpg — будет цветом");
}

}  // namespace
}  // namespace qor::store
