#include "store/content_folders.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/json_io.h"
#include "base/translation.h"
#include "estimate/material_library.h"

namespace qor::store {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One sub-folder to visit; a failure text instead when the listing could not tell what it is.
struct Listed {
    std::string name;  ///< the entry's name, UTF-8
    fs::path path;
    std::string failure;
};

bool entryExists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec)) && !ec;
}

// The folders (links to folders included) directly inside the folder, by name in character-code
// order. An entry whose kind can't be found, or a failed step of the listing, is kept with its error.
std::vector<Listed> listFolders(const fs::path& folder)
{
    std::vector<Listed> listed;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return listed;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const bool isFolder = it->is_directory(ec);
        if (ec && ec != std::errc::no_such_file_or_directory)
            listed.push_back({utf8Text(it->path().filename()), it->path(), ec.message()});
        else if (isFolder)
            listed.push_back({utf8Text(it->path().filename()), it->path(), {}});
    }
    if (ec) listed.push_back({utf8Text(folder.filename()), folder, ec.message()});
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.name < b.name; });
    return listed;
}

// The JSON library's error for a value of the wrong type, so that every unreadable card reads alike.
json::type_error typeError(const std::string& expected, const json& value)
{
    return json::type_error::create(302, "type must be " + expected + ", but is " + value.type_name(), &value);
}

// A tile card is a few lines of JSON; a larger file is no card.
constexpr std::uint64_t kLargestCardBytes = std::uint64_t{16} << 20;

// The card's JSON; false without a message when the card file can't be opened. A card that does not
// parse throws the reader's message.
bool readCard(const fs::path& path, json& card)
{
    std::vector<std::uint8_t> bytes;
    std::string problem;
    if (!readWholeFile(utf8Text(path), kLargestCardBytes, bytes, problem)) return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!model::parseJsonText(text, card, problem)) throw std::runtime_error(problem);
    if (!card.is_object()) throw typeError("object", card);
    return true;
}

std::string textValue(const json& card, const char* key, const std::string& fallback)
{
    const auto it = card.find(key);
    if (it == card.end()) return fallback;
    if (!it->is_string()) throw typeError("string", *it);
    return it->get<std::string>();
}

// A landscape from its card, or nothing with a message when its panorama is missing.
void addLandscape(const Listed& entry, const json& card, std::vector<model::Landscape>& out,
                  std::vector<std::string>& messages)
{
    model::Landscape landscape;
    landscape.id = entry.name;
    landscape.name = tr(textValue(card, "name", entry.name));
    landscape.file = utf8Text(entry.path / utf8Path(textValue(card, "file", "panorama.hdr")));
    if (card.contains("view")) {
        const fs::path view = entry.path / utf8Path(textValue(card, "view", {}));
        if (entryExists(view)) landscape.view = utf8Text(view);
    }
    if (card.contains("preview")) landscape.preview = utf8Text(entry.path / utf8Path(textValue(card, "preview", {})));
    landscape.license = textValue(card, "license", {});
    if (const auto it = card.find("rotation"); it != card.end()) {
        if (!it->is_number()) throw typeError("number", *it);
        landscape.rotation = it->get<double>();
    }
    if (!entryExists(utf8Path(landscape.file))) {
        messages.push_back(trArgs("Пейзаж «%1»: нет файла панорамы", landscape.name));
        return;
    }
    out.push_back(std::move(landscape));
}

// A material from its card, checked, with its missing pictures reported (the colour picture kept,
// a missing map dropped).
void addMaterial(const fs::path& folder, const Listed& entry, const json& card,
                 std::vector<model::LibraryMaterial>& out, std::vector<std::string>& messages)
{
    model::LibraryMaterial material = card.get<model::LibraryMaterial>();
    if (material.id.empty()) material.id = entry.name;
    material.name = tr(material.name);
    material.description = tr(material.description);
    if (const auto problems = model::checkMaterial(material); !problems.empty()) {
        messages.push_back(trArgs("Материал «%1»: %2", entry.name, problems.front()));
        return;
    }
    const auto missing = [&](const std::string& file) { return !file.empty() && !entryExists(folder / utf8Path(file)); };
    if (missing(material.albedoTexture))
        messages.push_back(
            trArgs("Материал «%1»: нет файла текстуры %2 — будет цветом", material.name, material.albedoTexture));
    for (std::string* map : {&material.normalTexture, &material.roughnessTexture}) {
        if (!missing(*map)) continue;
        messages.push_back(trArgs("Материал «%1»: нет карты %2 — без рельефа", material.name, *map));
        map->clear();
    }
    out.push_back(std::move(material));
}

// Visits the folder's sub-folders in order, hands each readable card to the adder and turns every
// exception into the scan's unreadable-card message for that sub-folder.
template <typename Add>
void scanFolder(const std::string& folder, const char* cardName, std::string_view unreadable, Add add,
                std::vector<std::string>& messages)
{
    for (const Listed& entry : listFolders(utf8Path(folder))) {
        if (!entry.failure.empty()) {
            messages.push_back(trArgs(unreadable, entry.name, entry.failure));
            continue;
        }
        try {
            json card;
            if (readCard(entry.path / cardName, card)) add(entry, card);
        } catch (const std::exception& e) {
            messages.push_back(trArgs(unreadable, entry.name, e.what()));
        }
    }
}

}  // namespace

std::vector<model::Landscape> loadLandscapes(const std::string& folder, std::vector<std::string>& messages)
{
    std::vector<model::Landscape> landscapes;
    scanFolder(
        folder, "landscape.json", "Пейзаж «%1»: карточка не читается (%2)",
        [&](const Listed& entry, const json& card) { addLandscape(entry, card, landscapes, messages); }, messages);
    return landscapes;
}

std::vector<model::LibraryMaterial> loadMaterials(const std::string& folder, std::vector<std::string>& messages)
{
    std::vector<model::LibraryMaterial> materials;
    const fs::path root = utf8Path(folder);
    scanFolder(
        folder, "material.json", "Материал «%1»: карточка не читается (%2)",
        [&](const Listed& entry, const json& card) { addMaterial(root, entry, card, materials, messages); }, messages);
    return materials;
}

}  // namespace qor::store
