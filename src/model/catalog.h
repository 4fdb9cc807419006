#pragma once
// The loaded catalogue (articles, products, finish materials, landscapes) and the lookups that
// nearly every part of the program uses: by id in the catalogue, by key in plain lists, the
// display labels of substrates and the factory of a rectangular room.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/asset.h"
#include "model/enums.h"
#include "model/library_material.h"
#include "model/room.h"
#include "model/sku.h"

namespace qor::model {

/// An outdoor panorama seen through the windows, as scanned from a landscape folder.
struct Landscape {
    std::string id;       ///< the folder's name
    std::string name;     ///< translated display name
    std::string file;     ///< full path of the panorama
    std::string view;     ///< full path of a further picture; empty when absent
    std::string preview;  ///< full path of the preview picture; empty when absent
    std::string license;
    double rotation = 0.0;

    friend bool operator==(const Landscape&, const Landscape&) = default;
};

/// A loaded catalogue; storing under an existing id replaces the entry. Copied by value.
struct Catalog {
    std::map<std::string, Sku> skus;                   ///< by id, ascending
    std::map<std::string, Asset> assets;               ///< by id
    std::map<std::string, LibraryMaterial> materials;  ///< by id
    std::vector<Landscape> landscapes;

    /// The catalogue's asset with exactly this id, else the built-in furniture preset of that id, or null.
    const Asset* findAsset(const std::string& id) const;
    /// Stores the material under its own id, replacing an entry with that id.
    void addMaterial(const LibraryMaterial& material);

    friend bool operator==(const Catalog&, const Catalog&) = default;
};

/// The catalogue's article with exactly this id, or null.
const Sku* findSku(const Catalog& catalog, const std::string& id);

/// The first record of the list whose key (its `id`, or its `name` for records without an id such
/// as asset anchors) equals the text, or null.
template <typename T>
const T* findInById(const std::vector<T>& list, std::string_view key)
{
    for (const T& record : list) {
        if constexpr (requires { record.id; }) {
            if (record.id == key) return &record;
        } else {
            if (record.name == key) return &record;
        }
    }
    return nullptr;
}

/// The translated display label of a substrate; "Основание" for a value outside the enumeration.
std::string substrateLabel(BaseMaterial material);

/// A default room with a new id, the name, the counter-clockwise rectangle 0..width × 0..depth as
/// its contour and the height (all mm).
Room rectRoom(const std::string& name, double width, double depth, double height);

}  // namespace qor::model
