/*
 * Turns pictures into textures named by their content and keeps tile cards in the library's
 * catalogue. A picture's bytes pass through format detection to a digest, which names the file and
 * fills the reference that a card's face carries. A card goes in only after tileCardAdvice has
 * checked it against the files under the library root, so its pictures have to be imported first.
 * Cards change in memory only.
 */
#include "store/tile_cards.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/content_files.h"
#include "base/translation.h"
#include "store/content_files.h"
#include "store/image_sniff.h"

namespace qor::store {
namespace {

// Whether the file at the path holds exactly these bytes; a file of another length is not read.
bool holdsBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, const std::string& digest)
{
    // A missing file sets the error code instead of throwing and counts as different. The digest
    // has to be that of the given bytes, since it stands in for comparing them.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size != bytes.size()) return false;
    std::vector<std::uint8_t> existing;
    std::string ignored;
    return readWholeFile(utf8Text(path), kLargestContentFileBytes, existing, ignored) && sha256Hex(existing) == digest;
}

}  // namespace

bool importTileImageFile(const std::string& libraryRoot, const std::string& picturePath,
                         model::TextureRef& texture, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(picturePath, kLargestContentFileBytes, bytes, error)) return false;
    return importTileImage(libraryRoot, bytes, texture, error);
}

bool importTileImage(const std::string& libraryRoot, const std::vector<std::uint8_t>& bytes,
                     model::TextureRef& texture, std::string& error)
{
    ImageInfo info;
    if (!sniffImage(bytes, info, error)) return false;
    std::string extension;
    if (info.mime == "image/png") extension = ".png";
    else if (info.mime == "image/jpeg") extension = ".jpg";
    else {
        error = trArgs("Формат %1 не подходит для текстуры плитки — сохраните картинку как PNG или JPEG", info.mime);
        return false;
    }
    // The reference is cleared only once the format is accepted, so a refused picture leaves the
    // old one in place. It is filled before the write, so only a true result means the file is
    // there.
    texture = model::TextureRef{};
    texture.sha256 = sha256Hex(bytes);
    texture.file = "textures/" + texture.sha256 + extension;
    texture.px = {info.width, info.height};
    // A file of the same name is only taken as this picture when its content is the same: a damaged
    // copy of equal length is written over.
    const std::filesystem::path target = utf8Path(libraryRoot) / utf8Path(texture.file);
    if (holdsBytes(target, bytes, texture.sha256)) return true;
    return writeFileAtomic(target, bytes.data(), bytes.size(), error);
}

bool storeTileCard(Library& library, model::Sku card, TileAdvice& advice)
{
    // Takes the lowest free number: with USR-1 and USR-3 present the card becomes USR-2, so a
    // removed card's id can come back. A card that has an id skips the loop.
    for (int n = 1; card.id.empty(); ++n) {
        char digits[16];
        const std::string id = "USR-" + std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
        if (!model::findSku(library.catalog, id)) card.id = id;
    }
    if (card.source.empty()) card.source = "user";
    advice = tileCardAdvice(card, &library);
    if (!advice.errors.empty()) return false;
    const std::string id = card.id;
    library.catalog.skus.insert_or_assign(id, std::move(card));
    return true;
}

bool removeLibraryTile(Library& library, const std::string& id) { return library.catalog.skus.erase(id) > 0; }

model::Sku userTileDefaults(const std::string& name, double sideA, double sideB, const std::string& material)
{
    model::Sku card;
    card.name = name;
    const double side = std::max(sideA, sideB);
    card.size = {side, std::min(sideA, sideB)};
    card.material = material;
    card.source = "user";
    if (material == "mosaic") {
        card.thickness = 4;
        card.recommendedJoint = 2;
    } else if (material == "clinker") {
        card.thickness = 10;
        card.recommendedJoint = 8;
    } else if (material == "porcelain" || material == "stone") {
        // A 600×1200 porcelain tile gets 9 mm, a 1.5 mm joint and rectified edges; without the
        // last, a joint under 2 mm would draw a warning in the card check.
        card.thickness = side >= 1600 ? 6 : side >= 600 ? 9 : 8.5;
        card.recommendedJoint = side >= 1200 ? 1.5 : side >= 300 ? 2 : 3;
        card.finish = "matte";
        if (side >= 300) card.rectified = true;
    } else {
        card.thickness = side >= 600 ? 9 : 8;
        card.recommendedJoint = 2;
        card.finish = "glossy";
    }
    return card;
}

const std::set<std::string>& knownTileMaterials()
{
    // A material outside this set only brings a warning, so such a card can still be stored.
    static const std::set<std::string> materials = {"ceramic", "porcelain", "clinker", "stone",
                                                    "glass",   "mosaic",    "cement",  "terracotta"};
    return materials;
}

}  // namespace qor::store
