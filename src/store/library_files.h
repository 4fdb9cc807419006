#pragma once
// A library folder on disk: its catalogue file "library.json" with the own tile cards and objects,
// its blocks document "blocks.json" ("qor-blocks") and the list of blocks held in memory.

#include <string>

#include "model/block.h"
#include "store/tile_cards.h"

namespace qor::store {

/// Reads the library folder at the UTF-8 root into the library, replacing all it held; a missing
/// folder or file is empty. False with the error text when blocks.json can't be read or parsed
/// (the catalogue then stays empty) or library.json gives no record but a message.
bool loadBlocksLibrary(Library& library, const std::string& root, std::string& error);
/// Writes library.json and then blocks.json of the library, each whole or not at all; a file the
/// last load did not read completely is first moved aside as "<name>.damaged".
bool saveBlocksLibrary(Library& library, std::string& error);
/// Appends the block after removing every block of the same id or the same name.
const model::Block& addLibraryBlock(Library& library, model::Block block);
/// Removes every block with this id; whether any was removed.
bool removeLibraryBlock(Library& library, const std::string& id);

}  // namespace qor::store
