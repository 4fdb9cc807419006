#pragma once
// The catalogue file ("qor-catalog"): the JSON form of a catalogue's articles and products, read with
// a message for every refused record and written back in id order.

#include <string>
#include <vector>

#include "model/catalog.h"

namespace qor::store {

/// Reads the catalogue file at the UTF-8 path into the catalogue and returns the records taken;
/// "Каталог «…» не открывается" and 0 when the file cannot be opened.
int readCatalogFile(const std::string& path, model::Catalog& catalog, std::vector<std::string>& messages);
/// Reads catalogue text into the catalogue; every refused record appends one message. Returns the
/// number of articles plus products taken.
int parseCatalog(const std::string& text, model::Catalog& catalog, std::vector<std::string>& messages);
/// The catalogue's articles and products as catalogue file text.
std::string writeCatalogAssets(const model::Catalog& catalog);

}  // namespace qor::store
