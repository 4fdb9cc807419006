// The store's readers of outside JSON (catalogue files, catalogue indexes, package manifests, the
// cards of the landscape and material folders) fed a text nested far deeper than any such file: each
// refuses it with its own message and keeps what it had.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../temp_folder.h"
#include "deep_json.h"
#include "store/catalog_file.h"
#include "store/catalog_index.h"
#include "store/content_folders.h"
#include "store/package_verify.h"
#include "store/zip_archive.h"

namespace qor::store {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// The ending shared by the messages of all the readers; each puts its own words in front, so the
// tests compare whole texts.
constexpr const char* kTooDeep = "вложенность массивов и объектов глубже 256 уровней";

// One reader: its document around the deep value, and what it must answer.
struct Reader {
    const char* name;
    // The text given to a reader is before + deep value + after. The two parts close each other's
    // brackets, so the whole stays balanced and the depth is what is left to refuse.
    std::string before;
    std::string after;
    // Runs the reader on the text and checks the outcome itself, since the readers differ in
    // signature and in how they report an error.
    std::function<void(const std::string& text)> expectRefused;
};

// The folder cards entry keeps a reference to the folder, so the folder must outlive the returned
// list.
std::vector<Reader> readers(const TempFolder& folder)
{
    return {
        {"catalogue file", R"({"format": "qor-catalog", "version": 1, "skus": [{"id": "a", "name": )", "}]}",
         [](const std::string& text) {
             model::Catalog catalog;
             std::vector<std::string> messages;
             EXPECT_EQ(parseCatalog(text, catalog, messages), 0);
             EXPECT_THAT(messages, ElementsAre(std::string("Каталог: ошибка JSON: ") + kTooDeep));
             // The sku that holds the deep value must not be left behind half read.
             EXPECT_TRUE(catalog.skus.empty());
         }},
        {"catalogue index", R"({"format": "qor-catalog-index", "version": 1, "packages": [{"id": )", "}]}",
         [](const std::string& text) {
             CatalogIndex index;
             index.generated = "kept";
             std::string error;
             EXPECT_FALSE(parseCatalogIndex(text, index, error));
             EXPECT_EQ(error, std::string("индекс каталога: ") + kTooDeep);
             EXPECT_TRUE(index.packages.empty());
         }},
        {"package manifest", R"({"format": "qorpk", "formatVersion": 1, "id": )", "}",
         [](const std::string& text) {
             // verifyPackage takes a whole archive, so the manifest is first packed into one as
             // its single file.
             ZipWriter writer;
             writer.addFile("manifest.json", text, true);
             VerifiedPackage result;
             std::string error;
             EXPECT_FALSE(verifyPackage(writer.finish(), {}, result, error));
             EXPECT_EQ(error, std::string("Манифест пакета повреждён: ") + kTooDeep);
         }},
        {"folder cards", R"({"name": )", "}",
         [&folder](const std::string& text) {
             folder.write("landscapes/deep/landscape.json", text);
             folder.write("materials/deep/material.json", text);
             // Both scans add to the same vector, so the landscape message is expected ahead of
             // the material one.
             std::vector<std::string> messages;
             EXPECT_TRUE(loadLandscapes(folder.file("landscapes"), messages).empty());
             EXPECT_TRUE(loadMaterials(folder.file("materials"), messages).empty());
             EXPECT_THAT(messages, ElementsAre(std::string("Пейзаж «deep»: карточка не читается (") + kTooDeep + ")",
                                               std::string("Материал «deep»: карточка не читается (") + kTooDeep + ")"));
         }},
    };
}

TEST(DeepContent, EveryStoreReaderRefusesDeepNestingWithItsOwnMessage)
{
    const TempFolder folder("qor_deep_store_");
    for (const Reader& reader : readers(folder)) {
        // Arrays and objects are tried apart, because a reader that counted the depth of just one
        // kind would still pass the other round.
        for (const bool objects : {false, true}) {
            SCOPED_TRACE(std::string(reader.name) + (objects ? ", objects" : ", arrays"));
            const std::string deep = qor::test::nestedJson(qor::test::kDeepJson, objects);
            const std::string text = reader.before + deep + reader.after;
            // An exception from a reader is recorded as a failure under the current trace, and the
            // loop goes on to the remaining readers.
            EXPECT_NO_THROW(reader.expectRefused(text));
        }
    }
}

}  // namespace
}  // namespace qor::store
