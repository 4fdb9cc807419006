#include "store/library_files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/json_io.h"
#include "base/user_file.h"
#include "base/translation.h"
#include "store/catalog_file.h"
#include "store/content_files.h"

namespace qor::store {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kCatalogFile = "library.json";
constexpr const char* kBlocksFile = "blocks.json";
// Tries of numbered names for a file moved aside, before giving up.
constexpr int kAsideNames = 1000;

bool entryExists(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return !ec && fs::exists(status);
}

// The blocks document holds drawings of a few kilobytes each; a larger file is no blocks document.
constexpr std::uint64_t kLargestBlocksBytes = std::uint64_t{256} << 20;

// Reads the blocks document into the library's blocks; the blocks before a failing one stay.
bool readBlocks(Library& library, const fs::path& path, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(displayPath(path), kLargestBlocksBytes, bytes, error)) return false;
    json doc;
    std::string parseError;
    if (!model::parseJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), doc,
                              parseError)) {
        error = trArgs("blocks.json повреждён: %1", parseError);
        return false;
    }
    try {
        const json list = doc.value("blocks", json::array());
        for (const json& item : list.get_ref<const json::array_t&>()) library.blocks.push_back(item.get<model::Block>());
    } catch (const std::exception& e) {
        error = trArgs("blocks.json повреждён: %1", e.what());
        return false;
    }
    return true;
}

bool markedUnread(const Library& library, const std::string& name)
{
    return std::find(library.unreadFiles.begin(), library.unreadFiles.end(), name) != library.unreadFiles.end();
}

// Renames a file of the folder to "<name>.damaged", or "<name>.damaged.2" and on when that is taken.
bool moveAside(const fs::path& folder, const std::string& name, std::string& error)
{
    const fs::path source = folder / utf8Path(name);
    if (!entryExists(source)) return true;
    for (int n = 1; n <= kAsideNames; ++n) {
        std::string aside = name + ".damaged";
        if (n > 1) {
            char digits[16];
            aside += "." + std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
        }
        const fs::path target = folder / utf8Path(aside);
        if (entryExists(target)) continue;
        std::error_code ec;
        fs::rename(source, target, ec);
        if (!ec) return true;
        error = trArgs("Не удалось отложить повреждённый файл «%1»: %2", displayPath(source),
                       writeFailureText(displayPath(target), ec.value()));
        return false;
    }
    error = trArgs("Не удалось отложить повреждённый файл «%1»: заняты все имена «%2.damaged…»",
                   displayPath(source), name);
    return false;
}

// Replaces one file of the library folder with the text, moving aside first what the load left unread.
bool replaceLibraryFile(Library& library, const std::string& name, const std::string& text, std::string& error)
{
    const fs::path folder = utf8Path(library.root);
    if (markedUnread(library, name) && !moveAside(folder, name, error)) return false;
    std::erase(library.unreadFiles, name);
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return writeFileAtomic(folder / name, data, text.size(), error);
}

}  // namespace

bool loadBlocksLibrary(Library& library, const std::string& root, std::string& error)
{
    // The root may be the library's own, as when a library is loaded again.
    const std::string rootText = root;
    library = Library{};
    library.root = rootText;
    const fs::path folder = utf8Path(rootText);
    const fs::path catalogPath = folder / kCatalogFile;
    const bool haveCatalog = entryExists(catalogPath);
    const fs::path blocksPath = folder / kBlocksFile;
    if (entryExists(blocksPath) && !readBlocks(library, blocksPath, error)) {
        // The catalogue is not read after damaged blocks, so neither file may be written over.
        library.unreadFiles.push_back(kBlocksFile);
        if (haveCatalog) library.unreadFiles.push_back(kCatalogFile);
        return false;
    }
    if (!haveCatalog) return true;
    std::vector<std::string> messages;
    const std::u8string text = catalogPath.u8string();
    const int taken = readCatalogFile(std::string(text.begin(), text.end()), library.catalog, messages);
    if (!messages.empty()) library.unreadFiles.push_back(kCatalogFile);
    if (taken == 0 && !messages.empty()) {
        error = messages.front();
        return false;
    }
    return true;
}

bool saveBlocksLibrary(Library& library, std::string& error)
{
    if (!replaceLibraryFile(library, kCatalogFile, writeCatalogAssets(library.catalog), error)) return false;
    json blocks = json::array();
    for (const model::Block& block : library.blocks) blocks.push_back(block);
    const json doc = {{"blocks", std::move(blocks)}, {"format", "qor-blocks"}, {"version", 1}};
    const std::string text = doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
    return replaceLibraryFile(library, kBlocksFile, text, error);
}

const model::Block& addLibraryBlock(Library& library, model::Block block)
{
    std::erase_if(library.blocks, [&](const model::Block& b) { return b.id == block.id || b.name == block.name; });
    library.blocks.push_back(std::move(block));
    return library.blocks.back();
}

bool removeLibraryBlock(Library& library, const std::string& id)
{
    return std::erase_if(library.blocks, [&](const model::Block& b) { return b.id == id; }) > 0;
}

}  // namespace qor::store
