/*
 * The tests save and load a library folder, which holds the catalogue in library.json and the
 * blocks in blocks.json. Loading stops at damaged blocks before it reads the catalogue, and a
 * failed catalogue write leaves the blocks file as it was. A failed load notes in unreadFiles
 * which files were not taken in, and the next save through the same Library moves those aside
 * before it writes new ones. The state carried from load to save is therefore part of what is
 * tested.
 */
#include "store/library_files.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../temp_folder.h"
#include "../test_data.h"
#include "tool_runner.h"

namespace qor::store {
namespace {

namespace fs = std::filesystem;

// The face refers to a picture that these tests don't write; only the card's record matters here.
model::Sku card(const std::string& id, const std::string& name)
{
    model::Sku sku;
    sku.id = id;
    sku.name = name;
    sku.size = {600, 300};
    sku.source = "user";
    sku.faces.push_back({"Лицо", {"textures/" + std::string(64, 'a') + ".png", std::string(64, 'a'), {600, 300}, {}}, {}, {}});
    return sku;
}

model::Block block(const std::string& id, const std::string& name, double width = 900)
{
    model::Block b;
    b.id = id;
    b.name = name;
    b.width = width;
    return b;
}

// A library in the folder with two cards and two blocks, saved.
Library savedLibrary(const TempFolder& folder)
{
    Library library;
    library.root = folder.path();
    library.catalog.skus["USR-1"] = card("USR-1", "Мрамор «Белый»");
    library.catalog.skus["USR-2"] = card("USR-2", "Wood");
    // The ids are deliberately out of order, so a save or load that sorted the blocks would fail
    // the round trip.
    library.blocks = {block("b2", "Короб под раковину"), block("b1", "Ниша", 600)};
    std::string error;
    // ASSERT can't be used in a function that returns a value, so a failed save is only recorded
    // here.
    EXPECT_TRUE(saveBlocksLibrary(library, error)) << error;
    return library;
}

TEST(LoadBlocksLibrary, EmptyOrMissingFolderIsAnEmptyLibrary)
{
    TempFolder folder;
    for (const std::string& root : {folder.path(), folder.file("нет")}) {
        Library library;
        // The library starts with a block and a landscape to show that loading replaces old
        // content even when the folder offers nothing.
        library.blocks.push_back(block("x", "x"));
        library.catalog.landscapes.push_back({});
        std::string error;
        EXPECT_TRUE(loadBlocksLibrary(library, root, error));
        // The root is set even for a folder that does not exist, and the missing files are no
        // error.
        EXPECT_EQ(library.root, root);
        EXPECT_TRUE(library.blocks.empty());
        EXPECT_EQ(library.catalog, model::Catalog{});
        EXPECT_TRUE(error.empty());
    }
}

TEST(SaveBlocksLibrary, RoundTripKeepsCardsAndBlockOrder)
{
    TempFolder folder;
    const Library saved = savedLibrary(folder);
    // Loading into a full copy shows that records are replaced: a load that appended would end
    // with four blocks.
    Library loaded = saved;
    std::string error;
    // The root passed in is a field of the library being filled, so the load must not lose it
    // while it resets that library. The next check covers this.
    ASSERT_TRUE(loadBlocksLibrary(loaded, loaded.root, error)) << error;
    EXPECT_EQ(loaded.root, folder.path());
    EXPECT_EQ(loaded.catalog.skus, saved.catalog.skus);
    EXPECT_EQ(loaded.blocks, saved.blocks);
    EXPECT_TRUE(loaded.unreadFiles.empty());

    const auto doc = nlohmann::json::parse(TempFolder::read(folder.file("blocks.json")));
    EXPECT_EQ(doc["format"], "qor-blocks");
    EXPECT_EQ(doc["version"], 1);
    // These 13 characters fix the layout: a line break after the brace, an indent of one space,
    // and "blocks" as the first key.
    EXPECT_EQ(TempFolder::read(folder.file("blocks.json")).substr(0, 13), "{\n \"blocks\": ");
}

TEST(SaveBlocksLibrary, EmptyLibraryWritesBothFiles)
{
    TempFolder folder;
    Library library;
    // This folder has not been created, so the save has to make it.
    library.root = folder.file("своя");
    std::string error;
    ASSERT_TRUE(saveBlocksLibrary(library, error)) << error;
    const auto doc = nlohmann::json::parse(TempFolder::read(folder.file("своя/blocks.json")));
    EXPECT_EQ(doc, (nlohmann::json{{"blocks", nlohmann::json::array()}, {"format", "qor-blocks"}, {"version", 1}}));
    Library loaded;
    EXPECT_TRUE(loadBlocksLibrary(loaded, library.root, error));
    EXPECT_TRUE(loaded.catalog.skus.empty());
}

TEST(SaveBlocksLibrary, FilesParseWithJqSortedAndInUtf8)
{
    if (!haveTool("jq")) GTEST_SKIP() << "jq is not installed";
    TempFolder folder;
    savedLibrary(folder);
    for (const char* name : {"library.json", "blocks.json"}) {
        const std::string path = "'" + folder.file(name) + "'";
        const ToolResult plain = runTool("jq -c . " + path);
        ASSERT_TRUE(plain.ran) << name;
        // With -S jq sorts the keys and without it keeps the order of the file, so equal outputs
        // mean the file was already sorted.
        EXPECT_EQ(runTool("jq -cS . " + path).output, plain.output) << name << ": keys not sorted";
        const std::string text = TempFolder::read(folder.file(name));
        EXPECT_EQ(text.find("\\u"), std::string::npos) << name;
    }
    EXPECT_EQ(runTool("jq -r '.skus[0].name' '" + folder.file("library.json") + "'").output, "Мрамор «Белый»\n");
    EXPECT_EQ(runTool("jq -r '.blocks[0].name' '" + folder.file("blocks.json") + "'").output, "Короб под раковину\n");
}

TEST(LoadBlocksLibrary, BlocksDocumentForms)
{
    const struct {
        const char* label;
        std::string text;
        bool ok;
        // Blocks read before the faulty one stay in the list: the last case fails on its second
        // block and still leaves 1.
        std::size_t blocks;
        // Only the start of the message is compared, as the rest describes the particular fault in
        // the text.
        std::string errorStart;
    } cases[] = {
        {"empty object", "{}", true, 0, ""},
        {"other keys ignored", R"({"format":"x","version":7,"blocks":[{"id":"a","name":"A"}]})", true, 1, ""},
        {"array at the top", "[]", false, 0, "blocks.json повреждён: "},
        {"not JSON", "{blocks", false, 0, "blocks.json повреждён: "},
        {"comment", "{/* c */}", false, 0, "blocks.json повреждён: "},
        {"blocks not a list", R"({"blocks":{"id":"a"}})", false, 0, "blocks.json повреждён: "},
        {"second block without id", R"({"blocks":[{"id":"a","name":"A"},{"name":"B"}]})", false, 1,
         "blocks.json повреждён: "},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        savedLibrary(folder);
        // Only blocks.json is replaced; the two cards saved in library.json stay readable, so the
        // number of cards loaded tells whether the catalogue was reached.
        folder.write("blocks.json", c.text);
        Library library;
        std::string error;
        EXPECT_EQ(loadBlocksLibrary(library, folder.path(), error), c.ok) << c.label;
        EXPECT_EQ(library.blocks.size(), c.blocks) << c.label;
        EXPECT_EQ(error.substr(0, c.errorStart.size()), c.errorStart) << c.label;
        // Damaged blocks leave the catalogue unread.
        EXPECT_EQ(library.catalog.skus.size(), c.ok ? 2u : 0u) << c.label;
    }
}

// Blocks nested far deeper than any document the program writes are refused with the reason; a deep
// enough document used to exhaust the stack while the list was copied.
TEST(LoadBlocksLibrary, DeeplyNestedBlocksAreRefused)
{
    const std::string shallow = TempFolder::read(testDataFolder() + "/store/hostile/deep_blocks.json");
    // 200000 brackets are opened and closed again, so the text is balanced JSON and the depth is
    // the reason to refuse it.
    const std::string deep = R"({"blocks":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    for (const std::string& text : {shallow, deep}) {
        TempFolder folder;
        savedLibrary(folder);
        folder.write("blocks.json", text);
        Library library;
        std::string error;
        EXPECT_FALSE(loadBlocksLibrary(library, folder.path(), error));
        EXPECT_EQ(error, "blocks.json повреждён: вложенность массивов и объектов глубже 256 уровней");
        EXPECT_TRUE(library.blocks.empty());
        EXPECT_TRUE(library.catalog.skus.empty());
    }
}

TEST(LoadBlocksLibrary, UnopenableBlocksAndBadCatalogue)
{
    TempFolder folder;
    // A link to nowhere makes blocks.json present but impossible to open. This must be an error,
    // unlike a blocks.json that is absent.
    fs::create_symlink(folder.file("nowhere"), folder.file("blocks.json"));
    Library library;
    std::string error;
    EXPECT_FALSE(loadBlocksLibrary(library, folder.path(), error));
    EXPECT_EQ(error, "Файл «" + fs::path(folder.file("blocks.json")).generic_string() + "» не открывается");

    // With the link gone the blocks count as absent, which is allowed, so the load goes on to the
    // catalogue and its error can be seen.
    fs::remove(folder.file("blocks.json"));
    folder.write("library.json", "{oops");
    EXPECT_FALSE(loadBlocksLibrary(library, folder.path(), error));
    EXPECT_EQ(error.rfind("Каталог: ошибка JSON: ", 0), 0u) << error;

    folder.write("library.json", R"({"format":"qor-catalog","version":1,"skus":[]})");
    EXPECT_TRUE(loadBlocksLibrary(library, folder.path(), error));
    // The same Library failed to load twice above, so this shows that a good load clears the
    // earlier marks.
    EXPECT_TRUE(library.unreadFiles.empty());

    // A refused record beside a good one goes unreported.
    folder.write("library.json", R"({"format":"qor-catalog","version":1,"skus":[{"id":"a","size":[0,0]},)"
                                 R"({"id":"b","size":[300,300]}]})");
    // Record "a" has a zero size and is dropped, yet the load succeeds with "b" alone.
    EXPECT_TRUE(loadBlocksLibrary(library, folder.path(), error));
    EXPECT_EQ(library.catalog.skus.size(), 1u);
}

TEST(SaveBlocksLibrary, FailedCatalogueWriteLeavesBlocksAlone)
{
    TempFolder folder;
    savedLibrary(folder);
    const std::string blocksBefore = TempFolder::read(folder.file("blocks.json"));
    fs::remove(folder.file("library.json"));
    // A folder in the place of library.json makes writing the catalogue fail.
    fs::create_directory(folder.file("library.json"));
    Library library;
    library.root = folder.path();
    // This block differs from the saved ones, so blocks.json would change if the save went on to
    // it after the failure.
    library.blocks.push_back(block("new", "Новый"));
    std::string error;
    EXPECT_FALSE(saveBlocksLibrary(library, error));
    EXPECT_EQ(error, "Это папка — «" + fs::path(folder.file("library.json")).generic_string() + "»");
    EXPECT_EQ(TempFolder::read(folder.file("blocks.json")), blocksBefore);
}

TEST(SaveBlocksLibrary, UnreadFilesAreMovedAsideNotOverwritten)
{
    TempFolder folder;
    savedLibrary(folder);
    const std::string catalogText = TempFolder::read(folder.file("library.json"));
    folder.write("blocks.json", "{\"blocks\": [damaged");
    // The first name aside is already taken, so the damaged file must go to ".damaged.2" and leave
    // the earlier copy untouched.
    folder.write("blocks.json.damaged", "an earlier one");
    Library library;
    std::string error;
    // The load stops at the blocks, so the catalogue is not read either, and both files count as
    // unread. Without that, the save below would replace two good cards with the single new one.
    ASSERT_FALSE(loadBlocksLibrary(library, folder.path(), error));
    TileAdvice advice;
    model::Sku added = card("", "Новая");
    added.faces.clear();
    added.thickness = 8;
    ASSERT_TRUE(storeTileCard(library, added, advice));
    ASSERT_TRUE(saveBlocksLibrary(library, error)) << error;

    EXPECT_EQ(TempFolder::read(folder.file("blocks.json.damaged")), "an earlier one");
    EXPECT_EQ(TempFolder::read(folder.file("blocks.json.damaged.2")), "{\"blocks\": [damaged");
    // The catalogue was sound, merely not reached, and is still set aside with its full text.
    EXPECT_EQ(TempFolder::read(folder.file("library.json.damaged")), catalogText);
    EXPECT_TRUE(library.unreadFiles.empty());
    Library reloaded;
    ASSERT_TRUE(loadBlocksLibrary(reloaded, folder.path(), error)) << error;
    // Only the card added after the failed load is here; the two older ones are in
    // library.json.damaged.
    EXPECT_EQ(reloaded.catalog.skus.size(), 1u);

    // A catalogue that gave no record is kept aside; the readable blocks are simply rewritten.
    folder.write("library.json", "{oops");
    ASSERT_FALSE(loadBlocksLibrary(library, folder.path(), error));
    // The blocks were read this time, so only the catalogue is listed and only it will be moved.
    EXPECT_EQ(library.unreadFiles, std::vector<std::string>{"library.json"});
    ASSERT_TRUE(saveBlocksLibrary(library, error)) << error;
    // The earlier save used up library.json.damaged, so this copy gets number 2.
    EXPECT_EQ(TempFolder::read(folder.file("library.json.damaged.2")), "{oops");
    EXPECT_FALSE(fs::exists(folder.file("blocks.json.damaged.3")));
    // The next save has nothing left to move aside.
    ASSERT_TRUE(saveBlocksLibrary(library, error)) << error;
    EXPECT_FALSE(fs::exists(folder.file("library.json.damaged.3")));
}

// When every name aside is taken the save says so instead of a bare "could not".
TEST(SaveBlocksLibrary, AllNamesAsideTakenIsTheCauseGiven)
{
    TempFolder folder;
    savedLibrary(folder);
    folder.write("blocks.json", "{\"blocks\": [damaged");
    folder.write("blocks.json.damaged", "1");
    // Together with the plain ".damaged" name this takes 1000 names, from ".damaged" through
    // ".damaged.1000".
    for (int n = 2; n <= 1000; ++n) folder.write("blocks.json.damaged." + std::to_string(n), "n");
    Library library;
    std::string error;
    ASSERT_FALSE(loadBlocksLibrary(library, folder.path(), error));
    EXPECT_FALSE(saveBlocksLibrary(library, error));
    EXPECT_EQ(error, "Не удалось отложить повреждённый файл «" + folder.file("blocks.json") +
                         "»: заняты все имена «blocks.json.damaged…»");
    // The save gives up rather than write over a damaged file it could not set aside.
    EXPECT_EQ(TempFolder::read(folder.file("blocks.json")), "{\"blocks\": [damaged");
}

TEST(LibraryBlocks, AddReplacesByIdOrNameAndRemoveById)
{
    Library library;
    library.blocks = {block("a", "Ниша"), block("b", "Короб"), block("c", "Полка")};
    // The new block matches "b" by name though its id differs. The old one is dropped and the new
    // one goes to the end: a, c, z.
    const model::Block& stored = addLibraryBlock(library, block("z", "Короб", 1200));
    // The reference points into the library's own list, so it is read before the next add can move
    // the blocks.
    EXPECT_EQ(stored.width, 1200);
    // This one matches "a" by id under another name, and the order becomes c, z, a.
    addLibraryBlock(library, block("a", "Другая"));
    ASSERT_EQ(library.blocks.size(), 3u);
    EXPECT_EQ(library.blocks[0].id, "c");
    EXPECT_EQ(library.blocks[1].id, "z");
    EXPECT_EQ(library.blocks[2].name, "Другая");

    // A second block with id "c" makes four. Removing "c" must take out both, which leaves two.
    library.blocks.push_back(block("c", "Полка 2"));
    const auto before = library.blocks;
    // An id that is not found returns false and leaves the list as it was.
    EXPECT_FALSE(removeLibraryBlock(library, "нет"));
    EXPECT_EQ(library.blocks, before);
    EXPECT_TRUE(removeLibraryBlock(library, "c"));
    EXPECT_EQ(library.blocks.size(), 2u);
}

}  // namespace
}  // namespace qor::store
