// The files of a catalogue folder or package and of the user's own library: the catalogue of tile and
// product records, the category dictionary, the price lists, and a library folder's "blocks.json" with
// its "library.json". The first byte picks the reader ("0" to "4" in that order), the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/present/asset_categories.h"
#include "desktop/session/user_prices.h"
#include "process_folder.h"
#include "store/catalog_file.h"
#include "store/library_files.h"

namespace {

// A library folder of this process holding the text as the named file, read as the program does.
void readLibraryFolder(const std::string& text, const char* fileName)
{
    const std::filesystem::path folder = fuzz::freshFolder("library");
    std::ofstream(folder / fileName, std::ios::binary) << text;
    qor::store::Library library;
    std::string error;
    qor::store::loadBlocksLibrary(library, folder.string(), error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    switch (static_cast<std::uint8_t>(data[0] - '0') % 5) {
    case 0: {
        qor::model::Catalog catalog;
        std::vector<std::string> messages;
        qor::store::parseCatalog(text, catalog, messages);
        break;
    }
    case 1: {
        std::vector<qor::desktop::Category> dictionary = qor::desktop::builtinCategories();
        if (qor::desktop::parseCategoryDictionary(dictionary, text, error))
            for (const qor::desktop::Category& category : dictionary)
                qor::desktop::categoryPath(dictionary, category.key);
        break;
    }
    case 2: {
        qor::desktop::UserPrices prices;
        prices.parse(text, error);
        break;
    }
    case 3:
        readLibraryFolder(text, "blocks.json");
        break;
    default:
        readLibraryFolder(text, "library.json");
        break;
    }
    return 0;
}
