/*
 * Looks up catalogue entries by id, stores materials, and supplies substrate labels and
 * rectangular rooms. The lookups return pointers to entries held in the catalogue's maps, so
 * nothing is copied and a pointer must not outlive the catalogue it came from.
 */
#include "model/catalog.h"

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "model/furniture_presets.h"

namespace qor::model {

const Asset* Catalog::findAsset(const std::string& id) const
{
    const auto it = assets.find(id);
    if (it != assets.end()) return &it->second;
    // Built-in furniture answers only for ids the catalogue lacks, so a catalogue asset hides the
    // preset of the same id.
    return builtinFurnitureAsset(id);
}

// Replacing assigns into the existing map node, so pointers already taken to that entry stay valid
// and see the new contents.
void Catalog::addMaterial(const LibraryMaterial& material) { materials.insert_or_assign(material.id, material); }

const Sku* findSku(const Catalog& catalog, const std::string& id)
{
    const auto it = catalog.skus.find(id);
    return it == catalog.skus.end() ? nullptr : &it->second;
}

std::string substrateLabel(BaseMaterial material)
{
    // There is no default branch, which lets compilers that check enum switches report an
    // enumerator without a label.
    switch (material) {
    case BaseMaterial::Concrete: return tr("Бетон");
    case BaseMaterial::Brick: return tr("Кирпич");
    case BaseMaterial::AeratedConcrete: return tr("Газобетон");
    case BaseMaterial::Gypsum: return tr("ГКЛ/ГВЛ");
    case BaseMaterial::Plaster: return tr("Штукатурка");
    case BaseMaterial::OldTile: return tr("Старая плитка");
    case BaseMaterial::Screed: return tr("Стяжка");
    case BaseMaterial::Wood: return tr("Дерево/ОСП");
    }
    return tr("Основание");
}

Room rectRoom(const std::string& name, double width, double depth, double height)
{
    Room room;
    room.id = newId();
    room.name = name;
    room.contour = geom::rect(0.0, 0.0, width, depth);
    room.height = height;
    return room;
}

}  // namespace qor::model
