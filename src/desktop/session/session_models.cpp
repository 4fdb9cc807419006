// The showroom's own products with their 3D models: the model is stored in the own library under
// the digest of its bytes, the product joins the own products and their file, and the catalogue is
// rebuilt so that the product can be placed at once.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "base/content_files.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "platform/atomic_file.h"
#include "store/catalog_file.h"

namespace qor::desktop {
namespace {

/// A binary glTF starts with a 12-byte header whose first four bytes are "glTF".
bool isGlb(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 12 && std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == "glTF";
}

/// "MY-A" and the first number from 1 that no product of the catalogue has.
std::string freeProductId(const model::Catalog& catalog)
{
    for (int number = 1;; ++number) {
        char digits[16];
        std::string id = "MY-A" + std::string(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        if (!catalog.findAsset(id)) return id;
    }
}

}  // namespace

bool Session::addUserModel(const std::vector<std::uint8_t>& bytes, model::Asset card, std::string& id,
                           std::string& error)
{
    if (!isGlb(bytes)) {
        error = tr("это не модель GLB (glTF 2.0, двоичный файл) — сохраните модель в формате .glb");
        return false;
    }
    if (card.name.empty()) {
        error = tr("укажите название изделия");
        return false;
    }
    if (!std::all_of(card.size.begin(), card.size.end(), [](double side) { return side > 0.0; })) {
        error = tr("габарит изделия (ширина, глубина, высота) должен быть больше нуля");
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(utf8Path(libraryDir) / "models", ignored);
    const std::string relative = "models/" + sha256Hex(bytes) + ".glb";
    const std::string path = utf8FromPath(utf8Path(libraryDir) / relative);
    // The file is named by its content and trusted by its existence, so it is only ever whole.
    if (!isRegularFile(path) &&
        !platform::replaceFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, nullptr)) {
        error = trArgs("не удалось записать %1", path);
        return false;
    }
    if (card.id.empty()) card.id = freeProductId(catalog);
    card.model = relative;
    card.source = "user";
    ownAssets.assets[card.id] = card;
    if (!writeTextFile(utf8FromPath(utf8Path(libraryDir) / "assets.json"), store::writeCatalogAssets(ownAssets))) {
        error = tr("не удалось записать assets.json");
        return false;
    }
    id = card.id;
    loadLibraries(false);
    ++documentVersion;
    return true;
}

}  // namespace qor::desktop
