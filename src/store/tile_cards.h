#pragma once
// Own tile cards of a library folder: their pictures, stored under the SHA-256 of their content so
// that equal pictures share one file, the check of a card with its advice, the defaults of a new
// card and putting cards into and out of the library in memory.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/block.h"
#include "model/catalog.h"

namespace qor::store {

/// A library folder held in memory: its tile cards and objects, its blocks.
struct Library {
    std::string root;  ///< UTF-8 path of the library folder
    model::Catalog catalog;
    std::vector<model::Block> blocks;
    /// Names of the folder's files ("library.json", "blocks.json") that the last load did not read
    /// completely; a save moves them aside before it replaces them, so nothing unread is lost.
    std::vector<std::string> unreadFiles;
};

/// The outcome of a card check; a card with errors is not stored.
struct TileAdvice {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

/// Reads a picture file and imports it as importTileImage does; "Файл «…» не открывается" when
/// it cannot be read.
bool importTileImageFile(const std::string& libraryRoot, const std::string& picturePath,
                         model::TextureRef& texture, std::string& error);
/// Stores a PNG or JPEG picture as "textures/<sha256>.png|.jpg" under the library root and fills
/// the reference; an equal file already there is kept. Other pictures and write failures give false.
bool importTileImage(const std::string& libraryRoot, const std::vector<std::uint8_t>& bytes,
                     model::TextureRef& texture, std::string& error);
/// Checks a card's data and pictures; the library, when given, is where its picture files are checked.
TileAdvice tileCardAdvice(const model::Sku& card, const Library* library);
/// Adds the advice on every face's pictures of the card.
void textureAdvice(const model::Sku& card, const Library* library, TileAdvice& advice);
/// Adds the advice on one map picture (normal or roughness) of a face against its colour picture.
void mapAdvice(const model::TextureRef& map, const model::TextureRef& colour, const std::string& title,
               const std::string& prefix, const Library* library, TileAdvice& advice);
/// Checks a card and, without errors, stores it in the library (a new id "USR-n" when it has none,
/// source "user" when empty), replacing a card of the same id.
bool storeTileCard(Library& library, model::Sku card, TileAdvice& advice);
/// Removes the library's card with this id; whether there was one.
bool removeLibraryTile(Library& library, const std::string& id);
/// A new own tile card with the usual thickness, joint, finish and rectification for its body
/// material and size; length is the larger of the two sides.
model::Sku userTileDefaults(const std::string& name, double sideA, double sideB, const std::string& material);
/// The tile body materials the 3D view knows.
const std::set<std::string>& knownTileMaterials();

}  // namespace qor::store
